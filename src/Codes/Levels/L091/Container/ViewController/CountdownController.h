#pragma once
// The studio's New Year clock. From "Introduction" it counts initialCountdownTime seconds down on
// scaled time, showing the whole seconds left (rounded up: "60" in the first frame, "0" in the
// frame that reaches zero). With forceSleepTime left it holds Adam in ForcedSleeping (every frame:
// another state set meanwhile is turned back the next frame). At zero, once: FinishCountdownCommand
// (the flow ends the level), the trigger "NewYear" on squareAnimator, the crowd's float fades in
// over 0.2 s and the closing text is typed one character (code point) every textInterval.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L091/Container/WaitInStudioContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L091::Container::ViewController {

class CountdownController : public WaitInStudioViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(CountdownController)
    static const int newYearTriggerHash;

    // Scene data.
    engine::Ref<engine::WorldText> countdownText;
    engine::Ref<engine::WorldText> newYearText;
    engine::Ref<engine::Animator> squareAnimator;
    engine::Ref<Common::TweenAnim::IdleFloatControl> excitedCrowdFloat;
    float initialCountdownTime = 60.0f;
    float forceSleepTime = 10.0f;
    float textInterval = 0.2f;
    // Run time.
    bool tickCountdown = false;
    bool showNewYearText = false;
    float countdownTimer = 0.0f;
    float newYearTextTimer = 0.0f;
    int newYearTextLength = 0;
    std::string fullNewYearText;

    void Start() override;
    void OnIntroductionEnter() override;
    void UpdateCountdown(float deltaTime);
    void AdvanceCountdown(float deltaTime);
    void RefreshCountdownText();
    void CheckForceSleep();
    void TypeNewYearText(float deltaTime);

private:
    int fullLength_ = 0;
    std::string shown_;
};

}  // namespace Codes::Levels::L091::Container::ViewController
