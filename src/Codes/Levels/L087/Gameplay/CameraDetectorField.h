#pragma once
// The camera field: on its first frame the left virtual camera is live (its object shown, the
// right one's hidden); a collider carrying a CameraDetector entering the field's trigger makes
// the right one live, leaving it the left one again. Other colliders are ignored; the blend is
// the camera rig's.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L087::Gameplay {

class CameraDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(CameraDetector)
};

class CameraDetectorField : public engine::Component {
public:
    ENGINE_TYPE_NAME(CameraDetectorField)

    // Scene data.
    engine::Ref<engine::VirtualCamera> virtualCameraLeft;
    engine::Ref<engine::VirtualCamera> virtualCameraRight;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void ShowRight(bool right);
};

}  // namespace Codes::Levels::L087::Gameplay
