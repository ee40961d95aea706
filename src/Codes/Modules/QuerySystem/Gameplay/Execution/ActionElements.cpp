/*
 * Runs the query's action elements: quitting, changing the level, and showing the timer panel for
 * a while. The last two take what they need from the game manager's current flow and act by
 * sending commands to the UI system. Only the summary step awaits anything, so it alone holds up
 * the walk.
 */
#include "Codes/Modules/QuerySystem/Tree/ActionElements.h"

#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "Codes/Levels/Common/FrameworkContainer/TransitLevelCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "engine/scene/Application.h"
#include "engine/async/Async.h"

namespace Codes::Modules::QuerySystem::Tree {

using Levels::Common::FrameworkContainer::Command::ILevelTransitionController;
using Levels::Common::FrameworkContainer::Command::IRecordTimerController;
using UISystem::ETimerOperation;
using UISystem::QueryTimerCommand;
using UISystem::UISystemContainer;

engine::Task<> QuitGameActionElement::Execute() {
    engine::Application::Quit();
    co_return;
}

engine::Task<> TransitionActionElement::Execute() {
    auto* controller = dynamic_cast<ILevelTransitionController*>(GameManager::Instance()->GetCurrentFlow());
    Levels::Common::FrameworkContainer::TransitLevelCommand command(controller);
    UISystemContainer::Instance()->SendCommand(command);
    co_return;
}

engine::Task<> ShowLevelSummaryActionElement::Execute() {
    auto* timer = dynamic_cast<IRecordTimerController*>(GameManager::Instance()->GetCurrentFlow());
    // A current flow that is no record timer gives 0. The time is read once, before the panel
    // opens, so it does not advance during the wait.
    const int milliseconds = timer ? timer->GetRecordTime() : 0;
    {
        QueryTimerCommand open(ETimerOperation::OpenTimerPanel, milliseconds);
        UISystemContainer::Instance()->SendCommand(open);
    }
    // Execute gets no token, so cancelling the query does not shorten this wait; the walk notices
    // it at its next element.
    engine::Task<> wait = engine::Delay(5000);
    co_await wait;
    QueryTimerCommand close(ETimerOperation::CloseTimerPanel);
    UISystemContainer::Instance()->SendCommand(close);
}

}  // namespace Codes::Modules::QuerySystem::Tree
