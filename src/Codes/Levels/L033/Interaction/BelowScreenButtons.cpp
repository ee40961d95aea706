/*
 * Turns a touch on a button below the screen into a command, after the base interaction has run.
 * The home button sends without looking at any state, because the page manager checks the lock
 * when the event arrives. The attendant button reads the cup's state at the moment of the touch
 * and picks the refill flag from it; its subscription to that state serves only to hide it.
 */
#include "Codes/Levels/L033/Interaction/BelowScreenButtons.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L033::Interaction::BelowScreenButtons {

using Container::ECupState;
using MorvLib::Core::Logger::D;

void HomeInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    SendWhileLive(Container::Command::OpenHomeCommand());
}

void CallAttendantInteractable::OnInitialize() {
    BelowScreenButtonInteractable::OnInitialize();
    // No Skip here, unlike the cup's own subscription: the handler runs once inside this call, so
    // the object may already be inactive when OnInitialize returns.
    Container::WaitInPlaneContainer::StartingModel()->CupState.Subscribe(*this, [this](ECupState s) { OnCupStateChanged(s); });
}

void CallAttendantInteractable::OnCupStateChanged(ECupState state) {
    if (state == ECupState::IsBucket) gameObject().SetActive(false);
}

void CallAttendantInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* model = Container::WaitInPlaneContainer::LiveModel();
    if (!model) return;
    switch (model->CupState.Value()) {
        case ECupState::OnTrayWithWater: SendWhileLive(Container::Command::CallAttendantCommand(false)); break;
        case ECupState::OnTrayWithoutWater: SendWhileLive(Container::Command::CallAttendantCommand(true)); break;
        case ECupState::PickingUp:
        case ECupState::Drinking:
        case ECupState::PuttingDown: D::Err(kDrinkingError); break;
        case ECupState::Falling:
        case ECupState::Refilling: D::Err(kRefillError); break;
        case ECupState::IsBucket: break;
    }
}

}  // namespace Codes::Levels::L033::Interaction::BelowScreenButtons
