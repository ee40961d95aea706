#pragma once
// UISystemManager: the single, persistent face of the game's user interface. It is a component
// on the UI system object of "_Persistent" (kept for the whole run), a view controller of the UI
// container and the input actor of its UIInput. Level flows, the tutorial and the achievement
// code reach it through the commands of UICommands.h; the start menu and the query executor
// call it directly. It owns no visuals: it loads the level's pause menu from the flow's
// PauseMenuConfig and keeps it (a level with the same configuration asset reuses the instance, a
// level with another one replaces it), and forwards to the loaded menu and its sticker
// controllers. Its state lives in the UI model (UISystemContainer.h).
//
// Start: fidget system = the first FidgetSystem among its children, the model and the module of
// the UI container; the level-selection panel is preloaded hidden; OnPauseMenuOpenChanged and
// OnFidgetPanelOpenChanged follow the model (both get the current value at once, so the game is
// resumed and a close is asked at start); NotifyUnlockAchievementArg events of the UI container
// hand their key to the achievement manager's sticker unlock queue; it registers with its input
// and switches it on; queryService = the QueryService on its own object.
//
// Queries: the manager is the UI system's query face (IQueryUISystem): it registers itself when
// it wakes, holds the confirmed option and forwards the question, the options, the two panels
// and LoadQuery's graph to its QueryService (without one, a warning once and nothing is shown).
//
// Loads are fire-and-forget tasks guarded by one busy flag per kind: a request made while a load
// of the same kind runs is dropped, not queued. One exception keeps the game from staying paused
// without a page: an OpenPauseMenu dropped while a pause-menu load runs opens the page when that
// load completes, if the model still says the menu is open.
//
// Keys: the menu key toggles isPauseMenuOpen only when the settings panel is closed, no restart or
// exit of the menu is switching the scene, the tutorial
// gate allows it, on the press, and when the first level flow is in "Interaction"; the fidget
// key opens the fidget panel under the tutorial toy gate, on the press, when it is closed; up and
// down move the highlighted query option by one, unless a query option holds the UI selection
// (the UI navigation then moves it, QueryPanelController.h).
#include <memory>
#include <string>

#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/Interface/IUISystemCanvasProvider.h"
#include "Codes/Modules/QuerySystem/Gameplay/IQueryUISystem.h"
#include "Codes/Modules/QuerySystem/Gameplay/QueryService.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/PauseMenu/StickerControllerInterfaces.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine
namespace Codes::Modules::InputSystem {
class UIInput;
}
namespace Codes::Modules::Fidget::Core {
class FidgetSystem;
}

