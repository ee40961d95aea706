/*
 * Shakes the camera by tweening the frequency and amplitude gains of its noise stage. Each public
 * call first asks for a camera that carries such a stage and does nothing without one, then starts
 * two sequences, one for each gain. They are separate because tweens appended to one sequence run
 * one after the other, while the gains have to change side by side.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/World/VirtualCameraController.h"

#include "engine/camera/CameraPipeline.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::World {

namespace {

// Picks which of the two gains a tween reads and writes, so one helper serves both.
enum class Gain { Frequency, Amplitude };

// A tween of one gain of the camera's noise stage, read and written through the camera each
// time (the stage may be replaced meanwhile); it targets the camera, so it ends with it.
engine::Tween GainTo(engine::VirtualCamera& camera, Gain gain, float to, float duration) {
    engine::Ref<engine::VirtualCamera> ref(&camera);
    auto noise = [ref]() -> engine::MultiChannelNoise* {
        return ref ? ref->GetPipelineComponent<engine::MultiChannelNoise>() : nullptr;
    };
    engine::Tween t = engine::tween::To(
        [noise, gain]() -> float {
            engine::MultiChannelNoise* n = noise();
            // With the camera or its noise stage gone, reads give 0 and writes are dropped, so a
            // running tween goes on without effect instead of following a null pointer.
            if (!n) return 0.0f;
            return gain == Gain::Frequency ? n->frequencyGain() : n->amplitudeGain();
        },
        [noise, gain](float value) {
            engine::MultiChannelNoise* n = noise();
            if (!n) return;
            if (gain == Gain::Frequency) {
                n->SetFrequencyGain(value);
            } else {
                n->SetAmplitudeGain(value);
            }
        },
        to, duration);
    t.SetTarget(camera);
    return t;
}

}  // namespace

engine::VirtualCamera* VirtualCameraController::NoiseCamera() {
    engine::VirtualCamera* camera = vCamInteraction.get();
    if (camera && camera->GetPipelineComponent<engine::MultiChannelNoise>()) return camera;
    // The warning is limited to one for each controller, but the stage is looked up again on each
    // call, so a stage added later is used from then on.
    if (!warnedNoNoise_) {
        warnedNoNoise_ = true;
        engine::Log::Warning(std::string("VirtualCameraController on \"") + gameObject().name() +
                             "\": vCamInteraction has no multi-channel noise; the camera does not shake");
    }
    return nullptr;
}

void VirtualCameraController::SetCameraToStarting(float duration) {
    engine::VirtualCamera* camera = NoiseCamera();
    if (!camera) return;
    // The two gains arrive at different times: for a duration of 4, frequency takes 4 s and
    // amplitude 4 / 5 = 0.8 s.
    engine::tween::NewSequence().Append(GainTo(*camera, Gain::Frequency, noiseFrequencyStarting, duration)).SetTarget(*camera);
    engine::tween::NewSequence()
        .Append(GainTo(*camera, Gain::Amplitude, noiseAmplitudeStarting, duration / 5.0f))
        .SetTarget(*camera);
}

void VirtualCameraController::SetCameraToMoving(float duration) { SetCameraToStarting(duration); }

void VirtualCameraController::SetCameraToMovingHighSpeed(float duration) {
    engine::VirtualCamera* camera = NoiseCamera();
    if (!camera) return;
    engine::tween::NewSequence()
        .Append(GainTo(*camera, Gain::Frequency, noiseFrequencyMovingHighSpeed, duration))
        .SetTarget(*camera);
    engine::tween::NewSequence()
        .Append(GainTo(*camera, Gain::Amplitude, noiseAmplitudeMovingHighSpeed, duration))
        .SetTarget(*camera);
}

void VirtualCameraController::SetCameraToStopping(float firstDuration, float duration) {
    engine::VirtualCamera* camera = NoiseCamera();
    if (!camera) return;
    // With 0.5 and 4 as arguments, frequency climbs to 50 by 0.5 s, rests until 2.5 s and falls to
    // 0.4 by 4.5 s. The whole takes firstDuration + duration, not duration alone.
    engine::tween::NewSequence()
        .Append(GainTo(*camera, Gain::Frequency, noiseFrequencyStopping, firstDuration))
        .AppendInterval(duration * 0.5f)
        .Append(GainTo(*camera, Gain::Frequency, noiseFrequencyStopped, duration * 0.5f))
        .SetTarget(*camera);
    // Has no pause, so it ends earlier than the frequency, at 2.5 s in the same example. With the
    // default gains both targets are 0.1.
    engine::tween::NewSequence()
        .Append(GainTo(*camera, Gain::Amplitude, noiseAmplitudeStopping, firstDuration))
        .Append(GainTo(*camera, Gain::Amplitude, noiseAmplitudeStopped, duration * 0.5f))
        .SetTarget(*camera);
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::World
