#pragma once
// The picture captcha of the post app, worked with the left hand. A switch of the control mode
// to LeftHand puts the next captcha on screen: the must-fail captchas first, in order (each
// fails whatever is ticked), then random ones from the pool, passed when exactly the pictures
// their flags name are ticked. Verify disables the ten buttons and shows the processing
// picture for verificationTime; then a wrong answer (or a must-fail captcha) brings a new
// captcha and a right one closes the page, gives the controls back to the right hand and
// unlocks "L036_A1". captchaIndex counts every failure and is never reset.
//
// A page whose pool is empty is a scene fault: it is reported when the page starts, and the
// must-fail captchas stand in for the pool (judged by their flags once they have all been
// failed). A page with no captcha at all is reported too, and the feed never opens it (it asks
// HasCaptcha first); should the controls come to the left hand all the same, the page hands
// them back at once, so the level is never stuck in LeftHand.
#include <memory>
#include <vector>

#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/AppModule/AppPage.h"
#include "Codes/Levels/L036/Container/PostApp/PostPage.h"
#include "Codes/Levels/L036/Container/PostPhotoContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L036::Container::PostApp {

// One of the nine picture buttons: a press ticks or unticks it.
class CaptchaSelectionButton : public Common::AppModule::AppClickableItem, public PostPhotoContainerUser {
public:
    ENGINE_TYPE_NAME(CaptchaSelectionButton)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> checkMark;
    int buttonIndex = 0;
    float alpha = 1.0f;
    float size = 1.0f;
    float selectedAlpha = 0.5f;
    float selectedSize = 0.8f;
    float checkMarkSize = 0.3f;
    float transitionDuration = 0.2f;
    // Run time.
    engine::ReactiveProperty<bool> isChecked{false};
    bool isButtonActive = true;

    // Puts the picture on and unticks the button.
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetButtonActive(bool active) { isButtonActive = active; }
    void OnInitialize() override;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void RefreshCheckedVisual(bool ticked);
};

// The verify button.
class CaptchaVerificationButton : public Common::AppModule::AppClickableItem, public PostPhotoContainerUser {
public:
    ENGINE_TYPE_NAME(CaptchaVerificationButton)
    bool isButtonActive = true;

    void SetButtonActive(bool active) { isButtonActive = active; }
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class CaptchaPage : public Common::AppModule::AppPage, public PostPhotoContainerUser {
public:
    ENGINE_TYPE_NAME(CaptchaPage)

    struct CaptchaPreset {
        std::shared_ptr<engine::Sprite> questionSprite;
        std::vector<std::shared_ptr<engine::Sprite>> subSpriteList;
        std::vector<bool> needToCheckList;
    };

    // Scene data.
    engine::Ref<engine::SpriteRenderer> processingSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> questionSpriteRenderer;
    std::vector<engine::Ref<CaptchaSelectionButton>> captchaSelectionButtons;
    engine::Ref<CaptchaVerificationButton> captchaVerificationButton;
    std::vector<CaptchaPreset> captchaPresets;
    std::vector<CaptchaPreset> mustFailCaptchaList;
    float verificationTime = 3.0f;
    // Run time.
    CaptchaPreset currentPreset;
    int captchaIndex = 0;

    void Start() override;
    Common::AppModule::PageKey GetSubPanelType() const override { return EPageType::Captcha; }
    void Tick(float) override {}

    void OnPlayerControlTypeChanged(EPlayerControlType type);
    void ShowNextCaptcha();
    void OnSubmitCaptchaResult();
    void VerifyCaptcha();
    // Whether the page has a captcha to show (a pool, or must-fail captchas standing in for it).
    bool HasCaptcha() const { return !captchaPresets.empty() || !mustFailCaptchaList.empty(); }
    // Whether the scene gave the page what it needs (a pool, nine buttons, a verify button);
    // each fault is an error line naming the page.
    bool ValidateScene() const;

private:
    void SetButtonsActive(bool active);
    void Pass();
};

}  // namespace Codes::Levels::L036::Container::PostApp
