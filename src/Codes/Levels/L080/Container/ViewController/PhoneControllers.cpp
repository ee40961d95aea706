/*
 * Drives the meditation phone from two inputs: changes of AdamState, and events that handlers here
 * turn into tweens, timers and commands. A thumb input passes through the hand first, which sends
 * a volume command at the moment of the press; the app changes its pips, noise and trance only
 * when a volume event reaches it. Leaving the meditation takes two steps: the state change stops
 * what is running and sets a flag, and the end of the next cutscene split hides the group and
 * resets the app. The breathing and the advert are chains in which each timer or tween starts the
 * next, so stopping one means ending both the timer and the tween that could continue it.
 */
#include "Codes/Levels/L080/Container/ViewController/PhoneControllers.h"

#include <cmath>
#include <string>

#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L080::Container::ViewController {

using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
void Cancel(TesskUtil::Core::FluentExt::RxTimerInfo& timer) { timer.DisposableTimer.Dispose(); }
void Show(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}
// Moves along x only; y and z keep their scene values.
void SetLocalX(engine::Transform* t, float x) {
    if (!t) return;
    auto p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}
}  // namespace

// ---- the phone group

void PhoneGroupController::Start() {
    WaitInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { OnFinishCutsceneSplit(); });
    // Comes after the subscription, so a Meditating state delivered while subscribing cannot leave
    // the group shown.
    gameObject().SetActive(false);
}

void PhoneGroupController::OnAdamStateChanged(EAdamState adamState) {
    // Showing is immediate, but walking only arms the flag, so the phone stays visible until the
    // split has finished.
    if (adamState == EAdamState::Meditating) gameObject().SetActive(true);
    else if (adamState == EAdamState::Walking) prepareHide = true;
}

void PhoneGroupController::OnFinishCutsceneSplit() {
    if (!prepareHide) return;
    prepareHide = false;
    gameObject().SetActive(false);
}

// ---- the hand

void HandController::Start() {
    // The scene pose has to be read before the lines below turn the hand away, since it is the
    // pose shown during meditation.
    shownRotation = transform().localEulerAngles();
    auto world = transform().eulerAngles();
    world.z = hiddenRotation;
    transform().SetEulerAngles(world);
    WaitInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyMoveThumbArgs>(*this, [this](const Event::NotifyMoveThumbArgs& e) { OnMoveThumb(e.thumbUp); });
}

void HandController::OnAdamStateChanged(EAdamState adamState) {
    // Ends a turn still under way, so that two tweens do not pull at the same rotation; the new
    // turn starts from wherever the hand is.
    tween::Kill(transform());
    if (adamState == EAdamState::Meditating)
        tween::LocalRotate(transform(), shownRotation, rotateTime).SetEase(engine::Ease::OutBack);
    else
        tween::LocalRotate(transform(), {0, 0, hiddenRotation}, rotateTime).SetEase(engine::Ease::OutQuad);
}

void HandController::OnMoveThumb(bool thumbUp) {
    auto* pressed = (thumbUp ? volumeUpPressedTarget : volumeDownPressedTarget).get();
    auto* rest = (thumbUp ? volumeUpStandbyTarget : volumeDownStandbyTarget).get();
    if (!pressed || !rest) return;
    // The last argument says whether the thumb has to change sides. With standbyVolumeUp false, an
    // up input gives true and swings over, while a down input gives false and presses straight
    // down.
    PressVolumeButton(pressed->localPosition(), rest->localPosition(), thumbUp != standbyVolumeUp);
}

