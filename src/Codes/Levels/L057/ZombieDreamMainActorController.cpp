/*
 * Ties Adam's input, pose and figure to the level's game state. Set-up collects what the handlers
 * need and subscribes to the state last; from then on each state change decides whether he can be
 * controlled, and a reset event undoes what the shooting view and his walking changed.
 */
#include "Codes/Levels/L057/ZombieDreamMainActorController.h"

#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L057 {

using Container::GameState;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void ZombieDreamMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::GameResetEventArgs>::Create(
                   this, [this](Sender, const Container::Event::GameResetEventArgs&) { OnGameReset(); }));
    // Taken at set-up, before he walks, because OnGameReset puts him back to this value.
    startLocalPosition = transform().localPosition();
    if (auto* spine = GetAdamSpineController())
        if (auto* look = spine->skeletonAnimation.get()) adamMesh = look;
    // Subscribing calls the handler at once with the current state, so the input controller and
    // adamMesh must be ready before this line.
    Container::ZombieDreamContainer::StartingModel()->CurrentState.Subscribe(*this, [this](GameState s) { OnGameStateChanged(s); });
}

void ZombieDreamMainActorController::OnGameStateChanged(GameState state) {
    SwitchInputEnabled(state == GameState::Normal);
    if (state == GameState::Normal) return;
    if (auto* mover = MoverController()) mover->Move({0, 0});
    if (auto* spine = GetAdamSpineController()) spine->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
    // Only FPS hides the figure, and a later Normal does not show it again: that is left to
    // OnGameReset.
    if (state == GameState::FPS)
        if (auto* mesh = adamMesh.get()) mesh->SetEnabled(false);
}

void ZombieDreamMainActorController::OnGameReset() {
    transform().SetLocalPosition(startLocalPosition);
    if (auto* mesh = adamMesh.get()) mesh->SetEnabled(true);
}

}  // namespace Codes::Levels::L057
