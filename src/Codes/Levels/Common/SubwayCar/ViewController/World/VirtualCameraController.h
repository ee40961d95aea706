#pragma once
// VirtualCameraController: the camera shake of the subway-car world by car phase. Each call
// tweens the two gains of the camera's multi-channel noise (frequency and amplitude, each in a
// sequence of its own, side by side) from their present values towards the phase's targets,
// with the tween library's default ease. Earlier tweens are left running; the tweens end with
// the camera.
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::World {

class VirtualCameraController : public Container::SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(VirtualCameraController)

    // The world's camera; it carries the multi-channel noise stage.
    engine::Ref<engine::VirtualCamera> vCamInteraction;
    float noiseFrequencyStarting = 15.0f;
    float noiseFrequencyMovingHighSpeed = 25.0f;
    float noiseFrequencyStopping = 50.0f;
    float noiseFrequencyStopped = 0.4f;
    float noiseAmplitudeStarting = 0.1f;
    float noiseAmplitudeMovingHighSpeed = 0.1f;
    float noiseAmplitudeStopping = 0.1f;
    float noiseAmplitudeStopped = 0.1f;

    // Frequency to the starting gain over d, amplitude over d / 5.
    void SetCameraToStarting(float duration);
    // The same as SetCameraToStarting.
    void SetCameraToMoving(float duration);
    // Both gains to the high-speed values over d.
    void SetCameraToMovingHighSpeed(float duration);
    // Frequency: to the stopping gain over f, a pause of d / 2, to the stopped gain over d / 2.
    // Amplitude: to the stopping gain over f, then straight on to the stopped gain over d / 2.
    void SetCameraToStopping(float firstDuration, float duration);

private:
    // The camera, when it carries a noise stage; else a warning (once) and null.
    engine::VirtualCamera* NoiseCamera();
    bool warnedNoNoise_ = false;
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::World
