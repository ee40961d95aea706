/*
 * Runs the hand as a small state machine whose changes of state also decide which card hangs on
 * the hinge. Presses, contacts and the punishment sequence all go through PressHand and
 * EnterDefaultState, so a scripted grab follows the same path as a player's. PressHand chooses
 * between slap, gather and drag; while dragging, Update calls UpdateHeldCard, which moves the
 * hinge from card to card. heldCard_ and previousCard_ are shared by the grabbing and the
 * releasing code, and LiveHinge settles whether a card still counts as held.
 */
#include "Codes/Levels/L023/PlayCardsLeftHandMainActorController.h"

#include <algorithm>

#include "Codes/Levels/L023/Container/ViewController/CardTableControllers.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L023 {

using Container::EFriend;
using Container::EHandState;
using Container::ViewController::FriendHandController;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

namespace {
// The rigidbody's object is asked first, because a collider may sit on a child of the object that
// carries the controller. Without a body, or without a controller on it, the collider's own object
// decides.
FriendHandController* FriendHandOf(engine::Collider2D& other) {
    if (auto* body = other.attachedRigidbody())
        if (auto* hand = body->gameObject().GetComponent<FriendHandController>()) return hand;
    return other.gameObject().GetComponent<FriendHandController>();
}
}  // namespace

float PlayCardsLeftHandMainActorController::TiltZ(float x, float left, float right, float leftZ, float rightZ) {
    const float t = left == right ? 0.0f : std::clamp((x - left) / (right - left), 0.0f, 1.0f);
    return leftZ + (rightZ - leftZ) * t;
}

void PlayCardsLeftHandMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifySpotCheatEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifySpotCheatEventArgs& e) { OnSpotCheat(e); }));
}

// The cast relies on OnTriggerEnter2D storing nothing but FriendHandController pointers. The
// header only forward-declares that type, so the field is kept as a Component.
FriendHandController* PlayCardsLeftHandMainActorController::TouchedFriendHand() const {
    return static_cast<FriendHandController*>(touchedFriendHand_.get());
}

void PlayCardsLeftHandMainActorController::Update() {
    UpdateHandTilt();
    // Repeated each frame because moving the hand can bring another card under the point without a
    // new press.
    if (handState_ == EHandState::Drag && !IsTouchingFriendHand()) UpdateHeldCard();
}

void PlayCardsLeftHandMainActorController::UpdateHandTilt() {
    transform().SetRotation(engine::Quaternion::Euler(0, 0, TiltZ(transform().position().x, leftX, rightX, leftRotateZ, rightRotateZ)));
}

// A release that follows a contact or a slap finds the hand already in Default, and
// EnterDefaultState then returns without doing anything.
void PlayCardsLeftHandMainActorController::PerformInteraction(bool isPressed) {
    AbstractHandMainActorController::PerformInteraction(isPressed);
    if (isPressed) PressHand();
    else EnterDefaultState();
}

void PlayCardsLeftHandMainActorController::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* hand = FriendHandOf(other);
    touchedFriendHand_ = hand;
    if (!hand) return;
    // Contact alone only drops the cards; the slap needs a press made while the contact lasts.
    EnterDefaultState();
    D::Log("Collided by other hand");
}

void PlayCardsLeftHandMainActorController::OnTriggerExit2D(engine::Collider2D& other) {
    if (FriendHandOf(other)) touchedFriendHand_ = nullptr;
}

void PlayCardsLeftHandMainActorController::ShowHand(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* r = handSpriteRenderer.get()) r->SetSprite(sprite);
    if (auto* r = handShadowSpriteRenderer.get()) r->SetSprite(sprite);
}

void PlayCardsLeftHandMainActorController::Lean(float handX, float shadowX) {
    if (auto* r = handSpriteRenderer.get()) tween::LocalRotate(r->transform(), {handX, 0, 0}, handTransitionTime);
    if (auto* r = handShadowSpriteRenderer.get()) tween::LocalRotate(r->transform(), {shadowX, 0, 0}, handTransitionTime);
}

