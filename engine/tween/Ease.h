#pragma once
// Easing curves of the tween library: the standard set (Linear; In, Out and InOut of Sine, Quad,
// Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce; and Flash), evaluated on normalised
// time. `Ease::Unset` (curve id 0) stands for the library default, kDefaultEase.
#include <functional>

namespace engine {

enum class Ease {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

// The ease of every tween that names none. Changed here and nowhere else.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the Back curves when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// A custom curve: normalised time (0 to 1) to normalised value (0 at the start, 1 at the end).
using EaseFunction = std::function<float(float)>;

// Value of the curve at normalised time t (0 to 1; outside that range t is clamped).
// A negative `overshootOrAmplitude` or a zero `period` picks the curve's standard value.
//  - Back: `overshootOrAmplitude` is the overshoot (standard 1.70158; InOut scales it by 1.525).
//  - Elastic: `overshootOrAmplitude` is the amplitude (standard 1; below 1 counts as 1),
//    `period` the period as a share of the duration (standard 0.3, and 0.45 for InOut).
//  - Flash: `overshootOrAmplitude` is the number of flashes (rounded, at least 1; standard 3).
//    Each flash runs from one end to the other: an odd count ends on the end value, an even
//    one back on the start value. In/Out/InOut shape each flash like the Quad curves.
// Every curve gives exactly 0 at t = 0 and 1 at t = 1, except Flash curves of an even count.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = -1.0f, float period = 0.0f);

// The curve name ("OutQuad"), for logs.
const char* EaseName(Ease ease);

}  // namespace engine
