/*
 * Turns touches on the waiting room's door, seats and hidden phone into commands on the level's
 * container. Door and seat share one path: the base handling runs, Adam is sent walking, and his
 * new state is sent from the arrival callback. The phone starts no walk here and acts within the
 * touch itself. The level flow answers the new Adam state, while a seat's side travels as a
 * separate event.
 */
#include "Codes/Levels/L080/Interaction/HospitalInteractables.h"

#include <stdexcept>

#include "Codes/Levels/L080/AdamInHospitalMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"

namespace Codes::Levels::L080::Interaction {

using Container::EAdamState;
using Container::ESeatPosition;
using Modules::InteractableSystem::Actors::InteractableActor;
namespace Command = Container::Command;

namespace {
// Walks Adam to the item's move target; `reached` runs once he is there.
template <class TItem>
void WalkAdamTo(TItem& item, InteractableActor* actor, void (TItem::*reached)()) {
    if (!actor) return;
    auto* adam = actor->GetMainController<AdamInHospitalMainActorController>();
    if (!adam) return;
    auto* target = item.interactableMoveTarget.get();
    // The handler is registered before MoveToTarget, so even a walk that ends at once finds it in
    // place. Without a target nothing is registered, and the item's reached method is not called
    // from here.
    if (target) target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(&item, [&item, reached] { (item.*reached)(); }));
    adam->MoveToTarget(target, true);
}
}  // namespace

void DoorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    Modules::InteractableSystem::Interactables::InteractableItemStatic::InteractWith(hit, actor);
    WalkAdamTo(*this, actor, &DoorInteractable::OnDoorReached);
}

void DoorInteractable::OnDoorReached() { Send<Command::SwitchAdamStateCommand>(EAdamState::Looking); }

void SeatInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    Modules::InteractableSystem::Interactables::InteractableItemStatic::InteractWith(hit, actor);
    WalkAdamTo(*this, actor, &SeatInteractable::OnSeatReached);
}

void SeatInteractable::OnSeatReached() {
    switch (seatType) {
        case ESeatType::Meditation:
            Send<Command::SwitchAdamStateCommand>(EAdamState::Meditating);
            return;
        case ESeatType::LeftNormal:
            // The state goes first and the side second. Commands run at once, so listeners have
            // already handled Sitting when the side arrives.
            Send<Command::SwitchAdamStateCommand>(EAdamState::Sitting);
            Send<Command::SetSeatPositionCommand>(ESeatPosition::Left);
            return;
        case ESeatType::RightNormal:
            Send<Command::SwitchAdamStateCommand>(EAdamState::Sitting);
            Send<Command::SetSeatPositionCommand>(ESeatPosition::Right);
            return;
    }
    // Reached only with a seatType outside the enumeration, since each named seat returns above.
    throw std::out_of_range("seatType");
}

void HiddenPhoneInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    Modules::InteractableSystem::Interactables::InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = actor->GetMainController<AdamInHospitalMainActorController>();
    // The ring stops even if Adam's controller is not found; only the turn at the end needs him.
    Send<Command::ToggleHiddenPhoneRingCommand>(false);
    if (!achievementUnlocked) UnlockPhoneAchievement();
    if (adam) adam->LookBack();
}

void HiddenPhoneInteractable::UnlockPhoneAchievement() {
    // The flag is set before the command whose listeners run at once, and it makes InteractWith
    // skip this method on later answers. Two answered rings therefore raise NoiseSourcesTriggered
    // by 1, not 2.
    achievementUnlocked = true;
    Common::Kit::UnlockAchievement("L080_A0", kUnlockAfterLine);
    Send<Command::IncrementNoiseSourcesTriggeredCommand>();
}

}  // namespace Codes::Levels::L080::Interaction
