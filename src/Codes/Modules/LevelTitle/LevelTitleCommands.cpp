/*
 * Turns command objects into calls on a level's title. One command carries its handler with it,
 * while the other finds the handler through the current flow at the moment it executes.
 */
#include "Codes/Modules/LevelTitle/LevelTitleCommands.h"

#include <stdexcept>

#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"

namespace Codes::Modules::LevelTitle {

using MorvLib::Core::Logger::D;

void LevelGoalTitleCommand::OnExecute() {
    switch (stage) {
        case ELevelTitleStage::ShowTheLevelGoal:
            if (handler) handler->ShowTheLevelGoal();
            return;
        case ELevelTitleStage::ExpandLevelGoalFrame:
            if (handler) handler->ExpandLevelGoalFrame();
            return;
        case ELevelTitleStage::MarkLevelGoalTitle:
            if (handler) {
                handler->ShrinkLevelGoalFrame();
                handler->MarkLevelGoalTitle();
            }
            return;
    }
    // Reached only by a value outside the enum, since each case returns. Such a value throws even
    // when the handler is null.
    throw std::out_of_range("stage: no level title stage " + std::to_string(static_cast<int>(stage)));
}

void TitleHandlerFrameCommand::OnExecute() {
    D::Log(" on command : {0} ", MorvLib::Core::Logger::LogType::Information, engine::Color(0, 0, 0, 0), engine::ToText(operation));
    // Checked before the title is looked up, so a bad value throws even when no level is running.
    if (operation != OperationType::ShrinkFrame && operation != OperationType::ExpandLevelGoalFrame)
        throw std::out_of_range("operation: no title frame operation " + std::to_string(static_cast<int>(operation)));
    auto* manager = GameManager::InstanceOrNull();
    // The cast gives null both for a missing flow and for a flow that does not offer a title, so
    // one test below covers all these cases.
    auto* getter = manager ? dynamic_cast<ILevelTitleGetter*>(manager->GetCurrentFlow()) : nullptr;
    ILevelTitleHandler* title = getter ? getter->GetLevelTitleHandler() : nullptr;
    if (!title) return;
    if (operation == OperationType::ExpandLevelGoalFrame)
        title->ExpandLevelGoalFrame();
    else
        title->ShrinkLevelGoalFrame();
}

}  // namespace Codes::Modules::LevelTitle
