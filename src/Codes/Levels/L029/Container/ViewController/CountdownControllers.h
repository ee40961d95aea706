#pragma once
// The tower's clock and what answers it.
//
// CountdownController: from its start, startCountdownDelay (30 s) later the countdown of
// countdownTime (60 s) runs on scaled time, shown rounded up as plain digits; weak cheers at the
// running sums of cheerIntervals (30, 20, 20: 30, 50 and 70 s after the start, timed from the
// controller's start, not the countdown's); FinishCountdownCommand once, in the first frame with
// at most triggerEndTime (3 s) left and more than 0 — or, when a single frame step passed over
// that window, in the midnight frame itself, so the level always ends; at zero, once: the text
// emptied, the ending particles played, the countdown stopped for good, the strong cheer, the
// lights' "Show", the screen's "NewYear" and the minute hand put back to its rest rotation.
// "Introduction" sets the screen's "StartAd".
//
// CrowdFigureController: a figure rests until its own number of weak cheers (cheerDelayRange,
// 1 to 4 with the default, the maximum excluded) has been heard, then swings toward weakMult;
// the strong cheer takes every figure to strongMult (a resting one starts at once). The swing
// speed is drawn once, when the figure starts.
//
// FireworkLauncherController: the strong cheer fires burstOrders one every burstInterval (1 s):
// the rocket at index i of a burst flies to targets[i mod targets]. A second strong cheer during
// the show starts a second chain on the same counter (the first is not cancelled); the countdown
// sends only one. FireworkController: a rocket whose number is called shows its trail, flies to
// the point (x linear, y out-cubic, flightTime 1 s) and explodes at the end of the y move; it
// stays there, and a later call flies it on from where it exploded.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L029/Container/WaitForCountdownContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L029::Container::ViewController {

class CountdownController : public WaitForCountdownViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(CountdownController)

    static constexpr const char* kShow = "Show";
    static constexpr const char* kStartAd = "StartAd";
    static constexpr const char* kStartCountdown = "StartCountdown";
    static constexpr const char* kNewYear = "NewYear";

    // Scene data.
    engine::Ref<engine::WorldText> countdownText;
    std::vector<engine::Ref<engine::ParticleSystem>> endingParticles;
    engine::Ref<engine::Transform> minuteHandPivot;
    engine::Ref<engine::Animator> lightAnimator;
    engine::Ref<engine::Animator> screenAnimator;
    float startCountdownDelay = 30.0f;
    float countdownTime = 60.0f;
    float triggerEndTime = 3.0f;
    std::vector<float> cheerIntervals{30.0f, 20.0f, 20.0f};
    // Run time.
    float remainingTime = 0.0f;
    bool tick = false;
    bool sendCommandOnce = false;
    // Whether the midnight step has run.
    bool Ended() const { return ended_; }

    void OnIntroductionEnter() override;
    void Start() override;
    void Update() override;

private:
    void StartCountdown();
    void ScheduleCheers();
    void Tick(float dt);
    void ShowRemaining();

    bool ended_ = false;
    int shownDigits_ = -1;
};

class CrowdFigureController : public WaitForCountdownViewController {
public:
    ENGINE_TYPE_NAME(CrowdFigureController)

    engine::Ref<Common::TweenAnim::IdleSwingControl> swingControl;
    MorvLib::Types::MinMaxInt cheerDelayRange{1, 5};
    MorvLib::Types::MinMaxFloat swingMultTimeRange{1.0f, 2.0f};
    MorvLib::Types::MinMaxFloat swingFreqRange{8.0f, 11.0f};
    float weakMult = 1.0f;
    float strongMult = 2.0f;
    // Run time.
    int cheerDelay = 0;
    bool cheering = false;

    void OnStartCheer(bool strong);
    void Start() override;

private:
    void TweenSwingMultiplier(float target);
    void StartSwing();
    engine::Tween swingMultTween_;
};

class FireworkLauncherController : public WaitForCountdownViewController {
public:
    ENGINE_TYPE_NAME(FireworkLauncherController)

    struct BurstOrder {
        std::vector<int> fireworkIds;
        std::vector<engine::Ref<engine::Transform>> targets;
    };
    std::vector<BurstOrder> burstOrders;
    float burstInterval = 1.0f;
    int currentBurst = 0;

    void OnStartCheerNotification(bool strong);
    void Start() override;

private:
    void LaunchCurrentBurst();
    void NextBurst();
};

class FireworkController : public WaitForCountdownViewController {
public:
    ENGINE_TYPE_NAME(FireworkController)

    engine::Ref<engine::ParticleSystem> detonateParticles;
    engine::Ref<engine::ParticleSystem> trailParticles;
    int fireworkId = 0;
    float flightTime = 1.0f;
    engine::Color detonateColor = engine::Color::white();
    engine::Color trailColor = engine::Color::white();
    // How many times the rocket has exploded (its explosion particles played).
    int Detonations() const { return detonations_; }

    void OnLaunchFirework(int id, const engine::Vector3& position);
    void Start() override;

private:
    void Launch(const engine::Vector3& position);
    void Detonate();
    int detonations_ = 0;
    engine::Tween xTween_;
    engine::Tween yTween_;
};

}  // namespace Codes::Levels::L029::Container::ViewController
