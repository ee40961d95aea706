#pragma once
// The pause menu: a notebook on the UI canvas. A component derived from
// AbstractPauseMenuController drives it; the sticker controllers sit on the same object
// (StickerControllerInterfaces.h) and the right-side options are part of it. The UI system
// manager loads the menu through its PauseMenuConfig and calls these operations; the controller
// only moves the notebook, plays its sounds and hands on to its stickers and options.
//
// DefaultStickersPauseMenuController (the levels' notebook) has three resting places, hidden,
// half-open and open. Every motion stops the running one and is built from three tweens, all
// in-out cubic on the unscaled clock (so the notebook moves while the game is paused at time
// scale 0), each taking its duration as a speed when speedBasedTransition is set:
//   move:  menuLocator's anchored 3D position to the place;
//   turn:  menuLocator's local rotation to the place's rotation (shortest way), with the move's
//          delay;
//   cover: noteBookLeft's local rotation to the open or the closed rotation.
//
//   OpenPage      joystick hidden; sound 100000001; open place, "in" timings; cover opens;
//                 then the right-side options open and the menu refreshes
//   ShowHalfPage  sound 100000001; half-open place, "in" timings; cover opens
//   ClosePage     joystick shown; sound 100000002 only when menuLocator is more than 5 units
//                 from hidePosition; hidden place, "out" timings; cover closes; then the
//                 right-side options close and the menu refreshes
//   HideHalfPage  sound 100000002; hidden place, "out" timings; cover closes; refresh
// Debuted is ShowHalfPage then RefreshMenu; OnUnlock is ShowHalfPage, then the UI model's
// half-shown flag set (which switches the UI inputs off until the page closes).
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/UISystem/PauseMenu/StickerControllerInterfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Codes::Modules::UISystem {

// The pause menu's right-side options (restart, exit, settings ...), as the notebook drives them.
class IMenuRightOptionsController {
public:
    virtual ~IMenuRightOptionsController() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void CallOption(int index) = 0;
};

class IPauseMenuController {
public:
    virtual ~IPauseMenuController() = default;
    virtual void BackToTitle() = 0;
    virtual void Resume() = 0;
    virtual void OpenSettings() = 0;
    virtual void Debuted() = 0;
    virtual void OnUnlock() = 0;
    virtual void CallMenuRightOption(int index) = 0;
    virtual AchievementSystem::AbstractBaseStickerUnit* GetMenuSticker(const std::string& key) = 0;
};

class AbstractPauseMenuController : public engine::Component,
                                    public IPauseMenuController,
                                    public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(AbstractPauseMenuController)

    static constexpr const char* kBackToTitleScene = "L000Title";

    // Scene data: the notebook's frame; its anchored position and rotation are tweened.
    engine::Ref<engine::RectTransform> menuLocator;

    // Finds the menu sticker controller on the same object.
    void Awake() override;

    AchievementSystem::AbstractBaseStickerUnit* GetMenuSticker(const std::string& key) override;
    MorvLib::MVCContainer::IFrameworkContainer* Container() override;
    // Here: logs "TODO OpenPage Tween Animation", local scale 1, RefreshMenu.
    virtual void OpenPage();
    // Here: logs "TODO ClosePage Tween Animation", local scale 0.
    virtual void ClosePage();
    // The menu sticker controller's RefreshStickers.
    virtual void RefreshMenu();

    IMenuStickerController* GetStickerManager() const { return menuStickerController_.get(); }
    engine::RectTransform* GetMenuRoot() const { return menuLocator.get(); }
    // The menu sticker controller's CreateStickerUnit; nothing without one.
    void CreateStickers(const AchievementInfoList& items);

protected:
    engine::Ref<IMenuStickerController> menuStickerController_;
};

class PauseMenuAppManager : public Levels::Common::AppModule::AbstractAppManager {
public:
    ENGINE_TYPE_NAME(PauseMenuAppManager)
};

class PauseMenuAppClickableItem : public Levels::Common::AppModule::AppClickableItem {
public:
    ENGINE_TYPE_NAME(PauseMenuAppClickableItem)
};

class DefaultStickersPauseMenuController : public AbstractPauseMenuController {
public:
    ENGINE_TYPE_NAME(DefaultStickersPauseMenuController)

    static constexpr int kOpenSoundId = 100000001;
    static constexpr int kCloseSoundId = 100000002;
    static constexpr float kSilentCloseDistance = 5.0f;

    // Scene data.
    engine::Ref<PauseMenuAppManager> appManager;
    engine::Ref<engine::Transform> noteBookLeft;
    engine::Ref<IMenuRightOptionsController> menuRightOptionsController;
    float menuTransitionInDuration = 0.5f;
    float menuTransitionInDelay = 0.0f;
    float menuRotateInDuration = 0.5f;
    float bookOpenDuration = 0.5f;
    float bookOpenDelay = 0.5f;
    float menuTransitionOutDuration = 0.5f;
    float menuTransitionOutDelay = 0.0f;
    float menuRotateOutDuration = 0.5f;
    float bookCloseDuration = 0.5f;
    float bookCloseDelay = 0.0f;
    bool speedBasedTransition = false;
    engine::Vector3 hidePosition, showPosition, showHalfPosition;
    engine::Vector3 hideRotation, showRotation, showHalfRotation;
    engine::Vector3 bookOpenRotation, bookCloseRotation;
    // The strip along the open book's bottom edge that keeps a running lesson's line readable
    // over the pages (the tutorial's); its object is hidden while it holds no line.
    engine::Ref<engine::UIText> lessonLineText;

    // Shows `line` in the lesson strip; an empty line hides the strip.
    void ShowLessonLine(const std::string& line);

    void OpenPage() override;
    void ClosePage() override;
    void Debuted() override;
    void OnUnlock() override;
    void CallMenuRightOption(int index) override;
    // Logs "TODO Add Settings Menu".
    void OpenSettings() override;
    // Loads kBackToTitleScene in place of the loaded scenes.
    void BackToTitle() override;
    // Moves the object's local x to 100 over 2 s of real time.
    void Resume() override;

    void ShowHalfPage();
    void HideHalfPage();

private:
    void MoveTo(const engine::Vector3& position, const engine::Vector3& rotation, float moveDuration, float turnDuration,
                float delay);
    void TurnCover(const engine::Vector3& rotation, float duration, float delay);
    void MoveIn(const engine::Vector3& position, const engine::Vector3& rotation);
    void MoveOut();
};

// A minimal menu: the base's page motions; its own operations only log what they would do.
class SamplePauseMenuController : public AbstractPauseMenuController {
public:
    ENGINE_TYPE_NAME(SamplePauseMenuController)

    engine::Ref<PauseMenuAppManager> appManager;

    void RefreshMenu() override;
    void Debuted() override;
    void OnUnlock() override;
    void CallMenuRightOption(int index) override;
    void OpenSettings() override;
    void BackToTitle() override;
    // Moves the object's local x to 100 over 2 s of game time.
    void Resume() override;
};

// Asks the audio manager for the UI's sound bank when it is created.
class UISoundBank : public engine::Component {
public:
    ENGINE_TYPE_NAME(UISoundBank)

    // The UI's bank: its first play comes with the UI's start, right after the start-up.
    static constexpr const char* kBankName = "UI_SBK";

    void Awake() override;
    const std::string& bankName() const { return bankName_; }

private:
    std::string bankName_ = kBankName;
};

}  // namespace Codes::Modules::UISystem
