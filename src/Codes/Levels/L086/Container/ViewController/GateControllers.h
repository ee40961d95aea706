#pragma once
// The gate of boarding the plane: the check-in counter's boarding-group sign (the level's clock
// and its end), the first passenger of the queue, the gate's sliding doors and the moving
// walkway.
//
// CounterGroupController: the sign shows the group being called, A to E; every timerMax seconds
// of counted time the next one, the sign blinking for 3 s (ten 0.3 s phases, off first, ending
// on). Time counts only while neither the follow camera (IsCameraTransition) nor the vending
// close-up (IsSplitScreen) is on; it runs from the counter's start, and group E sends "End".
//
// FirstPassengerController idles with its back to the player; 2 s after "End" it walks to
// inGatePosition1, turns left and walks to inGatePosition2, where it keeps walking in place.
//
// DoorGroupController slides both doors to their open x over 1 s on "End".
//
// WalkWayController scrolls numberOfLines stripes by movingSpeed every physics step (a stripe
// past the left end jumps to the right end) and tells the main actor when it steps on and off.
#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L086/Container/WaitPlaneBoardingContainer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L086::Container::ViewController {

class CounterGroupController : public WaitPlaneBoardingViewController {
public:
    ENGINE_TYPE_NAME(CounterGroupController)
    enum class EBoardingGroup : int { A = 0, B = 1, C = 2, D = 3, E = 4 };
    struct GroupSpritePair {
        EBoardingGroup boardingGroup = EBoardingGroup::A;
        std::shared_ptr<engine::Sprite> boardingGroupSprite;
    };
    static constexpr int kBlinkSteps = 10;
    static constexpr float kBlinkStepSeconds = 0.3f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> groupLetterRenderer;
    std::vector<GroupSpritePair> groupSpritePairs;
    float timerMax = 20.0f;
    // Run time.
    float timer = 0.0f;
    engine::ReactiveProperty<EBoardingGroup> currentBoardingGroup{EBoardingGroup::A};

    void Start() override;
    void Update() override;
    void TickBoardingTimer(float deltaTime);
    void OnBoardingGroupChanged(EBoardingGroup group);
    void UpdateGroupLetter(EBoardingGroup group);
    void BlinkGroupLetter();
};

class FirstPassengerController : public WaitPlaneBoardingViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(FirstPassengerController)
    static constexpr float kWalkDelay = 2.0f;

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Vector3 inGatePosition1{0, 0, 0};
    engine::Vector3 inGatePosition2{0, 0, 0};
    const std::string idleAnimName = "Idle_Back";
    const std::string walkAnimName = "Walk_Back";
    float walkSpeed = 5.0f;

    void Start() override;
    void OnEndEnter() override;
    void WalkToGate();
    void TurnIntoGate();
};

class DoorGroupController : public WaitPlaneBoardingViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(DoorGroupController)
    static constexpr float kOpenSeconds = 1.0f;

    // Scene data.
    engine::Ref<engine::Transform> leftDoor;
    engine::Ref<engine::Transform> rightDoor;
    float leftDoorTargetX = 0.0f;
    float rightDoorTargetX = 0.0f;

    void Start() override;
    void OnEndEnter() override;
};

class WalkWayController : public WaitPlaneBoardingViewController {
public:
    ENGINE_TYPE_NAME(WalkWayController)

    // Scene data. movingLine is the stripe placed in the scene (a copy of movingLineSource), the
    // copies are made from the same template.
    engine::Ref<engine::GameObject> movingLine;
    std::shared_ptr<engine::Prefab> movingLineSource;
    engine::Ref<engine::Transform> movingLineLeftMost;
    engine::Ref<engine::Transform> movingLineRightMost;
    int numberOfLines = 0;
    // Local units per physics step (not scaled by the step's length).
    float movingSpeed = 0.0f;
    // Run time.
    engine::Ref<engine::Transform> lineParent;
    std::vector<engine::Ref<engine::Transform>> movingLines;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void CreateLines();
    void MoveLines();
    void OnAdamEnter(engine::Collider2D& other);
    void OnAdamExit(engine::Collider2D& other);
};

// The zone at the far end of the walkway: Adam walking in is walked on to preTeleportMovePoint,
// then sent to teleportPoint (the main actor places him and walks him back into the hall). It
// works every time he enters.
class TeleportAdamController : public WaitPlaneBoardingViewController, public Interface::IAutoMoveCallback {
public:
    ENGINE_TYPE_NAME(TeleportAdamController)

    // Scene data.
    engine::Ref<engine::Transform> teleportPoint;
    engine::Ref<engine::Transform> preTeleportMovePoint;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnAutoMoveComplete() override;
};

// On the follow camera: at a teleport it lets go of its target for 5 s, so the view stays where
// Adam left it, then follows him again.
class FollowCameraController : public WaitPlaneBoardingViewController {
public:
    ENGINE_TYPE_NAME(FollowCameraController)
    static constexpr float kLetGoSeconds = 5.0f;

    // Found at start.
    engine::Ref<engine::VirtualCamera> virtualCamera;
    engine::Ref<engine::Transform> followTarget;

    void Start() override;
    void OnTeleportAdam(const Event::NotifyTeleportAdamArgs& e);
    void RestoreFollowTarget();
};

}  // namespace Codes::Levels::L086::Container::ViewController
