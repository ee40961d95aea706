#pragma once
// Adam's left hand over the card table, the level's main actor (seen from above).
//
// Every frame it leans by its world x (t = (x - leftX) / (rightX - leftX) clamped to 0..1, 0 when
// the two are equal; world z = leftRotateZ + (rightRotateZ - leftRotateZ) * t, so 15 degrees at
// and left of -15 and -25 at and right of 15) and, while it drags and touches no friend's hand,
// keeps the card under raycastPoint on its hinge. There is no screen clamp.
//
// A press slaps the friend's dealing hand it touches (Hit, a lean of the hand's pictures to 10
// degrees and back), else picks at raycastPoint: on no card the hand opens (Gather, its sweeping
// collider on), on cards it grabs the top one (the highest sorting order of the cards' first
// sprite renderers; the earlier hit on a tie) on a hinge to rb2d (Drag) and shakes its picture.
// While dragging, a higher card under the point takes the hinge over; off every card the card
// is let go and the hand stays in Drag. A release, a slap or the start of a contact with a
// friend's hand returns to Default, letting every held card go (angular drag back to
// gatherAngularDrag; a held card hangs with dragAngularDrag). A joint let go is switched off at
// once and destroyed at the end of the frame, so a card let go and grabbed again in one frame
// gets a new joint.
//
// When a cheat is spotted the hand takes over: input off, then, from where it stands (S), it
// waits sequenceInitialDelay, goes to the dealt card (moveCheatCardSpeed, in-out cubic), grabs
// it, throws it to the cheater's mark (throwCheatCardSpeed, in-cubic; the friend's fan +1, the
// card destroyed), does the same with the cheat card, goes back to S, switches the input on and
// sends SpotCheatCommand not spotted. Each move lasts its noted distance over its speed.
#include <memory>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L023/Container/PlayCardsContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L023 {

namespace Container::ViewController {
class FriendHandController;
}

class PlayCardsLeftHandMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                             public Container::PlayCardsContainerUser {
public:
    ENGINE_TYPE_NAME(PlayCardsLeftHandMainActorController)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Ref<engine::Collider2D> gatherHandCollider;
    engine::Ref<engine::Transform> raycastPoint;
    engine::Ref<engine::Transform> peterLocationMark;
    engine::Ref<engine::Transform> dylanLocationMark;
    engine::Ref<engine::Transform> jessiLocationMark;
    engine::Ref<engine::SpriteRenderer> handSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> handShadowSpriteRenderer;
    std::shared_ptr<engine::Sprite> defaultHand;
    std::shared_ptr<engine::Sprite> gatherHand;
    std::shared_ptr<engine::Sprite> dragHand;
    int cardsLayer = 0;
    float gatherAngularDrag = 2.0f;
    float dragAngularDrag = 10.0f;
    float handTransitionTime = 0.1f;
    float sequenceInitialDelay = 0.5f;
    float moveCheatCardSpeed = 2.0f;
    float throwCheatCardSpeed = 4.0f;
    float leftX = -15.0f;
    float rightX = 15.0f;
    float leftRotateZ = 15.0f;
    float rightRotateZ = -25.0f;


    void PerformInteraction(bool isPressed) override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // The z angle of the lean at world x (public for tests).
    static float TiltZ(float x, float leftX, float rightX, float leftRotateZ, float rightRotateZ);

    // The steps (public for tests).
    void PressHand();
    void EnterDefaultState();
    void EnterGatherState();
    void EnterDragState();
    void SlapFriendHand();
    void UpdateHeldCard();
    void ReleaseCards();
    void UpdateHandTilt();
    void OnSpotCheat(const Container::Event::NotifySpotCheatEventArgs& e);

    Container::EHandState HandState() const { return handState_; }
    engine::GameObject* HeldCard() const { return heldCard_.get(); }
    Container::ViewController::FriendHandController* TouchedFriendHand() const;
    bool IsTouchingFriendHand() const { return TouchedFriendHand() != nullptr; }
    bool IsPunishing() const { return punishing_; }
    // The card's joint that is still in use (one let go this frame is not), or null.
    static engine::HingeJoint2D* LiveHinge(engine::GameObject& card);

protected:
    void InitActor() override;

private:
    void ShowHand(const std::shared_ptr<engine::Sprite>& sprite);
    void Lean(float handX, float shadowX);
    static void LetGo(engine::GameObject* card, float angularDrag);
    // A move of rb2d between two noted points at a speed, as a tween of the punishment.
    engine::Tween MoveBody(const engine::Vector3& from, const engine::Vector3& to, float speed, engine::Ease ease);
    void ThrowAway(engine::Ref<engine::Transform>& card, Container::EFriend cheater);

    Container::EHandState handState_ = Container::EHandState::Default;
    engine::Ref<engine::GameObject> heldCard_;
    engine::Ref<engine::GameObject> previousCard_;
    engine::Ref<engine::Component> touchedFriendHand_;
    bool punishing_ = false;
    engine::Ref<engine::Transform> punishDealt_;
    engine::Ref<engine::Transform> punishCheat_;
    // The cards under the point, found each frame while dragging without allocating.
    static constexpr int kMaxHits = 64;
    engine::Collider2D* hits_[kMaxHits] = {};
};

}  // namespace Codes::Levels::L023
