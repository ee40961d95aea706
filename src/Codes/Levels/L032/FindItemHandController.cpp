/*
 * Runs the hand that searches the suitcase while the screen is split. A press sends the hand and
 * its shadow down; when they arrive, the interaction may raise a pick event, which comes back
 * through OnPickItem and hangs the item on the hand by a hinge joint. A wrong item stays until the
 * release, while the questioned one starts a timed sequence that locks the input, reports the
 * find, shows the effect and then lets go by itself. heldItem and isShowingCorrectItem are the
 * state that decides whether a press or a release has any effect.
 */
#include "Codes/Levels/L032/FindItemHandController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L032 {

using Container::EHandArea;
using Container::ESplitScreen;
using Container::Interaction::SuitcaseItemInteractable;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Without a live model this answers false, so late callbacks and triggers count as outside the
// split.
bool IsSplit() {
    auto* m = Container::DriveToAirportContainer::LiveModel();
    return m && m->SplitScreen.Value() == ESplitScreen::ToMiddle;
}
}  // namespace

void FindItemHandController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SetInput(false);
    // The rest poses and the default sprite are read before any move or pick can change them;
    // ReleaseItem goes back to these values.
    if (auto* h = hand.get()) {
        handInitialPosition_ = h->transform().localPosition();
        handDefaultSprite_ = h->sprite();
    }
    if (auto* s = handShadow.get()) shadowInitialPosition_ = s->transform().localPosition();
    initialPosition_ = transform().localPosition();
    handRigidbody_ = gameObject().GetComponent<engine::Rigidbody2D>();
    // Hides the effect by the usual shrink, so its object is switched off when that tween ends,
    // not at this call.
    ShowCorrectItemEffect(false, nullptr);
    Container::DriveToAirportContainer::StartingModel()->SplitScreen.Subscribe(*this, [this](ESplitScreen v) { OnSplitScreenChanged(v); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyPickItemArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyPickItemArgs& e) { OnPickItem(e.item); }));
}

void FindItemHandController::SetInput(bool on) {
    inputOn_ = on;
    if (!on) PerformMove({0, 0});
    SwitchInputEnabled(on);
}

void FindItemHandController::Update() {
    // The base update goes first, so the tilt is taken from the position it leaves for this frame.
    AbstractHandMainActorController::Update();
    UpdateHandTilt();
}

void FindItemHandController::UpdateHandTilt() {
    const float x = transform().localPosition().x;
    const float width = screenXRange.Max - screenXRange.Min;
    // A range of no width would divide by zero: the hand then keeps the left end's tilt.
    const float t = width != 0.0f ? (x - screenXRange.Min) / width : 0.0f;
    // The tilt runs opposite to x: the left end gives Max and the right end gives Min. With x from
    // -4 to 4 and a tilt range of -10 to 10, x = -4 gives 10, x = 0 gives 0 and x = 4 gives -10.
    // Nothing is clamped here, so an x outside the range tilts past the ends.
    const float z = handRotateRange.Max - t * (handRotateRange.Max - handRotateRange.Min);
    transform().SetLocalEulerAngles({0, 0, z});
}

void FindItemHandController::OnSplitScreenChanged(ESplitScreen value) {
    if (value != ESplitScreen::ToMiddle) {
        SetInput(false);
        return;
    }
    SetInput(true);
    auto* model = Container::DriveToAirportContainer::LiveModel();
    const float d = model ? model->SplitScreenDuration : 2.0f;
    tween::LocalMove(transform(), initialPosition_, d).SetTarget(transform()).OnComplete(*this, [this] {
        // The layout may have left the split during the glide: the input stays with the car.
        if (IsSplit()) SetInput(true);
    });
}

