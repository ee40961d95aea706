#pragma once
// Tweens and sequences: values that change over time, driven once per frame in the Tweens phase
// of the frame (after Update and the task continuations, before animation and LateUpdate).
//
// A `Tween` (and a `Sequence`) is a handle: copies share one tween; a default-constructed handle
// is "none". A handle stays safe to use after its tween ended: it reads inactive and its controls
// do nothing. Tweens are made by the functions in engine/tween/Tweens.h; each starts playing at
// once and gets its first update in the next Tweens phase (the same frame when made before it).
//
// Timing
//  - Time is scaled game time (`Time::deltaTime`), or real time with `SetUnscaled()`.
//  - The delay runs first; the start value is taken at the first update after the delay, and
//    OnStart fires then (once in the tween's life).
//  - Loops: a count, or -1 for endless. Restart jumps back to the start value, Yoyo plays every
//    other loop backwards (the ease mirrored in time), Incremental adds the change once per loop.
//  - Time comparisons allow Time::kTolerance, so 180 frames of 1/60 s make a 3 s tween.
//
// Callbacks, in the order they fire within an update: OnStart, OnUpdate, OnStepComplete (at the
// end of every loop, the last one included), OnComplete, WhenDone(true), then OnKill when the
// tween is auto-killed. Kill() fires OnKill and WhenDone(false), never OnComplete. Setting a
// callback replaces the one set before; WhenDone adds a listener. An exception thrown by a
// callback is logged at the Exception level and the tween goes on.
//
// Targets: the transform shortcuts target their transform, and any tween can be given a target
// with SetTarget. Callbacks can have an owner of their own (see the callback setters). A tween whose target (or, for a sequence, the target of any tween in it) has
// been destroyed is killed at its next update without touching the dead object and without
// running its callbacks; only WhenDone(false) is told.
//
// Sequences place tweens, callbacks and intervals on one timeline and play them as one tween.
// A tween added to a sequence belongs to it: it cannot be controlled on its own any more, its
// own unscaled flag and auto-kill are ignored, and its callbacks fire as the sequence plays it.
// Every nested tween takes its start value when the sequence reaches it. A sequence can be
// built until its first update; nested endless loops play once. A sequence's timeline runs
// linearly: its own ease, relative, snapping and speed-based settings are not used. Its loops
// replay the steps (Restart and Incremental alike: every nested tween back at its start) or
// play them backwards (Yoyo); callbacks fire whenever the playhead passes them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Sequence;

enum class LoopType { Restart, Yoyo, Incremental };

// How rotation tweens to Euler angles turn: the short way on every axis (never more than 180
// degrees), or exactly by the difference of the angles, so that 720 turns twice.
enum class RotateMode { Shortest, Beyond360 };

// Straight segments between waypoints, or a smooth Catmull-Rom curve through them.
enum class PathType { Linear, CatmullRom };

// The plane a path is meant for. Kept with the path settings; it only matters for orienting
// the target along the path, which this library does not do.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

// Direction changes of a shake: Full draws each direction freely within the randomness cone,
// Harmonic keeps swinging back and forth about one axis.
enum class ShakeRandomness { Full, Harmonic };

// The clock that drives a tween: the frame (the Tweens phase, once per frame) or the physics
// step (inside the FixedStep phase, before the physics, by the fixed step of scaled time; as
// many times a frame as the physics steps, none in a frame without a step).
enum class UpdateClock { Frame, FixedStep };

namespace detail {
class TweenBase;

// The options and controls shared by Tween and Sequence; each setter returns the handle itself.
template <class Self>
class TweenHandle {
public:
    // True when the handle refers to a tween (active or not).
    explicit operator bool() const { return core_ != nullptr; }

    // ---- options ----
    Self& SetEase(Ease ease);
    // Back: the overshoot; Elastic: the amplitude; Flash: the number of flashes.
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    // Elastic: amplitude and period; Flash: number of flashes (the period is ignored).
    Self& SetEase(Ease ease, float amplitude, float period);
    // A custom curve from normalised time to normalised value.
    Self& SetEase(EaseFunction curve);
    // An authored curve as the ease: its value at the normalised time (keys outside 0..1 are
    // reached only by overshooting values, the time itself stays in 0..1).
    Self& SetEase(const AnimationCurve& curve);
    Self& SetDelay(float seconds);
    // -1 (or any negative count) loops without end; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // Rounds every value to whole numbers.
    Self& SetSnapping(bool snapping = true);
    // The duration given at creation is a speed (units, or degrees, per second); the duration
    // follows from the distance when the tween starts. Ignored for sequences and nested tweens.
    Self& SetSpeedBased(bool speedBased = true);
    // Runs on real (unscaled) time: it goes on at time scale 0.
    Self& SetUnscaled(bool unscaled = true);
    // The physics-step clock or the frame clock (the default). A tween on the physics step
    // ignores SetUnscaled. Ignored for nested tweens (their sequence's clock drives them).
    Self& SetUpdate(UpdateClock clock);
    // With auto-kill (the default) a tween is killed when it completes; without, it stays
    // (complete, not playing) until killed, and can be restarted.
    Self& SetAutoKill(bool autoKill);
    Self& SetId(std::string id);
    // The object the tween belongs to: lookups by target find it, and it is killed once the
    // object is destroyed.
    Self& SetTarget(Object& target);

