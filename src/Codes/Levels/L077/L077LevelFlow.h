#pragma once
// The flow of the laundry level. Its set-up on "Entry" does nothing of its own; the scene's graph
// moves "Introduction" to "Interaction" after the introduction and "End" to "Exit"; "End" comes
// from the cloth group, the first frame in which every piece is dry. The level gives no
// achievement and its pause menu lists none.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L077/AdamNakedMainActorController.h"
#include "Codes/Levels/L077/Container/WaitClothDryContainer.h"

namespace Codes::Levels::L077 {

class L077LevelFlow : public FlowMachine::LevelFlow<AdamNakedMainActorController>, public Container::WaitClothDryContainerUser {
public:
    ENGINE_TYPE_NAME(L077LevelFlow)
    static constexpr int kLevelId = 10077;

    L077LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
};

}  // namespace Codes::Levels::L077
