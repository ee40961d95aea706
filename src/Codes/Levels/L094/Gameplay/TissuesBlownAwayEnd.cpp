/*
 * Counts blow-away events up to the box's limit, then asks for the level's end after a delay, with
 * a flag that lets only one request through.
 */
#include "Codes/Levels/L094/Gameplay/TissuesBlownAwayEnd.h"

#include <string>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::L094::Gameplay {

void TissuesBlownAwayEnd::Start() {
    MorvLib::MVCContainer::Listen<Container::Event::NotifyGenerateNewTissuePaperArgs>(*this, [this] { OnTissueBlownAway(); });
}

void TissuesBlownAwayEnd::OnTissueBlownAway() {
    auto* box = tissueBox.get();
    // Without a box the total is 0, which the count, already raised to 1 or more, doesn't match,
    // so no timer starts.
    const int total = box ? box->maxTissuePaperNumber : 0;
    ++blownAway;
    MorvLib::Core::Logger::D::Info("L094: tissue " + std::to_string(blownAway) + " of " + std::to_string(total) + " is blown away");
    // Equality, not at-least, starts the timer on one event only: with a limit of 5, the fifth.
    if (blownAway != total) return;
    engine::AttachTimer(*this, endDelay, [this] { RequestEnd(); });
}

void TissuesBlownAwayEnd::RequestEnd() {
    if (endRequested) return;
    endRequested = true;
    // The flow is looked up when the delay is over, so the request goes to the flow current at
    // that moment.
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                   manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace Codes::Levels::L094::Gameplay
