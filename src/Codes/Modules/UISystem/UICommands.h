#pragma once
// The commands through which a level drives the persistent UI (pause menu, its sticker strip,
// the fidget-toy panel, the UI canvas), and the pause-menu data a level gives out.
//
// The persistent UI's manager is not part of this build yet: the fidget commands act on the UI
// model and the loaded fidget system (UISystemContainer.h, Fidget/Core/FidgetSystem.h); the others check their
// argument (and the canvas command writes its log line); they have no UI to act on.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"

namespace Codes::Modules::UISystem {

// A level's pause-menu data: the achievements the pause menu lists (the last one is the
// level's "do nothing" achievement).
class PauseMenuConfig : public engine::Asset {
public:
    std::vector<std::shared_ptr<AchievementSystem::DataModel::AchievementInfoItem>> achievementInfoItems;
};

// Implemented by level flows.
class IPauseMenuProvider {
public:
    virtual ~IPauseMenuProvider() = default;
    virtual std::shared_ptr<PauseMenuConfig> GetPauseConfigData() = 0;
};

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

// The pause menu's sticker strip; another value throws std::out_of_range.
class PauseStickersCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit PauseStickersCommand(StickerOption option) : option(option) {}
    StickerOption option;

protected:
    void OnExecute() override;
};

enum class PageOption { Open = 0, Close = 1, Unlock = 2, ForceInitialize = 3 };
ENGINE_ENUM_NAMES(PageOption, "Open", "Close", "Unlock", "ForceInitialize")

// The pause page; another value throws std::out_of_range.
class PausePanelPageCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit PausePanelPageCommand(PageOption option) : option(option) {}
    PageOption option;

protected:
    void OnExecute() override;
};

// The first showing of the pause menu in a level.
class PauseMenuDebutedCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override {}
};

enum class ECanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
ENGINE_ENUM_NAMES(ECanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")

// Logs "UpdateUICanvasRenderCameraCommand" and puts the UI canvas into the mode; another value
// throws std::out_of_range.
class UpdateUICanvasRenderCameraCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit UpdateUICanvasRenderCameraCommand(ECanvasRenderMode mode) : mode(mode) {}
    ECanvasRenderMode mode;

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

// ---- the end-of-level query (they act on the UI system's query face, QuerySystem/Gameplay/IQueryUISystem.h)

// Logs "ConfirmQuerySelectionCommand" and confirms the UI model's highlighted query option (0
// when none is highlighted). Send it through the UI system's container.
class ConfirmQuerySelectionCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

enum class ETimerOperation { OpenTimerPanel = 0, CloseTimerPanel = 1 };
ENGINE_ENUM_NAMES(ETimerOperation, "OpenTimerPanel", "CloseTimerPanel")

// Opens the query's timer panel showing `value` milliseconds, or closes it; another operation
// does nothing.
class QueryTimerCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    QueryTimerCommand(ETimerOperation operation, int value) : operation(operation), value(value) {}
    explicit QueryTimerCommand(ETimerOperation operation) : operation(operation) {}
    ETimerOperation operation;
    int value = 0;

protected:
    void OnExecute() override;
};

}  // namespace Codes::Modules::UISystem
