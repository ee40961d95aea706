/*
 * Drives the pause menu, the panels, the fidget system and the query service from key presses,
 * outside calls and changes of the UI model. The menu key only flips a flag in the model through
 * the module; the subscriptions made in Start react to the new value by sending page commands and
 * pausing or resuming the game. Opening and closing the page itself is separate work, done on the
 * loaded menu without touching that flag. Menu and panel loads are coroutines that share the
 * manager's members, so each one takes a busy flag first and checks that the manager still exists
 * after waiting. Level data comes from the first level flow found at the time of the request.
 */
#include "Codes/Modules/UISystem/UISystemManager.h"

#include <utility>

#include "Codes/Modules/ILevelFlow.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/Fidget/Core/FidgetSystem.h"
#include "Codes/Modules/GamePauseManager.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/UISystem/Navigation/MenuKeys.h"
#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsController.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChoosePanelController.h"
#include "Codes/Modules/UISystem/PauseMenu/MenuRightOptionsController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Codes::Modules::UISystem {

using MorvLib::Core::Logger::D;
namespace MVC = MorvLib::MVCContainer;

namespace {

// Searched anew on each call, so no pointer to a flow is kept across scene changes. The result may
// be null; a dynamic_cast of null gives null again, which lets callers cast it first and test
// once.
ILevelFlow* FirstLevelFlow() { return engine::FindObjectOfType<ILevelFlow>(); }

AchievementInfoList ItemsOf(const PauseMenuConfig& config) {
    AchievementInfoList items;
    items.reserve(config.achievementInfoItems.size());
    for (const auto& item : config.achievementInfoItems) items.push_back(item);
    return items;
}

// Clears a busy flag when the routine ends, however it ends, while the manager lives.
class BusyFlag {
public:
    // Make one only after the flag has been tested, because the constructor sets it without
    // looking at its old value.
    BusyFlag(engine::Ref<UISystemManager> owner, bool& flag) : owner_(std::move(owner)), flag_(flag) { flag_ = true; }
    ~BusyFlag() {
        // The flag is a member of the manager. If the manager was destroyed while the routine
        // waited, the reference no longer points to a live object, so the owner is tested before
        // the write.
        if (owner_) flag_ = false;
    }
    // A copy would clear the flag at its own end while the first holder's load was still running.
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    engine::Ref<UISystemManager> owner_;
    bool& flag_;
};

// The panel interface is not itself a component, so its game object is reached by a cast across
// the object. A null panel, or one that is no component, gives null.
engine::Component* AsComponent(IUISystemPanel* panel) { return dynamic_cast<engine::Component*>(panel); }

}  // namespace

// ---- creation and start ------------------------------------------------------------------

void UISystemManager::Awake() {
    // Done here and not in Start, so callers can reach the manager before Start has run. Queries()
    // looks up its service on demand for the same reason.
    instance_ = this;
    QuerySystem::Gameplay::IQueryUISystem::SetCurrent(this);
}

MVC::IFrameworkContainer* UISystemManager::Container() { return UISystemContainer::Container(); }

UISystemModel& UISystemManager::model() {
    // Asked of the container each time, as the module is below.
    return *MVC::ModelViewControllerExtension::GetModel<UISystemModel>(*this);
}

UISystemModule& UISystemManager::module() {
    // Asked of the container each time: the run's container can be cleared (and made again)
    // while this manager lives, and a kept pointer would then outlive its module.
    return *MVC::ModelViewControllerExtension::GetModule<UISystemModule>(*this);
}

void UISystemManager::Start() {
    // Must come before the subscriptions below: they call their handlers at once, and the fidget
    // handler reads this reference.
    fidgetSystem_ = gameObject().GetComponentInChildren<Fidget::Core::FidgetSystem>(true);
    queryService = GetComponent<QuerySystem::Gameplay::QueryService>();

    PreloadLevelChoosePanelAsync().Forget();

    model().isPauseMenuOpen.Subscribe(*this, [this](bool isOpen) { OnPauseMenuOpenChanged(isOpen); });
    model().isFidgetPanelOpen.Subscribe(*this, [this](bool isOpen) { OnFidgetPanelOpenChanged(isOpen); });

    MVC::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, MorvLib::Module::SimpleEvent::SimpleEvent<NotifyUnlockAchievementArg>::Create(
                   this, [this](MVC::Sender, const NotifyUnlockAchievementArg& args) { OnUnlockAchievement(args.achievementKey); }));

    if (auto* input = inputController.get()) {
        input->RegisterCommand(this);
        if (auto* actions = input->PlayerInputActions()) AddPauseMenuStartButton(*actions);
        input->SwitchInputEnabled(true);
        // The in-state switch of an input starts off; the manager's keys must work from the
        // start (the level flows switch it off and on again with the others).
        input->SetInputInternalState(true);
    }
}

