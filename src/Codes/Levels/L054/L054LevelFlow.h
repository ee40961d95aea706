#pragma once
// The flow of the cracked screen. The level has no main actor: nobody walks or points, the
// screen is hit by the scene's hit driver (Gameplay/ScreenHitDriver.h) once a second while the
// level is in "Interaction". Its set-up on "Entry" does nothing of its own.
//
// No code of the level moves the flow: the scene's graph moves "Introduction" to "Interaction"
// after a fixed time, "Interaction" to "End" on the hit that shows the last crack line, and
// "End" to "Exit" after 3 s. The level gives no achievement and its pause menu lists none.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L054/Container/HitScreenContainer.h"

namespace Codes::Levels::L054 {

class L054LevelFlow : public FlowMachine::LevelFlow<Common::Characters::Base::LevelMainActorController>,
                      public Container::HitScreenContainerUser {
public:
    ENGINE_TYPE_NAME(L054LevelFlow)
    static constexpr int kLevelId = 10054;

    L054LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
};

}  // namespace Codes::Levels::L054
