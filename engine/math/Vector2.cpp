/*
 * Implements the longer Vector2 operations: checked indexing, interpolation, stepping, angles and
 * damped motion. Most work on squared lengths first and take a root only when a direction or
 * length is needed, with guards against dividing by a near-zero length. The functions hold no
 * state; SmoothDamp keeps its motion in the velocity the caller passes back in on each call.
 */
#include "engine/math/Vector2.h"

#include <stdexcept>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float& Vector2::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Invalid Vector2 index " + std::to_string(index));
    }
}

// Reuses the range check of the other overload. The cast is harmless because the component is only
// read and then returned by value.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

Vector2 Vector2::normalized() const {
    float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 diff = target - current;
    float sqDist = diff.sqrMagnitude();
    // The sign test matters because squaring would hide a negative step, which is meant to move
    // away from the target. Returning on zero distance also avoids 0 / 0 below.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqDist);
    // For a difference of (3, 4) and a step of 2, the move is (1.2, 1.6).
    return current + diff / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the z part of the cross product: from (1, 0) to (0, 1) it is 1, giving
    // +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
    // The normal must have unit length. Direction (1, -1) on normal (0, 1) gives factor 2 and
    // result (1, 1).
    float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y};
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2 Vector2::Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& targetIn, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) for a critically damped spring. With smoothTime 0.5 and deltaTime 0.1,
    // x is 0.4 and decay about 0.67.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - targetIn;
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring sees, and so its speed: maxSpeed 10 with smoothTime 0.5
    // allows at most 5 units.
    if (change.sqrMagnitude() > maxChange * maxChange) change = change / change.magnitude() * maxChange;
    Vector2 target = current - change;
    Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // Never pass the target: stop on it instead.
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        // The test uses targetIn, not the limited target, so only passing the real goal counts.
        output = targetIn;
        // Leftover velocity would carry the next call past the target again.
        velocity = zero();
    }
    return output;
}

}  // namespace engine
