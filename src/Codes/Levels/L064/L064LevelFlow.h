#pragma once
// The flow of the wait before the job interview. Its set-up (on "Entry"): the camera's start
// height is kept and the flow follows Adam's look state: LookDown splits the frame at 0.53 and
// slides the papers' panel in, every other state shows the full frame; LookUp raises the camera
// to cameraLookUpY, every other state brings it back; each over LookDuration. Entering
// "Interaction" (the scene binds OnEnterInteractionState to its enter event) makes Adam look
// forward.
//
// The road to "End" is the candidates': the last one's leave calls Adam, whose figure walks into
// the office and sends "End" (the scene never calls the main actor's WalkInDoor, so "End" has
// that one sender). "Introduction" -> "Interaction" and "End" -> "Exit" are the graph's own moves.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L064/Container/WaitInInterviewContainer.h"
#include "Codes/Levels/L064/InterviewMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L064 {

class L064LevelFlow : public FlowMachine::LevelFlow<InterviewMainActorController>, public Container::WaitInInterviewContainerUser {
public:
    ENGINE_TYPE_NAME(L064LevelFlow)
    static constexpr int kLevelId = 10064;
    static constexpr float kSplitValue = 0.53f;

    // Scene data.
    engine::Ref<FrameOutlineGroupControl> frameOutlineControl;
    engine::Ref<engine::Transform> virtualCamera;
    float cameraLookUpY = 0.0f;
    // Run time.
    float cameraStartY = 0.0f;

    L064LevelFlow() { levelDataTableId = kLevelId; }

    void OnEnterInteractionState();
    void OnAdamStateChanged(EAdamState state);
    void SetPaperworkSplit(bool split);

protected:
    void InitializeOnEntry() override;
};

}  // namespace Codes::Levels::L064
