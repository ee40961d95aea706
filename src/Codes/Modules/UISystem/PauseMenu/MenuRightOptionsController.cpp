/*
 * Drives the pause menu's option list through one number, the UI model's option index. Key moves
 * and pointer hovers only write that index; the subscription made in Awake turns a change into the
 * circle's move, the remembered currentIndex and the event system's selection. Choosing an option
 * goes through CallOption. Restart and exit share one chain of steps, from fade to hold, load and
 * fade back, with isSwitchingScene barring a second entry. The load may destroy this component, so
 * the chain reaches itself through a Ref after its waits.
 */
#include "Codes/Modules/UISystem/PauseMenu/MenuRightOptionsController.h"
#include "Codes/Modules/GameManager.h"

#include <algorithm>
#include <stdexcept>

#include "Codes/Modules/ILevelFlow.h"
#include "Codes/Modules/BuildVersion/BuildVersionManager.h"
#include "Codes/Modules/GamePersistentManager.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/UISystem/Navigation/MenuKeys.h"
#include "Codes/Modules/UISystem/SelectionCircle.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/Async.h"
#include "engine/async/EngineTasks.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Format.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Codes::Modules::UISystem {

using MorvLib::Core::Logger::D;
namespace MVC = MorvLib::MVCContainer;

namespace {

const engine::Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);

// The wish list is hidden in this build (a build constant).
bool ShouldHideWishList() {
    // Without a build manager the wish list counts as hidden.
    auto* build = BuildVersion::BuildVersionManager::InstanceOrNull();
    return build ? build->ShouldHideWishList() : true;
}