// ---- pause menu --------------------------------------------------------------------------

engine::Task<> UISystemManager::LoadPauseMenuAsync(bool isDebuted, bool initializeOnly) {
    // The two arguments make three kinds of request: false and false opens the page, true and
    // false runs the debut, and initializeOnly just gets the menu ready. During a load, a debut or
    // initialise request leaves no trace.
    if (isLoadingPauseMenu_) {
        // Dropped; an open request is kept in mind so that a paused game gets its page.
        if (!isDebuted && !initializeOnly) openRequestedDuringLoad_ = true;
        co_return;
    }
    // Taken before the first wait, since the manager can be destroyed while the routine is
    // suspended and a plain this could not tell.
    engine::Ref<UISystemManager> self(this);
    BusyFlag busy(self, isLoadingPauseMenu_);

    auto* provider = dynamic_cast<IPauseMenuProvider*>(FirstLevelFlow());
    std::shared_ptr<PauseMenuConfig> config = provider ? provider->GetPauseConfigData() : nullptr;
    if (!config) {
        // With no configuration there is no page to open, so the mark is dropped instead of being
        // carried into a later load. A menu that is already loaded stays.
        openRequestedDuringLoad_ = false;
        co_return;
    }

    // The kept menu is recognised by its object's name, which must equal the configuration's name.
    // When they match, neither the load nor CreateStickers runs again; renaming the object would
    // force a reload on the next request.
    bool ready = pauseMenuController_ && pauseMenuController_->gameObject().name() == config->name;
    if (!ready) {
        // Both references are emptied before the wait, so calls that arrive during the load find
        // no menu and do nothing, instead of acting on the one being destroyed.
        if (auto* old = pauseMenuController_.get()) engine::Destroy(old->gameObject());
        pauseMenuController_ = nullptr;
        topStickerController_ = nullptr;
        engine::Ref<AbstractPauseMenuController> loaded = co_await config->LoadMenuAsync(pauseMenuRoot.get());
        if (!self) co_return;
        // An empty result leaves ready false and both references empty, so the next request tries
        // the load again.
        if (loaded) {
            pauseMenuController_ = loaded;
            topStickerController_ = loaded->GetComponent<ITopStickerController>();
            const AchievementInfoList items = ItemsOf(*config);
            loaded->CreateStickers(items);
            // The top sticker controller is optional. It gets the same list as the menu, so both
            // are built from the same achievement items.
            if (auto* top = topStickerController_.get()) top->CreateStickers(items);
            ready = true;
        }
    }

    if (ready && !initializeOnly) {
        if (isDebuted) {
            pauseMenuController_->Debuted();
            if (auto* top = topStickerController_.get()) top->OnDebuted();
        } else {
            pauseMenuController_->OpenPage();
        }
    }
    // Example: a debut load is running when the menu key sets isPauseMenuOpen, and the open
    // request that follows is dropped with a mark. When the load ends, the page opens here. If the
    // player closed the menu in the meantime, the model says false and the page stays shut. The
    // mark is cleared in both cases.
    const bool openLate = openRequestedDuringLoad_;
    openRequestedDuringLoad_ = false;
    if (ready && openLate && model().isPauseMenuOpen.Value()) {
        if (auto* menu = pauseMenuController_.get()) menu->OpenPage();
    }
}

void UISystemManager::ClosePauseMenu() {
    // The half-open state of an unlock ends here whatever panel is open, so the UI inputs it
    // switched off always come back; only the page stays while the settings panel covers it.
    if (model().isPauseMenuHalfShown.Value()) module().SetPauseMenuHalfShown(false);
    if (model().isConfigSettingOpen.Value()) return;
    auto* menu = pauseMenuController_.get();
    if (!menu) return;
    menu->ClosePage();
    // Set once more after ClosePage, so the flag is false on return whatever ClosePage did to it.
    module().SetPauseMenuHalfShown(false);
}

