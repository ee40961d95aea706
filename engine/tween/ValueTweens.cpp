// The value tweens: any value through a getter and a setter, jumps, punches and shakes, paths,
// delayed calls; and the transform shortcuts built on them.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PathGeometry.h"
#include "engine/core/BlockPool.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenReserve.h"
#include "engine/tween/Tweens.h"

namespace engine::detail {

namespace {

// ---- arithmetic of the tweenable value types ----
template <class T>
struct ValueOps;

template <>
struct ValueOps<float> {
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    static float Snap(float v) { return std::round(v); }
    static double Length(float v) { return std::fabs(v); }
};
template <>
struct ValueOps<Vector2> {
    static Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
    static double Length(const Vector2& v) { return v.magnitude(); }
};
template <>
struct ValueOps<Vector3> {
    static Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
    static double Length(const Vector3& v) { return v.magnitude(); }
};
template <>
struct ValueOps<Vector4> {
    static Vector4 Snap(Vector4 v) { return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)}; }
    static double Length(const Vector4& v) { return v.magnitude(); }
};
template <>
struct ValueOps<Color> {
    static Color Snap(Color v) { return v; }  // colours are not snapped
    // Takes the four channels as one vector, so black to white at equal alpha has length sqrt(3),
    // about 1.73. A speed-based colour tween is measured in this unit.
    static double Length(const Color& c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }
};

// A turn brought into (-180, 180].
float ShortAngle(float d) {
    // fmod keeps the sign of d, so the result lies between -360 and 360 and one correction is
    // enough. 270 becomes -90, -270 becomes 90, and 540 becomes 180. -180 is moved to 180, so a
    // half turn has one form.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
template <class T>
T ShortAngles(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return ShortAngle(v);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return {ShortAngle(v.x), ShortAngle(v.y), ShortAngle(v.z)};
    } else {
        // Types without angles pass through unchanged, which lets PropertyTween call this for
        // every T.
        return v;
    }
}

