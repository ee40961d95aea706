/*
 * Moves the drawing hand and pen from player input and game state, and animates the head's
 * eyelids. Input handlers do not change the pen themselves: they send ToggleTraceCommand, and
 * OnToggleTrace applies the resulting event, which also lets the game controller lift the pen.
 * lockout blocks the input handlers outside the Active state. The point being drawn with wanders
 * while Adam traces and shoots off to a sleep point when the game goes Asleep.
 */
#include "Codes/Levels/L091/Container/ViewController/TracingHandControllers.h"

#include <algorithm>
#include <cmath>

#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L091::Container::ViewController {

using MorvLib::MVCContainer::Listen;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;

// ---- The hand.

void AdamTracingController::Start() {
    if (auto* trigger = drawTrigger.get()) trigger->SetEnabled(false);
    // Set before the subscriptions and the listener below, since LiftPen rotates back to it.
    liftedRotation = {0, 0, pressAmount};
    if (auto* elbow = elbowPivot.get()) elbow->SetLocalEulerAngles(liftedRotation);
    auto* model = WaitInStudioContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->TracingGameState.Subscribe(*this, [this](ETracingGameState s) { OnTracingGameStateChanged(s); });
    Listen<Event::NotifyToggleTraceArgs>(*this, [this](const Event::NotifyToggleTraceArgs& e) { OnToggleTrace(e); });
    // The cast goes through IInputMoveActor to name one path to IGameInputActor; a direct cast is
    // ambiguous if several input interfaces each bring that base.
    if (auto* input = traceHandGameInput.get())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
}

void AdamTracingController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<PaperDrawZoneLocator>()) inDrawZone = true;
}

void AdamTracingController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<PaperDrawZoneLocator>()) ExitDrawZone();
}

void AdamTracingController::OnPerformMove(engine::Vector2 direction) {
    if (lockout) return;
    if (auto* mover = smoothMover.get()) mover->Move(direction);
}

void AdamTracingController::OnCancelMove(engine::Vector2) {
    if (lockout) return;
    if (auto* mover = smoothMover.get()) mover->Move(engine::Vector2::zero());
}

void AdamTracingController::OnStartPerformInteraction(bool isPressed) {
    // A release outside the zone needs no handling here, because ExitDrawZone has already asked
    // for the pen to be lifted.
    if (lockout || !inDrawZone) return;
    // Comparing with tracing drops repeats: a press while drawing, or a release with the pen
    // already up, sends nothing.
    if (isPressed && !tracing)
        SendWhileLive(Command::ToggleTraceCommand(true, tracePoint.get(), false));
    else if (!isPressed && tracing)
        SendWhileLive(Command::ToggleTraceCommand(false, nullptr, false));
}

void AdamTracingController::ExitDrawZone() {
    inDrawZone = false;
    SendWhileLive(Command::ToggleTraceCommand(false, nullptr, false));
}

void AdamTracingController::OnToggleTrace(const Event::NotifyToggleTraceArgs& e) {
    // The one place where tracing changes, so the flag, the draw trigger and the elbow stay in
    // step whoever sent the command.
    tracing = e.IsTracing;
    if (auto* trigger = drawTrigger.get()) trigger->SetEnabled(e.IsTracing);
    if (e.IsTracing)
        PressPen();
    else
        LiftPen();
}

void AdamTracingController::PressPen() {
    auto* elbow = elbowPivot.get();
    if (!elbow) return;
    // A quick press and release would otherwise leave two tweens turning the same elbow.
    tween::Kill(*elbow);
    tween::LocalRotate(*elbow, {0, 0, 0}, pressTime).SetEase(engine::Ease::OutQuad);
}

void AdamTracingController::LiftPen() {
    auto* elbow = elbowPivot.get();
    if (!elbow) return;
    tween::Kill(*elbow);
    tween::LocalRotate(*elbow, liftedRotation, releaseTime).SetEase(engine::Ease::InQuad);
}

void AdamTracingController::OnAdamStateChanged(EAdamState adamState) {
    if (adamState != EAdamState::Tracing) return;
    if (auto* point = tracePoint.get()) point->SetLocalPosition({0, 0, 0});
    DriftTracePoint();
}

