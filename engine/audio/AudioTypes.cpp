/*
 * Turns result codes and fade curves into names, reads curve names back, and computes the curves.
 * Both name directions use one table, so a name that was written parses to the same curve.
 */
#include "engine/audio/AudioTypes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {

// "Unknown" is reached only by a value outside the enumerators, such as one made by a cast.
const char* ResultName(Result result) {
    switch (result) {
        case Result::Success: return "Success";
        case Result::Fail: return "Fail";
        case Result::NotInitialized: return "NotInitialized";
        case Result::InvalidParameter: return "InvalidParameter";
        case Result::IdNotFound: return "IdNotFound";
        case Result::BankNotFound: return "BankNotFound";
        case Result::InvalidFile: return "InvalidFile";
        case Result::BankAlreadyLoaded: return "BankAlreadyLoaded";
        case Result::BankNotLoaded: return "BankNotLoaded";
    }
    return "Unknown";
}

namespace {
// A curve without a row here is named "Linear" and cannot be parsed.
constexpr struct {
    FadeCurve curve;
    const char* name;
} kCurves[] = {
    {FadeCurve::Linear, "Linear"}, {FadeCurve::Sine, "Sine"}, {FadeCurve::SineEaseIn, "SineEaseIn"},
    {FadeCurve::Log, "Log"},       {FadeCurve::Exp, "Exp"},   {FadeCurve::SCurve, "SCurve"},
};
}  // namespace

const char* FadeCurveName(FadeCurve curve) {
    for (const auto& c : kCurves)
        if (c.curve == curve) return c.name;
    return "Linear";
}

// The match is exact, including case: "linear" fails. On failure `out` is left as it was.
bool ParseFadeCurve(const std::string& name, FadeCurve& out) {
    for (const auto& c : kCurves) {
        if (name == c.name) {
            out = c.curve;
            return true;
        }
    }
    return false;
}

// Halfway, at t = 0.5, the curves give: Linear 0.5, Sine about 0.707, SineEaseIn about 0.293, Log
// 0.875, Exp 0.125, SCurve 0.5.
float FadeCurveValue(FadeCurve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
    switch (curve) {
        case FadeCurve::Linear: return t;
        case FadeCurve::Sine: return std::sin(t * kHalfPi);
        case FadeCurve::SineEaseIn: return 1.0f - std::cos(t * kHalfPi);
        case FadeCurve::Log: return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case FadeCurve::Exp: return t * t * t;
        case FadeCurve::SCurve: return (1.0f - std::cos(t * std::numbers::pi_v<float>)) / 2;
    }
    return t;
}

}  // namespace engine::audio
