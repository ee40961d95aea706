#pragma once
// The flow of the card game. "Introduction" hides the wide intro camera at once and the close
// intro camera introCameraZoomDuration later; "Interaction" splits the frame to 0.7 in two frames
// over 1 s; "End" brings it back to one frame over 1 s and slides the third cutscene view to
// finalCutscene3MoveX (1 s, in-out cubic). None of the three waits for its split to finish. The
// scene binds the three to the states' entries; its set-up on "Entry" does nothing.
//
// The level's own code moves the flow only once: the panner sends "End" when it has reached
// Adam. The graph moves "Introduction" to "Interaction" and "End" to "Exit" on timers. No
// achievement is given for doing nothing (all three belong to the table and the friends' hands).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L023/Container/PlayCardsContainer.h"
#include "Codes/Levels/L023/PlayCardsLeftHandMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L023 {

class L023LevelFlow : public FlowMachine::LevelFlow<PlayCardsLeftHandMainActorController>, public Container::PlayCardsContainerUser {
public:
    ENGINE_TYPE_NAME(L023LevelFlow)
    static constexpr int kLevelId = 10023;

    // Scene data.
    engine::Ref<engine::VirtualCamera> introCamera;
    engine::Ref<engine::VirtualCamera> introCloseCamera;
    engine::Ref<engine::Transform> cutscene3;
    float introCameraZoomDuration = 2.0f;
    float finalCutscene3MoveX = -17.0f;

    L023LevelFlow() { levelDataTableId = kLevelId; }

    // Bound by the scene to the entries of "Introduction", "Interaction" and "End".
    void OnEnterIntroduction();
    void OnEnterInteraction();
    void OnEnterEnd();

protected:
    void InitializeOnEntry() override {}
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L023
