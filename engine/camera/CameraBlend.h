#pragma once
// How the brain goes from one live virtual camera to the next: a style, a time in seconds and,
// for the custom style, a curve of the blend weight (0 = all the old camera, 1 = all the new)
// over the normalised blend time 0..1.
//
// The styles' own curves:
//   Cut        no blend: the new camera takes over at once
//   EaseInOut  slow start and end (3t² − 2t³)
//   EaseIn     slow start, full speed at the end (2t² − t³)
//   EaseOut    full speed at the start, slow end (t + t² − t³)
//   HardIn     slower start, sharp arrival (t²)
//   HardOut    sharp start, slower arrival (2t − t²)
//   Linear     constant speed
//   Custom     the custom curve (a curve without keys blends linearly); weights are clamped to [0, 1]
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/core/Format.h"

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };
ENGINE_ENUM_NAMES(CameraBlendStyle, "Cut", "EaseInOut", "EaseIn", "EaseOut", "HardIn", "HardOut", "Linear", "Custom")

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;
    AnimationCurve customCurve;

    CameraBlendDefinition() = default;
    CameraBlendDefinition(CameraBlendStyle s, float t) : style(s), time(t) {}
    CameraBlendDefinition(CameraBlendStyle s, float t, AnimationCurve curve) : style(s), time(t), customCurve(std::move(curve)) {}

    // The seconds the blend lasts: 0 for a cut or a time that is not above 0.
    float BlendTime() const;
    bool IsCut() const { return BlendTime() <= 0.0f; }
    // The weight curve over 0..1: the custom curve for the custom style (linear when it has no
    // keys), else the style's own curve (a cut's is a step to 1).
    AnimationCurve BlendCurve() const;
    // The weight at normalised time t (clamped to [0, 1]), clamped to [0, 1].
    float Weight(float t) const;
};

// A blend for the switch between two named cameras (by object name); an empty name stands for
// any camera.
struct CustomCameraBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
};

// Which blend a switch uses: the first entry for the exact pair, else for any camera to `to`,
// else for `from` to any camera, else for any to any, else the default.
const CameraBlendDefinition& FindCameraBlend(const std::vector<CustomCameraBlend>& custom, const std::string& from,
                                             const std::string& to, const CameraBlendDefinition& fallback);

}  // namespace engine