// ---- a small deterministic hash for the shake directions ----
uint64_t Mix(uint64_t x) {
    // Unsigned arithmetic wraps on overflow, as the mixing needs. The result depends on x alone,
    // so the same input gives the same shake on every call.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
// A float in [0, 1) from a seed and two indices.
float Unit(uint64_t seed, uint64_t a, uint64_t b) {
    // The two indices are mixed together before the seed joins, so neighbouring indices give
    // unrelated results.
    uint64_t h = Mix(seed ^ Mix(a * 0x100000001B3ull + b));
    // Keeps the top 24 bits, a value from 0 to 2^24 - 1, which a float holds exactly. The largest
    // result is therefore just below 1 and rounding cannot lift it to 1.
    return static_cast<float>((h >> 40) / static_cast<double>(1ull << 24));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

// A tween that reads its value through `getter` and writes it through `setter`; Put applies the
// snapping setting on the way out.
template <class T>
class AccessorTween : public ValueTweenBase {
public:
    // Both functions must be set before the tween reads or writes, since they are called without a
    // check for empty. ReleaseNow empties them again.
    std::function<T()> getter;
    std::function<void(T)> setter;

    // The setter may run code that kills this tween, so the Apply methods look at `killed` after
    // calling Put.
    void Put(T v) {
        if (snapping) v = ValueOps<T>::Snap(v);
        setter(v);
    }
    // The closures may own a handle to this very tween; dropping them breaks that cycle, which
    // would otherwise keep the core alive for good.
    void ReleaseNow() override {
        getter = nullptr;
        setter = nullptr;
        ValueTweenBase::ReleaseNow();
    }
};

// A tween in a straight line between two values. It keeps the start and the change instead of the
// two ends: a position is then start + change * eased, and an Incremental loop adds the same
// change again. The using lines are needed because names of a base that depends on T are not found
// without them.
template <class T>
class PropertyTween : public AccessorTween<T> {
public:
    using AccessorTween<T>::getter;
    using AccessorTween<T>::Put;
    using AccessorTween<T>::relative;
    using AccessorTween<T>::loopType;
    using AccessorTween<T>::killed;
    // The value the caller gave: the end, an offset when `relative` is set, or the origin once
    // MakeFrom has run.
    T endValue{};
    T start{};
    T change{};
    // Set by MakeFrom, which has then already fixed `start` and `change`; TakeStart must not
    // overwrite them.
    bool fromSet = false;
    bool angles = false;  // rotation angles: Shortest mode wraps the change

    // Runs when the tween starts, so it sees what earlier tweens left behind. With a present value
    // of 3 and an endValue of 5, the change is 2 when absolute and 5 when relative, ending at 8.
    bool TakeStart() override {
        if (fromSet) return true;
        start = getter();
        change = relative ? endValue : endValue - start;
        // From 350 to 10 degrees the raw change is -340; wrapped it is 20, so the turn takes the
        // short way. A relative change is kept as given, so a relative 360 remains a full turn.
        if (angles && !relative) change = ShortAngles(change);
        return true;
    }
    // Meaningful only after `change` has been set by TakeStart or MakeFrom.
    double Distance() const override { return ValueOps<T>::Length(change); }
    bool Apply(float eased, int loop, bool, CallbackMode) override {
        // `eased` is not clamped, so an ease that overshoots carries the value past its ends.
        T v = start + change * eased;
        // Each finished loop moves the whole range on by one change. With start 0 and change 10,
        // the middle of loop 2 is 5 + 20 = 25.
        if (loopType == LoopType::Incremental && loop > 0) v = v + change * static_cast<float>(loop);
        Put(v);
        return !killed;
    }
    // Turns the tween round: the present value becomes the end and endValue the origin. With a
    // present value of 4 and an endValue of 10, it runs from 10 by -6, or from 14 by -10 when
    // relative. The getter is called here, so the accessors must be set already.
    bool MakeFrom(bool fromRelative) override {
        T present = getter();
        T from = fromRelative ? present + endValue : endValue;
        start = from;
        change = present - from;
        if (angles) change = ShortAngles(change);
        fromSet = true;
        // Written at once, so the object shows the origin before the tween first updates, even
        // while a delay runs.
        Put(from);
        return true;
    }
};

// Moves in a straight line like PropertyTween and adds a hop to y on top. The value read at the
// start is the base of both.
class JumpTween : public AccessorTween<Vector3> {
public:
    Vector3 endValue, start, change;
    // Height of a hop above the straight line, reached in the middle of the hop.
    float power = 1;
    // Must be at least 1; MakeJump sees to that.
    int jumps = 1;

    bool TakeStart() override {
        start = getter();
        change = relative ? endValue : endValue - start;
        return true;
    }
    // Measures the straight line alone; the height of the hops does not count towards the speed.
    double Distance() const override { return change.magnitude(); }
    bool Apply(float eased, int loop, bool, CallbackMode) override {
        // The base follows the raw eased progress and may overshoot, while the hops below use a
        // clamped one.
        Vector3 v = start + change * eased;
        if (loopType == LoopType::Incremental && loop > 0) v += change * static_cast<float>(loop);
        // Each hop is a parabola over an equal share of the (eased) progress.
        double p = std::clamp(static_cast<double>(eased), 0.0, 1.0) * jumps;
        // The fraction of the present hop. With 2 jumps and an eased progress of 0.75, p is 1.5
        // and f is 0.5, the top of the second hop.
        double f = p - std::floor(p);
        if (p >= jumps) f = 0;
        // 4f(1 - f) is 0 at both ends of a hop and 1 in its middle, so `power` is the exact
        // height. It is added before Put, so snapping rounds the hop as well.
        v.y += static_cast<float>(power * 4.0 * f * (1.0 - f));
        Put(v);
        return !killed;
    }
};

// Punches and shakes: the value is the start value plus an offset that runs through a list of
// points, from zero back to zero. The points are computed on demand (a long shake has many).
class OffsetTween : public AccessorTween<Vector3> {
public:
    enum class Kind { Punch, Shake };
    Kind kind = Kind::Punch;
    Vector3 start;
    Vector3 amount;  // the punch, or the shake strength per axis
    // At least 1, because Point divides by it. The way from zero to zero has points + 1 segments.
    int points = 1;  // intermediate points
    float elasticity = 1;
    float randomness = 90;
    bool fadeOut = true;
    bool planar = false;  // shake directions in the x/y plane
    ShakeRandomness mode = ShakeRandomness::Full;
    // Together with a point's index this fixes its direction. Nothing is stored per point, and a
    // repeated loop or a move backwards passes through the same offsets.
    uint64_t seed = 0;

    bool TakeStart() override {
        // The start value is all that is read: the offsets return to it, so there is no end value
        // and `relative` changes nothing here.
        start = getter();
        return true;
    }
    bool Apply(float eased, int, bool, CallbackMode) override {
        // Progress counted in segments. With 4 points there are 5 segments, so an eased progress
        // of 0.5 gives u = 2.5, halfway between points 2 and 3.
        double u = std::clamp(static_cast<double>(eased), 0.0, 1.0) * (points + 1);
        int k = static_cast<int>(std::floor(u));
        Vector3 offset;
        // At full progress k equals points + 1 and no segment is left to interpolate, so this step
        // is skipped.
        if (k < points + 1) offset = Vector3::LerpUnclamped(Point(k), Point(k + 1), static_cast<float>(u - k));
        Vector3 v = start + offset;
        Put(v);
        return !killed;
    }

    // Offset point i: 0 and points + 1 are the start value itself.
    Vector3 Point(int i) const {
        if (i <= 0 || i > points) return Vector3::zero();
        // Falls in equal steps and never reaches zero at a real point: with 4 points it is 1,
        // 0.75, 0.5 and 0.25.
        float fade = static_cast<float>(points - i + 1) / points;
        if (kind == Kind::Punch) {
            // Odd points lie along the punch, even ones opposite it. A punch of 10 with 4 points
            // and elasticity 1 passes through 10, -7.5, 5 and -2.5; with elasticity 0 the even
            // points sit on the start value.
            float sign = (i % 2 == 1) ? 1.0f : -elasticity;
            return amount * (sign * fade);
        }
        Vector3 dir = Direction(i);
        // Multiplied axis by axis. The direction has length 1, so no axis moves further than its
        // own strength.
        return Vector3::Scale(dir, amount) * (fadeOut ? fade : 1.0f);
    }

    // Direction of shake point i: within the randomness cone around the opposite of the last
    // direction's axis. Full redraws the axis every few points; Harmonic keeps one axis and a
    // narrower cone.
    Vector3 Direction(int i) const {
        // A randomness of 90 gives a cone of 90 degrees, or 45 in Harmonic mode. Values outside 0
        // to 180 are clamped here, as MakeShake stores them unchanged.
        const float cone = std::clamp(randomness, 0.0f, 180.0f) * (mode == ShakeRandomness::Harmonic ? 0.5f : 1.0f);
        // Integer division: points 1 to 3 share group 0, points 4 to 7 group 1, and so on.
        // Harmonic stays in group 0, which keeps its axis the same throughout.
        const uint64_t group = mode == ShakeRandomness::Full ? static_cast<uint64_t>(i / 4) : 0;
        // Flips at every point, so successive points lie on opposite sides of the axis.
        const float sign = (i % 2 == 1) ? 1.0f : -1.0f;
        if (planar) {
            // The second argument of Unit and RandomUnit, 1 to 5 in this method, keeps the draws
            // for different purposes apart although they share one seed and overlapping indices.
            float base = Unit(seed, 1, group) * 360.0f;
            // The last term spreads the angle to both sides, from -cone up to cone. With a base of
            // 30 degrees, an even point looks around 210 degrees.
            float angle = base + (sign > 0 ? 0.0f : 180.0f) + (Unit(seed, 2, i) * 2.0f - 1.0f) * cone;
            float rad = angle * Mathf::Deg2Rad;
            return {std::cos(rad), std::sin(rad), 0.0f};
        }
        Vector3 axis = RandomUnit(seed, 3, group) * sign;
        Vector3 other = RandomUnit(seed, 4, i);
        // The cross product is perpendicular to the axis, so turning about it by `angle` tilts the
        // axis by just that angle. The random `other` decides to which side it tilts.
        Vector3 turn = Vector3::Cross(axis, other);
        // When `other` is nearly parallel to the axis, the product is too short to normalize. A
        // fixed axis takes its place: right, or up when the axis itself lies close to x.
        if (turn.sqrMagnitude() < 1e-8f) turn = Vector3::Cross(axis, std::fabs(axis.x) < 0.9f ? Vector3::right() : Vector3::up());
        float angle = Unit(seed, 5, i) * cone;
        return Quaternion::AngleAxis(angle, turn.normalized()) * axis;
    }

    static Vector3 RandomUnit(uint64_t seed, uint64_t a, uint64_t b) {
        // A uniform height and a uniform angle around z spread the directions evenly over the
        // sphere. Indices b * 2 and b * 2 + 1 give each b two draws that no other b uses.
        float z = Unit(seed, a, b * 2) * 2.0f - 1.0f;
        float phi = Unit(seed, a, b * 2 + 1) * 2.0f * Mathf::PI;
        // Rounding could make the difference slightly negative, and the square root would then be
        // NaN.
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(phi), r * std::sin(phi), z};
    }
};

// Walks a geometry built from the start point and the waypoints, measuring progress as distance
// along it, and reports each point it passes. `lastIndex` and `lastLoop` remember how far the
// reports have come; they are separate from the timeline, so a restart has to reset them.
class PathTween : public AccessorTween<Vector3> {
public:
    std::vector<Vector3> waypoints;
    tween::PathOptions options;
    PathGeometry geometry;
    // Last point reported; -1 means not even the start point, so the first update reports point 0.
    int lastIndex = -1;
    int lastLoop = 0;
    // Must agree with the accessors given to the tween, since LookAlong uses it to choose between
    // world and local angles.
    bool world = true;

    bool TakeStart() override {
        Vector3 start = getter();
        // The present position goes in front as the first point, ahead of the caller's waypoints.
        std::vector<Vector3> points{start};
        // Every relative waypoint is an offset from the start, not from the one before it: a start
        // at x = 1 with offsets 2 and 3 gives points at 3 and 4.
        for (auto& w : waypoints) points.push_back(relative ? start + w : w);
        geometry.Build(std::move(points), options.type, options.closed, options.resolution);
        return true;
    }
    double Distance() const override { return geometry.Length(); }
    std::vector<Vector3> PathPoints() const override { return geometry.points(); }
    // Without this a restarted path would look like a walk back from its last point and report the
    // points in reverse.
    void ResetProgress() override {
        lastIndex = -1;
        lastLoop = 0;
    }

    bool Apply(float eased, int loop, bool forward, CallbackMode mode) override {
        const double length = geometry.Length();
        // An ease that overshoots stops at the ends of the path, as there is nothing beyond them
        // to follow.
        const double distance = std::clamp(static_cast<double>(eased), 0.0, 1.0) * length;
        Vector3 v = geometry.PointAt(distance);
        const auto& pts = geometry.points();
        // Shifts an open path by the distance between its ends for each finished loop: one that
        // leads from x = 0 to x = 5 is moved by 10 in loop 2. A closed path ends where it began
        // and is repeated in place.
        if (loopType == LoopType::Incremental && loop > 0 && !options.closed && !pts.empty())
            v += (pts.back() - pts.front()) * static_cast<float>(loop);
        Put(v);
        // The setter may have killed the tween; neither the turn nor a waypoint callback may
        // follow then.
        if (killed) return false;
        if (options.lookAlong && options.mode == PathMode::Sidescroller2D) LookAlong(distance, length, forward);

        // Waypoints reached since the last update, in the order they were reached.
        const int index = geometry.PointIndexAt(distance);
        // Gates the calls alone. `lastIndex` moves on in silent moves too, so a later update does
        // not report the points that a silent move skipped.
        const bool callbacks = mode != CallbackMode::None && onWaypoint;
        // Yoyo is left out because its next loop walks back from the end, which the descending
        // loop below reports.
        if (loop != lastLoop && forward && loopType != LoopType::Yoyo) {
            // A new loop of a restarting path: finish the old one, then start from point 0.
            const int last = geometry.SegmentCount();
            // With 3 segments and lastIndex at 1, points 2 and 3 are reported here before the new
            // loop begins with point 0.
            while (lastIndex < last) {
                ++lastIndex;
                if (callbacks && !FireWaypoint(lastIndex)) return false;
            }
            lastIndex = -1;
        }
        lastLoop = loop;
        // Steps through each point, so an update that jumps from point 1 to 4 still reports 2, 3
        // and 4.
        while (lastIndex < index) {
            ++lastIndex;
            if (callbacks && !FireWaypoint(lastIndex)) return false;
        }
        // Steps before it reports: going back from point 3 to 1 reports 2 and 1, and point 3 is
        // not repeated.
        while (lastIndex > index) {
            --lastIndex;
            if (callbacks && !FireWaypoint(lastIndex)) return false;
        }
        return !killed;
    }

    // Turns the transform about z along the path's direction at `distance` (the way it moves).
    void LookAlong(double distance, double length, bool forward) {
        // The path core does not know the transform behind its accessors, so it asks the tween's
        // target. When the target is gone or is no Transform, nothing is turned.
        auto* t = dynamic_cast<Transform*>(target.get());
        if (!t || length <= 0.0) return;
        constexpr double kStep = 1e-3;
        // Leaves room for a whole step ahead. At the end of a path of length 5 the direction is
        // measured from 4.999 to 5; on a path shorter than the step, from 0 to its end.
        const double a = std::max(0.0, std::min(distance, length - kStep));
        const Vector3 d = geometry.PointAt(std::min(length, a + kStep)) - geometry.PointAt(a);
        // A path running straight along z has no direction in the x/y plane, so the present
        // rotation is kept.
        if (d.x * d.x + d.y * d.y <= 0.0f) return;
        // Moving backwards negates both parts, which turns the result by 180 degrees so that x
        // still points the way it goes.
        const float degrees = std::atan2(forward ? d.y : -d.y, forward ? d.x : -d.x) * 57.2957795f;
        // The x and y angles are read and written back unchanged; z alone is replaced.
        Vector3 euler = world ? t->eulerAngles() : t->localEulerAngles();
        euler.z = degrees;
        if (world)
            t->SetEulerAngles(euler);
        else
            t->SetLocalEulerAngles(euler);
    }

    bool FireWaypoint(int index) {
        if (onWaypoint.dead()) onWaypoint = nullptr;  // its owner is gone
        // A copy is called, so a callback that replaces or clears onWaypoint does not destroy the
        // function while it runs.
        LiveHandler<void(int)> cb = onWaypoint;
        // An exception is logged and the walk continues; false is returned only when the tween was
        // killed.
        if (cb) ::engine::detail::Guarded("tween waypoint callback", [&] { cb(index); });
        return !killed;
    }
};

// An accessor tween of a transform's value. Its accessors reach the transform through the tween
// itself, so they are held in place: making one takes no heap memory beyond its pooled block.
template <class Base, class T>
class OnTransform final : public Base {
public:
    // Looked up at each read and write, so a transform destroyed during the tween is noticed at
    // the next access.
    Ref<Transform> transform;
    std::function<T(Transform&)> get;  // small closures (a flag, an axis): held in place too
    std::function<void(Transform&, T)> set;

    OnTransform(Transform& t, std::function<T(Transform&)> read, std::function<void(Transform&, T)> write)
        : transform(&t), get(std::move(read)), set(std::move(write)) {
        Bind();
    }
    // Of no transform (reads T{}, writes nothing): the size the reserve of blocks measures.
    OnTransform() { Bind(); }
    // The base goes first because its getter and setter call through `get`, `set` and `transform`;
    // after that nothing uses these any more.
    void ReleaseNow() override {
        Base::ReleaseNow();
        get = nullptr;
        set = nullptr;
        transform = nullptr;
    }

private:
    // The closures capture just `this`, small enough to be stored inside std::function. They stay
    // valid because a tween core can be neither copied nor moved, and they hold no ownership, so
    // no cycle arises.
    void Bind() {
        this->getter = [this] {
            Transform* tr = transform.get();
            return tr ? get(*tr) : T{};
        };
        this->setter = [this](T v) {
            if (Transform* tr = transform.get()) set(*tr, v);
        };
    }
};

// An accessor tween of an engine object's value, read and written by two plain functions of the
// object: like OnTransform, its accessors reach the object through the tween itself, so making
// one takes no heap memory beyond its pooled block. Once the object is gone it reads T{} and
// writes nothing.
template <class T>
class OnObject final : public PropertyTween<T> {
public:
    Ref<Object> object;
    // Plain function pointers own nothing, so ReleaseNow may leave them set; with the getter and
    // setter gone they are no longer called.
    T (*get)(Object&) = nullptr;
    void (*set)(Object&, T) = nullptr;

    OnObject(Object& o, T (*read)(Object&), void (*write)(Object&, T)) : object(&o), get(read), set(write) { Bind(); }
    // Of no object (reads T{}, writes nothing): the size the reserve of blocks measures.
    OnObject() { Bind(); }
    // Clears the accessors before the reference they read through.
    void ReleaseNow() override {
        PropertyTween<T>::ReleaseNow();
        object = nullptr;
    }

private:
    // As in OnTransform, the captured `this` relies on the core keeping its address for life.
    void Bind() {
        this->getter = [this] {
            Object* p = object.get();
            return p ? get(*p) : T{};
        };
        this->setter = [this](T v) {
            if (Object* p = object.get()) set(*p, v);
        };
    }
};

// A tween without a value: the timeline does the waiting and `action` runs when the end is
// reached.
class CallTween final : public ValueTweenBase {
public:
    Callback action;
    // There is nothing to read, so starting cannot fail.
    bool TakeStart() override { return true; }
    bool Apply(float, int, bool, CallbackMode) override { return !killed; }
    bool ReachedEnd(CallbackMode mode) override {
        // A silent move reaches the end without running the action.
        if (mode == CallbackMode::None) return !killed;
        // Fire skips an action whose owner was destroyed and reports false if the action killed
        // this tween.
        return Fire(action);
    }
    void ReleaseNow() override {
        action = nullptr;
        ValueTweenBase::ReleaseNow();
    }
};

}  // namespace engine::detail

