/*
 * Counts down in a talking bubble and sends the flow's End trigger when the count runs out. The
 * count begins on a timer after "Interaction"; from then on UpdateCountDown advances it by frame
 * time, while changes of adamState pause, resume or restart it. stepTime_ holds the seconds spent
 * on the current number, and isCounting_ and isPaused_ together decide whether it grows.
 */
#include "Codes/Levels/L024/Container/ViewController/CountDownTalkingBubbleControl.h"

#include <cstdio>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L024::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void CountDownTalkingBubbleControl::HideTalkingBubble() {
    if (auto* a = bubbleAnimator_.get()) a->SetBool(kIsOn, false);
}

void CountDownTalkingBubbleControl::ShowTalkingBubble() {
    if (auto* a = bubbleAnimator_.get()) a->SetBool(kIsOn, true);
}

void CountDownTalkingBubbleControl::Start() {
    bubbleAnimator_ = gameObject().GetComponent<engine::Animator>();
    if (auto* corner = bubbleCorner.get()) {
        if (auto m = corner->material()) m->SetFloat("_SampleValue", bubbleCornerSampleValue);
    }
    if (auto* outline = bubbleCornerOutline.get()) {
        if (auto m = outline->material()) m->SetFloat("_SampleValue", bubbleCornerOutlineSampleValue);
    }
    if (auto* model = Container::WaitInHideSeekContainer::LiveModel()) model->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void CountDownTalkingBubbleControl::OnInteractionEnter() {
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { StartCountDown(); });
}

// Writes no text itself; the label first changes when a quarter of the interval has passed.
void CountDownTalkingBubbleControl::StartCountDown() {
    ShowTalkingBubble();
    isCounting_ = true;
    stepTime_ = 0.0f;
    currentCount_ = static_cast<float>(countDownStart);
}

void CountDownTalkingBubbleControl::WriteCount(int dots) {
    auto* text = countDownText.get();
    if (!text) return;
    char buffer[24];
    // The precision prints only the first `dots` characters of the literal: count 7 with 2 dots
    // gives "7..". An int needs at most 11 characters, so the buffer has room for the dots and the
    // terminator.
    std::snprintf(buffer, sizeof buffer, "%d%.*s", static_cast<int>(currentCount_), dots, "...");
    text->SetText(buffer);
}

namespace {
// Whether the time spent on a number has reached `limit`. The time is a float sum of frame times,
// which falls a hair short of a whole number of seconds (240 frames of 1/60 s sum to just under
// 4), so a number would last one frame more than its interval and the count end 11 frames late;
// a tolerance far below a frame keeps each number to its interval.
bool CountReached(float stepTime, float limit) { return stepTime >= limit - 1e-4f; }
}  // namespace

// Adds one deltaTime per call, so it must run once a frame. With an interval of 4 s, the number 2
// shows "2." at 1 s, "2.." at 2 s, "2..." at 3 s and becomes "1" at 4 s.
void CountDownTalkingBubbleControl::UpdateCountDown() {
    if (!isCounting_ || isPaused_) return;
    stepTime_ += engine::Time::deltaTime();
    if (CountReached(stepTime_, countDownInterval)) {
        // The exact comparison works because the count starts as a whole number and drops by 1.
        // Zero also lasts a full interval, so a start of 3 takes four intervals. The start must
        // not be negative, as it would never meet zero.
        if (currentCount_ != 0.0f) {
            currentCount_ -= 1.0f;
            stepTime_ = 0.0f;
            WriteCount(0);
            if (auto* a = bubbleAnimator_.get()) a->SetTrigger(kShake);
        } else {
            // Cleared before the command is sent, so a later call cannot send End again.
            isCounting_ = false;
            auto* manager = Modules::GameManager::InstanceOrNull();
            ModelViewControllerExtension::SendCommand(
                *this, Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                       manager ? manager->GetCurrentFlow() : nullptr));
            HideTalkingBubble();
        }
        return;
    }
    const float quarter = countDownInterval / 4.0f;
    // Tested from the longest time down, because a time past three quarters also passes the
    // smaller limits.
    if (CountReached(stepTime_, 3 * quarter))
        WriteCount(3);
    else if (CountReached(stepTime_, 2 * quarter))
        WriteCount(2);
    else if (CountReached(stepTime_, quarter))
        WriteCount(1);
}

// Petrified leaves stepTime_ alone, so the count resumes in the middle of a number; a catch goes
// back to the full start value.
void CountDownTalkingBubbleControl::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::LookingAround:
            ShowTalkingBubble();
            isPaused_ = false;
            break;
        case EAdamState::BeingCaught:
            HideTalkingBubble();
            stepTime_ = 0.0f;
            currentCount_ = static_cast<float>(countDownStart);
            break;
        case EAdamState::Petrified:
            isPaused_ = true;
            HideTalkingBubble();
            break;
    }
}

}  // namespace Codes::Levels::L024::Container::ViewController
