#pragma once
// The flow of the bus stop in winter. Its set-up on "Entry" follows the model's ViewState (the
// current value too, so "Entry" joins the screen to one frame at once): Split splits to two
// frames at clip 0.5, NotSplit joins to one frame at clip 1.0, each over 2 s, started and not
// awaited; a change while the frame still moves stops that move first, so the frame ends at the
// last view state.
//
// No code of the level moves the flow on: the scene's graph moves "Introduction" to
// "Interaction" after 3 s, "Interaction" to "End" 5 s after the fire burns with the screen
// joined again (the bus comes), and "End" to "Exit". The level gives no achievements.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L087/AdamWaitingForBusMainActorController.h"
#include "Codes/Levels/L087/Container/WaitingForBusContainer.h"

namespace Codes::Levels::L087 {

class L087MainLevelFlow : public FlowMachine::LevelFlow<AdamWaitingForBusMainActorController>,
                          public Container::WaitingForBusContainerUser {
public:
    ENGINE_TYPE_NAME(L087MainLevelFlow)
    static constexpr int kLevelId = 10087;
    static constexpr float kSplitClipValue = 0.5f;
    static constexpr float kJoinClipValue = 1.0f;
    static constexpr float kSplitDuration = 2.0f;

    L087MainLevelFlow() { levelDataTableId = kLevelId; }

    // The handler of ViewState (public for tests).
    void OnViewStateChanged(EViewState state);

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}

private:
    Container::Model::AdamWaitingForBusModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L087