namespace engine::tween {

using detail::JumpTween;
using detail::OffsetTween;
using detail::PathTween;
using detail::PropertyTween;

namespace {

// Makes a core that owns its two closures, filled in before MakeTween registers it with the
// running engine.
template <class T>
std::shared_ptr<PropertyTween<T>> NewProperty(std::function<T()> getter, std::function<void(T)> setter, T to,
                                              float duration) {
    auto core = detail::MakePooled<PropertyTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = to;
    return detail::MakeTween(core, duration);
}

template <class T>
Tween TransformTween(Transform& t, std::function<T(Transform&)> get, std::function<void(Transform&, T)> set, T to,
                     float duration, bool snapping, bool angles = false) {
    auto core = detail::MakePooled<detail::OnTransform<PropertyTween<T>, T>>(t, std::move(get), std::move(set));
    core->endValue = to;
    detail::MakeTween(core, duration);
    // Set after registration, which is early enough because start values are read when the tween
    // starts. The target lets the tween be found by its transform and ties its life to it.
    core->target = LiveTarget(&t);
    core->snapping = snapping;
    core->angles = angles;
    return Tween(core);
}

// A pooled accessor tween of kind Core on a transform's Vector3, read and written by two functions.
template <class Core>
std::shared_ptr<detail::OnTransform<Core, Vector3>> OnVector(Transform& t, Vector3 (*get)(const Transform&),
                                                             void (*set)(Transform&, const Vector3&)) {
    // std::function holds a plain function pointer without heap memory, so the core's pooled block
    // remains the one allocation.
    return detail::MakePooled<detail::OnTransform<Core, Vector3>>(t, get, set);
}

// These wrappers give every transform property the same pair of signatures, so callers can choose
// world or local with a conditional and pass the result to one helper.
Vector3 GetPosition(const Transform& t) { return t.position(); }
void SetPosition(Transform& t, const Vector3& v) { t.SetPosition(v); }
Vector3 GetLocalPosition(const Transform& t) { return t.localPosition(); }
void SetLocalPosition(Transform& t, const Vector3& v) { t.SetLocalPosition(v); }
Vector3 GetLocalEuler(const Transform& t) { return t.localEulerAngles(); }
void SetLocalEuler(Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); }
Vector3 GetLocalScale(const Transform& t) { return t.localScale(); }
void SetLocalScale(Transform& t, const Vector3& v) { t.SetLocalScale(v); }

Tween Axis(Transform& t, bool world, int axis, float to, float duration, bool snapping) {
    return TransformTween<float>(
        t,
        [world, axis](Transform& tr) { return (world ? tr.position() : tr.localPosition())[axis]; },
        [world, axis](Transform& tr, float v) {
            // Reads the vector afresh and changes one component, so tweens of different axes can
            // run on one transform together.
            Vector3 p = world ? tr.position() : tr.localPosition();
            p[axis] = v;
            world ? tr.SetPosition(p) : tr.SetLocalPosition(p);
        },
        to, duration, snapping);
}

Tween ScaleAxis(Transform& t, int axis, float to, float duration) {
    return TransformTween<float>(
        t, [axis](Transform& tr) { return tr.localScale()[axis]; },
        [axis](Transform& tr, float v) {
            // The other two axes are taken as they are now, not as they were when the tween began.
            Vector3 s = tr.localScale();
            s[axis] = v;
            tr.SetLocalScale(s);
        },
        to, duration, false);
}

Tween MakeJump(Transform& t, bool world, const Vector3& to, float power, int jumps, float duration, bool snapping) {
    // Both accessors are chosen by the same flag; reading in one space and writing in the other
    // would displace the object.
    auto core = OnVector<JumpTween>(t, world ? GetPosition : GetLocalPosition, world ? SetPosition : SetLocalPosition);
    core->endValue = to;
    core->power = power;
    // A count of zero or less becomes a single hop.
    core->jumps = std::max(1, jumps);
    core->target = LiveTarget(&t);
    core->snapping = snapping;
    return Tween(detail::MakeTween(core, duration));
}

Tween MakeOffset(Transform& t, Vector3 (*get)(const Transform&), void (*set)(Transform&, const Vector3&),
                 OffsetTween::Kind kind, const Vector3& amount, float duration, int vibrato) {
    auto core = OnVector<OffsetTween>(t, get, set);
    core->kind = kind;
    core->amount = amount;
    // Swings per second times seconds: a vibrato of 10 over 0.5 seconds gives 5 points. Negative
    // inputs count as zero, and the product is a double so that it cannot overflow an int.
    double count = std::round(std::max(0, vibrato) * static_cast<double>(std::max(0.0f, duration)));
    // A punch needs its one blow; a shake needs at least two points, so that the first is answered
    // from the other side.
    int minimum = kind == OffsetTween::Kind::Punch ? 1 : 2;
    // Clamped while still a double, because converting a value outside the range of int is
    // undefined.
    core->points = static_cast<int>(std::clamp(count, static_cast<double>(minimum), 1.0e8));
    core->target = LiveTarget(&t);
    return Tween(detail::MakeTween(core, duration));
}

Tween MakePunch(Transform& t, Vector3 (*get)(const Transform&), void (*set)(Transform&, const Vector3&),
                const Vector3& punch, float duration, int vibrato, float elasticity, bool snapping) {
    Tween tw = MakeOffset(t, get, set, OffsetTween::Kind::Punch, punch, duration, vibrato);
    // The cast is valid because MakeOffset always builds a core derived from OffsetTween.
    auto* core = static_cast<OffsetTween*>(tw.core().get());
    // Keeps the swing back no larger than the blow at the same fade, and never on the side of the
    // blow.
    core->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    core->snapping = snapping;
    return tw;
}

Tween MakeShake(Transform& t, Vector3 (*get)(const Transform&), void (*set)(Transform&, const Vector3&),
                const Vector3& strength, bool planar, float duration, const ShakeOptions& options) {
    Tween tw = MakeOffset(t, get, set, OffsetTween::Kind::Shake, strength, duration, options.vibrato);
    auto* core = static_cast<OffsetTween*>(tw.core().get());
    core->randomness = options.randomness;
    core->fadeOut = options.fadeOut;
    core->mode = options.mode;
    core->planar = planar;
    core->snapping = options.snapping;
    // Two 32-bit draws fill the 64-bit seed. They are the only draws a shake takes from the shared
    // generator; playing it later takes none.
    core->seed = (static_cast<uint64_t>(Random::NextUInt32()) << 32) | Random::NextUInt32();
    return tw;
}

// Rotations and scales are never snapped, whatever the options say.
Tween MakeUnsnappedShake(Transform& t, Vector3 (*get)(const Transform&), void (*set)(Transform&, const Vector3&),
                         const Vector3& strength, float duration, const ShakeOptions& options) {
    // The options arrive as const, so the change is made on a copy.
    ShakeOptions o = options;
    o.snapping = false;
    return MakeShake(t, get, set, strength, false, duration, o);
}

Tween MakePath(Transform& t, bool world, std::vector<Vector3> waypoints, float duration, const PathOptions& options) {
    auto core = OnVector<PathTween>(t, world ? GetPosition : GetLocalPosition, world ? SetPosition : SetLocalPosition);
    core->waypoints = std::move(waypoints);
    core->options = options;
    // Set from the flag that chose the accessors above, so position and look direction stay in the
    // same space.
    core->world = world;
    // LookAlong also finds its transform through this target.
    core->target = LiveTarget(&t);
    return Tween(detail::MakeTween(core, duration));
}

}  // namespace

