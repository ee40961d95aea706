#pragma once
// The flow of the car park. Its set-up (on "Entry") follows the model's mode: Racing shows the
// race's view (cam2), hides the car park's (cam1) and splits the frame to 0; Parking shows cam1,
// hides cam2 and splits to 1 in two frames; RacingTransition and Ending change nothing. A split
// asked for while one runs only switches the views. From "Interaction" on it ticks the car
// park's traffic every frame, and the traffic's end of the ending (NotifyTriggerEndEventArgs)
// triggers "End".
//
// No code moves "Introduction" to "Interaction" or "End" to "Exit": the scene's graph does, on
// timers. The scene binds OnEnterInteractionState to the entry of "Interaction". The level gives
// no achievement, for doing nothing or anything else.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L021/Container/ParkingGameContainer.h"
#include "Codes/Levels/L021/Gameplay/ParkingTraffic.h"
#include "Codes/Levels/L021/ParkingGameCarController.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L021 {

class L021LevelFlow : public FlowMachine::LevelFlow<ParkingGameCarController>, public Container::ParkingGameContainerUser {
public:
    ENGINE_TYPE_NAME(L021LevelFlow)
    static constexpr int kLevelId = 10021;

    // Scene data.
    engine::Ref<ParkingCarsController> parkingCarsController;
    engine::Ref<engine::GameObject> cam1;
    engine::Ref<engine::GameObject> cam2;

    L021LevelFlow() { levelDataTableId = kLevelId; }

    // Bound by the scene to the entry of "Interaction": the traffic runs from now on.
    void OnEnterInteractionState() { isTicking_ = true; }
    bool IsTicking() const { return isTicking_; }
    void OnGameModeChanged(GameMode mode);
    void OnEndRequested();
    // Any mode to Racing (a test hook).
    void TestChange() { SendMode(GameMode::Racing); }

    void Update() override;

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}

private:
    bool isTicking_ = false;
};

}  // namespace Codes::Levels::L021
