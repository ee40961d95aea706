#pragma once
// The flow of the studio. "Entry" follows the model: Adam's state shows awakeCam (hidden only
// while he is Sleeping), the tracing game's shows lockTracingCam (Active, InAnimation) and hides
// it unlockCamDelay seconds after Asleep, and as long after the game's Inactive once it was up
// (the hand-back after the last picture); the split-screen event splits (0.0) or joins (1.0,
// awaited) the frame over 2 s, and the countdown's finish triggers "End" while the flow is in
// "Interaction". introSleepingCamDelay seconds into "Introduction" sleepingCam is shown.
//
// A split that fails logs the error and frees the frame's split again, so the level's later
// splits and joins still play.
//
// No code of the level moves the flow on: the scene's graph moves "Introduction" to
// "Interaction" after 3 s and "End" to "Exit" after 3 s.
#include <exception>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L091/AdamInStudioMainActorController.h"
#include "Codes/Levels/L091/Container/WaitInStudioContainer.h"
#include "engine/async/Task.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L091 {

class L091LevelFlow : public FlowMachine::LevelFlow<AdamInStudioMainActorController>, public Container::WaitInStudioContainerUser {
public:
    ENGINE_TYPE_NAME(L091LevelFlow)
    static constexpr int kLevelId = 10091;
    static constexpr float kSplitValue = 0.0f;
    static constexpr float kJoinValue = 1.0f;
    static constexpr float kSplitDuration = 2.0f;

    L091LevelFlow() { levelDataTableId = kLevelId; }

    // Scene data.
    engine::Ref<engine::VirtualCamera> sleepingCam;
    engine::Ref<engine::VirtualCamera> awakeCam;
    engine::Ref<engine::VirtualCamera> lockTracingCam;
    float introSleepingCamDelay = 2.0f;
    float unlockCamDelay = 2.0f;

    void OnAdamStateChanged(EAdamState adamState);
    void OnTracingGameStateChanged(ETracingGameState tracingGameState);
    void OnSplitScreen(const Container::Event::NotifySplitScreenArgs& e);
    void OnCountdownFinished();
    engine::Task<> PlayScreenSplit(bool split);
    // What a failed split does: the error's line and a free split control.
    void OnSplitFailed(const std::exception& error);

protected:
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}

private:
    engine::Task<> RunSplit(float value);
    void UnlockTracingCamLater();
    Container::Model::AdamInStudioModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L091
