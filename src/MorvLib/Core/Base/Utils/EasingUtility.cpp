/*
 * Computes easing curves and their slopes as stateless functions of a start, an end and a progress
 * value that normally runs from 0 to 1. A curve typically turns end into the change (end minus
 * start), shapes the progress and adds start back; the slopes depend on the change alone. Linear
 * and Spring clamp the progress, while the other curves use it as given, so EaseInQuad(0, 10, 2)
 * gives 40. Two tables at the bottom list curves and slopes in the same order, and the lookups
 * pick an entry by the number of the Ease value.
 */
#include "MorvLib/Core/Base/Utils/EasingUtility.h"

#include <cmath>

namespace MorvLib::Core::Base::Utils {

namespace {
// Float results of the double-precision library functions, as the curves were tuned with.
constexpr float PI = 3.14159265358979f;
// The casts select the double overloads of the library functions. Without them two floats would
// pick the float version of std::pow, and the last digits of the curves could change.
float Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
// NaN fails both comparisons and is returned unchanged, so clamping does not hide it.
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Sets how far the back curves overshoot. EaseInBack dips about 10% of the change below start,
// near value 0.42.
constexpr float kBack = 1.70158f;
// Enlarges the overshoot for EaseInOutBack, which draws each half at half height. With the factor
// each half still overshoots by about 10% of the whole change; with kBack alone it would be about
// 5%.
constexpr float kBackInOutFactor = 1.525f;
// The elastic curves: period 0.3 and a quarter-period phase shift, amplitude the change.
constexpr float kElasticPeriod = 0.3f;
// A quarter period shifts the sine by 90 degrees, so it stands at -1 where the shifted progress is
// 0. That is what makes the elastic formulas meet start, end or the midpoint at full amplitude.
constexpr float kElasticPhase = kElasticPeriod / 4.0f;
// The factor that differentiating 2^(10 * value) brings out; the slope functions use it and its
// half.
constexpr float kTenLn2 = 10.0f * EasingUtility::NaturalLogOf2;
constexpr float kFiveLn2 = 5.0f * EasingUtility::NaturalLogOf2;
}  // namespace

using E = EasingUtility;

// The clamp holds the result at the ends: Linear(10, 20, 1.5) gives 20.
float E::Linear(float start, float end, float value) { return start + (end - start) * Clamp01(value); }

float E::Spring(float start, float end, float value) {
    // Must come before the power below: a value above 1 would give Pow a negative base with a
    // fractional exponent, which is NaN.
    value = Clamp01(value);
    // A sine whose frequency rises with progress is faded out by the power term and added to the
    // progress itself. At value 1 the sine term and the last factor's extra part both vanish,
    // leaving exactly 1; in between the result can pass end.
    value = (Sin(value * PI * (0.2f + 2.5f * value * value * value)) * Pow(1.0f - value, 2.2f) + value) *
            (1.0f + (1.2f * (1.0f - value)));
    return start + (end - start) * value;
}

float E::EaseInQuad(float start, float end, float value) {
    // From here on end holds the change, not the target. This step recurs in most functions below,
    // and the formulas after it rely on it.
    end -= start;
    return end * value * value + start;
}
float E::EaseOutQuad(float start, float end, float value) {
    end -= start;
    return -end * value * (value - 2) + start;
}
float E::EaseInOutQuad(float start, float end, float value) {
    // Doubles the progress, so values below 1 are the first half of the curve and values from 1 to
    // 2 the second. The in-out curves for the other powers, expo, circ and back use the same
    // scale.
    value /= 0.5f;
    end -= start;
    if (value < 1) return end * 0.5f * value * value + start;
    value--;
    // Here value runs from 0 to 1 again. At progress 0.5 it is 0 and the formula gives half the
    // change, which meets the first half without a jump.
    return -end * 0.5f * (value * (value - 2) - 1) + start;
}

float E::EaseInCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}
float E::EaseOutCubic(float start, float end, float value) {
    // Moves the progress to -1 to 0, so the odd power climbs from -1 to 0 and adding 1 gives 0 to
    // 1. At 0.5 the share is 1 - 0.125 = 0.875.
    value--;
    end -= start;
    return end * (value * value * value + 1) + start;
}
float E::EaseInOutCubic(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end * 0.5f * value * value * value + start;
    // Shifts the second half from 1 to 2 onto -1 to 0. At the midpoint the bracket is -1 + 2 = 1,
    // half of the change, as the first branch reaches there.
    value -= 2;
    return end * 0.5f * (value * value * value + 2) + start;
}

