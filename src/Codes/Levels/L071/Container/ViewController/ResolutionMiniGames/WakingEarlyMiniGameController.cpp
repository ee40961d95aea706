/*
 * Keeps an alarm time as hour and minute, steps it forwards from presses and from a hold repeat,
 * then judges it at the resolution. OnInteract makes the first step and arms holdStartTimer; when
 * that fires, StartHoldIncrement sets the flag that lets Update make further steps. Code that
 * changes the time calls RefreshDisplay and ApplyWheel afterwards, since StepClock itself touches
 * no visuals.
 */
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/WakingEarlyMiniGameController.h"

#include <charconv>
#include <cmath>

#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

namespace tween = engine::tween;

void WakingEarlyMiniGameController::InitMiniGame() {
    if (auto* hand = adamHand.get()) hand->OnStart();
    hour = initialHour;
    minute = initialMinute;
    RefreshDisplay();
    ApplyWheel();
}

void WakingEarlyMiniGameController::Update() { UpdateHoldIncrement(engine::Time::deltaTime()); }

void WakingEarlyMiniGameController::OnMove(engine::Vector2 direction) {
    EClockButton selected;
    if (direction.x == -1.0f && direction.y == 0.0f)
        selected = EClockButton::Hour;
    else if (direction.x == 1.0f && direction.y == 0.0f)
        selected = EClockButton::Minute;
    else
        return;
    // A repeated move towards the hovered button returns here, so it does not interrupt a running
    // hold.
    if (selected == hoveredButton) return;
    hoveredButton = selected;
    if (auto* hand = adamHand.get()) hand->MoveHand(selected == EClockButton::Hour);
    // Also cancels a start still pending, so after switching buttons the repeat needs a new press.
    StopHoldIncrement();
}

void WakingEarlyMiniGameController::OnInteract(bool pressed) {
    if (resolved) return;
    if (!pressed) {
        StopHoldIncrement();
        if (auto* hand = adamHand.get()) hand->ReleaseButton();
        return;
    }
    StepClock();
    RefreshDisplay();
    ApplyWheel();
    holdStartTimer.Dispose();
    holdStartTimer = engine::AttachTimer(*this, startHoldIncrementDelay,
                                         engine::LiveHandler<void()>::Bind(this, [this] { StartHoldIncrement(); }));
    if (auto* hand = adamHand.get()) hand->PressButton();
}

bool WakingEarlyMiniGameController::IsSuccess() const {
    // With the default range 5:29 gives about 5.48 and fails, while 5:30 gives 5.5 and passes.
    const float time = static_cast<float>(hour) + static_cast<float>(minute) / 60.0f;
    return MorvLib::Types::MinMaxExtensions::IsInRange(targetTimeRange, time);
}

void WakingEarlyMiniGameController::OnResolveMiniGame() { Finish(IsSuccess()); }

// An hour step leaves the minute alone, while a minute step carries: 23:59 becomes 0:00.
void WakingEarlyMiniGameController::StepClock() {
    if (hoveredButton == EClockButton::Hour) {
        hour = (hour + 1) % 24;
        return;
    }
    minute += 1;
    if (minute >= 60) {
        minute = 0;
        hour = (hour + 1) % 24;
    }
}

std::string WakingEarlyMiniGameController::DisplayFor(int hour, int minute, float monoSpacing) {
    char spacing[32];
    auto r = std::to_chars(spacing, spacing + sizeof spacing, monoSpacing);
    const int shownHour = hour % 12 == 0 ? 12 : hour % 12;
    std::string text = "<mspace=";
    // to_chars writes no terminating zero, so the text is taken up to r.ptr.
    text.append(spacing, r.ptr);
    text += "em>";
    text += std::to_string(shownHour);
    text += ':';
    if (minute < 10) text += '0';
    text += std::to_string(minute);
    return text;
}

void WakingEarlyMiniGameController::RefreshDisplay() {
    if (auto* light = pmLight.get()) light->gameObject().SetActive(PmLightFor(hour));
    if (auto* text = displayText.get()) text->SetText(DisplayFor(hour, minute, displayMonoSpacing));
}

float WakingEarlyMiniGameController::WheelAngle() const {
    // A minute is a quarter of a degree: 9:30 is 570 minutes, giving 142.5.
    return static_cast<float>(hour * 60 + minute) / 1440.0f * 360.0f;
}

void WakingEarlyMiniGameController::ApplyWheel() {
    if (auto* wheel = wheelPivot.get()) {
        auto euler = wheel->localEulerAngles();
        euler.z = WheelAngle();
        wheel->SetLocalEulerAngles(euler);
    }
}

void WakingEarlyMiniGameController::StartHoldIncrement() {
    holdIncrement = true;
    // The old tween is killed first because it would go on writing the same holdIncrementDelay;
    // starting again from Max makes a new hold begin slowly.
    holdDelayTween.Kill();
    holdIncrementDelay = holdIncrementDelayRange.Max;
    holdDelayTween = tween::To([this] { return holdIncrementDelay; }, [this](float v) { holdIncrementDelay = v; },
                               holdIncrementDelayRange.Min, holdIncrementAccelTime)
                         .SetTarget(*this);
}

void WakingEarlyMiniGameController::StopHoldIncrement() {
    holdIncrement = false;
    holdStartTimer.Dispose();
}

void WakingEarlyMiniGameController::UpdateHoldIncrement(float deltaTime) {
    if (!holdIncrement) return;
    holdElapsed += deltaTime;
    // The zero check guards the division below.
    if (holdElapsed < holdIncrementDelay || holdIncrementDelay <= 0.0f) return;
    // One frame may owe several steps: 0.05 s gathered at a delay of 0.02 s gives a count of 2 and
    // leaves 0.01 s for later.
    const int count = static_cast<int>(std::floor(holdElapsed / holdIncrementDelay));
    holdElapsed -= holdIncrementDelay * static_cast<float>(count);
    for (int i = 0; i < count; ++i) StepClock();
    RefreshDisplay();
    ApplyWheel();
}

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames
