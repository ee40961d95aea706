/*
 * Carries out what a touch on the money bag, the busker's box or a seat does to the level. Each
 * handler runs the base interaction, reads the live model where its choice depends on it, and
 * changes coins or Adam's state through commands instead of writing to the model.
 */
#include "Codes/Levels/L044/Interaction/SubwayInteractables.h"

#include "Codes/Levels/L044/WaitInSubwayMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L044::Interaction {

using Container::EAdamState;
using Container::WaitInSubwayContainer;
using Container::WaitInSubwayInteractable;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
namespace Cmd = Container::Command;

void MoneyBagInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    WaitInSubwayInteractable::InteractWith(hit, actor);
    SendWhileLive(Cmd::SwitchNumCoinsCommand(value));
    D::Info("L044: Adam takes the money bag of " + std::to_string(value) + " coins");
    gameObject().SetActive(false);
}

void BuskerBoxInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    WaitInSubwayInteractable::InteractWith(hit, actor);
    auto* model = WaitInSubwayContainer::LiveModel();
    // A missing model counts as no coins and so leads to the shrug.
    const int coins = model ? model->NumCoins.Value() : 0;
    if (coins < 1) {
        D::Info("L044: Adam has no coins for the busker");
        SendWhileLive(Cmd::ShrugCommand());
        return;
    }
    D::Info("L044: Adam gives the busker " + std::to_string(coins) + " coins");
    SendWhileLive(Cmd::SwitchNumCoinsCommand(0));
}

void SeatInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    WaitInSubwayInteractable::InteractWith(hit, actor);
    auto* model = WaitInSubwayContainer::LiveModel();
    // The base interaction has already run by now, so a seat touched in another state still gives
    // its effects but moves nobody.
    if (!actor || !model || model->AdamState.Value() != EAdamState::Roaming) return;
    auto* adam = actor->GetMainController<WaitInSubwayMainActorController>();
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    // The listener is attached before the walk begins, so the arrival cannot come before it.
    // Adam's state changes on arrival, not at the touch.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] {
        SendWhileLive(Cmd::SwitchAdamStateCommand(EAdamState::Sitting));
    }));
    adam->MoveToTarget(target, true, nullptr);
}

}  // namespace Codes::Levels::L044::Interaction