// Moves the hand and its shadow together over the same time. With reach set, OnReachComplete hangs
// on the shadow's tween alone, so it is not called twice; without a shadow a timer of the same
// length takes its place.
void FindItemHandController::MoveHand(const engine::Vector3& handTo, const engine::Vector3& shadowTo, float duration, bool reach) {
    if (auto* h = hand.get()) tween::LocalMove(h->transform(), handTo, duration).SetEase(engine::Ease::InOutSine).SetTarget(h->transform());
    if (auto* s = handShadow.get()) {
        auto t = tween::LocalMove(s->transform(), shadowTo, duration).SetEase(engine::Ease::InOutSine).SetTarget(s->transform());
        if (reach) t.OnComplete(*this, [this] { OnReachComplete(); });
    } else if (reach) {
        RxTimerExtension::AttachRxTimer(*this, duration, [this] { OnReachComplete(); });
    }
}

void FindItemHandController::PerformInteraction(bool pressed) {
    auto* model = Container::DriveToAirportContainer::LiveModel();
    const float d = model ? model->HandMoveDuration : 0.1f;
    if (!pressed) {
        ReleaseItem();
        return;
    }
    // A press while an item is held does nothing, so the hand does not reach again with its hands
    // full.
    if (heldItem) return;
    MoveHand(handInteractPosition, shadowInteractPosition, d, true);
}

// HandleActorInteractions comes first because a pick it causes can set heldItem through
// OnPickItem. If heldItem is still empty afterwards, the reach found nothing and the hand goes
// back up in 0.1 s.
void FindItemHandController::OnReachComplete() {
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    if (!heldItem) MoveHand(handInitialPosition_, shadowInitialPosition_, 0.1f, false);
}

void FindItemHandController::OnPickItem(SuitcaseItemInteractable* item) {
    // The first item wins: a second pick event during the same hold is ignored, so one reach
    // cannot take two items.
    if (heldItem || !item) return;
    heldItem = item;
    HoldItem();
}

void FindItemHandController::HoldItem() {
    auto* item = heldItem.get();
    if (!item) return;
    auto& go = item->gameObject();
    // An item that already has a hinge joint keeps it and gets no second one.
    if (!go.GetComponent<engine::HingeJoint2D>()) {
        auto& joint = go.AddComponent<engine::HingeJoint2D>();
        itemJoint = &joint;
        joint.SetConnectedBody(handRigidbody_.get());
        joint.SetAutoConfigureConnectedAnchor(true);
        // The grip is the touch point, or the actor's own position when there is none. The anchor
        // is given in the item's local space, hence the conversion; the item then swings from the
        // place where it was gripped.
        const auto tip = interactableActor ? interactableActor->transform().position() : transform().position();
        const auto local = item->transform().InverseTransformPoint(tip);
        joint.SetAnchor({local.x, local.y});
    }
    if (auto* h = hand.get()) h->SetSprite(handPickSprite);
    if (auto* s = handShadow.get()) s->SetSprite(handPickSprite);
    auto* model = Container::DriveToAirportContainer::LiveModel();
    // An item of another type starts nothing and simply hangs on the hand until the release.
    if (model && item->GetItemType() == model->QuestionedItem) StartCorrectItemSequence();
}

void FindItemHandController::StartCorrectItemSequence() {
    // While this flag is set ReleaseItem returns early, so letting go of the button does not drop
    // the item. It is set before the input goes off, so a release that comes with the switch is
    // already ignored.
    isShowingCorrectItem = true;
    SetInput(false);
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { ConfirmCorrectItem(); });
}

void FindItemHandController::ConfirmCorrectItem() {
    if (auto* item = heldItem.get()) engine::Log::Info(engine::Format("L032: found the {0}", item->GetItemType()));
    SendWhileLive(Container::Command::FoundCorrectItemCommand());
    ShowCorrectItemEffect(true, nullptr);
    auto* model = Container::DriveToAirportContainer::LiveModel();
    const float hold = model ? model->CorrectItemShowTime : 1.5f;
    // With the fallback times the sequence runs like this: pick at 0 s, confirmation at 1.0 s,
    // shrink from 2.5 s, and the finish at 2.7 s.
    RxTimerExtension::AttachRxTimer(*this, hold, [this] { ShowCorrectItemEffect(false, [this] { FinishCorrectItemSequence(); }); });
}

