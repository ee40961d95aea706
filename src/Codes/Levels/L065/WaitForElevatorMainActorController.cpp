/*
 * Moves and dresses Adam through the lobby, the walk into the lift, the fall and the stairwell.
 * InitActor connects him to the standing place, the falling event and the input; from then on
 * PerformMove picks his front or back look from the move input. The scripted walks and the fall
 * take the input away and finish in a callback or timer: the two walks then send a flow state, and
 * the intro walk and the fall give the input back.
 */
#include "Codes/Levels/L065/WaitForElevatorMainActorController.h"

#include <cmath>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InteractableSystem/Utility/InteractionSystemEvent.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L065 {

using Container::EStandingPlace;
using Modules::InteractableSystem::Utility::ActorAction;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using Scriptables::EActionType;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;

namespace {
// Without a game manager the state still goes out, with a null flow.
void SendFlowState(Container::WaitForElevatorContainerUser& user, const char* state) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    user.SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(state, manager ? manager->GetCurrentFlow() : nullptr));
}
}  // namespace

void WaitForElevatorMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    auto* adam = Container::WaitForElevatorContainer::StartingModel<Container::Model::AdamModel>();
    adam->StandingPlace.Subscribe(*this, [this](EStandingPlace p) { OnStandingPlaceChanged(p); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::BrokenElevatorFallingArgs>::Create(
                   this, [this](Sender, const Container::Event::BrokenElevatorFallingArgs& args) { OnBrokenElevatorFalling(args); }));
    if (auto* input = GetInputController()) {
        // The inner cast fixes the base through which IGameInputActor is reached.
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    }
}

void WaitForElevatorMainActorController::Look(const char* skin, const char* config) {
    auto* spine = GetAdamSpineController();
    if (!spine) return;
    spine->SetSkin(skin);
    spine->RebindCharacterConfig(config);
}

void WaitForElevatorMainActorController::PerformMove(engine::Vector2 input) {
    auto* adam = ModelOf<Container::Model::AdamModel>();
    // Compares the squared length, so no root is needed: 1e-10 stands for a length of 1e-5. An
    // input of (0.001, 0) gives 1e-6 and counts as moving.
    const bool still = input.x * input.x + input.y * input.y < 1e-10f;
    if (adam && adam->IsInFrontOfElevator.Value() && still)
        LookBack();
    else
        Look(kFrontSkin, kFrontConfig);
    // The lockout holds back only the movement; the look chosen above still follows the input.
    if (!movementLocked) BaseAdamMainActorController::PerformMove(input);
}

void WaitForElevatorMainActorController::LookBack() {
    Look(kBackSkin, kBackConfig);
    if (auto* spine = GetAdamSpineController()) {
        spine->ActInstantly(EActionType::Idle);
        spine->SetFaceDirection(Direction::Right);
    }
}

void WaitForElevatorMainActorController::DoIntroWalk() {
    auto* target = introWalk.get();
    if (target) {
        // Clearing first means a repeated call leaves one handler on the target, so the completion
        // runs once per walk.
        target->onMoveCompleted.Clear();
        target->onMoveCompleted.AddUnique(ActorAction::Bind(this, [this](engine::Transform*, auto*) { OnIntroWalkCompleted(); }));
    }
    MoveToTarget(target, true);
}

void WaitForElevatorMainActorController::OnIntroWalkCompleted() {
    // The walk's freeze gives the input back as it was when the walk began (off) once this
    // completion has run, so the input goes on, and "Interaction" follows, right after it.
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] {
        SwitchInputEnabled(true);
        LookBack();
        SendFlowState(*this, FlowMachine::StateMachineDefaultDefines::Interaction.c_str());
    });
}

