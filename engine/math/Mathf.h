#pragma once
// Scalar helpers of the engine: constants, clamping, interpolation, angles, rounding and damping.
// Angles are in degrees unless a name says otherwise (Atan2 works in radians, Atan2Deg in degrees).
#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <utility>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal).
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// The int overloads below take part only when every argument is an integer, so mixed calls such
// as Clamp(x, 0, 1) with a float x pick the float form.
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

inline float Abs(float f) { return std::fabs(f); }
template <Integer T>
constexpr T Abs(T v) { return v < 0 ? static_cast<T>(-v) : v; }
inline float Sqrt(float f) { return std::sqrt(f); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float p) { return std::exp(p); }
inline float Log(float f) { return std::log(f); }
inline float Log10(float f) { return std::log10(f); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
// Angle of (x, y) in radians, in (-PI, PI].
inline float Atan2(float y, float x) { return std::atan2(y, x); }
// Angle of (x, y) in degrees, in (-180, 180].
inline float Atan2Deg(float y, float x) { return std::atan2(y, x) * Rad2Deg; }
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }

inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
template <Integer A, Integer B>
constexpr std::common_type_t<A, B> Min(A a, B b) {
    using R = std::common_type_t<A, B>;
    return std::cmp_less(a, b) ? static_cast<R>(a) : static_cast<R>(b);
}
template <Integer A, Integer B>
constexpr std::common_type_t<A, B> Max(A a, B b) {
    using R = std::common_type_t<A, B>;
    return std::cmp_greater(a, b) ? static_cast<R>(a) : static_cast<R>(b);
}
// The smallest / largest of the values; 0 for an empty list.
float Min(std::initializer_list<float> values);
float Max(std::initializer_list<float> values);
int Min(std::initializer_list<int> values);
int Max(std::initializer_list<int> values);

// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
template <Integer V, Integer L, Integer H>
constexpr std::common_type_t<V, L, H> Clamp(V value, L min, H max) {
    using R = std::common_type_t<V, L, H>;
    if (std::cmp_less(value, min)) return static_cast<R>(min);
    if (std::cmp_greater(value, max)) return static_cast<R>(max);
    return static_cast<R>(value);
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
inline float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// Hermite smoothing between from and to (t clamped).
float SmoothStep(float from, float to, float t);

// Half-way values go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
float Round(float f);
// Conversions to int saturate at the int range; NaN gives 0.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

// |b - a| < max(1e-6 * max(|a|, |b|), Epsilon * 8).
bool Approximately(float a, float b);

// t wrapped into [0, length).
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);

float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference target - current, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);

// Critically damped spring towards target. currentVelocity is kept by the caller between calls;
// smoothTime is about the time to reach the target (at least 0.0001); maxSpeed caps the speed
// (pass Infinity for no cap). The result never passes the target.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// Smooth 2D gradient noise in [0, 1], 0.5 at whole-number points; the same value for the same
// point in every run. Neighbouring points give neighbouring values, and the pattern repeats
// every 256 units along each axis.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