float E::EaseInQuart(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value + start;
}
float E::EaseOutQuart(float start, float end, float value) {
    value--;
    end -= start;
    // An even power loses the sign of the shifted value, so the change is negated and 1
    // subtracted, unlike the cubic and quintic forms. At progress 0.5 this gives 1 - 0.0625 =
    // 0.9375 of the change.
    return -end * (value * value * value * value - 1) + start;
}
float E::EaseInOutQuart(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end * 0.5f * value * value * value * value + start;
    value -= 2;
    return -end * 0.5f * (value * value * value * value - 2) + start;
}

float E::EaseInQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}
float E::EaseOutQuint(float start, float end, float value) {
    value--;
    end -= start;
    return end * (value * value * value * value * value + 1) + start;
}
float E::EaseInOutQuint(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end * 0.5f * value * value * value * value * value + start;
    value -= 2;
    return end * 0.5f * (value * value * value * value * value + 2) + start;
}

float E::EaseInSine(float start, float end, float value) {
    end -= start;
    // The cosine falls from 1 to about 0, so the result climbs from start to end; halfway it has
    // covered about 0.293 of the change.
    return -end * Cos(value * (PI * 0.5f)) + end + start;
}
float E::EaseOutSine(float start, float end, float value) {
    end -= start;
    return end * Sin(value * (PI * 0.5f)) + start;
}
float E::EaseInOutSine(float start, float end, float value) {
    end -= start;
    return -end * 0.5f * (Cos(PI * value) - 1) + start;
}

float E::EaseInExpo(float start, float end, float value) {
    end -= start;
    // At value 0 the power is 2^-10, so the result is start plus 1/1024 of the change; at value 1
    // it is the full change. EaseOutExpo mirrors this and stops 1/1024 short of the change at
    // value 1.
    return end * Pow(2, 10 * (value - 1)) + start;
}
float E::EaseOutExpo(float start, float end, float value) {
    end -= start;
    return end * (-Pow(2, -10 * value) + 1) + start;
}
float E::EaseInOutExpo(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end * 0.5f * Pow(2, 10 * (value - 1)) + start;
    value--;
    return end * 0.5f * (-Pow(2, -10 * value) + 2) + start;
}

float E::EaseInCirc(float start, float end, float value) {
    end -= start;
    // Follows a quarter circle: at value 0.6 the root is 0.8 and the result has covered 0.2 of the
    // change. A value beyond 1 or below -1 makes the root's argument negative and the result NaN.
    return -end * (Sqrt(1 - value * value) - 1) + start;
}
float E::EaseOutCirc(float start, float end, float value) {
    value--;
    end -= start;
    return end * Sqrt(1 - value * value) + start;
}
float E::EaseInOutCirc(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return -end * 0.5f * (Sqrt(1 - value * value) - 1) + start;
    value -= 2;
    return end * 0.5f * (Sqrt(1 - value * value) + 1) + start;
}

