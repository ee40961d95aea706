#pragma once
// The waking-early resolution: an alarm clock to set early within the minigame's time. It starts
// at 9:30; the hour button (left) and the minute button (right) only count forwards, so an early
// hour is reached through midnight. A move exactly left or right puts Adam's hand over that
// button (any other direction, the release's zero included, is ignored; the hand moves after the
// resolution too); a press steps the hovered button once, and holding it on starts, 1 s later,
// an auto-repeat whose interval falls from 0.8 s to 0.005 s over 3 s. Repeats run only in the
// frame update, as many as the gathered time holds, the remainder kept (also across holds), and
// the display and the wheel are refreshed once per frame. A move to the other button stops the
// repeat, the finger staying down until the release. Presses are ignored once resolved.
//
// The display reads "<mspace=0.6em>H:MM" in twelve hours (hour 0 shows 12) with the PM light on for
// hour 0 and 13 to 23; the wheel turns once a day. The resolution is a success when the alarm lies
// in 5:30..6:36 (hours with the minutes as sixtieths, in single precision, both ends included).
#include <string>

#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGameController.h"
#include "Codes/Levels/L071/Gameplay/WakingEarly/WakingEarlyAdamHand.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/rx/Disposable.h"
#include "engine/text/TextElement.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

enum class EClockButton { Hour = 0, Minute = 1 };

class WakingEarlyMiniGameController : public ResolutionMiniGameController {
public:
    ENGINE_TYPE_NAME(WakingEarlyMiniGameController)

    // Scene data.
    engine::Ref<engine::Transform> pmLight;
    engine::Ref<engine::TextElement> displayText;
    engine::Ref<engine::Transform> wheelPivot;
    engine::Ref<Gameplay::WakingEarly::WakingEarlyAdamHand> adamHand;
    float startHoldIncrementDelay = 1.0f;
    MorvLib::Types::MinMaxFloat holdIncrementDelayRange{0.005f, 0.8f};
    float holdIncrementAccelTime = 3.0f;
    float displayMonoSpacing = 0.6f;
    int initialHour = 9;
    int initialMinute = 30;
    MorvLib::Types::MinMaxFloat targetTimeRange{5.5f, 6.6f};
    // Run time.
    EClockButton hoveredButton = EClockButton::Hour;
    int hour = 0;
    int minute = 0;
    bool holdIncrement = false;
    float holdIncrementDelay = 0.0f;
    float holdElapsed = 0.0f;
    engine::Tween holdDelayTween;
    engine::Disposable holdStartTimer;

    void InitMiniGame() override;
    void OnMove(engine::Vector2 direction) override;
    void OnInteract(bool pressed) override;
    void OnResolveMiniGame() override;
    void Update() override;

    void StepClock();
    void RefreshDisplay();
    void UpdateHoldIncrement(float deltaTime);
    void StopHoldIncrement();
    float WheelAngle() const;
    bool IsSuccess() const;
    // The display's text for a time, and whether the PM light shows.
    static std::string DisplayFor(int hour, int minute, float monoSpacing);
    static bool PmLightFor(int hour) { return hour == 0 || hour >= 13; }

private:
    void StartHoldIncrement();
    void ApplyWheel();
};

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames
