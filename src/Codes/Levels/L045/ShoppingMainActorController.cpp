/*
 * Moves Adam and his cart between the lanes, the close-ups and the two endings by reacting to the
 * shared state model. A change of AdamState runs one entry method, which sets up input, collider,
 * skin, clip and wheel speed as that state needs and may start a roll. A roll's arrival callback
 * then continues the lane change, asks for the next state by command, or ends the level. While
 * Adam stands in a lane, Update instead derives the clip and wheel speed from the mover. InitActor
 * has to record the cashier lane's position and the head's height before a lane change uses them.
 */
#include "Codes/Levels/L045/ShoppingMainActorController.h"

#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L045 {

using Container::EAdamState;
using Container::EDiamondState;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Cmd = Container::Command;
namespace tween = engine::tween;

namespace {
// Both endings go through here. The flow is looked up at the moment of the call; without a game
// manager the command carries a null flow.
void SendEndToCurrentFlow(ShoppingMainActorController& actor) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    actor.SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                       manager ? manager->GetCurrentFlow() : nullptr));
}
}  // namespace

void ShoppingMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    auto* model = Container::ShoppingContainer::StartingModel();
    // Adam's starting place becomes the target for returning to the cashier lane, so he has to be
    // standing there when this runs. selfLanePosition is not set here.
    const auto p = transform().localPosition();
    cashierLanePosition = {p.x, p.y};
    if (!cartCollider) cartCollider = gameObject().GetComponent<engine::Collider2D>();
    if (auto* h = head.get()) headDefaultY = h->localPosition().y;
    // Seeded ahead of the subscriptions, so an entry has a previous state to compare with from the
    // first change on.
    lastAdamState = model->AdamState.Value();
    if (auto* spine = GetAdamSpineController()) {
        // The facing stays right even when Adam backs up, which is why there is a separate reverse
        // clip; the clips themselves are chosen through Play.
        spine->LockFacingDir(Common::Characters::Spine::SpineBaseController::Direction::Right);
        spine->SetAnimControlMode(Common::Characters::Spine::EAnimationControlMode::Manual);
    }
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->DiamondState.Subscribe(*this, [this](EDiamondState s) { OnDiamondStateChanged(s); });
    // isBlocked is read in RotateWheels alone: it stills the wheels, but not the walk clip or the
    // movement.
    engine::OnCollisionEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collision2D* c) {
        if (c && c->gameObject && c->gameObject->GetComponent<PhysicalColliderDetector>()) isBlocked = true;
    });
    engine::OnCollisionExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collision2D* c) {
        if (c && c->gameObject && c->gameObject->GetComponent<PhysicalColliderDetector>()) isBlocked = false;
    });
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        // During a lane change the lane triggers are ignored, so rolling across one cannot ask for
        // another state halfway through.
        const EAdamState s = Container::CurrentAdamState();
        if (s == EAdamState::CashierLaneMoveOut || s == EAdamState::SelfLaneMoveOut || !other) return;
        if (auto* lane = other->gameObject().GetComponent<AdamChangeLaneDetector>()) Send<Cmd::ChangeAdamStateCommand>(lane->AdamState());
    });
    moveAnimState.Subscribe(*this, [this](EMoveAnimState s) { OnMoveAnimStateChanged(s); });
}

// The vertical part of the input is dropped, so (0.6, 0.8) is passed on as (0.6, 0). Changing lane
// height is left to OnLaneMoveOutComplete.
void ShoppingMainActorController::PerformMove(engine::Vector2 direction) {
    BaseAdamMainActorController::PerformMove({direction.x, 0});
}

void ShoppingMainActorController::Update() {
    BaseAdamMainActorController::Update();
    UpdateMoveAnimState();
    // Comes after the state update so that the wheels turn at the speed chosen in this frame.
    RotateWheels();
}

void ShoppingMainActorController::UpdateMoveAnimState() {
    const EAdamState s = Container::CurrentAdamState();
    // Outside the two lanes the entry methods own the clip and the wheel speed. Without this
    // return, a mover at rest would select Idle and zero the wheels in the middle of a scripted
    // roll.
    if (s != EAdamState::CashierLane && s != EAdamState::SelfLane) return;
    auto* mover = MoverController();
    const float x = mover ? mover->GetMoveVector().x : 0.0f;
    // There is no dead zone and no scaling: x = 0.1 and x = 1 give the same clip and the same
    // wheel speed.
    if (x > 0) {
        moveAnimState.SetValue(EMoveAnimState::Walk);
        wheelAngularVelocity = wheelRotateSpeed;
    } else if (x < 0) {
        moveAnimState.SetValue(EMoveAnimState::WalkReverse);
        wheelAngularVelocity = wheelRotateSpeed * -1.0f;
    } else {
        moveAnimState.SetValue(EMoveAnimState::Idle);
        wheelAngularVelocity = {0, 0, 0};
    }
}

