/*
 * Runs the shelf close-up, where the player nudges a diamond off the shelf and Johnny's hand tries
 * to catch it. The pieces share Adam's state and the diamond's state in the model: each sends
 * commands to change them and reacts in its own subscriptions. The diamond goes from Idle to
 * Dropping, then either to InCart, which ends the close-up, or to JohnnyGrab and back to Idle.
 * Johnny's hand also keeps a state of its own, which decides whether it waits, chases, guards the
 * cart or carries the diamond back.
 */
#include "Codes/Levels/L045/Container/Interaction/ShelfInteractables.h"

#include <algorithm>
#include <cmath>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L045::Container::Interaction {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Modules::InteractableSystem::Actors::InteractableActor;
namespace Cmd = Command;
namespace tween = engine::tween;

// ---------------------------------------------------------------- the aisle shelf

void ShelfInteractable::OnInitialize() {
    ShoppingInteractable::OnInitialize();
    // A collider assigned beforehand is kept; the lookup only fills an empty reference.
    if (!shelfCollider) shelfCollider = gameObject().GetComponent<engine::Collider2D>();
    ShoppingContainer::StartingModel()->DiamondState.Subscribe(*this, [this](EDiamondState s) {
        // With the diamond in the cart the shelf loses its collider, and nothing here turns it on
        // again.
        if (s != EDiamondState::InCart) return;
        if (auto* d = diamond.get()) d->gameObject().SetActive(false);
        if (auto* c = shelfCollider.get()) c->SetEnabled(false);
    });
}

void ShelfInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    // Checked before the base interaction, so a touch in any other state has no effect at all.
    if (CurrentAdamState() != EAdamState::CashierLane) return;
    ShoppingInteractable::InteractWith(hit, actor);
    Send<Cmd::ChangeAdamStateCommand>(EAdamState::Shelf);
}

// ---------------------------------------------------------------- the close-up

void ShelfObstacleDetector::Start() {
    if (!obstacleCollider) obstacleCollider = gameObject().GetComponent<engine::Collider2D>();
    engine::OnCollisionEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collision2D* c) {
        if (!c || !c->gameObject || !c->gameObject->GetComponent<DiamondInteractable>()) return;
        // The obstacle gives way after one hit by the diamond, so it blocks a fall once.
        // ShelfController switches it back on when the diamond is Idle again.
        if (auto* own = obstacleCollider.get()) own->SetEnabled(false);
        tween::PunchScale(transform(), {0, 0.1f, 0}, 0.2f, 10, 1.0f).SetTarget(transform());
    });
}

void ShelfObstacleDetector::EnableCollider() {
    if (auto* c = obstacleCollider.get()) c->SetEnabled(true);
}

void ShelfController::Start() {
    obstacleDetectors.clear();
    for (auto* d : gameObject().GetComponentsInChildren<ShelfObstacleDetector>()) obstacleDetectors.emplace_back(d);
    ShoppingContainer::StartingModel()->DiamondState.Subscribe(*this, [this](EDiamondState s) {
        // The edge is out of the way during a fall and returns with the obstacles at Idle. Being
        // caught or landing in the cart changes neither.
        if (s == EDiamondState::Dropping) {
            if (auto* e = topEdge.get()) e->gameObject().SetActive(false);
        } else if (s == EDiamondState::Idle) {
            if (auto* e = topEdge.get()) e->gameObject().SetActive(true);
            for (auto& d : obstacleDetectors)
                if (auto* o = d.get()) o->EnableCollider();
        }
    });
    if (auto* p = johnnyShockPivot.get()) {
        // Starts at scale 0 because OnJohnnyShock grows the pivot from whatever scale it has.
        p->SetLocalScale({0, 0, 0});
        p->gameObject().SetActive(false);
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyJohnnyShockArgs>::Create(this, [this](Sender, const Event::NotifyJohnnyShockArgs&) { OnJohnnyShock(); }));
}

