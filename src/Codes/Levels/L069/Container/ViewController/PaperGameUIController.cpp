/*
 * Feeds the slide's display through tweens: callers push in the time, the shares and the winner,
 * and the reset event does the rest. Both controllers register for that event in Start, and its
 * ResetBelong picks the reaction, a fade of the countdown for None or a jolt for a side. The
 * countdown keeps its last text and last time between calls, so that it can tell a changed text
 * and a passed second.
 */
#include "Codes/Levels/L069/Container/ViewController/PaperGameUIController.h"

#include <cmath>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {

const engine::tween::ShakeOptions kJolt{.vibrato = 30, .randomness = 90.0f, .snapping = false, .fadeOut = true,
                                        .mode = engine::ShakeRandomness::Full};

template <class T>
void FadeTo(T* target, float alpha, float duration) {
    if (!target) return;
    // The running tween is killed before the direct write, since a fade still under way would go
    // on to overwrite this alpha.
    if (duration <= 0.0f) {
        engine::tween::Kill(*target);
        engine::Color c = target->color();
        c.a = alpha;
        target->SetColor(c);
        return;
    }
    engine::tween::Fade(*target, alpha, duration);
}

void Jolt(engine::Transform& t, float strength) {
    // The running shake is finished first, which ends it at its rest position; a new shake started
    // from a displaced one would leave the object off its place.
    engine::tween::Complete(t, false);
    engine::tween::ShakePosition(t, 0.5f, strength, kJolt);
}

}  // namespace

void PaperGameUIController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPaperIOResetEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyPaperIOResetEventArgs& e) { OnPaperIOReset(e.ResetBelong); }));
    HideUI(true);
}

void PaperGameUIController::ShowUI() { FadeTo(countDownText.get(), 1.0f, transitionDuration); }

void PaperGameUIController::HideUI(bool instantly) {
    const float d = instantly ? 0.0f : transitionDuration;
    FadeTo(countDownText.get(), 0.0f, d);
    FadeTo(adamWin.get(), 0.0f, d);
    FadeTo(bossWin.get(), 0.0f, d);
}

std::string PaperGameUIController::CountDownText(float t, float warningTimeLimit) {
    // The extra half second matches the rounding below: with a limit of 5 the colour starts at
    // 5.5, shown as 00:06, and a moment later the text reads 00:05. The tag stays open and colours
    // the rest of the text.
    std::string text = t <= warningTimeLimit + 0.5f ? kWarningPrefix : "";
    // The seconds rounded half away from zero, at least two digits; the minutes are always 0.
    const long seconds = t > 0.0f ? std::lround(t) : 0;
    text += "00:";
    if (seconds < 10) text += '0';
    text += std::to_string(seconds);
    return text;
}

void PaperGameUIController::UpdateCountDownText(float t) {
    if (auto* text = countDownText.get()) {
        // The text is laid out again only when what it shows changes.
        std::string next = CountDownText(t, countdownWarningTimeLimit);
        if (next != shown_) {
            shown_ = std::move(next);
            text->SetText(shown_);
        }
        // Halves to the even number, on both times.
        if (std::nearbyint(t) < std::nearbyint(lastTimeLeft) && t <= countdownWarningTimeLimit + 1.0f)
            Jolt(text->transform(), 0.2f);
    }
    // Kept even without a text object, for the next comparison. With a limit of 5, going from 5.6
    // to 5.4 rounds 6 to 5 and jolts; from 6.6 to 6.4 it rounds 7 to 6, but 6.4 is above 6, so
    // nothing shakes.
    lastTimeLeft = t;
}

void PaperGameUIController::UpdateTerritoryPercentage(float adamShare) {
    if (auto* bar = adamPercentageBar.get()) engine::tween::ScaleX(*bar, adamShare, transitionDuration);
    if (auto* bar = bossPercentageBar.get()) engine::tween::ScaleX(*bar, 1.0f - adamShare, transitionDuration);
}

void PaperGameUIController::ShowGameOverPanel(bool adamWins) {
    AudioKit::PlaySound(adamWins ? SoundEvent::L069_Territory_Win_Adam : SoundEvent::L069_Territory_Win_Boss, EAudioPlayerType::Sound);
    // Only the winner's picture is touched, and it stays up until HideUI fades it.
    FadeTo(adamWins ? adamWin.get() : bossWin.get(), 1.0f, 0.5f);
}

void PaperGameUIController::OnPaperIOReset(GridBelong belong) {
    if (belong == GridBelong::None) {
        FadeTo(countDownText.get(), 1.0f, transitionDuration);
        return;
    }
    if (auto* head = (belong == GridBelong::Adam ? adamHead : bossHead).get()) Jolt(head->transform(), 0.2f);
    AudioKit::PlaySound(SoundEvent::L069_Territory_Reset, EAudioPlayerType::Sound);
}

void PaperGameCameraController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPaperIOResetEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyPaperIOResetEventArgs& e) { OnPaperIOReset(e.ResetBelong); }));
}

void PaperGameCameraController::OnPaperIOReset(GridBelong belong) {
    if (belong == GridBelong::None) return;
    Jolt(transform(), 0.5f);
}

}  // namespace Codes::Levels::L069::Container::ViewController
