/*
 * Keeps a clock in the hour, minute and second fields and writes it into a label each frame. An
 * update takes the time from the local clock or from gathered frame time, writes the text, moves
 * the blink and last tests for the end of a count-down. Since the text comes before the blink, a
 * changed separator shows one frame later. System time is stored as read, while set, added and
 * ticked times pass through NormalizeTime.
 */
#include "Codes/Levels/Common/Utils/DigitalTimerControl.h"

#include <cstdio>

#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace Codes::Levels::Common::Utils {

namespace {
std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
}  // namespace

void DigitalTimerControl::SetTime(IntVector3 t) {
    hour = t.x;
    minute = t.y;
    second = t.z;
    NormalizeTime();
}

void DigitalTimerControl::IncreaseTime(int seconds) {
    second += seconds;
    NormalizeTime();
}

// Seconds are settled before minutes and minutes before hours, so one call carries through all
// three: 23:59:60 becomes 00:00:00 and 00:00:-1 becomes 23:59:59.
void DigitalTimerControl::NormalizeTime() {
    if (second >= 60) {
        second = 0;
        minute += 1;
    } else if (second < 0) {
        second = 59;
        minute -= 1;
    }
    if (minute >= 60) {
        minute = 0;
        hour += 1;
    } else if (minute < 0) {
        minute = 59;
        hour -= 1;
    }
    if (hour >= 24) {
        hour = 0;
    } else if (hour < 0) {
        hour = 23;
    }
}

std::string DigitalTimerControl::FormatTime() const {
    switch (timeFormat) {
        case ETimeFormat::HourAndMinute: return TwoDigits(hour) + separator + TwoDigits(minute);
        case ETimeFormat::HourAndMinuteAndSecond:
            return TwoDigits(hour) + separator + TwoDigits(minute) + separator + TwoDigits(second);
        case ETimeFormat::MinuteAndSecond: return TwoDigits(minute) + separator + TwoDigits(second);
    }
    // Reached only with a format outside the enumeration; the label then keeps its present text.
    return timeText ? timeText->text() : std::string();
}

void DigitalTimerControl::Update() {
    if (isFinished) return;
    const float dt = engine::Time::deltaTime();
    if (useSystemTime) {
        const engine::DateTime now = engine::Clock::Current()->LocalNow();
        hour = now.Hour();
        minute = now.Minute();
        second = now.Second();
    } else {
        tickTimer += dt;
        // At most one tick a frame: a frame of 3 s moves the clock by one second.
        if (tickTimer >= 1.0f) {
            tickTimer = 0.0f;
            second += isCountDownTimer ? -1 : 1;
            NormalizeTime();
        }
    }
    const bool known = timeFormat == ETimeFormat::HourAndMinute || timeFormat == ETimeFormat::HourAndMinuteAndSecond ||
                       timeFormat == ETimeFormat::MinuteAndSecond;
    if (known && timeText) timeText->SetText(FormatTime());
    // isInBlink marks the phase without a separator, yet it starts true with ':' set. With the
    // default 0.5 s times the first switch changes nothing visible, and the separator first
    // vanishes after about 1 s.
    if (useBlink) {
        blinkTimer += dt;
        if (isInBlink && blinkTimer >= blinkTimeHold) {
            blinkTimer = 0.0f;
            separator = ':';
            isInBlink = false;
        } else if (!isInBlink && blinkTimer >= blinkTimeInterval) {
            blinkTimer = 0.0f;
            separator = ' ';
            isInBlink = true;
        }
    } else {
        separator = ':';
    }
    // A count-down whose fields are still zero ends at its first update, so the start time has to
    // be set before that.
    if (isCountDownTimer && hour == 0 && minute == 0 && second == 0) {
        isFinished = true;
        // Looping over a copy lets a listener change the list while it is being called.
        const auto listeners = countDownFinishCallback;
        for (const auto& listener : listeners) listener(nullptr);
    }
}

}  // namespace Codes::Levels::Common::Utils
