#pragma once
// The player's hand at the wedding, the level's main actor: moved within its screen ranges while
// the control type is Hand (any other type switches its input off for good).
//
// A press closes the hand and grabs what lies under it (the interactable actor's point query;
// where a ring and the bubble overlap, the one nearest the camera wins): nothing while a ring is
// held; otherwise "raycast hit : <name>" for anything hit, a ring taken from the pillow into the
// hand, or the vicar's speech bubble taken (the hand closes again). A release lets go of the ring
// (over the pillow it lies down again, elsewhere it falls) and of the bubble, then opens the hand.
// The fingers and thumb turn in world rotation over 0.1 s.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L070/Container/WaitInWeddingContainer.h"
#include "Codes/Levels/L070/Gameplay/Interactable/RingItemData.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L070 {

class WeddingHandMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                       public Container::WaitInWeddingContainerUser {
public:
    ENGINE_TYPE_NAME(WeddingHandMainActorController)
    static constexpr float kHandTurnSeconds = 0.1f;

    // Scene data.
    engine::Ref<engine::Transform> thumb;
    engine::Ref<engine::Transform> fingers;
    std::vector<engine::Ref<Gameplay::Interactable::RingItemData>> onHandRings;
    float thumbReleaseZ = 2.0f;
    float fingersReleaseZ = -6.0f;
    float thumbGrabZ = 0.0f;
    float fingersGrabZ = 0.0f;
    // Run time.
    engine::Ref<Gameplay::Interactable::RingItemData> heldRing;
    engine::Ref<engine::Collider2D> handCollider;
    bool isHoldingBubble = false;

    void PerformInteraction(bool isPressed) override;

    void TakeRing(Gameplay::Interactable::RingType type);
    void ReleaseRing();
    void CloseHand();
    void OpenHand();

protected:
    void InitActor() override;

private:
    void TryGrab();
    void OnControlTypeChanged(Container::EPlayerControlType type);
};

}  // namespace Codes::Levels::L070
