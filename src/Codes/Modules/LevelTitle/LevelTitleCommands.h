#pragma once
// The level title: the handler interface a level's title component implements, the getter a
// level flow offers for it, and the commands through which the flow drives it.
#include <string>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Modules::LevelTitle {

class ILevelTitleHandler {
public:
    virtual ~ILevelTitleHandler() = default;
    virtual void ShowTheLevelGoal() = 0;
    virtual void SetAddLevelEndingSuffix(const std::string& suffix) = 0;
    virtual void MarkLevelGoalTitle() = 0;
    virtual void ExpandLevelGoalFrame() = 0;
    virtual void ShrinkLevelGoalFrame() = 0;
};

// Implemented by level flows: the title of the level, or null.
class ILevelTitleGetter {
public:
    virtual ~ILevelTitleGetter() = default;
    virtual ILevelTitleHandler* GetLevelTitleHandler() = 0;
};

// The base of a level's title component.
class AbstractLevelTitleController : public engine::Component, public ILevelTitleHandler {
public:
    ENGINE_TYPE_NAME(AbstractLevelTitleController)
};

enum class ELevelTitleStage { ShowTheLevelGoal = 0, ExpandLevelGoalFrame = 1, MarkLevelGoalTitle = 2 };
ENGINE_ENUM_NAMES(ELevelTitleStage, "ShowTheLevelGoal", "ExpandLevelGoalFrame", "MarkLevelGoalTitle")

// ShowTheLevelGoal -> ShowTheLevelGoal(); ExpandLevelGoalFrame -> ExpandLevelGoalFrame();
// MarkLevelGoalTitle -> ShrinkLevelGoalFrame(), then MarkLevelGoalTitle().
// Nothing with a null handler; another stage value throws std::out_of_range.
class LevelGoalTitleCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    LevelGoalTitleCommand(ILevelTitleHandler* handler, ELevelTitleStage stage) : handler(handler), stage(stage) {}
    ILevelTitleHandler* handler;
    ELevelTitleStage stage;

protected:
    void OnExecute() override;
};

enum class OperationType { ShrinkFrame = 0, ExpandLevelGoalFrame = 1 };
ENGINE_ENUM_NAMES(OperationType, "ShrinkFrame", "ExpandLevelGoalFrame")

// Logs " on command : <operation> " and shrinks or expands the frame of the title of the game
// manager's current level flow; nothing without a flow or a title. Another value throws
// std::out_of_range.
class TitleHandlerFrameCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit TitleHandlerFrameCommand(OperationType operation) : operation(operation) {}
    OperationType operation;

protected:
    void OnExecute() override;
};

// SetAddLevelEndingSuffix(suffix) on the handler, when there is one. The text is shown as it is.
class LevelTitleSpecialEndingCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    LevelTitleSpecialEndingCommand(ILevelTitleHandler* handler, std::string suffix)
        : handler(handler), suffix(std::move(suffix)) {}
    ILevelTitleHandler* handler;
    std::string suffix;

protected:
    void OnExecute() override {
        if (handler) handler->SetAddLevelEndingSuffix(suffix);
    }
};

}  // namespace Codes::Modules::LevelTitle
