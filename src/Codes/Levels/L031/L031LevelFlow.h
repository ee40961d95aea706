#pragma once
// The flow of the admission e-mail. Its state-entered hook replaces the shared one entirely: it
// writes no state-entry line and runs no set-up on "Entry". On "Interaction" the frame splits
// into two panels (0.735, two frames, over 2 s: the phone on the left, Adam and his parents on
// the right); 0.5 s after "End" the panels join again (0, one frame, over 2 s), on a timer bound
// to the flow's object. The splits are started and not awaited.
//
// No code of the level moves "Introduction" to "Interaction" or "End" to "Exit": the scene's
// graph does both on timers. The pointer moves the level to "End" once it has clicked the
// admission notice. No achievement is given for doing nothing: the level's belong to its
// components.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"
#include "Codes/Levels/L031/WaitForAdmissionNoticeMainActorController.h"

namespace Codes::Levels::L031 {

class L031LevelFlow : public FlowMachine::LevelFlow<WaitForAdmissionNoticeMainActorController>, public Container::WaitForAdmissionNoticeContainerUser {
public:
    ENGINE_TYPE_NAME(L031LevelFlow)
    static constexpr int kLevelId = 10031;
    static constexpr float kSplitValue = 0.735f;
    static constexpr float kSplitDuration = 2.0f;
    static constexpr float kJoinDelay = 0.5f;

    L031LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L031