void HandController::PressVolumeButton(engine::Vector3 pressedPosition, engine::Vector3 restPosition, bool switchButtons) {
    if (lockout) return;
    auto* thumb = thumbIKOverride.get();
    if (!thumb) return;
    // Taken only after the thumb is known to exist, because SendVolumeAdjust, which runs inside
    // the sequence, is what clears it. An earlier return with the lock held would block all later
    // presses.
    lockout = true;
    // With the lock free, the previous press has already sent its command, so only its release can
    // be cut short here.
    if (thumbSequence) thumbSequence.Kill();
    thumbSequence = tween::NewSequence();
    thumbSequence.SetTarget(*this);
    if (switchButtons) {
        // Without a swing target the thumb waits in place for the first half and then moves to the
        // button.
        const auto swing = swingTarget ? swingTarget->localPosition() : thumb->localPosition();
        const float half = switchTime * 0.5f;
        // x and y run with different eases, which bends the path into an arc. With switchTime 0.3
        // each half lasts 0.15 s.
        thumbSequence.Append(tween::LocalMoveX(*thumb, swing.x, half).SetEase(engine::Ease::InQuint));
        thumbSequence.Join(tween::LocalMoveY(*thumb, swing.y, half).SetEase(engine::Ease::Linear));
        // The side must flip before SendVolumeAdjust, which reads standbyVolumeUp to tell which
        // button was pressed.
        thumbSequence.AppendCallback(*this, [this] { ToggleStandbySide(); });
        thumbSequence.Append(tween::LocalMoveX(*thumb, pressedPosition.x, half).SetEase(engine::Ease::OutQuint));
        thumbSequence.Join(tween::LocalMoveY(*thumb, pressedPosition.y, half).SetEase(engine::Ease::Linear));
    } else {
        thumbSequence.Append(tween::LocalMove(*thumb, pressedPosition, noSwitchPressTime).SetEase(engine::Ease::Linear));
    }
    thumbSequence.AppendCallback(*this, [this] { SendVolumeAdjust(); });
    thumbSequence.Append(tween::LocalMove(*thumb, restPosition, releaseTime));
    thumbSequence.SetEase(engine::Ease::OutQuad);
}

void HandController::ToggleStandbySide() { standbyVolumeUp = !standbyVolumeUp; }

void HandController::SendVolumeAdjust() {
    Send<Command::AdjustAppVolumeCommand>(standbyVolumeUp);
    // Unlocks at the press and not at the end of the release, so quick repeated inputs are
    // accepted.
    lockout = false;
}

// ---- the meditation app

void MeditationAppController::Start() {
    pipCount = static_cast<int>(volumePips.size());
    // The scene places the banner and the advert where they are shown. Both x values must be saved
    // before the two SetLocalX calls move them out of view.
    if (auto* banner = adWarningBanner.get()) shownAdBannerX = banner->localPosition().x;
    if (auto* ad = adGroup.get()) shownAdX = ad->localPosition().x;
    SetLocalX(adWarningBanner.get(), hideAdBannerX);
    SetLocalX(adGroup.get(), hideAdX);
    if (auto* popup = volumePopup.get()) popup->SetLocalScale({0, 0, 0});
    for (auto& pip : volumePips)
        if (pip) pip->gameObject().SetActive(false);
    WaitInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyAdjustVolumeArgs>(*this, [this](const Event::NotifyAdjustVolumeArgs& e) { OnAdjustVolume(e.volumeUp); });
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { OnFinishCutsceneSplit(); });
}

void MeditationAppController::Update() { UpdateAdWarning(engine::Time::deltaTime()); }

void MeditationAppController::OnAdamStateChanged(EAdamState adamState) {
    if (adamState == EAdamState::Meditating) {
        BreatheOutAtOnce();
        // Keeps a repeated Meditating state from starting a second advert timer beside the first.
        // The flag is cleared on leaving, so the next meditation gets a new wait.
        if (!appOpened) {
            appOpened = true;
            adTimer = RxTimerExtension::AttachRxTimer(*this, engine::Random::Range(adStartupTime.Min, adStartupTime.Max),
                                                      [this] { StartAdWarning(); });
            Show(waveGroup.get(), true);
        }
        return;
    }
    appOpened = false;
    // The banner and advert stay where they stopped until the split ends; OnFinishCutsceneSplit
    // then uses this flag to reset them once.
    prepareCancel = true;
    Cancel(breathTimer);
    Cancel(adTimer);
    StopAdCycle();
    Show(waveGroup.get(), false);
}

// Leaving the meditation: the countdown stops where it is, and no slide under way, no breath and
// no advert cycle goes on behind the hidden phone (the advert would otherwise start or schedule
// another countdown while Adam walks, and the next meditation would run two cycles at once).
void MeditationAppController::StopAdCycle() {
    // At zero UpdateAdWarning returns early, even though appState may still be AdWarning until
    // ResetApp. The slides are killed because their completion would go on to ShowAdGroup or
    // ScheduleNextAdWarning.
    adWarningTime = 0.0f;
    for (auto* t : {&bannerSlide_, &adSlide_, &breathAlphaTween_, &breathScaleTween_})
        if (*t) t->Kill();
}

