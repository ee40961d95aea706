/*
 * Runs Adam: input moves him or makes him interact or cheer, and AdamState together with
 * refereeAlertLockout decides which input counts. InitActor subscribes to the model and the events
 * before input is enabled. TakeBaton later sends him either into a theft, which can lead to a
 * chase and a beating, or into the final run with its End and Exit states. After a beating he is
 * inactive until OnMoveAdam puts him back, and his walk to the recovery target ends with
 * WalkingAround.
 */
#include "Codes/Levels/L011/WaitForBatonMainActorController.h"

#include <string>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L011 {

using Container::EAdamState;
using Container::EAdamType;
using Container::ECheerleaderAction;
using Container::ELane;
using Container::ERefereeState;
using Container::WaitingAreaTriggerLocator;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

void WaitForBatonMainActorController::Play(const std::string& clip) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void WaitForBatonMainActorController::FaceRight(bool right) {
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(right ? Direction::Right : Direction::Left);
}

// The base version is called directly because this class's PerformMove would drop the call during
// a lockout or a steal, and inside the ready zone it would also change ready and the clip.
void WaitForBatonMainActorController::StopWalking() { BaseAdamMainActorController::PerformMove({0, 0}); }

void WaitForBatonMainActorController::ShowBaton(const engine::Ref<engine::GameObject>& baton, bool shown) {
    if (auto* b = baton.get()) b->SetActive(shown);
}

void WaitForBatonMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    Play("Ready");
    FaceRight(true);
    ShowBaton(topBaton, false);
    ShowBaton(middleBaton, false);
    ShowBaton(bottomBaton, false);
    ready = true;
    if (auto* model = Model()) {
        model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
        model->RefereeState.Subscribe(*this, [this](ERefereeState s) { OnRefereeStateChanged(s); });
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyStartUntieShoelacesArgs>::Create(
                   this, [this](Sender, const Event::NotifyStartUntieShoelacesArgs& a) { OnStartUntieShoelaces(a.lane); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBeatUpAdamArgs>::Create(this, [this](Sender, const Event::NotifyBeatUpAdamArgs&) { OnBeatUpAdam(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMoveAdamArgs>::Create(
                   this, [this](Sender, const Event::NotifyMoveAdamArgs& a) { OnMoveAdam(a.position, a.adamType); }));
    // The waiting areas' contacts arrive through OnTriggerEnter2D / OnTriggerExit2D.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    // Input is enabled only after the subscriptions above, so an early press can't cause an event
    // that Adam doesn't hear yet.
    SwitchInputEnabled(true);
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void WaitForBatonMainActorController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<WaitingAreaTriggerLocator>()) inReadyZone = true;
}

void WaitForBatonMainActorController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<WaitingAreaTriggerLocator>()) inReadyZone = false;
}

void WaitForBatonMainActorController::PerformMove(engine::Vector2 input) {
    if (refereeAlertLockout) return;
    auto* model = Model();
    const EAdamState state = model ? model->AdamState.Value() : EAdamState::WalkingAround;
    switch (state) {
        case EAdamState::Cheering:
        case EAdamState::StealingBaton: return;
        case EAdamState::WalkingAround: break;
        default: throw std::out_of_range("");
    }
    BaseAdamMainActorController::PerformMove(input);
    // Outside the ready zone the base move is all that happens: ready, the clip and the shadow
    // change only inside it.
    if (!inReadyZone) return;
    // A zero input means he has stopped, and it is what sets ready; any other input in the zone
    // takes that back.
    if (input.x == 0.0f && input.y == 0.0f) {
        ready = true;
        Play("Ready");
        FaceRight(true);
        if (auto* shadow = runnerShadow.get()) shadow->RevertSize();
    } else {
        ready = false;
        if (auto* shadow = runnerShadow.get()) shadow->ToStandingSize();
    }
}

void WaitForBatonMainActorController::PerformInteraction() {
    if (refereeAlertLockout) return;
    auto* model = Model();
    const EAdamState state = model ? model->AdamState.Value() : EAdamState::WalkingAround;
    switch (state) {
        case EAdamState::WalkingAround: BaseAdamMainActorController::PerformInteraction(); break;
        case EAdamState::Cheering:
            // While he cheers, the interaction input is the way back to walking; it starts no new
            // interaction.
            ModelViewControllerExtension::SendCommand(*this, Command::SwitchAdamStateCommand(EAdamState::WalkingAround));
            break;
        case EAdamState::StealingBaton: break;
        default: throw std::out_of_range("");
    }
}

void WaitForBatonMainActorController::OnStartPerformUp(bool pressed) {
    // Only the press counts; a release arrives as false and would otherwise ask for a second
    // cheer.
    if (pressed) PerformCheer(ECheerleaderAction::Up);
}
void WaitForBatonMainActorController::OnStartPerformDown(bool pressed) {
    if (pressed) PerformCheer(ECheerleaderAction::Down);
}
void WaitForBatonMainActorController::OnStartPerformLeft(bool pressed) {
    if (pressed) PerformCheer(ECheerleaderAction::Left);
}
void WaitForBatonMainActorController::OnStartPerformRight(bool pressed) {
    if (pressed) PerformCheer(ECheerleaderAction::Right);
}

// One pose at a time: cheerLockout drops further presses until the timer has run for
// cheerPoseTime, so AdamCheerCommand goes out at most once in that span.
void WaitForBatonMainActorController::PerformCheer(ECheerleaderAction action) {
    Container::CheckedEnum(action, 4, "action");
    auto* model = Model();
    if (!model || model->AdamState.Value() != EAdamState::Cheering || cheerLockout) return;
    cheerLockout = true;
    Play(Container::CheerPoseClip(action));
    ModelViewControllerExtension::SendCommand(*this, Command::AdamCheerCommand(action));
    RxTimerExtension::AttachRxTimer(*this, cheerPoseTime, [this] {
        if (auto* spine = GetAdamSpineController()) spine->Act(EActionType::Idle);
        cheerLockout = false;
    });
}

void WaitForBatonMainActorController::OnAdamStateChanged(EAdamState state) {
    auto* spine = GetAdamSpineController();
    switch (Container::CheckedEnum(state, 3, "adamState")) {
        case EAdamState::WalkingAround:
            if (spine) spine->SetSkin("Adam_Young_Gym");
            break;
        case EAdamState::Cheering:
            if (spine) spine->SetSkin("Adam_Young_Gym_Pom");
            FaceRight(false);
            break;
        case EAdamState::StealingBaton: break;
    }
}

// The lane decides what the baton means. Bottom and Top count as a theft and end in StealBaton;
// Middle moves the flow to End and, when the run is over, to Exit.
void WaitForBatonMainActorController::TakeBaton(ELane sourceLane) {
    Container::CheckedEnum(sourceLane, 3, "sourceLane");
    StopWalking();
    Play("Run");
    FaceRight(true);
    switch (sourceLane) {
        case ELane::Bottom:
            ShowBaton(bottomBaton, true);
            StealBaton(sourceLane);
            break;
        case ELane::Top:
            ShowBaton(topBaton, true);
            StealBaton(sourceLane);
            break;
        case ELane::Middle: {
            ShowBaton(middleBaton, true);
            auto* manager = Modules::GameManager::InstanceOrNull();
            // The cast gives null when there is no manager or the flow is of another type. The Ref
            // is captured so that Exit goes to the flow found at the hand-over, and a flow
            // destroyed during the run reads as null instead of dangling.
            engine::Ref<FlowMachine::BaseStateMainFlow> flow(
                dynamic_cast<FlowMachine::BaseStateMainFlow*>(manager ? manager->GetCurrentFlow() : nullptr));
            ModelViewControllerExtension::SendCommand(*this, Common::FrameworkContainer::TriggerStateCommand("End", flow.get()));
            Gameplay::RunLocalX(transform(), runEndX, runSpeed).OnComplete(*this, [this, flow] {
                ModelViewControllerExtension::SendCommand(*this, Common::FrameworkContainer::TriggerStateCommand("Exit", flow.get()));
            });
            break;
        }
    }
}

void WaitForBatonMainActorController::StealBaton(ELane lane) {
    D::Log(std::string("Stole baton in lane ") + EngineEnumName(lane) + "!");
    // BatonStolenCommand names the robbed lane, which lets the anchor of that lane react. The
    // StealingBaton state then shuts out movement and interaction, so input can't disturb the run.
    ModelViewControllerExtension::SendCommand(*this, Command::BatonStolenCommand(lane));
    ModelViewControllerExtension::SendCommand(*this, Command::SwitchAdamStateCommand(EAdamState::StealingBaton));
    Gameplay::RunLocalX(transform(), runEndX, runSpeed);
    UnlockAchievement("L011_A2");
}

void WaitForBatonMainActorController::OnEndEnter() {
    FaceRight(true);
    // The time is fixed at 1.5 s whatever the distance, unlike RunLocalX, whose time grows with
    // the distance.
    tween::LocalMoveX(transform(), 21.0f, 1.5f).SetEase(engine::Ease::Linear);
}

void WaitForBatonMainActorController::OnRefereeStateChanged(ERefereeState state) {
    switch (Container::CheckedEnum(state, 3, "refereeState")) {
        case ERefereeState::Watching:
        case ERefereeState::Distracted: return;
        case ERefereeState::Alerted: break;
    }
    ready = false;
    // The lockout is set before the walk starts and lifted when it completes, so input can't move
    // him in between; StopWalking still works, as it goes past the check in PerformMove.
    refereeAlertLockout = true;
    StopWalking();
    FaceRight(true);
    if (auto* spine = GetAdamSpineController()) spine->Act(EActionType::Walk);
    Gameplay::RunLocalX(transform(), transform().localPosition().x + refereeAlertWalkDistX, refereeAlertWalkSpeed)
        .OnComplete(*this, [this] {
            refereeAlertLockout = false;
            if (auto* spine = GetAdamSpineController()) spine->Act(EActionType::Idle);
        });
}

void WaitForBatonMainActorController::OnStartUntieShoelaces(ELane lane) {
    Play("UntieShoelaces");
    if (auto* shadow = runnerShadow.get()) shadow->RevertSize();
    // The referee is checked when the untying is done, not when it starts: one who looks back in
    // the meantime still catches Adam. Caught, he raises the alert and the laces stay as they are;
    // otherwise, also without a model, the command for the lane goes out.
    RxTimerExtension::AttachRxTimer(*this, untyingDuration, [this, lane] {
        if (auto* spine = GetAdamSpineController()) spine->Act(EActionType::Idle);
        if (auto* shadow = runnerShadow.get()) shadow->ToStandingSize();
        auto* model = Model();
        if (model && model->RefereeState.Value() == ERefereeState::Watching)
            ModelViewControllerExtension::SendCommand(*this, Command::SwitchRefereeStateCommand(ERefereeState::Alerted));
        else
            ModelViewControllerExtension::SendCommand(*this, Command::UntieShoelacesCommand(lane));
    });
}

void WaitForBatonMainActorController::OnBeatUpAdam() {
    // With the object inactive, an anchor's Update finds no Adam to chase. The kill below ends his
    // run, so he isn't still being carried along when he comes back.
    gameObject().SetActive(false);
    tween::Kill(transform());
    ShowBaton(topBaton, false);
    ShowBaton(middleBaton, false);
    ShowBaton(bottomBaton, false);
}

void WaitForBatonMainActorController::OnMoveAdam(const engine::Vector3& position, EAdamType type) {
    // Moves of another type, such as the BeatUp one the anchor sends after a beating, don't
    // concern him and leave him inactive.
    if (type != EAdamType::Main) return;
    gameObject().SetActive(true);
    transform().SetPosition(position);
    auto* target = recoveryWalk.get();
    if (!target) return;
    // The state changes only on arrival. Until then StealingBaton, if still set, keeps PerformMove
    // and PerformInteraction from cutting the recovery walk short.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] {
        ModelViewControllerExtension::SendCommand(*this, Command::SwitchAdamStateCommand(EAdamState::WalkingAround));
    }));
    MoveToTarget(target, true);
}

}  // namespace Codes::Levels::L011
