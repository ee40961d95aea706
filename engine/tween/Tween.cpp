/*
 * Moves single tweens along their time, runs them from the engine's frame and fixed-step hooks,
 * and gives callers the handles and queries that steer them. An update reaches MoveTo, which turns
 * elapsed time into a loop and a position and hands them to the virtual Walk; value tweens apply
 * an eased value there, sequences drive their nested tweens. Walk sets the complete flag, and
 * FinishIfComplete then tells the listeners and, with autoKill, kills the tween. User code can run
 * at nearly every step and may kill, restart or query tweens, so the steps return false once a
 * tween is dead, and methods hold a shared pointer to the tween while they work. Handles share the
 * core with the manager, which drops killed and nested tweens from its list after an update.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenReserve.h"
#include "engine/tween/Tweens.h"

namespace engine::detail {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}  // namespace

// ---------------------------------------------------------------------------------------------
// TweenBase

double TweenBase::Total() const {
    // Infinity lets callers clamp with std::min and leave endless tweens unbounded. Otherwise a
    // delay of 0.5 with 3 loops of 2 seconds gives 6.5.
    if (endless()) return kInfinity;
    return delay + loops * std::max(0.0, duration);
}

// The outermost sequence around this tween, or the tween itself when it is not nested. The owner
// link is weak, so the climb stops at a tween whose owner is gone.
TweenBase& TweenBase::Root() {
    TweenBase* t = this;
    while (t->nested) {
        auto o = t->owner.lock();
        if (!o) break;
        t = o.get();
    }
    return *t;
}

// Runs one callback and tells whether the tween survived it; callers must stop at false, as the
// callback may have killed the tween.
bool TweenBase::Fire(Callback& callback) {
    if (killed) return false;
    if (callback && callback.dead()) callback = nullptr;  // its owner is gone: never called again
    if (callback) {
        // The callback is moved out while it runs: it may replace its own slot without destroying
        // the function being executed, and firing the same slot again from inside it finds the
        // slot empty.
        Callback running = std::move(callback);
        callback = nullptr;
        const unsigned edits = callbackEdits;
        Guarded("tween callback", running);
        if (!killed && !callback && edits == callbackEdits) callback = std::move(running);
    }
    return !killed;
}

bool TweenBase::TargetsAlive() const { return !target.dead(); }

// Turns a position within a loop into eased progress. Odd Yoyo loops are mirrored before easing:
// with duration 2, position 0.5 of loop 1 gives 0.25, then 0.75. A tween of no length has no
// ratio, so it is at 0 until its end and at 1 there.
float TweenBase::EasedProgress(int loop, double pos, bool end) const {
    double n = duration > 0 ? pos / duration : (end ? 1.0 : 0.0);
    if (n < 0) n = 0;
    if (n > 1) n = 1;
    if (loopType == LoopType::Yoyo && (loop & 1)) n = 1.0 - n;
    if (customEase) {
        float v = 0;
        ::engine::detail::Guarded("tween ease", [&] { v = customEase(static_cast<float>(n)); });
        return v;
    }
    return EvaluateEase(ease, static_cast<float>(n), overshoot, period);
}

// Moves the tween to an absolute time that counts the delay and all loops. The first forward move
// past the delay also starts it. Returns false when the tween died on the way, so callers must not
// go on with it.
bool TweenBase::MoveTo(double to, CallbackMode mode, bool backward) {
    if (killed) return false;
    BusyGuard guard(*this);
    // Written as a negated test so that NaN becomes 0 as well as negative times.
    if (!(to > 0)) to = 0;
    const double from = elapsed;
    const bool forward = !backward && to >= from;
    if (!started) {
        // Before the start only the time is noted: no start value is read and nothing is written
        // until the delay is over.
        if (!forward || to + kTol < delay) {
            elapsed = std::min(to, Total());
            return true;
        }
        // A tween that cannot start takes the whole sequence around it down, silently, since its
        // root is what gets killed.
        if (!Startup()) {
            Root().DoKill(true);
            return false;
        }
        started = true;
        curLoop = 0;
        curPos = 0;
        completedLoops = 0;
        loopEntry = true;
        // Checked after Startup because a speed-based tween only gets its duration there. Endless
        // loops of zero length would leave no loop or position to compute below.
        if (endless() && duration <= 0) {
            Log::Warning("Tween: an endless tween of no length plays once");
            loops = 1;
        }
        if (!startFired) {
            // Set before the call and also when callbacks are off, so a silent start uses up
            // onStart too.
            startFired = true;
            if (mode != CallbackMode::None && !Fire(onStart)) return false;
        }
    } else if (forward && to + kTol < delay) {
        elapsed = to;  // waiting the delay again after a restart
        return true;
    }
    // Brings the infinite time passed by DoComplete down to the real end; that is why endless
    // tweens must be turned away before such a call.
    to = std::min(to, Total());
    elapsed = to;

    double t = std::max(0.0, to - delay);
    int loop = 0;
    double pos = 0;
    bool end = false;
    // Has to come before the end test: for a tween of no length the time 0 is also its end, and
    // moving back would otherwise complete it. Loop 0, position 0 and no end are kept.
    if (!forward && t <= kTol) {
        // back at the very beginning
    } else if (!endless() && t >= loops * duration - kTol) {
        // The end belongs to the last loop at its full length, not to the start of a loop after
        // it. With 3 loops of 2 seconds, time 6 gives loop 2 at position 2.
        loop = loops - 1;
        pos = duration;
        end = true;
    } else if (duration > 0) {
        // A time within kTol of a boundary counts as the next loop, and the max below keeps its
        // position from going slightly negative. With duration 2, time 5 gives loop 2 at position
        // 1.
        double k = std::floor((t + kTol) / duration);
        // Keeps the cast to int in range for an endless tween with very short loops, with room
        // left to add one to the loop number.
        if (k > std::numeric_limits<int>::max() - 2) k = std::numeric_limits<int>::max() - 2;
        loop = static_cast<int>(k);
        pos = std::max(0.0, t - k * duration);
    }
    return Walk(loop, pos, end, forward, mode);
}

// One step of the manager's update. Finishing comes after the whole move, so onUpdate,
// onStepComplete and onComplete have run before the listeners hear of the end.
void TweenBase::UpdateBy(double dt) {
    if (killed || paused || complete) return;
    if (!MoveTo(elapsed + dt, CallbackMode::All)) return;
    FinishIfComplete();
}

// Reports a completion once; the done state keeps later calls from repeating it until a restart or
// a Goto away from the end reopens the tween.
void TweenBase::FinishIfComplete() {
    if (killed || !complete || done != Done::No) return;
    auto keep = shared_from_this();
    // Resolved before the kill, so listeners are told true; the ResolveDone(false) inside DoKill
    // then finds the outcome settled and does nothing.
    ResolveDone(true);
    if (autoKill && !killed) DoKill(false);
}

// Jumps to the end. Without callbacks the tween's own still fire, and only those of tweens nested
// in it are held back; DoCompleteQuietly is the way that fires none of them. An endless tween has
// no end and is left as it is.
void TweenBase::DoComplete(bool withCallbacks) {
    if (killed) return;
    auto keep = shared_from_this();
    if (!TargetsAlive()) {
        DoKill(true);
        return;
    }
    if (endless()) return;
    if (!complete && !MoveTo(kInfinity, withCallbacks ? CallbackMode::All : CallbackMode::OwnOnly)) return;
    FinishIfComplete();
}

void TweenBase::DoRestart(bool includeDelay) {
    if (killed) return;
    auto keep = shared_from_this();
    if (!TargetsAlive()) {
        DoKill(true);
        return;
    }
    // Walks back to the start with callbacks off before the counters are reset, so the target
    // shows its start value again and a sequence rewinds its nested tweens.
    if (started && !MoveTo(0, CallbackMode::None, true)) return;
    ResetProgress();
    // Skipping the delay means standing at its end: with a delay of 1, elapsed starts at 1 and the
    // next update moves the value at once.
    elapsed = includeDelay ? 0 : delay;
    complete = false;
    completedLoops = 0;
    curLoop = 0;
    curPos = 0;
    loopEntry = true;
    paused = false;
    // Reopens the outcome so that the next completion is reported. Listeners already told were
    // taken off the list and are not told again.
    done = Done::No;
}

// Completes without onStart, onUpdate, onStepComplete, onComplete or onKill. WhenDone listeners
// are still told, since they follow the outcome rather than the playback.
void TweenBase::DoCompleteQuietly() {
    if (killed) return;
    auto keep = shared_from_this();
    if (!TargetsAlive()) {
        DoKill(true);
        return;
    }
    if (endless()) return;
    if (!complete && !MoveTo(kInfinity, CallbackMode::None)) return;
    if (killed || !complete || done != Done::No) return;
    ResolveDone(true);
    if (autoKill && !killed) {
        // Takes the steps of DoKill by hand, because DoKill(false) would call onKill and
        // DoKill(true) would mark the target as lost.
        MarkKilled();
        Release();
    }
}

// The time is counted from the end of the delay, so 0 is the first moment of play. Only the
// tween's own callbacks fire, not those of nested tweens.
void TweenBase::DoGoto(double time, bool andPlay) {
    if (killed) return;
    auto keep = shared_from_this();
    if (!TargetsAlive()) {
        DoKill(true);
        return;
    }
    if (!MoveTo(delay + std::max(0.0, time), CallbackMode::OwnOnly)) return;
    // Leaving the end reopens the outcome, so reaching it again is reported again.
    if (!complete) done = Done::No;
    FinishIfComplete();
    if (!killed) paused = !andPlay;
}

// Ends the tween for good: onKill first unless silent, then the listeners with false if no outcome
// was set, then the release of the callbacks. A silent kill is the one used when the target is
// gone; its listeners are still told.
void TweenBase::DoKill(bool silent) {
    if (killed) return;
    auto keep = shared_from_this();
    // Marked before any user code runs, so a Kill made from onKill or from a listener returns at
    // once.
    MarkKilled();
    if (silent) targetLost = true;
    if (!silent && onKill.alive()) {
        Callback cb = onKill;
        ::engine::detail::Guarded("tween callback", cb);
    }
    ResolveDone(false);
    Release();
}

void TweenBase::MarkKilled() { killed = true; }

// The first outcome wins. It is set, and the list moved out, before a listener runs: a WhenDone
// made by a listener is then answered directly and does not grow the list being walked.
void TweenBase::ResolveDone(bool completed) {
    if (done != Done::No) return;
    done = completed ? Done::Completed : Done::Killed;
    auto listeners = std::move(whenDone);
    whenDone.clear();
    for (auto& l : listeners) {
        if (l.alive()) ::engine::detail::Guarded("tween listener", [&] { l(completed); });
    }
}

// A kill from inside a tween's own callback arrives while MoveTo is still using the tween, so the
// release is only noted while busy is above zero.
void TweenBase::Release() {
    if (busy > 0) {
        releasePending = true;
    } else {
        ReleaseNow();
    }
}

// Callbacks may capture handles that hold this very tween; dropping them breaks the cycle so its
// memory can go. Plain state such as the id, times and outcome stays readable through handles.
void TweenBase::ReleaseNow() {
    releasePending = false;
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    onWaypoint = nullptr;
    customEase = nullptr;
    whenDone.clear();
}

// ---------------------------------------------------------------------------------------------
// ValueTweenBase

bool ValueTweenBase::Startup() {
    if (target.dead()) return false;
    bool ok = false;
    ::engine::detail::Guarded("tween start value", [&] { ok = TakeStart(); });
    if (!ok) return false;
    if (speedBased) {
        // Until this point duration holds a speed. A distance of 10 at speed 5 becomes 2 seconds,
        // and a speed of zero or less gives no length, so the tween ends as soon as it starts.
        double speed = duration;
        double distance = Distance();
        duration = speed > 0 ? distance / speed : 0;
    }
    return true;
}

// A value depends only on the final loop and position, so the tween jumps there in one Apply
// instead of walking each loop as a sequence does. The value is written before any callback, so
// callbacks see the new state.
bool ValueTweenBase::Walk(int loop, double pos, bool end, bool forward, CallbackMode mode) {
    const bool own = mode != CallbackMode::None;
    float eased = EasedProgress(loop, pos, end);
    bool applied = true;
    ::engine::detail::Guarded("tween value", [&] { applied = Apply(eased, loop, forward, mode); });
    if (!applied || killed) return false;
    curLoop = loop;
    curPos = pos;
    if (own && !Fire(onUpdate)) return false;
    int reached = end ? loops : loop;
    if (reached > completedLoops) {
        // One onStepComplete for each loop passed, even within one frame: going from 1 completed
        // loop to 3 fires twice, and the count is already raised when each one runs. Moving back
        // just lowers the count.
        while (completedLoops < reached) {
            ++completedLoops;
            if (own && !Fire(onStepComplete)) return false;
        }
    } else {
        completedLoops = reached;
    }
    if (end) {
        if (!complete) {
            // Set before the calls below, so that code they run already sees the tween as
            // complete.
            complete = true;
            if (!ReachedEnd(mode)) return false;
            if (own && !Fire(onComplete)) return false;
        }
    } else {
        // A move back from the end makes the tween playable again.
        complete = false;
    }
    return !killed;
}

// ---------------------------------------------------------------------------------------------
// TweenManager

namespace {
// The engine pointer serves only as a key to compare. The manager is held weakly, so the registry
// does not keep it alive past the engine's hooks.
struct RegistryEntry {
    Engine* engine;
    std::weak_ptr<TweenManager> manager;
};
std::vector<RegistryEntry>& Registry() {
    static std::vector<RegistryEntry> registry;
    return registry;
}
}  // namespace

TweenManager::~TweenManager() {
    // The engine is going away: no callbacks any more, but drop them so that tweens holding
    // handles to each other are freed.
    for (auto& t : tweens_) {
        if (!t || t->killed) continue;
        t->MarkKilled();
        if (t->done == TweenBase::Done::No) t->done = TweenBase::Done::Killed;  // listeners are not told
        t->Release();
    }
}

// Finds the engine's manager, or makes it and hooks it into the frame on first use.
TweenManager& TweenManager::Of(Engine& engine) {
    auto& registry = Registry();
    // Dead entries go first: a new engine may sit at the address of an earlier one, and its lookup
    // would then find an expired manager.
    std::erase_if(registry, [](const RegistryEntry& e) { return e.manager.expired(); });
    for (auto& e : registry) {
        if (e.engine == &engine) return *e.manager.lock();
    }
    std::shared_ptr<TweenManager> manager(new TweenManager());
    manager->engine_ = &engine;
    // Room up front for the first tweens of each kind that run at once.
    tween::ReserveCores(tween::kCoresReservedPerKind);
    // The hook owns the manager, so it lives exactly as long as the engine's hooks.
    engine.AddHook(FramePhase::Tweens, [manager] { manager->Update(UpdateClock::Frame); });
    // Before the physics (3D at 999, 2D at 1000), so what a step tween moves is stepped with it.
    engine.AddHook(FramePhase::FixedStep, [manager] { manager->Update(UpdateClock::FixedStep); }, 500);
    registry.push_back({&engine, manager});
    return *manager;
}

TweenManager& TweenManager::Current() { return Of(Engine::Current()); }

void TweenManager::Add(const std::shared_ptr<TweenBase>& tween) {
    tween->manager = weak_from_this();
    tweens_.push_back(tween);
}

void TweenManager::Update(UpdateClock clock) {
    if (tweens_.empty()) return;
    // A callback may tear down the engine and its hooks, which own the manager; this holds it
    // until the loop is over.
    auto keep = shared_from_this();
    // A fixed step covers the fixed step of scaled time.
    const double scaled = clock == UpdateClock::FixedStep ? Time::fixedDeltaTime() : engine_->time().deltaTime;
    const double real = engine_->time().unscaledDeltaTime;
    updating_ = true;
    // Tweens made during this update get their first update in the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied and reached by index, because callbacks may add tweens and make the vector
        // reallocate. Nothing is removed before the loop ends, so the indexes stay good.
        std::shared_ptr<TweenBase> t = tweens_[i];
        if (!t || t->killed || t->nested || t->clock != clock) continue;
        // Comes before the paused test, so a paused or completed tween whose target died is
        // cleaned up as well.
        if (!t->TargetsAlive()) {
            t->DoKill(true);
            continue;
        }
        if (t->paused || t->complete) continue;
        // Unscaled time applies to the frame clock only; a fixed-step tween advances by the fixed
        // step either way.
        t->UpdateBy(t->unscaled && clock == UpdateClock::Frame ? real : scaled);
    }
    updating_ = false;
    // Nested tweens leave this list too: from then on their sequence holds and drives them.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenBase>& t) { return !t || t->killed || t->nested; });
}

std::vector<std::shared_ptr<TweenBase>> TweenManager::Roots() const {
    std::vector<std::shared_ptr<TweenBase>> out;
    for (auto& t : tweens_) {
        if (t && !t->killed && !t->nested) out.push_back(t);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Handles

namespace {
// Also true for an empty handle, which is why the controls below use core_ without a check of
// their own once this returns false.
bool RefuseNested(const std::shared_ptr<TweenBase>& core, const char* what) {
    if (!core) return true;
    if (core->nested) {
        Log::Warning(std::string("Tween: ") + what + " of a tween in a sequence is done through the sequence");
        return true;
    }
    return false;
}

// A nested tween plays only if every sequence around it does, so a paused outer sequence makes its
// inner tweens not playing.
bool PlaysOf(const TweenBase& t) {
    if (t.killed || t.complete || t.paused) return false;
    if (t.nested) {
        auto o = t.owner.lock();
        return o && PlaysOf(*o);
    }
    return true;
}
}  // namespace

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // Clears what another overload may have set, so earlier parameters or a custom curve do
        // not leak into the new ease.
        core_->overshoot = -1.0f;
        core_->period = 0.0f;
        core_->customEase = nullptr;
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = overshootOrAmplitude;
        core_->period = 0.0f;
        core_->customEase = nullptr;
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float amplitude, float period) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = amplitude;
        core_->period = period;
        core_->customEase = nullptr;
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetEase(EaseFunction curve) {
    // A custom ease takes precedence over the Ease value in EasedProgress until one of the
    // overloads above clears it.
    if (core_) core_->customEase = std::move(curve);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetEase(const AnimationCurve& curve) {
    // The curve is captured by copy, so the caller's object need not outlive the tween.
    if (core_) core_->customEase = [curve](float t) { return curve.Evaluate(t); };
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count means endless and is stored as -1; 0 becomes 1, since a tween plays
        // at least once.
        core_->loops = loops < 0 ? -1 : std::max(1, loops);
        core_->loopType = type;
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetSnapping(bool snapping) {
    if (core_) core_->snapping = snapping;
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetSpeedBased(bool speedBased) {
    if (core_) {
        if (core_->isSequence) {
            // Refused after the start because Startup has by then read duration either as a time
            // or as a speed.
            if (speedBased) Log::Warning("Tween: a sequence cannot be speed-based");
        } else if (!core_->started) {
            core_->speedBased = speedBased;
        }
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetUpdate(UpdateClock clock) {
    if (core_) core_->clock = clock;
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetTarget(Object& target) {
    // The target is both the key for the queries by object and the tween's lifeline: once it is
    // dead, the next update kills the tween silently.
    if (core_) core_->target = LiveTarget(&target);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(Object& owner, std::function<void()> callback) {
    // Ties the callback to its owner, so Fire drops it once the owner is gone. The other overloads
    // with an owner work the same way.
    return OnStart(LiveHandler<void()>(LiveTarget(&owner), std::move(callback)));
}
template <class Self>
Self& TweenHandle<Self>::OnStart(LiveHandler<void()> callback) {
    // A killed tween takes no new callbacks: they could not fire any more, and storing them could
    // bring back the cycles its release broke.
    if (core_ && !core_->killed) {
        core_->onStart = std::move(callback);
        ++core_->callbackEdits;
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnUpdate(Object& owner, std::function<void()> callback) {
    return OnUpdate(LiveHandler<void()>(LiveTarget(&owner), std::move(callback)));
}
template <class Self>
Self& TweenHandle<Self>::OnUpdate(LiveHandler<void()> callback) {
    if (core_ && !core_->killed) {
        core_->onUpdate = std::move(callback);
        ++core_->callbackEdits;
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnStepComplete(Object& owner, std::function<void()> callback) {
    return OnStepComplete(LiveHandler<void()>(LiveTarget(&owner), std::move(callback)));
}
template <class Self>
Self& TweenHandle<Self>::OnStepComplete(LiveHandler<void()> callback) {
    if (core_ && !core_->killed) {
        core_->onStepComplete = std::move(callback);
        ++core_->callbackEdits;
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnComplete(Object& owner, std::function<void()> callback) {
    return OnComplete(LiveHandler<void()>(LiveTarget(&owner), std::move(callback)));
}
template <class Self>
Self& TweenHandle<Self>::OnComplete(LiveHandler<void()> callback) {
    if (core_ && !core_->killed) {
        core_->onComplete = std::move(callback);
        ++core_->callbackEdits;
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnKill(Object& owner, std::function<void()> callback) {
    return OnKill(LiveHandler<void()>(LiveTarget(&owner), std::move(callback)));
}
template <class Self>
Self& TweenHandle<Self>::OnKill(LiveHandler<void()> callback) {
    if (core_ && !core_->killed) {
        core_->onKill = std::move(callback);
        ++core_->callbackEdits;
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::WhenDone(Object& owner, std::function<void(bool)> listener) {
    return WhenDone(LiveHandler<void(bool)>(LiveTarget(&owner), std::move(listener)));
}
template <class Self>
Self& TweenHandle<Self>::WhenDone(LiveHandler<void(bool)> listener) {
    if (!core_ || !listener || listener.dead()) return self();
    // A listener that comes late is told the known outcome at once, so callers need not check
    // first whether the tween has ended.
    if (core_->done != TweenBase::Done::No) {
        bool completed = core_->done == TweenBase::Done::Completed;
        ::engine::detail::Guarded("tween listener", [&] { listener(completed); });
    } else {
        core_->whenDone.push_back(std::move(listener));
    }
    return self();
}

template <class Self>
void TweenHandle<Self>::Play() {
    if (RefuseNested(core_, "Play")) return;
    if (!core_->killed) core_->paused = false;
}
template <class Self>
void TweenHandle<Self>::Pause() {
    if (RefuseNested(core_, "Pause")) return;
    if (!core_->killed) core_->paused = true;
}
template <class Self>
void TweenHandle<Self>::TogglePause() {
    if (RefuseNested(core_, "TogglePause")) return;
    if (!core_->killed) core_->paused = !core_->paused;
}
template <class Self>
void TweenHandle<Self>::Restart(bool includeDelay) {
    if (RefuseNested(core_, "Restart")) return;
    core_->DoRestart(includeDelay);
}
template <class Self>
void TweenHandle<Self>::Complete(bool withCallbacks) {
    if (RefuseNested(core_, "Complete")) return;
    core_->DoComplete(withCallbacks);
}
template <class Self>
void TweenHandle<Self>::CompleteWithoutCallbacks() {
    if (RefuseNested(core_, "CompleteWithoutCallbacks")) return;
    core_->DoCompleteQuietly();
}
template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    if (RefuseNested(core_, "Kill")) return;
    // Callbacks may destroy or reassign the handle this was called on, so the work goes on through
    // a copy. If completing already killed the tween, the second call does nothing; an endless
    // tween is just killed.
    auto keep = core_;
    if (complete) keep->DoComplete(false);
    keep->DoKill(false);
}
template <class Self>
void TweenHandle<Self>::Goto(float time, bool andPlay) {
    if (RefuseNested(core_, "Goto")) return;
    core_->DoGoto(time, andPlay);
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return core_ && !core_->killed;
}
template <class Self>
bool TweenHandle<Self>::IsAlive() const {
    // Differs from IsActive for a tween with autoKill off: after its end it is still active and
    // can be restarted, but it is no longer alive.
    return core_ && !core_->killed && !core_->complete;
}
template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    return core_ && PlaysOf(*core_);
}
template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    return core_ && core_->complete;
}
template <class Self>
bool TweenHandle<Self>::IsPaused() const {
    return core_ && core_->paused;
}
template <class Self>
bool TweenHandle<Self>::HasStarted() const {
    return core_ && core_->started;
}
template <class Self>
float TweenHandle<Self>::Elapsed() const {
    if (!core_) return 0;
    return static_cast<float>(std::max(0.0, core_->elapsed - core_->delay));
}
template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    if (!core_) return 0;
    // Before the start duration still holds the speed, and the length is not known yet. Otherwise
    // 3 loops of 2 seconds give 2, or 6 with loops, without the delay; endless gives -1.
    if (core_->speedBased && !core_->started) return 0;
    if (!includeLoops) return static_cast<float>(core_->duration);
    if (core_->endless()) return -1;
    return static_cast<float>(core_->duration * core_->loops);
}
template <class Self>
float TweenHandle<Self>::Delay() const {
    return core_ ? static_cast<float>(core_->delay) : 0.0f;
}
template <class Self>
int TweenHandle<Self>::Loops() const {
    return core_ ? core_->loops : 0;
}
template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    return core_ ? core_->completedLoops : 0;
}
template <class Self>
const std::string& TweenHandle<Self>::Id() const {
    // The result is a reference, so an empty handle needs a string that outlives the call.
    static const std::string empty;
    return core_ ? core_->id : empty;
}
template <class Self>
Object* TweenHandle<Self>::Target() const {
    return core_ ? core_->target.get() : nullptr;
}

// The member templates are defined in this source file, so the handle types that use them must be
// instantiated here; another type needs its own line.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace engine::detail

namespace engine {

// The new handle shares the sequence's core, so a sequence can be nested or controlled like any
// tween.
Tween::Tween(const Sequence& sequence) : TweenHandle(sequence.core()) {}

Tween& Tween::From(bool relative) {
    // The cast gives null for an empty handle and for a sequence, neither of which has a start
    // value to change.
    auto* value = dynamic_cast<detail::ValueTweenBase*>(core_.get());
    if (!value || value->killed) return *this;
    if (value->started) {
        Log::Warning("Tween: From() must be set before the tween starts");
        return *this;
    }
    bool ok = false;
    ::engine::detail::Guarded("tween start value", [&] { ok = value->MakeFrom(relative); });
    if (!ok) Log::Warning("Tween: From() does not apply to this kind of tween");
    return *this;
}

Tween& Tween::OnWaypointChange(Object& owner, std::function<void(int)> listener) {
    return OnWaypointChange(LiveHandler<void(int)>(LiveTarget(&owner), std::move(listener)));
}
Tween& Tween::OnWaypointChange(LiveHandler<void(int)> listener) {
    if (core_ && !core_->killed) core_->onWaypoint = std::move(listener);
    return *this;
}

std::vector<Vector3> Tween::PathPoints() const {
    auto* value = dynamic_cast<detail::ValueTweenBase*>(core_.get());
    return value ? value->PathPoints() : std::vector<Vector3>{};
}

namespace tween {

namespace {
using TweenList = std::vector<std::shared_ptr<detail::TweenBase>>;

// The tweens a query picked, in a per-thread buffer that keeps its capacity, so a query made
// every frame (a kill before a new tween, say) does not allocate. One buffer per nesting depth:
// the kills and completions a query runs call back into code that may query again.
class Selection {
public:
    template <class Pred>
    explicit Selection(Pred&& pred) : list_(Acquire()) {
        if (auto* engine = Engine::CurrentOrNull()) detail::TweenManager::Of(*engine).SelectRoots(pred, list_);
    }
    ~Selection() {
        list_.clear();  // lets go of the tweens now; the capacity stays for the next query
        // Lowered last: clearing can destroy tweens and what they captured, and a query made from
        // there must not be given this buffer.
        --Depth();
    }
    // A copy would lower the depth twice for one buffer.
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }
    size_t size() const { return list_.size(); }
    const TweenList& list() const { return list_; }

private:
    static std::deque<TweenList>& Buffers() {
        thread_local std::deque<TweenList> buffers;  // a deque: growing it moves no buffer in use
        return buffers;
    }
    static size_t& Depth() {
        thread_local size_t depth = 0;
        return depth;
    }
    // The depth is the index of the next free buffer: an outer query gets buffer 0, one made from
    // a callback it triggers gets buffer 1. Selections must therefore end in the reverse order of
    // their creation, as scoped objects do.
    static TweenList& Acquire() {
        auto& buffers = Buffers();
        if (Depth() == buffers.size()) buffers.emplace_back();
        return buffers[Depth()++];
    }
    TweenList& list_;
};

template <class Pred>
Selection Select(Pred pred) {
    // Returned as a temporary that is built in place, which works without a copy or move
    // constructor. A range-for keeps it alive until its loop ends.
    return Selection(std::move(pred));
}
auto ByTarget(const Object& target) {
    return [&target](const detail::TweenBase& t) { return t.target.get() == &target; };
}
auto ById(std::string_view id) {
    // Tweens without an id are never matched, not even by an empty query.
    return [id](const detail::TweenBase& t) { return !t.id.empty() && t.id == id; };
}
int KillEach(const Selection& list, bool complete) {
    int n = 0;
    for (auto& t : list) {
        // Callbacks of an earlier kill may have killed this one already; it is then left out of
        // the count.
        if (t->killed) continue;
        if (complete) t->DoComplete(false);
        t->DoKill(false);
        ++n;
    }
    return n;
}
}  // namespace

std::vector<Tween> TweensOf(const Object& target) {
    std::vector<Tween> out;
    for (auto& t : Select(ByTarget(target))) out.emplace_back(t);
    return out;
}

std::vector<Tween> TweensWithId(std::string_view id) {
    std::vector<Tween> out;
    for (auto& t : Select(ById(id))) out.emplace_back(t);
    return out;
}

bool IsTweening(const Object& target, bool alsoPaused) {
    for (auto& t : Select(ByTarget(target))) {
        // A completed tween kept by autoKill off does not count as tweening.
        if (!t->complete && (alsoPaused || !t->paused)) return true;
    }
    return false;
}

int Kill(const Object& target, bool complete) { return KillEach(Select(ByTarget(target)), complete); }
int Kill(std::string_view id, bool complete) { return KillEach(Select(ById(id)), complete); }
int KillAll(bool complete) {
    return KillEach(Select([](const detail::TweenBase&) { return true; }), complete);
}

int Pause(const Object& target) {
    int n = 0;
    for (auto& t : Select(ByTarget(target))) {
        t->paused = true;
        ++n;
    }
    return n;
}

int Play(const Object& target) {
    int n = 0;
    for (auto& t : Select(ByTarget(target))) {
        t->paused = false;
        ++n;
    }
    return n;
}

int Restart(const Object& target, bool includeDelay) {
    int n = 0;
    for (auto& t : Select(ByTarget(target))) {
        t->DoRestart(includeDelay);
        ++n;
    }
    return n;
}

int Complete(const Object& target, bool withCallbacks) {
    int n = 0;
    for (auto& t : Select(ByTarget(target))) {
        if (withCallbacks) {
            t->DoComplete(false);
        } else {
            // The quiet way still tells WhenDone listeners. Endless tweens stay as they are but
            // are part of the returned count.
            t->DoCompleteQuietly();
        }
        ++n;
    }
    return n;
}

int ActiveCount() { return static_cast<int>(Select([](const detail::TweenBase&) { return true; }).size()); }

}  // namespace tween
}  // namespace engine
