#pragma once
// The flow of calling the elevator. Its set-up (on "Entry"): the level's music; the standing
// place heard (at once with L1: a forced departure asked with the distance test, which the car
// far up at floor 8 ignores, and the lobby view); the lift's open flag copied into doorsOpen; then
// every frame TryEnterElevator and the stairwell's force-close timer.
//
// One camera shows at a time. The stairwell restarts the 60 s force-close timer and shows its
// view; B3 shows its view at once after the fall from the lobby, else its establishing view for
// enterCamTime first; the lobby asks the lift to leave without Adam (the distance test only while
// the timer has time left) and, coming from elsewhere, shows its establishing view first.
//
// Adam standing in front of the lift while it is open for boarding walks in, once; his arrival
// sends "End". "Introduction" -> "Interaction" comes from his intro walk; "End" -> "Exit" is the
// graph's own move.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L065/Container/WaitForElevatorContainer.h"
#include "Codes/Levels/L065/WaitForElevatorMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L065 {

class L065LevelFlow : public FlowMachine::LevelFlow<WaitForElevatorMainActorController>, public Container::WaitForElevatorContainerUser {
public:
    ENGINE_TYPE_NAME(L065LevelFlow)
    static constexpr int kLevelId = 10065;

    // Scene data.
    engine::Ref<engine::GameObject> cameraInteraction;
    engine::Ref<engine::GameObject> cameraFloorB3;
    engine::Ref<engine::GameObject> cameraStairsRoom;
    engine::Ref<engine::GameObject> cameraEnterF1;
    engine::Ref<engine::GameObject> cameraEnterB3;
    float forceCloseTriggerTime = 60.0f;
    float enterCamTime = 0.1f;
    // Run time.
    bool doorsOpen = false;
    bool adamEnteredElevator = false;
    float forceCloseTimer = 0.0f;
    Container::EStandingPlace previousStandingPlace = Container::EStandingPlace::L1;

    L065LevelFlow() { levelDataTableId = kLevelId; }

    void OnEnterIntroduction();
    void Update() override;

    // The steps (public for tests).
    void TryEnterElevator();
    void TickForceCloseTimer(float dt);
    void OnStandingPlaceChanged(Container::EStandingPlace place);

protected:
    void InitializeOnEntry() override;

private:
    void ShowOnly(engine::GameObject* camera);
    void ShowAfterEnterView(engine::GameObject* enterView, engine::GameObject* floorView);
    bool setUp_ = false;
};

}  // namespace Codes::Levels::L065
