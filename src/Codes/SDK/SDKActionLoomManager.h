#pragma once
// SDKActionLoomManager: carries callbacks that SDKs deliver on their own threads over to the main
// thread. AddAction may be called from any thread; the one instance (on the object
// "[SDKActionLoomManager]", kept across scene loads) runs the first queued action each frame, in
// the order queued. A null action is ignored; an action that throws is logged as an error and
// dropped, and the queue goes on next frame.
//
// The queue is process-wide, so an SDK thread can queue without touching scene objects:
//   SDKActionLoomManager::AddAction([=] { OnPaid(order); });
// Actions queued before the instance exists run once it does (Initialize makes it exist).
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::SDK {

class SDKActionLoomManager : public engine::Component {
public:
    ENGINE_TYPE_NAME(SDKActionLoomManager)

    // The instance, created with its object on first use. Creating needs the main thread: off the
    // main thread, before it exists, this throws std::logic_error.
    static SDKActionLoomManager* Instance();
    // Logs "SDKActionLoomManager Initialize"; call it through Instance() at start-up.
    void Initialize();

    static void AddAction(std::function<void()> action);
    // The action with its arguments, as one action (a null action is ignored).
    template <class F, class P>
    static void AddAction(F action, P param) {
        if (IsNull(action)) return;
        AddAction(std::function<void()>([action = std::move(action), param = std::move(param)]() mutable { action(param); }));
    }
    template <class F, class P1, class P2>
    static void AddAction(F action, P1 param1, P2 param2) {
        if (IsNull(action)) return;
        AddAction(std::function<void()>(
            [action = std::move(action), param1 = std::move(param1), param2 = std::move(param2)]() mutable {
                action(param1, param2);
            }));
    }
    template <class F, class P1, class P2, class P3>
    static void AddAction(F action, P1 param1, P2 param2, P3 param3) {
        if (IsNull(action)) return;
        AddAction(std::function<void()>([action = std::move(action), param1 = std::move(param1),
                                         param2 = std::move(param2), param3 = std::move(param3)]() mutable {
            action(param1, param2, param3);
        }));
    }

    // Actions waiting (any thread).
    static size_t QueuedCount();

    void Update() override;
    void OnDestroy() override;

    // Drops the queue and forgets the instance (tests).
    static void ResetForTests();

private:
    template <class F>
    static bool IsNull(const F& action) {
        if constexpr (std::is_constructible_v<bool, const F&>) {
            return !static_cast<bool>(action);
        } else {
            return false;
        }
    }
    static std::mutex& QueueLock();
    static std::deque<std::function<void()>>& Queue();

    static inline engine::Ref<SDKActionLoomManager> instance_;
    // The same instance for other threads, which must not touch the liveness reference.
    static inline std::atomic<SDKActionLoomManager*> live_{nullptr};
};

}  // namespace Codes::SDK
