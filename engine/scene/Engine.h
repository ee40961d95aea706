#pragma once
// The engine instance: owns the scenes, the per-frame lists, time, and the frame loop.
//
// One frame, in order:
//   1. clock       advance scaled and unscaled time (a fixed step when headless)
//   2. Input       input devices and actions (hooks)
//   3. fixed steps while the accumulator holds a step: Start of new components, FixedUpdate
//                  of components, then FixedStep hooks (physics, contacts)
//   4. start       Start of components that became active since
//   5. update      Update of components
//   6. AfterUpdate task and timer continuations and routines (hooks)
//   7. Tweens      tweens (hooks)
//   8. Animation   animators and skeletal animation (hooks)
//   9. late        LateUpdate of components, then AfterLateUpdate hooks
//  10. EndOfFrame  end-of-frame routines (hooks), delayed destroys that are due, destruction
//                  of what was asked this frame, pending scene loads and unloads, then
//                  AfterFrame hooks (async completions)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/time/Time.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class FramePhase { Input, FixedStep, AfterUpdate, Tweens, Animation, AfterLateUpdate, EndOfFrame, AfterFrame };

struct EngineConfig {
    bool headless = true;
    // In a window too, every frame is one step of 1 / frame rate whatever the wall clock (a
    // scripted run): such a frame, like a headless one, stands for no span of wall time.
    bool steppedFrames = false;
    int targetFrameRate = 60;
    // When above 0, the frame rate of the run whatever the game asks for (the `--fps` flag):
    // SetTargetFrameRate is then ignored.
    int fixedFrameRate = 0;
    std::string dataDir;        // empty: settings stay in memory
    std::string assetsDir;      // empty: <exe dir>/StreamingAssets
    uint32_t seed = 0;
    bool hasSeed = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that the static facades (Time, SceneManager, Application...) speak to.
    static Engine& Current();
    static Engine* CurrentOrNull();

    const EngineConfig& config() const { return config_; }

    // Runs one frame; `unscaledDelta` < 0 uses the fixed headless step (1 / target frame rate).
    void Frame(double unscaledDelta = -1.0);
    // Runs the quit sequence once: OnApplicationQuit, quit listeners, then every object destroyed.
    void Shutdown();
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }
    bool isShutDown() const { return shutDown_; }
    bool inFrame() const { return inFrame_; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Hooks of the engine modules, called in `order` within their phase.
    using HookId = int;
    HookId AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    // The same with a function the caller keeps: a hook added again and again (a component
    // enabled anew) allocates nothing once the hook list has its room.
    HookId AddHook(FramePhase phase, std::shared_ptr<const std::function<void()>> fn, int order = 0);
    void RemoveHook(HookId id);

    // Time state (read through engine::Time).
    using TimeState = engine::TimeState;
    TimeState& time() { return time_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps);

    // Application state.
    void RequestQuit(int exitCode);
    int AddQuitListener(std::function<void()> fn);
    void RemoveQuitListener(int id);
    std::vector<Resolution>& resolutions() { return resolutions_; }
    Resolution& screen() { return screen_; }
    bool& fullScreen() { return fullScreen_; }

    // Per-frame lists and lifecycle (used by the scene runtime).
    struct Internals;
    Internals& internals() { return *internals_; }

    // State an engine module keeps per engine instance: made on first use, freed with the
    // engine after every object is gone.
    template <class T>
    T& ModuleState() {
        auto& slot = moduleStates_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunFixedSteps();
    void EndOfFrame();

    EngineConfig config_;
    TimeState time_;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    bool ownsStore_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
    int exitCode_ = 0;
    std::thread::id mainThread_;
    Resolution screen_{1280, 720, 60};
    bool fullScreen_ = false;
    std::vector<Resolution> resolutions_;
    struct Hook {
        HookId id;
        FramePhase phase;
        int order;
        std::shared_ptr<const std::function<void()>> fn;  // shared, so a running hook may remove itself
    };
    std::vector<Hook> hooks_;
    HookId nextHook_ = 1;
    // One id list per nesting depth of RunHooks, kept between frames so a frame allocates nothing.
    std::vector<std::vector<HookId>> hookScratch_;
    size_t hookDepth_ = 0;
    struct QuitListener {
        int id;
        std::function<void()> fn;
    };
    std::vector<QuitListener> quitListeners_;
    int nextQuitListener_ = 1;
    std::unique_ptr<Internals> internals_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> moduleStates_;
    Engine* previous_ = nullptr;
};

// Calls fn, logging an exception it throws instead of letting it stop the frame.
void InvokeSafely(const char* what, const std::function<void()>& fn);

}  // namespace engine