// Four parabolas with the same steepness, each touching the full change at its borders. The factor
// 7.5625 is 2.75 squared, so the first one reaches 1 at 1 / 2.75. At 0.5 the second applies: 0.5 -
// 0.5455 = -0.0455, and 7.5625 times its square plus 0.75 gives about 0.7656.
float E::EaseOutBounce(float start, float end, float value) {
    end -= start;
    if (value < (1 / 2.75f)) return end * (7.5625f * value * value) + start;
    if (value < (2 / 2.75f)) {
        value -= (1.5f / 2.75f);
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    // This bound is compared in double precision.
    if (static_cast<double>(value) < (2.5 / 2.75)) {
        value -= (2.25f / 2.75f);
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= (2.625f / 2.75f);
    return end * (7.5625f * value * value + 0.984375f) + start;
}
float E::EaseInBounce(float start, float end, float value) {
    end -= start;
    // The out curve run backwards and subtracted from the change. Zero is passed as start because
    // end already holds the change; start is added once, here.
    return end - EaseOutBounce(0, end, 1.0f - value) + start;
}
float E::EaseInOutBounce(float start, float end, float value) {
    end -= start;
    // Each half plays a full bounce at double speed and half height; the second also begins half
    // the change higher. At 0.5 the second branch runs and gives exactly that half.
    if (value < 0.5f) return EaseInBounce(0, end, value * 2) * 0.5f + start;
    return EaseOutBounce(0, end, value * 2 - 1.0f) * 0.5f + end * 0.5f + start;
}

float E::EaseInBack(float start, float end, float value) {
    end -= start;
    const float s = kBack;
    // The bracket is negative while value is below s / (s + 1), about 0.63, so the curve runs
    // backwards past start before heading for end.
    return end * value * value * ((s + 1) * value - s) + start;
}
float E::EaseOutBack(float start, float end, float value) {
    const float s = kBack;
    end -= start;
    value = value - 1;
    return end * (value * value * ((s + 1) * value + s) + 1) + start;
}
float E::EaseInOutBack(float start, float end, float value) {
    const float s = kBack * kBackInOutFactor;
    end -= start;
    value /= 0.5f;
    if (value < 1) return end * 0.5f * (value * value * ((s + 1) * value - s)) + start;
    value -= 2;
    return end * 0.5f * (value * value * ((s + 1) * value + s) + 2) + start;
}

float E::EaseInElastic(float start, float end, float value) {
    end -= start;
    // The formula itself leaves a remnant of about 2^-10 of the change at value 0, so both ends
    // are returned directly. The tests are exact: only the precise values 0 and 1 take these
    // exits.
    if (value == 0) return start;
    if (value == 1) return start + end;
    const float p = kElasticPeriod, s = kElasticPhase, a = end;
    value -= 1;
    return -(a * Pow(2, 10 * value) * Sin((value - s) * (2 * PI) / p)) + start;
}
float E::EaseOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0) return start;
    if (value == 1) return start + end;
    const float p = kElasticPeriod, s = kElasticPhase, a = end;
    return a * Pow(2, -10 * value) * Sin((value - s) * (2 * PI) / p) + end + start;
}
float E::EaseInOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0) return start;
    value /= 0.5f;
    // Tested after the doubling, so 2 here means a progress of 1.
    if (value == 2) return start + end;
    const float p = kElasticPeriod, s = kElasticPhase, a = end;
    if (value < 1) {
        value -= 1;
        return -0.5f * (a * Pow(2, 10 * value) * Sin((value - s) * (2 * PI) / p)) + start;
    }
    // The wave now decays around end. At the midpoint value is 0 and the sine is -1, so half the
    // change is taken off end, which meets the first half.
    value -= 1;
    return a * Pow(2, -10 * value) * Sin((value - s) * (2 * PI) / p) * 0.5f + end + start;
}

// Slopes.

float E::LinearD(float start, float end, float) { return end - start; }

float E::SpringD(float start, float end, float value) {
    // Spring holds still outside 0 to 1 because it clamps, so the slope there is 0. The check also
    // keeps negative bases away from the powers below.
    if (value < 0.0f || value > 1.0f) return 0.0f;
    end -= start;
    const float u = value;
    // The curve is split as a * b, with g the angle of the sine and dg, da and db the slopes of g,
    // a and b. A change to Spring's constants must be repeated here.
    const float g = PI * u * (0.2f + 2.5f * u * u * u);
    const float dg = PI * (0.2f + 10.0f * u * u * u);
    const float a = Sin(g) * Pow(1.0f - u, 2.2f) + u;
    const float da = Cos(g) * dg * Pow(1.0f - u, 2.2f) - 2.2f * Pow(1.0f - u, 1.2f) * Sin(g) + 1.0f;
    const float b = 1.0f + 1.2f * (1.0f - u);
    const float db = -1.2f;
    // Product rule. At value 1 a, da and b are all 1 and db is -1.2, so the slope is -0.2 of the
    // change: the curve comes down onto end from above.
    return end * (da * b + a * db);
}

float E::EaseInQuadD(float start, float end, float value) { return 2.0f * (end - start) * value; }
float E::EaseOutQuadD(float start, float end, float value) {
    end -= start;
    // The two product-rule terms add up to 2 * end * (1 - value); at 0.25 that is 1.5 times the
    // change.
    return -end * value - end * (value - 2);
}
float E::EaseInOutQuadD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end * value;
    value--;
    return end * (1 - value);
}

float E::EaseInCubicD(float start, float end, float value) { return 3.0f * (end - start) * value * value; }
float E::EaseOutCubicD(float start, float end, float value) {
    value--;
    end -= start;
    return 3.0f * end * value * value;
}
float E::EaseInOutCubicD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return (3.0f / 2.0f) * end * value * value;
    value -= 2;
    return (3.0f / 2.0f) * end * value * value;
}

float E::EaseInQuartD(float start, float end, float value) { return 4.0f * (end - start) * value * value * value; }
float E::EaseOutQuartD(float start, float end, float value) {
    value--;
    end -= start;
    return -4.0f * end * value * value * value;
}
float E::EaseInOutQuartD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return 2.0f * end * value * value * value;
    value -= 2;
    return -2.0f * end * value * value * value;
}

