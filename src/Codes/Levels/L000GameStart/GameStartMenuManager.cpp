/*
 * Runs the start menu: it prepares the buttons, the input and the info panel, then turns keys and
 * clicks into menu actions. The model's selected button is the shared state: keys write it through
 * SelectIndex, the pointer through the button items, and currentIndex_ follows by subscription.
 * The interaction key does not run an action directly but presses the item, whose animation calls
 * back into OnMenuButtonClick. Focus in the UI, an open disclaimer and an open UI screen each hold
 * back part of the keys, so the order of the checks in the handlers matters.
 */
#include "Codes/Levels/L000GameStart/GameStartMenuManager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Levels/L000GameStart/GameStartInfoPanelController.h"
#include "Codes/Levels/L000GameStart/GameStartMenuClickableItem.h"
#include "Codes/Modules/BuildVersion/BuildVersionManager.h"
#include "Codes/Modules/GamePersistentManager.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "Codes/SDK/SDKUtility.h"
#include "Codes/SDK/UserAgreementStatus.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/Application.h"
#include "Codes/Levels/L000GameStart/DisclaimerWindowController.h"
#include "Codes/Modules/UISystem/Navigation/MenuKeys.h"
#include "Codes/Modules/UISystem/Navigation/UIFocusFrame.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"

