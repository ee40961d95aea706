#pragma once
// The flow of the New Year countdown. The frame is a pair of manga panels moved by the
// cutscene control, chosen by Adam's state: split 1 then the walking tilt (lookingTilt) while he
// walks, 0.0001 while he looks or is down in the sewer, the steep sewerTilt while he falls in.
//
// "Entry": follows AdamState (its current value at once: the level opens with the looking
// split), NotifyFinishCountdownArgs and NotifyChangeFrameTiltArgs. "Introduction": showTowerTime
// (2 s) later the tower camera is hidden; introSplitDelay (4 s) later the split to 0 runs
// (splitTime, 1 s) and then the flow moves itself to "Interaction" — a split that fails is
// logged as a warning and "Interaction" still comes, so the level never hangs there.
// "Interaction": Adam walks. The countdown's FinishCountdownCommand moves the flow to "End" in
// the first frame in which no fall into the sewer is under way (`falling`, set by the tilt and
// cleared only by the looking split's end). "End": once no split runs, the looking split, and
// unlockClearViewAchievementDelay (2 s) later "L029_A2" when its status is saved and not
// achieved — on every finished play, wherever Adam stands. "Exit" is the authored graph's.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L029/Container/WaitForCountdownContainer.h"
#include "Codes/Levels/L029/WaitForCountdownMainActorController.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L029 {

class L029LevelFlow : public FlowMachine::LevelFlow<WaitForCountdownMainActorController>, public Container::WaitForCountdownContainerUser {
public:
    ENGINE_TYPE_NAME(L029LevelFlow)
    static constexpr int kLevelId = 10029;

    // Scene data.
    engine::Ref<engine::GameObject> towerCam;
    float showTowerTime = 2.0f;
    float introSplitDelay = 4.0f;
    float lookingTilt = 0.15f;
    float sewerTilt = 5.2f;
    float splitTime = 1.0f;
    float changeTiltTime = 0.01f;
    float unlockClearViewAchievementDelay = 2.0f;
    // Run time: from Adam's step onto the sewer until the next looking split has finished.
    bool falling = false;

    L029LevelFlow() { levelDataTableId = kLevelId; }

    bool IsCutsceneInAnimation() const { return cutsceneControl.IsInSplittingAnimation(); }
    // Whether the flow waits for a landing before "End", or for a split before the end view.
    bool IsWaitingForLanding() const { return waitingForLanding_; }
    bool IsWaitingForEndSplit() const { return waitingForEndSplit_; }

    // The handlers (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void OnFinishCountdown();
    void OnChangeFrameTilt();

    void Update() override;

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}

private:
    engine::Task<> SplitToWalkingView();
    engine::Task<> SplitToLookingView();
    engine::Task<> SplitAndStartInteraction();
    void ScheduleClearViewAchievement();
    void TiltFrame(float tilt);

    bool waitingForLanding_ = false;
    bool waitingForEndSplit_ = false;
};

}  // namespace Codes::Levels::L029