// The early return keeps a repeated call from restarting the lean tweens. ReleaseCards needs
// handState_ to have been something else, so code that sets Default directly must release the
// cards itself, as SlapFriendHand does.
void PlayCardsLeftHandMainActorController::EnterDefaultState() {
    if (handState_ == EHandState::Default) return;
    handState_ = EHandState::Default;
    if (auto* c = gatherHandCollider.get()) c->SetEnabled(false);
    ShowHand(defaultHand);
    Lean(0, 0);
    ReleaseCards();
}

void PlayCardsLeftHandMainActorController::EnterGatherState() {
    if (handState_ == EHandState::Gather) return;
    handState_ = EHandState::Gather;
    if (auto* c = gatherHandCollider.get()) c->SetEnabled(true);
    ShowHand(gatherHand);
    Lean(10, -10);
    // A press can arrive in Drag with no release before it, so a card may still be on the hinge
    // here.
    ReleaseCards();
}

// Only the hand changes here. The card is picked by UpdateHeldCard, which PressHand calls right
// afterwards.
void PlayCardsLeftHandMainActorController::EnterDragState() {
    if (handState_ == EHandState::Drag) return;
    handState_ = EHandState::Drag;
    if (auto* c = gatherHandCollider.get()) c->SetEnabled(false);
    ShowHand(dragHand);
    Lean(10, -10);
}

// A touched friend's hand takes priority over any card under the point. Without a raycastPoint the
// press changes nothing.
void PlayCardsLeftHandMainActorController::PressHand() {
    if (IsTouchingFriendHand()) {
        SlapFriendHand();
        return;
    }
    auto* point = raycastPoint.get();
    if (!point) return;
    const auto p = point->position();
    // Only the count matters here; UpdateHeldCard queries again and reads hits_ itself.
    if (engine::Physics2D::OverlapPointAll({p.x, p.y}, cardsLayer, hits_, kMaxHits) == 0) {
        EnterGatherState();
        return;
    }
    EnterDragState();
    UpdateHeldCard();
    // The shake goes to the card's first child, since the card's own transform is driven by its
    // body and hinge. A card without children is grabbed without a shake.
    if (auto* card = heldCard_.get(); card && card->transform().childCount() > 0)
        tween::ShakePosition(*card->transform().GetChild(0), 0.2f, 0.1f,
                             {.vibrato = 20, .randomness = 90.0f, .snapping = false, .fadeOut = true, .mode = engine::ShakeRandomness::Full});
}

// Sets Default directly instead of calling EnterDefaultState: the contact has usually put the hand
// in Default already, so that call would return early and skip the sprite and the release.
void PlayCardsLeftHandMainActorController::SlapFriendHand() {
    if (auto* hand = TouchedFriendHand()) hand->Hit();
    handState_ = EHandState::Default;
    if (auto* c = gatherHandCollider.get()) c->SetEnabled(false);
    ShowHand(defaultHand);
    const float t = handTransitionTime;
    if (auto* r = handSpriteRenderer.get()) {
        tween::LocalRotate(r->transform(), {10, 0, 0}, t);
        // The delay equals the length of the first turn, so the way back starts as the lean ends:
        // with 0.1 s, out by 0.1 s and back by 0.2 s.
        tween::LocalRotate(r->transform(), {0, 0, 0}, t).SetDelay(t);
    }
    if (auto* r = handShadowSpriteRenderer.get()) {
        tween::LocalRotate(r->transform(), {-10, 0, 0}, t);
        tween::LocalRotate(r->transform(), {0, 0, 0}, t).SetDelay(t);
    }
    ReleaseCards();
}