void ShelfController::OnJohnnyShock() {
    auto* p = johnnyShockPivot.get();
    if (!p) return;
    p->gameObject().SetActive(true);
    // Grows for 0.35 s, holds for 1 s and shrinks for 0.1 s, so the pivot is hidden after 1.45 s,
    // back at scale 0 for the next shock.
    auto seq = tween::NewSequence();
    seq.Append(tween::Scale(*p, 1.0f, 0.35f).SetEase(engine::Ease::OutBack));
    seq.AppendInterval(1.0f);
    seq.Append(tween::Scale(*p, 0.0f, 0.1f).SetEase(engine::Ease::InCubic));
    seq.AppendCallback(*this, [this] {
        if (auto* pivot = johnnyShockPivot.get()) pivot->gameObject().SetActive(false);
    });
    seq.SetTarget(*p);
}

// ---------------------------------------------------------------- the player's hand

void ShelfHandController::Start() {
    // Read before the subscriptions, since their handlers send the hand back to this place.
    startLocalPosition = transform().localPosition();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    // Input stays off until the shelf is entered and the delay in OnAdamStateChanged has passed.
    SetInput(false);
    auto* model = ShoppingContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->DiamondState.Subscribe(*this, [this](EDiamondState s) { OnDiamondStateChanged(s); });
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<QuitShelfDetector>()) {
            D::Info("L045: the hand leaves the shelf");
            // Leaving only changes Adam's state; switching the input off follows from the
            // subscription above.
            Send<Cmd::ChangeAdamStateCommand>(EAdamState::CashierLane);
        }
    });
}

bool ShelfHandController::InputOn() const {
    auto* input = inputController.get();
    return input && input->IsInGameInputEnabled();
}

void ShelfHandController::SetInput(bool on) { SwitchInputEnabled(on); }

void ShelfHandController::OnAdamStateChanged(EAdamState s) {
    if (s != EAdamState::Shelf) {
        SetInput(false);
        return;
    }
    // Each visit begins from the same place, and the player gets control 2 s later.
    transform().SetLocalPosition(startLocalPosition);
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { SetInput(true); });
}

void ShelfHandController::OnDiamondStateChanged(EDiamondState s) {
    // The hand ignores the diamond unless Adam is at the shelf. There, Idle is what gives control
    // back after a failed drop.
    if (CurrentAdamState() != EAdamState::Shelf) return;
    switch (s) {
        case EDiamondState::Idle: SetInput(true); return;
        case EDiamondState::Dropping: {
            SetInput(false);
            const auto p = transform().localPosition();
            // Distance over 10 gives the time in seconds, so the way back averages 10 units a
            // second: 5 units take 0.5 s.
            const float d = (p - startLocalPosition).magnitude() / 10.0f;
            tween::LocalMove(transform(), startLocalPosition, d).SetEase(engine::Ease::InOutCubic).SetTarget(transform());
            return;
        }
        case EDiamondState::InCart:
            SetInput(false);
            // The lane state set here ends the close-up for the other pieces too, such as Johnny's
            // hand, which goes home on it.
            Send<Cmd::ChangeAdamStateCommand>(EAdamState::CashierLane);
            return;
        // The input is already off since Dropping and stays so until Idle.
        case EDiamondState::JohnnyGrab: return;
    }
}

// ---------------------------------------------------------------- the diamond

void DiamondInteractable::OnInitialize() {
    if (!diamondBody) diamondBody = gameObject().GetComponent<engine::Rigidbody2D>();
    if (auto* body = diamondBody.get()) {
        auto material = std::make_shared<engine::PhysicsMaterial2D>();
        material->bounciness = 0.7f;
        material->friction = 200.0f;
        body->SetSharedMaterial(material);
    }
    engine::OnCollisionEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collision2D* c) { OnDiamondContact(c); });
    ShoppingContainer::StartingModel()->DiamondState.Subscribe(*this, [this](EDiamondState s) { OnDiamondStateChanged(s); });
}

void DiamondInteractable::OnDiamondContact(engine::Collision2D* c) {
    // Further contacts after the landing are ignored, so touching the cart again does not send the
    // state again.
    if (!c || !c->gameObject || CurrentDiamondState() == EDiamondState::InCart) return;
    if (c->gameObject->GetComponent<ShoppingCartDetector>()) {
        D::Info("L045: the diamond falls into the cart");
        Send<Cmd::ChangeDiamondStateCommand>(EDiamondState::InCart);
    }
}

