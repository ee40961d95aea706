/*
 * Maps normalised time to an eased value with one closed formula per curve, and holds no state.
 * EvaluateEase cleans the time, resolves the default ease and the back overshoot, then switches on
 * the curve. The bounce, elastic and flash families share the helpers above it, which work in
 * double; the result is narrowed to float at the return. Values may leave the range 0 to 1 in the
 * Back and Elastic curves.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Four parabolas of equal steepness, each shifted to its own lowest or highest point and lifted so
// that neighbours meet. For t = 0.5 the second applies: 0.5 - 1.5 / 2.75 is about -0.045, and
// 7.5625 times its square plus 0.75 gives 0.765625. At t = 1 the last one gives exactly 0.015625 +
// 0.984375 = 1 on paper.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Shift of the elastic sine so that it starts at the curve's end: s = p / 2pi * asin(1 / a).
void ElasticParams(double amplitudeIn, double periodIn, double standardPeriod, double& a, double& p, double& s) {
    p = periodIn > 0 ? periodIn : standardPeriod;
    // An amplitude under 1 would push 1 / a above 1, where asin gives NaN. This also turns the
    // negative "use the standard" value into 1. With a = 1 the asin is a quarter turn, so s = p /
    // 4, or 0.075 for a period of 0.3.
    a = amplitudeIn < 1.0 ? 1.0 : amplitudeIn;
    s = p / (2 * kPi) * std::asin(1.0 / a);
}

// Splits the time into `count` equal runs, k being the current run and f the progress inside it.
// With 2 runs and t = 0.6, s is 1.2, k is 1 and f is 0.2, so plain Flash returns 0.8.
double Flash(Ease ease, double t, double countIn) {
    int count = countIn < 0 ? 3 : static_cast<int>(std::lround(countIn));
    if (count < 1) count = 1;
    double s = t * count;
    int k = static_cast<int>(std::floor(s));
    // At t = 1 the floor equals count. Holding k at the last run makes f = 1 there, so the curve
    // finishes that run and does not start another.
    if (k >= count) k = count - 1;
    double f = s - k;
    switch (ease) {
        case Ease::InFlash: f = f * f; break;
        case Ease::OutFlash: f = 1 - (1 - f) * (1 - f); break;
        case Ease::InOutFlash: f = f < 0.5 ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f); break;
        default: break;
    }
    // Odd-numbered runs go backwards, which keeps the value continuous where two runs meet.
    return (k % 2 == 0) ? f : 1 - f;
}

}  // namespace

float EvaluateEase(Ease ease, float tIn, float overshootOrAmplitude, float period) {
    double t = tIn;
    if (!(t > 0)) t = 0;  // NaN counts as the start
    if (t > 1) t = 1;
    // Must come before the switch, where Unset shares the Linear case and would otherwise give a
    // straight line.
    if (ease == Ease::Unset) ease = kDefaultEase;
    // Only a negative value picks the default. An overshoot of 0 is kept and reduces InBack to t *
    // t * t.
    const double back = overshootOrAmplitude < 0 ? kDefaultOvershoot : overshootOrAmplitude;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return static_cast<float>(t);

        case Ease::InSine: return static_cast<float>(1 - std::cos(t * kPi / 2));
        case Ease::OutSine: return static_cast<float>(std::sin(t * kPi / 2));
        case Ease::InOutSine: return static_cast<float>(-(std::cos(kPi * t) - 1) / 2);

        case Ease::InQuad: return static_cast<float>(t * t);
        case Ease::OutQuad: return static_cast<float>(1 - (1 - t) * (1 - t));
        // The InOut power curves play the In shape at double speed up to 0.5, then its mirror
        // image. Here 0.25 gives 0.125 and 0.75 gives 0.875; both formulas give 0.5 in the middle,
        // so there is no jump.
        case Ease::InOutQuad: return static_cast<float>(t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2);

        case Ease::InCubic: return static_cast<float>(t * t * t);
        case Ease::OutCubic: return static_cast<float>(1 - std::pow(1 - t, 3));
        case Ease::InOutCubic: return static_cast<float>(t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2);

        case Ease::InQuart: return static_cast<float>(std::pow(t, 4));
        case Ease::OutQuart: return static_cast<float>(1 - std::pow(1 - t, 4));
        case Ease::InOutQuart: return static_cast<float>(t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2);

        case Ease::InQuint: return static_cast<float>(std::pow(t, 5));
        case Ease::OutQuint: return static_cast<float>(1 - std::pow(1 - t, 5));
        case Ease::InOutQuint: return static_cast<float>(t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2);

        // The power alone would give 2^-10, about 0.001, at t = 0, so the end is returned by hand.
        // OutExpo and InOutExpo need the same at their ends.
        case Ease::InExpo: return t == 0 ? 0.0f : static_cast<float>(std::pow(2.0, 10 * t - 10));
        case Ease::OutExpo: return t == 1 ? 1.0f : static_cast<float>(1 - std::pow(2.0, -10 * t));
        case Ease::InOutExpo:
            if (t == 0) return 0.0f;
            if (t == 1) return 1.0f;
            return static_cast<float>(t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2);

        // The clamp of t above keeps the root's argument from going negative in the Circ curves.
        case Ease::InCirc: return static_cast<float>(1 - std::sqrt(1 - t * t));
        case Ease::OutCirc: return static_cast<float>(std::sqrt(1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return static_cast<float>(t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                                              : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2);

        case Ease::InElastic: {
            if (t == 0) return 0.0f;
            if (t == 1) return 1.0f;
            double a, p, s;
            ElasticParams(overshootOrAmplitude, period, 0.3, a, p, s);
            double u = t - 1;
            // The swing grows with 2^(10u) as u runs from -1 to 0. Near the end the sine tends to
            // -1 / a, because of the shift s, so the product tends to 1 for whatever amplitude is
            // given.
            return static_cast<float>(-(a * std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / p)));
        }
        case Ease::OutElastic: {
            if (t == 0) return 0.0f;
            if (t == 1) return 1.0f;
            double a, p, s;
            ElasticParams(overshootOrAmplitude, period, 0.3, a, p, s);
            return static_cast<float>(a * std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1);
        }
        case Ease::InOutElastic: {
            if (t == 0) return 0.0f;
            if (t == 1) return 1.0f;
            double a, p, s;
            ElasticParams(overshootOrAmplitude, period, 0.45, a, p, s);
            double u = 2 * t - 1;
            // Both halves give 0.5 at u = 0, since the shift makes a times the sine equal to -1
            // there.
            if (u < 0) return static_cast<float>(-0.5 * a * std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / p));
            return static_cast<float>(0.5 * a * std::pow(2.0, -10 * u) * std::sin((u - s) * 2 * kPi / p) + 1);
        }

        // Dips below 0 first: with the standard overshoot, t = 0.5 gives 0.25 * (1.35079 -
        // 1.70158), about -0.088.
        case Ease::InBack: return static_cast<float>(t * t * ((back + 1) * t - back));
        case Ease::OutBack: {
            double u = t - 1;
            return static_cast<float>(u * u * ((back + 1) * u + back) + 1);
        }
        case Ease::InOutBack: {
            double s = back * 1.525;
            double w = 2 * t;
            if (w < 1) return static_cast<float>(w * w * ((s + 1) * w - s) / 2);
            double u = w - 2;
            return static_cast<float>((u * u * ((s + 1) * u + s) + 2) / 2);
        }

        // OutBounce played backwards and upside down. InOutBounce below joins a half-size copy of
        // each at 0.5.
        case Ease::InBounce: return static_cast<float>(1 - OutBounce(1 - t));
        case Ease::OutBounce: return static_cast<float>(OutBounce(t));
        case Ease::InOutBounce:
            return static_cast<float>(t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2);

        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return static_cast<float>(Flash(ease, t, overshootOrAmplitude));
    }
    // Reached only by a value that is no enumerator; it then acts as Linear.
    return static_cast<float>(t);
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's number, so the names must keep the order of Ease in the header. A
    // curve inserted there without a name here would shift the names after it.
    static const char* const names[] = {
        "Unset",     "Linear",    "InSine",     "OutSine",    "InOutSine",  "InQuad",      "OutQuad",
        "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic", "InQuart",    "OutQuart",    "InOutQuart",
        "InQuint",   "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",    "InOutExpo",   "InCirc",
        "OutCirc",   "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",
        "InOutBack", "InBounce",  "OutBounce",  "InOutBounce", "Flash",     "InFlash",     "OutFlash",
        "InOutFlash"};
    int i = static_cast<int>(ease);
    if (i < 0 || i >= static_cast<int>(sizeof(names) / sizeof(names[0]))) return "?";
    return names[i];
}

}  // namespace engine
