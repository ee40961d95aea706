#pragma once
// The kitchen's cameras. VcamMasterController keeps the virtual camera of the model's VcamState
// active and the other two inactive (the current value at once, then every change; any other
// value changes nothing). A VcamTriggerController zone sends SwitchVcamCommand with its vcamState
// when the tongs (a collider with a TongsDetector) enter it; leaving does nothing. A VcamTrigger
// zone shows only its camera at vcamIndexEnter when the tongs enter and at vcamIndexExit when
// they leave (an index outside its list hides them all); it does not touch the model.
#include <vector>

#include "Codes/Levels/L089/Container/CookingContainer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L089::Container::ViewController {

class VcamMasterController : public CookingViewController {
public:
    ENGINE_TYPE_NAME(VcamMasterController)

    // Scene data.
    engine::Ref<engine::VirtualCamera> leftVcam;
    engine::Ref<engine::VirtualCamera> middleVcam;
    engine::Ref<engine::VirtualCamera> rightVcam;

    void Start() override;
    void OnVcamStateChanged(EVcamState state);
};

class VcamTriggerController : public CookingViewController {
public:
    ENGINE_TYPE_NAME(VcamTriggerController)

    // Scene data.
    EVcamState vcamState = EVcamState::Middle;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Codes::Levels::L089::Container::ViewController

namespace Codes::Levels::L089::Gameplay {

class VcamTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(VcamTrigger)

    // Scene data.
    std::vector<engine::Ref<engine::VirtualCamera>> Vcams;
    int vcamIndexEnter = 0;
    int vcamIndexExit = 0;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void ShowOnlyVcam(int index);
};

}  // namespace Codes::Levels::L089::Gameplay