    // ---- callbacks (each setter replaces the one set before) ----
    // A callback that acts for a component other than the tween's target names that component
    // as its owner (`OnComplete(*this, [this] { ... })`, or a `LiveHandler` bound to it): it is
    // called only while the owner lives, and dropped once the owner is destroyed (alone or with
    // its object). The tween itself goes on. A plain callable has no owner: it is called
    // whenever the tween fires it, so it captures nothing that can die before the tween.
    Self& OnStart(LiveHandler<void()> callback);
    Self& OnStart(Object& owner, std::function<void()> callback);
    Self& OnUpdate(LiveHandler<void()> callback);
    Self& OnUpdate(Object& owner, std::function<void()> callback);
    Self& OnStepComplete(LiveHandler<void()> callback);
    Self& OnStepComplete(Object& owner, std::function<void()> callback);
    Self& OnComplete(LiveHandler<void()> callback);
    Self& OnComplete(Object& owner, std::function<void()> callback);
    Self& OnKill(LiveHandler<void()> callback);
    Self& OnKill(Object& owner, std::function<void()> callback);
    // Adds a listener told once when the tween ends: true when it completed, false when it was
    // killed first (its target destroyed included). A listener added after the end is told at
    // once. A restart makes the tween wait for its end again. An owner as for the callbacks.
    Self& WhenDone(LiveHandler<void(bool completed)> listener);
    Self& WhenDone(Object& owner, std::function<void(bool completed)> listener);

    // ---- control (nested tweens are controlled through their sequence) ----
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start value and plays again, waiting the delay again unless told not to.
    void Restart(bool includeDelay = true);
    // Jumps to the end and fires the completion (OnStepComplete, OnComplete, WhenDone; OnKill
    // when auto-killed). A sequence fires the callbacks it jumps over only `withCallbacks`.
    // Endless loops never complete: nothing happens.
    void Complete(bool withCallbacks = false);
    // Jumps to the end values without any callback of the tween or of what it holds (no
    // OnStart, OnUpdate, OnStepComplete, OnComplete nor OnKill); only the WhenDone listeners
    // hear that it completed. Auto-killed as usual. Endless loops never complete.
    void CompleteWithoutCallbacks();
    // Stops the tween for good. With `complete`, it first jumps to the end as Complete() does.
    void Kill(bool complete = false);
    // Moves to `time` seconds after the delay (loops included) without firing the callbacks
    // passed over; pauses unless `andPlay`. Reaching the end completes the tween.
    void Goto(float time, bool andPlay = false);

    // ---- state ----
    // Not killed (a completed tween without auto-kill is still active).
    bool IsActive() const;
    // Neither completed nor killed; a paused tween is alive.
    bool IsAlive() const;
    // Alive and not paused (for a nested tween: its sequence plays).
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsPaused() const;
    // Its first update after the delay has happened (start values taken).
    bool HasStarted() const;
    // Seconds played after the delay, loops included.
    float Elapsed() const;
    // One loop's duration, or all loops' (-1 when endless); delays not included. A speed-based
    // tween knows its duration once started.
    float Duration(bool includeLoops = false) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    const std::string& Id() const;
    // The target while it lives, else null.
    Object* Target() const;

    const std::shared_ptr<TweenBase>& core() const { return core_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenBase> core) : core_(std::move(core)) {}
    Self& self() { return static_cast<Self&>(*this); }
    std::shared_ptr<TweenBase> core_;
};

}  // namespace detail

class Tween : public detail::TweenHandle<Tween> {
public:
    Tween() = default;
    Tween(const Sequence& sequence);  // NOLINT(google-explicit-constructor): a sequence is a tween
    explicit Tween(std::shared_ptr<detail::TweenBase> core) : TweenHandle(std::move(core)) {}

    // Value tweens: the end value becomes the start and the present value the end; the target
    // is set to the new start at once. With `relative` the start is the present value plus the
    // end value given. Not for punches, shakes and paths.
    Tween& From(bool relative = false);

    // Path tweens: `listener(i)` is told the index of each waypoint the target reaches: 0 (the
    // start point) at the start, then 1, 2... in order (in reverse on backward loops).
    Tween& OnWaypointChange(LiveHandler<void(int index)> listener);
    Tween& OnWaypointChange(Object& owner, std::function<void(int index)> listener);
    // Path tweens: the points of the path, the start point first; empty before the start.
    std::vector<Vector3> PathPoints() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }
};

class Sequence : public detail::TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenBase> core) : TweenHandle(std::move(core)) {}

    // Adds a tween (or sequence) at the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Adds a tween to start with the tween added last (at 0 when none was).
    Sequence& Join(const Tween& tween);
    // Adds a tween at `time` seconds from the start of the timeline.
    Sequence& Insert(float time, const Tween& tween);
    // Adds a tween at the start, moving everything else later by its length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    // Callbacks on the timeline; one given an owner is skipped once the owner is destroyed.
    Sequence& AppendCallback(LiveHandler<void()> callback);
    Sequence& AppendCallback(Object& owner, std::function<void()> callback);
    Sequence& InsertCallback(float time, LiveHandler<void()> callback);
    Sequence& InsertCallback(Object& owner, float time, std::function<void()> callback);

    friend bool operator==(const Sequence& a, const Sequence& b) { return a.core_ == b.core_; }
};

}  // namespace engine