// The colour is read, changed and written back whole, so red, green and blue stay as the scene set
// them.
void SetAlpha(engine::Image& image, float alpha) {
    engine::Color c = image.color();
    c.a = alpha;
    image.SetColor(c);
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------

MVC::IFrameworkContainer* MenuRightOptionsController::Container() { return UISystemContainer::Container(); }

// The model is fetched on first use and kept, so a call that comes before Awake has stored it
// still works. Callers check the result for null.
UISystemModel* MenuRightOptionsController::Model() {
    if (!uiSystemModel_) uiSystemModel_ = MVC::ModelViewControllerExtension::GetModel<UISystemModel>(*this);
    return uiSystemModel_;
}

void MenuRightOptionsController::Awake() {
    // The filter starts transparent whatever alpha the scene holds, because FadeAndSwitchScene
    // fades it from its present alpha up to 1.
    if (auto* filter = screenFilter.get()) SetAlpha(*filter, 0.0f);
    // Recorded before any confirm tween has touched the circle: CallOption uses it as the rest
    // size to shrink from and spring back to.
    if (auto* circle = selectCircle.get()) circleScale_ = circle->transform().localScale();
    uiSystemModel_ = MVC::ModelViewControllerExtension::GetModel<UISystemModel>(*this);
    // Runs before the subscriptions, so the first option is set up directly. The options are not
    // enabled yet, so the circle is placed but the UI focus is not taken.
    SelectOption(0);
    uiSystemModel_->menuRightOptionIndex.Subscribe(*this, [this](int index) { OnOptionIndexChanged(index); });
    uiSystemModel_->isConfigSettingOpen.Subscribe(*this, [this](bool open) { OnConfigSettingOpenChanged(open); });
    if (auto* input = inputController.get()) {
        input->RegisterCommand(this);
        // East is the toy key while the notebook is open; Escape, Select and Start close it.
        if (auto* actions = input->PlayerInputActions()) AddMenuKeys(*actions, EMenuBackButton::KeysOnly);
        input->SwitchInputEnabled(true);
        input->SetInputInternalState(true);
    }
}

// ---- open and close ----------------------------------------------------------------------

void MenuRightOptionsController::Open() {
    // The options are enabled before the index is reset because OnOptionIndexChanged ignores
    // changes while they are disabled. If the page was last left on option 3, EnableOptions
    // focuses 3 first, then the write of 0 passes the handler and moves circle, currentIndex and
    // focus to 0. In the other order the model would say 0 while currentIndex stayed 3.
    hasOpened = true;
    isPageOpen = true;
    EnableOptions();
    SetModelOptionIndex(0);
}

void MenuRightOptionsController::Close() {
    isPageOpen = false;
    DisableOptions();
}

void MenuRightOptionsController::OnConfigSettingOpenChanged(bool open) {
    // Only the open pause page is covered and uncovered by the settings panel.
    if (!hasOpened || !isPageOpen) return;
    if (open) DisableOptions();
    else EnableOptions();
}

// Missing buttons and buttons without a 2D collider are passed over, so a page with fewer options
// still works.
void MenuRightOptionsController::SetCollidersEnabled(bool enabled) {
    for (const auto* button : {&buttonResume, &buttonRestart, &buttonExit, &buttonConfig, &buttonGroupAddToWishlist}) {
        auto* go = button->get();
        if (!go) continue;
        if (auto* collider = go->GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
    }
}

void MenuRightOptionsController::EnableOptions() {
    isOptionsEnabled = true;
    SetCollidersEnabled(true);
    if (ShouldHideWishList())
        if (auto* wish = buttonGroupAddToWishlist.get()) wish->SetActive(false);
    // DisableOptions may have cleared the selection while currentIndex stayed the same, so no
    // index change would bring the focus back; it is restored here. The range check matters
    // because GetOptionButton throws outside 0 to 4.
    if (currentIndex >= 0 && currentIndex <= 4) FocusOption(GetOptionButton(currentIndex));
}

void MenuRightOptionsController::DisableOptions() {
    isOptionsEnabled = false;
    SetCollidersEnabled(false);
    // The focus leaves the options with their input (only when it is one of them).
    engine::EventSystem* events = engine::EventSystem::current();
    // selected can be non-null only when events is, so events needs no second check below.
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (selected && selected->transform().IsChildOf(transform())) events->SetSelectedGameObject(nullptr);
}

// The enabled check keeps a highlight made while the page is closed or covered from pulling the
// focus away from other UI.
void MenuRightOptionsController::FocusOption(engine::GameObject* button) {
    if (!isOptionsEnabled || !button) return;
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(button);
}

// ---- selection ---------------------------------------------------------------------------

engine::GameObject* MenuRightOptionsController::GetOptionButton(int buttonIndex) const {
    // These numbers must stay in step with the cases in CallOption and with the literal 0 to 4
    // checks in this class; a new option has to be added to each.
    switch (buttonIndex) {
        case 0: return buttonResume.get();
        case 1: return buttonRestart.get();
        case 2: return buttonConfig.get();
        case 3: return buttonExit.get();
        case 4: return buttonGroupAddToWishlist.get();
        default: throw std::out_of_range("buttonIndex: no right-side option " + std::to_string(buttonIndex));
    }
}

void MenuRightOptionsController::SetModelOptionIndex(int index) {
    if (auto* model = Model()) model->menuRightOptionIndex.SetValue(index);
}

// Sets the model and the local state directly instead of relying on the subscription, whose
// handler does nothing while the options are disabled. The index must be 0 to 4.
void MenuRightOptionsController::SelectOption(int index) {
    SetModelOptionIndex(index);
    currentIndex = index;
    HighlightOption(index, GetOptionButton(index), true);
}

void MenuRightOptionsController::MoveSelection(int delta) {
    auto* model = Model();
    if (!model) return;
    const int low = model->menuRightOptionRange.Min;
    int high = model->menuRightOptionRange.Max;
    // The selection stops at the ends and does not wrap. With a range of 0 to 4 and the wish list
    // hidden, high becomes 3, so a step down from 3 gives clamp(4, 0, 3) = 3.
    if (ShouldHideWishList()) high -= 1;
    model->menuRightOptionIndex.SetValue(std::clamp(model->menuRightOptionIndex.Value() + delta, low, high));
}

void MenuRightOptionsController::OnOptionIndexChanged(int index) {
    if (!isOptionsEnabled) return;
    // Hovering over the option that is already highlighted stops here, so the circle does not
    // replay its fill.
    if (index == currentIndex) return;
    if (index < 0 || index > 4) return;
    engine::GameObject* next = GetOptionButton(index);
    if (!next) return;
    // Both calls put the circle on their option, so the new one must come last: going from 1 to 2,
    // the circle is set on 1, then on 2. Only the second call updates currentIndex and the focus.
    HighlightOption(currentIndex, currentIndex >= 0 && currentIndex <= 4 ? GetOptionButton(currentIndex) : nullptr, false);
    HighlightOption(index, next, true);
}

void MenuRightOptionsController::HighlightOption(int index, engine::GameObject* button, bool remember) {
    if (!button) return;
    PlaySelectCircleFill(*button);
    if (remember) {
        currentIndex = index;
        FocusOption(button);
    }
}

void MenuRightOptionsController::PlaySelectCircleFill(engine::GameObject& button) {
    auto* circle = selectCircle.get();
    if (!circle) return;
    SelectionCircle::PlayFill(circle);
    // Local positions are copied, so the circle lands on the option only when both are laid out in
    // matching parent spaces.
    circle->transform().SetLocalPosition(button.transform().localPosition());
}

// ---- options -----------------------------------------------------------------------------

void MenuRightOptionsController::CallOption(int buttonIndex) {
    if (isSwitchingScene) return;  // a restart or exit is under way
    if (auto* circle = selectCircle.get()) {
        engine::Transform& t = circle->transform();
        // The running tween is killed and the start is computed from circleScale_, not from the
        // present scale. Quick repeated choices therefore each start at 0.75 of the rest size
        // instead of shrinking further.
        engine::tween::Kill(t, false);
        t.SetLocalScale(circleScale_ * kConfirmScale);
        engine::tween::Scale(t, circleScale_, kConfirmDuration).SetUnscaled();
    }
    auto* manager = UISystemManager::Instance();
    switch (buttonIndex) {
        case 0:
            if (manager) manager->SwitchPauseMenu();
            break;
        case 1: RestartLevel(); break;
        case 2:
            if (manager) manager->OpenConfigSettingsPanel();
            break;
        case 3: ExitToStartMenu(); break;
        case 4: GameWebLinkManager::OpenWebLink(); break;
        default: break;
    }
}

void MenuRightOptionsController::RestartLevel() {
    // An invalid scene gives an empty name; SwitchSceneAsync later refuses it, logs it and clears
    // the filter.
    engine::Scene active = engine::SceneManager::GetActiveScene();
    FadeAndSwitchScene(active, active.IsValid() ? active.name() : std::string());
}

void MenuRightOptionsController::ExitToStartMenu() {
    // The level's top sticker bar flies off as the page fades (the start menu drops the level's
    // pause menu when it starts).
    if (!isSwitchingScene)
        if (auto* manager = UISystemManager::Instance()) manager->ClosePauseStickers();
    FadeAndSwitchScene(engine::SceneManager::GetActiveScene(), kStartMenuScene);
}

void MenuRightOptionsController::OnStartPerformUp(bool isPressed) {
    if (isOptionsEnabled && isPressed) MoveSelection(-1);
}

void MenuRightOptionsController::OnStartPerformDown(bool isPressed) {
    if (isOptionsEnabled && isPressed) MoveSelection(1);
}

void MenuRightOptionsController::OnStartPerformInteraction(bool isPressed) {
    if (isOptionsEnabled && isPressed) CallOption(currentIndex);
}

// ---- scene switch ------------------------------------------------------------------------

void MenuRightOptionsController::FadeAndSwitchScene(engine::Scene currScene, const std::string& loadSceneName) {
    if (isSwitchingScene) return;
    // Set before anything else and held through fade, hold and load; SwitchEnds in
    // HoldThenSwitchAsync clears it.
    isSwitchingScene = true;
    if (auto* manager = GameManager::InstanceOrNull()) manager->LeaveCurrentLevel();
    // The callback runs after the fade, when the caller's string and even this controller may be
    // gone, so it holds copies of the scene and name and a Ref instead of a bare pointer.
    engine::Ref<MenuRightOptionsController> self(this);
    auto startSwitch = [self, currScene, loadSceneName] {
        auto* me = self.get();
        if (!me) return;
        // Closed, not toggled: an Esc during the fade must not leave the menu open (and the game
        // paused) behind the switch.
        auto* model = me->Model();
        if (model && model->isPauseMenuOpen.Value())
            if (auto* module = MVC::ModelViewControllerExtension::GetModule<UISystemModule>(*me)) module->ClosePauseMenu();
        me->HoldThenSwitchAsync(currScene, loadSceneName).Forget();
    };
    auto* filter = screenFilter.get();
    // Without a filter there is nothing to fade, so the switch starts at once.
    if (!filter) {
        startSwitch();
        return;
    }
    engine::tween::Kill(*filter, false);
    engine::tween::Fade(*filter, 1.0f, fadeTime).SetEase(engine::Ease::InQuad).SetUnscaled().OnComplete(startSwitch);
}

// The name is taken by value because the coroutine outlives its caller. The hold is rounded to
// whole milliseconds by adding a half before the cast: 0.2 s gives 200.5, cut to 200.
engine::Task<> MenuRightOptionsController::HoldThenSwitchAsync(engine::Scene currScene, std::string loadSceneName) {
    engine::Ref<MenuRightOptionsController> self(this);
    // However the switch ends (done, refused, failed), the next one may start.
    struct SwitchEnds {
        // A destructor covers the normal end, an early co_return and an exception alike; through
        // the Ref it does nothing once the controller is gone.
        engine::Ref<MenuRightOptionsController> options;
        ~SwitchEnds() {
            if (auto* me = options.get()) me->isSwitchingScene = false;
        }
    } ends{self};
    // Real time: the hold also ends while the game stands still.
    co_await engine::DelayUnscaled(static_cast<int>(fadeHoldTime * 1000.0f + 0.5f), engine::GetCancellationTokenOnDestroy(*this));
    if (!self) co_return;
    co_await SwitchSceneAsync(currScene, std::move(loadSceneName));
}

void MenuRightOptionsController::FadeFilterBack(bool unscaled) {
    auto* filter = screenFilter.get();
    if (!filter) return;
    // A fade still running is stopped first, so two tweens never pull the alpha in opposite
    // directions.
    engine::tween::Kill(*filter, false);
    engine::tween::Fade(*filter, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad).SetUnscaled(unscaled);
}

engine::Task<> MenuRightOptionsController::SwitchSceneAsync(engine::Scene currScene, std::string loadSceneName) {
    // Both checks come before the stickers are reset and the page is deactivated, so a refused
    // switch has only the filter to undo here.
    if (!currScene.IsValid()) {
        D::Err(engine::Format("CurrScene is null, Scene buildIndex {0} {1}", currScene.buildIndex(), currScene.IsValid()));
        FadeFilterBack(true);
        co_return;
    }
    if (loadSceneName.empty()) {
        D::Err("LoadSceneName is null");
        FadeFilterBack(true);
        co_return;
    }
    D::Info(engine::Format("Switch scene buildIndex {0} ", currScene.buildIndex()) + "to level scene " + loadSceneName, kGreen);
    if (auto* manager = UISystemManager::Instance()) manager->ForceResetStickers();
    engine::Ref<MenuRightOptionsController> self(this);
    // The page is held by its own Ref, so it can be activated again even if this component does
    // not survive the load.
    engine::Ref<engine::GameObject> page;
    if (auto* parent = transform().parent()) page = &parent->gameObject();
    if (auto* p = page.get()) p->SetActive(false);
    co_await engine::DelayFrame(2);
    co_await engine::LoadSceneTask(loadSceneName, engine::LoadSceneMode::Single);
    // The active scene is asked for afresh, since currScene is the one being replaced.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) root->SetActive(true);
    // Without the controller the remaining steps are skipped; the page, if it still exists, is
    // only activated again.
    if (!self) {
        if (auto* p = page.get()) p->SetActive(true);
        co_return;
    }
    co_await FinishSceneSwitchAsync(page);
}

engine::Task<> MenuRightOptionsController::FinishSceneSwitchAsync(engine::Ref<engine::GameObject> page) {
    engine::Ref<MenuRightOptionsController> self(this);
    co_await engine::DelayFrame(2);
    if (auto* p = page.get()) p->SetActive(true);
    co_await engine::DelayFrame(1);
    co_await engine::Delay(20);
    // Searched for after the load, so the new scene's flow can be found; a scene without one skips
    // this step. It is told before the filter starts to clear.
    if (auto* flow = engine::FindObjectOfType<ILevelFlow>()) flow->EnterIntroductionAfterLoad();
    if (auto* me = self.get()) me->FadeFilterBack(false);
}

// ---- MenuRightOptionClickableItem ---------------------------------------------------------

MVC::IFrameworkContainer* MenuRightOptionClickableItem::Container() { return UISystemContainer::Container(); }

// Only the model is written; OnOptionIndexChanged decides whether the hover counts and drops it
// while the options are disabled.
void MenuRightOptionClickableItem::OnPointerEnter(engine::PointerEvent&) {
    if (auto* model = MVC::ModelViewControllerExtension::GetModel<UISystemModel>(*this))
        model->menuRightOptionIndex.SetValue(ButtonIndex());
}

void MenuRightOptionClickableItem::OnPointerClick(engine::PointerEvent&) {
    MVC::ModelViewControllerExtension::SendCommand(*this, ClickMenuRightOptionCommand(ButtonIndex()));
}

}  // namespace Codes::Modules::UISystem
