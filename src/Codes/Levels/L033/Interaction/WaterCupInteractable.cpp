/*
 * Drives the cup through a drink and a refill by passing control between touches, timers and the
 * shared cup state. A touch on the full cup starts a chain of callbacks (MoveToTarget, ReachCup,
 * PickUpCup) that ends by setting Drinking; the way back starts when PuttingDown arrives from the
 * model and ends in PutDown's timer. Touches are held off in two ways: by disabling the collider
 * and by the state switch in InteractWith.
 */
#include "Codes/Levels/L033/Interaction/WaterCupInteractable.h"

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L033::Interaction {

using Container::ECupState;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void WaterCupInteractable::OnInitialize() {
    WaitInPlaneInteractable::OnInitialize();
    Container::WaitInPlaneContainer::StartingModel()->CupState.Skip(1).Subscribe(*this, [this](ECupState s) { OnCupStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyCallAttendantArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyCallAttendantArgs&) { OnCallAttendant(); }));
}

void WaterCupInteractable::Trigger(int id) {
    if (auto* a = cupAnimator.get()) a->SetTrigger(id);
}

void WaterCupInteractable::SetTouchable(bool on) {
    if (auto* c = interactableTrigger.get()) c->SetEnabled(on);
}

bool WaterCupInteractable::IsTouchable() const {
    auto* c = interactableTrigger.get();
    // A missing collider reads as untouchable, in line with SetTouchable, which then does nothing.
    return c && c->enabled();
}

void WaterCupInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitInPlaneInteractable::InteractWith(hit, actor);
    if (!actor) return;
    auto* model = Container::WaitInPlaneContainer::LiveModel();
    if (!model) return;
    switch (model->CupState.Value()) {
        case ECupState::OnTrayWithoutWater: Wobble(); break;
        case ECupState::OnTrayWithWater: {
            if (!handLookedUp_) {
                // Set before the lookup, so a failed search is remembered too: later touches, even
                // by another actor, go straight to the error below without searching again.
                handLookedUp_ = true;
                hand = actor->GetMainController<WaitInPlaneMainActorController>();
            }
            auto* h = hand.get();
            if (!h) {
                MorvLib::Core::Logger::D::Err("[" + gameObject().name() + "] the touching actor has no hand (WaitInPlaneMainActorController): no drink");
                return;
            }
            // The cup state stays OnTrayWithWater during the glide and the punch; nothing in this
            // chain sets PickingUp.
            h->MoveToTarget(transform().position(), handMoveSpeed, [this] { ReachCup(); });
            break;
        }
        default: break;
    }
}

void WaterCupInteractable::ReachCup() {
    if (auto* h = hand.get()) h->PunchOut(handPunchScale, handPunchTime);
    // Waits as long as the punch lasts, so the cup moves only once the hand is done. With the
    // defaults, Drinking follows 0.15 + 0.75 = 0.9 s after the hand arrives.
    RxTimerExtension::AttachRxTimer(*this, handPunchTime, [this] { PickUpCup(); });
}

void WaterCupInteractable::PickUpCup() {
    Trigger(kPickUp);
    SetTouchable(false);
    RxTimerExtension::AttachRxTimer(*this, drinkWaterDelay, [this] { SendWhileLive(Container::Command::SwitchCupStateCommand(ECupState::Drinking)); });
}

// Serves both the touched empty cup and the freshly filled one. For the latter the timer matters
// most: it turns the collider back on after OnCallAttendant turned it off.
void WaterCupInteractable::Wobble() {
    Trigger(kWobble);
    SetTouchable(false);
    RxTimerExtension::AttachRxTimer(*this, wobbleLockoutTime, [this] { SetTouchable(true); });
}

void WaterCupInteractable::PutDown() {
    // The collider is on again before the state is OnTrayWithoutWater; a touch in between finds
    // PuttingDown and falls to the default case of InteractWith.
    SetTouchable(true);
    Trigger(kPutDown);
    RxTimerExtension::AttachRxTimer(*this, putDownTime, [this] {
        SendWhileLive(Container::Command::SwitchCupStateCommand(ECupState::OnTrayWithoutWater));
        if (auto* h = hand.get()) h->PunchIn(handPunchTime);
    });
}

void WaterCupInteractable::OnCupStateChanged(ECupState state) {
    switch (state) {
        case ECupState::OnTrayWithWater: Wobble(); break;
        case ECupState::PuttingDown: PutDown(); break;
        case ECupState::Falling: Trigger(kFallDown); break;
        case ECupState::IsBucket:
            SetTouchable(false);
            Trigger(kBucket);
            break;
        default: break;
    }
}

void WaterCupInteractable::OnCallAttendant() {
    auto* model = Container::WaitInPlaneContainer::LiveModel();
    // The state decides here, not the event's refill flag: a call while the cup is full leaves it
    // touchable.
    if (model && model->CupState.Value() == ECupState::OnTrayWithoutWater) SetTouchable(false);
}

}  // namespace Codes::Levels::L033::Interaction
