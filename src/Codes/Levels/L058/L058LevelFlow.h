#pragma once
// The flow of the ride across the city. Beside the five level states it has "Running" (the
// player free on the streets and in the subway), "IntoCar" and "InEndStation".
//
// "Entry": the frames' split points, the street layout following the model's street (the hall's
// layout 2 s after the change, with the street of the change; every other street's at once), the
// station art's groups following SubwayGroupsEnabled, the line table built, the gates' contacts
// heard, and a 60 s timer that opens the car lanes' end phase. "Introduction": the doors open, Adam
// and Vickey walk out, the doors close; Adam's walk moves the flow to "Interaction" (no timed
// move), whose entry gives him his input and goes on to "Running" at once. In "Running" the lanes
// are ticked once a frame (OnUpdateRunningState is left unbound: bound, it would tick them twice).
//
// Two ways out: a free car stops for Adam at the curb ("IntoCar" at once, both riders hidden
// 1.8 s later, "End" when the car has left), or the climb to the upper street at station "4"
// ("InEndStation", his ending walk, then "End"). "End" -> "Exit" is the graph's own move.
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "Codes/Levels/L058/Container/ViewController/SubwayParts.h"
#include "Codes/Levels/L058/Container/ViewController/UberTraffic.h"
#include "Codes/Levels/L058/Container/ViewController/VickeyController.h"
#include "Codes/Levels/L058/UberRoadWaitMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L058 {

class L058LevelFlow : public FlowMachine::LevelFlow<UberRoadWaitMainActorController>, public Container::UberRoadWaitContainerUser {
public:
    ENGINE_TYPE_NAME(L058LevelFlow)
    static constexpr int kLevelId = 10058;
    static inline const char* InteractionToRunning = "InteractionToRunning";
    static inline const char* RunningToIntoCar = "RunningToIntoCar";
    static inline const char* IntoCarToEnd = "IntoCarToEnd";
    static inline const char* RunningToInEndStation = "RunningToInEndStation";
    static inline const char* InEndStationToEnd = "InEndStationToEnd";
    static inline const char* Running = "Running";
    static inline const char* IntoCar = "IntoCar";
    static inline const char* InEndStation = "InEndStation";

    float carFlowGenerationStartTime = 60.0f;
    std::vector<engine::Ref<Container::ViewController::SubwayGate>> subwayGates;
    std::vector<engine::Ref<Container::ViewController::UberFlowController>> uberFlows;
    std::vector<engine::Ref<engine::SortingGroup>> subwayGroups;
    std::vector<engine::Ref<engine::Transform>> doors;
    engine::Ref<Container::ViewController::VickeyController> _vickeyController;
    engine::Ref<engine::GameObject> _ground;
    engine::Ref<engine::GameObject> _station;
    engine::Ref<engine::GameObject> _cutScene2;
    engine::Ref<engine::GameObject> _cutScene4;
    engine::Ref<engine::GameObject> _trainMovingLeft;
    engine::Ref<engine::GameObject> _trainMovingRight;
    engine::Ref<::FrameOutlineGroupControl> frameOutlineGroupControl;
    std::vector<engine::Ref<engine::GameObject>> _underWalls;
    std::vector<engine::Ref<engine::GameObject>> _groundWalls;
    Gameplay::DataModel::StationMapData _stationMapData;
    float minEndSpawnCarDuration = 5.0f;
    float maxEndSpawnCarDuration = 15.0f;

    L058LevelFlow() { levelDataTableId = kLevelId; }

    // Bound by the scene to the enter events of their states.
    void OnEnterEntryState();
    void OnEnterIntroductionState();
    void OnEnterInteractionState();
    void OnEnterInEndStationState();
    void OnEnterEndState();
    // Ticks the lanes; not bound by the level's scene (the frame tick already does).
    void OnUpdateRunningState(float deltaTime);

    // The steps (public for tests).
    void ApplyStreetLayout(bool isInStation, Container::Street street);
    void OnSubwayGateEntered(Container::ViewController::SubwayGate& gate);

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}

private:
    void OnStreetChanged(Container::Street street);
    void OnIntoCar(const Container::Event::NotifyIntoCarArgs& args);
    void OnTrainMoving(const Container::Event::NotifyTrainMovingArgs& args);
    void Split(float clip, bool twoFrames, float duration);
    void FlipStencil(bool flipped);
    void TickLanes(float deltaTime);
};

}  // namespace Codes::Levels::L058
