#pragma once
// A tween of one gain of a virtual camera's noise stage (`MultiChannelNoise`), from its value when
// the tween starts, tied to the camera. The noise stage is looked up at each step, so a camera
// that loses it mid-tween is simply left alone. The subway rides shake their cameras with it.
#include "engine/tween/Tween.h"

namespace engine {
class VirtualCamera;
}

namespace Codes::Levels::Common::CinemachineExtension {

enum class NoiseGain { Frequency, Amplitude };

engine::Tween NoiseGainTween(engine::VirtualCamera& camera, NoiseGain gain, float to, float duration);

}  // namespace Codes::Levels::Common::CinemachineExtension
