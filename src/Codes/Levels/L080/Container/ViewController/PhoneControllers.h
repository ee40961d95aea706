#pragma once
// The phone close-up of the meditation and the app on it.
//
// PhoneGroupController: the group shows when Adam starts meditating and hides at the end of the
// first finished split after he started walking (hidden from its start whatever the state).
//
// HandController: the hand turns up (its scene pose, OutBack) when Adam meditates and down to
// hiddenRotation (OutQuad) for any other state, over rotateTime, from its present pose. A thumb
// input presses the matching volume button: on the button the thumb rests over a straight press
// (noSwitchPressTime), else a swing through swingTarget (switchTime, the rest side flipped
// halfway); at the press moment AdjustAppVolumeCommand(standbyVolumeUp), then the release to the
// button's rest point. The whole press runs through OutQuad; an input before the press moment of
// the press under way is dropped, one during its release cuts the release.
//
// MeditationAppController: the app's volume (0 to the pips' count) adds meditationVolumePerPip a
// step to the room's noise (adVolumePerPip more during an advert) and trancePerPip a step to
// TranceRate (negated during an advert), always sent as the difference to what it added before.
// The first reach of the top volume counts one noise source. While Adam meditates the ring
// breathes and, 15 to 20 s after the meditation began and after each advert, the banner counts
// down totalAdWarningTime, the advert (PreparePlayAdCommand) slides in (PlayAdCommand) and
// leaves adLength after the countdown's end. Leaving the meditation stops the whole cycle at once
// (the wait, the countdown, the slides under way and the breathing); the banner and the advert
// are put away and the advert's share of the noise taken back at the end of the split that
// follows. The volume survives a meditation.
#include <vector>

#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L080::Container::ViewController {

class PhoneGroupController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(PhoneGroupController)
    bool prepareHide = false;

    void Start() override;
    void OnAdamStateChanged(EAdamState adamState);
    void OnFinishCutsceneSplit();
};

class HandController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(HandController)
    // Scene data.
    engine::Ref<engine::Transform> thumbIKOverride;
    engine::Ref<engine::Transform> volumeUpPressedTarget;
    engine::Ref<engine::Transform> volumeDownPressedTarget;
    engine::Ref<engine::Transform> volumeUpStandbyTarget;
    engine::Ref<engine::Transform> volumeDownStandbyTarget;
    engine::Ref<engine::Transform> swingTarget;
    float switchTime = 0.3f;
    float noSwitchPressTime = 0.05f;
    float releaseTime = 0.1f;
    float hiddenRotation = -30.0f;
    float rotateTime = 1.0f;
    bool standbyVolumeUp = false;
    // Run time.
    bool lockout = false;
    engine::Sequence thumbSequence;
    engine::Vector3 shownRotation;

    void Start() override;
    void OnAdamStateChanged(EAdamState adamState);
    void OnMoveThumb(bool thumbUp);
    void PressVolumeButton(engine::Vector3 pressedPosition, engine::Vector3 restPosition, bool switchButtons);
    void ToggleStandbySide();
    void SendVolumeAdjust();
};

class MeditationAppController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(MeditationAppController)
    enum class EAppState { Normal = 0, AdWarning = 1, AdActive = 2 };

    // Scene data.
    engine::Ref<engine::Transform> volumePopup;
    std::vector<engine::Ref<engine::SpriteRenderer>> volumePips;
    engine::Ref<engine::SpriteRenderer> breathRingRenderer;
    engine::Ref<engine::Transform> breathRingTransform;
    engine::Ref<engine::Transform> waveGroup;
    engine::Ref<engine::Transform> adWarningBanner;
    engine::Ref<engine::WorldText> adWarningBannerText;
    engine::Ref<engine::Transform> adGroup;
    float volumePopupTweenTime = 0.4f;
    float volumePopupHoldTime = 2.0f;
    float trancePerPip = 0.2f;
    float meditationVolumePerPip = 1.0f;
    float adVolumePerPip = 5.0f;
    float breatheTime = 1.5f;
    float breathHoldTime = 2.0f;
    float breatheOutRingAlpha = 0.3f;
    float breatheOutRingScale = 1.4f;
    float totalAdWarningTime = 5.0f;
    MorvLib::Types::MinMaxFloat adStartupTime{15.0f, 20.0f};
    float adLength = 5.0f;
    float hideAdX = 5.0f;
    float hideAdBannerX = 5.0f;
    float adWarningTweenTime = 0.8f;
    float adTweenTime = 0.8f;
    // Run time.
    EAppState appState = EAppState::Normal;
    bool volumePopupOpen = false;
    int currentVolume = 0;
    bool appOpened = false;
    float adWarningTime = 0.0f;
    float outputVolume = 0.0f;
    bool prepareCancel = false;
    int pipCount = 0;
    float shownAdBannerX = 0.0f;
    float shownAdX = 0.0f;
    TesskUtil::Core::FluentExt::RxTimerInfo volumePopupTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo breathTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo adTimer;
    bool maxVolumeReached = false;

    void Start() override;
    void Update() override;
    void OnAdamStateChanged(EAdamState adamState);
    void OnAdjustVolume(bool volumeUp);
    void OnFinishCutsceneSplit();
    void BreatheOutAtOnce();
    void BreatheOut();
    void BreatheIn();
    void OpenVolumePopup();
    void CloseVolumePopup();
    void UpdateOutputVolume();
    void UpdateTranceRate();
    void StartAdWarning();
    void UpdateAdWarning(float deltaTime);
    void UpdateAdWarningText();
    void StartAd();
    void ShowAdGroup();
    void EndAd();
    void ScheduleNextAdWarning();
    void ResetApp();

private:
    void StopAdCycle();
    engine::Tween breathAlphaTween_, breathScaleTween_, bannerSlide_, adSlide_;
};

}  // namespace Codes::Levels::L080::Container::ViewController
