/*
 * Drives the boarding gate: the group sign, the first passenger, the doors, the walkway, the
 * teleport and its camera. The counter calls the groups one after another on a timer, and reaching
 * group E triggers the End state. The passenger and the doors subscribe to flow events in Start
 * and act in OnEndEnter. The walkway runs independently, moving its lines each fixed step and
 * reporting when Adam gets on or off. The teleport first walks Adam to a point and moves him on
 * arrival, while the follow camera lets go of its target for a moment on the teleport's
 * notification.
 */
#include "Codes/Levels/L086/Container/ViewController/GateControllers.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L086/WaitPlaneBoardingMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L086::Container::ViewController {

namespace tween = engine::tween;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// ---- the counter

void CounterGroupController::Start() {
    currentBoardingGroup.Subscribe(*this, [this](EBoardingGroup group) { OnBoardingGroupChanged(group); });
    timer = timerMax;
}

void CounterGroupController::Update() { TickBoardingTimer(engine::Time::deltaTime()); }

void CounterGroupController::TickBoardingTimer(float deltaTime) {
    // E is the last group; this stops the count from stepping past it.
    if (currentBoardingGroup.Value() == EBoardingGroup::E) return;
    auto* model = WaitPlaneBoardingContainer::LiveModel();
    // The countdown pauses, keeping its remaining time, during a camera transition or split
    // screen. Without a model it runs on.
    if (model && (model->IsCameraTransition.Value() || model->IsSplitScreen.Value())) return;
    timer -= deltaTime;
    if (timer >= 0.0f) return;
    // The overrun is dropped: with 0.01 s left and a 0.02 s frame, the next group still gets the
    // full timerMax. The step below relies on the groups having consecutive values.
    timer = timerMax;
    currentBoardingGroup.SetValue(static_cast<EBoardingGroup>(static_cast<int>(currentBoardingGroup.Value()) + 1));
}

void CounterGroupController::OnBoardingGroupChanged(EBoardingGroup group) {
    // The letter is 'A' plus the group's value, so value 2 logs C.
    D::Info(std::string("L086: boarding group ") + static_cast<char>('A' + static_cast<int>(group)) + " is called");
    BlinkGroupLetter();
    UpdateGroupLetter(group);
    if (group != EBoardingGroup::E) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    // Without a game manager the command is sent with a null flow.
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager ? manager->GetCurrentFlow() : nullptr));
}

// The first pair for the group wins; with no match the sign keeps its previous sprite.
void CounterGroupController::UpdateGroupLetter(EBoardingGroup group) {
    auto* sign = groupLetterRenderer.get();
    if (!sign) return;
    for (const auto& pair : groupSpritePairs) {
        if (pair.boardingGroup != group) continue;
        sign->SetSprite(pair.boardingGroupSprite);
        return;
    }
}

void CounterGroupController::BlinkGroupLetter() {
    // Bound to the counter: a blink still running when the scene goes stops with it.
    auto sequence = tween::NewSequence();
    // Step 0 hides the sign, step 1 shows it, and so on, so kBlinkSteps must be even for the sign
    // to end up visible.
    for (int i = 0; i < kBlinkSteps; ++i) {
        const bool on = i % 2 == 1;
        sequence.AppendCallback(*this, [this, on] {
            if (auto* sign = groupLetterRenderer.get()) sign->SetEnabled(on);
        });
        sequence.AppendInterval(kBlinkStepSeconds);
    }
}

// ---- the first passenger

void FirstPassengerController::Start() {
    // OnEndEnter, which starts the walk, depends on this subscription.
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(idleAnimName, 1.0f, true, false, true);
}

void FirstPassengerController::OnEndEnter() {
    RxTimerExtension::AttachRxTimer(*this, kWalkDelay, [this] { WalkToGate(); });
}

void FirstPassengerController::WalkToGate() {
    D::Info("L086: the first passenger walks to the gate");
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(walkAnimName, 1.0f, true, false, true);
    // Speed-based, so walkSpeed is units per second, not a duration: 6 units at speed 2 take 3 s.
    // The second leg starts only when this one completes.
    tween::LocalMove(transform(), inGatePosition1, walkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        TurnIntoGate();
    });
}

