/*
 * Turns press and release input into ring and bubble commands for the wedding. A press looks up
 * what lies under the hand and records it in heldRing or isHoldingBubble; the release reads those
 * two fields to choose what to send, then clears them. The rings in onHandRings are the hand's own
 * objects, matched to the pillow's by type. Whether a released ring lands on the pillow is decided
 * by the current flow.
 */
#include "Codes/Levels/L070/WeddingHandMainActorController.h"

#include "Codes/Levels/L070/Container/RingCommands.h"
#include "Codes/Levels/L070/Container/ViewController/VicarController.h"
#include "Codes/Levels/L070/Gameplay/Interface/RingInterfaces.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L070 {

using Container::EPlayerControlType;
using Gameplay::Interactable::RingItemData;
using MorvLib::Core::Logger::D;

// The base class is set up first, and the hand's collider is then taken from the interactable
// actor's object; without that actor handCollider stays empty.
void WeddingHandMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* actor = interactableActor.get()) handCollider = actor->gameObject().GetComponent<engine::Collider2D>();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    // Subscribed after the input is switched on, so a control type reported during the
    // subscription is not overwritten by that default.
    Container::WaitInWeddingContainer::StartingModel()->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnControlTypeChanged(t); });
    OpenHand();
}

void WeddingHandMainActorController::OnControlTypeChanged(EPlayerControlType type) { SwitchInputEnabled(type == EPlayerControlType::Hand); }

void WeddingHandMainActorController::PerformInteraction(bool isPressed) {
    if (isPressed) {
        CloseHand();
        TryGrab();
        return;
    }
    // Does nothing when no ring is held, so a release after an empty grab only opens the hand.
    ReleaseRing();
    if (isHoldingBubble) {
        Send<Container::Command::GrabBubbleCommand>(false);
        isHoldingBubble = false;
    }
    OpenHand();
}

void WeddingHandMainActorController::TryGrab() {
    // A held ring blocks the whole grab, the bubble included.
    if (heldRing) return;
    auto* actor = interactableActor.get();
    if (!actor) return;
    const engine::RaycastHit2D hit = actor->HoverRaycast();
    auto* collider = hit.collider.get();
    if (!collider) return;
    auto& object = collider->gameObject();
    D::Log("raycast hit : " + object.name());
    if (auto* ring = object.GetComponent<RingItemData>()) TakeRing(ring->GetRingType());
    if (object.GetComponent<Container::ViewController::TalkingBubbleColliderDetector>()) {
        Send<Container::Command::GrabBubbleCommand>(true);
        isHoldingBubble = true;
        CloseHand();
    }
}

// Only the type passes from the pillow's ring to the hand's. If onHandRings has none of that type,
// nothing is sent and heldRing stays empty.
void WeddingHandMainActorController::TakeRing(Gameplay::Interactable::RingType type) {
    if (heldRing) return;
    auto* ring = Gameplay::Interactable::FirstRingOfType(onHandRings, type);
    if (!ring) return;
    Send<Container::Command::PickRingFromPillowCommand>(type);
    heldRing = ring;
    ring->gameObject().SetActive(true);
}

void WeddingHandMainActorController::ReleaseRing() {
    auto* ring = heldRing.get();
    if (!ring) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    // The flow is asked through its IPillowChecker interface. With no manager, or a flow that
    // lacks the interface, checker is null and the ring counts as dropped on the ground.
    auto* checker = manager ? dynamic_cast<Gameplay::Interface::IPillowChecker*>(manager->currentFlow.get()) : nullptr;
    // The hand's collider is tested, not the ring's.
    if (checker && checker->IsOnPillow(handCollider.get()))
        Send<Container::Command::PutBackRingOnPillowCommand>(ring);
    else
        Send<Container::Command::DropOffRingOnGroundCommand>(ring);
    // Cleared only after the command has gone out, so code run by the send still sees the ring as
    // held.
    heldRing = nullptr;
    OpenHand();
}

// With the default angles the fingers turn from -6 to 0 degrees and the thumb from 2 to 0. Either
// part may be unset and is then skipped.
void WeddingHandMainActorController::CloseHand() {
    if (auto* f = fingers.get()) engine::tween::Rotate(*f, {0, 0, fingersGrabZ}, kHandTurnSeconds).SetEase(engine::Ease::OutCubic);
    if (auto* t = thumb.get()) engine::tween::Rotate(*t, {0, 0, thumbGrabZ}, kHandTurnSeconds).SetEase(engine::Ease::OutCubic);
}

void WeddingHandMainActorController::OpenHand() {
    if (auto* f = fingers.get()) engine::tween::Rotate(*f, {0, 0, fingersReleaseZ}, kHandTurnSeconds).SetEase(engine::Ease::OutCubic);
    if (auto* t = thumb.get()) engine::tween::Rotate(*t, {0, 0, thumbReleaseZ}, kHandTurnSeconds).SetEase(engine::Ease::OutCubic);
}

}  // namespace Codes::Levels::L070
