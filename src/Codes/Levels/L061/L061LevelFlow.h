#pragma once
// The flow of the haircut. Its set-up on "Entry" does nothing of its own: the hand cuts the hair
// (HaircutMainActorController) and no code of the level moves the flow. The scene's graph moves
// "Introduction" to "Interaction" after a fixed time, "Interaction" to "End" when no uncut
// triangle of hair is left or after 60 s, and "End" to "Exit" after 3 s. The level gives no
// achievement and its pause menu lists none.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L061/Container/HaircutContainer.h"
#include "Codes/Levels/L061/HaircutMainActorController.h"

namespace Codes::Levels::L061 {

class L061LevelFlow : public FlowMachine::LevelFlow<HaircutMainActorController>, public Container::HaircutContainerUser {
public:
    ENGINE_TYPE_NAME(L061LevelFlow)
    static constexpr int kLevelId = 10061;

    L061LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
};

}  // namespace Codes::Levels::L061