// ---- positions ----
Tween Move(Transform& t, const Vector3& to, float duration, bool snapping) {
    return TransformTween<Vector3>(
        t, [](Transform& tr) { return tr.position(); }, [](Transform& tr, Vector3 v) { tr.SetPosition(v); }, to,
        duration, snapping);
}
// The axis is an index into the vector: 0 is x, 1 is y and 2 is z.
Tween MoveX(Transform& t, float to, float duration, bool snapping) { return Axis(t, true, 0, to, duration, snapping); }
Tween MoveY(Transform& t, float to, float duration, bool snapping) { return Axis(t, true, 1, to, duration, snapping); }
Tween MoveZ(Transform& t, float to, float duration, bool snapping) { return Axis(t, true, 2, to, duration, snapping); }
Tween LocalMove(Transform& t, const Vector3& to, float duration, bool snapping) {
    return TransformTween<Vector3>(
        t, [](Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, Vector3 v) { tr.SetLocalPosition(v); }, to, duration, snapping);
}
Tween LocalMoveX(Transform& t, float to, float duration, bool snapping) {
    return Axis(t, false, 0, to, duration, snapping);
}
Tween LocalMoveY(Transform& t, float to, float duration, bool snapping) {
    return Axis(t, false, 1, to, duration, snapping);
}
Tween LocalMoveZ(Transform& t, float to, float duration, bool snapping) {
    return Axis(t, false, 2, to, duration, snapping);
}

