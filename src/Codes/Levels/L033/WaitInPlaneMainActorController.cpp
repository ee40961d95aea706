/*
 * Turns trigger overlaps, player input and scripted moves into the hand's behaviour. Overlaps keep
 * a hover count that picks the hand picture and a flag for being on the screen. A press there
 * fixes an anchor and starts a map drag, which sends a pan each frame until the release or the
 * screen's edge ends it with a fling. MoveToTarget and PunchOut set lockout, which makes the input
 * methods drop what the player does until the glide ends or PunchIn has finished.
 */
#include "Codes/Levels/L033/WaitInPlaneMainActorController.h"

#include <algorithm>

#include "Codes/Levels/L033/Gameplay/Locators.h"
#include "Codes/Levels/L033/Interaction/BelowScreenButtons.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L033 {

using Interaction::BelowScreenButtons::BelowScreenButtonInteractable;
namespace tween = engine::tween;

namespace {
template <class TMarker>
bool Carries(engine::Collider2D* other) {
    // A null collider counts as carrying nothing.
    return other && other->gameObject().GetComponent<TMarker>() != nullptr;
}
}  // namespace

void WaitInPlaneMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* c = col.get()) {
        auto& area = c->gameObject();
        engine::OnTriggerEnter2DAsObservable(area).Subscribe(*this, [this](engine::Collider2D* other) {
            // The checks are independent, so an object with several markers triggers each matching
            // reaction. The exit handler mirrors them to keep the hover count balanced.
            if (Carries<Gameplay::BucketLocator>(other)) OnBucketEnter();
            if (Carries<Gameplay::PlaneScreenLocator>(other)) OnScreenEnter();
            if (Carries<BelowScreenButtonInteractable>(other)) OnButtonEnter();
        });
        engine::OnTriggerExit2DAsObservable(area).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Carries<Gameplay::BucketLocator>(other)) OnBucketExit();
            if (Carries<Gameplay::PlaneScreenLocator>(other)) OnScreenExit();
            if (Carries<BelowScreenButtonInteractable>(other)) OnButtonExit();
        });
    }
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) {
        UpdateMapDrag();
        UpdateTilt();
    });
    // The cast goes through IInputMoveActor to name which IGameInputActor base is meant; a direct
    // conversion would be ambiguous if the class reached that base by more than one path.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
}

void WaitInPlaneMainActorController::ShowPointingHand(bool pointing) {
    if (auto* r = pointHandRenderer.get()) r->gameObject().SetActive(pointing);
    if (auto* r = normalHandRenderer.get()) r->gameObject().SetActive(!pointing);
}

// Reads the state back from the object that ShowPointingHand switches, so there is no separate
// flag to keep in step. Without a pointing renderer the answer is false.
bool WaitInPlaneMainActorController::IsPointing() const {
    auto* r = pointHandRenderer.get();
    return r && r->gameObject().activeSelf();
}

void WaitInPlaneMainActorController::OnScreenEnter() {
    ++hoveredItems;
    ShowPointingHand(true);
    handInScreen = true;
}

void WaitInPlaneMainActorController::OnScreenExit() {
    LeaveHover();
    // Leaving the screen with the button held ends the drag as a release would. The later real
    // release finds moveMap false and sends no second fling.
    ReleaseMapDrag();
    handInScreen = false;
}

void WaitInPlaneMainActorController::OnButtonEnter() {
    ++hoveredItems;
    ShowPointingHand(true);
}

// Overlaps are counted because areas can be entered before others are left. Screen in (1), button
// in (2), screen out (1) keeps the pointing hand; button out (0) brings back the normal one.
void WaitInPlaneMainActorController::LeaveHover() {
    --hoveredItems;
    if (hoveredItems <= 0) ShowPointingHand(false);
}

void WaitInPlaneMainActorController::PerformMove(engine::Vector2 direction) {
    if (lockout) return;
    AbstractHandMainActorController::PerformMove(direction);
}

