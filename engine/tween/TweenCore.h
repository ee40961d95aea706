#pragma once
// Internals of the tween library (engine/tween only): the timeline shared by tweens and
// sequences, the per-engine manager, and the value tweens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <exception>

#include "engine/core/LiveHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Engine;
}

namespace engine::detail {

// Two times closer than this are one instant (the clock's own tolerance).
inline constexpr double kTol = Time::kTolerance;

class TweenManager;

// Runs `f`, logging what it throws as InvokeSafely does, without making a std::function of it
// (a steady tween frame allocates nothing).
template <class F>
void Guarded(const char* what, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception(std::string(what) + ": unknown exception");
    }
}

// Which callbacks a move of the playhead fires: all of them, only the moved tween's own (not
// those of the tweens and callbacks nested in it), or none.
enum class CallbackMode { All, OwnOnly, None };

class TweenBase : public std::enable_shared_from_this<TweenBase> {
public:
    using Callback = LiveHandler<void()>;
    explicit TweenBase(bool isSequence) : isSequence(isSequence) {}
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // ---- options ----
    double duration = 0;  // one loop (a speed when speedBased, until the start)
    double delay = 0;
    int loops = 1;  // < 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshoot = -1.0f;
    float period = 0.0f;
    EaseFunction customEase;
    bool relative = false;
    bool snapping = false;
    bool speedBased = false;
    bool unscaled = false;
    UpdateClock clock = UpdateClock::Frame;
    bool autoKill = true;
    std::string id;
    LiveTarget target;  // the shared liveness rule of kept callbacks
    const bool isSequence;

    // ---- callbacks (each bound to the component it acts for, or unbound) ----
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
    LiveHandler<void(int)> onWaypoint;
    std::vector<LiveHandler<void(bool)>> whenDone;

    // ---- state ----
    std::weak_ptr<TweenManager> manager;
    std::weak_ptr<TweenBase> owner;  // the sequence it is nested in
    bool nested = false;
    double elapsed = 0;  // seconds from the beginning, delay included
    bool started = false;
    bool startFired = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool targetLost = false;  // killed because its target (or a nested tween's) was destroyed
    int completedLoops = 0;
    int curLoop = 0;
    double curPos = 0;
    bool loopEntry = true;  // nothing at the present position of the loop has fired yet
    enum class Done { No, Completed, Killed } done = Done::No;
    int busy = 0;
    bool releasePending = false;

    bool endless() const { return loops < 0; }
    // Delay plus every loop (infinity when endless).
    double Total() const;
    TweenBase& Root();

    // Moves the playhead to `to` (seconds from the beginning, delay included); a move to where
    // it stands counts as forward unless `backward`. Returns false when the tween was killed
    // meanwhile.
    bool MoveTo(double to, CallbackMode mode, bool backward = false);

    // ---- control of a root tween ----
    void UpdateBy(double dt);
    void DoComplete(bool withCallbacks);
    void DoCompleteQuietly();
    void DoRestart(bool includeDelay);
    void DoGoto(double time, bool andPlay);
    // Ends the tween: OnKill (unless silent) and WhenDone(false), nested tweens with it.
    void DoKill(bool silent);
    // Completion bookkeeping after a move: WhenDone(true), then the auto-kill.
    void FinishIfComplete();

    // True while the target (and every nested tween's) lives or none was set.
    virtual bool TargetsAlive() const;
    // Runs a callback; false when the tween was killed by it (or before). The callback is moved
    // out while it runs (no copy: nothing is allocated) and put back unless it was replaced
    // meanwhile (`callbackEdits`) or the tween was killed. A callback whose owner has been
    // destroyed is dropped without being called; the tween goes on.
    bool Fire(Callback& callback);
    unsigned callbackEdits = 0;

    // Takes the start values; false when that cannot be done (the target is gone).
    virtual bool Startup() = 0;
    // Puts the tween at position `pos` of loop `loop` (`end`: the very end of the last loop).
    virtual bool Walk(int loop, double pos, bool end, bool forward, CallbackMode mode) = 0;
    // Forgets progress kept beside the timeline (restart).
    virtual void ResetProgress() {}
    virtual void MarkKilled();
    virtual void ResolveDone(bool completed);
    // Drops every callback and function (they may hold handles to this tween).
    virtual void ReleaseNow();
    void Release();

    // The eased progress of the present loop position (mirrored on backward Yoyo loops).
    float EasedProgress(int loop, double pos, bool end) const;
};

class BusyGuard {
public:
    explicit BusyGuard(TweenBase& t) : t_(t.shared_from_this()) { ++t_->busy; }
    ~BusyGuard() {
        if (--t_->busy == 0 && t_->releasePending) t_->ReleaseNow();
    }

private:
    std::shared_ptr<TweenBase> t_;
};

// A tween of a value: subclasses take their start values and write values.
class ValueTweenBase : public TweenBase {
public:
    ValueTweenBase() : TweenBase(false) {}
    // Makes it a from-tween (sets the start value at once); false when the kind has no from.
    virtual bool MakeFrom(bool relative) { return false; }
    // The path points (path tweens).
    virtual std::vector<Vector3> PathPoints() const { return {}; }

    bool Startup() override;
    bool Walk(int loop, double pos, bool end, bool forward, CallbackMode mode) override;
    // Take the start values; return false when impossible.
    virtual bool TakeStart() = 0;
    // The distance a speed-based tween covers (units or degrees).
    virtual double Distance() const { return 0; }
    // Write the value at eased progress `eased` of loop `loop`.
    virtual bool Apply(float eased, int loop, bool forward, CallbackMode mode) = 0;
    // Called once when the end is reached, before OnComplete.
    virtual bool ReachedEnd(CallbackMode mode) { return true; }
};

// Manages the tweens of one engine: created on first use, updated by a Tweens-phase hook, freed
// with the engine.
class TweenManager : public std::enable_shared_from_this<TweenManager> {
public:
    ~TweenManager();
    static TweenManager& Of(Engine& engine);
    static TweenManager& Current();

    // Registers a new tween (it plays at once).
    void Add(const std::shared_ptr<TweenBase>& tween);
    // Updates the root tweens on `clock`: the frame clock in the Tweens phase, the physics-step
    // clock in each fixed step.
    void Update(UpdateClock clock = UpdateClock::Frame);

    // Active root tweens in creation order.
    std::vector<std::shared_ptr<TweenBase>> Roots() const;
    // Adds the active root tweens that `pred` takes to `out`, in creation order, without a copy
    // of the list (`pred` must not make or end tweens).
    template <class Pred>
    void SelectRoots(Pred&& pred, std::vector<std::shared_ptr<TweenBase>>& out) const {
        for (const auto& t : tweens_)
            if (t && !t->killed && !t->nested && pred(*t)) out.push_back(t);
    }

private:
    TweenManager() = default;
    Engine* engine_ = nullptr;
    std::vector<std::shared_ptr<TweenBase>> tweens_;
    bool updating_ = false;
};

// The size of a sequence's pooled block (Sequence.cpp), for tween::ReserveCores.
std::size_t SequenceCoreBlockSize();
// Keeps lists with room for `sequences` sequences' items and event times, for the first
// sequences to run at once (Sequence.cpp).
void ReserveSequenceLists(std::size_t sequences);

// Makes a value tween core of the right kind and registers it.
template <class T>
std::shared_ptr<T> MakeTween(std::shared_ptr<T> core, float duration) {
    core->duration = duration;
    TweenManager::Current().Add(core);
    return core;
}

}  // namespace engine::detail
