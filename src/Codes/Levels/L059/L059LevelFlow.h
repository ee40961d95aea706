#pragma once
// The flow of the sushi bar. Its set-up (on "Entry"): the view follows the model's AdamState:
// FaceVickey hides the belt camera and then shows Vickey's; any other value (Intro, FaceSushi)
// hides Vickey's camera and then shows the belt's, and "L059: Adam faces <state>" is logged. The
// subscription ends with the flow's object.
// Entering "Interaction" (the scene binds OnEnterInteractionState to its enter event) turns Adam
// to the belt (FaceSushi).
//
// No code of the level ends it: the scene's graph moves "Interaction" to "End" (the end final
// sushi in front of Adam, or a time-out) as it moves "Introduction" to "Interaction" and "End"
// to "Exit".
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L059/Container/WaitSushiContainer.h"
#include "Codes/Levels/L059/WaitSushiMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L059 {

class L059LevelFlow : public FlowMachine::LevelFlow<WaitSushiMainActorController>, public Container::WaitSushiContainerUser {
public:
    ENGINE_TYPE_NAME(L059LevelFlow)
    static constexpr int kLevelId = 10059;

    // Scene data: the objects of the two virtual cameras.
    engine::Ref<engine::GameObject> faceSushiCamera;
    engine::Ref<engine::GameObject> faceVickeyCamera;

    L059LevelFlow() { levelDataTableId = kLevelId; }

    // Bound by the scene to the enter event of "Interaction".
    void OnEnterInteractionState();
    // The camera switch (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);

protected:
    void InitializeOnEntry() override;
};

}  // namespace Codes::Levels::L059
