/*
 * Moves the control room's scene parts from two sources: trigger contacts for the sliding panel
 * part, and per-frame updates for the clock and the spotlight drawing. The clock adds a shrinking
 * offset to a fixed start time and turns its hands from the sum. The spotlight drawing keeps no
 * state of its own and reads its slider's ratio anew each frame.
 */
#include "Codes/Levels/L085/Gameplay/ControlRoomGameplay.h"

#include <cmath>

#include "Codes/Levels/L085/Interaction/ControlPanelInteractables.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L085::Gameplay {

namespace tween = engine::tween;
using MorvLib::Core::Base::FluentExtension::Engine::TransformExtensions;

// ---- the sliding part of the close-up

void FirstPersonControlPanelMovement::Start() {
    startX = transform().localPosition().x;
    ownCollider = gameObject().GetComponent<engine::Collider2D>();
}

void FirstPersonControlPanelMovement::SlideTo(float x, const engine::Vector2& offset) {
    // Drops the slide in progress so that a quick enter and exit don't leave two tweens pulling at
    // x. The new slide starts from the current place and still takes the full 2 s.
    tween::Kill(transform());
    tween::LocalMoveX(transform(), x, 2.0f).SetEase(engine::Ease::InOutQuad);
    if (auto* c = ownCollider.get()) c->SetOffset(offset);
}

void FirstPersonControlPanelMovement::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<AdamHandDetector>()) SlideTo(moveRightX, {5, 0});
}

void FirstPersonControlPanelMovement::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<AdamHandDetector>()) SlideTo(startX, {0, 0});
}

// ---- the backward clock

void BackwardClock::Awake() {
    ResetTimer();
    isRunning = autoStart;
    // Replaces whatever speed was set before, so each clock runs at its own random rate.
    rewindSpeed = static_cast<float>(engine::Random::Range(2000, 3000));
}

void BackwardClock::ResetTimer() {
    initialTime = ClockTimeSpan::Of(days, hours, minutes, seconds, milliseconds);
    elapsedSeconds = 0.0f;
}

void BackwardClock::SetClockInitTime(int d, int h, int m, int s, int ms) {
    days = d;
    hours = h;
    minutes = m;
    seconds = s;
    milliseconds = ms;
    // Shows the time at once, but initialTime, from which Tick counts, takes these fields only in
    // ResetTimer.
    ShowTime(ClockTimeSpan::Of(d, h, m, s, ms));
}

void BackwardClock::Update() { Tick(engine::Time::deltaTime()); }

void BackwardClock::Tick(float dt) {
    if (!isRunning) return;
    // At a speed of 2500, a frame of 0.02 s takes 50 clock seconds off. The sum may drop below
    // zero, which the signed span allows.
    elapsedSeconds -= dt * rewindSpeed;
    ShowTime({initialTime.seconds + elapsedSeconds});
    if (isCountDownTimer && elapsedSeconds >= static_cast<float>(countDownSecond)) {
        if (pauseWhenCountDownEnds) isRunning = false;
        OnCountDownEnd();
    }
}

void BackwardClock::ShowTime(const ClockTimeSpan& t) {
    // A full turn is 12 hours or 60 minutes, hence 30 and 6 degrees a unit, negative for
    // clockwise. At 3:30 the hour hand stands at -105.
    if (auto* p = hoursPivot.get()) p->SetLocalEulerAngles({0, 0, static_cast<float>(-30.0 * t.TotalHours())});
    if (auto* p = minutesPivot.get()) p->SetLocalEulerAngles({0, 0, static_cast<float>(-6.0 * t.TotalMinutes())});
    if (auto* p = secondsPivot.get()) {
        const double s = smoothSecondHand ? t.TotalSeconds() : std::trunc(t.TotalSeconds());
        p->SetLocalEulerAngles({0, 0, static_cast<float>(-6.0 * s)});
    }
    currentTimeSpan_ = t;
}

// ---- the spotlight displays

float SpotlightDisplay::CurrentEulerAngle() const {
    auto* p = spotlightPivot.get();
    return p ? p->localEulerAngles().z : 0.0f;
}

float SpotlightDisplay::AngleFor(const MorvLib::Types::MinMaxFloat& range, float ratio) {
    float angle = range.Min + ratio * (range.Max - range.Min);
    // A range of -40 to 40 at ratio 0.25 gives -20, which becomes 340. Angles of 360 and above
    // stay as they are.
    if (angle < 0.0f) angle = 360.0f - std::fmod(-angle, 360.0f);
    return angle;
}

// Runs after the frame's Update calls, so it sees the ratio the slider has just computed in its
// own Update.
void SpotlightDisplay::LateUpdate() {
    auto* p = spotlightPivot.get();
    auto* slider = connectedSlider.get();
    if (!p || !slider) return;
    TransformExtensions::SetLocalEulerAnglesZ(*p, AngleFor(pivotRotationRange, slider->CurrentRatio()));
}

}  // namespace Codes::Levels::L085::Gameplay
