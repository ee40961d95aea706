/*
 * Implements the longer Vector3 operations: checked indexing, interpolation, stepping, angles,
 * projection and damped motion. Lengths and cosines are guarded before any division or acos, so
 * zero vectors and rounding give defined results rather than NaN. Slerp turns a direction and
 * scales its length separately, while SmoothDamp advances a spring whose velocity the caller keeps
 * between calls.
 */
#include "engine/math/Vector3.h"

#include <stdexcept>
#include <string>

namespace engine {

float& Vector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3 index " + std::to_string(index));
    }
}

// Shares the range check of the other overload; the component is only read, and a copy is
// returned.
float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

Vector3 Vector3::normalized() const {
    float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    float lenA = a.magnitude();
    float lenB = b.magnitude();
    // A near-zero vector has no direction to turn from or to, so the blend is linear.
    if (lenA < 1e-6f || lenB < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lenA;
    Vector3 dirB = b / lenB;
    // Length is blended apart from direction: (2, 0, 0) and (0, 4, 0) at t = 0.5 give length 3 at
    // 45 degrees, about (2.12, 2.12, 0).
    float length = lenA + (lenB - lenA) * t;
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float angle = std::acos(dot);
    // Directions this close give a cross product too short to serve as an axis, and a linear blend
    // is just as accurate.
    if (angle < 1e-6f) return LerpUnclamped(dirA, dirB, t).normalized() * length;
    // Turn dirA about the axis perpendicular to both by a share of the angle (Rodrigues).
    Vector3 axis = Cross(dirA, dirB);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite directions: any axis perpendicular to dirA will do.
        axis = Cross(dirA, std::fabs(dirA.x) < 0.9f ? right() : up());
    }
    axis = axis.normalized();
    float theta = angle * t;
    float c = std::cos(theta);
    float s = std::sin(theta);
    // The axis is perpendicular to dirA, so the last term is close to zero and the first two carry
    // the turn.
    Vector3 dir = dirA * c + Cross(axis, dirA) * s + axis * (Dot(axis, dirA) * (1.0f - c));
    return dir * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 diff = target - current;
    float sqDist = diff.sqrMagnitude();
    // A negative step must not be squared into a match, and equal points must return before the
    // division by dist.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqDist);
    return current + diff / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    // Comparing squares leaves vectors within the limit untouched and free of rounding.
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // Guards the division below; two very short vectors therefore also report 0.
    if (denominator < 1e-15f) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // From right to up, the cross product is forward, so axis forward gives +90 and axis back
    // gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // The normal must be of unit length, or the reflected part is scaled by its squared length.
    return -2.0f * Dot(normal, direction) * normal + direction;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqrMag = onNormal.sqrMagnitude();
    if (sqrMag < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
    // gives 6 / 4 = 1.5 and so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

// Removes the part along the normal, leaving (0, 4, 0) in that same example. A zero normal returns
// v unchanged.
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - targetIn;
    float maxChange = maxSpeed * smoothTime;
    if (change.sqrMagnitude() > maxChange * maxChange) change = change / change.magnitude() * maxChange;
    // Rebuilt from the limited change, so the spring pulls towards a nearer point when the goal is
    // far away.
    Vector3 target = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    // Must follow temp, which needs the old velocity. With deltaTime 0, both position and velocity
    // stay as they were.
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never pass the target: stop on it instead.
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        // A positive dot product means output lies beyond the goal as seen from current.
        output = targetIn;
        velocity = zero();
    }
    return output;
}

}  // namespace engine
