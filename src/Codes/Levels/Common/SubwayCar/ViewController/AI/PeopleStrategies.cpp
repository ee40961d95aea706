/*
 * Each strategy starts its first step in Enter and goes on through move callbacks, timers and
 * station broadcasts until it calls ChangeStrategy or StopAndDestroyLater. What must survive a
 * switch is kept on the passenger: its flags and lookAtGrid, which is in turn the queue cell, the
 * door lane and the seat or strap. Members such as isLeaving and retryCount belong to one strategy
 * object.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/PeopleStrategies.h"

#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavAgent2D.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::AI {

using Container::EStationBroadcast;
using MorvLib::Module::SimpleEvent::Sender;
using People::EPeopleState;
using People::PeopleController;

namespace {
// Straight up or down, in the parent's space, back to the height `startY` (world).
engine::Vector3 BackToStartHeight(const engine::Transform& t, float startY) {
    engine::Vector3 local = t.localPosition();
    // A world height difference is added to a local height, which is exact while the parent is
    // neither scaled nor rotated. With startY 3, world y 1 and local y 0.5 the result is 2.5.
    local.y += startY - t.position().y;
    return local;
}
}  // namespace

// ---- "WaitForSubway" ----

void WaitForSubwayStrategy::Enter(int stateValue, const StrategyArgs& args) {
    // The base has to run first: it binds the passenger, and without one PeoplePosition gives the
    // zero vector.
    MethodStrategy::Enter(stateValue, args);
    startPosition = PeoplePosition();
    PeopleController* people = peopleController.get();
    if (!people) return;
    people->isInCar = false;
    people->lookAtGrid = FindStationQueueGrid();
}

void WaitForSubwayStrategy::OnStationBroadcast(Sender, const Event::NotifyStationBroadcastArgs& args) {
    PeopleController* people = peopleController.get();
    // Once the passenger is walking away, later broadcasts must not call it back to the queue or
    // into the car.
    if (!people || isLeaving || people->isInCar) return;
    switch (args.Broadcast) {
        case EStationBroadcast::ReadyArrive: WalkToQueueGrid(); return;
        case EStationBroadcast::Arrive: ChangeStrategy("GetInCar"); return;
        case EStationBroadcast::Leaving: LeaveStation(); return;
    }
}

void WaitForSubwayStrategy::WalkToQueueGrid() {
    // With no queue cell the move ends at once and the passenger stays where it stands.
    if (peopleController) AgentMoveToGrid(peopleController->lookAtGrid.get(), 0.0f, nullptr);
}

void WaitForSubwayStrategy::LeaveStation() {
    PeopleController* people = peopleController.get();
    if (!people) return;
    isLeaving = true;
    people->isLeavingStation = true;
    SetAvoidRadius(0.0f);
    SetMoveSpeed(2.0f);
    // This move goes straight to the passenger, past the base's move helpers, so the callback has
    // to be wrapped in Guarded here.
    people->TweenLocalMoveToTarget(BackToStartHeight(people->transform(), startPosition.y), 2.0f,
                                   Guarded([this](bool) { OnBackAtStartLine(); }));
}

void WaitForSubwayStrategy::OnBackAtStartLine() {
    TweenWalkOffRight(2.0f, 0.0f, nullptr);
    // Station broadcasts are dropped at once; the passenger itself is destroyed 11 seconds later,
    // during which it walks off.
    StopAndDestroyLater(11.0f);
}

// ---- "GetInCar" ----

void GetInCarStrategy::Enter(int stateValue, const StrategyArgs& args) {
    MethodStrategy::Enter(stateValue, args);
    // Taken anew at boarding time, so a passenger left behind returns to the height it had when
    // the doors opened, usually that of its queue cell.
    startPosition = PeoplePosition();
    TryBoard();
}

// Boarding needs both the first place at the queue cell and a free side lane; failing either leads
// to the same delayed retry. Tries happen at about 0, 0.52 and 1.04 s; a third failure still
// starts a timer, but RetryBoard then counts 3 and gives up, and the passenger waits for the
// Leaving broadcast.
void GetInCarStrategy::TryBoard() {
    PeopleController* people = peopleController.get();
    if (!people) return;
    Map::SubwayDoorGridLocator* door = nullptr;
    if (IsNearestWaiterOf(people->lookAtGrid.get())) door = FindNearestCarSideDoorGrid();
    if (!door) {
        AfterDelay(0.52f, [this] { RetryBoard(); });
        return;
    }
    targetDoorGrid = door;
    // Looking at the door instead of the queue cell takes this passenger out of IsNearestWaiterOf,
    // so the next waiter can become the nearest.
    people->lookAtGrid = door;
    people->AgentMoveStop();
    people->InitializeNavAgent(Map::EMapType::SubwayMap);
    // The lane is reserved before the move starts, which keeps other passengers out of it, and is
    // released by timer after 0.5 s whether or not the crossing is over.
    OccupyMapGrid(door);
    const engine::Vector3 p = door->transform().position();
    // The target lies one unit below the lane so that the passenger passes the floor line: a lane
    // at y -5.5 gives -6.5, which is under -6.22.
    TweenMoveTo({p.x, p.y - 1.0f, p.z}, 4.0f, 0.0f, [this](bool) { OnReachedCarDoor(); });
    UnoccupyMapGridLater(0.5f, door);
}

void GetInCarStrategy::RetryBoard() {
    // A strategy that is no longer current has stopped trying.
    if (!IsSubscribed()) return;
    retryCount += 1;
    if (retryCount <= 2) TryBoard();
}

void GetInCarStrategy::OnReachedCarDoor() {
    PeopleController* people = peopleController.get();
    // The height decides, not the callback's flag; a passenger still above the line has not
    // boarded and keeps this strategy.
    if (!people || people->transform().position().y > kCarFloorLineY) return;
    // Boarding comes before the switch, because the next strategy ignores broadcasts until isInCar
    // is set.
    BoardSubwayCar();
    ChangeStrategy("FindCarLocation");
}

void GetInCarStrategy::Tick(float) {
    PeopleController* people = peopleController.get();
    Map::MapGridLocator* door = targetDoorGrid.get();
    if (!people || people->isInCar || !door) return;
    // The drawing layer changes near the lane, before the passenger counts as being in the car.
    // Repeating this each tick just assigns the same name.
    if (engine::Vector3::Distance(people->transform().position(), door->transform().position()) <= 1.5f) {
        UseCarSortingLayer();
    }
}

void GetInCarStrategy::OnStationBroadcast(Sender, const Event::NotifyStationBroadcastArgs& args) {
    PeopleController* people = peopleController.get();
    if (!people || isLeaving || people->isInCar) return;
    if (args.Broadcast == EStationBroadcast::Leaving) LeaveStation();
}

void GetInCarStrategy::LeaveStation() {
    PeopleController* people = peopleController.get();
    if (!people || people->isInCar) return;
    isLeaving = true;
    people->isLeavingStation = true;
    // Tick may already have moved the passenger to the car's layer, so the station's layer is
    // restored.
    UseStationSortingLayer();
    SetAvoidRadius(0.0f);
    SetMoveSpeed(2.0f);
    people->TweenLocalMoveToTarget(BackToStartHeight(people->transform(), startPosition.y), 2.0f,
                                   Guarded([this](bool) { OnBackAtStartLine(); }));
}

void GetInCarStrategy::OnBackAtStartLine() {
    TweenWalkOffRight(2.0f, 0.0f, nullptr);
    StopAndDestroyLater(11.0f);
}

// ---- "FindCarLocation" ----

void FindCarLocationStrategy::Enter(int stateValue, const StrategyArgs& args) {
    MethodStrategy::Enter(stateValue, args);
    ChoosePlace();
}

void FindCarLocationStrategy::ChoosePlace() {
    PeopleController* people = peopleController.get();
    if (!people) return;
    if (engine::NavAgent2D* agent = people->GetNavAgent()) {
        agent->SetAvoidRadius(0.2f);
        agent->SetCenterOffset({0.0f, 0.1f});
    }
    Map::SubwaySitGridLocator* seat = FindNearestFreeSeatGrid();
    // Draws 0, 1 or 2: 0 and 1 ask for a seat, 2 for a strap. With no free seat every draw looks
    // for a strap.
    const int k = engine::Random::Range(0, 3);
    Map::MapGridLocator* place = nullptr;
    bool toSeat = false;
    if (k == 2 || !seat) {
        place = FindNearestFreeHandleGrid();
        // No strap free: a free seat is taken rather than leaving the car.
        if (!place && seat) {
            place = seat;
            toSeat = true;
        }
    } else {
        place = seat;
        toSeat = true;
    }
    if (!place) {
        GoToCarEnd();
        return;
    }
    // The flag stays false during the walk and is set on its end; until then the rider does not
    // count as placed and cannot be picked to get off.
    if (toSeat) {
        people->isSit = false;
    } else {
        people->isHandled = false;
    }
    people->lookAtGrid = place;
    // Reserved before walking, so that riders choosing meanwhile are not sent to the same place.
    OccupyMapGrid(place);
    if (toSeat) {
        AgentMoveToGrid(place, 0.0f, [this](bool) { OnSeatReached(); });
    } else {
        AgentMoveToGrid(place, 0.0f, [this](bool) { OnHandleReached(); });
    }
}

void FindCarLocationStrategy::OnSeatReached() {
    PeopleController* people = peopleController.get();
    if (!people) return;
    people->isSit = true;
    people->SwitchState(EPeopleState::TakeCar);
}

void FindCarLocationStrategy::OnHandleReached() {
    PeopleController* people = peopleController.get();
    if (!people) return;
    people->isHandled = true;
    people->SwitchState(EPeopleState::TakeCar);
}

void FindCarLocationStrategy::GoToCarEnd() {
    // Set first, so that a broadcast on the way cannot turn this rider to the exit.
    isGoingToEnd = true;
    SetAvoidRadius(0.0f);
    SetMoveSpeed(5.0f);
    // With no end cell the callback runs at once, so the rider is still removed after the
    // one-second delay.
    AgentMoveToGrid(PickRandomEndGrid(), 0.0f, [this](bool) { OnCarEndReached(); });
}

void FindCarLocationStrategy::OnCarEndReached() { StopAndDestroyLater(1.0f); }

void FindCarLocationStrategy::OnStationBroadcast(Sender, const Event::NotifyStationBroadcastArgs& args) {
    PeopleController* people = peopleController.get();
    if (!people || !people->isInCar || isGoingToEnd || !(people->isSit || people->isHandled)) return;
    if (args.Broadcast != EStationBroadcast::ReadyArrive) return;
    // The draw is 0 or 1 and is made once per ReadyArrive, so a rider who stays is asked again at
    // the next station.
    if (engine::Random::Range(0, 2) == 0) ChangeStrategy("GetOffCar");
}

// ---- "GetOffCar" ----

void GetOffCarStrategy::Enter(int stateValue, const StrategyArgs& args) {
    MethodStrategy::Enter(stateValue, args);
    WalkToExitDoor();
}

void GetOffCarStrategy::WalkToExitDoor() {
    PeopleController* people = peopleController.get();
    if (!people) return;
    people->isSit = false;
    people->isHandled = false;
    // The place is given back as the rider sets off, before the doors open, so others can take it;
    // a null cell is ignored.
    UnoccupyMapGrid(people->lookAtGrid.get());
    AgentMoveToGrid(FindNearestCarCentreDoorGrid(), 0.0f, nullptr);
}

void GetOffCarStrategy::OnStationBroadcast(Sender, const Event::NotifyStationBroadcastArgs& args) {
    // After stepping out has begun, a Leaving broadcast must not send the passenger back to look
    // for a seat.
    if (isLeaving) return;
    if (args.Broadcast == EStationBroadcast::Leaving) {
        ChangeStrategy("FindCarLocation");
    } else if (args.Broadcast == EStationBroadcast::Arrive) {
        StepOut();
    }
}

void GetOffCarStrategy::StepOut() {
    isLeaving = true;
    Map::SubwayDoorGridLocator* centre = FindNearestCarCentreDoorGrid();
    if (!centre) {
        OnSteppedOut();
        return;
    }
    // Aims two units above the lane, out of the car: a lane at y -6 gives -4. Without a centre
    // lane the passenger leaves from where it stands.
    AgentMoveTo(centre->transform().position() + engine::Vector3(0.0f, 2.0f, 0.0f), 0.0f,
                [this](bool) { OnSteppedOut(); });
}

void GetOffCarStrategy::OnSteppedOut() {
    PeopleController* people = peopleController.get();
    if (!people) return;
    people->isLeavingStation = true;
    // The handover comes before the walk, since TweenWalkOffRight fixes its target from the local
    // position at the time of the call.
    LeaveSubwayCar();
    TweenWalkOffRight(2.0f, 0.0f, nullptr);
    StopAndDestroyLater(11.0f);
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::AI
