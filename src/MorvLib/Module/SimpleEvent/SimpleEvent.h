#pragma once
// Typed, synchronous events: an argument class deriving SimpleEventArgs, listeners taking
// (sender, args). Handlers have identity (target object and operation), so one can be removed.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/LiveHandler.h"

namespace MorvLib::Module::SimpleEvent {

namespace Core {
class SimpleEventArgs {
public:
    virtual ~SimpleEventArgs() = default;
};
}  // namespace Core
using Core::SimpleEventArgs;

// The sender of an event: any object, by address.
using Sender = const void*;

// A comparable handler: two handlers are equal when they name the same target and operation.
// A handler made from a free callable gets an identity of its own, shared by its copies.
//
// A handler whose target is an engine object (a component, also through one of its interfaces)
// is bound to it (engine/core/LiveHandler.h): once the target is destroyed, alone or with its
// scene object, the handler is dead, is never called again, and the events drop it.
template <class TArgs>
class EventHandler {
public:
    using Fn = std::function<void(Sender, const TArgs&)>;
    using Call = engine::LiveHandler<void(Sender, const TArgs&)>;

    EventHandler() = default;
    explicit EventHandler(Fn fn) : call_(std::move(fn)), target_(nullptr), method_{NextToken(), 0} {}

    template <class C>
    static EventHandler Bind(C* target, void (C::*method)(Sender, const TArgs&)) {
        EventHandler h;
        h.call_ = Call::Bind(target, method);
        h.target_ = Identity(target);
        static_assert(sizeof(method) <= sizeof(h.method_));
        std::memcpy(h.method_, &method, sizeof(method));
        return h;
    }
    // A callable acting for `target`; its identity is the target and the callable's type.
    template <class C, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&, Sender, const TArgs&>)
    static EventHandler Bind(C* target, F&& callable) {
        EventHandler h;
        h.call_ = Call::Bind(target, std::forward<F>(callable));
        h.target_ = Identity(target);
        h.method_[0] = static_cast<uintptr_t>(typeid(std::decay_t<F>).hash_code());
        h.method_[1] = 1;
        return h;
    }

    // Calls the handler while its target lives; returns whether it ran.
    bool operator()(Sender sender, const TArgs& args) const { return call_(sender, args); }
    explicit operator bool() const { return static_cast<bool>(call_); }
    // Its target was destroyed.
    bool dead() const { return call_.dead(); }
    friend bool operator==(const EventHandler& a, const EventHandler& b) {
        return a.target_ == b.target_ && a.method_[0] == b.method_[0] && a.method_[1] == b.method_[1];
    }

private:
    template <class C>
    static const void* Identity(C* target) {
        if constexpr (std::is_polymorphic_v<C>) {
            return dynamic_cast<const void*>(target);
        } else {
            return static_cast<const void*>(target);
        }
    }
    static uintptr_t NextToken() {
        static std::atomic<uintptr_t> next{1};
        return next++;
    }
    Call call_;
    const void* target_ = nullptr;
    uintptr_t method_[2] = {0, 0};
};

class ISimpleEvent {
public:
    virtual ~ISimpleEvent() = default;
};

template <class TArgs>
class SimpleEvent : public ISimpleEvent {
public:
    using Handler = EventHandler<TArgs>;
    using HandlerList = std::vector<Handler>;

    SimpleEvent() = default;
    explicit SimpleEvent(Handler handler) { Register(std::move(handler)); }
    explicit SimpleEvent(typename Handler::Fn fn) { Register(Handler(std::move(fn))); }

    static SimpleEvent Create(Handler handler) { return SimpleEvent(std::move(handler)); }
    static SimpleEvent Create(typename Handler::Fn fn) { return SimpleEvent(Handler(std::move(fn))); }
    template <class C>
    static SimpleEvent Create(C* target, void (C::*method)(Sender, const TArgs&)) {
        return SimpleEvent(Handler::Bind(target, method));
    }
    // A callable acting for `target` (not called once the target is destroyed).
    template <class C, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>>)
    static SimpleEvent Create(C* target, F&& callable) {
        return SimpleEvent(Handler::Bind(target, std::forward<F>(callable)));
    }

    // Appends a handler (the same handler may be there several times). Dead handlers leave.
    SimpleEvent& Register(Handler handler) {
        DropDead();
        if (!handler.dead()) Writable().push_back(std::move(handler));
        return *this;
    }
    // Appends a whole handler list.
    SimpleEvent& Register(const HandlerList& list) {
        DropDead();
        for (const Handler& h : list)
            if (!h.dead()) Writable().push_back(h);
        return *this;
    }
    // Removes the last occurrence of the handler.
    void UnRegister(const Handler& handler) { UnRegister(HandlerList{handler}); }
    // Removes the last occurrence of the list as a run of consecutive handlers.
    void UnRegister(const HandlerList& list) {
        const HandlerList& current = Handlers();
        if (list.empty() || list.size() > current.size()) return;
        for (size_t start = current.size() - list.size() + 1; start-- > 0;) {
            if (std::equal(list.begin(), list.end(), current.begin() + static_cast<std::ptrdiff_t>(start))) {
                HandlerList& handlers = Writable();
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(start),
                               handlers.begin() + static_cast<std::ptrdiff_t>(start + list.size()));
                return;
            }
        }
    }

    // Calls the handlers present when the dispatch starts, in order, skipping those whose target
    // has been destroyed (they are dropped); one that throws stops it.
    // The list is shared with the dispatch rather than copied: a change made while it runs
    // (a handler registering or leaving) writes a new list and leaves the running one whole.
    void DispatchEvent(Sender sender, const TArgs& args) const {
        DropDead();
        if (!handlers_ || handlers_->empty()) return;
        const std::shared_ptr<HandlerList> running = handlers_;
        for (const Handler& h : *running) h(sender, args);
    }

    const HandlerList& Handlers() const { return handlers_ ? *handlers_ : NoHandlers(); }
    bool Empty() const { return Handlers().empty(); }

    int EventId() {
        if (eventId_ == -1) eventId_ = static_cast<int>(std::type_index(typeid(SimpleEvent<TArgs>)).hash_code() & 0x7fffffff);
        return eventId_;
    }

