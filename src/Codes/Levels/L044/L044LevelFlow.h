#pragma once
// The flow of the subway ride. Its set-up (on "Entry") gives the stop sequence a completion
// action that does nothing and starts it; the sequence advances by the frame's time only while
// the flow is in "Interaction", so its start delay and stops count from the first frame of
// "Interaction". No code of the level moves the flow: the scene's graph moves "Introduction" to
// "Interaction", "Interaction" to "End" 3 s after the ride has completed, and "End" to "Exit".
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L044/Container/WaitInSubwayContainer.h"
#include "Codes/Levels/L044/Gameplay/SubwayRide.h"
#include "Codes/Levels/L044/WaitInSubwayMainActorController.h"

namespace Codes::Levels::L044 {

class L044LevelFlow : public FlowMachine::LevelFlow<WaitInSubwayMainActorController>, public Container::WaitInSubwayContainerUser {
public:
    ENGINE_TYPE_NAME(L044LevelFlow)
    static constexpr int kLevelId = 10044;

    // Scene data.
    Gameplay::SubwayActionSequence subwayActionSequence;

    L044LevelFlow() { levelDataTableId = kLevelId; }

    // The fight game's container goes with the level's own, so a replay starts no fight.
    void OnDestroy() override;

protected:
    void InitializeOnEntry() override;
    void OnStateUpdated(MorvLib::FStateMachine::IState& state) override;
};

}  // namespace Codes::Levels::L044
