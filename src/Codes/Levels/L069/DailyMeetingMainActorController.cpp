/*
 * Ties Adam's input, visibility and movement to the meeting's control type. InitActor connects the
 * three sources he reacts to: the model's control type, the boss's catch event and the flow's
 * "End". Being caught only starts a walk; its completion asks for the walking control type, and
 * OnPlayerControlTypeChanged is what releases the lock. isControlLocked is a second barrier beside
 * the input switch, tested by both input handlers.
 */
#include "Codes/Levels/L069/DailyMeetingMainActorController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "Codes/Modules/InteractableSystem/Utility/InteractionSystemEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/RenderTweens.h"

namespace Codes::Levels::L069 {

void DailyMeetingMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        // The inner cast picks the path: the command receives the IGameInputActor base reached
        // through IDefaultCharacterActor.
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    }
    // Done before the subscription below, so that whatever OnPlayerControlTypeChanged decides
    // comes later and is not overridden here.
    SwitchInputEnabled(true);
    if (auto* model = Container::DailyMeetingContainer::StartingModel())
        model->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnPlayerControlTypeChanged(t); });
    MorvLib::MVCContainer::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, MorvLib::Module::SimpleEvent::SimpleEvent<Container::Event::NotifyBossCatchAdamBackEventArgs>::Create(
                   this, [this](MorvLib::Module::SimpleEvent::Sender sender, const Container::Event::NotifyBossCatchAdamBackEventArgs& e) {
                       OnBossCatchAdamBack(sender, e);
                   }));
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void DailyMeetingMainActorController::OnBossCatchAdamBack(MorvLib::Module::SimpleEvent::Sender,
                                                          const Container::Event::NotifyBossCatchAdamBackEventArgs&) {
    MoveBackToMeeting();
}

// Leaves the control type and isControlLocked alone, so input that arrives during the walk is
// still dropped while the office run's lock holds. Without a path or a move target nothing
// happens: no walk starts and OnMovedBack is not reached from here.
void DailyMeetingMainActorController::MoveBackToMeeting() {
    auto* path = moveBackTargetPath.get();
    auto* target = path ? path->interactableMoveTarget.get() : nullptr;
    if (!target) return;
    MoveToTarget(target, true);
    // Added once: a second run's catch does not stack a second listener.
    target->OnCompleteDisableInput(
        Modules::InteractableSystem::Utility::ActorAction::Bind(this, &DailyMeetingMainActorController::OnMovedBackFromWalk));
}

// Does not unlock Adam directly. It requests WalkSpine, and the handler of the model's change
// shows him, switches his input on and clears the lock together.
void DailyMeetingMainActorController::OnMovedBack() {
    UnlockAchievement("L069_A0");
    Send<Container::Command::ChangePlayerControlTypeCommand>(EPlayerControlType::WalkSpine);
}

void DailyMeetingMainActorController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    switch (type) {
        case EPlayerControlType::OfficeRun:
            SwitchInputEnabled(false);
            isControlLocked = true;
            break;
        case EPlayerControlType::LaserPointer:
            gameObject().SetActive(false);
            SwitchInputEnabled(false);
            // Locked too: the pickup walk's freeze release switches his input back on after
            // arrival, and the hidden Adam (and his shadow) must not walk with the dot.
            isControlLocked = true;
            break;
        // Undoes everything the other two cases set, including the hiding that only the laser
        // pointer does, so it is a valid way back from either.
        case EPlayerControlType::WalkSpine:
            gameObject().SetActive(true);
            SwitchInputEnabled(true);
            isControlLocked = false;
            break;
    }
}

void DailyMeetingMainActorController::PerformMove(engine::Vector2 direction) {
    if (isControlLocked) return;
    BaseAdamMainActorController::PerformMove(direction);
    // The shadow gets the same direction right after Adam's own move. Placed behind the lock test,
    // it stands still whenever he does not accept moves.
    if (auto* shadowMover = shadowSpineMover.get()) shadowMover->Move(direction);
}

void DailyMeetingMainActorController::PerformInteraction() {
    if (isControlLocked) return;
    BaseAdamMainActorController::PerformInteraction();
}

// Either a missing spine controller or a missing skeleton animation leaves the figure null, and
// the fade is then skipped.
void DailyMeetingMainActorController::OnEndEnter() {
    auto* spine = GetAdamSpineController();
    if (auto* figure = spine ? spine->skeletonAnimation.get() : nullptr) {
        // The renderer's own material: the shared one stays as it is for later visits.
        engine::tween::MaterialFloat(*figure, projectorReplaceProperty, 0.0f, screenFadeDuration);
    }
}

}  // namespace Codes::Levels::L069