private:
    static const HandlerList& NoHandlers() {
        static const HandlerList none;
        return none;
    }
    // The list to change: a copy of its own when a dispatch (or a copy of this event) shares it.
    HandlerList& Writable() const {
        if (!handlers_) {
            handlers_ = std::make_shared<HandlerList>();
        } else if (handlers_.use_count() > 1) {
            handlers_ = std::make_shared<HandlerList>(*handlers_);
        }
        return *handlers_;
    }
    void DropDead() const {
        const HandlerList& current = Handlers();
        if (std::none_of(current.begin(), current.end(), [](const Handler& h) { return h.dead(); })) return;
        std::erase_if(Writable(), [](const Handler& h) { return h.dead(); });
    }
    int eventId_ = -1;
    // Mutable: a dispatch drops the handlers of destroyed targets. Shared by copies of the event
    // and by running dispatches until one of them changes it.
    mutable std::shared_ptr<HandlerList> handlers_;
};

// One event object per event type.
class SimpleEventContainer {
public:
    template <class TEvent>
    TEvent& AddEvent() {
        std::type_index key(typeid(TEvent));
        if (events_.count(key)) throw std::invalid_argument("An item with the same key has already been added.");
        auto& slot = events_[key];
        slot = std::make_unique<TEvent>();
        return static_cast<TEvent&>(*slot);
    }
    template <class TEvent>
    TEvent* GetEvent() {
        auto it = events_.find(std::type_index(typeid(TEvent)));
        return it == events_.end() ? nullptr : static_cast<TEvent*>(it->second.get());
    }
    template <class TEvent>
    TEvent& GetOrAddEvent() {
        if (TEvent* e = GetEvent<TEvent>()) return *e;
        return AddEvent<TEvent>();
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<ISimpleEvent>> events_;
};

class SimpleEventManager {
public:
    // Adds the given event object's handlers to the manager's own event of that type; returns it.
    template <class TArgs>
    SimpleEvent<TArgs>& Register(const SimpleEvent<TArgs>& listener) {
        auto& own = eventContainer_.GetOrAddEvent<SimpleEvent<TArgs>>();
        own.Register(listener.Handlers());
        return own;
    }
    template <class TArgs>
    void UnRegister(const SimpleEvent<TArgs>& listener) {
        if (auto* own = eventContainer_.GetEvent<SimpleEvent<TArgs>>()) own->UnRegister(listener.Handlers());
    }
    template <class TArgs>
    void Dispatch(Sender sender, const TArgs& args) {
        if (auto* own = eventContainer_.GetEvent<SimpleEvent<TArgs>>()) own->DispatchEvent(sender, args);
    }
    // Whether a handler is registered for events of this type.
    template <class TArgs>
    bool HasHandlers() {
        auto* own = eventContainer_.GetEvent<SimpleEvent<TArgs>>();
        return own && !own->Empty();
    }

private:
    SimpleEventContainer eventContainer_;
};

}  // namespace MorvLib::Module::SimpleEvent

// The developer copies: one process-wide event table (unused by the game).
namespace MorvDevLib::Module::SimpleEvent {
struct SimpleEventContainer {
    static inline MorvLib::Module::SimpleEvent::SimpleEventContainer GlobalEvents;
    template <class TEvent>
    static TEvent* Get() {
        return GlobalEvents.GetEvent<TEvent>();
    }
    template <class TEvent>
    static TEvent& Register() {
        return GlobalEvents.AddEvent<TEvent>();
    }
};
struct SimpleEventManager {
    static inline MorvLib::Module::SimpleEvent::SimpleEventManager Global;
};
}  // namespace MorvDevLib::Module::SimpleEvent