void UISystemManager::UnlockAchievementInPauseMenu() {
    if (auto* menu = pauseMenuController_.get()) menu->OnUnlock();
}

void UISystemManager::CallMenuRightOption(int index) {
    // The model takes the index even when no menu is loaded to act on it.
    module().SetMenuRightOptionIndex(index);
    if (auto* menu = pauseMenuController_.get()) menu->CallMenuRightOption(index);
}

// Changes the model only; OnPauseMenuOpenChanged does the rest. OpenPauseMenu and ClosePauseMenu
// of this class are the other half: they act on the page and leave isPauseMenuOpen as it is.
void UISystemManager::SwitchPauseMenu() { module().SwitchPauseMenu(); }

void UISystemManager::DebutPauseStickers() {
    if (auto* top = topStickerController_.get()) top->OnDebuted();
}

void UISystemManager::DebutPauseStickersInTutorial() {
    if (auto* top = topStickerController_.get()) top->OnDebutedInTutorial();
}

void UISystemManager::ClosePauseStickers() {
    if (auto* top = topStickerController_.get()) top->Close();
}

void UISystemManager::DropPauseMenu() {
    if (isLoadingPauseMenu_ || model().isPauseMenuOpen.Value()) return;
    if (auto* menu = pauseMenuController_.get()) engine::Destroy(menu->gameObject());
    // The top sticker controller is a component of the destroyed object, so both references go
    // together. The next load then starts afresh, even for a configuration of the same name.
    pauseMenuController_ = nullptr;
    topStickerController_ = nullptr;
}

void UISystemManager::ForceResetStickers() {
    if (auto* top = topStickerController_.get()) top->ForceResetStickerPos();
}

AchievementSystem::AbstractBaseStickerUnit* UISystemManager::GetPauseMenuStickerUnit(const std::string& key) {
    auto* menu = pauseMenuController_.get();
    return menu ? menu->GetMenuSticker(key) : nullptr;
}

AchievementSystem::AbstractTopStickerUnit* UISystemManager::GetTopStickerUnit(const std::string& key) {
    auto* top = topStickerController_.get();
    return top ? top->GetTopStickerHint(key) : nullptr;
}

void UISystemManager::OnPauseMenuOpenChanged(bool isOpen) {
    // The branches mirror each other: opening asks for the page and then pauses, closing resumes
    // and then asks the page to close.
    if (isOpen) {
        PausePanelPageCommand open(PageOption::Open);
        MVC::ModelViewControllerExtension::SendCommand(*this, open);
        GamePauseManager::Instance()->PauseGame();
    } else {
        GamePauseManager::Instance()->ResumeGame();
        PausePanelPageCommand close(PageOption::Close);
        MVC::ModelViewControllerExtension::SendCommand(*this, close);
    }
}

void UISystemManager::OnFidgetPanelOpenChanged(bool isOpen) {
    auto* fidget = fidgetSystem_.get();
    if (!fidget) {
        // Only a request to open warns. The first call, made by the subscription with the value
        // false, passes silently.
        if (isOpen && !fidgetMissingTold_) {
            fidgetMissingTold_ = true;
            D::Warning("UISystemManager: the UI system object has no fidget-toy system; the toy panel is not shown");
        }
        return;
    }
    if (isOpen) fidget->Open();
    else fidget->Close();
}

void UISystemManager::OnUnlockAchievement(const std::string& key) {
    AchievementSystem::AchievementManager::Instance()->ScheduleStickerUnlockJob(key);
}

// ---- panels ------------------------------------------------------------------------------

engine::Task<engine::Ref<IUISystemPanel>> UISystemManager::LoadPanelAsync(PanelKind kind) {
    engine::Transform* root = uiCanvas ? &uiCanvas->transform() : nullptr;
    if (kind == PanelKind::ConfigSettings) {
        engine::Ref<ConfigSettingsController> panel = co_await ConfigSettingsLoad::LoadAsync(root);
        // Rewrapped as the interface through the raw pointer; an empty reference stays empty,
        // which callers test.
        co_return engine::Ref<IUISystemPanel>(panel.get());
    }
    engine::Ref<LevelChoosePanelController> panel = co_await LevelChoosePanelLoad::LoadAsync(root);
    co_return engine::Ref<IUISystemPanel>(panel.get());
}

