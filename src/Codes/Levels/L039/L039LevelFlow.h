#pragma once
// The flow of the university orientation. Its set-up (on "Entry"): the view follows the model's
// CurrentCamera (RightCamera shows the right view and hides the left one, anything else the
// other way round), and the level-end event is heard. Entering "Interaction" (the scene binds
// OnEnterInteractionState to its enter event) hides the intro view.
//
// The level ends once: the professor's speech over (NotifyLevelEndArgs), the left view is shown
// for good (later camera changes switch no view) and "End" follows 2 s later.
//
// "Introduction" -> "Interaction" (1 s) and "End" -> "Exit" (3 s) are the graph's own moves.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L039/Container/WaitOrientationContainer.h"
#include "Codes/Levels/L039/WaitOrientationMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L039 {

class L039LevelFlow : public FlowMachine::LevelFlow<WaitOrientationMainActorController>, public Container::WaitOrientationContainerUser {
public:
    ENGINE_TYPE_NAME(L039LevelFlow)
    static constexpr int kLevelId = 10039;
    static constexpr float kLevelEndToEnd = 2.0f;

    // Scene data.
    engine::Ref<engine::GameObject> introCamera;
    engine::Ref<engine::GameObject> leftCamera;
    engine::Ref<engine::GameObject> rightCamera;
    // Run time.
    bool isLevelEnded = false;

    L039LevelFlow() { levelDataTableId = kLevelId; }

    // Bound by the scene to the enter event of "Interaction": the intro view goes.
    void OnEnterInteractionState();

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}

private:
    void OnCurrentCameraChanged(Container::EVirtualCamera camera);
    void OnLevelEnd(MorvLib::Module::SimpleEvent::Sender sender, const Container::Event::NotifyLevelEndArgs& args);
    void TriggerEndState();
};

}  // namespace Codes::Levels::L039
