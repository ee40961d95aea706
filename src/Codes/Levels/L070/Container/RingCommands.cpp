/*
 * Swaps rings between pillow, hand and ground by showing and hiding objects that already exist;
 * only the dropped ring is a new copy. The commands find the pillow rings and the falling template
 * through interfaces of the current flow.
 */
#include "Codes/Levels/L070/Container/RingCommands.h"

#include "Codes/Levels/L070/Gameplay/Interface/RingInterfaces.h"
#include "Codes/Modules/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L070::Container::Command {

namespace {
// The game's current level flow as the interface a ring command needs, or null.
template <class TInterface>
TInterface* CurrentFlowAs() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    // A flow that lacks the interface gives null as well, so the pick, put-back and drop commands
    // do nothing under such a flow.
    return manager ? dynamic_cast<TInterface*>(manager->currentFlow.get()) : nullptr;
}
void ShowRing(RingItemData* ring, bool shown) {
    if (ring) ring->gameObject().SetActive(shown);
}
}  // namespace

void PickRingFromPillowCommand::OnExecute() {
    if (auto* pillow = CurrentFlowAs<Gameplay::Interface::IPillowRingDataGetter>()) ShowRing(pillow->GetPillowRingItemData(ringType), false);
}

void PutBackRingOnPillowCommand::OnExecute() {
    auto* hand = ringItemData.get();
    if (!hand) return;
    auto* pillow = CurrentFlowAs<Gameplay::Interface::IPillowRingDataGetter>();
    if (!pillow) return;
    ShowRing(pillow->GetPillowRingItemData(hand->GetRingType()), true);
    ShowRing(hand, false);
}

void DropOffRingOnGroundCommand::OnExecute() {
    auto* hand = ringItemData.get();
    if (!hand) return;
    auto* dropping = CurrentFlowAs<Gameplay::Interface::IDroppingRingDataGetter>();
    if (!dropping) return;
    const auto* falling = dropping->GetDroppingRingItemData(hand->GetRingType());
    // Leaving before the hand ring is hidden keeps the ring in the hand when there is no template
    // to copy.
    if (!falling || !falling->prefab) return;
    auto& copy = engine::Instantiate(*falling->prefab, hand->transform().position(), hand->transform().rotation());
    (void)copy;
    ShowRing(hand, false);
}

void RingDroppedOnGroundCommand::OnExecute() {
    auto* pillow = CurrentFlowAs<Gameplay::Interface::IPillowRingDataGetter>();
    // The event goes out even without a pillow, then with a null ring.
    Kit::SendEvent(*this, Event::NotifyDropOffRingHitOnGroundArgs(pillow ? pillow->GetPillowRingItemData(ringType) : nullptr));
}

}  // namespace Codes::Levels::L070::Container::Command
