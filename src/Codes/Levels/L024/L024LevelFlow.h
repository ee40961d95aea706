#pragma once
// The flow of hide and seek. Its state-entered hook replaces the shared one entirely: it writes
// no state-entry line and runs no set-up on "Entry". On "Interaction" the frame splits into two
// panels (0.72, Adam's view on the left and his figure on the right, over 2 s); on "End" the
// panels join again (0, the figure fills the frame, over 2 s). Nothing else: the countdown
// bubble is what moves the level to "End".
//
// The graph moves "Introduction" to "Interaction" and "End" to "Exit" on timers (no code does
// either). No achievement is given for doing nothing: the three belong to Adam and his figure.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L024/Container/WaitInHideSeekContainer.h"
#include "Codes/Levels/L024/WaitInHideSeekMainActor.h"

namespace Codes::Levels::L024 {

class L024LevelFlow : public FlowMachine::LevelFlow<WaitInHideSeekMainActor>, public Container::WaitInHideSeekContainerUser {
public:
    ENGINE_TYPE_NAME(L024LevelFlow)
    static constexpr int kLevelId = 10024;
    static constexpr float kSplitValue = 0.72f;
    static constexpr float kSplitDuration = 2.0f;

    L024LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L024
