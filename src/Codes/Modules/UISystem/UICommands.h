#pragma once
// The commands through which level flows, the tutorial, the query system and the achievement
// code drive the persistent UI. Each runs when it is sent, inside the sender's call.
//
// Most act on the UI system manager (UISystemManager::Instance(), UISystemManager.h) and may be
// sent through any container, a level's included; without a manager they do nothing. The ones
// that change the UI model (ConfirmQuerySelection reads it, ChangeStickerCollecting,
// ConfigSettingShow, LevelChoosePanelShow) and the two that dispatch events reach the container
// they are sent through, so UI view controllers send them through UISystemContainer.
//
// Commands with an enumeration argument throw std::out_of_range for a value outside it, except
// QueryTimerCommand, which ignores it; UpdateUICanvasRenderCameraCommand ignores WorldSpace.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/resources/Resources.h"
#include "engine/core/Format.h"

namespace Codes::Modules::QuerySystem::Tree {
class BranchQueryElement;
}
namespace Codes::Modules::QuerySystem::Gameplay::Data {
class SequenceQueryContent;
}

namespace Codes::Modules::UISystem {

class IPauseMenuController;

// Closes the fidget-toy panel (clears the UI model's fidget-panel-open flag).
class CloseFidgetToyCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

// Moves the fidget-toy panel on to the next playable toy; nothing when no fidget system is loaded.
class ReloadToyCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

// Enables or disables the fidget system (the pause menu's settings panel); nothing when none is
// loaded.
class ToggleFidgetSystemCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ToggleFidgetSystemCommand(bool enabled) : enabled(enabled) {}
    bool enabled;

protected:
    void OnExecute() override;
};

enum class StickerOption { Debut = 0, Close = 1, DebutInTutorial = 2 };
ENGINE_ENUM_NAMES(StickerOption, "Debut", "Close", "DebutInTutorial")

// The pause menu's top stickers: Debut, Close or DebutInTutorial on the manager.
class PauseStickersCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit PauseStickersCommand(StickerOption option) : option(option) {}
    StickerOption option;

protected:
    void OnExecute() override;
};

enum class PageOption { Open = 0, Close = 1, Unlock = 2, ForceInitialize = 3 };
ENGINE_ENUM_NAMES(PageOption, "Open", "Close", "Unlock", "ForceInitialize")

// The pause page: the manager's OpenPauseMenu, ClosePauseMenu, UnlockAchievementInPauseMenu or
// ForceInitializePauseMenu.
class PausePanelPageCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit PausePanelPageCommand(PageOption option) : option(option) {}
    PageOption option;

protected:
    void OnExecute() override;
};

// The first showing of the pause menu in a level (the manager's DebutedPauseMenu).
class PauseMenuDebutedCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

// A right-side option of the pause menu was clicked (the manager's CallMenuRightOption).
class ClickMenuRightOptionCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ClickMenuRightOptionCommand(int index) : index(index) {}
    int index;

protected:
    void OnExecute() override;
};

// Sets the model's isConfigSettingOpen.
class ConfigSettingShowCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ConfigSettingShowCommand(bool isShow) : isShow(isShow) {}
    bool isShow;

protected:
    void OnExecute() override;
};

// Sets the model's isLevelChooseOpen.
class LevelChoosePanelShowCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit LevelChoosePanelShowCommand(bool isShow) : isShow(isShow) {}
    bool isShow;

protected:
    void OnExecute() override;
};

enum class ECanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
ENGINE_ENUM_NAMES(ECanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")

// Logs "UpdateUICanvasRenderCameraCommand", then: ScreenSpaceCamera renders the UI canvas
// through the first enabled camera named "Level Main Camera" (none when there is no such
// camera); ScreenSpaceOverlay puts it in overlay mode; WorldSpace changes nothing.
class UpdateUICanvasRenderCameraCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    static constexpr const char* kLevelCameraName = "Level Main Camera";

    explicit UpdateUICanvasRenderCameraCommand(ECanvasRenderMode mode) : mode(mode) {}
    ECanvasRenderMode mode;

protected:
    void OnExecute() override;
};

// Logs "ConfirmQuerySelectionCommand" and confirms the highlighted query option (0 when none is
// highlighted) to the query system's face (what a running query reads) and to the manager.
class ConfirmQuerySelectionCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

// Opens the countdown panel showing `value` milliseconds (0 with the one-argument form) or closes
// it: through the query system's face when one is registered, else the manager's panels.
class QueryTimerCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    QueryTimerCommand(ETimerOperation operation, int value) : operation(operation), value(value) {}
    explicit QueryTimerCommand(ETimerOperation operation) : operation(operation) {}
    ETimerOperation operation;
    int value = 0;

protected:
    void OnExecute() override;
};

// The first form (a question's content) sets CreateQueryQuestion, the second (a branch)
// CreateOptions; neither keeps its argument. CreateQueryQuestion asks the manager to load the
// current level's query (LoadQuery), CreateOptions closes the query panel; another operation
// throws std::out_of_range. Without a manager it does nothing.
class QueryServiceCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit QueryServiceCommand(const QuerySystem::Gameplay::Data::SequenceQueryContent&)
        : operation(EQueryServiceOperation::CreateQueryQuestion) {}
    explicit QueryServiceCommand(const QuerySystem::Tree::BranchQueryElement&)
        : operation(EQueryServiceOperation::CreateOptions) {}
    EQueryServiceOperation operation;

protected:
    void OnExecute() override;
};

// ---- achievements ----

// Raised in the container a NotifyUnlockAchievementCommand is sent through: the key of an
// achievement that was just unlocked.
class NotifyUnlockAchievementArg : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    explicit NotifyUnlockAchievementArg(std::string key) : achievementKey(std::move(key)) {}
    std::string achievementKey;
};

// Dispatches NotifyUnlockAchievementArg (key) through its container.
class NotifyUnlockAchievementCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit NotifyUnlockAchievementCommand(std::string key) : key(std::move(key)) {}
    std::string key;

protected:
    void OnExecute() override;
};

// Sets the UI model's isStickerCollecting.
class ChangeStickerCollectingCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ChangeStickerCollectingCommand(bool isCollecting) : isCollecting(isCollecting) {}
    bool isCollecting;

protected:
    void OnExecute() override;
};

// The key of a sticker whose unlock animation is asked for; nothing listens to it.
class NotifyStickerUnlockAnimationArg : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    explicit NotifyStickerUnlockAnimationArg(std::string key) : achievementKey(std::move(key)) {}
    std::string achievementKey;
};

// Dispatches NotifyStickerUnlockAnimationArg (key) through its container.
class UnlockStickerCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit UnlockStickerCommand(std::string key) : key(std::move(key)) {}
    std::string key;

protected:
    void OnExecute() override;
};

// ---- pause-menu common operations ----

// Logs the to-do "pause menu common operation {0}" with the operation's name, then calls the
// controller's Resume, BackToTitle or OpenSettings (nothing without a controller).
class CommonOperationCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    CommonOperationCommand(EPauseCommonOperation operation, IPauseMenuController* controller)
        : operation(operation), controller(controller) {}
    EPauseCommonOperation operation;
    IPauseMenuController* controller;

protected:
    void OnExecute() override;
};

}  // namespace Codes::Modules::UISystem
