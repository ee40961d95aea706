#pragma once
// The flow of the hospital corridor. On "Entry" it sets the surgery clock, flips the frame's
// stencil masks once and follows the model's AdamState (the window look splits the screen at
// lookClipVal, any other state joins it) and StasisCount ("L088_A3" at stasisRequirement).
// "Introduction" moves itself to "Interaction" after introTime. In "Interaction" the clock runs
// down: the bands are tested from the lowest up and at most one command goes out a frame, so a
// frame that jumps over a band never sends its command. At 0 the flow triggers "End".
//
// The level's graph has no move out of "End": the fade to black triggers "Exit". A second hand-over
// to the next scene (an "Exit" entered again) is ignored, so only one page transition runs.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "Codes/Levels/L088/DadInHospitalMainActorController.h"
#include "engine/async/Task.h"

namespace Codes::Levels::L088 {

class L088LevelFlow : public FlowMachine::LevelFlow<DadInHospitalMainActorController>,
                      public Container::DadInHospitalContainerUser {
public:
    ENGINE_TYPE_NAME(L088LevelFlow)
    static constexpr int kLevelId = 10088;

    float introTime = 2.0f;
    int stasisRequirement = 2;
    float surgeryWaitingTime = 90.0f;
    float midBeatThreshold = 60.0f;
    float lowBeatThreshold = 30.0f;
    float flatBeatThreshold = 10.0f;
    float forceOpenEyelidThreshold = 5.0f;
    float lookClipVal = 0.7f;
    float splitTime = 1.0f;

    float surgeryTimeLeft = 0.0f;
    bool lowerToMid = false;
    bool lowerToLow = false;
    bool lowerToFlat = false;
    bool forceOpened = false;
    bool isSplit = false;

    L088LevelFlow() { levelDataTableId = kLevelId; }

    // One frame of the surgery clock (the body of OnStateUpdated in "Interaction").
    void StepSurgeryClock(float deltaTime);
    void OnAdamStateChanged(EAdamState state);
    void OnStasisCountChanged(int count);
    void TransitToLevel() override;
    // Whether the hand-over to the next scene has been made.
    bool HasTransited() const { return transited_; }

protected:
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void OnStateUpdated(MorvLib::FStateMachine::IState& state) override;
    void InitializeOnEntry() override;

private:
    engine::Task<> SplitCutsceneAsync(float clipVal, bool isInTwoFrames);
    Container::Model::DadInHospitalModel* model_ = nullptr;
    bool transited_ = false;
};

}  // namespace Codes::Levels::L088
