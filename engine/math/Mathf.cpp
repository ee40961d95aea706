/*
 * Implements the scalar helpers that are too long to inline: rounding, wrapping, easing, damping
 * and noise. The angle functions rest on Repeat, which brings a difference into one turn before
 * the shorter way round is picked. The int conversions round first and then share one saturating
 * cast. Nothing is stored here between calls; SmoothDamp's velocity lives with its caller, and the
 * noise reads a constant table.
 */
#include "engine/math/Mathf.h"

#include <climits>

namespace engine::Mathf {

namespace {
template <class T>
T Smallest(std::initializer_list<T> values) {
    if (values.size() == 0) return T(0);
    // Starting from the first element rather than 0 keeps an all-positive list from returning 0.
    T m = *values.begin();
    for (T v : values)
        if (v < m) m = v;
    return m;
}
template <class T>
T Largest(std::initializer_list<T> values) {
    if (values.size() == 0) return T(0);
    T m = *values.begin();
    for (T v : values)
        if (v > m) m = v;
    return m;
}

int SaturatingToInt(float f) {
    if (std::isnan(f)) return 0;
    // INT_MAX has no exact float, so the test uses 2^31, the first float too large. Casting an
    // out-of-range float to int is undefined, hence the checks before the cast. -2^31 itself fits
    // and passes through.
    if (f >= 2147483648.0f) return INT_MAX;
    if (f < -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}
}  // namespace

float Min(std::initializer_list<float> values) { return Smallest(values); }
float Max(std::initializer_list<float> values) { return Largest(values); }
int Min(std::initializer_list<int> values) { return Smallest(values); }
int Max(std::initializer_list<int> values) { return Largest(values); }

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // 3t^2 - 2t^3 has zero slope at both ends: t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Round(float f) {
    if (!std::isfinite(f)) return f;
    float r = std::floor(f);
    float frac = f - r;  // exact for floats
    // A tie moves up only from an odd floor: 3.5 has floor 3 and becomes 4, while 2.5 has floor 2
    // and stays. -1.5 has floor -2 and stays at -2.
    if (frac > 0.5f || (frac == 0.5f && std::fmod(r, 2.0f) != 0.0f)) r += 1.0f;
    // Keep the sign of the input on a zero result, as IEEE rounding does (-0.4 -> -0).
    return r == 0.0f ? std::copysign(0.0f, f) : r;
}

int RoundToInt(float f) { return SaturatingToInt(Round(f)); }
int FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
int CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }

bool Approximately(float a, float b) {
    // The tolerance grows with the inputs: 1000000 and 1000000.5 match, while 0 and 1e-7 do not.
    // As the comparison is strict, the Epsilon term is what makes 0 equal to 0.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Repeat(float t, float length) {
    // floor, unlike fmod, wraps negative values upwards: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp catches rounding errors at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - std::fabs(t - length);
}

// Lands exactly on the target once it is within maxDelta. A negative maxDelta moves away from it.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not target, to take the short way. The result is not wrapped: 350
    // towards 10 by 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // Not wrapped either: halfway from 350 to 10 is 360.
    return a + delta * Clamp01(t);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Limiting the distance and moving the target to match caps the speed; the real target is kept
    // for the overshoot test.
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target: stop on it instead.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

namespace {
// A fixed shuffle of 0..255 (Perlin's reference order), doubled so lookups need no wrap.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask is needed because the nested lookups pass sums up to 255 + 255 + 1 = 511.
int Perm(int i) { return kPermutation[i & 255]; }

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the corner's gradient (one of eight directions) with the offset (x, y).
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}
}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    // Wrapping the cell before the int conversion keeps huge coordinates in range.
    int xi = static_cast<int>(std::fmod(fx, 256.0f) + 256.0f) & 255;
    // Adding 256 lifts negative remainders: cell -1 becomes 255, while cell 3 becomes 259 and is
    // masked back to 3.
    int yi = static_cast<int>(std::fmod(fy, 256.0f) + 256.0f) & 255;
    float dx = x - fx, dy = y - fy;
    float u = Fade(dx), v = Fade(dy);
    // Hashes of the cell's four corners: the first letter steps along x, the second along y.
    // Adjacent cells hash a shared corner alike, which keeps the noise continuous.
    int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
    float x1 = LerpUnclamped(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u);
    float x2 = LerpUnclamped(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u);
    float n = LerpUnclamped(x1, x2, v);  // within [-1, 1]
    return Clamp01(0.5f + 0.5f * n);
}

}  // namespace engine::Mathf
