/*
 * Reports the first touch of a hidden memory to the rest of the level. The base class guards the
 * single activation, and the subclasses choose which command to send.
 */
#include "Codes/Levels/L098/Interaction/MemoryInteractables.h"

#include "engine/tween/Tweens.h"

namespace Codes::Levels::L098::Interaction {

namespace Command = Container::Command;

void MemoryInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    Container::WaitForSunsetInteractable::InteractWith(hit, actor);
    if (!actor || activated) return;
    // Set before the hook, because the command's listeners run inside Send and a touch arriving
    // meanwhile must find it set.
    activated = true;
    OnMemoryActivated();
}

void LocationMemoryInteractable::OnMemoryActivated() { Send<Command::PointOutLocationCommand>(locationMemory); }

void PersonMemoryInteractable::OnInitialize() {
    MemoryInteractable::OnInitialize();
    if (auto* pivot = bubblePivot.get()) pivot->SetLocalScale({0, 0, 0});
}

void PersonMemoryInteractable::PopBubble() {
    if (auto* pivot = bubblePivot.get()) engine::tween::Scale(*pivot, 1.0f, scaleTime).SetEase(engine::Ease::OutBack).SetTarget(*pivot);
}

void PersonMemoryInteractable::OnMemoryActivated() {
    // Started before Send, so the pop is under way when the listeners react.
    PopBubble();
    Send<Command::PointOutPersonCommand>(personMemory);
}

}  // namespace Codes::Levels::L098::Interaction
