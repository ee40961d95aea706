#pragma once
// The search hand of the split layout (ToMiddle): an actor of its own input, never the level's
// main actor. Parked (input off) outside the split; each split gives it the input and glides it
// back to where it started over SplitScreenDuration. It tilts with its place across screenXRange
// (handRotateRange.Max at the left end, Min at the right; a range of no width counts as the
// left end).
//
// A press with nothing held reaches down (hand and shadow to their interact places over
// HandMoveDuration, in-out sine); at the bottom the touch point interacts, and the first item
// it announces (PickItemCommand) is held on a hinge at the fingertip; without one the hand comes
// back up. A release (or a release during the reach, which cancels it) lets the item go and
// withdraws the hand. Holding the questioned item starts the celebration: input off, 1 s later
// FoundCorrectItemCommand and the effect (grown over CorrectItemEffectDuration, held for
// CorrectItemShowTime, shrunk again), then the hand lets go by itself and takes the input back
// if the layout is still split.
//
// Its trigger entering a HandAreaDetector while split sends Upper or Lower, or for a Leave area
// Lower and then ToLeft.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L032/Container/DriveToAirportContainer.h"
#include "Codes/Levels/L032/Container/Interaction/DriveInteractables.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L032 {

class FindItemHandController : public Common::Characters::Base::AbstractHandMainActorController,
                               public Container::DriveToAirportContainerUser {
public:
    ENGINE_TYPE_NAME(FindItemHandController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> hand;
    engine::Ref<engine::SpriteRenderer> handShadow;
    engine::Ref<engine::Transform> correctItemEffect;
    std::shared_ptr<engine::Sprite> handPickSprite;
    engine::Vector3 handInteractPosition;
    engine::Vector3 shadowInteractPosition;
    MorvLib::Types::MinMaxFloat handRotateRange{-10, 10};
    // Run time.
    bool isShowingCorrectItem = false;
    engine::Ref<engine::HingeJoint2D> itemJoint;
    engine::Ref<Container::Interaction::SuitcaseItemInteractable> heldItem;

    FindItemHandController() { isSetMainActor = false; }

    void PerformInteraction(bool pressed) override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // The steps (public for tests).
    void UpdateHandTilt();
    void OnSplitScreenChanged(Container::ESplitScreen value);
    void OnPickItem(Container::Interaction::SuitcaseItemInteractable* item);
    void OnReachComplete();
    void ReleaseItem();
    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void HoldItem();
    void StartCorrectItemSequence();
    void ConfirmCorrectItem();
    void FinishCorrectItemSequence();
    void ShowCorrectItemEffect(bool show, std::function<void()> callback);
    void MoveHand(const engine::Vector3& handTo, const engine::Vector3& shadowTo, float duration, bool reach);
    void SetInput(bool on);
    engine::Vector3 initialPosition_;
    engine::Vector3 handInitialPosition_;
    engine::Vector3 shadowInitialPosition_;
    std::shared_ptr<engine::Sprite> handDefaultSprite_;
    engine::Ref<engine::Rigidbody2D> handRigidbody_;
    bool inputOn_ = false;
};

}  // namespace Codes::Levels::L032
