#pragma once
// The conductor drives the subway-car world. Its schedule, authored in the scene as timed items,
// says when the car switches to which phase on its way to which station; each item sends
// ScheduleSwitchCommand when its time comes, and the conductor turns the phase into timed orders
// to the car (forces, doors, passenger sway), the world (background speed, station scenery,
// passenger spawning), the camera shake, and into the station announcements the passengers
// react to. It keeps the world's model up to date.
//
// Seconds after each switch (defaults):
//   Starting  0: Leaving; 1: doors close over 1.5 s; 4: departure force, sway, background,
//             station leaves, departure shake
//   Moving    0: cruising force, sway, background; 5: passengers gather one by one;
//             r in [8, 12]: high-speed burst; r + 8: back to cruising
//   Stopping  0: braking force, sway, background, station comes in, braking shake;
//             3: ReadyArrive
//   Stopped   0: force off, background, station at rest, doors open over 1.5 s; 1.6: Arrive
// Every delayed order is tied to the conductor's object; a later switch cancels none of them,
// so a burst drawn late in a short cruising phase still comes, during whatever phase follows.
//
// The model outlives the scene (its container is never cleared): the conductor puts it back to
// station 0, Moving, not completed when it wakes, so a new visit does not start where the last
// one ended.
#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Levels/Common/SubwayCar/Event/SubwayCarEvents.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/SubwayCarController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/VirtualCameraController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/WorldController.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::World {

class SubwayScheduleItem : public Sequence::Base::BaseSequenceItemData, public MorvLib::MVCContainer::IViewController {
public:
    int stationIndex = -1;
    ESubwayCarState toState = ESubwayCarState::Starting;

    SubwayScheduleItem() = default;
    SubwayScheduleItem(float waitDuration, int station, ESubwayCarState state) : stationIndex(station), toState(state) {
        WaitDuration = waitDuration;
    }

    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return Container::SubwayCarContainer::Container(); }
    // Sends ScheduleSwitchCommand(stationIndex, toState); the worker is not used.
    void ExecuteWith(Sequence::Base::ISequenceWorkerBase* worker) override;
};

class SubwayScheduleSequence : public Sequence::Base::BaseActionSequence<SubwayScheduleItem> {};

class ConductorController : public Container::SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(ConductorController)

    engine::Ref<VirtualCameraController> virtualCamera;
    engine::Ref<WorldController> world;
    engine::Ref<Car::SubwayCarController> subwayCar;
    SubwayScheduleSequence subwayScheduleSequence;
    float startingForce = 10.0f;
    float movingForce = 25.0f;
    float movingHighSpeedForce = 45.0f;
    float stoppingForce = -45.0f;
    float startingApplyForceDuration = 2.0f;
    float movingApplyForceDuration = 3.0f;
    float movingHighSpeedApplyForceDuration = 2.0f;
    float stoppingApplyForceDuration = 2.0f;
    float startingDuration = 4.0f;
    float movingDuration = 5.0f;
    float movingHighDuration = 8.0f;
    float stoppingFirstDuration = 0.5f;
    float stoppingDuration = 4.0f;
    float stoppedDuration = 0.0f;
    Container::SubwayCarModel* subwayCarModel = nullptr;

    void Awake() override;
    void Start() override;

private:
    Container::SubwayCarModel* GetSubwayCarModel();
    void ApplyCarState(int station, ESubwayCarState state);
    void UpdateSchedule();
    void OnScheduleCompleted();
    void OnScheduleSwitch(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyScheduleSwitchArgs& args);
    void SwitchToStarting(int station, ESubwayCarState state);
    void SwitchToMoving(int station, ESubwayCarState state);
    void SwitchToStopping(int station, ESubwayCarState state);
    void SwitchToStopped(int station, ESubwayCarState state);
    void BeginFirstStation();
    void Broadcast(int station, EStationBroadcast broadcast);
    void Later(float seconds, std::function<void()> action);
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::World
