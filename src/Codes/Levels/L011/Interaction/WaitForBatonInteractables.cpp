/*
 * Turns a touch into a walk and the walk's end into a command. InteractWith hangs a handler on the
 * walk-to target and sends Adam there; only on arrival does the command for the shoelaces or the
 * cheering go out. The pom-poms also watch AdamState, which hides or shows their group.
 */
#include "Codes/Levels/L011/Interaction/WaitForBatonInteractables.h"

#include "Codes/Levels/L011/WaitForBatonMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L011::Interaction {

using Container::EAdamState;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace Command = Container::Command;

namespace {
WaitForBatonMainActorController* MainActorOf(InteractableActor* actor) {
    return actor ? actor->GetMainController<WaitForBatonMainActorController>() : nullptr;
}
}  // namespace

void AnchorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* adam = MainActorOf(actor);
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    // Set before MoveToTarget, so the handler is in place however short the walk is.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] {
        // The anchor may have set off while Adam was walking; its StartRunning deactivates the
        // laces' object, and the untying is then dropped.
        if (!gameObject().activeInHierarchy() || !enabled()) return;
        ModelViewControllerExtension::SendCommand(*this, Command::StartUntieShoelacesCommand(anchorLane));
    }));
    adam->MoveToTarget(target, true);
}

void PomPomInteractable::OnInitialize() {
    model_ = Model();
    if (!model_) return;
    // Following the state rather than the arrival brings the pom-poms back however the cheering
    // ends.
    model_->AdamState.Subscribe(*this, [this](EAdamState state) {
        if (auto* group = pomPomGroup.get()) group->SetActive(state != EAdamState::Cheering);
    });
}

void PomPomInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = MainActorOf(actor);
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnReachedPomPoms(); }));
    adam->MoveToTarget(target, true);
}

void PomPomInteractable::OnReachedPomPoms() {
    ModelViewControllerExtension::SendCommand(*this, Command::SwitchAdamStateCommand(EAdamState::Cheering));
}

}  // namespace Codes::Levels::L011::Interaction
