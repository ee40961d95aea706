#pragma once
// The hand at the Christmas tree (an actor of its own input; never the level's main actor). Out
// of view at hideX while Adam is not at the tree. ByTree: it is placed at (hideX, showY) and
// slides to showX over 1 s (in-out cubic; busy, all input ignored), then its collider goes on.
// OnGround: it slides back to hideX over 0.3 s (out-cubic) and its input goes off.
//
// A press takes the top-most ornament within 0.5 of the hand (highest sorting order; the earlier
// hit on a tie; none hit keeps the ornament it had): the hand's body moves itself there at
// autoSnapSpeed and the ornament then hangs from the hand, drawn above the others. Without an
// ornament the press is an empty pinch. A release carries the held ornament to the nearest nail
// within nailSnapDistance (a nail exactly that far counts; the later nail wins a tie) and hangs
// it there (the tree is checked), or drops it when no nail is near. A release while the hand
// moves itself stops it, opens the hand and lets the ornament it was reaching or carrying go:
// one carried falls instead of staying on the hand with nobody holding it.
//
// The hand's own body entering backTrigger while Adam is ByTree sends him back (OnGround) and
// switches the hand's collider off until it next slides in.
#include <functional>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L022::Container::ViewController {

class HandSubController : public Common::Characters::Base::AbstractHandMainActorController,
                          public WaitForGiftContainerUser {
public:
    ENGINE_TYPE_NAME(HandSubController)

    // Scene data.
    engine::Ref<engine::Collider2D> handCollider;
    engine::Ref<engine::Collider2D> backTrigger;
    std::vector<engine::Ref<engine::Transform>> nails;
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> handPinch;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    float nailSnapDistance = 1.0f;
    float autoSnapSpeed = 5.0f;
    float hideX = 4.8f;
    float showX = 13.76f;
    float showY = -1.86f;
    float hideDuration = 0.3f;
    float showDuration = 1.0f;
    int ornamentsLayer = 0;  // layer mask
    // Run time.
    engine::Ref<Gameplay::OrnamentInteractable> heldOrnament;
    bool isSnapping = false;
    bool isBusy = false;

    HandSubController() { isSetMainActor = false; }

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction(bool isPressed) override;

    // The steps (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void OnBackTriggerEnter(engine::Collider2D* other);
    void GrabOrnament();
    void OnReachedNail(engine::Transform* nail);
    engine::Transform* FindNearestNail() const;
    // The ornament a press over the hand's place takes (null when none lies within reach).
    Gameplay::OrnamentInteractable* PickOrnament() const;

protected:
    void InitActor() override;

private:
    void OpenHand();
    void PinchHand();
    void Bounce(float from);
    void StopBody();
    void SnapTo(const engine::Vector3& at, std::function<void()> onArrival);
};

}  // namespace Codes::Levels::L022::Container::ViewController
