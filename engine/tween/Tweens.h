#pragma once
// Making and finding tweens (see engine/tween/Tween.h for how they run).
//
//   tween::LocalMoveX(transform, 2.0f, 0.5f).SetEase(Ease::InOutCubic).OnComplete([] { ... });
//   Sequence s = tween::NewSequence();
//   s.Append(tween::Scale(a, 1.0f, 0.2f)).Join(tween::Scale(b, 1.0f, 0.2f)).AppendInterval(0.3f);
//
// Every function speaks to the tweens of the running engine (Engine::Current()). The transform
// shortcuts target the transform; their values are read when the tween starts, not when it is
// made. `duration` is seconds, or a speed with SetSpeedBased().
#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

namespace tween {

// ---- positions (world, or local; whole vector or one axis; snapping rounds to whole units) ----
Tween Move(Transform& t, const Vector3& to, float duration, bool snapping = false);
Tween MoveX(Transform& t, float to, float duration, bool snapping = false);
Tween MoveY(Transform& t, float to, float duration, bool snapping = false);
Tween MoveZ(Transform& t, float to, float duration, bool snapping = false);
Tween LocalMove(Transform& t, const Vector3& to, float duration, bool snapping = false);
Tween LocalMoveX(Transform& t, float to, float duration, bool snapping = false);
Tween LocalMoveY(Transform& t, float to, float duration, bool snapping = false);
Tween LocalMoveZ(Transform& t, float to, float duration, bool snapping = false);

// ---- rotations to Euler angles (degrees) ----
// With SetRelative() the angles are added to the present ones: (0, 0, 360) relative with
// Beyond360 makes one full turn.
Tween Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Shortest);
// The local z angle alone; x and y are left as they are.
Tween LocalRotateZ(Transform& t, float angle, float duration, RotateMode mode = RotateMode::Shortest);

// ---- local scale ----
Tween Scale(Transform& t, const Vector3& to, float duration);
Tween Scale(Transform& t, float uniform, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);

// ---- jumps: moves to `to` while hopping `jumps` times `power` high along y ----
Tween Jump(Transform& t, const Vector3& to, float power, int jumps, float duration, bool snapping = false);
Tween LocalJump(Transform& t, const Vector3& to, float power, int jumps, float duration, bool snapping = false);

// ---- punches: a blow in the direction of `punch` that swings back and settles on the start ----
// `vibrato`: swings per second; `elasticity` (0 to 1): how far each swing goes past the start
// the other way. Position and rotation are local. The tween ends exactly on the start value.
Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                    bool snapping = false);
Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// ---- shakes: random offsets of at most `strength` per axis around the start value ----
// `vibrato`: direction changes per second; `randomness` (0 to 180 degrees): how far each new
// direction may turn from the opposite of the last; `fadeOut`: the offsets shrink to nothing
// towards the end. Position and rotation are local. The tween ends exactly on the start value.
// The random draws come from the engine's shared generator when the tween is made.
struct ShakeOptions {
    int vibrato = 10;
    float randomness = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
    ShakeRandomness mode = ShakeRandomness::Full;
};
Tween ShakePosition(Transform& t, float duration, const Vector3& strength, const ShakeOptions& options = {});
// One strength for x and y (z stays).
Tween ShakePosition(Transform& t, float duration, float strength, const ShakeOptions& options = {});
Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, const ShakeOptions& options = {});
// One strength for all three axes.
Tween ShakeRotation(Transform& t, float duration, float strength, const ShakeOptions& options = {});
Tween ShakeScale(Transform& t, float duration, const Vector3& strength, const ShakeOptions& options = {});
Tween ShakeScale(Transform& t, float duration, float strength, const ShakeOptions& options = {});

// ---- paths: from the present position through the waypoints, at constant speed along the way ----
struct PathOptions {
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Full3D;
    // Samples per segment used to measure curved paths (at least 1).
    int resolution = 10;
    // Adds a last segment back to the start point.
    bool closed = false;
    // With PathMode::Sidescroller2D: the transform turns about z so that its x axis points the way
    // it goes along the path (a look-ahead of nothing: the path's own direction where it is).
    bool lookAlong = false;
};
// With SetRelative() the waypoints are offsets from the start point.
Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, const PathOptions& options = {});
Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, const PathOptions& options = {});

// ---- any value through a getter and a setter (T: float, Vector2, Vector3, Vector4, Color) ----
template <class T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration);
inline Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return To<float>(std::move(getter), std::move(setter), to, duration);
}
// A value of an engine object through two plain functions of it (T: float, Color), made without
// heap memory beyond the tween's pooled block; once the object is gone nothing is written.
template <class T>
Tween ToOn(Object& target, T (*get)(Object&), void (*set)(Object&, T), T to, float duration);
// The alpha of a colour alone.
Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);
// A value of its own from `from` to `to`, handed to `onValue` at every update (the first time
// when the tween starts).
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
// Calls `callback` once `delay` seconds have passed (real seconds with SetUnscaled()).
Tween DelayedCall(float delay, std::function<void()> callback);

// An empty sequence, playing at once (build it in the same frame).
Sequence NewSequence();

// ---- finding and controlling tweens (sequences included, nested tweens not) ----
// The active tweens whose target is `target`, in creation order.
std::vector<Tween> TweensOf(const Object& target);
std::vector<Tween> TweensWithId(std::string_view id);
// True when an active tween of `target` plays (a paused one counts only when asked).
bool IsTweening(const Object& target, bool alsoPaused = false);
// Each returns how many tweens it acted on.
int Kill(const Object& target, bool complete = false);
int Kill(std::string_view id, bool complete = false);
int KillAll(bool complete = false);
int Pause(const Object& target);
int Play(const Object& target);
int Restart(const Object& target, bool includeDelay = true);
// With `withCallbacks` false, as CompleteWithoutCallbacks() on each.
int Complete(const Object& target, bool withCallbacks = true);
// Active tweens (not nested) of the running engine.
int ActiveCount();

}  // namespace tween
}  // namespace engine