// ---- rotations ----
Tween Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
    // The last argument turns on wrapping for Shortest alone. With Beyond360 the change stays as
    // given, so going from 0 to 720 makes two full turns.
    return TransformTween<Vector3>(
        t, [](Transform& tr) { return tr.eulerAngles(); }, [](Transform& tr, Vector3 v) { tr.SetEulerAngles(v); },
        euler, duration, false, mode == RotateMode::Shortest);
}
Tween LocalRotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
    return TransformTween<Vector3>(
        t, [](Transform& tr) { return tr.localEulerAngles(); },
        [](Transform& tr, Vector3 v) { tr.SetLocalEulerAngles(v); }, euler, duration, false,
        mode == RotateMode::Shortest);
}
Tween LocalRotateZ(Transform& t, float angle, float duration, RotateMode mode) {
    return TransformTween<float>(
        t, [](Transform& tr) { return tr.localEulerAngles().z; },
        [](Transform& tr, float v) {
            // Reads all three angles and replaces z, so x and y keep what others have written to
            // them.
            Vector3 e = tr.localEulerAngles();
            e.z = v;
            tr.SetLocalEulerAngles(e);
        },
        angle, duration, false, mode == RotateMode::Shortest);
}

// ---- scale ----
Tween Scale(Transform& t, const Vector3& to, float duration) {
    return TransformTween<Vector3>(
        t, [](Transform& tr) { return tr.localScale(); }, [](Transform& tr, Vector3 v) { tr.SetLocalScale(v); }, to,
        duration, false);
}
Tween Scale(Transform& t, float uniform, float duration) {
    return Scale(t, Vector3(uniform, uniform, uniform), duration);
}
Tween ScaleX(Transform& t, float to, float duration) { return ScaleAxis(t, 0, to, duration); }
Tween ScaleY(Transform& t, float to, float duration) { return ScaleAxis(t, 1, to, duration); }
Tween ScaleZ(Transform& t, float to, float duration) { return ScaleAxis(t, 2, to, duration); }