float E::EaseInQuintD(float start, float end, float value) {
    return 5.0f * (end - start) * value * value * value * value;
}
float E::EaseOutQuintD(float start, float end, float value) {
    value--;
    end -= start;
    return 5.0f * end * value * value * value * value;
}
float E::EaseInOutQuintD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return (5.0f / 2.0f) * end * value * value * value * value;
    value -= 2;
    return (5.0f / 2.0f) * end * value * value * value * value;
}

float E::EaseInSineD(float start, float end, float value) {
    return (end - start) * 0.5f * PI * Sin(0.5f * PI * value);
}
float E::EaseOutSineD(float start, float end, float value) {
    end -= start;
    return (PI * 0.5f) * end * Cos(value * (PI * 0.5f));
}
float E::EaseInOutSineD(float start, float end, float value) {
    end -= start;
    return end * 0.5f * PI * Sin(PI * value);
}

float E::EaseInExpoD(float start, float end, float value) {
    return kTenLn2 * (end - start) * Pow(2.0f, 10.0f * (value - 1));
}
float E::EaseOutExpoD(float start, float end, float value) {
    end -= start;
    // The 1 in the exponent doubles the power, which turns the factor of five into the ten that
    // the chain rule gives.
    return kFiveLn2 * end * Pow(2.0f, 1.0f - 10.0f * value);
}
float E::EaseInOutExpoD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return kFiveLn2 * end * Pow(2.0f, 10.0f * (value - 1));
    value--;
    return (kFiveLn2 * end) / Pow(2.0f, 10.0f * value);
}

// The circle is vertical at its end, so at value 1 the divisor is 0 and a nonzero change gives an
// infinite slope. EaseOutCircD has the same at value 0.
float E::EaseInCircD(float start, float end, float value) { return (end - start) * value / Sqrt(1.0f - value * value); }
float E::EaseOutCircD(float start, float end, float value) {
    value--;
    end -= start;
    return (-end * value) / Sqrt(1.0f - value * value);
}
float E::EaseInOutCircD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return (end * value) / (2.0f * Sqrt(1.0f - value * value));
    value -= 2;
    return (-end * value) / (2.0f * Sqrt(1.0f - value * value));
}

// Uses the same bounds and shifts as EaseOutBounce, including the double comparison, so both pick
// the same parabola. The added heights drop out. The slope jumps at each border: at 1 / 2.75 it
// goes from 5.5 to -2.75 times the change.
float E::EaseOutBounceD(float start, float end, float value) {
    end -= start;
    if (value < (1 / 2.75f)) return 2.0f * end * 7.5625f * value;
    if (value < (2 / 2.75f)) {
        value -= (1.5f / 2.75f);
        return 2.0f * end * 7.5625f * value;
    }
    if (static_cast<double>(value) < (2.5 / 2.75)) {
        value -= (2.25f / 2.75f);
        return 2.0f * end * 7.5625f * value;
    }
    value -= (2.625f / 2.75f);
    return 2.0f * end * 7.5625f * value;
}
float E::EaseInBounceD(float start, float end, float value) {
    end -= start;
    // Running the curve backwards and subtracting it each flip the sign, so the mirrored slope is
    // used unchanged.
    return EaseOutBounceD(0, end, 1.0f - value);
}
float E::EaseInOutBounceD(float start, float end, float value) {
    end -= start;
    if (value < 0.5f) return EaseInBounceD(0, end, value * 2) * 0.5f;
    return EaseOutBounceD(0, end, value * 2 - 1.0f) * 0.5f;
}

float E::EaseInBackD(float start, float end, float value) {
    const float s = kBack;
    return 3.0f * (s + 1.0f) * (end - start) * value * value - 2.0f * s * (end - start) * value;
}
float E::EaseOutBackD(float start, float end, float value) {
    const float s = kBack;
    end -= start;
    value = value - 1;
    // Product rule on the squared shifted value and its bracket. At value 1 the shifted value is
    // 0, so the curve settles on end with slope 0.
    return end * ((s + 1.0f) * value * value + 2.0f * value * ((s + 1.0f) * value + s));
}
float E::EaseInOutBackD(float start, float end, float value) {
    const float s = kBack * kBackInOutFactor;
    end -= start;
    value /= 0.5f;
    if (value < 1) return 0.5f * end * (s + 1) * value * value + end * value * ((s + 1.0f) * value - s);
    value -= 2;
    return 0.5f * end * ((s + 1) * value * value + 2.0f * value * ((s + 1.0f) * value + s));
}

