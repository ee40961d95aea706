/*
 * Runs the captcha as a loop of showing, ticking, submitting, waiting and judging. The change to
 * LeftHand shows a captcha, the picture buttons keep the ticks in isChecked, and the submit event
 * makes the page lock its buttons and start a timer. When the timer ends, VerifyCaptcha compares
 * the ticks with the flags of currentPreset and either shows another captcha or passes.
 * captchaIndex is both the failure count and the place in the must-fail list.
 */
#include "Codes/Levels/L036/Container/PostApp/CaptchaPage.h"

#include <string>

#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L036::Container::PostApp {

namespace tween = engine::tween;
using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
constexpr int kGridSize = 9;
}

// ---- CaptchaSelectionButton

void CaptchaSelectionButton::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (auto* r = spriteRenderer.get()) r->SetSprite(std::move(sprite));
    // Every new picture starts unticked, so ticks from a failed captcha are not judged against the
    // next one.
    isChecked.SetValue(false);
}

void CaptchaSelectionButton::OnInitialize() {
    AppClickableItem::OnInitialize();
    // The look follows the value, so a press and the unticking in SetSprite go through the same
    // tweens.
    isChecked.Subscribe(*this, [this](bool ticked) { RefreshCheckedVisual(ticked); });
}

void CaptchaSelectionButton::OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    // Checked before the base click, so a locked button does not react at all.
    if (!isButtonActive) return;
    AppClickableItem::OnAppButtonClicked(hit, actor);
    PlayButtonClickVisual();
    isChecked.SetValue(!isChecked.Value());
    // Sent after the flip, so the command carries the new state.
    SendWhileLive(Command::ToggleCaptchaSelectionButtonCommand(buttonIndex, isChecked.Value()));
}

void CaptchaSelectionButton::RefreshCheckedVisual(bool ticked) {
    // With the default values a ticked picture goes to alpha 0.5 and scale 0.8 and its mark to
    // 0.3; unticking brings them to 1, 1 and 0.
    if (auto* r = spriteRenderer.get()) {
        tween::Fade(*r, ticked ? selectedAlpha : alpha, transitionDuration).SetTarget(*r);
        tween::Scale(r->transform(), ticked ? selectedSize : size, transitionDuration).SetEase(engine::Ease::OutCubic).SetTarget(r->transform());
    }
    if (auto* mark = checkMark.get())
        tween::Scale(mark->transform(), ticked ? checkMarkSize : 0.0f, transitionDuration).SetEase(engine::Ease::OutCubic).SetTarget(mark->transform());
}

// ---- CaptchaVerificationButton

void CaptchaVerificationButton::OnAppButtonClicked(const engine::RaycastHit2D& hit,
                                                   Modules::InteractableSystem::Actors::InteractableActor* actor) {
    // Locked from the submit until the next captcha is shown, so a press during the processing
    // sends no second submit.
    if (!isButtonActive) return;
    AppClickableItem::OnAppButtonClicked(hit, actor);
    PlayButtonClickVisual();
    SendWhileLive(Command::SubmitCaptchaResultCommand());
}

// ---- CaptchaPage

void CaptchaPage::Start() {
    ValidateScene();
    PostPhotoContainer::StartingModel()->PlayerControlType.Subscribe(*this, [this](EPlayerControlType type) { OnPlayerControlTypeChanged(type); });
    // The verify button does not call the page: it sends a command, and the page waits for this
    // notification.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySubmitCaptchaResultEventArgs>::Create(
                   this, [this](Sender, const Event::NotifySubmitCaptchaResultEventArgs&) { OnSubmitCaptchaResult(); }));
}

// Each check runs even after an earlier one has failed, so one start reports all the faults. Start
// ignores the result, and the page goes on working with what it has.
bool CaptchaPage::ValidateScene() const {
    const std::string who = "CaptchaPage '" + gameObject().name() + "': ";
    bool ok = true;
    if (!HasCaptcha()) {
        engine::Log::Error(who + "it has no captcha at all (captchaPresets and mustFailCaptchaList are empty); the feed never opens it");
        ok = false;
    } else if (captchaPresets.empty()) {
        engine::Log::Error(who + "the captcha pool (captchaPresets) is empty; the must-fail captchas stand in for it");
        ok = false;
    }
    // Empty entries do not count: nine entries with one empty give 8 and an error.
    int buttons = 0;
    for (const auto& b : captchaSelectionButtons)
        if (b) ++buttons;
    if (buttons < kGridSize) {
        engine::Log::Error(who + "it has " + std::to_string(buttons) + " picture buttons, 9 are needed");
        ok = false;
    }
    if (!captchaVerificationButton) {
        engine::Log::Error(who + "it has no verify button");
        ok = false;
    }
    auto checkPreset = [&](const CaptchaPreset& p, const char* list, size_t i) {
        // A short preset is reported but still playable: a missing picture is shown as none, and a
        // missing flag means the picture must stay unticked.
        if (p.subSpriteList.size() < kGridSize || p.needToCheckList.size() < kGridSize) {
            engine::Log::Error(who + "entry " + std::to_string(i) + " of " + list + " holds fewer than 9 pictures or flags");
            ok = false;
        }
    };
    for (size_t i = 0; i < captchaPresets.size(); ++i) checkPreset(captchaPresets[i], "captchaPresets", i);
    for (size_t i = 0; i < mustFailCaptchaList.size(); ++i) checkPreset(mustFailCaptchaList[i], "mustFailCaptchaList", i);
    return ok;
}

