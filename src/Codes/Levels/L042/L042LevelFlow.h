#pragma once
// The flow of the reply level. It has nothing of its own: every part of the level joins the
// flow itself. The chat sends "End" once Jessie's reply has come and Adam holds his phone;
// "Introduction" -> "Interaction" (1 s) and "End" -> "Exit" (2 s) are the graph's own moves.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L042/Container/WaitForMessageContainer.h"
#include "Codes/Levels/L042/WaitForMessageMainActorController.h"

namespace Codes::Levels::L042 {

class L042LevelFlow : public FlowMachine::LevelFlow<WaitForMessageMainActorController>, public Container::WaitForMessageContainerUser {
public:
    ENGINE_TYPE_NAME(L042LevelFlow)
    static constexpr int kLevelId = 10042;
    L042LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L042
