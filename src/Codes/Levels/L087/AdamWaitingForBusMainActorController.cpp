/*
 * Ties Adam's input and skin to the model's view state: InitActor readies the actor and
 * subscribes, and each later change comes back through OnAdamControlChanged.
 */
#include "Codes/Levels/L087/AdamWaitingForBusMainActorController.h"

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L087 {

using MorvLib::Core::Logger::D;

void AdamWaitingForBusMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    model_ = Container::WaitingForBusContainer::StartingModel();
    // Subscribing also delivers the current value, so the handler runs before InitActor returns;
    // at NotSplit it enables input and puts on the winter skin.
    model_->ViewState.Subscribe(*this, [this](EViewState s) { OnAdamControlChanged(s); });
    D::Info("AdamWaitingForBusMainActorController: OnInitialized");
}

void AdamWaitingForBusMainActorController::OnAdamControlChanged(EViewState state) {
    D::Info("AdamWaitingForBusMainActorController: OnAdamControlChanged");
    const bool split = state == EViewState::Split;
    SwitchInputEnabled(!split);
    // Input is already switched by here, so an actor without a spine controller misses only the
    // skin change.
    auto* spine = GetAdamSpineController();
    if (split) {
        if (spine) spine->SetSkin(kSetFireSkin);
        D::Info("AdamWaitingForBusMainActorController: SetFireSkin");
    } else {
        if (spine) spine->SetSkin(kWinterSkin);
        D::Info("AdamWaitingForBusMainActorController: DefaultSkin");
    }
}

}  // namespace Codes::Levels::L087
