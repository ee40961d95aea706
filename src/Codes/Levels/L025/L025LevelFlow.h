#pragma once
// The flow of the online shop. Its set-up on "Entry" is empty; entering "Introduction" hides the
// introduction camera's object (introCam).
//
// No code of the level moves a state or unlocks an achievement: the scene's graph moves
// "Introduction" to "Interaction" after a short delay, "Interaction" to "End" after a set time
// of browsing, and "End" to "Exit".
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L025/Container/WaitForOnlineShoppingContainer.h"
#include "Codes/Levels/L025/WaitForOnlineShoppingMainActor.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L025 {

class L025LevelFlow : public FlowMachine::LevelFlow<WaitForOnlineShoppingMainActor>, public Container::WaitForOnlineShoppingContainerUser {
public:
    ENGINE_TYPE_NAME(L025LevelFlow)
    static constexpr int kLevelId = 10025;

    // Scene data.
    engine::Ref<engine::Transform> introCam;

    L025LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
};

}  // namespace Codes::Levels::L025