void WaitForElevatorMainActorController::WalksToElevatorEnd() {
    // A trigger has no solid contacts, so colliders on the way do not block Adam while the tween
    // moves him.
    if (auto* c = capsuleCollider.get()) c->SetIsTrigger(true);
    SwitchInputEnabled(false);
    if (auto* mover = MoverController()) mover->Move({0, 0});
    auto* target = isInCrowd ? inCrowdElevatorTarget.get() : mainElevatorTarget.get();
    // The target for the chosen case must be set in the scene. Without it this return skips the
    // tween, so "End" is not sent and the input stays off.
    if (!target) {
        D::Err("L065: Adam has no place inside the lift to walk to");
        return;
    }
    const auto from = transform().position();
    const auto to = target->position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    // Distance over speed, measured on x and y only: 3 across and 4 up make 5 units, which take 5
    // s at speed 1 and 2.5 s at speed 2. A speed of zero or less counts as 1, which avoids
    // dividing by zero.
    const float duration = std::sqrt(dx * dx + dy * dy) / (tweenWalkSpeed > 0 ? tweenWalkSpeed : 1.0f);
    D::Info(engine::Format("L065: Adam walks into the lift ({0:0.00} s)", duration));
    // The tween keeps the starting z, so the walk does not change Adam's depth.
    engine::tween::Move(transform(), {to.x, to.y, from.z}, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        OnReachedElevatorEnd();
    });
    Look(kBackSkin, kBackConfig);
    if (auto* spine = GetAdamSpineController()) {
        spine->Act(EActionType::Walk);
        // Equal x values give Right; only a target further left turns him.
        spine->SetFaceDirection(to.x < from.x ? Direction::Left : Direction::Right);
    }
    Send<Container::Command::ResetDoorWaitTimerCommand>();
}

void WaitForElevatorMainActorController::OnReachedElevatorEnd() {
    LookBack();
    SendFlowState(*this, FlowMachine::StateMachineDefaultDefines::End.c_str());
}

void WaitForElevatorMainActorController::OnBrokenElevatorFalling(const Container::Event::BrokenElevatorFallingArgs& args) {
    if (auto* c = capsuleCollider.get()) c->SetIsTrigger(true);
    // Read before SetParent replaces it, because the timer below puts Adam back under this parent.
    parentBeforeFall_ = transform().parent();
    if (args.ElevatorContainer) transform().SetParent(args.ElevatorContainer, true);
    SwitchInputEnabled(false);
    if (auto* mover = MoverController()) mover->Move({0, 0});
    // The fall sets the counter without the achievement test. Crossing floor -3 or -1 next is one
    // step away and unlocks nothing, while floor 1 is three away and does.
    curFloorNum = -2;
    // Parent, collider and input are restored together once the fall and the stagger are over: a 2
    // s fall with the default 0.5 s stagger gives 2.5 s.
    RxTimerExtension::AttachRxTimer(*this, args.Duration + staggerTime, [this] {
        transform().SetParent(parentBeforeFall_.get(), true);
        if (auto* c = capsuleCollider.get()) c->SetIsTrigger(false);
        SwitchInputEnabled(true);
    });
}

// The normal look is restored only after a stairwell visit, which inShadow remembers. A change
// from L1 to B3 therefore leaves material and shadow untouched.
void WaitForElevatorMainActorController::OnStandingPlaceChanged(EStandingPlace place) {
    if (place == EStandingPlace::StairsRoom) {
        inShadow = true;
        if (auto* o = overrideSpineMaterial.get()) o->ToggleMaterial(true);
        if (auto* s = adamShadow.get()) s->SetColor(inDarknessShadowColor);
    } else if (inShadow) {
        inShadow = false;
        if (auto* o = overrideSpineMaterial.get()) o->ToggleMaterial(false);
        if (auto* s = adamShadow.get()) s->SetColor(defaultShadowColor);
    }
}

// The counter moves on after the test, so a jump is judged once: going from 5 to 8 unlocks, and 8
// to 7 afterwards does not.
void WaitForElevatorMainActorController::ChangeCurFloor(int floor) {
    if (std::abs(curFloorNum - floor) > 1) UnlockAchievement("L065_A0");
    curFloorNum = floor;
}

void WaitForElevatorMainActorController::SetSortingGroupOrder(int order) {
    if (auto* g = adamSortingGroup.get()) g->SetSortingOrder(order);
}

void WaitForElevatorMainActorController::ChangeLayer() {
    if (auto* g = adamSortingGroup.get()) g->SetSortingLayerName(Brinvale::Constants::SortingLayerName::Background);
    D::Info("Change Adam Layer");
}

void WaitForElevatorMainActorController::UndoChangeLayer() {
    auto* body = rb2d.get();
    // A zone exit that comes while the body is missing or not simulated is ignored, so Adam keeps
    // his current layer. ChangeLayer has no such test.
    if (!body || !body->simulated()) return;
    if (auto* g = adamSortingGroup.get()) g->SetSortingLayerName(Brinvale::Constants::SortingLayerName::Middle);
    D::Info("Undo Change Adam Layer");
}

}  // namespace Codes::Levels::L065
