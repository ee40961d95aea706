#pragma once
// A multicast callback: listeners are called in the order they were added. Adding returns an id
// that removes the listener again. A call walks the listeners present when it began; a listener
// removed during the call is not called after its removal. Main thread only.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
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
        listeners_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
        return id;
    }
    // False when no listener has this id.
    bool Remove(Id id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if ((*it)->id == id) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

    // Allocates nothing: the list is kept in the order of the ids, so the call finds the next
    // listener after the last one it called even when listeners were removed or added meanwhile
    // (ids from this call's start on are added ones, not called).
    void Invoke(Args... args) const {
        const Id end = next_;
        Id last = 0;
        size_t i = 0;
        for (;;) {
            i = std::min(i, listeners_.size());
            while (i > 0 && listeners_[i - 1]->id > last) --i;
            while (i < listeners_.size() && listeners_[i]->id <= last) ++i;
            if (i >= listeners_.size() || listeners_[i]->id >= end) return;
            std::shared_ptr<Entry> keep = listeners_[i];  // the listener may remove itself while it runs
            last = keep->id;
            keep->fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
    Id next_ = 1;
};

}  // namespace engine
