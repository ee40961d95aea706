#pragma once
// The flow of the wait for the fireworks. In "Interaction" the countdown (initialTimeUntilFireworks,
// 300 s) runs while no split animation plays; at 0 it triggers "End". "End" plays the launch
// script: each launch after its fireDelay (counted from the previous one, the first from "End"),
// its target read at launch time; exitDelay (3 s) after the last, "Exit".
//
// Adam's state picks the view: Walking and OnRoof split to the full frame (not waited for),
// Climbing splits to the climbing view and then shows Adam's climbing camera; Johnny's camera
// shows while he is the active climber. A spotted climber: the spotted camera over him and, after
// fadeoutDelay, the white fade that undoes his last step. Further spots are ignored until that
// fade has undone the step, so one sequence undoes one step.
//
// "Introduction" -> "Interaction" is the scene graph's own move after a fixed time (no code of
// the level makes it); the flow makes "End" and "Exit".
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L062/Container/WaitForFireworksContainer.h"
#include "Codes/Levels/L062/WaitForFireworksMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L062 {

class L062LevelFlow : public FlowMachine::LevelFlow<WaitForFireworksMainActorController>, public Container::WaitForFireworksContainerUser {
public:
    ENGINE_TYPE_NAME(L062LevelFlow)
    static constexpr int kLevelId = 10062;

    struct LaunchOrder {
        int fireworkId = 0;
        engine::Ref<engine::Transform> target;
        float fireDelay = 0;
    };

    // Scene data.
    engine::Ref<engine::GameObject> adamClimbingCam, johnnyClimbingCam, spottedCam, roofCam, endingCam;
    std::vector<LaunchOrder> launchOrders;
    float splitTime = 1;
    float fadeoutDelay = 2;
    float initialTimeUntilFireworks = 300;
    float exitDelay = 3;
    // Run time.
    float timeUntilFireworks = 0;
    int launchOrderIndex = 0;
    bool spottedSequence = false;
    bool warnedNoFirework = false;  // a launch nobody hears is told once, at Warning

    L062LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void OnStateUpdated(MorvLib::FStateMachine::IState& state) override;

private:
    void OnAdamStateChanged(Container::EAdamState state);
    void LaunchNextFirework();
};

}  // namespace Codes::Levels::L062