void FindItemHandController::FinishCorrectItemSequence() {
    // The flag has to be cleared before the release below, or ReleaseItem would return at once and
    // the item would stay on the hand.
    isShowingCorrectItem = false;
    PerformInteraction(false);
    // Outside the split (the tunnel came, or the hand left) the input stays with the car.
    if (IsSplit()) SetInput(true);
}

void FindItemHandController::ShowCorrectItemEffect(bool show, std::function<void()> callback) {
    auto* effect = correctItemEffect.get();
    if (!effect) {
        // A missing effect still runs the callback. FinishCorrectItemSequence depends on it, and
        // without that call the flag would stay set and the item could not be released.
        if (callback) callback();
        return;
    }
    auto* model = Container::DriveToAirportContainer::LiveModel();
    const float d = model ? model->CorrectItemEffectDuration : 0.2f;
    engine::Ref<engine::Transform> ref(effect);
    if (show) {
        effect->gameObject().SetActive(true);
        // The scale starts from zero each time, so the effect grows from nothing whatever size it
        // was left at.
        effect->SetLocalScale({0, 0, 0});
        tween::Scale(*effect, 1.0f, d).SetEase(engine::Ease::OutSine).SetTarget(*effect).OnComplete(*this, [callback] {
            if (callback) callback();
        });
        return;
    }
    tween::Scale(*effect, 0.0f, d).SetEase(engine::Ease::InSine).SetTarget(*effect).OnComplete(*this, [ref, callback] {
        // The tween ends later than this call, so the effect is looked up again through the Ref
        // and skipped if it is gone.
        if (auto* e = ref.get()) e->gameObject().SetActive(false);
        if (callback) callback();
    });
}

// Also runs when nothing is held, as after a short press: the item part is skipped and the hand
// just returns to rest.
void FindItemHandController::ReleaseItem() {
    if (isShowingCorrectItem) return;
    // The running reach is stopped first, so it does not pull against the return started at the
    // end.
    if (auto* h = hand.get()) tween::Kill(h->transform());
    if (auto* s = handShadow.get()) tween::Kill(s->transform());
    if (auto* item = heldItem.get()) {
        // The joint's removal is asked for before BeReleased, and heldItem is emptied afterwards,
        // which lets the next press reach again.
        if (auto* joint = item->gameObject().GetComponent<engine::HingeJoint2D>()) engine::Destroy(*joint);
        itemJoint = nullptr;
        item->BeReleased();
    }
    heldItem = nullptr;
    if (auto* h = hand.get()) h->SetSprite(handDefaultSprite_);
    if (auto* s = handShadow.get()) s->SetSprite(handDefaultSprite_);
    const auto p = transform().localPosition();
    // Just z goes back to its starting value; x and y stay where the player has moved the hand.
    transform().SetLocalPosition({p.x, p.y, initialPosition_.z});
    auto* model = Container::DriveToAirportContainer::LiveModel();
    MoveHand(handInitialPosition_, shadowInitialPosition_, model ? model->HandMoveDuration : 0.1f, false);
}

void FindItemHandController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsSplit()) return;
    auto* area = other.gameObject().GetComponent<Gameplay::HandAreaDetector>();
    if (!area) return;
    switch (Container::CheckedEnum(area->GetHandArea(), 3, "handArea")) {
        case EHandArea::Upper: SendWhileLive(Container::Command::ChangeHandAreaCommand(EHandArea::Upper)); break;
        case EHandArea::Lower: SendWhileLive(Container::Command::ChangeHandAreaCommand(EHandArea::Lower)); break;
        // Leaving sends Lower before ToLeft, so the hand area is no longer Upper when the layout
        // change goes out.
        case EHandArea::Leave:
            SendWhileLive(Container::Command::ChangeHandAreaCommand(EHandArea::Lower));
            SendWhileLive(Container::Command::ChangeSplitScreenCommand(ESplitScreen::ToLeft));
            break;
    }
}

}  // namespace Codes::Levels::L032
