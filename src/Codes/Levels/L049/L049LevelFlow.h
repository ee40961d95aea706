#pragma once
// The flow of the video call. Its set-up hook (on "Entry") does nothing of its own: the main actor
// counts the call and triggers "End" (45 s after it started, or right after a pumpkin moment that
// runs then), and the phone and Johnny join the flow's state events themselves.
//
// "Introduction" -> "Interaction" (1 s) and "End" -> "Exit" (3 s) are the graph's own moves: no
// code of the level makes them.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L049/Container/WaitForVideoCallContainer.h"
#include "Codes/Levels/L049/WaitForVideoCallMainActorController.h"

namespace Codes::Levels::L049 {

class L049LevelFlow : public FlowMachine::LevelFlow<WaitForVideoCallMainActorController>,
                      public Container::WaitForVideoCallContainerUser {
public:
    ENGINE_TYPE_NAME(L049LevelFlow)
    static constexpr int kLevelId = 10049;

    L049LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
};

}  // namespace Codes::Levels::L049
