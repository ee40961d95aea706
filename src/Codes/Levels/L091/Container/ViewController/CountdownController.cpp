/*
 * Runs a per-frame clock in two phases that exclude each other: counting down, then typing out a
 * text. Start stores and blanks the closing text and hooks UpdateCountdown to the frame loop, but
 * nothing moves until OnIntroductionEnter sets tickCountdown. AdvanceCountdown is the one place
 * that swaps the phases, and the flag it clears keeps its command and trigger from repeating.
 */
#include "Codes/Levels/L091/Container/ViewController/CountdownController.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "engine/core/Utf8.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L091::Container::ViewController {

const int CountdownController::newYearTriggerHash = engine::Animator::StringToHash("NewYear");

void CountdownController::Start() {
    WaitInStudioContainer::StartingModel();
    countdownTimer = initialCountdownTime;
    if (auto* text = newYearText.get()) {
        fullNewYearText = text->text();
        text->SetText("");
    }
    // Counted in code points, as newYearTextLength is; a byte count would keep the typing going
    // past the end of non-ASCII text.
    fullLength_ = static_cast<int>(engine::utf8::Length(fullNewYearText));
    shown_.reserve(fullNewYearText.size());
    if (auto* crowd = excitedCrowdFloat.get()) crowd->FadeOut(0.0f, 0.0f);
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) { UpdateCountdown(engine::Time::deltaTime()); });
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void CountdownController::OnIntroductionEnter() { tickCountdown = true; }

void CountdownController::UpdateCountdown(float deltaTime) {
    // AdvanceCountdown goes first because the other two read countdownTimer. In the frame that
    // reaches zero it clears tickCountdown, yet the rest of this branch still runs and writes the
    // "0"; typing begins a frame later.
    if (tickCountdown) {
        AdvanceCountdown(deltaTime);
        RefreshCountdownText();
        CheckForceSleep();
    } else if (showNewYearText) {
        TypeNewYearText(deltaTime);
    }
}

void CountdownController::AdvanceCountdown(float deltaTime) {
    countdownTimer -= deltaTime;
    if (countdownTimer > 0.0f) return;
    SendWhileLive(Command::FinishCountdownCommand());
    if (auto* animator = squareAnimator.get()) animator->SetTrigger(newYearTriggerHash);
    tickCountdown = false;
    showNewYearText = true;
    newYearTextLength = 0;
    if (auto* crowd = excitedCrowdFloat.get()) crowd->FadeIn(0.2f, 0.0f);
}

void CountdownController::RefreshCountdownText() {
    const int seconds = countdownTimer <= 0.0f ? 0 : static_cast<int>(std::ceil(countdownTimer));
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", seconds);
    if (auto* text = countdownText.get()) {
        const std::string_view now(digits, static_cast<size_t>(n));
        if (text->text() != now) text->SetText(now);
    }
}

void CountdownController::CheckForceSleep() {
    auto* model = WaitInStudioContainer::LiveModel();
    if (!model) return;
    if (countdownTimer <= forceSleepTime && model->AdamState.Value() != EAdamState::ForcedSleeping)
        SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::ForcedSleeping));
}

void CountdownController::TypeNewYearText(float deltaTime) {
    if (newYearTextLength >= fullLength_) return;
    if (newYearTextTimer <= 0.0f) {
        // Adding the interval, not resetting to it, keeps the overshoot: from -0.04 with an
        // interval of 0.2 the timer becomes 0.16.
        newYearTextTimer += textInterval;
        newYearTextLength += 1;
        // The first newYearTextLength code points.
        size_t i = 0;
        // i is a byte offset moved by whole code points, so the prefix does not end inside a
        // multi-byte character.
        for (int k = 0; k < newYearTextLength && i < fullNewYearText.size(); ++k) engine::utf8::Next(fullNewYearText, i);
        shown_.assign(fullNewYearText, 0, i);
        if (auto* text = newYearText.get()) text->SetText(shown_);
    }
    newYearTextTimer -= deltaTime;
}

}  // namespace Codes::Levels::L091::Container::ViewController
