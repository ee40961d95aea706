#pragma once
// The flow of the video call. One second after "Introduction" is entered it logs "Intro" and
// starts the frame's split to clip 1 over 2 s (one frame, not awaited). Its set-up on "Entry"
// does nothing. The hand triggers "End" when the call connects; the scene's graph moves
// "Introduction" to "Interaction" after 3.5 s (the 1 s wait and the 2 s split, then half a
// second) and "End" to "Exit" after 3 s.
//
// The level's three achievements belong to its components (Vickey's hand, the cat ear, the face
// dance), so the flow adds no do-nothing one.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L104/CeremonyInvitationMainActorController.h"
#include "Codes/Levels/L104/Container/CeremonyInvitationContainer.h"

namespace Codes::Levels::L104 {

class L104LevelFlow : public FlowMachine::LevelFlow<CeremonyInvitationMainActorController>,
                      public Container::CeremonyInvitationContainerUser {
public:
    ENGINE_TYPE_NAME(L104LevelFlow)
    static constexpr int kLevelId = 10104;
    static constexpr float kSplitWait = 1.0f;
    static constexpr float kSplitDuration = 2.0f;

    L104LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
    void RegisterDoNothingCallbacks() override {}
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
};

}  // namespace Codes::Levels::L104
