#pragma once
// The flow of sunset on a bench. Its set-up on "Entry" joins itself to the flow's state events:
// "Interaction" splits the screen into two frames at clipVal (0.35) over splitTime (1 s), not
// waited for; "End" sends CollapseAdamCommand (the figures collapse, the hand sinks). No
// component of the level moves the flow to "End": the scene's graph does.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L098/Container/WaitForSunsetContainer.h"
#include "Codes/Levels/L098/WaitForSunsetMainActorController.h"
#include "engine/async/Task.h"

namespace Codes::Levels::L098 {

class L098LevelFlow : public FlowMachine::LevelFlow<WaitForSunsetMainActorController>,
                      public Container::WaitForSunsetContainerUser,
                      public FlowMachine::IOnInteractionEnter,
                      public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(L098LevelFlow)
    static constexpr int kLevelId = 10098;

    float clipVal = 0.35f;
    float splitTime = 1.0f;

    L098LevelFlow() { levelDataTableId = kLevelId; }

    void OnInteractionEnter() override;
    void OnEndEnter() override;

protected:
    void InitializeOnEntry() override;

private:
    engine::Task<> RunCutsceneSplit();
};

}  // namespace Codes::Levels::L098
