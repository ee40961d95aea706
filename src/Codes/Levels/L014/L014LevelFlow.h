#pragma once
// The flow of the study evening. "Entry" registers the level-state listener ("End state" is
// logged when End is announced; nothing in the level announces it). The scene binds
// OnEnterInteraction to the enter stage of "Interaction": it starts the two-frame split (clip
// value 0 over 2 s, not awaited) and announces Interaction at once, which starts the darkness
// cycle.
//
// The intro controller moves "Introduction" to "Interaction" after its timer, the darkness cycle
// moves "Interaction" to "End" after its last phase, and the graph moves "End" to "Exit". No
// achievement is given for doing nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L014/Container/StudyFinalContainer.h"
#include "Codes/Levels/L014/StudyFinalMainActorController.h"

namespace Codes::Levels::L014 {

class L014LevelFlow : public FlowMachine::LevelFlow<StudyFinalMainActorController>, public Container::StudyFinalContainerUser {
public:
    ENGINE_TYPE_NAME(L014LevelFlow)
    static constexpr int kLevelId = 10014;

    // The split of the interaction: the frame's clip value and the time it takes.
    float interactionClipValue = 0.0f;
    float interactionSplitTime = 2.0f;

    L014LevelFlow() { levelDataTableId = kLevelId; }
    // Commands go through the container user's Send (LevelFlow's own Send does the same).
    using Container::StudyFinalContainerUser::Send;

    void OnEnterInteraction();
    void OnLevelStateChanged(const Container::Event::NotifyLevelStateChangeArgs& args);

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L014