void ShoppingMainActorController::RotateWheels() {
    auto* wheels = wheelGroup.get();
    if (isBlocked || !wheels) return;
    // The angular velocity is per second: 360 on one axis with a 0.02 s frame adds 7.2 degrees to
    // each wheel. Being blocked leaves the velocity itself untouched, so the wheels pick up again
    // once the block ends.
    const engine::Vector3 step = wheelAngularVelocity * engine::Time::deltaTime();
    for (int i = 0; i < wheels->childCount(); ++i) {
        auto* wheel = wheels->GetChild(i);
        wheel->SetLocalEulerAngles(wheel->localEulerAngles() + step);
    }
}

void ShoppingMainActorController::OnMoveAnimStateChanged(EMoveAnimState s) {
    switch (s) {
        case EMoveAnimState::Idle: Play(idleAnim); return;
        case EMoveAnimState::Walk: Play(walkAnim); return;
        case EMoveAnimState::WalkReverse: Play(reverseAnim); return;
    }
}

void ShoppingMainActorController::Play(const std::string& clip) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1, true, false, true);
}

void ShoppingMainActorController::Skin(const std::string& skin) {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(skin);
}

// Every state other than InCart hides the diamonds, so leaving the cart needs no step of its own.
void ShoppingMainActorController::OnDiamondStateChanged(EDiamondState s) {
    for (auto& d : diamondsInCart)
        if (auto* t = d.get()) t->gameObject().SetActive(s == EDiamondState::InCart);
}

// Starts the one roll that may drive the transform. The old tween is killed first, and the new one
// takes the transform as its target so that the next Kill finds it. Linear easing keeps the cart's
// speed constant, in keeping with the constant wheel speed.
void ShoppingMainActorController::RollTo(float x, float duration, float delay, std::function<void()> onStart,
                                         std::function<void()> onArrive) {
    tween::Kill(transform());
    auto t = tween::LocalMoveX(transform(), x, duration).SetEase(engine::Ease::Linear).SetDelay(delay).SetTarget(transform());
    if (onStart) t.OnStart(*this, std::move(onStart));
    if (onArrive) t.OnComplete(*this, std::move(onArrive));
}

// Second half of a lane change, run at moveOutX: the head is turned back, Adam jumps to the other
// lane's height with x kept, and then rolls in. The state is still the move-out one until he
// arrives, so Update leaves the clip and wheels alone.
void ShoppingMainActorController::OnLaneMoveOutComplete(EAdamState state) {
    if (auto* h = head.get()) {
        auto s = h->localScale();
        h->SetLocalScale({s.x, 1, s.z});
        auto p = h->localPosition();
        h->SetLocalPosition({p.x, headDefaultY, p.z});
    }
    Play(walkAnim);
    wheelAngularVelocity = wheelRotateSpeed;
    const bool toSelf = state == EAdamState::CashierLaneMoveOut;
    const engine::Vector2 target = toSelf ? selfLanePosition : cashierLanePosition;
    auto p = transform().localPosition();
    transform().SetLocalPosition({p.x, target.y, p.z});
    // Distance over speed: from x = -9 to x = 3 at speed 4 takes 12 / 4 = 3 s. laneMoveSpeed must
    // therefore be above zero.
    const float d = std::abs(target.x - p.x) / laneMoveSpeed;
    RollTo(target.x, d, 0, nullptr, [this, toSelf] { OnLaneReached(toSelf); });
}

// The roll into the other lane has arrived: Adam now stands in it.
void ShoppingMainActorController::OnLaneReached(bool reachedSelfLane) {
    // The resulting state change runs EnterLane, which gives back the input and the collider.
    Send<Cmd::ChangeAdamStateCommand>(reachedSelfLane ? EAdamState::SelfLane : EAdamState::CashierLane);
}

void ShoppingMainActorController::OnAdamStateChanged(EAdamState state) {
    MorvLib::Core::Logger::D::Info(engine::Format("L045: Adam is now {0}", state));
    switch (state) {
        case EAdamState::CashierLaneMoveOut:
        case EAdamState::SelfLaneMoveOut: EnterLaneMoveOut(state); break;
        case EAdamState::Shelf:
        case EAdamState::SelfCheckout: EnterCloseUp(); break;
        case EAdamState::SelfCheckoutOver: EnterSelfCheckoutOver(); break;
        case EAdamState::CashierLaneOver: EnterCashierLaneOver(); break;
        case EAdamState::CashierLane:
        case EAdamState::SelfLane: EnterLane(state); break;
    }
    // Set once the entry is done: a change the entry sends on at once still sees the state before.
    lastAdamState = state;
}

