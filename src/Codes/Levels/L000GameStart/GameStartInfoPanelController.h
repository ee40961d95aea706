#pragma once
// The start menu's info panel (publishing information, the age-appropriate tips button and the
// user-agreement toggle) and its two tip panels.
//
// Creation (inside the manager's start): the tip panels are taken from their transforms, the
// age button opens the age-appropriate tips, the toggle stores the consent. The manager then
// hands over its switch action. First frame: both tip panels hidden, the toggle set to the stored
// consent (its change handler runs only when that changes it), then, with consent, the
// consented services start; without it the user-agreement tips open over the menu.
//
// The consented services (the analytics SDK) start only while consent is stored: confirming the
// user-agreement tips without switching the toggle on starts nothing.
//
// A tip panel opens (object on, switch action true, the scrollbar in the scroll view's horizontal
// slot set to 1 and the content's layout rebuilt, scale 0.8 ->
// 1 in 0.5 s and alpha 0 -> 1 in 0.3 s, OutCubic, unscaled) and closes (switch action false,
// scale -> 0.6 and alpha -> 0 in 0.2 s, OutCubic, unscaled, then object off). Opening during a
// close kills the close, so the panel stays. An opening selects the confirm button, so keys and
// gamepads start there (the UI navigation reaches the other buttons); a close gives up the
// selection when it lies inside the panel. TipsPanelCancel on a panel's buttons closes it on the
// UI cancel (Escape, gamepad east).
#include <functional>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class ScrollRect;
class Toggle;
class Transform;
}  // namespace engine

namespace Codes::Levels::L000GameStart {

using TipsSwitchAction = std::function<void(bool)>;

// What both tip panels share: the fields and the open and close animation.
class TipsPanelBase : public engine::Component {
public:
    ENGINE_TYPE_NAME(TipsPanelBase)
    static constexpr float kOpenScale = 0.8f;
    static constexpr float kClosedScale = 0.6f;

    // Scene data.
    engine::Ref<engine::Button> buttonConfirm;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void OpenPanel();
    void ClosePanel();

protected:
    virtual engine::Transform* ContentTransform() const = 0;
    TipsSwitchAction switchAction_;
};

// The UI cancel on a tip panel's button closes the panel.
class TipsPanelCancel : public engine::Component, public engine::ICancelHandler {
public:
    ENGINE_TYPE_NAME(TipsPanelCancel)
    engine::Ref<TipsPanelBase> panel;
    void OnCancel(engine::BaseEventData& eventData) override;
};

// On the info panel's row (age tips button, agreement tick box): the UI navigation's Up gives the
// focus back to the menu (nothing selected, so the menu's own keys act again).
class InfoRowFocusReturn : public engine::Component, public engine::IMoveHandler {
public:
    ENGINE_TYPE_NAME(InfoRowFocusReturn)
    void OnMove(engine::AxisEventData& eventData) override;
};

class UserAgreementTipsPanelController : public TipsPanelBase {
public:
    ENGINE_TYPE_NAME(UserAgreementTipsPanelController)
    engine::Ref<engine::Button> buttonRejection;
    engine::Ref<engine::Transform> contentTransform;

    void Awake() override;
    void SetPanelSwitchAction(TipsSwitchAction action) { switchAction_ = std::move(action); }
    // Quits the application.
    void OnRejectClicked();

protected:
    engine::Transform* ContentTransform() const override { return contentTransform.get(); }
};

class AgeAppropriateTipsPanelController : public TipsPanelBase {
public:
    ENGINE_TYPE_NAME(AgeAppropriateTipsPanelController)
    engine::Ref<engine::Transform> contantTransform;

    void Awake() override;
    void SetAgeAppropriateTipsSwitchAction(TipsSwitchAction action) { switchAction_ = std::move(action); }

protected:
    engine::Transform* ContentTransform() const override { return contantTransform.get(); }
};

class GameStartInfoPanelController : public engine::Component {
public:
    ENGINE_TYPE_NAME(GameStartInfoPanelController)

    // Scene data.
    engine::Ref<engine::Button> ageAppropriateButton;
    engine::Ref<engine::Toggle> userAgreementToggle;
    engine::Ref<engine::Transform> ageAppropriateTipsTransition;
    engine::Ref<engine::Transform> userAgreementTipsTransition;

    void Awake() override;
    void Start() override;

    // The manager's action (a tip panel opened: true, started closing: false).
    void SetAgeAppropriateTipsSwitchAction(TipsSwitchAction action);
    void SetAgeAppropriateTipsBlockOpen(bool blocked) { isTipsBlocked_ = blocked; }
    bool isTipsBlocked() const { return isTipsBlocked_; }

    void OpenAgeAppropriateTips();
    void OnUserAgreementToggled(bool isOn);
    void OnUserAgreementTipsSwitched(bool open);
    void StartConsentedServices();

    AgeAppropriateTipsPanelController* ageAppropriateTipsPanel() const { return ageAppropriateTipsPanel_.get(); }
    UserAgreementTipsPanelController* userAgreementTipsPanel() const { return userAgreementTipsPanel_.get(); }

private:
    bool isTipsBlocked_ = false;
    engine::Ref<AgeAppropriateTipsPanelController> ageAppropriateTipsPanel_;
    engine::Ref<UserAgreementTipsPanelController> userAgreementTipsPanel_;
};

}  // namespace Codes::Levels::L000GameStart
