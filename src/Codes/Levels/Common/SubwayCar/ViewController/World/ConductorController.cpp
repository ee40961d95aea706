/*
 * Turns the timed car schedule into orders to car, world and camera. Once started, the sequence is
 * advanced on each update; a due item sends a command, and the resulting switch event comes back
 * to the handler that picks one of four phase methods. A phase method first writes station and
 * phase to the model and the car, then gives its immediate orders and queues the later ones on
 * timers. The first station lies outside the schedule and is opened directly at start. Handlers
 * must be in place before the sequence starts.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/World/ConductorController.h"

#include <stdexcept>
#include <string>

#include "Codes/Levels/Common/SubwayCar/Command/SubwayCarCommands.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::World {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void SubwayScheduleItem::ExecuteWith(Sequence::Base::ISequenceWorkerBase*) {
    // The item holds no reference to the conductor: the command goes through the shared container,
    // and the conductor learns of the switch from the event it has registered for.
    ModelViewControllerExtension::SendCommand(*this, Command::ScheduleSwitchCommand(stationIndex, toState));
}

void ConductorController::Awake() {
    Container::SubwayCarModel* model = GetSubwayCarModel();
    model->CurrentStationIndex.SetValue(0);
    model->CarState.SetValue(ESubwayCarState::Moving);
    model->IsScheduleCompleted.SetValue(false);
}

void ConductorController::Start() {
    std::string missing;
    if (!virtualCamera) missing += " virtualCamera";
    if (!world) missing += " world";
    if (!subwayCar) missing += " subwayCar";
    if (!missing.empty()) {
        // All unset references are gathered into one message. Nothing stops here: each later order
        // tests its own reference, so the schedule, the model and the announcements go on without,
        // say, a camera.
        engine::Log::Error("ConductorController on \"" + gameObject().name() + "\": not set:" + missing +
                           "; the orders to them are skipped");
    }
    // Registration and the completion action come before StartSequence, so that an item due at
    // once, or an empty schedule that completes at once, would still find its receiver.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyScheduleSwitchArgs>::Create(this, &ConductorController::OnScheduleSwitch));
    subwayScheduleSequence.OnCompleteAction = [this] { OnScheduleCompleted(); };
    subwayScheduleSequence.StartSequence(nullptr);
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { UpdateSchedule(); });
    BeginFirstStation();
}

// Looked up on first use and kept; Awake is the first caller.
Container::SubwayCarModel* ConductorController::GetSubwayCarModel() {
    if (!subwayCarModel) subwayCarModel = ModelViewControllerExtension::GetModel<Container::SubwayCarModel>(*this);
    return subwayCarModel;
}

void ConductorController::ApplyCarState(int station, ESubwayCarState state) {
    Container::SubwayCarModel* model = GetSubwayCarModel();
    // The station is written before the phase, so whoever reacts to the new phase already reads
    // the station that belongs to it.
    model->CurrentStationIndex.SetValue(station);
    model->CarState.SetValue(state);
    if (subwayCar) subwayCar->SetState(station, state);
}

void ConductorController::UpdateSchedule() { subwayScheduleSequence.UpdateSequence(engine::Time::deltaTime()); }

void ConductorController::OnScheduleCompleted() { GetSubwayCarModel()->IsScheduleCompleted.SetValue(true); }

void ConductorController::OnScheduleSwitch(MorvLib::Module::SimpleEvent::Sender,
                                           const Event::NotifyScheduleSwitchArgs& args) {
    switch (args.State) {
        case ESubwayCarState::Starting: SwitchToStarting(args.StationIndex, args.State); return;
        case ESubwayCarState::Moving: SwitchToMoving(args.StationIndex, args.State); return;
        case ESubwayCarState::Stopping: SwitchToStopping(args.StationIndex, args.State); return;
        case ESubwayCarState::Stopped: SwitchToStopped(args.StationIndex, args.State); return;
    }
    // Each case returns, so only a value outside the four phases gets here; it throws before the
    // model or the car has been touched.
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'scheduleState')");
}

void ConductorController::Broadcast(int station, EStationBroadcast broadcast) {
    ModelViewControllerExtension::SendCommand(*this, Command::StationBroadcastCommand(station, broadcast));
}

void ConductorController::Later(float seconds, std::function<void()> action) {
    RxTimerExtension::AttachRxTimer(*this, seconds, std::move(action));
}

// The timers are nested, so their delays add up: doors at 1 s, departure at 1 + 3 = 4 s. With
// startingDuration 4 the station slide lasts 5 s and ends 9 s after the switch. The lambdas copy
// the phase because they run long after this call has returned.
void ConductorController::SwitchToStarting(int station, ESubwayCarState state) {
    ApplyCarState(station, state);
    Broadcast(station, EStationBroadcast::Leaving);
    Later(1.0f, [this, state] {
        if (subwayCar) subwayCar->SetCloseAllDoors(1.5f);
        Later(3.0f, [this, state] {
            if (subwayCar) {
                subwayCar->SetStartingForce(startingForce, startingApplyForceDuration);
                subwayCar->SetEndStartingForceTimer(startingDuration);
                subwayCar->SetPeopleMovingRotate(startingDuration);
            }
            if (world) {
                world->SetFarBgSpeedUp(state, 0.0f, startingDuration, engine::Ease::InCubic);
                world->SetStationLeaving(startingDuration + 1.0f);
            }
            if (virtualCamera) virtualCamera->SetCameraToStarting(startingDuration);
        });
    });
}

void ConductorController::SwitchToMoving(int station, ESubwayCarState state) {
    ApplyCarState(station, state);
    if (subwayCar) {
        subwayCar->SetMovingForce(movingForce, movingApplyForceDuration);
        subwayCar->SetPeopleMovingRotate(movingDuration);
    }
    if (world) world->SetFarBgSpeedUp(state, 0.0f, movingDuration, engine::Ease::InCubic);
    // Waits out the first movingDuration before calling in the next wave; false asks for pauses
    // between the passengers.
    Later(movingDuration, [this] {
        if (world) world->StartSpawnPeoples(false);
    });
    // Not cancelled by a later switch: the burst comes even when the phase has changed.
    Later(engine::Random::Range(8.0f, 12.0f), [this, state] {
        if (subwayCar) {
            subwayCar->SetMovingForce(movingHighSpeedForce, movingHighSpeedApplyForceDuration);
            subwayCar->SetPeopleMovingRotate(movingDuration);
        }
        if (world) world->SetFarBgSpeedUp(state, 20.0f, movingHighDuration, engine::Ease::OutBack);
        if (virtualCamera) virtualCamera->SetCameraToMovingHighSpeed(movingDuration);
        // Counted from the start of the burst, not from the switch: a burst drawn at 10 s ends at
        // 10 + 8 = 18 s. The copied phase is passed again, whatever phase the model holds by then.
        Later(movingHighDuration, [this, state] {
            if (subwayCar) subwayCar->SetMovingForce(movingForce, movingApplyForceDuration);
            if (world) world->SetFarBgSpeedUp(state, 0.0f, movingDuration, engine::Ease::InCubic);
            if (virtualCamera) virtualCamera->SetCameraToMoving(movingDuration);
        });
    });
}

void ConductorController::SwitchToStopping(int station, ESubwayCarState state) {
    ApplyCarState(station, state);
    if (subwayCar) {
        subwayCar->SetStoppingForce(stoppingForce, stoppingApplyForceDuration);
        // With the defaults the force ends after 0.5 + 4 × 0.5 = 2.5 s and the sway gets 4 - 1.2 =
        // 2.8 s. stoppingDuration has to stay above 1.2 for these derived times to remain
        // positive.
        subwayCar->SetEndStoppingForceTimer(stoppingFirstDuration + stoppingDuration * 0.5f);
        subwayCar->SetPeopleStoppingRotate(stoppingDuration - 1.2f);
    }
    if (world) {
        world->SetFarBgSpeedCut(state, 0.0f, stoppingDuration, engine::Ease::OutCubic);
        world->SetStationComeInto(stoppingDuration - 1.0f);
    }
    if (virtualCamera) virtualCamera->SetCameraToStopping(stoppingFirstDuration, stoppingDuration);
    // The same delay as the station's slide, 3 s by default, so the announcement falls together
    // with the end of the slide. Change both together.
    Later(stoppingDuration - 1.0f, [this, station] { Broadcast(station, EStationBroadcast::ReadyArrive); });
}

void ConductorController::SwitchToStopped(int station, ESubwayCarState state) {
    ApplyCarState(station, state);
    if (subwayCar) subwayCar->SetStoppedForce();
    if (world) {
        world->SetFarBgSpeedCut(state, 0.0f, stoppedDuration, engine::Ease::OutCubic);
        world->SetStationArrive();
    }
    if (subwayCar) subwayCar->SetOpenAllDoors(1.5f);
    // A tenth of a second more than the 1.5 s door movement, so passengers hear Arrive only once
    // the doors have had time to open.
    Later(1.6f, [this, station] { Broadcast(station, EStationBroadcast::Arrive); });
}

// Fills the platform without pauses and then announces station 0. The half second leaves the new
// passengers time to start before the announcement they react to.
void ConductorController::BeginFirstStation() {
    if (world) world->StartSpawnPeoples(true);
    Later(0.5f, [this] { Broadcast(0, EStationBroadcast::ReadyArrive); });
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::World
