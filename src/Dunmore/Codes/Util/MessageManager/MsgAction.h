#pragma once
// MsgAction: the handler value of the string-keyed message channel. It holds zero or more handlers
// (none is the null value); each handler is a target object, a method of it and the call.
//
//   MsgAction h = MsgAction::Bind(this, &TableItemInteractable::OnKillMosquito);
//   MsgAction both = h + MsgAction::Bind(this, &TableItemInteractable::OnOther);
//   both = both - h;            // takes out the last occurrence of h
//   both.Invoke(message);       // handlers in the order they were appended
//
// Two handlers are the same when they have the same target object and the same method (for a
// callable bound with Bind(target, callable): the same callable type). A value is immutable:
// appending or removing makes a new value, so a running invocation is never changed under it.
//
// A handler whose target is an engine object (a component or scene object) is bound to it (the
// shared rule of engine/core/LiveHandler.h): once the object is destroyed the handler is dead,
// is never called again, and `WithoutDeadHandlers` drops it.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/scene/Object.h"

namespace Dunmore::Codes::Util::MessageManager {

class IMessage;

class MsgAction {
public:
    using Call = engine::LiveHandler<void(IMessage&)>;

    MsgAction() = default;
    MsgAction(std::nullptr_t) {}
    // A free function (no target).
    MsgAction(void (*function)(IMessage&)) {
        if (!function) return;
        Handler h;
        h.kind = &typeid(function);
        static_assert(sizeof(function) <= kMethodBytes);
        std::memcpy(h.method.data(), &function, sizeof(function));
        h.call = function;
        list_ = std::make_shared<const std::vector<Handler>>(std::vector<Handler>{std::move(h)});
    }

    // A method of `target`. The target must stay alive while the handler may be called, unless it
    // is an engine object (then a destroyed target is simply never called).
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    static MsgAction Bind(T* target, void (C::*method)(IMessage&)) {
        if (!target || !method) return {};
        Handler h = Targeted(target);
        h.kind = &typeid(method);
        static_assert(sizeof(method) <= kMethodBytes, "method pointer too large");
        std::memcpy(h.method.data(), &method, sizeof(method));
        h.call = Call::Bind(target, method);
        return MsgAction(std::move(h));
    }

    // A callable acting for `target`; its identity is the target and the callable's type.
    template <class T, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&, IMessage&>)
    static MsgAction Bind(T* target, F&& callable) {
        if (!target) return {};
        Handler h = Targeted(target);
        h.kind = &typeid(std::decay_t<F>);
        h.call = Call::Bind(target, std::forward<F>(callable));
        return MsgAction(std::move(h));
    }

    bool IsNull() const { return !list_ || list_->empty(); }
    explicit operator bool() const { return !IsNull(); }
    size_t Count() const { return list_ ? list_->size() : 0; }

    // This value with `other`'s handlers appended (a null side gives the other side).
    MsgAction Combine(const MsgAction& other) const;
    // This value without the last occurrence of `other`'s handlers (as one run); unchanged when
    // they do not occur; null when nothing is left.
    MsgAction Remove(const MsgAction& other) const;
    friend MsgAction operator+(const MsgAction& a, const MsgAction& b) { return a.Combine(b); }
    friend MsgAction operator-(const MsgAction& a, const MsgAction& b) { return a.Remove(b); }

    // Runs the live handlers in order. An exception from a handler ends the invocation and
    // reaches the caller.
    void Invoke(IMessage& message) const;

    // Whether a handler's engine-object target has been destroyed.
    bool HasDeadHandlers() const;
    // This value with the dead handlers dropped (null when none is left).
    MsgAction WithoutDeadHandlers() const;

    // Same handlers in the same order.
    friend bool operator==(const MsgAction& a, const MsgAction& b);

private:
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);

    struct Handler {
        const void* target = nullptr;
        const std::type_info* kind = nullptr;
        std::array<unsigned char, kMethodBytes> method{};
        Call call;

        bool Dead() const { return call.dead(); }
        bool SameAs(const Handler& o) const {
            return target == o.target && (kind == o.kind || (kind && o.kind && *kind == *o.kind)) &&
                   method == o.method;
        }
    };

    explicit MsgAction(Handler h) : list_(std::make_shared<const std::vector<Handler>>(std::vector<Handler>{std::move(h)})) {}
    explicit MsgAction(std::vector<Handler> list) {
        if (!list.empty()) list_ = std::make_shared<const std::vector<Handler>>(std::move(list));
    }

    template <class T>
    static Handler Targeted(T* target) {
        Handler h;
        if constexpr (std::is_polymorphic_v<T>) {
            h.target = dynamic_cast<const void*>(target);
        } else {
            h.target = static_cast<const void*>(target);
        }
        return h;
    }

    std::shared_ptr<const std::vector<Handler>> list_;
};

}  // namespace Dunmore::Codes::Util::MessageManager