// Adam backs out of his lane, looking left, before he rolls into the other one.
void ShoppingMainActorController::EnterLaneMoveOut(EAdamState state) {
    if (auto* h = head.get()) {
        auto s = h->localScale();
        // The negative y scale mirrors the head, and headLookLeftY is the local height that goes
        // with the mirrored pose. OnLaneMoveOutComplete undoes both.
        h->SetLocalScale({s.x, -1, s.z});
        auto p = h->localPosition();
        h->SetLocalPosition({p.x, headLookLeftY, p.z});
    }
    SwitchInputEnabled(false);
    // Stays off for the backing out and the roll in; EnterLane switches it on again.
    if (auto* collider = cartCollider.get()) collider->SetEnabled(false);
    Play(reverseAnim);
    wheelAngularVelocity = wheelRotateSpeed * -1.0f;
    const float d = std::abs(moveOutX - transform().localPosition().x) / laneMoveSpeed;
    RollTo(moveOutX, d, 0, nullptr, [this, state] { OnLaneMoveOutComplete(state); });
}

// At the shelf or the self checkout: a close-up.
void ShoppingMainActorController::EnterCloseUp() {
    // Input stays off for the whole close-up and comes back through EnterLane.
    SwitchInputEnabled(false);
    // At a close-up the shelf and the counter no longer answer Adam: his hint bubble goes.
    if (auto* actor = interactableActor.get()) actor->SetInTweenAnimation(true);
    Skin(turnHeadSkin);
    Play(idleAnim);
    wheelAngularVelocity = {0, 0, 0};
}

// The goodies are bagged with a poof, the level ends and Adam rolls away.
void ShoppingMainActorController::EnterSelfCheckoutOver() {
    if (auto* collider = cartCollider.get()) collider->SetEnabled(false);
    Skin(cartSkin);
    if (auto* poof = cartPoofParticle.get()) poof->Play();
    // Read before the sequence starts, so the roll's end is fixed at 20 units to the right of
    // where Adam stands now.
    const float startX = transform().localPosition().x;
    auto seq = tween::NewSequence();
    // The short gap lets the poof appear before the loose goodies are swapped for the bagged ones.
    seq.AppendInterval(0.1f);
    seq.AppendCallback(*this, [this] {
        if (auto* l = looseGoodies.get()) l->gameObject().SetActive(false);
        if (auto* b = baggedGoodies.get()) b->gameObject().SetActive(true);
    });
    seq.AppendInterval(1.0f);
    seq.AppendCallback(*this, [this] {
        // Sent as the roll away begins, 1.1 s into the sequence, and not at its end, so the level
        // is already ending while Adam leaves.
        SendEndToCurrentFlow(*this);
        wheelAngularVelocity = wheelRotateSpeed;
        Play(walkAnim);
    });
    // This roll has its own pace, 20 / 7 or about 2.9 units per second, whatever laneMoveSpeed is.
    seq.Append(tween::LocalMoveX(transform(), startX + 20.0f, 7.0f).SetEase(engine::Ease::Linear));
    seq.SetTarget(transform());
}

// Adam rolls up to the cashier (at once when he comes from backing out of the self lane).
void ShoppingMainActorController::EnterCashierLaneOver() {
    SwitchInputEnabled(false);
    // EnterLane sends this state from inside its own entry, so lastAdamState still holds what came
    // before the lane. After SelfLaneMoveOut the wait is 0 and the cart rolls on; after the shelf,
    // for example, it is 2 s.
    const float wait = lastAdamState == EAdamState::SelfLaneMoveOut ? 0.0f : 2.0f;
    const float d = std::abs(cashierCheckoutX - transform().localPosition().x) / laneMoveSpeed;
    // The walk clip and wheel speed are left to the start callback because the roll may be waiting
    // out its delay.
    RollTo(cashierCheckoutX, d, wait,
           [this] {
               Play(walkAnim);
               wheelAngularVelocity = wheelRotateSpeed;
           },
           [this] {
               SendEndToCurrentFlow(*this);
               Play(idleAnim);
               wheelAngularVelocity = {0, 0, 0};
           });
}

// Adam stands in a lane, the player's again (2 s after the shelf's close-up).
void ShoppingMainActorController::EnterLane(EAdamState state) {
    // Only the close-ups set this flag, so only a return from one clears it.
    if (lastAdamState == EAdamState::Shelf || lastAdamState == EAdamState::SelfCheckout)
        if (auto* actor = interactableActor.get()) actor->SetInTweenAnimation(false);
    Skin(cartSkin);
    Play(idleAnim);
    if (auto* collider = cartCollider.get()) collider->SetEnabled(true);
    // The wait equals the 2 s the level flow takes to close the frame. The state is read again
    // when the timer fires, since Adam may have moved on by then.
    if (lastAdamState == EAdamState::Shelf)
        RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] {
            // The ending rolls keep the input off.
            const EAdamState now = Container::CurrentAdamState();
            if (now == EAdamState::CashierLane || now == EAdamState::SelfLane) SwitchInputEnabled(true);
        });
    else
        SwitchInputEnabled(true);
    // Has to stay last: the entry of CashierLaneOver switches the input off, and enabling it after
    // this send would hand Adam back to the player during the ending.
    if (state == EAdamState::CashierLane && Container::OldManHasLeft()) Send<Cmd::ChangeAdamStateCommand>(EAdamState::CashierLaneOver);
}

}  // namespace Codes::Levels::L045