void WaitInPlaneMainActorController::PerformInteraction(bool isPressed) {
    if (lockout || hoveringBucket) return;
    AbstractHandMainActorController::PerformInteraction(isPressed);
    auto* picture = rendererTransform.get();
    // A quick release can come while the press is still scaling; the old tween is stopped so the
    // two do not fight over the picture's scale.
    if (picture) tween::Kill(*picture);
    if (isPressed) {
        if (picture) tween::Scale(*picture, clickScale, clickTime).SetEase(engine::Ease::Linear).SetTarget(*picture);
        // The anchor is in the same local space that UpdateMapDrag subtracts it in, so a hand that
        // has not moved since the press pans by zero.
        anchorPoint = transform().localPosition();
        if (handInScreen) moveMap = true;
        return;
    }
    if (picture) tween::Scale(*picture, 1.0f, clickTime).SetEase(engine::Ease::Linear).SetTarget(*picture);
    ReleaseMapDrag();
}

void WaitInPlaneMainActorController::ReleaseMapDrag() {
    if (!moveMap) return;
    engine::Vector2 velocity{0, 0};
    if (auto* mover = moverController.get())
        if (auto* body = mover->rb2d.get()) velocity = body->velocity();
    // Sent even when the velocity is zero or the body is missing: the map page takes a fling as
    // the end of a drag and reads a new root for the next one.
    SendWhileLive(Container::Command::FlingMapCommand(velocity));
    moveMap = false;
}

void WaitInPlaneMainActorController::UpdateMapDrag() {
    if (!moveMap) return;
    // This is the total offset since the press. From an anchor at (1, 0) to a hand at (1.5, 0.2)
    // it is (0.5, 0.2), however many frames that took.
    SendWhileLive(Container::Command::PanMapCommand(transform().localPosition() - anchorPoint));
}

void WaitInPlaneMainActorController::UpdateTilt() {
    const float span = rotXBasis.Max - rotXBasis.Min;
    // A zero span would divide by zero below. The method runs each frame, so the error is logged
    // once.
    if (span == 0.0f) {
        if (!reportedFlatTilt_) {
            reportedFlatTilt_ = true;
            MorvLib::Core::Logger::D::Err("[" + gameObject().name() + "] rotXBasis has no length (Min = Max): the hand does not tilt");
        }
        return;
    }
    const float x = transform().localPosition().x;
    // The tilt falls from rotRange.Max at the left end to rotRange.Min at the right. With
    // rotXBasis -5 to 5 and rotRange -10 to 10, x = -5 gives 10, x = 0 gives 0 and x = 5 gives
    // -10; beyond the ends the clamp holds the last angle.
    const float t = std::clamp(1.0f - (x - rotXBasis.Min) / span, 0.0f, 1.0f);
    auto euler = transform().localEulerAngles();
    euler.z = rotRange.Min + (rotRange.Max - rotRange.Min) * t;
    transform().SetLocalEulerAngles(euler);
}

void WaitInPlaneMainActorController::MoveToTarget(const engine::Vector3& target, float speed, std::function<void()> onComplete) {
    lockout = true;
    // The held direction stops: the glide alone moves the hand.
    AbstractHandMainActorController::PerformMove({0, 0});
    tween::Kill(transform());
    // Being speed based, the tween takes its length from the distance: 6 units at speed 3 last 2
    // seconds.
    tween::Move(transform(), target, speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetTarget(transform())
        .OnComplete(*this, [this, onComplete = std::move(onComplete)] {
            // Cleared before the callback, so that a callback starting another glide or a PunchOut
            // keeps the lock it sets.
            lockout = false;
            if (onComplete) onComplete();
        });
}

// Lockout stays set after the tween, when the hand is switched off; PunchIn is the counterpart
// that shows the hand again and releases it.
void WaitInPlaneMainActorController::PunchOut(float scale, float time) {
    lockout = true;
    AbstractHandMainActorController::PerformMove({0, 0});
    tween::Scale(transform(), scale, time).SetEase(engine::Ease::OutQuad).SetTarget(transform()).OnComplete(*this, [this] {
        gameObject().SetActive(false);
    });
}

void WaitInPlaneMainActorController::PunchIn(float time) {
    // PunchOut left the object inactive, so it is switched on before it scales up. Input returns
    // once full size is reached.
    gameObject().SetActive(true);
    tween::Scale(transform(), 1.0f, time).SetEase(engine::Ease::InQuad).SetTarget(transform()).OnComplete(*this, [this] { lockout = false; });
}

}  // namespace Codes::Levels::L033
