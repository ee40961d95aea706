#pragma once
// SceneEvent<Args...>: an event a component exposes for the scene (and code) to listen to, such
// as "landed" or "clicked". Listeners are called in the order they were added.
//
//   mover.OnLandEvent.AddListener(*this, [this] { PlayDust(); });   // only while *this lives
//   auto id = door.onOpened.AddListener([] { ... });                  // until removed
//   door.onOpened.RemoveListener(id);
//
// Invoke calls the listeners present when it began; a listener may add or remove listeners
// (added ones wait for the next Invoke). A listener added with an owner is dropped once the
// owner is gone. An exception from a listener is logged at the Exception level and the others
// still run.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

template <class... Args>
class SceneEvent {
public:
    using Id = int;
    using Fn = std::function<void(Args...)>;

    Id AddListener(Fn fn) { return Add(nullptr, std::move(fn)); }
    Id AddListener(Object& owner, Fn fn) { return Add(&owner, std::move(fn)); }
    // False when no listener has that id.
    bool RemoveListener(Id id) {
        for (auto& e : entries_)
            if (e.id == id && e.fn) {
                e.fn = nullptr;
                return true;
            }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.fn = nullptr;
        Compact();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (const auto& e : entries_) n += (e.fn && (!e.owned || e.owner)) ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].fn) continue;
            if (entries_[i].owned && !entries_[i].owner) {
                entries_[i].fn = nullptr;
                continue;
            }
            Fn fn = entries_[i].fn;  // the listener may remove itself or add others
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            } catch (...) {
                Log::Exception("unknown exception in a scene event listener");
            }
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        Id id;
        bool owned;
        Ref<Object> owner;
        Fn fn;
    };
    Id Add(Object* owner, Fn fn) {
        Compact();
        const Id id = next_++;
        entries_.push_back({id, owner != nullptr, Ref<Object>(owner), std::move(fn)});
        return id;
    }
    void Compact() {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> entries_;
    Id next_ = 1;
    int depth_ = 0;
};

}  // namespace engine