void DiamondInteractable::OnDiamondStateChanged(EDiamondState s) {
    auto* body = diamondBody.get();
    if (!body) return;
    switch (s) {
        case EDiamondState::JohnnyGrab:
        case EDiamondState::InCart:
            // Motion is cleared and the body made kinematic so that physics does not pull the
            // diamond away from the hand carrying it or out of its resting place.
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
            body->SetIsKinematic(true);
            return;
        case EDiamondState::Dropping:
            // Gravity and free movement are enough to start the fall, because Idle has already
            // made the body non-kinematic.
            body->SetGravityScale(2.0f);
            body->SetConstraints(engine::RigidbodyConstraints2D::None);
            return;
        case EDiamondState::Idle:
            // On the shelf there is no gravity and y is frozen, so a push slides the diamond along
            // x while it can still spin. Clearing the count means each new try needs its pushes
            // again.
            body->SetGravityScale(0.0f);
            pushCount = 0;
            body->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY);
            body->SetDrag(0.2f);
            body->SetIsKinematic(false);
            return;
    }
}

float DiamondInteractable::SpinFor(float vx) const {
    const float span = xVelRange.Max - xVelRange.Min;
    // A range of no length (a scene fault) gives the slowest spin instead of a division by zero.
    const float t = span > 0 ? (vx - xVelRange.Min) / span : 0.0f;
    // Maps the speed linearly onto the spin range and negates it, so moving right turns clockwise.
    // With speeds -10..10 and spins -360..360, a speed of 5 gives t = 0.75 and a spin of -180.
    // Speeds during a fall are not clamped, so t may then lie outside 0..1.
    return -(angularVelRange.Min + (angularVelRange.Max - angularVelRange.Min) * t);
}

void DiamondInteractable::Update() { UpdateDiamondMotion(); }

void DiamondInteractable::UpdateDiamondMotion() {
    auto* body = diamondBody.get();
    if (!body) return;
    const EDiamondState s = CurrentDiamondState();
    if (s == EDiamondState::InCart || s == EDiamondState::JohnnyGrab) return;
    float vx = body->velocity().x;
    if (s == EDiamondState::Idle) {
        // Below 1 unit a second the diamond is stopped outright instead of creeping on. Resting is
        // what lets InteractWith accept a touch, and the flag keeps the message to the first still
        // frame.
        if (std::abs(vx) < 1.0f) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
            if (!isResting) D::Info("L045: the diamond lies still");
            isResting = true;
            return;
        }
        if (vx < xVelRange.Min || vx > xVelRange.Max) {
            vx = std::clamp(vx, xVelRange.Min, xVelRange.Max);
            body->SetVelocity({vx, 0});
        }
    }
    isResting = false;
    body->SetAngularVelocity(SpinFor(vx));
}

int DiamondInteractable::PushDirection(float localX, const MorvLib::Types::MinMaxFloat& range) {
    // Near an end the push goes inwards. With a range of -4..4, a position of -3.2 gives 1, 3.5
    // gives -1, and 0 gives 0, which leaves the choice to the caller. If both ends are within 1
    // unit, the lower end wins.
    if (std::abs(localX - range.Min) <= 1.0f) return 1;
    if (std::abs(localX - range.Max) <= 1.0f) return -1;
    return 0;
}

void DiamondInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    // A diamond still sliding, falling or held takes no touch, and the base interaction is skipped
    // as well.
    if (CurrentAdamState() != EAdamState::Shelf || CurrentDiamondState() != EDiamondState::Idle || !isResting) return;
    ShoppingInteractable::InteractWith(hit, actor);
    // Two accepted touches push the diamond and the third drops it; the count starts over at Idle.
    if (pushCount < 2) {
        ++pushCount;
        const float magnitude = engine::Random::Range(350.0f, 500.0f);
        int direction = PushDirection(transform().localPosition().x, idleMoveRange);
        if (direction == 0) direction = engine::Random::value() < 0.5f ? 1 : -1;
        if (auto* body = diamondBody.get()) body->AddForce({static_cast<float>(direction) * magnitude, 0}, engine::ForceMode2D::Force);
        D::Info(engine::Format("L045: the diamond is pushed ({0})", pushCount));
    } else {
        D::Info("L045: the diamond drops");
        Send<Cmd::ChangeDiamondStateCommand>(EDiamondState::Dropping);
    }
    if (auto* sprite = diamondSprite.get())
        tween::PunchScale(sprite->transform(), {0.2f, 0.2f, 0.2f}, 0.5f, 10, 1.0f).SetTarget(sprite->transform());
}

// ---------------------------------------------------------------- Johnny's hand

void JohnnyHandController::Start() {
    startLocalPosition = transform().localPosition();
    auto* model = ShoppingContainer::StartingModel();
    model->DiamondState.Subscribe(*this, [this](EDiamondState s) { OnDiamondStateChanged(s); });
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        auto* d = diamondInteractable.get();
        // The trigger catches only while the hand guards the cart. During the chase
        // MoveTowardsDiamond decides by distance instead.
        if (handState != EHandState::HoverShoppingCart || CurrentDiamondState() != EDiamondState::Dropping || !other || !d) return;
        if (&other->gameObject() != &d->gameObject()) return;
        Send<Cmd::ChangeDiamondStateCommand>(EDiamondState::JohnnyGrab);
        handState = EHandState::PutDiamondBack;
    });
}

void JohnnyHandController::Update() { UpdateHand(); }

void JohnnyHandController::UpdateHand() {
    // In Idle and PutDiamondBack nothing is moved per frame, which leaves the hand to the tweens.
    if (handState == EHandState::HoverShoppingCart)
        SweepOverShoppingCart();
    else if (handState == EHandState::FollowDiamond)
        MoveTowardsDiamond();
}

// Guards the cart: back and forth along x at 10 units a second while a diamond falls.
void JohnnyHandController::SweepOverShoppingCart() {
    if (CurrentDiamondState() != EDiamondState::Dropping) return;
    auto p = transform().localPosition();
    p.x += (isHoverMovingLeft ? -1.0f : 1.0f) * engine::Time::deltaTime() * 10.0f;
    transform().SetLocalPosition(p);
    // Tests only the end being approached, so a hand slightly past an end turns once and does not
    // flip back and forth. It can overshoot by up to one frame's step, 0.2 units in a frame of
    // 0.02 s.
    if (isHoverMovingLeft ? p.x < hoverShoppingCartRangeX.Min : p.x > hoverShoppingCartRangeX.Max) isHoverMovingLeft = !isHoverMovingLeft;
}

// Chases the falling diamond at 25 units a second and catches it once within 0.1.
void JohnnyHandController::MoveTowardsDiamond() {
    if (CurrentDiamondState() != EDiamondState::Dropping) return;
    auto* d = diamondInteractable.get();
    if (!d) return;
    // Both are measured in their parents' spaces; the scene gives them the same parent.
    const engine::Vector3 target = d->transform().localPosition();
    const engine::Vector3 p = transform().localPosition();
    const engine::Vector3 delta = target - p;
    const float distance = delta.magnitude();
    const float step = engine::Time::deltaTime() * 25.0f;
    // A distance of 2 with a frame of 0.02 s gives a step of 0.5, a quarter of the way. Within one
    // step the hand lands exactly on the target, which avoids overshooting and a division by zero.
    transform().SetLocalPosition(distance <= step ? target : p + delta * (step / distance));
    // The distance is the one before this frame's move, so a hand that has just landed from
    // further off catches in a later frame at the earliest.
    if (distance < 0.1f) Send<Cmd::ChangeDiamondStateCommand>(EDiamondState::JohnnyGrab);
}

