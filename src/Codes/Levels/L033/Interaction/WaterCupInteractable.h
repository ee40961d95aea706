#pragma once
// The cup on the tray table of L033.
//
// Touched full (OnTrayWithWater), the hand glides to it (handMoveSpeed, locked), grows to
// handPunchScale over handPunchTime and vanishes; handPunchTime later the cup is picked up
// ("PickUp", untouchable) and drinkWaterDelay after that the cup state is Drinking (the close-up
// runs in DrinkWaterController). At PuttingDown the cup is touchable again and plays "PutDown";
// putDownTime later it is OnTrayWithoutWater and the hand comes back (PunchIn). Touched empty it
// only wobbles ("Wobble", untouchable for wobbleLockoutTime). A refill call while it is empty
// makes it untouchable; it falls ("FallDown") at Falling, and the fresh cup wobbles into place
// at OnTrayWithWater; the bucket ("Bucket", IsBucket) leaves it untouchable for good.
//
// The cup skips the state it finds when it starts: only later changes count. The hand is taken
// once, from the first touching actor's main controller; an actor without one is a scene error:
// logged, and the touch does nothing.
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "Codes/Levels/L033/WaitInPlaneMainActorController.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L033::Interaction {

class WaterCupInteractable : public Container::WaitInPlaneInteractable {
public:
    ENGINE_TYPE_NAME(WaterCupInteractable)
    static constexpr int kWobble = engine::Animator::StringToHash("Wobble");
    static constexpr int kPickUp = engine::Animator::StringToHash("PickUp");
    static constexpr int kPutDown = engine::Animator::StringToHash("PutDown");
    static constexpr int kFallDown = engine::Animator::StringToHash("FallDown");
    static constexpr int kBucket = engine::Animator::StringToHash("Bucket");

    // Scene data.
    engine::Ref<engine::Collider2D> interactableTrigger;
    engine::Ref<engine::Animator> cupAnimator;
    float wobbleLockoutTime = 0.75f;
    float handMoveSpeed = 3.0f;
    float handPunchScale = 1.1f;
    float handPunchTime = 0.15f;
    float drinkWaterDelay = 0.75f;
    float putDownTime = 0.75f;
    // Run time: the hand, taken at the first reach.
    engine::Ref<WaitInPlaneMainActorController> hand;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ReachCup();
    void PickUpCup();
    void Wobble();
    void PutDown();
    void OnCupStateChanged(Container::ECupState state);
    void OnCallAttendant();
    bool IsTouchable() const;

private:
    void Trigger(int id);
    void SetTouchable(bool on);
    bool handLookedUp_ = false;
};

}  // namespace Codes::Levels::L033::Interaction
