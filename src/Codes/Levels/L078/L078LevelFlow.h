#pragma once
// The flow of the fever level. On "Entry" it listens to the minigames' start and end
// (NotifyPlayArcadeGameArgs) and then follows LevelStage (at once with None); entering
// "Interaction" sets Awake1.
//
// Each stage splits the frame over TransitionDuration: the awake stages to awakeClipValue, None
// and the dreams to fullClipValue. Awake1 to Awake3 set the next dream 10 to 15 s later (drawn
// afresh each time, the next stage fixed when the timer is set); Awake4 sends "End" to the game
// manager's current flow TransitionDuration later, the level's only end. A minigame's start
// splits the frame to arcadeClipValue, its end puts the full frame back 1 s later.
//
// "Introduction" -> "Interaction" and "End" -> "Exit" are the graph's own moves.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L078/Container/WaitFeverContainer.h"
#include "Codes/Levels/L078/WaitFeverMainActorController.h"

class FrameOutlineGroupControl;

namespace Codes::Levels::L078 {

class L078LevelFlow : public FlowMachine::LevelFlow<WaitFeverMainActorController>, public Container::WaitFeverContainerUser {
public:
    ENGINE_TYPE_NAME(L078LevelFlow)
    static constexpr int kLevelId = 10078;

    // Scene data.
    float arcadeClipValue = 0.5f;
    float fullClipValue = 1.0f;
    float awakeClipValue = 0.77f;

    L078LevelFlow() { levelDataTableId = kLevelId; }

    void SplitFrameTo(float clipValue);
    void ResetFrameSplit() { SplitFrameTo(fullClipValue); }
    void OnLevelStageChanged(ELevelStage stage);
    void OnPlayArcadeGame(const Container::Event::NotifyPlayArcadeGameArgs& e);

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    // The level's achievements all come from its minigames: doing nothing unlocks none.
    void RegisterDoNothingCallbacks() override {}

private:
    float TransitionDuration();
};

}  // namespace Codes::Levels::L078
