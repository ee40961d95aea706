#pragma once
// The speech bubble in which Adam counts aloud. 2 s after "Interaction" it shows and counts down
// from countDownStart (10), countDownInterval (4 s) on each number: the number with one, two and
// three dots at each quarter of the interval, then the next number alone; past 0 (with its three
// dots) it moves the level to "End" and hides. Being caught sets it back to 10 (hidden, still
// counting); being petrified pauses and hides it; looking around again shows it and goes on. It
// is the only thing that ends the level, 44 s after the last (re)start of the count.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L024/Container/WaitInHideSeekContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L024::Container::ViewController {

class CountDownTalkingBubbleControl : public WaitInHideSeekViewController, public virtual FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(CountDownTalkingBubbleControl)
    static constexpr const char* kIsOn = "IsOn";
    static constexpr const char* kShake = "Shake";

    // Scene data.
    engine::Ref<engine::WorldText> countDownText;
    engine::Ref<engine::SpriteRenderer> bubbleCorner;
    engine::Ref<engine::SpriteRenderer> bubbleCornerOutline;
    float bubbleCornerOutlineSampleValue = 0.5f;
    float bubbleCornerSampleValue = 0.5f;
    int countDownStart = 10;
    float countDownInterval = 4.0f;

    float CurrentCount() const { return currentCount_; }
    float StepTime() const { return stepTime_; }
    bool IsPaused() const { return isPaused_; }
    bool IsCounting() const { return isCounting_; }

    void HideTalkingBubble();
    void ShowTalkingBubble();
    void OnInteractionEnter() override;
    void Start() override;
    void Update() override { UpdateCountDown(); }

    // The steps (public for tests).
    void StartCountDown();
    void UpdateCountDown();

private:
    void OnAdamStateChanged(EAdamState state);
    void WriteCount(int dots);

    engine::Ref<engine::Animator> bubbleAnimator_;
    float currentCount_ = 0.0f;
    float stepTime_ = 0.0f;
    bool isPaused_ = false;
    bool isCounting_ = false;
};

}  // namespace Codes::Levels::L024::Container::ViewController
