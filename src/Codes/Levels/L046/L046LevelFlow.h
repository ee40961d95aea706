#pragma once
// The flow of the wine party. Its set-up (on "Entry") follows IsAdamDrinking for the flow's
// lifetime: the value at once (false), then every change. Drinking splits the frame at 0.65 over
// TransitionDuration and slides the drinking view (cutscene2) to cutscene2SplitX; not drinking
// shows one panel (the split back to the left) and slides it to cutscene2EndX. Each change first
// stops the frame's running moves where they are; the view's slide is not stopped.
//
// The flow has no other work: "Introduction" -> "Interaction" (1 s) and "End" -> "Exit" (4 s)
// are the graph's own moves, and "End" comes from Adam once he has thrown up.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L046/Container/PartyDrinkContainer.h"
#include "Codes/Levels/L046/PartyDrinkMainActorController.h"
#include "engine/core/Ref.h"

class FrameOutlineGroupControl;

namespace Codes::Levels::L046 {

class L046LevelFlow : public FlowMachine::LevelFlow<PartyDrinkMainActorController>, public Container::PartyDrinkContainerUser {
public:
    ENGINE_TYPE_NAME(L046LevelFlow)
    static constexpr int kLevelId = 10046;
    static constexpr float kSplitPosition = 0.65f;

    // Scene data.
    engine::Ref<FrameOutlineGroupControl> frameOutlineControl;

    L046LevelFlow() { levelDataTableId = kLevelId; }

    void SwitchDrinkingView(bool drinking);

protected:
    void InitializeOnEntry() override;
};

}  // namespace Codes::Levels::L046
