/*
 * Makes the log a switch for the split screen: InteractWith joins a split screen at once, but
 * splits a joined one only after Adam's walk, through OnArrivedAtLog.
 */
#include "Codes/Levels/L087/Interaction/LogInteractable.h"

#include "Codes/Levels/L087/AdamWaitingForBusMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L087::Interaction {

using MorvLib::Core::Logger::D;
namespace Command = Container::Command;

void LogInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* model = Model();
    // Decided before the actor and target are looked up, so ending the fire-making needs neither.
    if (model && model->ViewState.Value() == EViewState::Split) {
        Send<Command::AdamSitByLogCommand>(EViewState::NotSplit);
        D::Info("LogInteractable: NotSplit");
        return;
    }
    auto* adam = actor ? actor->GetMainController<AdamWaitingForBusMainActorController>() : nullptr;
    auto* target = interactableMoveTarget.get();
    // Without Adam or a walk-to target no walk starts, and the view state is left alone.
    if (!adam || !target) return;
    adam->MoveToTarget(target, true);
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnArrivedAtLog(); }));
}

void LogInteractable::OnArrivedAtLog() {
    SendWhileLive(Command::AdamSitByLogCommand(EViewState::Split));
    D::Info("LogInteractable: Split");
}

}  // namespace Codes::Levels::L087::Interaction
