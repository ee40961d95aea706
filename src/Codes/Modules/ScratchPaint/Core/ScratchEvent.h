#pragma once
// A multicast callback of the scratch-off module: listeners are added and removed by the code
// that owns them; a listener bound to a component is not called once that component is gone.
#include <algorithm>
#include <vector>

#include "engine/core/LiveHandler.h"

namespace Codes::Modules::ScratchPaint::Core {

template <class... Args>
class ScratchEvent {
public:
    using Handler = engine::LiveHandler<void(Args...)>;

    // Returns the id that removes it again.
    int AddListener(Handler handler) {
        entries_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                       entries_.end());
    }
    // Some listener is there (and its target lives).
    bool HasListeners() const {
        return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handler.alive(); });
    }
    void Invoke(Args... args) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handler.dead(); }),
                       entries_.end());
        // A copy, so listeners may add or remove listeners while they are called.
        const std::vector<Entry> now = entries_;
        for (const Entry& e : now) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace Codes::Modules::ScratchPaint::Core
