/*
 * Defines a small value type for 2D points and directions, with cheap operations inline and longer
 * ones defined out of line. Arithmetic lives in free operators that return new vectors, and the
 * compound assignments are built on them. Vector3.h includes this header, so Vector3 is only
 * declared here and the conversion from it is defined in the source file.
 */
#pragma once
// A 2D vector of floats. == and != compare with a tolerance: equal when the squared distance is
// below 1e-10.
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// A declaration is enough for the reference parameter below; including Vector3.h here would make
// the two headers include each other.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z.
    explicit Vector2(const Vector3& v);

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Component 0 or 1; any other index throws std::out_of_range.
    float& operator[](int index);
    // Returns a copy, so a const vector cannot be changed through it.
    float operator[](int index) const;

    void Set(float x_, float y_) { x = x_; y = y_; }
    // Saves the square root when lengths are only compared; compare it with the square of the
    // limit.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // This vector with length 1, or zero when its length is at most 1e-5.
    Vector2 normalized() const;
    // A vector too short to normalise becomes zero, so the result is not always of length 1.
    void Normalize() { *this = normalized(); }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    // t is clamped to [0, 1], so the result stays between a and b.
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // t outside [0, 1] extrapolates: t = 2 lands as far beyond b as b is from a.
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    // Lands exactly on the target once it is within reach; a negative step moves away from it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive counter-clockwise from `from` to `to`.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Mirrors direction about the line at right angles to normal, which must be of unit length.
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
    // Rotated 90 degrees counter-clockwise.
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    // currentVelocity is both read and written. The caller must keep it between calls, one
    // variable for each value being smoothed.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
// Zero is not checked: the float division then yields infinities or NaN, so callers must rule it
// out first.
constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
// Component-wise product and quotient.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
inline Vector2& operator+=(Vector2& a, const Vector2& b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, const Vector2& b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float d) { return a = a * d; }
inline Vector2& operator/=(Vector2& a, float d) { return a = a / d; }
// Not transitive, because of the tolerance: points at x = 0, 0.000008 and 0.000016 match their
// neighbours, but the outer two differ. This makes it unsuitable for hashing or as a strict key
// comparison.
inline bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

namespace Mathf {
// Lets vector code call Mathf::SmoothDamp by the same name; the velocity reference is passed
// straight through.
inline Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    return Vector2::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}
}  // namespace Mathf

}  // namespace engine