// The in curve equals the change minus the out curve at 1 - value, so their slopes match at
// mirrored points.
float E::EaseInElasticD(float start, float end, float value) { return EaseOutElasticD(start, end, 1.0f - value); }
float E::EaseOutElasticD(float start, float end, float value) {
    end -= start;
    const float p = kElasticPeriod, s = kElasticPhase, a = end;
    // The first term comes from the sine and the second from its decay. The ends have no special
    // case: at value 0 the cosine is about 0 and the slope is about 6.93 times the change.
    return (a * PI * Pow(2.0f, 1.0f - 10.0f * value) * Cos((2.0f * PI * (value - s)) / p)) / p -
           kFiveLn2 * a * Pow(2.0f, 1.0f - 10.0f * value) * Sin((2.0f * PI * (value - s)) / p);
}
float E::EaseInOutElasticD(float start, float end, float value) {
    end -= start;
    const float p = kElasticPeriod, s = kElasticPhase, a = end;
    value /= 0.5f;
    float u = value - 1;
    float theta = 2.0f * PI * (u - s) / p;
    if (value < 1) return -kFiveLn2 * a * Pow(2.0f, 10.0f * u) * Sin(theta) - a * PI * Pow(2.0f, 10.0f * u) * Cos(theta) / p;
    return a * PI * Cos(theta) / (p * Pow(2.0f, 10.0f * u)) - kFiveLn2 * a * Sin(theta) / Pow(2.0f, 10.0f * u);
}

namespace {
using Fn = float (*)(float, float, float);
// The position in the table is the number of the Ease value, so 21 picks Linear. Reordering here
// or in the enumeration silently changes which curve is chosen.
constexpr Fn kFunctions[] = {
    E::EaseInQuad,    E::EaseOutQuad,    E::EaseInOutQuad,    E::EaseInCubic,    E::EaseOutCubic,
    E::EaseInOutCubic, E::EaseInQuart,   E::EaseOutQuart,     E::EaseInOutQuart, E::EaseInQuint,
    E::EaseOutQuint,  E::EaseInOutQuint, E::EaseInSine,       E::EaseOutSine,    E::EaseInOutSine,
    E::EaseInExpo,    E::EaseOutExpo,    E::EaseInOutExpo,    E::EaseInCirc,     E::EaseOutCirc,
    E::EaseInOutCirc, E::Linear,         E::Spring,           E::EaseInBounce,   E::EaseOutBounce,
    E::EaseInOutBounce, E::EaseInBack,   E::EaseOutBack,      E::EaseInOutBack,  E::EaseInElastic,
    E::EaseOutElastic, E::EaseInOutElastic,
};
// Must follow the order of kFunctions entry for entry, or an ease gets another curve's slope.
constexpr Fn kDerivatives[] = {
    E::EaseInQuadD,    E::EaseOutQuadD,    E::EaseInOutQuadD,    E::EaseInCubicD,    E::EaseOutCubicD,
    E::EaseInOutCubicD, E::EaseInQuartD,   E::EaseOutQuartD,     E::EaseInOutQuartD, E::EaseInQuintD,
    E::EaseOutQuintD,  E::EaseInOutQuintD, E::EaseInSineD,       E::EaseOutSineD,    E::EaseInOutSineD,
    E::EaseInExpoD,    E::EaseOutExpoD,    E::EaseInOutExpoD,    E::EaseInCircD,     E::EaseOutCircD,
    E::EaseInOutCircD, E::LinearD,         E::SpringD,           E::EaseInBounceD,   E::EaseOutBounceD,
    E::EaseInOutBounceD, E::EaseInBackD,   E::EaseOutBackD,      E::EaseInOutBackD,  E::EaseInElasticD,
    E::EaseOutElasticD, E::EaseInOutElasticD,
};
// Checks the lengths only; a swapped pair of entries still compiles.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 32 && sizeof(kDerivatives) / sizeof(kDerivatives[0]) == 32);

E::Function Lookup(const Fn (&table)[32], E::Ease ease) {
    auto index = static_cast<long long>(ease);
    // A number outside 0 to 31, such as one cast from stored data, yields a default-constructed
    // Function instead of reading past the table.
    if (index < 0 || index >= 32) return {};
    return table[index];
}
}  // namespace

E::Function E::GetEasingFunction(Ease easingFunction) { return Lookup(kFunctions, easingFunction); }
E::Function E::GetEasingFunctionDerivative(Ease easingFunction) { return Lookup(kDerivatives, easingFunction); }

}  // namespace MorvLib::Core::Base::Utils
