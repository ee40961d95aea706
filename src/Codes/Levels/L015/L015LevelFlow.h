#pragma once
// The flow of the final exam. It adds nothing to the shared level flow: no set-up on "Entry",
// no state hooks, no music. The scene's graph moves "Introduction" to "Interaction" and "End" to
// "Exit"; the level's end comes from the scene too (FinalEndsEndingController: when the teacher
// has handed out the last paper, or a while after she scolds Adam). The level has no
// achievements, so none is given for doing nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L015/Container/FinalEndsContainer.h"
#include "Codes/Levels/L015/FinalEndsMainActorController.h"

namespace Codes::Levels::L015 {

class L015LevelFlow : public FlowMachine::LevelFlow<FinalEndsMainActorController>, public Container::FinalEndsContainerUser {
public:
    ENGINE_TYPE_NAME(L015LevelFlow)
    static constexpr int kLevelId = 10015;

    L015LevelFlow() { levelDataTableId = kLevelId; }

    // For the scene's per-state events; does nothing.
    void OnUpdateInteractionState() {}

protected:
    void InitializeOnEntry() override {}
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L015
