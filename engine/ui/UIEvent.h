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
// A listener bound to an object (the overloads taking one) is called only while that object
// lives; once it is gone it is dropped. An exception thrown by a listener is logged
// (Exception) and the others still run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;
    using Id = int;

    Id AddListener(Fn fn) { return Add(runtime_, nullptr, false, std::move(fn)); }
    Id AddListener(Object& owner, Fn fn) { return Add(runtime_, &owner, true, std::move(fn)); }
    void RemoveListener(Id id) {
        std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { runtime_.clear(); }

    Id AddPersistentListener(Fn fn) { return Add(persistent_, nullptr, false, std::move(fn)); }
    Id AddPersistentListener(Object& target, Fn fn) { return Add(persistent_, &target, true, std::move(fn)); }
    void RemovePersistentListener(Id id) {
        std::erase_if(persistent_, [id](const Entry& e) { return e.id == id; });
    }

    int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }
    int runtimeListenerCount() const { return static_cast<int>(runtime_.size()); }

    void Invoke(Args... args) {
        Prune();
        if (persistent_.empty() && runtime_.empty()) return;
        std::vector<Entry> snapshot;
        snapshot.reserve(persistent_.size() + runtime_.size());
        snapshot.insert(snapshot.end(), persistent_.begin(), persistent_.end());
        snapshot.insert(snapshot.end(), runtime_.begin(), runtime_.end());
        for (auto& e : snapshot) {
            if (e.bound && !e.owner) continue;
            try {
                (*e.fn)(args...);
            } catch (const std::exception& ex) {
                Log::Exception(ex.what());
            } catch (...) {
                Log::Exception("UI event listener: unknown exception");
            }
        }
    }

private:
    struct Entry {
        Id id;
        Ref<Object> owner;
        bool bound;
        std::shared_ptr<Fn> fn;
    };
    Id Add(std::vector<Entry>& list, Object* owner, bool bound, Fn fn) {
        Id id = next_++;
        list.push_back(Entry{id, Ref<Object>(owner), bound, std::make_shared<Fn>(std::move(fn))});
        return id;
    }
    void Prune() {
        auto dead = [](const Entry& e) { return e.bound && !e.owner; };
        std::erase_if(persistent_, dead);
        std::erase_if(runtime_, dead);
    }

    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    Id next_ = 1;
};

}  // namespace engine
