#pragma once
// The control room's plain scene components.
//
//   AdamHandDetector                marks the collider of the close-up's hand
//   SpotlightDetector               marks the collider of a stage spotlight's beam
//   FirstPersonControlPanelMovement a part of the close-up that slides to moveRightX (2 s,
//                                   in-out-quad, collider offset (5, 0)) while the hand is over it
//                                   and back to where it started when the hand leaves
//   BackwardClock                   an analogue clock running backwards rewindSpeed (2000..2999)
//                                   clock seconds a second; it ticks only while active
//   SpotlightDisplay                the monitor's spotlight drawing, turned late in every frame
//                                   by its slider: Min + ratio x (Max - Min), below 0 wrapped
//                                   to 360 - fmod(-angle, 360)
//   DiscoLightSegmentGenerator      the disco circles' authoring settings; no behaviour in play
#include <vector>

#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L085::Interaction {
class SliderInteractable;
}

namespace Codes::Levels::L085::Gameplay {

class AdamHandDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamHandDetector)
};

class SpotlightDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpotlightDetector)
};

class FirstPersonControlPanelMovement : public engine::Component {
public:
    ENGINE_TYPE_NAME(FirstPersonControlPanelMovement)

    // Scene data.
    float moveRightX = 0.0f;
    // Start-up.
    engine::Ref<engine::Collider2D> ownCollider;
    float startX = 0.0f;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void SlideTo(float x, const engine::Vector2& offset);
};

// A signed span of time, kept in seconds.
struct ClockTimeSpan {
    double seconds = 0.0;
    static ClockTimeSpan Of(int days, int hours, int minutes, int secs, int milliseconds) {
        return {(((days * 24.0 + hours) * 60.0 + minutes) * 60.0) + secs + milliseconds / 1000.0};
    }
    double TotalHours() const { return seconds / 3600.0; }
    double TotalMinutes() const { return seconds / 60.0; }
    double TotalSeconds() const { return seconds; }
};

class BackwardClock : public engine::Component {
public:
    ENGINE_TYPE_NAME(BackwardClock)

    float rewindSpeed = 2000.0f;
    // Scene data; an absent hand is skipped.
    engine::Ref<engine::Transform> hoursPivot;
    engine::Ref<engine::Transform> minutesPivot;
    engine::Ref<engine::Transform> secondsPivot;
    bool smoothSecondHand = false;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    bool autoStart = true;
    bool isCountDownTimer = false;
    bool pauseWhenCountDownEnds = false;
    int countDownSecond = 180;
    // Run time.
    ClockTimeSpan initialTime;
    float elapsedSeconds = 0.0f;
    bool isRunning = true;

    const ClockTimeSpan& CurrentTimeSpan() const { return currentTimeSpan_; }
    void ResetTimer();
    void SetClockInitTime(int d, int h, int m, int s, int ms);
    virtual void OnCountDownEnd() {}

    void Awake() override;
    void Update() override;
    // One tick of `dt` seconds (what Update runs with the frame's duration).
    void Tick(float dt);
    // Turns the hands to `t`, which becomes CurrentTimeSpan.
    void ShowTime(const ClockTimeSpan& t);

private:
    ClockTimeSpan currentTimeSpan_;
};

class SpotlightDisplay : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpotlightDisplay)

    // Scene data.
    engine::Ref<engine::Transform> spotlightPivot;
    engine::Ref<Interaction::SliderInteractable> connectedSlider;
    MorvLib::Types::MinMaxFloat pivotRotationRange;

    // The pivot's local z Euler angle as the engine reports it.
    float CurrentEulerAngle() const;
    // The angle the display takes at `ratio`.
    static float AngleFor(const MorvLib::Types::MinMaxFloat& range, float ratio);
    void LateUpdate() override;
};

class DiscoLightSegmentGenerator : public engine::Component {
public:
    ENGINE_TYPE_NAME(DiscoLightSegmentGenerator)

    engine::Ref<engine::GameObject> lightCircle;
    MorvLib::Types::MinMaxFloat spawnRangeX;
    MorvLib::Types::MinMaxFloat spawnRangeY;
    MorvLib::Types::MinMaxFloat scaleRange;
    int lightsNumber = 0;
    std::vector<engine::Ref<engine::GameObject>> generatedLightCircles;
};

}  // namespace Codes::Levels::L085::Gameplay
