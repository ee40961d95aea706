#pragma once
// LockCinemachineCameraRange: keeps chosen axes of a virtual camera within ranges after its body
// stage: below Min an axis becomes Min, above Max it becomes Max; other axes and stages are left
// alone.
#include "MorvLib/Types/MinMax.h"
#include "engine/camera/VirtualCamera.h"

namespace Codes::Levels::Common {

class LockCinemachineCameraRange : public engine::VirtualCameraExtension {
public:
    ENGINE_TYPE_NAME(LockCinemachineCameraRange)

    bool lockX = false;
    bool lockY = true;
    bool lockZ = false;
    MorvLib::Types::MinMaxFloat lockXPositionRange;
    MorvLib::Types::MinMaxFloat lockYPositionRange;
    MorvLib::Types::MinMaxFloat lockZPositionRange;

    static float Limit(const MorvLib::Types::MinMaxFloat& range, float value) {
        if (value < range.Min) return range.Min;
        if (value > range.Max) return range.Max;
        return value;
    }

    void PostPipelineStageCallback(engine::VirtualCamera& camera, engine::CameraStage stage, engine::CameraState& state,
                                   float deltaTime) override {
        if (stage != engine::CameraStage::Body) return;
        if (lockX) state.rawPosition.x = Limit(lockXPositionRange, state.rawPosition.x);
        if (lockY) state.rawPosition.y = Limit(lockYPositionRange, state.rawPosition.y);
        if (lockZ) state.rawPosition.z = Limit(lockZPositionRange, state.rawPosition.z);
    }
};

}  // namespace Codes::Levels::Common