// Starts the breathing from a known pose: the ring jumps to its breathed-out look, and the first
// breath in follows after breathHoldTime. Old tweens are killed first, as they would overwrite
// that pose, and the old timer is cancelled so that two breathing chains cannot run together.
void MeditationAppController::BreatheOutAtOnce() {
    for (auto* t : {&breathAlphaTween_, &breathScaleTween_})
        if (*t) t->Kill();
    if (auto* ring = breathRingRenderer.get()) {
        auto c = ring->color();
        c.a = breatheOutRingAlpha;
        ring->SetColor(c);
    }
    if (auto* ring = breathRingTransform.get()) ring->SetLocalScale({breatheOutRingScale, breatheOutRingScale, breatheOutRingScale});
    Cancel(breathTimer);
    breathTimer = RxTimerExtension::AttachRxTimer(*this, breathHoldTime, [this] { BreatheIn(); });
}

void MeditationAppController::BreatheOut() {
    auto* ring = breathRingTransform.get();
    if (!ring) return;
    if (auto* r = breathRingRenderer.get()) breathAlphaTween_ = tween::Fade(*r, breatheOutRingAlpha, breatheTime).SetEase(engine::Ease::InOutQuad);
    // The scale tween carries the chain: its completion starts the hold that leads to BreatheIn.
    // The fade only accompanies it. With the default times a full cycle lasts 1.5 + 2 + 1.5 + 2 =
    // 7 s.
    breathScaleTween_ = tween::Scale(*ring, breatheOutRingScale, breatheTime).SetEase(engine::Ease::InOutQuad).OnComplete(*this, [this] {
        breathTimer = RxTimerExtension::AttachRxTimer(*this, breathHoldTime, [this] { BreatheIn(); });
    });
}

void MeditationAppController::BreatheIn() {
    auto* ring = breathRingTransform.get();
    if (!ring) return;
    if (auto* r = breathRingRenderer.get()) breathAlphaTween_ = tween::Fade(*r, 1.0f, breatheTime).SetEase(engine::Ease::InOutQuad);
    breathScaleTween_ = tween::Scale(*ring, 1.0f, breatheTime).SetEase(engine::Ease::InOutQuad).OnComplete(*this, [this] {
        breathTimer = RxTimerExtension::AttachRxTimer(*this, breathHoldTime, [this] { BreatheOut(); });
    });
}

void MeditationAppController::OnAdjustVolume(bool volumeUp) {
    if (!volumePopupOpen) OpenVolumePopup();
    // Each input restarts the hold, so the popup closes volumePopupHoldTime after the last one,
    // including inputs that hit either end of the range.
    Cancel(volumePopupTimer);
    volumePopupTimer = RxTimerExtension::AttachRxTimer(*this, volumePopupHoldTime, [this] { CloseVolumePopup(); });
    currentVolume += volumeUp ? 1 : -1;
    // The flag is not cleared on leaving the meditation or in ResetApp, so reaching the top again
    // does not count another noise source.
    if (!maxVolumeReached && currentVolume >= pipCount) {
        maxVolumeReached = true;
        Send<Command::IncrementNoiseSourcesTriggeredCommand>();
    }
    // A step past either end is undone and nothing more is sent. With 5 pips, an up input at 5
    // gives 6, goes back to 5 and returns.
    if (currentVolume < 0 || currentVolume > pipCount) {
        currentVolume = currentVolume < 0 ? 0 : pipCount;
        return;
    }
    // Picks the one pip that changes. Going up from 2 to 3 lights index 2; going down from 3 to 2
    // hides index 2 again.
    const int index = volumeUp ? currentVolume - 1 : currentVolume;
    if (index >= 0 && index < pipCount)
        if (auto* pip = volumePips[static_cast<std::size_t>(index)].get()) pip->gameObject().SetActive(volumeUp);
    UpdateOutputVolume();
    UpdateTranceRate();
}

void MeditationAppController::OpenVolumePopup() {
    volumePopupOpen = true;
    auto* popup = volumePopup.get();
    if (!popup) return;
    // A closing tween may still be shrinking the popup; left alive, it would work against the
    // opening one.
    tween::Kill(*popup);
    tween::Scale(*popup, 1.0f, volumePopupTweenTime).SetEase(engine::Ease::OutBack);
}

void MeditationAppController::CloseVolumePopup() {
    // Cleared as the shrinking starts, so an input during it opens the popup again.
    volumePopupOpen = false;
    if (auto* popup = volumePopup.get()) tween::Scale(*popup, 0.0f, volumePopupTweenTime).SetEase(engine::Ease::OutQuad);
}