// Sends the trace point to a random spot around its local origin and, on arrival, calls itself
// again, so the drift goes on until its tween is killed.
void AdamTracingController::DriftTracePoint() {
    auto* point = tracePoint.get();
    if (!point) return;
    engine::Vector2 p;
    do {
        p = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    } while (p.x * p.x + p.y * p.y > 1.0f);
    tween::LocalMove(*point, {p.x * sleepyDriftRadius, p.y * sleepyDriftRadius, 0}, sleepyDriftSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(*this, [this] { DriftTracePoint(); });
}

void AdamTracingController::OnTracingGameStateChanged(ETracingGameState tracingGameState) {
    auto* input = traceHandGameInput.get();
    switch (tracingGameState) {
        case ETracingGameState::Active:
            if (input) input->SwitchInputEnabled(true);
            lockout = false;
            break;
        case ETracingGameState::Asleep:
            // Locks the input handlers but leaves the input itself enabled, unlike the two states
            // below.
            lockout = true;
            if (auto* mover = smoothMover.get()) mover->Move(engine::Vector2::zero());
            StreakToSleepPoint();
            break;
        case ETracingGameState::Inactive:
        case ETracingGameState::InAnimation:
            if (input) input->SwitchInputEnabled(false);
            lockout = true;
            break;
    }
}

// Stops the hand and shoots the trace point to a random sleep point. The pen is lifted only on
// arrival, so a trace in progress is dragged along the whole streak.
void AdamTracingController::StreakToSleepPoint() {
    if (auto* mover = smoothMover.get()) {
        mover->Move(engine::Vector2::zero());
        mover->StopImmediately();
    }
    auto& target = MorvLib::Core::Base::FluentExtension::Standard::ListExtensions::GetRandomItem(sleepPoints);
    auto* point = tracePoint.get();
    auto* sleepPoint = target.get();
    if (!point || !sleepPoint) return;
    // Move and not LocalMove, because the sleep point's position is in world space.
    tween::Move(*point, sleepPoint->position(), streakTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
        // Ends the drift as well; otherwise its OnComplete would keep starting new hops.
        if (auto* p = tracePoint.get()) tween::Kill(*p);
        if (tracing) SendWhileLive(Command::ToggleTraceCommand(false, nullptr, true));
    });
}

void AdamTracingController::TiltWithPosition() {
    auto* pivot = autoRotatePivot.get();
    if (!pivot) return;
    const float x = pivot->position().x;
    // Runs backwards: the left end of the range gives 1 and the right end 0. With a range of 0 to
    // 10, x = 2 gives t = 0.8. Min and Max must differ, as their difference is the divisor.
    float t = 1.0f - (x - autoRotateXRange.Min) / (autoRotateXRange.Max - autoRotateXRange.Min);
    // Beyond either end of the range the tilt stays at its limit.
    t = std::clamp(t, 0.0f, 1.0f);
    const float angle = MorvLib::Types::MinMaxExtensions::Lerp(autoRotationRange, t);
    auto e = pivot->localEulerAngles();
    // Skips the write while the angle is practically unchanged.
    if (std::fabs(e.z - angle) > 1e-4f) pivot->SetLocalEulerAngles({e.x, e.y, angle});
}

// ---- The head.

const int AdamHeadController::kImpactTrigger = engine::Animator::StringToHash("Impact");
const int AdamHeadController::kEyeOpenProperty = engine::Shader::PropertyToID("_EyeOpen");

void AdamHeadController::Start() {
    if (auto* r = eyelidRenderer.get()) eyelidMaterial = r->material();
    SetEyeOpen(eyeOpenRange.Max);
    WaitInStudioContainer::StartingModel()->TracingGameState.Subscribe(*this, [this](ETracingGameState s) {
        if (s == ETracingGameState::Asleep)
            if (auto* a = headAnimator.get()) a->SetTrigger(kImpactTrigger);
    });
    Listen<Event::NotifyWarningBlinkArgs>(*this, [this] { Blink(); });
}

// Reads the value back from the material, which is the only place it is kept; without a material
// it is 0.
float AdamHeadController::EyeOpen() const { return eyelidMaterial ? eyelidMaterial->GetFloat(kEyeOpenProperty) : 0.0f; }

void AdamHeadController::SetEyeOpen(float value) {
    if (eyelidMaterial) eyelidMaterial->SetFloat(kEyeOpenProperty, value);
}

// Closes from the present opening, not from eyeOpenRange.Max, so lids that are partly shut do not
// jump. OpenEyes follows when the closing ends.
void AdamHeadController::Blink() {
    tween::Float(EyeOpen(), eyeOpenRange.Min, eyeCloseTime,
                 [self = engine::Ref<AdamHeadController>(this)](float v) {
                     // The setter holds a Ref and tests it, so a tween that outlives the head does
                     // not write through a dead pointer.
                     if (self) self->SetEyeOpen(v);
                 })
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(*this, [this] { OpenEyes(); });
}

void AdamHeadController::OpenEyes() {
    tween::Float(EyeOpen(), eyeOpenRange.Max, eyeOpenTime,
                 [self = engine::Ref<AdamHeadController>(this)](float v) {
                     if (self) self->SetEyeOpen(v);
                 })
        .SetEase(engine::Ease::InOutQuad);
}

}  // namespace Codes::Levels::L091::Container::ViewController
