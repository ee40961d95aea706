/*
 * Counts the level's time down and asks for "End" when it runs out. Counting begins in the "Entry"
 * callback or, failing that, in an update that finds this scene's flow already running. Two flags
 * hold the state: counting_ while time runs, endSent_ once it is over, and the second keeps either
 * start from happening again.
 */
#include "Codes/Levels/L071/Container/ViewController/ResolutionCountdownTowerController.h"

#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L071::Container::ViewController {

using Defines = FlowMachine::StateMachineDefaultDefines;

void ResolutionCountdownTowerController::Start() {
    currentTime = initialTime;
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void ResolutionCountdownTowerController::OnEntryEnter() {
    // Makes a callback that arrives after Update has already started the count harmless.
    if (counting_ || endSent_) return;
    counting_ = true;
}

void ResolutionCountdownTowerController::Update() {
    if (!counting_ && !endSent_) {
        // Wired too late for "Entry"'s callback: count from the first update that finds the flow
        // under way, so the level still ends.
        auto* manager = Modules::GameManager::InstanceOrNull();
        auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
        // The scene comparison keeps a current flow that belongs to another scene from starting
        // this tower. A flow already at "End" or "Exit" does not start it either.
        if (flow && flow->FlowComponent().gameObject().scene() == gameObject().scene() &&
            (flow->IsInState(Defines::Entry) || flow->IsInState(Defines::Introduction) || flow->IsInState(Defines::Interaction)))
            counting_ = true;
        else
            return;
    }
    if (counting_) TickCountdown(engine::Time::deltaTime());
}

std::string ResolutionCountdownTowerController::DisplayFor(float secondsLeft) {
    if (secondsLeft <= 0.0f) return "0";
    // Rounding up gives "145" for 144.5 and "1" for 0.2, so "0" appears only when the time is
    // really over.
    return std::to_string(static_cast<long>(std::ceil(secondsLeft)));
}

void ResolutionCountdownTowerController::TickCountdown(float deltaTime) {
    if (!counting_) return;
    currentTime -= deltaTime;
    Show(DisplayFor(currentTime));
    if (currentTime > 0.0f) return;
    // Both flags are settled before the send, so a tick or callback caused by the command cannot
    // send "End" twice.
    counting_ = false;
    if (endSent_) return;
    endSent_ = true;
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(Defines::End, manager ? manager->GetCurrentFlow() : nullptr));
}

void ResolutionCountdownTowerController::Show(const std::string& text) {
    // The text changes about once a second while ticks come each frame; equal text is not set
    // again.
    if (text == shown_) return;
    shown_ = text;
    if (auto* t = towerText.get()) t->SetText(shown_);
}

}  // namespace Codes::Levels::L071::Container::ViewController
