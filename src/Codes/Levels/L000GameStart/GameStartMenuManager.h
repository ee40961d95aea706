#pragma once
// GameStartMenuManager: runs the start menu. It owns the button list (children in the order of
// EGameStartMenuButton), hides the wish-list and exit buttons, moves the selection with Up and
// Down (no wrap-around; Down from the last button hands the focus to the info panel's row, the
// agreement tick box and the age tips, which the UI navigation moves and Up gives back), presses
// the selected button with Interact (which confirms the disclaimer while it covers the menu, and
// is ignored in the frame a tip panel closed, so one press does one thing), carries out each button's
// action, creates the info panel and fades it, and locks the menu (keys ignored, button colliders
// off) while a screen of the UI system (level selection, settings) or a tip panel covers it.
//
// It is an app manager only so that its buttons find it as their parent manager; its own
// creation step replaces the base's (no page map). Start order: selection subscription, button
// count, wish-list hiding, input registration (both switches on), the UI system's open flags, the
// info panel, the button visibility.
//
// StartMenuInstance names the manager made last; it reads empty once that manager is destroyed.
// Every subscription it makes ends with its object.
#include <memory>

#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Levels/L000GameStart/GameStartMenuContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChooseViewItems.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Prefab;
class Transform;
}  // namespace engine
namespace Codes::Modules::InputSystem {
class UIInput;
}

namespace Codes::Levels::L000GameStart {

class GameStartInfoPanelController;
class GameStartMenuClickableItem;

class GameStartMenuManager : public Common::AppModule::AbstractAppManager,
                             public GameStartMenuContainerUser,
                             public Modules::InputSystem::Actor::Base::IInputInteractionActor,
                             public Modules::InputSystem::Actor::Base::IInputPressUpActor,
                             public Modules::InputSystem::Actor::Base::IInputPressDownActor,
                             public Modules::InputSystem::Actor::Base::IInputMenuActor,
                             public Modules::UISystem::IStartMenuIsbnText {
public:
    ENGINE_TYPE_NAME(GameStartMenuManager)
    // Pressing New Game or Chapters before the agreement is ticked logs kPromptToast as it is
    // and shows kPromptToastTerm's text in the current language.
    static constexpr const char* kPromptToast = "请勾选同意协议";
    static constexpr const char* kPromptToastTerm = "Label/StartMenu_AgreementToast";
    static constexpr float kInfoPanelDelay = 3.0f;
    static constexpr float kInfoPanelFade = 0.2f;

    // Scene data.
    engine::Ref<Modules::InputSystem::UIInput> inputController;
    engine::Ref<engine::Transform> buttonList;
    std::shared_ptr<engine::Prefab> gameStartInfoPanelPrefab;

    // The manager made last; empty once it is gone.
    static GameStartMenuManager* StartMenuInstance() { return startMenuInstance_.get(); }


    void Awake() override;
    void Start() override;

    // Input actions; each acts on the press only.
    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;
    void OnStartPerformInteraction(bool isPressed) override;
    // Back (Escape, Select, the gamepad's east button): confirms the disclaimer while it covers
    // the menu, gives the info panel's row's focus back to the menu's button; nothing else.
    void OnPerformMenu(bool isPressed) override;
    // One focus mark: the selected button's circle hides while a UI selectable of the info
    // panel's row holds the focus (reached by the keys or by a click) and shows again after.
    void LateUpdate() override;

    // A button's press animation reached its low point.
    void OnMenuButtonClick(int buttonValue, GameStartMenuClickableItem* item);
    // Runs the action of a button value; a value outside EGameStartMenuButton throws
    // std::out_of_range.
    void ExecuteMenuButton(int buttonValue);

    // Fades the info panel out over 0.2 s; keepHidden keeps it hidden when a UI screen closes (the
    // level selection asks so when it enters a level).
    void FadeIsbnText(bool keepHidden) override;
    void SetMenuInputEnabled(bool enabled);

    int currentIndex() const { return currentIndex_; }
    int buttonCount() const { return buttonCount_; }
    bool isMenuInputEnabled() const { return isMenuInputEnabled_; }
    bool isButtonMarkHidden() const { return isButtonMarkHidden_; }
    bool isUiPanelFlagsBound() const { return isUiPanelFlagsBound_; }
    bool keepInfoPanelHidden() const { return keepInfoPanelHidden_; }
    GameStartInfoPanelController* infoPanel() const { return infoPanel_.get(); }
    engine::CanvasGroup* infoPanelCanvasGroup() const { return infoPanelCanvasGroup_.get(); }

private:
    GameStartMenuModel* model();
    void OnSelectedButtonChanged(EGameStartMenuButton button);
    void ShowSelectedButtonMark(bool shown);
    void HideWishListButton();
    void HideExitButton();
    void ApplyButtonVisibility();
    void BindUiPanelFlags();
    void OnUiPanelOpenChanged(bool isOpen);
    void CreateInfoPanel();
    void OnTipsPanelSwitched(bool opened) {
        SetMenuInputEnabled(!opened);
        if (!opened) tipsClosedFrame_ = CurrentFrame();
    }
    static int CurrentFrame();
    bool IsInfoRowFocused() const;
    void FocusInfoRow();
    bool isDisclaimerClosed();
    void StartNewGame();
    void OpenLevelSelection();
    void OpenConfigSettings();
    void AddToWishList();
    // The button at an index of the list that exists and is active itself, else null.
    engine::Transform* ActiveButtonAt(int index) const;
    void SelectIndex(int index);

    static inline engine::Ref<GameStartMenuManager> startMenuInstance_;

    int tipsClosedFrame_ = -1;
    int currentIndex_ = 0;
    int buttonCount_ = 0;
    bool isMenuInputEnabled_ = true;
    bool isUiPanelFlagsBound_ = false;
    bool keepInfoPanelHidden_ = false;
    bool isButtonMarkHidden_ = false;
    engine::Ref<GameStartInfoPanelController> infoPanel_;
    engine::Ref<engine::CanvasGroup> infoPanelCanvasGroup_;
};

}  // namespace Codes::Levels::L000GameStart
