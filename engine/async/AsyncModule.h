#pragma once
// Private to engine/async: the per-engine state of the task module.
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace engine {

class Engine;

namespace detail {

// Coroutine frames of running tasks, destroyed (never resumed) when the engine goes.
struct FrameRegistry {
    std::unordered_set<void*> frames;
};

struct Wait {
    enum class Kind { Scaled, Unscaled, Frames, Until, While };
    Kind kind = Kind::Scaled;
    double due = 0;     // Scaled, Unscaled: the time it ends
    int startFrame = 0; // it never ends in this frame (Scaled, Unscaled)
    int dueFrame = 0;   // Frames: the frame it ends in
    std::function<bool()> predicate;
    std::shared_ptr<TaskState<void>> state;
    CancellationRegistration registration;
    bool ended = false;
};

class AsyncModule {
public:
    AsyncModule() = default;
    AsyncModule(const AsyncModule&) = delete;
    ~AsyncModule();

    // The module of the current engine (made and hooked into its frame on first use).
    static AsyncModule& Current();

    Engine* engine = nullptr;
    FrameRegistry registry;
    std::vector<std::shared_ptr<Wait>> waits;  // in start order
    std::unordered_map<int, CancellationTokenSource> destroyTokens;  // by instance id

    Task<> Add(std::shared_ptr<Wait> wait, const CancellationToken& token);
    void Pass();
};

// Work posted to the main thread from other threads (shared by every engine).
void PostToMainThread(std::function<void()> fn);
void DrainMainThreadQueue();

}  // namespace detail
}  // namespace engine
