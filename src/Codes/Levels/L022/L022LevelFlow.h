#pragma once
// The flow of Christmas night. On "Entry" it follows adamState (its current value at once): at
// the tree the frame splits in two (clip 0.66) so the hand shows beside the room; anywhere else
// it is one frame (clip 1); each change takes 1 s and stops a split still under way where it
// stands. Nothing else: the graph moves "Introduction" to "Interaction" on a short timer, and
// "End" (Santa Claus walking in) and "Exit" (the father, 3.5 s after his path) are triggered by
// Santa Claus's side (his count starts with the scene, not with "Interaction"). A triggered
// state is entered from any state, so a walk-in that came before "Interaction" still ends the
// level; the introduction lasts 1 s anyway. No achievement is given for doing nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"
#include "Codes/Levels/L022/WaitForGiftMainActorController.h"

namespace Codes::Levels::L022 {

class L022LevelFlow : public FlowMachine::LevelFlow<WaitForGiftMainActorController>, public Container::WaitForGiftContainerUser {
public:
    ENGINE_TYPE_NAME(L022LevelFlow)
    static constexpr int kLevelId = 10022;
    static constexpr float kSplitTime = 1.0f;
    static constexpr float kTreeClipValue = 0.66f;

    L022LevelFlow() { levelDataTableId = kLevelId; }

    void OnAdamStateChanged(Container::EAdamState state);

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L022
