#pragma once
// The flow of the goalkeeper level. It starts nothing and subscribes nothing of its own on
// "Entry": the level's components join by themselves. The scene's graph moves "Introduction" to
// "Interaction" and "End" to "Exit"; the main actor sends "End" after the rival's last kick.
// Every achievement of the level belongs to a component; none is given for doing nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L012/Container/GoalkeeperContainer.h"
#include "Codes/Levels/L012/GoalkeeperMainActorController.h"

namespace Codes::Levels::L012 {

class L012LevelFlow : public FlowMachine::LevelFlow<GoalkeeperMainActorController>, public Container::GoalkeeperContainerUser {
public:
    ENGINE_TYPE_NAME(L012LevelFlow)
    static constexpr int kLevelId = 10012;

    L012LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L012
