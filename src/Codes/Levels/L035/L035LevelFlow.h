#pragma once
// The flow of the wait at the crossing light. Its set-up on "Entry" does nothing. The scene
// binds OnEnterInteractionState to the entry of "Interaction" (the cars' sequence starts, with
// no worker, and the frame splits to 0.6 in two frames over 2 s, not awaited),
// OnUpdateInteractionState to each frame of "Interaction" (the sequence advances by the frame's
// time; it stands still in every other state) and OnEnterEndState to the entry of "End" (nothing
// of the level's own).
//
// No code of the level moves the flow: the scene's graph moves "Introduction" to
// "Interaction", "Interaction" to "End" and "End" to "Exit" on its own conditions. The level
// gives no achievement; the shared do-nothing check stays (it unlocks only what the level's
// pause menu lists, and the level lists none).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L035/Container/WaitForLightContainer.h"
#include "Codes/Levels/L035/Gameplay/CarActionSequence.h"
#include "Codes/Levels/L035/WaitForLightMainActorController.h"

namespace Codes::Levels::L035 {

class L035LevelFlow : public FlowMachine::LevelFlow<WaitForLightMainActorController>, public Container::WaitForLightContainerUser {
public:
    ENGINE_TYPE_NAME(L035LevelFlow)
    static constexpr int kLevelId = 10035;
    static constexpr float kSplitClipValue = 0.6f;
    static constexpr float kSplitDuration = 2.0f;

    // Scene data.
    Gameplay::CarActionSequence carActionSequence;

    L035LevelFlow() { levelDataTableId = kLevelId; }

    // Bound by the scene to the state events of "Interaction" (entry and each frame) and "End".
    void OnEnterInteractionState();
    void OnUpdateInteractionState();
    void OnEnterEndState() {}

protected:
    void InitializeOnEntry() override {}
};

}  // namespace Codes::Levels::L035
