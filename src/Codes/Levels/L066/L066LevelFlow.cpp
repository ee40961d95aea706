/*
 * Ends the level on the ride's end event and drives the split of the page from the game mode, both
 * wired once in InitializeOnEntry.
 */
#include "Codes/Levels/L066/L066LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"

namespace Codes::Levels::L066 {

using Container::Event::NotifyLevelEndArgs;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void L066LevelFlow::InitializeOnEntry() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyLevelEndArgs>::Create(this, [this](Sender, const NotifyLevelEndArgs&) { OnLevelEnd(); }));
    Container::InTheElevatorContainer::StartingModel()->GameMode.Subscribe(*this, [this](EGameMode m) { OnGameModeChanged(m); });
}

// One waiting component of this flow's own scene is enough for false. Entries that are not
// components, or that belong to another scene, do not count, and an empty queue gives true.
bool L066LevelFlow::IsWiringQueueDrained() const {
    const engine::Scene own = gameObject().scene();
    for (const auto& entry : pendingStateEvents()) {
        auto* component = dynamic_cast<engine::Component*>(entry.get());
        if (component && component->gameObject().scene() == own) return false;
    }
    return true;
}

// A second end (the car opening at floor 12 again) does nothing.
void L066LevelFlow::OnLevelEnd() {
    if (isLevelEnded) return;
    // Set before the trigger, so an end event raised during the transition already finds the level
    // ended.
    isLevelEnded = true;
    TriggerState(StateMachineDefaultDefines::End);
}

void L066LevelFlow::OnGameModeChanged(EGameMode mode) {
    switch (mode) {
        case EGameMode::GoalKeeper:
            // Forget lets the 1 s change of the page run by itself; the mode change does not wait
            // for it.
            cutsceneControl.PlayCutsceneSplit(0.0f, false, 1.0f).Forget();
            break;
        case EGameMode::ElevatorDefault:
            cutsceneControl.PlayCutsceneSplit(0.43f, true, 1.0f).Forget();
            break;
        case EGameMode::Transiting:
            break;
    }
}

}  // namespace Codes::Levels::L066