namespace Codes::Modules::UISystem {

// A panel the manager loads once and keeps: the level selection and the settings panel.
class IUISystemPanel {
public:
    virtual ~IUISystemPanel() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

class UISystemManager : public engine::Component,
                        public MorvLib::MVCContainer::IViewController,
                        public InputSystem::Actor::Base::IInputInteractionActor,
                        public InputSystem::Actor::Base::IInputMenuActor,
                        public InputSystem::Actor::Base::IInputToyTapActor,
                        public InputSystem::Actor::Base::IInputPressUpActor,
                        public InputSystem::Actor::Base::IInputPressDownActor,
                        public InputSystem::Interface::IUISystemCanvasProvider,
                        public QuerySystem::Gameplay::IQueryUISystem {
public:
    ENGINE_TYPE_NAME(UISystemManager)

    // The manager, set when it is created; empty once it is destroyed.
    static UISystemManager* Instance() { return instance_.get(); }

    // Scene data.
    engine::Ref<engine::Transform> pauseMenuRoot;
    engine::Ref<engine::Canvas> uiCanvas;
    engine::Ref<InputSystem::UIInput> inputController;
    // Taken from its own object when it starts.
    engine::Ref<QuerySystem::Gameplay::QueryService> queryService;

    void Awake() override;
    void Start() override;

    MorvLib::MVCContainer::IFrameworkContainer* Container() override;

    // ---- pause menu and stickers
    void OpenPauseMenu() { LoadPauseMenuAsync(false, false).Forget(); }
    void DebutedPauseMenu() { LoadPauseMenuAsync(true, false).Forget(); }
    void ForceInitializePauseMenu() { LoadPauseMenuAsync(false, true).Forget(); }
    // Closes the page (unless the settings panel covers it) and always ends an unlock's
    // half-open state, giving the UI inputs back.
    void ClosePauseMenu();
    // Whether the pause menu's restart or exit is switching the scene now.
    bool IsSceneSwitchRunning() const;
    void UnlockAchievementInPauseMenu();
    void CallMenuRightOption(int index);
    void SwitchPauseMenu();
    void DebutPauseStickers();
    void DebutPauseStickersInTutorial();
    void ClosePauseStickers();
    void ForceResetStickers();
    // Destroys the pause menu of the level left (its page and its top sticker bar), unless it is
    // loading or open; the next level's flow loads its own.
    void DropPauseMenu();
    AchievementSystem::AbstractBaseStickerUnit* GetPauseMenuStickerUnit(const std::string& key);
    AchievementSystem::AbstractTopStickerUnit* GetTopStickerUnit(const std::string& key);

    AbstractPauseMenuController* pauseMenu() const { return pauseMenuController_.get(); }
    ITopStickerController* topStickers() const { return topStickerController_.get(); }
    bool isLoadingPauseMenu() const { return isLoadingPauseMenu_; }

    // ---- panels of the start menu and the pause menu
    void OpenLevelChoosePanel() { OpenPanelAsync(PanelKind::LevelChoose).Forget(); }
    void CloseLevelChoosePanel();
    void OpenConfigSettingsPanel() { OpenPanelAsync(PanelKind::ConfigSettings).Forget(); }
    void CloseConfigSettingsPanel();
    const engine::ReactiveProperty<bool>& GetLevelChooseProperty();
    const engine::ReactiveProperty<bool>& GetConfigSettingOpenProperty();

    // ---- queries (forwarded to the QueryService of the UI object)
    void LoadQuery() { LoadQueryNow(); }
    void CreateQuery(const QuerySystem::Gameplay::Data::SequenceQueryContent& content) override;
    void CreateOptions(const QuerySystem::Tree::BranchQueryElement& branch) override;
    void OpenQueryPanel() override;
    void CloseQueryPanel() override;
    void OpenTimerPanel(int milliseconds) override;
    void CloseTimerPanel() override;
    void SetSelectedQueryOption(int index) override { selectedOptionIndex_ = index; }
    int SelectedOptionIndex() const override { return selectedOptionIndex_; }

    // ---- tutorial switches and the fidget panel
    void SetUiSystemInTutorialLevel(bool value);
    void SetEnableTutorialPauseMenu(bool value);
    void SetEnableTutorialToyPanel(bool value);
    void CloseFidgetPanel();

    // ---- canvas
    void SetCanvasRenderModeToScreenSpaceCamera(engine::Camera* spaceCamera) override;
    void SetCanvasRenderModeToScreenSpaceOverlay() override;
    // The canvas's camera in screen-space-camera mode, else null.
    engine::Camera* GetCanvasSpaceCamera() const;

    // ---- input
    void OnStartPerformInteraction(bool isPressed) override {}
    void OnPerformMenu(bool isPressed) override;
    void OnPerformTap(bool pressed) override;
    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;

private:
    enum class PanelKind { LevelChoose, ConfigSettings };

    engine::Task<> LoadPauseMenuAsync(bool isDebuted, bool initializeOnly);
    engine::Task<> PreloadLevelChoosePanelAsync();
    engine::Task<> OpenPanelAsync(PanelKind kind);
    // The panel's template loaded under uiCanvas; empty when it cannot be loaded.
    engine::Task<engine::Ref<IUISystemPanel>> LoadPanelAsync(PanelKind kind);
    void LoadQueryNow();
    QuerySystem::Gameplay::QueryService* Queries();
    bool IsQueryOptionFocused();

    void OnPauseMenuOpenChanged(bool isOpen);
    void OnFidgetPanelOpenChanged(bool isOpen);
    void OnUnlockAchievement(const std::string& key);

    UISystemModel& model();
    UISystemModule& module();

    static inline engine::Ref<UISystemManager> instance_;

    engine::Ref<AbstractPauseMenuController> pauseMenuController_;
    engine::Ref<ITopStickerController> topStickerController_;
    engine::Ref<IUISystemPanel> configSettingsController_;
    engine::Ref<IUISystemPanel> levelChoosePanelController_;
    bool isLoadingPauseMenu_ = false;
    bool isLoadingQuery_ = false;
    bool isLoadingConfigSettings_ = false;
    bool isLoadingLevelChoosePanel_ = false;
    // An OpenPauseMenu came while a pause-menu load ran.
    bool openRequestedDuringLoad_ = false;
    engine::Ref<Fidget::Core::FidgetSystem> fidgetSystem_;
    int selectedOptionIndex_ = -1;
    bool queryPanelsMissingTold_ = false;
    bool fidgetMissingTold_ = false;
};

}  // namespace Codes::Modules::UISystem
