#pragma once
// The flow of the sleepless night. Its set-up (on "Entry"), in order: nightTimer = nightTimerMax;
// the frame layout followed from OnBedStatus (OnBed splits the frame at 0.54, the bed's panel on
// the left; OnGround shows the room's panel alone; Intro does nothing), the panel position
// followed from IsJohnnySnoring (cutscene2 slides to cutscene2SnoringSplitX), and the morning
// followed from IsMorning (the room's panel alone, and 5 s later "L037_A2" and "End").
//
// The layout is never changed before "Interaction": entering it sets isInteractionStarted and
// lies Adam down (ChangeOnBedStatusCommand(OnBed)). Each layout stops the frame's running moves
// where they are and moves the split and cutscene2 over TransitionDuration (2 s).
//
// Every frame of "Interaction" while Adam is up and the night lasts, the frame time is taken from
// nightTimer; the frame in which it drops below 0 sends ChangeMorningCommand. The timer is never
// reset, so the night is the time Adam spends out of bed in all.
//
// "Introduction" -> "Interaction" (1 s) and "End" -> "Exit" (3 s) are the graph's own moves.
// The flow unlocks no do-nothing achievement (the level's are all its components' and this one's
// morning).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L037/Container/WaitInsomniaContainer.h"
#include "Codes/Levels/L037/InsomniaMainActorController.h"
#include "engine/core/Ref.h"

class FrameOutlineGroupControl;

namespace Codes::Levels::L037 {

class L037LevelFlow : public FlowMachine::LevelFlow<InsomniaMainActorController>, public Container::WaitInsomniaContainerUser {
public:
    ENGINE_TYPE_NAME(L037LevelFlow)
    static constexpr int kLevelId = 10037;
    static constexpr float kSplitPosition = 0.54f;
    static constexpr float kMorningToEnd = 5.0f;

    // Scene data.
    engine::Ref<FrameOutlineGroupControl> frameOutlineControl;
    float cutscene2SnoringSplitX = 0.0f;
    // The length of the night, counted while Adam is out of bed; the scene sets it.
    float nightTimerMax = 0.0f;
    // Run time.
    float nightTimer = 0.0f;
    bool isInteractionStarted = false;

    L037LevelFlow() { levelDataTableId = kLevelId; }

    // The handlers (public for tests).
    void ApplyFrameLayout(bool split);
    void OnJohnnySnoringChanged(bool snoring);
    void OnMorningChanged(bool morning);

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void OnStateUpdated(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L037
