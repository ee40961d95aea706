#pragma once
// MenuRightOptionsController: the right-hand page of the pause menu, a short vertical list of
// options under one selection circle:
//   0 resume   the UI manager's SwitchPauseMenu (the open pause menu closes)
//   1 restart  fade, then reload the active scene by its own name
//   2 settings the UI manager's OpenConfigSettingsPanel
//   3 exit     fade, then load "L000GameStart"
//   4 wish list (hidden in this build) the game's web link, which opens nothing
// The notebook (DefaultStickersPauseMenuController) calls Open when its page opens, Close when it
// closes and CallOption for clicks; the UI model's menuRightOptionIndex is the highlighted option.
//
// Up and down (its own UIInput, registered at creation with both switches on) move the model's
// index by one, clamped to the model's range with its top lowered by one while the wish list is
// hidden; the interaction press runs the highlighted option. Presses count only while the options
// are enabled: from Open to Close, and not while the settings panel covers them (the model's
// isConfigSettingOpen). The options follow that flag only while the pause page is open, so a
// settings panel opened and closed elsewhere (the start menu) does not bring them back to life.
//
// A highlight moves the circle onto the option's place and fills it (SelectionCircle.h); a choice
// shrinks the circle to 0.75 and springs it back in 0.2 s, both on real time. While the options
// are enabled the highlighted option is also the selected object of the current UI event system
// (the focus frame shows it); disabling them gives that selection up when it is one of theirs.
//
// Restart and exit: one switch at a time, from the choice until the switch has ended (meanwhile
// the options and the menu key do nothing). The screen filter fades to opaque (in-quad, real time
// fadeTime); then the pause menu is closed (not toggled), and fadeHoldTime of real time later the
// switch runs: the pause stickers are reset, the page holding the options is deactivated, 2
// frames, the scene is loaded in place of the loaded ones, its root objects are activated, 2
// frames, the page is activated again, 1 frame and 0.02 s of game time, "Introduction" goes to
// the scenes' level flow, and the filter fades back (out-quad, game time). An invalid current
// scene ("CurrScene is null, Scene buildIndex {0} {1}") or an empty scene name ("LoadSceneName is
// null") is logged and the filter fades back at once, so the screen is not left covered.
#include <string>

#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector3.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
class Image;
}
namespace Codes::Modules::InputSystem {
class UIInput;
}

namespace Codes::Modules::UISystem {

class UISystemModel;

class MenuRightOptionsController : public engine::Component,
                                   public IMenuRightOptionsController,
                                   public MorvLib::MVCContainer::IViewController,
                                   public InputSystem::Actor::Base::IInputInteractionActor,
                                   public InputSystem::Actor::Base::IInputPressUpActor,
                                   public InputSystem::Actor::Base::IInputPressDownActor {
public:
    ENGINE_TYPE_NAME(MenuRightOptionsController)

    static constexpr const char* kStartMenuScene = "L000GameStart";
    static constexpr float kConfirmScale = 0.75f;
    static constexpr float kConfirmDuration = 0.2f;

    // Scene data.
    engine::Ref<InputSystem::UIInput> inputController;
    engine::Ref<engine::GameObject> buttonResume;
    engine::Ref<engine::GameObject> buttonRestart;
    engine::Ref<engine::GameObject> buttonConfig;
    engine::Ref<engine::GameObject> buttonExit;
    engine::Ref<engine::GameObject> buttonGroupAddToWishlist;
    engine::Ref<engine::Image> selectCircle;
    engine::Ref<engine::Image> screenFilter;
    float fadeTime = 0.4f;
    float fadeHoldTime = 0.2f;

    // Run time.
    bool isOptionsEnabled = false;
    // Set by the first Open.
    bool hasOpened = false;
    // The pause page is open (from Open to Close).
    bool isPageOpen = false;
    int currentIndex = 0;
    bool isSwitchingScene = false;

    void Awake() override;
    MorvLib::MVCContainer::IFrameworkContainer* Container() override;

    void Open() override;
    void Close() override;
    void CallOption(int buttonIndex) override;

    // The option object of an index; std::out_of_range ("buttonIndex") outside 0..4.
    engine::GameObject* GetOptionButton(int buttonIndex) const;
    void MoveSelection(int delta);

    void OnStartPerformInteraction(bool isPressed) override;
    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;

    // The scene switch of restart and exit (public for the tests of its failures).
    void FadeAndSwitchScene(engine::Scene currScene, const std::string& loadSceneName);
    engine::Task<> SwitchSceneAsync(engine::Scene currScene, std::string loadSceneName);

private:
    void SelectOption(int index);
    void SetModelOptionIndex(int index);
    void OnOptionIndexChanged(int index);
    void OnConfigSettingOpenChanged(bool open);
    void HighlightOption(int index, engine::GameObject* button, bool remember);
    void PlaySelectCircleFill(engine::GameObject& button);
    void EnableOptions();
    void DisableOptions();
    void FocusOption(engine::GameObject* button);
    void SetCollidersEnabled(bool enabled);
    void RestartLevel();
    void ExitToStartMenu();
    void FadeFilterBack(bool unscaled);
    engine::Task<> HoldThenSwitchAsync(engine::Scene currScene, std::string loadSceneName);
    engine::Task<> FinishSceneSwitchAsync(engine::Ref<engine::GameObject> page);
    UISystemModel* Model();

    UISystemModel* uiSystemModel_ = nullptr;
    engine::Vector3 circleScale_{1, 1, 1};
};

// An option's button: the pointer over it highlights it, a click sends ClickMenuRightOptionCommand
// with its index (the UI manager then highlights it and runs it). An interaction reported by the
// interactable system does nothing.
class MenuRightOptionClickableItem : public Levels::Common::AppModule::AppClickableItem,
                                     public MorvLib::MVCContainer::IViewController,
                                     public engine::IPointerEnterHandler,
                                     public engine::IPointerClickHandler {
public:
    ENGINE_TYPE_NAME(MenuRightOptionClickableItem)

    MorvLib::MVCContainer::IFrameworkContainer* Container() override;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit,
                            Modules::InteractableSystem::Actors::InteractableActor* actor = nullptr) override {}
    void OnPointerEnter(engine::PointerEvent& eventData) override;
    void OnPointerClick(engine::PointerEvent& eventData) override;
};

}  // namespace Codes::Modules::UISystem