void JohnnyHandController::OnDiamondStateChanged(EDiamondState s) {
    // A drop while the hand is idle gives the player 3 s before the chase. Once a diamond has been
    // put back the hand hovers at the cart, so the next drop brings the shock at once.
    if (s == EDiamondState::JohnnyGrab) {
        GrabAndPutDiamondBack();
    } else if (s == EDiamondState::Dropping && handState == EHandState::HoverShoppingCart) {
        Send<Cmd::JohnnyShockCommand>();
    } else if (s == EDiamondState::Dropping && handState == EHandState::Idle) {
        RxTimerExtension::AttachRxTimer(*this, 3.0f, [this] { StartFollowDiamond(); });
    }
}

void JohnnyHandController::StartFollowDiamond() {
    handState = EHandState::FollowDiamond;
    D::Info("L045: Johnny's hand goes after the diamond");
    Send<Cmd::JohnnyShockCommand>();
}

void JohnnyHandController::OnAdamStateChanged(EAdamState s) {
    if (s != EAdamState::CashierLane || handState == EHandState::Idle) return;
    // Leaving the shelf forgets the guarding, so the next visit begins with the delayed chase
    // again.
    handState = EHandState::Idle;
    const float d = (transform().localPosition() - startLocalPosition).magnitude() / 10.0f;
    tween::LocalMove(transform(), startLocalPosition, d).SetEase(engine::Ease::InOutCubic);
}

void JohnnyHandController::GrabAndPutDiamondBack() {
    auto* d = diamondInteractable.get();
    if (!d) return;
    D::Info("L045: Johnny catches the diamond");
    // Parented to the hand, the diamond travels with every leg below, and the short move draws it
    // to the hand's origin.
    d->transform().SetParent(&transform(), true);
    tween::LocalMove(d->transform(), {0, 0, 0}, 0.25f).SetTarget(d->transform());
    // Takes the hand out of UpdateHand's control, which would otherwise move it against the
    // sequence.
    handState = EHandState::PutDiamondBack;
    auto& t = transform();
    // The legs take 1, 2, 1.5 and 1 s. The diamond is released at 3 s, becomes Idle at 4.5 s once
    // the hand is back at its start x, and the last leg carries the hand 5 units further left.
    auto seq = tween::NewSequence();
    seq.Append(tween::LocalMoveX(t, startLocalPosition.x, 1.0f).SetEase(engine::Ease::InCubic));
    seq.AppendCallback(*this, [this] { LiftToPutHeight(); });
    seq.Append(tween::LocalMoveX(t, putDiamondPosition.x, 2.0f).SetEase(engine::Ease::OutCubic));
    seq.AppendCallback(*this, [this] { ReleaseDiamond(); });
    seq.Append(tween::LocalMoveX(t, startLocalPosition.x, 1.5f).SetEase(engine::Ease::InCubic));
    seq.AppendCallback(*this, [this] { FinishPutDiamondBack(); });
    seq.Append(tween::LocalMoveX(t, startLocalPosition.x - 5.0f, 1.0f).SetEase(engine::Ease::OutCubic));
    seq.SetTarget(t);
}

void JohnnyHandController::LiftToPutHeight() {
    auto p = transform().localPosition();
    // Height changes in one step, at the start x between two legs, so the legs themselves need
    // only move x.
    transform().SetLocalPosition({p.x, putDiamondPosition.y, p.z});
}

// The diamond stays on the shelf where the hand leaves it.
void JohnnyHandController::ReleaseDiamond() {
    // Takes the hand's own parent, so both local positions are again measured in the same space,
    // as MoveTowardsDiamond needs.
    if (auto* diamond = diamondInteractable.get()) diamond->transform().SetParent(transform().parent(), true);
}

void JohnnyHandController::FinishPutDiamondBack() {
    // Idle makes the diamond touchable and returns the player's input, so it waits until the hand
    // has withdrawn, not just let go.
    Send<Cmd::ChangeDiamondStateCommand>(EDiamondState::Idle);
    // Brings the height back to the start as well, since LiftToPutHeight had changed it.
    transform().SetLocalPosition(startLocalPosition);
    handState = EHandState::HoverShoppingCart;
}

}  // namespace Codes::Levels::L045::Container::Interaction