namespace Codes::Levels::L000GameStart {

using MorvLib::Core::Logger::D;

namespace {
// Enumeration values serve as child indices here, so the order of the children in the button list
// must match the enumeration.
constexpr int kWishListIndex = static_cast<int>(EGameStartMenuButton::AddWishList);
constexpr int kExitIndex = static_cast<int>(EGameStartMenuButton::Exit);
}  // namespace

GameStartMenuModel* GameStartMenuManager::model() {
    return Model();
}

void GameStartMenuManager::Awake() {
    // Replaces the app manager's creation step: the start menu has no pages.
    startMenuInstance_ = this;
}

void GameStartMenuManager::Start() {
    GameStartMenuModel* m = model();
    currentIndex_ = static_cast<int>(m->selectedButton.Value());
    m->selectedButton.Subscribe(*this, [this](EGameStartMenuButton b) { OnSelectedButtonChanged(b); });
    // Without a list the count is 0, which the loops pass over and SelectIndex refuses.
    buttonCount_ = buttonList ? buttonList->childCount() : 0;
    HideWishListButton();
    if (auto* input = inputController.get()) {
        // The manager is registered and the menu keys are added before the input is switched on,
        // so the first key already finds both.
        input->RegisterCommand(this);
        if (auto* actions = input->PlayerInputActions())
            Modules::UISystem::AddMenuKeys(*actions, Modules::UISystem::EMenuBackButton::AlsoGamepadEast);
        input->SwitchInputEnabled(true);
        input->SetInputInternalState(true);
    }
    BindUiPanelFlags();
    CreateInfoPanel();
    ApplyButtonVisibility();
}

// ---- buttons shown ------------------------------------------------------------------------

void GameStartMenuManager::ApplyButtonVisibility() {
    // All buttons are switched on first and the exceptions hidden afterwards; in the other order
    // this loop would show them again.
    for (int i = 0; i < buttonCount_; ++i)
        if (engine::Transform* child = buttonList ? buttonList->GetChild(i) : nullptr) child->gameObject().SetActive(true);
    // Each visit therefore begins on GameStart, whatever selection the model still held.
    model()->selectedButton.SetValue(EGameStartMenuButton::GameStart);
    HideWishListButton();
    HideExitButton();
}

void GameStartMenuManager::HideWishListButton() {
    if (!Modules::BuildVersion::BuildVersionManager::Instance()->ShouldHideWishList()) return;
    D::Log("[GameStartMenuManager] Hide Wish List");
    engine::Transform* list = buttonList.get();
    engine::Transform* wishList = list ? list->GetChild(kWishListIndex) : nullptr;
    if (!wishList) return;
    wishList->gameObject().SetActive(false);
    // Each later button moves into the place of the one before it. With the wish list at height 3
    // and Exit at 2, Exit moves to 3 and its old 2 is kept for a next button. The wish list itself
    // does not move, so with Exit as the only button after it a second run changes nothing.
    engine::Vector3 previous = wishList->position();
    for (int i = kWishListIndex + 1; i < list->childCount(); ++i) {
        engine::Transform* child = list->GetChild(i);
        // Read before the move, since SetPosition overwrites the place that the next button needs.
        engine::Vector3 own = child->position();
        child->SetPosition(previous);
        previous = own;
    }
}

void GameStartMenuManager::HideExitButton() {
    // This build never shows the exit button.
    if (engine::Transform* exit = buttonList ? buttonList->GetChild(kExitIndex) : nullptr) exit->gameObject().SetActive(false);
}

// ---- keys ---------------------------------------------------------------------------------

engine::Transform* GameStartMenuManager::ActiveButtonAt(int index) const {
    engine::Transform* child = buttonList ? buttonList->GetChild(index) : nullptr;
    // A hidden button counts as none, which is how the key search steps over it.
    return child && child->gameObject().activeSelf() ? child : nullptr;
}

void GameStartMenuManager::SelectIndex(int index) {
    // A list without buttons has nothing to select (the clamp would have no range).
    if (buttonCount_ <= 0) {
        D::Err("[GameStartMenuManager] the button list has no buttons");
        return;
    }
    // With five buttons an index of 7 becomes 4 and -2 becomes 0. The clamp does not look at
    // hidden buttons; the key handlers search for a shown one before they call.
    currentIndex_ = std::clamp(index, 0, buttonCount_ - 1);
    model()->selectedButton.SetValue(static_cast<EGameStartMenuButton>(currentIndex_));
}

int GameStartMenuManager::CurrentFrame() { return engine::Time::frameCount(); }

bool GameStartMenuManager::IsInfoRowFocused() const {
    engine::Selectable* focus = Modules::UISystem::UIFocusFrame::CurrentFocus();
    // Counts any focus below the info panel's transform, not only the row's own two controls.
    return focus && infoPanel_ && focus->transform().IsChildOf(infoPanel_->transform());
}

void GameStartMenuManager::FocusInfoRow() {
    GameStartInfoPanelController* panel = infoPanel_.get();
    engine::Toggle* toggle = panel ? panel->userAgreementToggle.get() : nullptr;
    // While the panel fades, it counts as shown from alpha 0.5 up. Without a canvas group only the
    // toggle's own state decides.
    engine::CanvasGroup* group = infoPanelCanvasGroup_.get();
    // Only a shown info panel takes the focus.
    if (!toggle || !toggle->isActiveAndEnabled() || (group && group->alpha < 0.5f)) return;
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(&toggle->gameObject());
}

void GameStartMenuManager::OnStartPerformUp(bool isPressed) {
    if (!isPressed || !isMenuInputEnabled_) return;
    // Tested before the general focus check: the row is a UI focus too, so the other order would
    // return without leaving it.
    if (IsInfoRowFocused()) {
        // Back from the info panel's row to the menu's selected button.
        if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
        return;
    }
    if (Modules::UISystem::UIFocusFrame::CurrentFocus()) return;
    // Starting from the current index means that Up on the topmost shown button selects the same
    // one again. From 4 with 3 hidden, the search ends at 2.
    int found = currentIndex_;
    for (int i = currentIndex_ - 1; i >= 0; --i)
        if (ActiveButtonAt(i)) {
            found = i;
            break;
        }
    SelectIndex(found);
}

void GameStartMenuManager::OnStartPerformDown(bool isPressed) {
    if (!isPressed || !isMenuInputEnabled_) return;
    // While a UI selectable holds the focus, the UI navigation moves it.
    if (Modules::UISystem::UIFocusFrame::CurrentFocus()) return;
    // Unlike Up, running out of buttons has a meaning here, so -1 marks it. With 3 and 4 hidden,
    // Down from 2 finds nothing and goes on to the info panel's row.
    int found = -1;
    for (int i = currentIndex_ + 1; i < buttonCount_; ++i)
        if (ActiveButtonAt(i)) {
            found = i;
            break;
        }
    if (found < 0) {
        // Below the last button: the info panel's row (the agreement tick box, the age tips).
        if (isDisclaimerClosed()) FocusInfoRow();
        return;
    }
    SelectIndex(found);
}

void GameStartMenuManager::OnPerformMenu(bool isPressed) {
    if (!isPressed || !isMenuInputEnabled_) return;
    // The press that closed a tip panel can arrive here in the same frame; without this test it
    // would also confirm the disclaimer or drop the row's focus.
    if (engine::Time::frameCount() == tipsClosedFrame_) return;
    if (!isDisclaimerClosed()) {
        // The loop body returns at once, so only the first button found is confirmed; when none is
        // found, the key does nothing.
        for (auto* confirm : engine::FindObjectsOfType<DemoDisclaimerConfirmClickableItem>(false)) {
            confirm->ConfirmDisclaimer();
            return;
        }
        return;
    }
    if (IsInfoRowFocused())
        if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
}

void GameStartMenuManager::OnSelectedButtonChanged(EGameStartMenuButton button) {
    currentIndex_ = static_cast<int>(button);
    // A button chosen (by the pointer) while the info panel's row holds the focus takes it back.
    if (IsInfoRowFocused())
        if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
    // The chosen item lights its own mark through its subscription, so the flag is set to match.
    // Should the row still hold the focus, LateUpdate sees the difference and hides the mark
    // again.
    isButtonMarkHidden_ = false;
}

void GameStartMenuManager::ShowSelectedButtonMark(bool shown) {
    // The model is left alone, so the mark comes back on the same button once the row loses the
    // focus.
    isButtonMarkHidden_ = !shown;
    engine::Transform* child = buttonList ? buttonList->GetChild(currentIndex_) : nullptr;
    if (auto* item = child ? child->gameObject().GetComponent<GameStartMenuClickableItem>() : nullptr) item->SetSelected(shown);
}

void GameStartMenuManager::LateUpdate() {
    const bool rowFocused = IsInfoRowFocused();
    // Acts only when the focus state and the mark disagree. Calling SetSelected in every frame
    // would restart the circle's fill each time.
    if (rowFocused != isButtonMarkHidden_) ShowSelectedButtonMark(!rowFocused);
}

bool GameStartMenuManager::isDisclaimerClosed() {
    GameStartMenuModel* m = model();
    // Without a model the disclaimer counts as closed, so the keys are not held back for good.
    return !m || m->isDisclaimerClosed.Value();
}

void GameStartMenuManager::OnStartPerformInteraction(bool isPressed) {
    if (!isPressed || !isMenuInputEnabled_) return;
    // The press that closed a tip panel is that panel's; a focused UI selectable takes the
    // submit itself.
    if (engine::Time::frameCount() == tipsClosedFrame_) return;
    if (Modules::UISystem::UIFocusFrame::CurrentFocus()) return;
    if (!isDisclaimerClosed()) {
        // The disclaimer covers the menu: the confirm key confirms it.
        for (auto* confirm : engine::FindObjectsOfType<DemoDisclaimerConfirmClickableItem>(false)) {
            confirm->ConfirmDisclaimer();
            return;
        }
        return;
    }
    engine::Transform* child = buttonList ? buttonList->GetChild(currentIndex_) : nullptr;
    if (!child) return;
    // Goes through the press animation as a click does, so the action follows 0.1 s later and a
    // second key press during the animation is ignored.
    if (auto* item = child->gameObject().GetComponent<GameStartMenuClickableItem>()) item->PressItem();
}

// ---- actions ------------------------------------------------------------------------------

void GameStartMenuManager::OnMenuButtonClick(int buttonValue, GameStartMenuClickableItem* item) {
    // The item only proves that a button sent the click; the value alone picks the action.
    if (item) ExecuteMenuButton(buttonValue);
}

void GameStartMenuManager::ExecuteMenuButton(int buttonValue) {
    switch (static_cast<EGameStartMenuButton>(buttonValue)) {
        case EGameStartMenuButton::GameStart: StartNewGame(); return;
        case EGameStartMenuButton::LevelSelection: OpenLevelSelection(); return;
        case EGameStartMenuButton::Config: OpenConfigSettings(); return;
        case EGameStartMenuButton::AddWishList: AddToWishList(); return;
        case EGameStartMenuButton::Exit:
            D::Log("[GameStartMenuManager]Game Quit");
            engine::Application::Quit();
            return;
    }
    // Reached for values outside the enumeration: a sixth child in the button list would send 5
    // and end here.
    throw std::out_of_range("GameStartMenuManager: no menu button has the value " + std::to_string(buttonValue));
}

void GameStartMenuManager::StartNewGame() {
    // Without stored consent the player gets only the toast: no event is sent and the info panel,
    // with its toggle, stays visible.
    if (!SDK::UserAgreementStatus::IsAgreed()) {
        SDK::SDKUtility::ShowToast(kPromptToast, Modules::Localization::Localized::GetTranslation(kPromptToastTerm));
        return;
    }
    D::Log("Game Start");
    Send<GameStartCommand>();
    FadeIsbnText(false);
}

void GameStartMenuManager::OpenLevelSelection() {
    if (!SDK::UserAgreementStatus::IsAgreed()) {
        SDK::SDKUtility::ShowToast(kPromptToast, Modules::Localization::Localized::GetTranslation(kPromptToastTerm));
        return;
    }
    BindUiPanelFlags();
    // Without the bound flags the menu would not hear the screen open, and its keys would stay
    // live beneath it, so the screen is not opened.
    if (!isUiPanelFlagsBound_) return;
    D::Log("[GameStartMenuManager]Open Level Choose Panel");
    Modules::UISystem::UISystemManager::Instance()->OpenLevelChoosePanel();
}

void GameStartMenuManager::OpenConfigSettings() {
    // The same rule as for the level selection, but the settings open without consent.
    BindUiPanelFlags();
    if (!isUiPanelFlagsBound_) return;
    D::Log("[GameStartMenuManager]Open Config Settings Panel");
    Modules::UISystem::UISystemManager::Instance()->OpenConfigSettingsPanel();
}

void GameStartMenuManager::AddToWishList() {
    D::Log("[GameStartMenuManager]Add wish list");
    Modules::GameWebLinkManager::OpenWebLink();
}

// ---- the UI system's screens --------------------------------------------------------------

void GameStartMenuManager::BindUiPanelFlags() {
    // Guards against a second subscription, which would run the handler twice for each change.
    // When the UI system is not there yet, the flag stays false and the next attempt to open a
    // screen tries again.
    if (isUiPanelFlagsBound_) return;
    auto* ui = Modules::UISystem::UISystemManager::Instance();
    if (!ui) return;
    ui->GetConfigSettingOpenProperty().Subscribe(*this, [this](bool open) { OnUiPanelOpenChanged(open); });
    ui->GetLevelChooseProperty().Subscribe(*this, [this](bool open) { OnUiPanelOpenChanged(open); });
    isUiPanelFlagsBound_ = true;
}

void GameStartMenuManager::OnUiPanelOpenChanged(bool isOpen) {
    if (isOpen) {
        SetMenuInputEnabled(false);
        FadeIsbnText(false);
        if (auto* panel = infoPanel_.get()) panel->SetAgeAppropriateTipsBlockOpen(true);
        return;
    }
    // The input comes back in either case. When the info panel is to stay hidden, the return below
    // also leaves the age tips blocked.
    SetMenuInputEnabled(true);
    if (keepInfoPanelHidden_) return;
    auto* group = infoPanelCanvasGroup_.get();
    if (!group) return;
    // The fade to 0 from the opening may still be running and would pull against the fade back in.
    engine::tween::Kill(*group);
    engine::tween::Fade(*group, 1.0f, kInfoPanelFade);
    if (auto* panel = infoPanel_.get()) panel->SetAgeAppropriateTipsBlockOpen(false);
}

void GameStartMenuManager::SetMenuInputEnabled(bool enabled) {
    // Keys and pointer are stopped by different means: the key handlers test this flag, while the
    // colliders take the clicks. The flag is set first, so the keys obey it even without a button
    // list.
    isMenuInputEnabled_ = enabled;
    if (!buttonList) return;
    for (engine::Collider2D* collider : buttonList->gameObject().GetComponentsInChildren<engine::Collider2D>(false))
        collider->SetEnabled(enabled);
}

// ---- the info panel -----------------------------------------------------------------------

void GameStartMenuManager::CreateInfoPanel() {
    if (!gameStartInfoPanelPrefab) {
        D::Err("[GameStartMenuManager] no info panel template is set");
        return;
    }
    engine::GameObject& panelObject = engine::Instantiate(*gameStartInfoPanelPrefab, &transform(), false);
    // The controller sits on the template's root or below it (a canvas needs an object of its own).
    infoPanel_ = panelObject.GetComponentInChildren<GameStartInfoPanelController>(true);
    if (auto* panel = infoPanel_.get()) {
        engine::Ref<GameStartMenuManager> self(this);
        // Handed over right after the creation, because the panel's Start may open the agreement
        // tips and report that through this action. The panel keeps the function, hence the
        // checked reference to the manager.
        panel->SetAgeAppropriateTipsSwitchAction([self](bool opened) {
            if (auto* manager = self.get()) manager->OnTipsPanelSwitched(opened);
        });
    } else {
        D::Err("[GameStartMenuManager] the info panel template has no GameStartInfoPanelController");
    }
    if (auto* panel = infoPanel_.get()) infoPanelCanvasGroup_ = panel->gameObject().GetComponent<engine::CanvasGroup>();
    if (auto* group = infoPanelCanvasGroup_.get()) {
        engine::tween::Kill(*group);
        // Hidden at once, since the fade in begins only after the delay. A screen opened during
        // that delay kills the waiting fade, so the panel does not appear over it.
        group->alpha = 0.0f;
        engine::tween::Fade(*group, 1.0f, kInfoPanelFade).SetDelay(kInfoPanelDelay);
    }
}

// Fades the info panel's whole canvas group, not just a text. With keepHidden false, closing a UI
// screen fades the panel in again; with true, OnUiPanelOpenChanged leaves it hidden.
void GameStartMenuManager::FadeIsbnText(bool keepHidden) {
    auto* group = infoPanelCanvasGroup_.get();
    if (!group) return;
    engine::tween::Kill(*group);
    engine::tween::Fade(*group, 0.0f, kInfoPanelFade);
    keepInfoPanelHidden_ = keepHidden;
}

}  // namespace Codes::Levels::L000GameStart