void MeditationAppController::UpdateOutputVolume() {
    const float volume = static_cast<float>(currentVolume);
    float output = meditationVolumePerPip * volume;
    if (appState == EAppState::AdActive) output += adVolumePerPip * volume;
    // Sends only the change since the last call, which outputVolume remembers. At volume 3 the
    // defaults give 3 normally and 3 + 15 = 18 during an advert, so its start sends +15 and its
    // end -15.
    Send<Command::SwitchAmbientVolumeCommand>(output - outputVolume);
    outputVolume = output;
}

void MeditationAppController::UpdateTranceRate() {
    float rate = trancePerPip * static_cast<float>(currentVolume);
    if (appState == EAppState::AdActive) rate = -rate;
    Send<Command::SwitchTranceRateCommand>(rate);
}

void MeditationAppController::StartAdWarning() {
    appState = EAppState::AdWarning;
    if (auto* banner = adWarningBanner.get())
        bannerSlide_ = tween::LocalMoveX(*banner, shownAdBannerX, adWarningTweenTime).SetEase(engine::Ease::OutQuad);
    adWarningTime = totalAdWarningTime;
}

void MeditationAppController::UpdateAdWarning(float deltaTime) {
    if (appState != EAppState::AdWarning || adWarningTime <= 0.0f) return;
    adWarningTime -= deltaTime;
    if (adWarningTime <= 0.0f) {
        // Clamped before the text is written, since a small negative rest such as -0.01 would be
        // floored to -1. StartAd also changes appState, so the countdown fires once.
        adWarningTime = 0.0f;
        StartAd();
    }
    UpdateAdWarningText();
}

void MeditationAppController::UpdateAdWarningText() {
    // Rounds down, so 4.98 s left reads 4 and the last second reads 0.
    if (auto* text = adWarningBannerText.get()) text->SetText(std::to_string(static_cast<int>(std::floor(adWarningTime))));
}

void MeditationAppController::StartAd() {
    appState = EAppState::AdActive;
    Send<Command::PreparePlayAdCommand>();
    if (auto* banner = adWarningBanner.get())
        bannerSlide_ =
            tween::LocalMoveX(*banner, hideAdBannerX, adWarningTweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { ShowAdGroup(); });
    // The advert's time counts from here and includes both slides. With the defaults the banner
    // leaves in 0.8 s and the advert arrives in another 0.8 s, which leaves about 3.4 s in place
    // before EndAd.
    adTimer = RxTimerExtension::AttachRxTimer(*this, adLength, [this] { EndAd(); });
    // appState must already be AdActive here, as both updates read it.
    UpdateOutputVolume();
    UpdateTranceRate();
}

void MeditationAppController::ShowAdGroup() {
    auto* ad = adGroup.get();
    if (!ad) return;
    // PlayAdCommand waits for the slide to finish; killing adSlide_ on leaving the meditation
    // keeps it from being sent.
    adSlide_ = tween::LocalMoveX(*ad, shownAdX, adTweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
        Send<Command::PlayAdCommand>();
    });
}

void MeditationAppController::EndAd() {
    appState = EAppState::Normal;
    if (auto* ad = adGroup.get())
        adSlide_ = tween::LocalMoveX(*ad, hideAdX, adTweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
            ScheduleNextAdWarning();
        });
    UpdateOutputVolume();
    UpdateTranceRate();
}

void MeditationAppController::ScheduleNextAdWarning() {
    // Kept in adTimer, the same handle as the first wait and the advert's length, so leaving the
    // meditation cancels whichever is pending.
    adTimer = RxTimerExtension::AttachRxTimer(*this, engine::Random::Range(adStartupTime.Min, adStartupTime.Max), [this] { StartAdWarning(); });
}

void MeditationAppController::OnFinishCutsceneSplit() {
    if (!prepareCancel) return;
    prepareCancel = false;
    ResetApp();
}

void MeditationAppController::ResetApp() {
    // Set before the updates so that they leave the advert's share out. Left during an advert at
    // volume 3, the output falls from 18 to 3 and -15 is sent; with no advert active the
    // difference is 0.
    appState = EAppState::Normal;
    UpdateOutputVolume();
    UpdateTranceRate();
    // Placed directly, without a tween. This holds because StopAdCycle has already ended the
    // slides that could move them again.
    SetLocalX(adWarningBanner.get(), hideAdBannerX);
    SetLocalX(adGroup.get(), hideAdX);
}

}  // namespace Codes::Levels::L080::Container::ViewController
