/*
 * Runs the aiming close-up from the moment the split opens until the pen leaves it. While the aim
 * is free, Update places the hand and LateUpdate turns the pen towards it. Pressing down locks the
 * aim and builds power, and releasing moves the pen out, after which LaunchPen closes the split
 * and passes on direction, power and angle. Only the next opening of the split frees the aim
 * again, so one opening gives one throw.
 */
#include "Codes/Levels/L073/PenHandController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L073 {

namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Reads the angles first and replaces only z, so the x and y rotation are kept.
void SetLocalZ(engine::Transform& t, float angle) {
    auto e = t.localEulerAngles();
    e.z = angle;
    t.SetLocalEulerAngles(e);
}
}  // namespace

// For example, -30 gives 330 and -390 also gives 330. An exact -360 gives 360, not 0, and positive
// angles above 360 are not reduced.
float PenHandController::Positive(float angle) {
    if (angle >= 0.0f) return angle;
    return 360.0f - std::fmod(-angle, 360.0f);
}

// Measures from straight up by passing dx as atan2's first argument. Offset (-1, 1) gives 45,
// while (1, 1) gives -45, which Positive turns into 315.
float PenHandController::AimAngle(float dx, float dy) {
    float a = std::atan2(std::fabs(dx), dy) * kRadToDeg;
    if (dx > 0.0f) a = -a;
    return Positive(a);
}

// With a move range of -1 to 1 and a rotation range of -20 to 20, x = 0.5 gives t = 0.75 and an
// angle of 10, and x = -1 gives -20, returned as 340. A move range of zero width would divide by
// zero, so t stays 0 and the angle is the range's Min.
float PenHandController::ThumbAngle(float x, const MorvLib::Types::MinMaxFloat& moveRange, const MorvLib::Types::MinMaxFloat& rotationRange) {
    const float span = moveRange.Max - moveRange.Min;
    const float t = span != 0.0f ? (x - moveRange.Min) / span : 0.0f;
    return Positive(rotationRange.Min + t * (rotationRange.Max - rotationRange.Min));
}

// With the default range of 0.3 to 1.0, power 1 gives 0.3 s, power 0.5 gives 0.65 s and power 0
// gives 1 s.
float PenHandController::MoveOutDuration(float power, const MorvLib::Types::MinMaxFloat& range) {
    return range.Min + (range.Max - range.Min) * (1.0f - power);
}

void PenHandController::Start() {
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputPressDownActor*>(this)));
    SetInput(false);
    // The starting positions must be stored before the subscriptions below, since an opening split
    // writes them back to the parts.
    if (auto* body = penBody.get()) penBodyStartY = body->localPosition().y;
    if (auto* hand = handSpriteRenderer.get()) handStartLocalPosition = hand->transform().localPosition();
    if (auto* point = penHandPoint.get()) handPointStartLocalPosition = point->localPosition();
    if (auto* pivot = penPivot.get()) pivotStartLocalPosition = pivot->localPosition();
    auto* model = Container::WaitClerkChattingContainer::StartingModel();
    model->isSplitScreen.Subscribe(*this, [this](bool split) { OnSplitScreenChanged(split); });
    model->isReadyToEnd.Subscribe(*this, [this](bool ready) { OnReadyToEndChanged(ready); });
}

bool PenHandController::ReadyToEnd() {
    auto* model = Container::WaitClerkChattingContainer::LiveModel();
    return model && model->isReadyToEnd.Value();
}

void PenHandController::SetInput(bool on) {
    inputOn_ = on;
    SwitchInputEnabled(on);
}

void PenHandController::MoveHand() {
    if (isAimLocked) return;
    auto* hand = handSpriteRenderer.get();
    if (!hand) return;
    auto& t = hand->transform();
    auto p = t.localPosition();
    float x = p.x;
    if (auto* input = GetInputController()) {
        const float step = engine::Time::deltaTime() * handMoveSpeed;
        if (input->IsPressingLeft()) x -= step;
        if (input->IsPressingRight()) x += step;
    }
    // std::clamp needs its upper bound to be no lower than its lower one. The max ensures that
    // even for a reversed range, where x is then held at Min.
    x = std::clamp(x, handMoveRange.Min, std::max(handMoveRange.Min, handMoveRange.Max));
    p.x = x;
    t.SetLocalPosition(p);
    if (auto* thumb = thumbSpriteRenderer.get()) SetLocalZ(thumb->transform(), ThumbAngle(x, handMoveRange, thumbRotationRange));
}

void PenHandController::AimPen() {
    if (isAimLocked) return;
    auto* point = penHandPoint.get();
    auto* pivot = penPivot.get();
    if (!point || !pivot) return;
    const auto d = point->position() - pivot->position();
    SetLocalZ(*pivot, AimAngle(d.x, d.y));
}

// Press and release both lock the aim, so a release without a charge still throws from a fixed
// direction.
void PenHandController::OnStartPerformDown(bool pressed) {
    if (ReadyToEnd()) return;
    isAimLocked = true;
    if (pressed) {
        Charge();
    } else {
        Throw();
    }
}

void PenHandController::Charge() {
    // Moves the point from the hand to this object with its world position kept. Otherwise it
    // would sink with the hand and change the offset that Throw uses as direction.
    if (auto* point = penHandPoint.get()) point->SetParent(&transform(), true);
    if (auto* hand = handSpriteRenderer.get()) tween::LocalMoveY(hand->transform(), handMoveDownY, kChargeDuration);
    if (auto* body = penBody.get()) tween::LocalMoveY(*body, penBodyDownY, kChargeDuration);
    powerTween.Kill();
    powerTween = tween::To([this] { return power; }, [this](float v) { power = v; }, 1.0f, kChargeDuration).SetTarget(*this);
}

void PenHandController::Throw() {
    SetInput(false);
    // The downward moves must stop before the pen body is sent back up, or two tweens would write
    // the same y.
    if (auto* hand = handSpriteRenderer.get()) tween::Kill(hand->transform());
    if (auto* body = penBody.get()) tween::Kill(*body);
    powerTween.Kill();
    if (auto* body = penBody.get()) tween::LocalMoveY(*body, penBodyStartY, kPenBodyBackDuration);
    if (auto* hand = handSpriteRenderer.get()) hand->SetEnabled(false);
    if (auto* thumb = thumbSpriteRenderer.get()) thumb->SetEnabled(false);
    if (auto* release = handRelease.get()) {
        release->gameObject().SetActive(true);
        auto reset = [this] {
            if (auto* t = handRelease.get()) t->SetLocalScale({1, 1, 1});
        };
        // The scale is set to 1 at both ends, so the punch starts from the normal size and leaves
        // no remainder.
        tween::PunchScale(*release, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f).OnStart(*this, reset).OnComplete(*this, reset);
    }
    auto* point = penHandPoint.get();
    auto* pivot = penPivot.get();
    if (!point || !pivot) return;
    const auto offset = point->position() - pivot->position();
    // The offset sets how far the pen travels and power only sets how long that takes: an offset
    // of (0.5, 1) always moves the pivot by (2, 4).
    const engine::Vector2 direction{kMoveOutScale * offset.x, kMoveOutScale * offset.y};
    const float duration = MoveOutDuration(power, penMoveDurationRange);
    D::Info("L073: the pen is thrown at power " + engine::Format("{0:F2}", power));
    tween::Move(*pivot, pivot->position() + engine::Vector3{direction.x, direction.y, 0}, duration)
        .OnComplete(*this, [this, direction] { LaunchPen(direction); });
}

void PenHandController::LaunchPen(engine::Vector2 direction) {
    Send<Container::Command::ChangeSplitScreenCommand>(false);
    float angle = 0.0f;
    if (auto* pivot = penPivot.get()) angle = pivot->localEulerAngles().z;
    Send<Container::Command::LaunchPenCommand>(direction, power, angle);
    if (auto* point = penHandPoint.get()) {
        // The stored local position is relative to the hand, so the parent is restored before the
        // position is set. This undoes Charge's change in time for the next opening.
        if (auto* hand = handSpriteRenderer.get()) point->SetParent(&hand->transform(), true);
        point->SetLocalPosition(handPointStartLocalPosition);
    }
}

void PenHandController::OnSplitScreenChanged(bool split) {
    if (ReadyToEnd()) return;
    if (!split) {
        SetInput(false);
        return;
    }
    auto* model = Container::WaitClerkChattingContainer::LiveModel();
    // Drops a timer left from an earlier opening, which could otherwise switch the input on before
    // this opening's transition has ended.
    inputTimer.DisposableTimer.Dispose();
    inputTimer = RxTimerExtension::AttachRxTimer(*this, model ? model->transitionDuration : 2.0f, [this] { SetInput(true); });
    isAimLocked = false;
    if (auto* hand = handSpriteRenderer.get()) hand->transform().SetLocalPosition(handStartLocalPosition);
    if (auto* body = penBody.get()) {
        auto p = body->localPosition();
        p.y = penBodyStartY;
        body->SetLocalPosition(p);
    }
    // The last throw left the pivot outside the close-up. Its angle needs no reset, because AimPen
    // sets it again now that the aim is free.
    if (auto* pivot = penPivot.get()) pivot->SetLocalPosition(pivotStartLocalPosition);
    power = 0.0f;
    if (auto* release = handRelease.get()) release->gameObject().SetActive(false);
    if (auto* hand = handSpriteRenderer.get()) hand->SetEnabled(true);
    if (auto* thumb = thumbSpriteRenderer.get()) thumb->SetEnabled(true);
}

void PenHandController::OnReadyToEndChanged(bool ready) {
    if (!ready) return;
    SetInput(false);
    powerTween.Kill();
    // Without this, an opening still in transition would switch the input back on after the level
    // is ready to end.
    inputTimer.DisposableTimer.Dispose();
}

}  // namespace Codes::Levels::L073
