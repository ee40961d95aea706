/*
 * Works out how far a camera blend has come and which blend a switch uses. Each style exists
 * twice, as a curve from BlendCurve and as a polynomial in Weight, and the two must be changed
 * together. FindCameraBlend ranks the custom entries against a pair of names.
 */
#include "engine/camera/CameraBlend.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Cubic Hermite from (0, 0) to (1, 1) with the given end slopes.
AnimationCurve Hermite(float startSlope, float endSlope) {
    // The outer slopes, 0 here, lie outside the 0..1 span and do not shape it.
    return AnimationCurve{{0.0f, 0.0f, 0.0f, startSlope}, {1.0f, 1.0f, endSlope, 0.0f}};
}
}  // namespace

float CameraBlendDefinition::BlendTime() const {
    if (style == CameraBlendStyle::Cut) return 0.0f;
    // A NaN, infinite or negative time becomes 0, which IsCut then treats as a cut.
    return std::isfinite(time) && time > 0.0f ? time : 0.0f;
}

AnimationCurve CameraBlendDefinition::BlendCurve() const {
    switch (style) {
        case CameraBlendStyle::Cut: return AnimationCurve{{0.0f, 1.0f}, {1.0f, 1.0f}};
        case CameraBlendStyle::EaseInOut: return Hermite(0.0f, 0.0f);
        case CameraBlendStyle::EaseIn: return Hermite(0.0f, 1.0f);
        case CameraBlendStyle::EaseOut: return Hermite(1.0f, 0.0f);
        case CameraBlendStyle::HardIn: return Hermite(0.0f, 2.0f);
        case CameraBlendStyle::HardOut: return Hermite(2.0f, 0.0f);
        case CameraBlendStyle::Linear: return Hermite(1.0f, 1.0f);
        case CameraBlendStyle::Custom:
            return customCurve.length() > 0 ? customCurve : Hermite(1.0f, 1.0f);
    }
    // Reached only by a style value outside the enum.
    return Hermite(1.0f, 1.0f);
}

// The polynomials are the Hermite curves multiplied out. At t = 0.5 EaseIn gives 0.375, HardIn
// 0.25 and HardOut 0.75.
float CameraBlendDefinition::Weight(float t) const {
    t = Mathf::Clamp01(t);
    float s2 = t * t, s3 = s2 * t;
    switch (style) {
        case CameraBlendStyle::Cut: return 1.0f;
        case CameraBlendStyle::EaseInOut: return 3.0f * s2 - 2.0f * s3;
        case CameraBlendStyle::EaseIn: return 2.0f * s2 - s3;
        case CameraBlendStyle::EaseOut: return t + s2 - s3;
        case CameraBlendStyle::HardIn: return s2;
        case CameraBlendStyle::HardOut: return 2.0f * t - s2;
        case CameraBlendStyle::Linear: return t;
        case CameraBlendStyle::Custom:
            // A custom curve may overshoot, so its result is clamped.
            return customCurve.length() > 0 ? Mathf::Clamp01(customCurve.Evaluate(t)) : t;
    }
    return t;
}

// The result refers into custom or to fallback, so it is valid only as long as they are.
const CameraBlendDefinition& FindCameraBlend(const std::vector<CustomCameraBlend>& custom, const std::string& from,
                                             const std::string& to, const CameraBlendDefinition& fallback) {
    // Best match so far: 0 none, 1 any to any, 2 from to any, 3 any to `to`, 4 the exact pair.
    const CameraBlendDefinition* best = &fallback;
    int bestRank = 0;
    for (const auto& entry : custom) {
        bool fromAny = entry.from.empty(), toAny = entry.to.empty();
        if ((!fromAny && entry.from != from) || (!toAny && entry.to != to)) continue;
        int rank = !fromAny && !toAny ? 4 : fromAny && !toAny ? 3 : !fromAny ? 2 : 1;
        // The strict comparison keeps the earlier of two equal entries. For A to B, an any-to-B
        // entry (3) beats A-to-any (2) in either order.
        if (rank > bestRank) {
            best = &entry.blend;
            bestRank = rank;
        }
    }
    return *best;
}

}  // namespace engine