void CaptchaPage::OnPlayerControlTypeChanged(EPlayerControlType type) {
    if (type == EPlayerControlType::LeftHand) ShowNextCaptcha();
}

void CaptchaPage::ShowNextCaptcha() {
    // With 2 must-fail captchas, indexes 0 and 1 show them in order, and from 2 on the pool is
    // used. The index does not move here, so leaving and coming back to LeftHand shows the same
    // must-fail captcha again.
    if (captchaIndex < static_cast<int>(mustFailCaptchaList.size())) {
        currentPreset = mustFailCaptchaList[static_cast<size_t>(captchaIndex)];
    } else if (!captchaPresets.empty()) {
        // A random pick may repeat the captcha that was just failed.
        currentPreset = ListExtensions::GetRandomItem(captchaPresets);
    } else if (!mustFailCaptchaList.empty()) {
        currentPreset = ListExtensions::GetRandomItem(mustFailCaptchaList);
    } else {
        engine::Log::Error("CaptchaPage '" + gameObject().name() + "': there is no captcha to show; the controls go back to the right hand");
        ClosePage();
        SendWhileLive(Command::ChangePlayerControlTypeCommand(EPlayerControlType::RightHand));
        return;
    }
    if (auto* q = questionSpriteRenderer.get()) q->SetSprite(currentPreset.questionSprite);
    for (int i = 0; i < kGridSize && i < static_cast<int>(captchaSelectionButtons.size()); ++i) {
        auto* button = captchaSelectionButtons[static_cast<size_t>(i)].get();
        if (!button) continue;
        button->SetSprite(i < static_cast<int>(currentPreset.subSpriteList.size()) ? currentPreset.subSpriteList[static_cast<size_t>(i)] : nullptr);
    }
    // Lifts the lock of the last submit only after the new pictures are on and unticked.
    SetButtonsActive(true);
}

void CaptchaPage::SetButtonsActive(bool active) {
    for (auto& b : captchaSelectionButtons)
        if (auto* button = b.get()) button->SetButtonActive(active);
    if (auto* verify = captchaVerificationButton.get()) verify->SetButtonActive(active);
}

void CaptchaPage::OnSubmitCaptchaResult() {
    // Locked before the wait starts, so the ticks judged at its end are the ones the player
    // submitted.
    SetButtonsActive(false);
    if (auto* p = processingSpriteRenderer.get()) p->gameObject().SetActive(true);
    RxTimerExtension::AttachRxTimer(*this, verificationTime, [this] { VerifyCaptcha(); });
}

void CaptchaPage::VerifyCaptcha() {
    if (auto* p = processingSpriteRenderer.get()) p->gameObject().SetActive(false);
    // The first mismatch decides, whether a tick too many or one too few. If 1 and 4 are needed
    // and 1 and 5 are ticked, the loop stops at 4. A missing button counts as unticked.
    for (int i = 0; i < kGridSize; ++i) {
        auto* button = i < static_cast<int>(captchaSelectionButtons.size()) ? captchaSelectionButtons[static_cast<size_t>(i)].get() : nullptr;
        const bool ticked = button && button->isChecked.Value();
        const bool needed = i < static_cast<int>(currentPreset.needToCheckList.size()) && currentPreset.needToCheckList[static_cast<size_t>(i)];
        if (ticked != needed) {
            // Must grow before ShowNextCaptcha, which chooses by it; otherwise a failed must-fail
            // captcha would come up again.
            ++captchaIndex;
            ShowNextCaptcha();
            return;
        }
    }
    // Reached only with a right answer, which a must-fail captcha turns into a failure all the
    // same. Either way one failure moves the index by exactly one.
    if (captchaIndex < static_cast<int>(mustFailCaptchaList.size())) {
        ++captchaIndex;
        ShowNextCaptcha();
        return;
    }
    Pass();
}

// The buttons stay locked and captchaIndex keeps its value. As it is already past the must-fail
// list here, a later switch to LeftHand starts with a random captcha.
void CaptchaPage::Pass() {
    ClosePage();
    SendWhileLive(Command::ChangePlayerControlTypeCommand(EPlayerControlType::RightHand));
    UnlockAchievement("L036_A1", kPostPhotoUnlock);
}

}  // namespace Codes::Levels::L036::Container::PostApp