// ---- jumps ----
Tween Jump(Transform& t, const Vector3& to, float power, int jumps, float duration, bool snapping) {
    return MakeJump(t, true, to, power, jumps, duration, snapping);
}
Tween LocalJump(Transform& t, const Vector3& to, float power, int jumps, float duration, bool snapping) {
    return MakeJump(t, false, to, power, jumps, duration, snapping);
}

// ---- punches ----
Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity,
                    bool snapping) {
    return MakePunch(t, GetLocalPosition, SetLocalPosition, punch, duration, vibrato, elasticity, snapping);
}
Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return MakePunch(t, GetLocalEuler, SetLocalEuler, punch, duration, vibrato, elasticity, false);
}
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return MakePunch(t, GetLocalScale, SetLocalScale, punch, duration, vibrato, elasticity, false);
}

// ---- shakes ----
Tween ShakePosition(Transform& t, float duration, const Vector3& strength, const ShakeOptions& options) {
    return MakeShake(t, GetLocalPosition, SetLocalPosition, strength, false, duration, options);
}
Tween ShakePosition(Transform& t, float duration, float strength, const ShakeOptions& options) {
    // Planar directions have their full length in x and y. A direction in space with a zero z
    // strength would lose part of its length to z and shake less.
    return MakeShake(t, GetLocalPosition, SetLocalPosition, Vector3(strength, strength, 0.0f), true, duration,
                     options);
}
Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, const ShakeOptions& options) {
    return MakeUnsnappedShake(t, GetLocalEuler, SetLocalEuler, strength, duration, options);
}
Tween ShakeRotation(Transform& t, float duration, float strength, const ShakeOptions& options) {
    return ShakeRotation(t, duration, Vector3(strength, strength, strength), options);
}
Tween ShakeScale(Transform& t, float duration, const Vector3& strength, const ShakeOptions& options) {
    return MakeUnsnappedShake(t, GetLocalScale, SetLocalScale, strength, duration, options);
}
Tween ShakeScale(Transform& t, float duration, float strength, const ShakeOptions& options) {
    return ShakeScale(t, duration, Vector3(strength, strength, strength), options);
}

