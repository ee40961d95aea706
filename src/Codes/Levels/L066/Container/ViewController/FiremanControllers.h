#pragma once
// The fireman the Alarm brings.
//
// FireManOnRopeController: the rope above the car and the fireman on it. Each time the car's
// state becomes Fireman it waits descentDelay seconds (2 on the first call, doubled on each
// later one, held at kMaxDescentDelay so the doubling cannot overflow), drops the rope (0.5 s),
// waits 1.5 s, slides the fireman down (1 s), waits 0.5 s, hides him and sends
// FiremanJumpCommand(true). When he jumps back out (NotifyFiremanJumpArgs false) he shows again
// with a punch, and 1 s later he and the rope are pulled up (1 s); then the car's state becomes
// Closing.
//
// FireManInElevatorController: the fireman inside the car. On the jump in he shows crouched,
// lands, walks to the panel in 1.5 s and sends FiremanUsePanelCommand(true); when his hand is
// done (NotifyFiremanUsePanelArgs false) he walks back, crouches and jumps out
// (FiremanJumpCommand(false)). Each jump plays its motion lines (dashLineState on the jump's
// animator). His skeleton has the skins "Fireman" (from the front) and "Fireman_Back" and the
// clips "Idle", "Idle_Back", "Walk" and "Walk_Back"; its renderer is off while he is outside.
//
// FiremanHandController: his hand at the panel. On NotifyFiremanUsePanelArgs(true) it goes over
// its buttons in order (each leg |p - q| / 15 s, in-sine), squeezes the finger and lights each
// button for 0.5 s (only the light: it chooses no floor), comes back, sends
// FiremanUsePanelCommand(false) and then shuffles its buttons for the next visit.
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Codes::Levels::L066 {

class ElevatorButton;

class FireManOnRopeController : public Container::InTheElevatorViewController {
public:
    ENGINE_TYPE_NAME(FireManOnRopeController)
    static constexpr int kMaxDescentDelay = 1 << 20;

    // Scene data.
    engine::Ref<engine::Transform> rope;
    engine::Ref<engine::Transform> firemanOnRope;
    MorvLib::Types::MinMaxFloat ropeMoveRangeY;
    MorvLib::Types::MinMaxFloat firemanMoveRangeY;

    void Start() override;
    int DescentDelay() const { return descentDelay; }

    // The handlers (public for tests).
    void OnElevatorStateChanged(ElevatorState state);
    void OnFiremanJump(bool isJumpingIn);

private:
    void JumpIntoElevator();
    void FinishClimbUp();
    int descentDelay = 1;
};

class FireManInElevatorController : public Container::InTheElevatorViewController {
public:
    ENGINE_TYPE_NAME(FireManInElevatorController)

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> firemanSpineController;
    engine::Ref<engine::Transform> firemanReadyJumpFront;
    engine::Ref<engine::Transform> firemanReadyJumpBack;
    engine::Ref<engine::Animator> jumpFrontDashLineAnimator;
    engine::Ref<engine::Animator> jumpBackDashLineAnimator;
    engine::Ref<engine::Transform> pressButtonPoint;
    std::string dashLineState = "ANM_Dashline_Play";
    std::string idleAnim = "Idle", idleBackAnim = "Idle_Back", walkAnim = "Walk", walkBackAnim = "Walk_Back";
    std::string frontSkin = "Fireman", backSkin = "Fireman_Back";

    void Start() override;
    void OnFiremanJump(bool isJumpingIn);
    void OnFiremanUsePanel(bool isUsing);

private:
    void Play(const std::string& clip);
    void Face(bool right);
    void SetSkin(const std::string& skin);
    void ShowFigure(bool on);
    engine::Vector3 startLocalPosition;
    engine::Ref<engine::SkeletonAnimation> firemanRenderer;
};

class FiremanHandController : public Container::InTheElevatorViewController {
public:
    ENGINE_TYPE_NAME(FiremanHandController)

    // Scene data.
    engine::Ref<engine::Transform> indexFinger;
    std::vector<engine::Ref<ElevatorButton>> elevatorButtons;
    float handSpeed = 15.0f;

    void Start() override;
    void OnFiremanUsePanel(bool isUsing);

private:
    void ReturnToStart();
    void FinishPanelUseAndShuffle();
    engine::Vector3 startLocalPosition;
};

}  // namespace Codes::Levels::L066