void FirstPassengerController::TurnIntoGate() {
    if (auto* spine = spineController.get()) spine->SetFaceDirection(Direction::Left);
    tween::LocalMove(transform(), inGatePosition2, walkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
}

// ---- the doors

void DoorGroupController::Start() { Send<FlowMachine::SubscribeFlowEventCommand>(this); }

void DoorGroupController::OnEndEnter() {
    D::Info("L086: the gate's doors open");
    // Targets are local x values, relative to each door's parent. Either door opens even if the
    // other is missing.
    if (auto* door = leftDoor.get()) tween::LocalMoveX(*door, leftDoorTargetX, kOpenSeconds).SetEase(engine::Ease::Linear);
    if (auto* door = rightDoor.get()) tween::LocalMoveX(*door, rightDoorTargetX, kOpenSeconds).SetEase(engine::Ease::Linear);
}

// ---- the walkway

void WalkWayController::Start() {
    // CreateLines puts the copies under this parent, so it must be known first.
    if (auto* line = movingLine.get()) lineParent = line->transform().parent();
    CreateLines();
}

void WalkWayController::CreateLines() {
    auto* left = movingLineLeftMost.get();
    auto* right = movingLineRightMost.get();
    if (left && right && movingLineSource) {
        const auto l = left->position();
        const float x0 = l.x, x1 = right->position().x;
        for (int i = 0; i < numberOfLines; ++i) {
            // Dividing by the number of lines leaves the right end free: from 0 to 10 with 5 lines
            // gives 0, 2, 4, 6 and 8. A line that wraps arrives at 10, which keeps the spacing
            // even.
            const float x = x0 + static_cast<float>(i) * (x1 - x0) / static_cast<float>(numberOfLines);
            auto& copy = engine::Instantiate(*movingLineSource, engine::Vector3{x, l.y, l.z}, engine::Quaternion::identity());
            // The position above is in world space, so the copy keeps its world position when it
            // gets its parent.
            copy.transform().SetParent(lineParent.get(), true);
            movingLines.emplace_back(&copy.transform());
        }
    }
    // The line placed in the scene is hidden even if no copies could be made.
    if (auto* line = movingLine.get()) line->SetActive(false);
}

void WalkWayController::FixedUpdate() { MoveLines(); }

void WalkWayController::MoveLines() {
    auto* left = movingLineLeftMost.get();
    auto* right = movingLineRightMost.get();
    if (!left || !right) return;
    // Compared with the lines' local x, so the two markers and the lines need the same parent
    // space.
    const float leftX = left->localPosition().x, rightX = right->localPosition().x;
    for (auto& ref : movingLines) {
        auto* line = ref.get();
        if (!line) continue;
        // movingSpeed is the distance per fixed step, with no time factor; changing the fixed step
        // changes the speed seen. Wrapping happens at the left end only, so the lines have to move
        // towards smaller x.
        line->Translate({movingSpeed, 0, 0}, true);
        auto p = line->localPosition();
        if (p.x >= leftX) continue;
        // The overshoot is dropped: with ends at -5 and 5, a line reaching -5.05 goes to exactly
        // 5.
        p.x = rightX;
        line->SetLocalPosition(p);
    }
}

void WalkWayController::OnTriggerEnter2D(engine::Collider2D& other) { OnAdamEnter(other); }
void WalkWayController::OnTriggerExit2D(engine::Collider2D& other) { OnAdamExit(other); }

void WalkWayController::OnAdamEnter(engine::Collider2D& other) {
    // Adam is recognised by his controller component; other colliders send nothing.
    if (other.gameObject().GetComponent<WaitPlaneBoardingMainActorController>()) SendWhileLive(Command::WalkWayPushAdamCommand(true));
}

void WalkWayController::OnAdamExit(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<WaitPlaneBoardingMainActorController>()) SendWhileLive(Command::WalkWayPushAdamCommand(false));
}

// ---- the teleport and the follow camera

void TeleportAdamController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<WaitPlaneBoardingMainActorController>()) return;
    auto* point = preTeleportMovePoint.get();
    if (!point) return;
    // The teleport waits for this walk; without preTeleportMovePoint neither happens.
    SendWhileLive(Command::AutoMoveCommand(point->position(), static_cast<Interface::IAutoMoveCallback*>(this), false));
}

void TeleportAdamController::OnAutoMoveComplete() {
    if (auto* point = teleportPoint.get()) SendWhileLive(Command::TeleportAdamCommand(point->position()));
}

void FollowCameraController::Start() {
    virtualCamera = gameObject().GetComponent<engine::VirtualCamera>();
    // Read once while the camera still follows. Reading it at each teleport could pick up the null
    // set below if two came close together.
    if (auto* camera = virtualCamera.get()) followTarget = camera->follow();
    MorvLib::MVCContainer::Listen<Event::NotifyTeleportAdamArgs>(*this, [this](const Event::NotifyTeleportAdamArgs& e) { OnTeleportAdam(e); });
}

void FollowCameraController::OnTeleportAdam(const Event::NotifyTeleportAdamArgs&) {
    // With no target the camera doesn't chase Adam's jump; the timer gives the target back after
    // kLetGoSeconds.
    if (auto* camera = virtualCamera.get()) camera->SetFollow(nullptr);
    RxTimerExtension::AttachRxTimer(*this, kLetGoSeconds, [this] { RestoreFollowTarget(); });
}

void FollowCameraController::RestoreFollowTarget() {
    if (auto* camera = virtualCamera.get()) camera->SetFollow(followTarget.get());
}

}  // namespace Codes::Levels::L086::Container::ViewController