// A card can carry a joint waiting to be destroyed beside a fresh one until the frame ends, so its
// hinges are checked in turn rather than taking the first.
engine::HingeJoint2D* PlayCardsLeftHandMainActorController::LiveHinge(engine::GameObject& card) {
    for (auto* joint : card.GetComponents<engine::HingeJoint2D>())
        if (!joint->IsDestroyRequested()) return joint;
    return nullptr;
}

// A second call in the same frame finds no live hinge and leaves the drag as it is.
void PlayCardsLeftHandMainActorController::LetGo(engine::GameObject* card, float angularDrag) {
    if (!card) return;
    auto* joint = LiveHinge(*card);
    if (!joint) return;
    // Off at once (the body hangs free from this step on), gone at the end of the frame.
    joint->SetEnabled(false);
    engine::Destroy(joint);
    if (auto* body = card->GetComponent<engine::Rigidbody2D>()) body->SetAngularDrag(angularDrag);
}

void PlayCardsLeftHandMainActorController::UpdateHeldCard() {
    auto* point = raycastPoint.get();
    if (!point) return;
    const auto p = point->position();
    engine::GameObject* top = nullptr;
    int topOrder = 0;
    const int count = engine::Physics2D::OverlapPointAll({p.x, p.y}, cardsLayer, hits_, kMaxHits);
    for (int i = 0; i < count; ++i) {
        auto& go = hits_[i]->gameObject();
        auto* renderer = go.GetComponentInChildren<engine::SpriteRenderer>(true);
        const int order = renderer ? renderer->sortingOrder() : 0;
        // The first hit is taken whatever its order, so cards with negative orders can win
        // although topOrder starts at 0. For orders 3, 7, 7 the second hit is kept, because an
        // equal order does not replace it.
        if (!top || order > topOrder) {
            top = &go;
            topOrder = order;
        }
    }
    if (!top) {
        ReleaseCards();
        return;
    }
    // Without this return the held card would also become previousCard_, and so be let go and
    // hinged anew on every frame of the drag.
    if (top == heldCard_.get()) return;
    previousCard_ = heldCard_;
    heldCard_ = top;
    // The old card is let go before the new joint is made, so the hand does not carry two cards at
    // once.
    if (auto* previous = previousCard_.get(); previous && LiveHinge(*previous)) LetGo(previous, gatherAngularDrag);
    if (!LiveHinge(*top)) {
        auto& joint = top->AddComponent<engine::HingeJoint2D>();
        if (auto* body = top->GetComponent<engine::Rigidbody2D>()) body->SetAngularDrag(dragAngularDrag);
        joint.SetConnectedBody(rb2d.get());
        joint.SetAutoConfigureConnectedAnchor(true);
        // The anchor is in the card's local space, so the card hangs from the spot where it was
        // grabbed and not from its centre.
        const auto local = top->transform().InverseTransformPoint(p);
        joint.SetAnchor({local.x, local.y});
    }
}

// A ref is cleared only together with a live hinge. previousCard_ has normally been let go by
// UpdateHeldCard and is passed over here.
void PlayCardsLeftHandMainActorController::ReleaseCards() {
    for (auto* ref : {&heldCard_, &previousCard_}) {
        auto* card = ref->get();
        if (!card || !LiveHinge(*card)) continue;
        LetGo(card, gatherAngularDrag);
        *ref = nullptr;
    }
}

// A distance of 6 at speed 2 lasts 3 s; a speed of zero or less gives a duration of 0 instead of a
// division. The lambda holds a Ref and copies of both points, so it does not depend on this object
// or on the caller's vectors.
engine::Tween PlayCardsLeftHandMainActorController::MoveBody(const engine::Vector3& from, const engine::Vector3& to, float speed,
                                                             engine::Ease ease) {
    const float duration = speed > 0.0f ? engine::Vector3::Distance(from, to) / speed : 0.0f;
    engine::Ref<engine::Rigidbody2D> body = rb2d;
    return tween::Float(0.0f, 1.0f, duration,
                        [body, from, to](float t) {
                            if (auto* b = body.get()) b->SetPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                        })
        .SetEase(ease);
}

