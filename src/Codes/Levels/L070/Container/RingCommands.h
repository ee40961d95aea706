#pragma once
// The ring commands and the event that calls the vicar. Each command carries one value.
//
// - PickRingFromPillowCommand(type): hides the pillow ring of the type.
// - PutBackRingOnPillowCommand(hand ring): shows the pillow ring of its type and hides the hand ring.
// - DropOffRingOnGroundCommand(hand ring): builds a copy of the falling-ring template of its type
//   at the scene's top, at the hand ring's world position and rotation, then hides the hand ring
//   (the pillow ring stays hidden).
// - RingDroppedOnGroundCommand(type): dispatches NotifyDropOffRingHitOnGroundArgs with the pillow
//   ring of the type (the vicar starts his fetch before the command returns).
#include "Codes/Levels/L070/Container/WaitInWeddingContainer.h"
#include "Codes/Levels/L070/Gameplay/Interactable/RingItemData.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L070::Container {

namespace Event {
class NotifyDropOffRingHitOnGroundArgs : public SimpleEventArgs {
public:
    NotifyDropOffRingHitOnGroundArgs() = default;
    explicit NotifyDropOffRingHitOnGroundArgs(Gameplay::Interactable::RingItemData* pillowRing) : pillowRing(pillowRing) {}
    // The pillow ring of the fallen ring's type (null when the pillow has none).
    engine::Ref<Gameplay::Interactable::RingItemData> pillowRing;
};
}  // namespace Event

namespace Command {

using Gameplay::Interactable::RingItemData;
using Gameplay::Interactable::RingType;

class PickRingFromPillowCommand : public Mvc::AbstractCommand {
public:
    explicit PickRingFromPillowCommand(RingType ringType) : ringType(ringType) {}
    RingType ringType;

protected:
    void OnExecute() override;
};

class PutBackRingOnPillowCommand : public Mvc::AbstractCommand {
public:
    explicit PutBackRingOnPillowCommand(RingItemData* ringItemData) : ringItemData(ringItemData) {}
    engine::Ref<RingItemData> ringItemData;

protected:
    void OnExecute() override;
};

class DropOffRingOnGroundCommand : public Mvc::AbstractCommand {
public:
    explicit DropOffRingOnGroundCommand(RingItemData* ringItemData) : ringItemData(ringItemData) {}
    engine::Ref<RingItemData> ringItemData;

protected:
    void OnExecute() override;
};

class RingDroppedOnGroundCommand : public Mvc::AbstractCommand {
public:
    explicit RingDroppedOnGroundCommand(RingType ringType) : ringType(ringType) {}
    RingType ringType;

protected:
    void OnExecute() override;
};

}  // namespace Command
}  // namespace Codes::Levels::L070::Container
