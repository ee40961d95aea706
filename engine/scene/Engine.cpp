#include "engine/scene/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/scene/EngineInternals.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// How long a headless (or scripted) frame waits at most for a save whose line is waiting. A store
// that cannot be written costs one such wait: later frames wait no more until a save succeeds (the
// line then comes when the save does, or never, as in a player's window).
constexpr std::chrono::milliseconds kHeadlessSaveWait{2000};
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }

void InvokeSafely(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception(std::string(what) + ": unknown exception");
    }
}

Engine::Engine(EngineConfig config) : config_(std::move(config)), internals_(std::make_unique<Internals>()) {
    previous_ = g_current;
    g_current = this;
    Time::Bind(&time_);
    mainThread_ = std::this_thread::get_id();
    targetFrameRate_ = config_.fixedFrameRate > 0    ? config_.fixedFrameRate
                       : config_.targetFrameRate > 0 ? config_.targetFrameRate
                                                     : 60;
    resolutions_ = {{800, 600, 60}, {1024, 768, 60}, {1280, 720, 60}, {1366, 768, 60},
                    {1600, 900, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
    if (config_.hasSeed) Random::InitState(static_cast<int>(config_.seed));
    if (!config_.dataDir.empty()) {
        SettingsStore::OpenCurrent(config_.dataDir);
        ownsStore_ = true;
    }
    if (!config_.assetsDir.empty()) StreamingAssets::SetPath(config_.assetsDir);
    // Asynchronous loads and fetches complete at the end of the frame.
    AddHook(FramePhase::AfterFrame, [] { Resources::PumpAsync(); }, 1000);
    // The settings store writes in the background; what its writer reports reaches the log here.
    // Headless, or in a window whose frames are fixed steps (a scripted run), a frame is not a
    // span of wall time: a line that waits for its save (an unlock's) is waited for at the end
    // of its frame, so a run logs it in the same frame on any machine; and so is any save handed
    // over in the frame, so that a line asked for in a later frame comes at once on any machine
    // too (rather than at once or at that frame's end, as the writer thread happened to be
    // quick or slow). A player's window never waits for the disk.
    const bool stepped = config_.headless || config_.steppedFrames;
    AddHook(FramePhase::AfterFrame, [stepped] {
        auto& store = SettingsStore::Current();
        if (stepped && store.hasLinesWaitingForSave()) store.FlushWaitingLines(kHeadlessSaveWait);
        else if (stepped) store.WaitForHandedOver(kHeadlessSaveWait);
        store.Poll();
    }, 1100);
}

Engine::~Engine() {
    if (!shutDown_) {
        shutDown_ = true;
        quitRequested_ = true;
        SceneRuntime::DestroyAllScenes(true);
    }
    if (ownsStore_) SettingsStore::CloseCurrent();
    if (!config_.assetsDir.empty()) StreamingAssets::ResetPath();
    if (g_current == this) {
        g_current = previous_;
        Time::Bind(previous_ ? &previous_->time_ : nullptr);
    }
}

void Engine::SetTargetFrameRate(int fps) {
    if (config_.fixedFrameRate > 0) return;  // held by the run's settings
    targetFrameRate_ = fps > 0 ? fps : 60;
}

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    return AddHook(phase, std::make_shared<const std::function<void()>>(std::move(fn)), order);
}

Engine::HookId Engine::AddHook(FramePhase phase, std::shared_ptr<const std::function<void()>> fn, int order) {
    HookId id = nextHook_++;
    Hook hook{id, phase, order, std::move(fn)};
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), hook, [](const Hook& a, const Hook& b) {
        if (a.phase != b.phase) return a.phase < b.phase;
        return a.order < b.order;
    });
    hooks_.insert(pos, std::move(hook));
    return id;
}

void Engine::RemoveHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    // Hooks may add or remove hooks: walk the ids present now.
    if (hookScratch_.size() <= hookDepth_) hookScratch_.resize(hookDepth_ + 1);
    std::vector<HookId>& ids = hookScratch_[hookDepth_];
    ids.clear();
    for (auto& h : hooks_)
        if (h.phase == phase) ids.push_back(h.id);
    ++hookDepth_;
    struct DepthGuard {
        size_t& depth;
        ~DepthGuard() { --depth; }
    } guard{hookDepth_};
    // A hook may run hooks of another phase, which can grow the outer vector: index it afresh.
    const size_t depth = hookDepth_ - 1;
    for (size_t i = 0; i < hookScratch_[depth].size(); ++i) {
        HookId id = hookScratch_[depth][i];
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end()) continue;
        std::shared_ptr<const std::function<void()>> fn = it->fn;
        InvokeSafely("engine hook", *fn);
    }
}

void Engine::RunStarts() { SceneRuntime::RunStarts(*internals_); }