// The friend's count is raised and the hand reset even if the card is already gone.
// EnterDefaultState comes before Destroy so that the hinge is let go while the card still exists.
void PlayCardsLeftHandMainActorController::ThrowAway(engine::Ref<engine::Transform>& card, EFriend cheater) {
    ModelViewControllerExtension::SendCommand(*this, Container::Command::AddCardsInHandCommand(cheater));
    auto* t = card.get();
    if (t) t->SetParent(nullptr, true);
    EnterDefaultState();
    if (t) engine::Destroy(&t->gameObject());
}

void PlayCardsLeftHandMainActorController::OnSpotCheat(const Container::Event::NotifySpotCheatEventArgs& e) {
    // The sequence ends by sending a SpotCheatCommand with false; should that come back as this
    // event, it must not start another punishment.
    if (!e.IsSpotted) return;
    SwitchInputEnabled(false);
    // A zero move clears the last direction, which would otherwise have no later input to stop it.
    AbstractHandMainActorController::PerformMove({0, 0});
    engine::Transform* mark = nullptr;
    switch (e.Friend) {
        case EFriend::Jessi: mark = jessiLocationMark.get(); break;
        case EFriend::Dylan: mark = dylanLocationMark.get(); break;
        case EFriend::Peter: mark = peterLocationMark.get(); break;
        default:
            D::Log("EFriend not match, fallback to peter");
            mark = peterLocationMark.get();
            break;
    }
    // The points are noted once, so the moves do not follow a card that shifts later. A missing
    // card or mark falls back to the hand's own position.
    const engine::Vector3 s = transform().position();
    const engine::Vector3 d = e.DealtCard ? e.DealtCard->position() : s;
    const engine::Vector3 c = e.CheatCard ? e.CheatCard->position() : s;
    const engine::Vector3 m = mark ? mark->position() : s;
    const EFriend cheater = e.Friend;
    // The callbacks run long after this event has been handled, so the cards are kept in members,
    // where ThrowAway can test them for null.
    punishDealt_ = e.DealtCard;
    punishCheat_ = e.CheatCard;
    punishing_ = true;
    auto seq = tween::NewSequence();
    // With the default values and a dealt card 3 units away, the first grab comes at 0.5 + 3 / 2 =
    // 2 s.
    seq.AppendInterval(sequenceInitialDelay);
    seq.Append(MoveBody(s, d, moveCheatCardSpeed, engine::Ease::InOutCubic));
    seq.AppendCallback(*this, [this] { PressHand(); });
    // Gives the lean of the grab time to finish before the hand moves off.
    seq.AppendInterval(handTransitionTime);
    seq.Append(MoveBody(d, m, throwCheatCardSpeed, engine::Ease::InCubic));
    seq.AppendCallback(*this, [this, cheater] { ThrowAway(punishDealt_, cheater); });
    seq.Append(MoveBody(m, c, moveCheatCardSpeed, engine::Ease::InOutCubic));
    seq.AppendCallback(*this, [this] { PressHand(); });
    seq.AppendInterval(handTransitionTime);
    seq.Append(MoveBody(c, m, throwCheatCardSpeed, engine::Ease::InCubic));
    seq.AppendCallback(*this, [this, cheater] { ThrowAway(punishCheat_, cheater); });
    seq.Append(MoveBody(m, s, throwCheatCardSpeed, engine::Ease::InOutCubic));
    // Nothing earlier in the sequence gives the input back, so this step has to stay last.
    seq.AppendCallback(*this, [this, cheater] {
        punishing_ = false;
        SwitchInputEnabled(true);
        ModelViewControllerExtension::SendCommand(*this, Container::Command::SpotCheatCommand(false, cheater, nullptr, nullptr));
    });
}

}  // namespace Codes::Levels::L023
