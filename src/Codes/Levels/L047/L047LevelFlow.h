#pragma once
// The flow of the pool party. Its set-up (on "Entry"): Vickey's wait of vickeyWaitTimer seconds
// starts, AdamState is followed (the frame splits to splitClipVal while Adam grills and goes back
// to one panel when he walks; the grilling and swimming cameras are on while he grills or swims)
// and the conversation starts of the tables are counted ("L047_A0" achievementDelay seconds after
// the tryTalkCountForAchievement-th).
//
// When the wait is over Vickey sets out (MoveVickeyCommand) if Adam walks; otherwise readyToEnd
// is set and she sets out the moment he walks again. "Interaction" switches the interaction
// camera on; "End" clears its follow target, so the view stays where the talk is.
//
// The graph moves "Introduction" to "Interaction" after a time; "End" (Vickey reaches Adam) and
// "Exit" (the end of their talk) are Vickey's, so the graph does not time "End" -> "Exit".
//
// A state value that is none of EAdamState's is logged as an error and skipped.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L047/Container/InSwimPartyContainer.h"
#include "Codes/Levels/L047/InSwimPartyMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L047 {

class L047LevelFlow : public FlowMachine::LevelFlow<InSwimPartyMainActorController>, public Container::InSwimPartyContainerUser {
public:
    ENGINE_TYPE_NAME(L047LevelFlow)
    static constexpr int kLevelId = 10047;

    // Scene data.
    engine::Ref<engine::VirtualCamera> introCamera;
    engine::Ref<engine::VirtualCamera> interactionCamera;
    engine::Ref<engine::VirtualCamera> grillingCamera;
    engine::Ref<engine::VirtualCamera> swimmingCamera;
    float vickeyWaitTimer = 120.0f;
    float splitClipVal = 0.4f;
    float splitTime = 1.0f;
    int tryTalkCountForAchievement = 4;
    float achievementDelay = 3.0f;
    // Run time.
    bool readyToEnd = false;
    int tryTalkCount = 0;

    L047LevelFlow() { levelDataTableId = kLevelId; }

    // A split or un-split of the frame is running.
    bool InSplit() const { return cutsceneControl.IsInSplittingAnimation(); }

    // The handlers (public for tests).
    void OnVickeyWaitTimerElapsed();
    void OnAdamStateChanged(Container::EAdamState state);
    void OnConversationStarted();

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;

private:
    void PlayFrameSplit(bool split);
};

}  // namespace Codes::Levels::L047