namespace {
template <class Call>
void RunList(Engine::Internals& in, int k, Call&& call) {
    auto& list = in.lists[k];
    ++in.iterating[k];
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started()) continue;
        call(*c);
    }
    --in.iterating[k];
    if (in.iterating[k] == 0 && in.listDirty[k]) {
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[out] = list[i];
            ComponentSlots::Set(*list[out], k, static_cast<int>(out));
            ++out;
        }
        list.resize(out);
        in.listDirty[k] = false;
    }
}

// Destroys what is queued, and what those destructions queue in turn. The queue being worked
// takes the spare list's storage and gives its own back, so a frame that destroys allocates
// no list.
void DestroyQueued(Engine::Internals& in) {
    while (!in.destroyQueue.empty()) {
        auto queue = std::move(in.spareDestroyQueue);
        queue.swap(in.destroyQueue);
        for (auto& ref : queue)
            if (Object* o = ref.get()) SceneRuntime::DestroyNow(*o);
        queue.clear();
        in.spareDestroyQueue = std::move(queue);
    }
}
}  // namespace

void Engine::RunFixedSteps() {
    auto& t = time_;
    t.fixedAccumulator += t.deltaTime;
    int guard = 0;
    while (t.fixedAccumulator + Time::kTolerance >= t.fixedDeltaTime && guard++ < 1000) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunStarts();
        RunList(*internals_, 2, [](Component& c) { CallSafely(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        RunHooks(FramePhase::FixedStep);
        t.inFixedStep = false;
    }
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

void Engine::Frame(double unscaledDelta) {
    if (shutDown_) return;
    inFrame_ = true;
    auto& t = time_;
    double step = unscaledDelta >= 0 ? unscaledDelta : 1.0 / targetFrameRate_;
    t.unscaledDeltaTime = step;
    t.unscaledTime += step;
    t.realtime += step;
    t.deltaTime = std::min(step, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    ++t.frameCount;

    RunHooks(FramePhase::Input);
    RunFixedSteps();
    RunStarts();
    RunList(*internals_, 0, [](Component& c) { CallSafely(c, "Update", [&] { c.Update(); }); });
    RunHooks(FramePhase::AfterUpdate);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Animation);
    RunList(*internals_, 1, [](Component& c) { CallSafely(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    RunHooks(FramePhase::AfterLateUpdate);
    EndOfFrame();
    inFrame_ = false;
}

void Engine::EndOfFrame() {
    auto& in = *internals_;
    RunHooks(FramePhase::EndOfFrame);
    // Delayed destroys that are due.
    if (!in.delayedDestroys.empty()) {
        // Worked from the spare list's storage, which is kept for the next frame's.
        auto delayed = std::move(in.spareDelayedDestroys);
        delayed.swap(in.delayedDestroys);
        for (auto& d : delayed) {
            if (!d.target) continue;
            if (d.due <= time_.time + Time::kTolerance) {
                Destroy(d.target.get());
            } else {
                in.delayedDestroys.push_back(std::move(d));
            }
        }
        delayed.clear();
        in.spareDelayedDestroys = std::move(delayed);
    }
    // Destruction asked for this frame (and by the destroyed objects' own callbacks).
    DestroyQueued(in);
    // Scene loads and unloads, in request order.
    while (!in.sceneOps.empty()) {
        auto ops = std::move(in.sceneOps);
        in.sceneOps.clear();
        for (auto& op : ops) {
            if (op.load) {
                Scene s = SceneRuntime::LoadNow(op.name, op.mode);
                op.op->Complete(s.IsValid() ? std::string() : "scene not loaded: " + op.name);
            } else {
                bool ok = SceneRuntime::UnloadNow(op.handle);
                op.op->Complete(ok ? std::string() : "scene not unloaded: " + op.name);
            }
        }
        DestroyQueued(in);
    }
    RunHooks(FramePhase::AfterFrame);
}

void Engine::RequestQuit(int exitCode) {
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
}

int Engine::AddQuitListener(std::function<void()> fn) {
    int id = nextQuitListener_++;
    quitListeners_.push_back({id, std::move(fn)});
    return id;
}

void Engine::RemoveQuitListener(int id) {
    std::erase_if(quitListeners_, [id](const QuitListener& l) { return l.id == id; });
}

void Engine::Shutdown() {
    if (shutDown_) return;
    quitRequested_ = true;
    // Every live component hears the quit, root by root.
    std::vector<Ref<Component>> live;
    detail::ForEachLoadedRoot([&](GameObject& root) {
        for (Component* c : root.GetComponentsInChildren<Component>(false))
            if (c->isActiveAndEnabled()) live.emplace_back(c);
        return true;
    });
    for (auto& ref : live)
        if (Component* c = ref.get()) CallSafely(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    auto listeners = quitListeners_;
    for (auto& l : listeners) InvokeSafely("quit listener", l.fn);
    SceneRuntime::DestroyAllScenes(true);
    shutDown_ = true;
    if (ownsStore_) SettingsStore::Current().Save();
}

}  // namespace engine
