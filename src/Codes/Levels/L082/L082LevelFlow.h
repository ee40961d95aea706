#pragma once
// The flow of the match-girl story: the shared flow with nothing of its own on "Entry". The
// match lit on "Interaction" ends the level when it has burnt out; "Introduction" ->
// "Interaction" and "End" -> "Exit" are the graph's own moves. The level's achievements all come
// from what the player does: doing nothing unlocks none.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L082/Container/InStoryContainer.h"
#include "Codes/Levels/L082/InStoryMainActorController.h"

namespace Codes::Levels::L082 {

class L082LevelFlow : public FlowMachine::LevelFlow<InStoryMainActorController>, public Container::InStoryContainerUser {
public:
    ENGINE_TYPE_NAME(L082LevelFlow)
    static constexpr int kLevelId = 10082;

    L082LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L082
