#pragma once
// The flow of the midlife crisis. On "Entry" it follows adamState (its current value skipped)
// and listens for end requests. "Introduction": introSplitDelay later the introduction's split
// (clip 0, two frames); when it is over the sheep game is switched On and "Interaction" follows
// enterInteractionDelay later. Adam getting up switches every minigame Off (Sheep, Tightrope,
// Snail, Baby) and splits to clip 1; lying down switches the sheep game On and splits to clip 0.
// Every split takes kSplitDuration. An end request while a split of PlayStateSplit runs waits for
// it (readyToEnd); otherwise "End" comes at once. End requests are taken only in "Interaction":
// the sky or the sheep count asking again after the level has ended changes nothing (no second
// "End", no second transition). "End" plays the closing split (clip 1, one frame, not awaited);
// "End" -> "Exit" is the graph's. The achievements come from the level's components, none from
// doing nothing.
#include <functional>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"
#include "Codes/Levels/L084/MidlifeCrisisMainActorController.h"
#include "engine/async/Task.h"

namespace Codes::Levels::L084 {

class L084LevelFlow : public FlowMachine::LevelFlow<MidlifeCrisisMainActorController>, public Container::MidlifeCrisisContainerUser {
public:
    ENGINE_TYPE_NAME(L084LevelFlow)
    static constexpr int kLevelId = 10084;
    static constexpr float kSplitDuration = 2.0f;

    // Scene data.
    float introSplitDelay = 2.0f;
    float enterInteractionDelay = 3.0f;
    // Run time.
    bool readyToEnd = false;

    L084LevelFlow() { levelDataTableId = kLevelId; }

    bool CutsceneSplitting() const { return cutsceneControl.IsInSplittingAnimation(); }
    void StartIntroSplit();
    void OnIntroSplitDone();
    void EnterInteraction();
    void OnAdamStateChanged(EAdamState adamState);
    engine::Task<> PlayStateSplit(float targetClip, std::function<void()> onComplete = {});
    void OnTryEndLevel();

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L084
