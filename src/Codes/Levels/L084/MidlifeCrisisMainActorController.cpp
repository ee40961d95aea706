/*
 * Puts a gate, spineInputEnabled, in front of the base actor's movement and interaction. While it
 * is shut, moves are dropped and an interaction can only ask for the Walking state; the toggle
 * event or Enable opens it, and Disable shuts it while hiding him. Flow supplies the level flow,
 * whose running split blocks that request.
 */
#include "Codes/Levels/L084/MidlifeCrisisMainActorController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L084/L084LevelFlow.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L084 {

using Container::MidlifeCrisisContainer;

void MidlifeCrisisMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    MorvLib::MVCContainer::Listen<Container::Event::NotifyToggleMainSpineInputArgs>(
        *this, [this](const Container::Event::NotifyToggleMainSpineInputArgs& e) { OnToggleMainSpineInput(e.enabled); });
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
        // Input is on from the start although spineInputEnabled is still false, because the press
        // that gets him out of bed must reach PerformInteraction.
        input->SwitchInputEnabled(true);
    }
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

// A found flow is kept, and the search runs again if the Ref has become empty. A current flow of
// another type makes the dynamic_cast null and leads on to the scene search. The result can still
// be null, so callers must check it.
L084LevelFlow* MidlifeCrisisMainActorController::Flow() {
    if (auto* f = flow_.get()) return f;
    if (auto* manager = Modules::GameManager::InstanceOrNull()) flow_ = dynamic_cast<L084LevelFlow*>(manager->GetCurrentFlow());
    // Before the game manager holds the level's flow (a scene started on its own), the scene's.
    if (!flow_) flow_ = engine::FindObjectOfType<L084LevelFlow>();
    return flow_.get();
}

void MidlifeCrisisMainActorController::PerformMove(engine::Vector2 direction) {
    if (spineInputEnabled) BaseAdamMainActorController::PerformMove(direction);
}

void MidlifeCrisisMainActorController::OnToggleMainSpineInput(bool enabled) {
    spineInputEnabled = enabled;
    if (!enabled) return;
    // The direction held since his input came on (in bed) was dropped while the switch was off:
    // the get-up over, it walks him now.
    if (auto* input = GetInputController()) input->ResumeHeldMove();
}

void MidlifeCrisisMainActorController::PerformInteraction() {
    if (spineInputEnabled) {
        BaseAdamMainActorController::PerformInteraction();
        return;
    }
    auto* model = MidlifeCrisisContainer::LiveModel();
    auto* flow = Flow();
    // Walking makes the level flow start a split of its own, so the request is refused while one
    // is running, and also when the model or the flow is missing.
    if (model && model->adamState.Value() == EAdamState::InBed && flow && !flow->CutsceneSplitting())
        Send<Container::Command::SwitchAdamStateCommand>(EAdamState::Walking);
}

void MidlifeCrisisMainActorController::OnEndEnter() {
    engine::tween::Kill(transform());
    if (auto* spine = GetAdamSpineController()) spine->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
}

void MidlifeCrisisMainActorController::Enable() {
    // The flag is set directly, without OnToggleMainSpineInput, so no held direction is resumed
    // here.
    spineInputEnabled = true;
    gameObject().SetActive(true);
}

void MidlifeCrisisMainActorController::Disable() {
    spineInputEnabled = false;
    gameObject().SetActive(false);
}

void MidlifeCrisisMainActorController::SetFaceDir(Direction direction) {
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(direction);
}

}  // namespace Codes::Levels::L084
