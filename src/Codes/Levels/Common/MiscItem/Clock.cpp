/*
 * Adds up scaled frame time and, in each running frame, turns the hands to the start time plus
 * that sum. Awake takes the start from the public fields and subscribes the per-frame step.
 */
#include "Codes/Levels/Common/MiscItem/Clock.h"

#include <cmath>

#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::Common::MiscItem {

using engine::TimeSpan;
using engine::Vector3;

void Clock::Awake() {
    ResetTimer();
    isRunning_ = autoStart;
    engine::UpdateAsObservable(gameObject()).Subscribe(*this, [this] { Tick(); });
}

// Leaves the running flag and the hands alone: a paused clock stays paused and keeps its old
// display.
void Clock::ResetTimer() {
    startTime_ = TimeSpan(days, hours, minutes, seconds, milliseconds);
    elapsedSeconds_ = 0.0f;
}

void Clock::SetClockInitTime(int d, int h, int m, int s, int ms) {
    days = d;
    hours = h;
    minutes = m;
    seconds = s;
    milliseconds = ms;
    Show(TimeSpan(d, h, m, s, ms));
}

void Clock::Tick() {
    if (!isRunning_) return;
    elapsedSeconds_ += engine::Time::deltaTime() * timeSpeed;
    const TimeSpan t = startTime_ + TimeSpan::FromSeconds(elapsedSeconds_);
    if (isCountDownTimer && elapsedSeconds_ >= static_cast<float>(countDownSecond)) {
        // Cleared before the hook, so the hook already sees the clock stopped. The time was
        // computed earlier, so this frame still shows it even if the hook resets the timer.
        if (pauseWhenCountDownEnds) isRunning_ = false;
        OnCountDownEnd();
    }
    Show(t);
}

void Clock::Show(const TimeSpan& t) {
    if (engine::Transform* h = hoursPivot.get())
        h->SetLocalEulerAngles(Vector3(0.0f, 0.0f, static_cast<float>(-kDegreesPerHour * t.TotalHours())));
    if (engine::Transform* m = minutesPivot.get())
        m->SetLocalEulerAngles(Vector3(0.0f, 0.0f, static_cast<float>(-kDegreesPerMinute * t.TotalMinutes())));
    if (engine::Transform* s = secondsPivot.get()) {
        const double total = t.TotalSeconds();
        // 75.9 s is cut to 75, giving -450 degrees, which looks like -90.
        const double shown = smoothSecondHand ? total : std::trunc(total);
        s->SetLocalEulerAngles(Vector3(0.0f, 0.0f, static_cast<float>(-kDegreesPerSecond * shown)));
    }
    currentTimeSpan_ = t;
}

}  // namespace Codes::Levels::Common::MiscItem
