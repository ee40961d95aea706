/*
 * Runs a four-state machine for the dial from FixedUpdate: Free pushes and clamps the pointer,
 * Spinning drives the ghost, Stopping waits for it to slow down, and Aligning tweens the pointer
 * onto it and returns to Free. Moves just store a torque and presses change the state; the torques
 * and clamps follow in the fixed step. A resolution in Free finishes at once, while in the other
 * states Finish is left to OnPointerAligned, so the result is read from the settled pointer.
 */
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/WeightLossMiniGameController.h"

#include <algorithm>
#include <cmath>

#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

namespace tween = engine::tween;
using MorvLib::Types::MinMaxExtensions;

namespace {
float L071Wrap360(float angle) {
    // Adding a turn maps -30 to 330. Below -360 fmod still returns a negative, so -400 gives -40
    // and the next step makes it 320.
    float a = std::fmod(angle + 360.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}
}  // namespace

void WeightLossMiniGameController::InitMiniGame() {
    ShowGhost(false);
    if (auto* v = bodyVisualizer.get()) v->OnStart();
}

void WeightLossMiniGameController::ShowGhost(bool shown) {
    if (auto* g = ghostPointerRigidbody.get()) g->gameObject().SetActive(shown);
}

float WeightLossMiniGameController::GetPointerAngle() const {
    auto* body = pointerRigidbody.get();
    return body ? L071Wrap360(body->transform().localEulerAngles().z) : 0.0f;
}

float WeightLossMiniGameController::FatnessAt(float angle) const {
    // At 135 degrees this is 1 - 45 / 180 = 0.75. The result is not limited to 0..1: in the
    // extended range 300 degrees gives about -0.17.
    return 1.0f - (angle - normalPointerRange.Min) / (normalPointerRange.Max - normalPointerRange.Min);
}

void WeightLossMiniGameController::SetPointerAngle(float angle) {
    auto* body = pointerRigidbody.get();
    if (!body) return;
    auto euler = body->transform().localEulerAngles();
    euler.z = angle;
    // The body takes the transform's new rotation (the dial may be turned: the reading is local).
    body->transform().SetLocalEulerAngles(euler);
    // Without this the body would keep its old spin and turn away from the angle just set, pushing
    // on against a clamp.
    body->SetAngularVelocity(0.0f);
}

void WeightLossMiniGameController::OnMove(engine::Vector2 direction) {
    if (resolved) {
        pointerTorque = 0.0f;
        return;
    }
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const float nx = length > 0.00001f ? direction.x / length : 0.0f;
    // The sign turns a push right into a negative torque: (1, 0) gives -15, (1, 1) about -10.6. A
    // value that reaches minPointerTorque is applied again on each fixed step in Free until
    // another move replaces it.
    pointerTorque = -(nx * pointerTorqueStrength);
}

void WeightLossMiniGameController::OnInteract(bool pressed) {
    if (!pressed || resolved) return;
    if (pointerState == EPointerState::Free)
        StartSpin();
    else if (pointerState == EPointerState::Spinning)
        pointerState = EPointerState::Stopping;
}

void WeightLossMiniGameController::StartSpin() {
    pointerState = EPointerState::Spinning;
    auto* ghost = ghostPointerRigidbody.get();
    auto* pointer = pointerRigidbody.get();
    if (ghost && pointer) {
        ghost->transform().SetLocalEulerAngles(pointer->transform().localEulerAngles());
        ghost->SetAngularVelocity(0.0f);
    }
    ShowGhost(true);
}

void WeightLossMiniGameController::FixedUpdate() { UpdatePointer(); }

void WeightLossMiniGameController::UpdatePointer() {
    switch (pointerState) {
        case EPointerState::Free:
            ApplyPointerTorque();
            if (ignoreNormalBounds)
                ClampToExtendedRange();
            else
                ClampToNormalRange();
            UpdateBody();
            break;
        case EPointerState::Spinning: SpinGhostPointer(); break;
        case EPointerState::Stopping: CheckGhostStopped(); break;
        case EPointerState::Aligning: UpdateBody(); break;
    }
}

void WeightLossMiniGameController::SpinGhostPointer() {
    if (auto* ghost = ghostPointerRigidbody.get()) ghost->AddTorque(spinPointerTorque);
}

// Spin torque is no longer added in this state, so the ghost can slow down; fabs makes the test
// work for either direction of spin.
void WeightLossMiniGameController::CheckGhostStopped() {
    auto* ghost = ghostPointerRigidbody.get();
    if (!ghost || std::fabs(ghost->angularVelocity()) >= minGhostPointerVel) return;
    ghost->SetAngularVelocity(0.0f);
    AlignPointerToGhost();
}

void WeightLossMiniGameController::ApplyPointerTorque() {
    if (std::fabs(pointerTorque) < minPointerTorque) {
        pointerTorque = 0.0f;
        return;
    }
    if (auto* body = pointerRigidbody.get()) body->AddTorque(pointerTorque);
}

void WeightLossMiniGameController::ClampToExtendedRange() {
    const float angle = GetPointerAngle();
    // The normal bounds come back once the pointer is inside them. Applying them straight after a
    // spin would snap a pointer aligned at 300 back to 270.
    if (MinMaxExtensions::IsInRange(normalPointerRange, angle)) {
        ignoreNormalBounds = false;
        return;
    }
    if (!MinMaxExtensions::IsInRange(extendedPointerRange, angle))
        SetPointerAngle(std::clamp(angle, extendedPointerRange.Min, extendedPointerRange.Max));
}

void WeightLossMiniGameController::ClampToNormalRange() {
    const float angle = GetPointerAngle();
    if (!MinMaxExtensions::IsInRange(normalPointerRange, angle))
        SetPointerAngle(std::clamp(angle, normalPointerRange.Min, normalPointerRange.Max));
}

void WeightLossMiniGameController::UpdateBody() {
    auto* v = bodyVisualizer.get();
    if (!v) return;
    const float fatness = FatnessAt(GetPointerAngle());
    v->SwitchBodyState(fatness);
    v->UpdateAdamFat(fatness);
}

void WeightLossMiniGameController::AlignPointerToGhost() {
    pointerState = EPointerState::Aligning;
    auto* pointer = pointerRigidbody.get();
    auto* ghost = ghostPointerRigidbody.get();
    // Without a pointer there is nothing to swing, but the state must still return to Free and a
    // waiting resolution must still finish.
    if (!pointer || !ghost) {
        OnPointerAligned();
        return;
    }
    // The plain difference of the two angles, never the shorter way round.
    const float from = pointer->transform().localEulerAngles().z;
    // From 350 to 10 this turns back through 340 degrees, not forwards through 20.
    const float to = from + (ghost->transform().localEulerAngles().z - from);
    alignAngle_ = from;
    alignTween_.Kill();
    alignTween_ = tween::To([this] { return alignAngle_; },
                            [this](float a) {
                                alignAngle_ = a;
                                SetPointerAngle(a);
                            },
                            to, alignPointerTime)
                      .SetEase(engine::Ease::OutQuad)
                      .SetTarget(*this)
                      .OnComplete(*this, [this] { OnPointerAligned(); });
}

bool WeightLossMiniGameController::IsOnTarget() const { return MinMaxExtensions::IsInRange(targetPointerRange, GetPointerAngle()); }

void WeightLossMiniGameController::OnPointerAligned() {
    pointerState = EPointerState::Free;
    ignoreNormalBounds = true;
    ShowGhost(false);
    if (resolved) Finish(IsOnTarget());
}

void WeightLossMiniGameController::OnResolveMiniGame() {
    switch (pointerState) {
        case EPointerState::Free: Finish(IsOnTarget()); break;
        // Time is up during a spin, so this takes the place of the second press; Finish follows
        // from OnPointerAligned.
        case EPointerState::Spinning: pointerState = EPointerState::Stopping; break;
        case EPointerState::Stopping:
        case EPointerState::Aligning: break;
    }
}

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames
