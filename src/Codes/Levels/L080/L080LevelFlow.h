#pragma once
// The flow of the hospital waiting room. Its set-up (on "Entry") sets the operation's time left and
// follows the model's AdamState (the current value too: Walking on a fresh model plays a one-frame
// split, which logs "L080: the split to <clip value> is over" and sends FinishCutsceneSplitCommand
// splitTime later). Entering "Introduction" arms the hidden phone's ring timer (hiddenPhoneRingDelay,
// bound to the flow's object).
//
// Each Adam state: Sitting changes nothing; Walking closes the split (to 0 and flipping the stencil
// back once it has settled after a look through the door, else to 1); Looking flips the stencil at
// once (the clip value inverted) and splits to lookThroughDoorClipVal in two frames; Meditating
// marks the hidden phone's ring as wanted and splits to lookAtPhoneClipVal. Every split request
// ends in one FinishCutsceneSplitCommand, also when the cutscene control was busy (the request
// then completes at once); after it a set readyToEnd triggers "End".
//
// While in "Interaction" with the operation InProgress the countdown runs on scaled time; once it
// is out and no split runs, the operation is Complete and "End" follows at once, or, with Adam
// looking through the door, after the split back that sending him Walking plays. "Entry" ->
// "Introduction" is the outside trigger; the level's code triggers "Interaction" (Adam's intro
// walk), "End" (here) and "Exit" (the door's doctor).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L080/AdamInHospitalMainActorController.h"
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "engine/async/Task.h"

namespace Codes::Levels::L080 {

class L080LevelFlow : public FlowMachine::LevelFlow<AdamInHospitalMainActorController>, public Container::WaitInHospitalContainerUser {
public:
    ENGINE_TYPE_NAME(L080LevelFlow)
    static constexpr int kLevelId = 10080;

    // Scene data.
    float lookThroughDoorClipVal = 0.2f;
    float lookAtPhoneClipVal = 0.6f;
    float splitTime = 1.0f;
    float operationTime = 120.0f;
    float hiddenPhoneRingDelay = 80.0f;
    // Run time.
    float operationTimeLeft = 0.0f;
    bool flipped = false;
    bool readyToEnd = false;
    bool useHiddenPhoneRing = false;

    L080LevelFlow() { levelDataTableId = kLevelId; }

    void OnAdamStateChanged(Container::EAdamState adamState);
    // Starts the split task; nobody waits for it.
    void PlaySplit(float clipVal, bool isInTwoFrames, bool flipOnComplete);
    void RingHiddenPhone();

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void OnStateUpdated(MorvLib::FStateMachine::IState& state) override;

private:
    engine::Task<> RunSplit(float clipVal, bool isInTwoFrames, bool flipOnComplete);
    void RunOperationCountdown();
    // No level flow of the hospital unlocks an achievement: doing nothing gives none.
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L080