engine::Task<> UISystemManager::PreloadLevelChoosePanelAsync() {
    // Shares its flag with OpenPanelAsync, so a request to open the level selection before the
    // preload ends is dropped, and the panel stays hidden until asked for again.
    if (isLoadingLevelChoosePanel_) co_return;
    engine::Ref<UISystemManager> self(this);
    BusyFlag busy(self, isLoadingLevelChoosePanel_);
    engine::Ref<IUISystemPanel> loaded = co_await LoadPanelAsync(PanelKind::LevelChoose);
    if (!self || !loaded) co_return;
    levelChoosePanelController_ = loaded;
    if (auto* component = AsComponent(loaded.get())) component->gameObject().SetActive(false);
}

engine::Task<> UISystemManager::OpenPanelAsync(PanelKind kind) {
    // This reference and slot below both name members of the manager, so after the wait they may
    // be used only once self has been tested.
    bool& loading = kind == PanelKind::LevelChoose ? isLoadingLevelChoosePanel_ : isLoadingConfigSettings_;
    if (loading) co_return;
    engine::Ref<UISystemManager> self(this);
    BusyFlag busy(self, loading);
    engine::Ref<IUISystemPanel>& slot = kind == PanelKind::LevelChoose ? levelChoosePanelController_ : configSettingsController_;
    if (auto* panel = slot.get()) {
        // The preloaded panel was left inactive, so its object is switched on before Open is
        // called.
        if (auto* component = AsComponent(panel)) component->gameObject().SetActive(true);
        panel->Open();
        co_return;
    }
    engine::Ref<IUISystemPanel> loaded = co_await LoadPanelAsync(kind);
    // A failed load leaves the slot empty, so the next request loads again.
    if (!self || !loaded) co_return;
    slot = loaded;
    loaded->Open();
}

void UISystemManager::CloseLevelChoosePanel() {
    // A close that comes during a load is not remembered and does not cancel the Open at the end
    // of that load.
    if (isLoadingLevelChoosePanel_) return;
    if (auto* panel = levelChoosePanelController_.get()) panel->Close();
}

void UISystemManager::CloseConfigSettingsPanel() {
    if (isLoadingConfigSettings_) return;
    if (auto* panel = configSettingsController_.get()) panel->Close();
}

// The reference points into the container's model, so it is valid only as long as that model
// lives.
const engine::ReactiveProperty<bool>& UISystemManager::GetLevelChooseProperty() { return model().isLevelChooseOpen; }
const engine::ReactiveProperty<bool>& UISystemManager::GetConfigSettingOpenProperty() { return model().isConfigSettingOpen; }

// ---- query panels ------------------------------------------------------------------------

QuerySystem::Gameplay::QueryService* UISystemManager::Queries() {
    if (!queryService) queryService = GetComponent<QuerySystem::Gameplay::QueryService>();  // before Start
    if (auto* service = queryService.get()) return service;
    if (!queryPanelsMissingTold_) {
        queryPanelsMissingTold_ = true;
        D::Warning("UISystemManager: the UI system object has no QueryService; queries and countdowns are not shown");
    }
    return nullptr;
}

void UISystemManager::LoadQueryNow() {
    // Nothing here waits, so the flag only stops a nested call made from within the provider or
    // the service.
    if (isLoadingQuery_) return;
    BusyFlag busy(engine::Ref<UISystemManager>(this), isLoadingQuery_);
    auto* provider = dynamic_cast<QuerySystem::IQueryServiceProvider*>(FirstLevelFlow());
    if (!provider) return;
    auto graph = provider->GetQueryDataGraph();
    if (!graph) return;
    // Asked for last, so a level without a query graph does not trigger the warning about a
    // missing service.
    if (auto* service = Queries()) service->Load(graph);
}

void UISystemManager::CreateQuery(const QuerySystem::Gameplay::Data::SequenceQueryContent& content) {
    if (auto* service = Queries()) service->CreateQuery(content);
}

void UISystemManager::CreateOptions(const QuerySystem::Tree::BranchQueryElement& branch) {
    if (auto* service = Queries()) service->CreateOptions(branch);
}

void UISystemManager::OpenQueryPanel() {
    if (auto* service = Queries()) service->OpenQueryPanel();
}

void UISystemManager::CloseQueryPanel() {
    if (auto* service = Queries()) service->CloseQueryPanel();
}

void UISystemManager::OpenTimerPanel(int milliseconds) {
    if (auto* service = Queries()) service->OpenTimerPanel(milliseconds);
}