// ---- paths ----
Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, const PathOptions& options) {
    return MakePath(t, true, std::move(waypoints), duration, options);
}
Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, const PathOptions& options) {
    return MakePath(t, false, std::move(waypoints), duration, options);
}

// ---- getters and setters ----
template <class T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    // If either function is missing, both are replaced, so the caller still gets a working handle:
    // the tween runs its time and its callbacks but writes nothing.
    if (!getter || !setter) {
        Log::Error("Tween: To() needs a getter and a setter");
        getter = [] { return T{}; };
        setter = [](T) {};
    }
    return Tween(NewProperty<T>(std::move(getter), std::move(setter), to, duration));
}
// The template body is in this source file, so these are the types other files can link against.
// Another type needs a line here and its own ValueOps.
template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween To<Vector4>(std::function<Vector4()>, std::function<void(Vector4)>, Vector4, float);
template Tween To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

template <class T>
Tween ToOn(Object& target, T (*get)(Object&), void (*set)(Object&, T), T to, float duration) {
    if (!get || !set) {
        Log::Error("Tween: ToOn() needs a getter and a setter");
        return To<T>(nullptr, nullptr, to, duration);
    }
    // No target is set on this tween. It is found by target only after the caller has set one.
    auto core = detail::MakePooled<detail::OnObject<T>>(target, get, set);
    core->endValue = to;
    detail::MakeTween(core, duration);
    return Tween(core);
}
template Tween ToOn<float>(Object&, float (*)(Object&), void (*)(Object&, float), float, float);
template Tween ToOn<Color>(Object&, Color (*)(Object&), void (*)(Object&, Color), Color, float);

Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
    // Checked before wrapping: the closures below are never empty themselves, so To could not
    // notice a missing function inside them.
    if (!getter || !setter) return To<float>(nullptr, nullptr, alpha, duration);
    return To<float>([getter] { return getter().a; },
                     [getter, setter](float a) {
                         // The colour is read at each write, so changes that other code makes to
                         // r, g and b during the fade survive.
                         Color c = getter();
                         c.a = a;
                         setter(c);
                     },
                     alpha, duration);
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Shared by both closures, so the getter returns what the setter last stored and the tween
    // starts at `from`.
    auto value = std::make_shared<float>(from);
    return To<float>([value] { return *value; },
                     [value, onValue = std::move(onValue)](float v) {
                         *value = v;
                         // An empty function is allowed; the number then moves without being
                         // reported.
                         if (onValue) onValue(v);
                     },
                     to, duration);
}

