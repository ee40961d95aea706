/*
 * Builds a tween whose getter and setter both find the camera's noise stage through one shared
 * lookup and read or write the chosen gain.
 */
#include "Codes/Levels/Common/CinemachineExtension/NoiseGainTween.h"

#include "engine/camera/CameraPipeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::CinemachineExtension {

engine::Tween NoiseGainTween(engine::VirtualCamera& camera, NoiseGain gain, float to, float duration) {
    // The lambdas outlive this call, so they capture this reference by value and test it before
    // each use.
    engine::Ref<engine::VirtualCamera> cam(&camera);
    auto noise = [cam]() -> engine::MultiChannelNoise* {
        return cam ? cam->GetPipelineComponent<engine::MultiChannelNoise>() : nullptr;
    };
    return engine::tween::To(
               [noise, gain] {
                   engine::MultiChannelNoise* n = noise();
                   // Without a noise stage the getter reports 0, and the setter below writes
                   // nothing.
                   if (!n) return 0.0f;
                   return gain == NoiseGain::Frequency ? n->frequencyGain() : n->amplitudeGain();
               },
               [noise, gain](float v) {
                   if (engine::MultiChannelNoise* n = noise()) {
                       if (gain == NoiseGain::Frequency)
                           n->SetFrequencyGain(v);
                       else
                           n->SetAmplitudeGain(v);
                   }
               },
               to, duration)
        .SetTarget(camera);
}

}  // namespace Codes::Levels::Common::CinemachineExtension
