/*
 * Asks for the player's consent and shows the age tips on the start menu. The two tip panels share
 * one open and close animation and report both through a switch action, which the info panel
 * passes on from its owner and, for the agreement panel, extends with its own reaction. Consent
 * flows from the toggle into the stored status, and the analytics start is tried after that, on
 * each path that may have changed it. The owner must set the switch action after Awake and before
 * Start, since Start may already open a panel.
 */
#include "Codes/Levels/L000GameStart/GameStartInfoPanelController.h"

#include "Codes/SDK/UmengSDKManager.h"
#include "Codes/SDK/UserAgreementStatus.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"

namespace Codes::Levels::L000GameStart {

using MorvLib::Core::Logger::D;

// ---- tip panels ---------------------------------------------------------------------------

void TipsPanelBase::OpenPanel() {
    gameObject().SetActive(true);
    // An empty std::function throws when called, so a panel that was given no action skips the
    // call.
    if (switchAction_) switchAction_(true);
    if (auto* scroll = scrollView.get()) {
        // The scroll view's reset: the scrollbar in its horizontal slot goes to 1 (an empty slot
        // moves nothing), then the content's layout is rebuilt at once.
        if (auto* bar = scroll->horizontalScrollbar()) bar->SetValue(1.0f);
        if (auto* content = scroll->content.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
    engine::Transform* content = ContentTransform();
    engine::CanvasGroup* group = canvasGroup.get();
    // Both tweens are killed before the start values are written. A close still running would
    // otherwise overwrite them and, at its end, switch the object off under the new opening.
    if (content) engine::tween::Kill(*content);
    if (group) engine::tween::Kill(*group);
    if (group) group->alpha = 0.0f;
    if (content) {
        content->SetLocalScale(engine::Vector3::one() * kOpenScale);
        engine::tween::Scale(*content, 1.0f, 0.5f).SetEase(engine::Ease::OutCubic).SetUnscaled();
    }
    if (group) engine::tween::Fade(*group, 1.0f, 0.3f).SetEase(engine::Ease::OutCubic).SetUnscaled();
    // Keys and gamepads start on the confirm button.
    if (auto* confirm = buttonConfirm.get())
        if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(&confirm->gameObject());
}

void InfoRowFocusReturn::OnMove(engine::AxisEventData& eventData) {
    // For the other directions this handler leaves the selection as it is.
    if (eventData.moveDir != engine::MoveDirection::Up) return;
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
}

void TipsPanelCancel::OnCancel(engine::BaseEventData&) {
    if (auto* tips = panel.get()) tips->ClosePanel();
}

void TipsPanelBase::ClosePanel() {
    // The focus leaves with the panel.
    if (engine::EventSystem* events = engine::EventSystem::current())
        if (engine::GameObject* selected = events->currentSelectedGameObject())
            if (selected->transform().IsChildOf(transform())) events->SetSelectedGameObject(nullptr);
    // The action hears false when the close begins, up to 0.2 s before the object goes off, so a
    // listener must not take it to mean that the panel is already gone.
    if (switchAction_) switchAction_(false);
    engine::Transform* content = ContentTransform();
    engine::CanvasGroup* group = canvasGroup.get();
    if (content) engine::tween::Kill(*content);
    if (group) engine::tween::Kill(*group);
    if (content) engine::tween::Scale(*content, kClosedScale, 0.2f).SetEase(engine::Ease::OutCubic).SetUnscaled();
    engine::Ref<engine::GameObject> self(&gameObject());
    // The fade's completion is what switches the object off. Without a canvas group there is no
    // fade to wait for, so the object goes off at once and the shrink is not seen.
    if (group) {
        engine::tween::Fade(*group, 0.0f, 0.2f).SetEase(engine::Ease::OutCubic).SetUnscaled().OnComplete([self] {
            if (auto* go = self.get()) go->SetActive(false);
        });
    } else {
        gameObject().SetActive(false);
    }
}

void UserAgreementTipsPanelController::Awake() {
    if (auto* confirm = buttonConfirm.get()) confirm->onClick.AddListener(*this, [this] { ClosePanel(); });
    if (auto* reject = buttonRejection.get()) reject->onClick.AddListener(*this, [this] { OnRejectClicked(); });
}

// Leaves the stored consent as it is and does not close the panel, so the switch action hears
// nothing.
void UserAgreementTipsPanelController::OnRejectClicked() { engine::Application::Quit(); }

void AgeAppropriateTipsPanelController::Awake() {
    if (auto* confirm = buttonConfirm.get()) confirm->onClick.AddListener(*this, [this] { ClosePanel(); });
}

// ---- the info panel -----------------------------------------------------------------------

void GameStartInfoPanelController::Awake() {
    // The scene data holds plain transforms, so the controllers are looked up once here. A missing
    // transform or component leaves its reference empty, which the later uses check.
    if (auto* t = ageAppropriateTipsTransition.get())
        ageAppropriateTipsPanel_ = t->gameObject().GetComponent<AgeAppropriateTipsPanelController>();
    if (auto* t = userAgreementTipsTransition.get())
        userAgreementTipsPanel_ = t->gameObject().GetComponent<UserAgreementTipsPanelController>();
    if (auto* button = ageAppropriateButton.get()) button->onClick.AddListener(*this, [this] { OpenAgeAppropriateTips(); });
    if (auto* toggle = userAgreementToggle.get())
        toggle->onValueChanged.AddListener(*this, [this](bool isOn) { OnUserAgreementToggled(isOn); });
}

// Needs the references that Awake fills; a panel whose reference is empty gets no action. The age
// panel takes the action as it is, the agreement panel a wrapper around it.
void GameStartInfoPanelController::SetAgeAppropriateTipsSwitchAction(TipsSwitchAction action) {
    if (auto* age = ageAppropriateTipsPanel_.get()) age->SetAgeAppropriateTipsSwitchAction(action);
    if (auto* agreement = userAgreementTipsPanel_.get()) {
        engine::Ref<GameStartInfoPanelController> self(this);
        // The owner's action runs first, then this panel's own reaction, which runs even when the
        // action is empty. The wrapper lives in another component, so it holds a reference it can
        // check rather than a bare pointer.
        agreement->SetPanelSwitchAction([action, self](bool open) {
            if (action) action(open);
            if (auto* panel = self.get()) panel->OnUserAgreementTipsSwitched(open);
        });
    }
}

void GameStartInfoPanelController::Start() {
    if (auto* age = ageAppropriateTipsPanel_.get()) age->gameObject().SetActive(false);
    if (auto* agreement = userAgreementTipsPanel_.get()) agreement->gameObject().SetActive(false);
    const bool agreed = SDK::UserAgreementStatus::IsAgreed();
    if (auto* toggle = userAgreementToggle.get()) toggle->SetIsOn(agreed);
    // When SetIsOn has just changed the toggle, its handler has already asked for the services and
    // this call asks again. It is needed for a toggle that was on from the start, where no change
    // is reported.
    if (agreed) {
        StartConsentedServices();
    } else if (auto* agreement = userAgreementTipsPanel_.get()) {
        agreement->OpenPanel();
    }
}

void GameStartInfoPanelController::OpenAgeAppropriateTips() {
    // The block holds back only the age tips; the agreement tips opened by Start do not pass
    // through here.
    if (isTipsBlocked_) return;
    if (auto* age = ageAppropriateTipsPanel_.get()) {
        age->OpenPanel();
    } else {
        D::Err("[GameStartInfoPanelController] the age-appropriate tips panel is missing");
    }
}

void GameStartInfoPanelController::OnUserAgreementToggled(bool isOn) {
    // The consent is stored before the services are asked to start, because the analytics check
    // the stored value.
    SDK::UserAgreementStatus::SetAgreed(isOn);
    if (isOn) StartConsentedServices();
}

void GameStartInfoPanelController::OnUserAgreementTipsSwitched(bool open) {
    // Confirming the tips ends here through ClosePanel, so the start is tried again with whatever
    // consent is stored by then.
    if (!open) StartConsentedServices();
}

void GameStartInfoPanelController::StartConsentedServices() {
    // The analytics SDK itself refuses to start without stored consent.
    SDK::UmengSDKManager::Instance()->InitAnalytics();
}

}  // namespace Codes::Levels::L000GameStart
