#pragma once
// A multicast callback: listeners are called in the order they were added. Adding returns an id
// that removes the listener again. A call walks the listeners present when it began; a listener
// removed during the call is not called after its removal. Main thread only.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Multicast {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id Add(Listener listener) {
        Id id = next_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    // False when no listener has this id.
    bool Remove(Id id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->id == id) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

    void Invoke(Args... args) const {
        std::vector<Id> ids;
        ids.reserve(listeners_.size());
        for (const auto& l : listeners_) ids.push_back(l.id);
        for (Id id : ids) {
            for (const auto& l : listeners_) {
                if (l.id != id) continue;
                Listener fn = l.fn;  // the listener may remove itself while it runs
                fn(args...);
                break;
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    Id next_ = 1;
};

}  // namespace engine
