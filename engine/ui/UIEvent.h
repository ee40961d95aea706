#pragma once
// Listener lists of UI widgets (a button's onClick, a slider's onValueChanged, event trigger
// entries).
//
// Two kinds of listeners: scene-bound ones, added while a scene or template is built
// (AddPersistentListener), and run-time ones (AddListener). RemoveAllListeners and
// RemoveListener take run-time listeners only; the scene-bound ones stay. Invoke calls the
// scene-bound listeners, then the run-time ones, each in the order added, over a snapshot: a
// listener added or removed during Invoke takes effect from the next one.
//
// A listener is a LiveHandler: one bound to an object (LiveHandler::Bind, or the overloads taking
// an owner) is called only while that object lives (a component destroyed alone counts), and
// the list drops it once it is gone. An exception thrown by a listener is logged (Exception) and
// the others still run.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;
    using Handler = LiveHandler<void(Args...)>;
    using Id = int;

    Id AddListener(Handler handler) { return Add(runtime_, std::move(handler)); }
    Id AddListener(Object& owner, Fn fn) { return Add(runtime_, Handler(LiveTarget(&owner), std::move(fn))); }
    void RemoveListener(Id id) {
        std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { runtime_.clear(); }

    Id AddPersistentListener(Handler handler) { return Add(persistent_, std::move(handler)); }
    Id AddPersistentListener(Object& target, Fn fn) {
        return Add(persistent_, Handler(LiveTarget(&target), std::move(fn)));
    }
    void RemovePersistentListener(Id id) {
        std::erase_if(persistent_, [id](const Entry& e) { return e.id == id; });
    }

    int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }
    int runtimeListenerCount() const { return static_cast<int>(runtime_.size()); }

    // Forgets the listeners whose target is gone (Invoke does so first).
    void DropDeadListeners() {
        auto dead = [](const Entry& e) { return e.handler->dead(); };
        std::erase_if(persistent_, dead);
        std::erase_if(runtime_, dead);
    }

    void Invoke(Args... args) {
        DropDeadListeners();
        const std::size_t count = persistent_.size() + runtime_.size();
        if (count == 0) return;
        // The snapshot of a short list lives on the stack, so that a widget's or a bubble's event
        // sent every few seconds allocates nothing; it is a copy either way, as a listener may
        // destroy the event's owner.
        if (count <= kInlineSnapshot) {
            std::array<Entry, kInlineSnapshot> snapshot;
            std::size_t i = 0;
            for (const Entry& e : persistent_) snapshot[i++] = e;
            for (const Entry& e : runtime_) snapshot[i++] = e;
            for (std::size_t k = 0; k < count; ++k) Call(snapshot[k], args...);
            return;
        }
        std::vector<Entry> snapshot;
        snapshot.reserve(count);
        snapshot.insert(snapshot.end(), persistent_.begin(), persistent_.end());
        snapshot.insert(snapshot.end(), runtime_.begin(), runtime_.end());
        for (auto& e : snapshot) Call(e, args...);
    }

private:
    struct Entry {
        Id id = 0;
        std::shared_ptr<const Handler> handler;
    };
    static constexpr std::size_t kInlineSnapshot = 8;
    static void Call(const Entry& e, Args... args) {
        // A listener may destroy the target of a later one: the handler checks it at the call.
        try {
            (*e.handler)(args...);
        } catch (const std::exception& ex) {
            Log::Exception(ex.what());
        } catch (...) {
            Log::Exception("UI event listener: unknown exception");
        }
    }
    Id Add(std::vector<Entry>& list, Handler handler) {
        Id id = next_++;
        list.push_back(Entry{id, std::make_shared<const Handler>(std::move(handler))});
        return id;
    }

    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    Id next_ = 1;
};

}  // namespace engine
