#pragma once
// The flow of the star-gazing night. Its set-up on "Entry" is empty. The shared hook runs first
// on every state (the state's log line, the "Entry" set-up); then "End" closes the manga frame
// to one panel (clip 1, one frame, 2 s), not awaited. Entering "Interaction" splits it (clip
// 0.4, two frames, 2 s, not awaited) through OnEnterInteractionState, which the scene binds to
// that state's entry.
//
// No code of the level moves a state or gives a do-nothing achievement: the scene's graph moves
// "Introduction" to "Interaction" a moment after the page has turned, "Interaction" to "End"
// after a set time of star gazing, and "End" to "Exit" once the ending has been seen.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L027/Container/StarGazeContainer.h"
#include "Codes/Levels/L027/StarGazeMainActorController.h"

namespace Codes::Levels::L027 {

class L027LevelFlow : public FlowMachine::LevelFlow<StarGazeMainActorController>, public Container::StarGazeContainerUser {
public:
    ENGINE_TYPE_NAME(L027LevelFlow)
    static constexpr int kLevelId = 10027;

    L027LevelFlow() { levelDataTableId = kLevelId; }

    void OnEnterInteractionState();

protected:
    void InitializeOnEntry() override {}
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L027
