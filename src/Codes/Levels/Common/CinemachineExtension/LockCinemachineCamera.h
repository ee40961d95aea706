#pragma once
// LockCinemachineCamera: pins chosen axes of a virtual camera after its body stage, so that a
// following camera only scrolls along the axes a level allows. Each locked axis of the camera
// state's raw position takes its pinned value; the other stages are left alone.
#include "engine/camera/VirtualCamera.h"

namespace Codes::Levels::Common::CinemachineExtension {

class LockCinemachineCamera : public engine::VirtualCameraExtension {
public:
    ENGINE_TYPE_NAME(LockCinemachineCamera)

    bool lockX = false;
    bool lockY = true;
    bool lockZ = false;
    float lockXPosition = 0.0f;
    float lockYPosition = 0.0f;
    float lockZPosition = 0.0f;

    void PostPipelineStageCallback(engine::VirtualCamera& camera, engine::CameraStage stage, engine::CameraState& state,
                                   float deltaTime) override {
        if (stage != engine::CameraStage::Body) return;
        if (lockX) state.rawPosition.x = lockXPosition;
        if (lockY) state.rawPosition.y = lockYPosition;
        if (lockZ) state.rawPosition.z = lockZPosition;
    }
};

}  // namespace Codes::Levels::Common::CinemachineExtension
