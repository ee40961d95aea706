/*
 * Plays a drive as a tween on the locator while a per-frame step turns the wheels. The moving flag
 * joins the two: MoveTo sets it, and arrival or Stop clears it. Start must run before ResetCar,
 * which returns to the position recorded there.
 */
#include "Codes/Levels/Common/MiscItem/MovingCarItem.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::MiscItem {

namespace {
const int kStartTrigger = engine::Animator::StringToHash("Start");
const int kStopTrigger = engine::Animator::StringToHash("Stop");
}  // namespace

void MovingCarItem::Start() {
    signedWheelSpeed_ = reverseWheels ? -wheelSpeed : wheelSpeed;
    carAnimator = gameObject().GetComponentInChildren<engine::Animator>();
    if (!carAnimator) MorvLib::Core::Logger::D::Err("Car animator is null");
    if (!carLocator) carLocator = &transform();
    // Read after the fallback above, since an empty locator could not be dereferenced here.
    startLocalPosition_ = carLocator->localPosition();
    engine::UpdateAsObservable(gameObject()).Subscribe(*this, [this] { StepWheels(); });
}

void MovingCarItem::StepWheels() {
    if (!isMoving_) return;
    // At 300 degrees per second a 0.02 s frame turns each wheel by 6 degrees, or -6 when reversed.
    const float angle = signedWheelSpeed_ * engine::Time::deltaTime();
    for (auto& wheel : wheels)
        if (engine::Transform* w = wheel.get()) w->Rotate(engine::Vector3(0.0f, 0.0f, angle), true);
}

void MovingCarItem::MoveTo(engine::Transform& target, float duration, float speed) {
    // The position is read once, so a target that moves later is not followed.
    MoveTo(target.localPosition(), duration, speed);
}

void MovingCarItem::MoveTo(const engine::Vector3& localPosition, float duration, float speed) {
    if (isMoving_) return;
    isMoving_ = true;
    wheelSpeed = speed;
    if (engine::Animator* animator = carAnimator.get()) animator->SetTrigger(kStartTrigger);
    // The move targets the locator (Stop kills it there); its completion speaks for the item
    // only while the item lives.
    engine::tween::LocalMove(locator(), localPosition, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<MovingCarItem>(this)] {
            MovingCarItem* car = self.get();
            if (!car) return;
            if (engine::Animator* animator = car->carAnimator.get()) animator->SetTrigger(kStopTrigger);
            car->isMoving_ = false;
        });
}

void MovingCarItem::ResetCar() {
    locator().SetLocalPosition(startLocalPosition_);
    if (engine::Animator* animator = carAnimator.get()) {
        animator->Rebind();
        animator->Evaluate(0.0f);
    }
}

void MovingCarItem::Stop() {
    // Cleared by hand because a move killed without completing does not reach the callback that
    // clears it on arrival; left set, it would make every later MoveTo return early.
    isMoving_ = false;
    engine::tween::Kill(locator(), false);
}

}  // namespace Codes::Levels::Common::MiscItem
