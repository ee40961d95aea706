#pragma once
// The four strategies of a passenger's trip, run one at a time by its PeopleStrategyAI:
//   "WaitForSubway"   stands on the platform; walks to its queue cell when the car approaches,
//                     boards when the doors open, walks away if the car leaves first;
//   "GetInCar"        the waiter nearest to its queue cell takes the nearest side lane of a car
//                     door when it is free (retried twice, 0.52 s apart) and becomes a rider
//                     once past the car's floor line (y <= -6.22);
//   "FindCarLocation" a free seat (two draws in three) or a free strap, else the other of the
//                     two, else a car end where the rider vanishes; when the car approaches a
//                     station a placed rider gets off on a coin toss;
//   "GetOffCar"       frees its place, walks to the centre lane of the nearest door, steps out
//                     when the doors open and walks away; looks for a place again if the car
//                     leaves first.
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/PeopleStrategyAI.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::AI {

// The height of the car's floor line: a boarding passenger at or below it is inside.
inline constexpr float kCarFloorLineY = -6.22f;

class WaitForSubwayStrategy : public MethodStrategy {
public:
    void Enter(int stateValue, const StrategyArgs& args) override;
    void Tick(float) override {}

    engine::Vector3 startPosition;
    bool isLeaving = false;

protected:
    void OnStationBroadcast(MorvLib::Module::SimpleEvent::Sender sender,
                            const Event::NotifyStationBroadcastArgs& args) override;

private:
    void WalkToQueueGrid();
    void LeaveStation();
    void OnBackAtStartLine();
};

class GetInCarStrategy : public MethodStrategy {
public:
    void Enter(int stateValue, const StrategyArgs& args) override;
    void Tick(float deltaTime) override;

    engine::Vector3 startPosition;
    engine::Ref<Map::MapGridLocator> targetDoorGrid;
    int retryCount = 0;
    bool isLeaving = false;

protected:
    void OnStationBroadcast(MorvLib::Module::SimpleEvent::Sender sender,
                            const Event::NotifyStationBroadcastArgs& args) override;

private:
    void TryBoard();
    void RetryBoard();
    void OnReachedCarDoor();
    void LeaveStation();
    void OnBackAtStartLine();
};

class FindCarLocationStrategy : public MethodStrategy {
public:
    void Enter(int stateValue, const StrategyArgs& args) override;
    void Tick(float) override {}

    bool isGoingToEnd = false;

protected:
    void OnStationBroadcast(MorvLib::Module::SimpleEvent::Sender sender,
                            const Event::NotifyStationBroadcastArgs& args) override;

private:
    void ChoosePlace();
    void GoToCarEnd();
    void OnSeatReached();
    void OnHandleReached();
    void OnCarEndReached();
};

class GetOffCarStrategy : public MethodStrategy {
public:
    void Enter(int stateValue, const StrategyArgs& args) override;
    void Tick(float) override {}

    bool isLeaving = false;

protected:
    void OnStationBroadcast(MorvLib::Module::SimpleEvent::Sender sender,
                            const Event::NotifyStationBroadcastArgs& args) override;

private:
    void WalkToExitDoor();
    void StepOut();
    void OnSteppedOut();
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::AI
