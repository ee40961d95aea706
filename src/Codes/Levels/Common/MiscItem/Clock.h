#pragma once
// Clock: an analogue clock whose hands turn from a start time at timeSpeed clock seconds per
// second of scaled game time. Hands turn about their local Z axis, clockwise (negative angles):
// 30 degrees per hour, 6 per minute and per second; the hour and minute hands move continuously,
// the second hand in whole seconds unless smoothSecondHand. As a count-down timer it still counts
// forward; once countDownSecond clock seconds have run it calls OnCountDownEnd in every running
// frame, and stops running there when pauseWhenCountDownEnds.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/time/TimeSpan.h"

namespace Codes::Levels::Common::MiscItem {

class Clock : public engine::Component {
public:
    ENGINE_TYPE_NAME(Clock)

    static constexpr float kDegreesPerHour = 30.0f;
    static constexpr float kDegreesPerMinute = 6.0f;
    static constexpr float kDegreesPerSecond = 6.0f;

    float timeSpeed = 5.0f;
    engine::Ref<engine::Transform> hoursPivot, minutesPivot, secondsPivot;
    bool smoothSecondHand = false;
    int days = 0, hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
    bool autoStart = true;
    bool isCountDownTimer = false;
    bool pauseWhenCountDownEnds = false;
    int countDownSecond = 180;

    // Stores the start fields and shows that time at once; the running clock takes it as its
    // start only at the next ResetTimer.
    void SetClockInitTime(int days, int hours, int minutes, int seconds, int milliseconds);
    // The start fields become the start time and the elapsed time goes back to 0.
    void ResetTimer();

    const engine::TimeSpan& CurrentTimeSpan() const { return currentTimeSpan_; }
    bool isRunning() const { return isRunning_; }
    float elapsedSeconds() const { return elapsedSeconds_; }

    void Awake() override;

protected:
    virtual void OnCountDownEnd() {}

private:
    void Tick();
    void Show(const engine::TimeSpan& t);

    engine::TimeSpan startTime_;
    float elapsedSeconds_ = 0.0f;
    bool isRunning_ = true;
    engine::TimeSpan currentTimeSpan_;
};

}  // namespace Codes::Levels::Common::MiscItem
