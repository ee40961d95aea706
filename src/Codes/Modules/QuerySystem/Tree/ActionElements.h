#pragma once
// The query's actions (their Execute is in Gameplay/Execution/ActionElements.cpp).
#include "Codes/Modules/QuerySystem/Tree/QueryElements.h"

namespace Codes::Modules::QuerySystem::Tree {

// Quits the application; completes at once.
class QuitGameActionElement : public ActionElement {
public:
    engine::Task<> Execute() override;
};

// Sends TransitLevelCommand for the current level flow; completes at once, without waiting for
// the transition.
class TransitionActionElement : public ActionElement {
public:
    engine::Task<> Execute() override;
};

// Shows the level's record time on the timer panel for 5 s of game time, then closes it.
class ShowLevelSummaryActionElement : public ActionElement {
public:
    engine::Task<> Execute() override;
};

}  // namespace Codes::Modules::QuerySystem::Tree