void ReserveCores(int perKind) {
    // A negative request counts as zero.
    const auto n = static_cast<std::size_t>(std::max(0, perKind));
    using detail::PooledBlockSize;
    // A new kind of pooled core needs an entry here; without one its first instances may have to
    // take their blocks from the heap.
    const std::size_t sizes[] = {
        PooledBlockSize<PropertyTween<float>>(),
        PooledBlockSize<PropertyTween<Vector2>>(),
        PooledBlockSize<PropertyTween<Vector3>>(),
        PooledBlockSize<PropertyTween<Vector4>>(),
        PooledBlockSize<PropertyTween<Color>>(),
        PooledBlockSize<detail::OnTransform<PropertyTween<float>, float>>(),
        PooledBlockSize<detail::OnTransform<PropertyTween<Vector3>, Vector3>>(),
        PooledBlockSize<detail::OnTransform<JumpTween, Vector3>>(),
        PooledBlockSize<detail::OnTransform<OffsetTween, Vector3>>(),
        PooledBlockSize<detail::OnTransform<PathTween, Vector3>>(),
        PooledBlockSize<detail::OnObject<float>>(),
        PooledBlockSize<detail::OnObject<Color>>(),
        PooledBlockSize<detail::CallTween>(),
        detail::SequenceCoreBlockSize(),
    };
    // Kinds whose blocks are of one size share that size's list: room for each of them.
    for (std::size_t size : sizes) {
        // Reserve tops a list up to a number rather than adding to it. If two kinds share a block
        // size and n is 16, asking twice for 16 would leave 16 blocks for both, so 32 are asked
        // for.
        std::size_t kinds = 0;
        for (std::size_t other : sizes)
            if (detail::BlockPool::BlockSize(other) == detail::BlockPool::BlockSize(size)) ++kinds;
        // Kinds of one size repeat the same request, and the repeats find the list already full
        // enough.
        detail::BlockPool::Reserve(size, n * kinds);
    }
    detail::ReserveSequenceLists(n);
}

Tween DelayedCall(float delay, std::function<void()> callback) {
    auto core = detail::MakePooled<detail::CallTween>();
    core->action = std::move(callback);
    // The wait is the timeline's own delay, and a negative one counts as none. The duration is 0,
    // so the end, and with it the action, comes as soon as the delay is over.
    core->delay = std::max(0.0f, delay);
    return Tween(detail::MakeTween(core, 0.0f));
}

}  // namespace engine::tween
