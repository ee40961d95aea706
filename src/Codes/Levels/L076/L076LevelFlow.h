#pragma once
// The flow of the fishing level. Its set-up on "Entry" does nothing of its own (no music, no
// subscription), and no code of the level moves the flow: the scene's graph moves "Introduction"
// to "Interaction" after the introduction, "Interaction" to "End" after 90 s and "End" to "Exit"
// after 3 s. The level gives no achievement and its pause menu lists none.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L076/Container/FishingContainer.h"
#include "Codes/Levels/L076/FishingMainActorController.h"

namespace Codes::Levels::L076 {

class L076LevelFlow : public FlowMachine::LevelFlow<FishingMainActorController>, public Container::FishingContainerUser {
public:
    ENGINE_TYPE_NAME(L076LevelFlow)
    static constexpr int kLevelId = 10076;

    L076LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
};

}  // namespace Codes::Levels::L076