void UISystemManager::CloseTimerPanel() {
    if (auto* service = Queries()) service->CloseTimerPanel();
}

// ---- tutorial switches and the fidget panel ----------------------------------------------

void UISystemManager::SetUiSystemInTutorialLevel(bool value) { module().SetTutorialMode(value); }
// This switch and the next count only while tutorial mode is on; outside it the key handlers
// ignore both.
void UISystemManager::SetEnableTutorialPauseMenu(bool value) { module().SetEnableTutorialPauseMenu(value); }
void UISystemManager::SetEnableTutorialToyPanel(bool value) { module().SetEnableTutorialToyPanel(value); }
void UISystemManager::CloseFidgetPanel() { module().CloseFidgetPanel(); }

// ---- canvas ------------------------------------------------------------------------------

void UISystemManager::SetCanvasRenderModeToScreenSpaceCamera(engine::Camera* spaceCamera) {
    auto* canvas = uiCanvas.get();
    if (!canvas) {
        D::Err("uiCanvas is null");
        return;
    }
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(spaceCamera);
}

void UISystemManager::SetCanvasRenderModeToScreenSpaceOverlay() {
    if (auto* canvas = uiCanvas.get()) canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
}

engine::Camera* UISystemManager::GetCanvasSpaceCamera() const {
    auto* canvas = uiCanvas.get();
    // Switching to overlay does not clear the camera set earlier, so the mode is tested first and
    // a left-over camera is not reported.
    if (!canvas || canvas->renderMode() != engine::RenderMode::ScreenSpaceCamera) return nullptr;
    return canvas->worldCamera();
}

// ---- input -------------------------------------------------------------------------------

bool UISystemManager::IsSceneSwitchRunning() const {
    auto* menu = pauseMenuController_.get();
    if (!menu) return false;
    // Looked up on each call, so it follows the menu when another level's menu replaces it.
    auto* options = menu->gameObject().GetComponentInChildren<MenuRightOptionsController>(true);
    return options && options->isSwitchingScene;
}

// Never reached while an unlock's sticker flies: the half-open notebook has switched the UI
// input off (UISystemModel), so a press in that time is dropped, as designed.
void UISystemManager::OnPerformMenu(bool isPressed) {
    UISystemModel& m = model();
    if (m.isConfigSettingOpen.Value()) return;
    if (IsSceneSwitchRunning()) return;  // a restart or exit closes the menu itself
    if (m.isTutorialLevel.Value() && !m.isTutorialPauseMenuEnabled.Value()) return;
    // The release arrives here too, with false; without this test one key stroke would toggle the
    // menu twice.
    if (!isPressed) return;
    auto* flow = FirstLevelFlow();
    if (!flow || flow->IsCurrentStateNotManualInteractable()) return;
    module().SwitchPauseMenu();
}

void UISystemManager::OnPerformTap(bool pressed) {
    UISystemModel& m = model();
    if (m.isTutorialLevel.Value() && !m.isTutorialToyPanelEnabled.Value()) return;
    if (!pressed) return;
    // The key only opens the panel; a press while it is open changes nothing.
    if (m.isFidgetPanelOpen.Value()) return;
    module().OpenFidgetPanel();
}

// While an option of the query panel holds the UI selection, the UI navigation moves it (the
// same keys would otherwise move it twice).
bool UISystemManager::IsQueryOptionFocused() {
    // Without a query service there is no panel to hold the selection (and nothing to warn of:
    // the keys did not ask for a query).
    if (!queryService) queryService = GetComponent<QuerySystem::Gameplay::QueryService>();
    auto* service = queryService.get();
    auto* panel = service ? service->queryController.get() : nullptr;
    return panel && panel->HoldsSelection();
}

void UISystemManager::OnStartPerformUp(bool isPressed) {
    // Moving up is moving down by -1, with the result clamped. With a range of 0 to 2, up from 0
    // stays at 0 and down from 2 stays at 2. From the initial index -1, down gives 0, and up gives
    // -2, which is clamped to 0 as well.
    if (isPressed && !IsQueryOptionFocused()) module().MoveQueryOptionUp(1);
}

void UISystemManager::OnStartPerformDown(bool isPressed) {
    if (isPressed && !IsQueryOptionFocused()) module().MoveQueryOptionDown(1);
}

}  // namespace Codes::Modules::UISystem
