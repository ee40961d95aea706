#pragma once
// DigitalTimerControl: a digital clock in a world-space rich-text label, two-digit hours,
// minutes and seconds with a blinking separator. It mirrors the device's local time, or runs
// from a set time one second per gathered second of frame time, up or down; a count-down fires
// its finish event once at 00:00:00 and then the component does nothing more.
//
// Carries are one unit at a time and a tick drops the frame time past the second, as the
// photo-posting level's clock was tuned with: IncreaseTime(90) at 00:00:00 gives 00:01:00, and
// frames of 0.6 s tick every second frame.
#include <functional>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::Common::Utils {

class DigitalTimerControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(DigitalTimerControl)
    enum class ETimeFormat { HourAndMinute = 0, HourAndMinuteAndSecond = 1, MinuteAndSecond = 2 };

    struct IntVector3 {
        int x = 0, y = 0, z = 0;
    };

    engine::Ref<engine::WorldText> timeText;
    bool useSystemTime = false;
    int hour = 0;
    int minute = 0;
    int second = 0;
    ETimeFormat timeFormat = ETimeFormat::HourAndMinute;
    float blinkTimeInterval = 0.5f;
    float blinkTimeHold = 0.5f;
    bool isCountDownTimer = false;
    bool useBlink = true;
    // The scene event fired when a count-down finishes (with no event data).
    std::vector<engine::LiveHandler<void(const void*)>> countDownFinishCallback;
    char separator = ':';
    float tickTimer = 0.0f;
    float blinkTimer = 0.0f;
    bool isInBlink = true;
    bool isFinished = false;

    void SetTime(IntVector3 t);
    void IncreaseTime(int seconds);
    void Update() override;

    // The label's text for the current fields and separator.
    std::string FormatTime() const;

private:
    void NormalizeTime();
};

}  // namespace Codes::Levels::Common::Utils
