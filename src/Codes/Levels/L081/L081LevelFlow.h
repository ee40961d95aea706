#pragma once
// The flow of the cradle level. Its set-up on "Entry" starts the two music events (8100002, then
// 8100001) on the music emitter; nothing of the level stops them. The scene binds
// OnEnterInteractionState to the entry of "Interaction": it starts the stories. The baby's sleep
// sends "End"; the scene's graph moves "Introduction" to "Interaction" after the introduction and
// "End" to "Exit". The level's achievements come from the baby and the cockroach: doing nothing
// unlocks none.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L081/Container/ShakeCradleContainer.h"
#include "Codes/Levels/L081/CradleMainActorController.h"

namespace Codes::Levels::L081 {

class L081LevelFlow : public FlowMachine::LevelFlow<CradleMainActorController>, public Container::ShakeCradleContainerUser {
public:
    ENGINE_TYPE_NAME(L081LevelFlow)
    static constexpr int kLevelId = 10081;

    L081LevelFlow() { levelDataTableId = kLevelId; }

    // Bound by the scene to the entry of "Interaction".
    void OnEnterInteractionState();

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L081
