#pragma once
// The jam on the family car's side of the street, and its release: the level's end.
//
// On "Introduction" the family car is put 35 to the left and, 2.5 s later, rolls back in over 6 s
// (out-cubic) with 1700013. In "Interaction" trafficWaitTime counts down (a negative scene value
// is refused when the controller starts: it warns and counts from 0, so the level still ends).
// When it runs out the in-car door switch stops working and:
// - Adam in the car: the column drives away at once;
// - Adam out: the cars in front and the second lane leave; 1.5 s later the camera shows the family
//   car for CarCameraDuration and the street door is usable for waitAdamTime. Back in during that
//   hold, the column leaves EnterCarDuration after his return. Still out at its end, the column
//   leaves without him (the car camera stays). Back in before the hold began (during the 1.5 s),
//   no return schedules a departure, so the end of the hold drives off all the same.
// The column leaves once. Driving away: the street door off, the spot before its door shown, the
// second lane, then the cars in front, the family car and the cars behind one second apart, each
// at moveSpeed to x 120; the camera shows the family car while Adam is out; the street slides
// away; 3 s later ReachEndingCommand ends the level, with "L017_A3" when Adam is not in the car.
// Every wait is a timer bound to this component, so none outlives it.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L017/Container/Interaction/CarInteractables.h"
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "Codes/Levels/L017/GamePlay/Detectors.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L017::Container::ViewController {

class DownSideCarsController : public WaitForTrafficViewController,
                               public FlowMachine::IOnIntroductionEnter,
                               public FlowMachine::IOnInteractionUpdate {
public:
    ENGINE_TYPE_NAME(DownSideCarsController)

    // Scene data.
    engine::Ref<Interaction::TopDownCarDoorInteractable> topDownCarDoorInteractable;
    engine::Ref<GamePlay::CarDoorFrontDetector> carDoorFrontDetector;
    engine::Ref<engine::Transform> familyCar;
    engine::Ref<engine::Transform> carsInFrontFamilyHolder;
    engine::Ref<engine::Transform> carsBehindFamilyHolder;
    engine::Ref<engine::Transform> secondLaneCarsHolder;
    float trafficWaitTime = 10.0f;
    float waitAdamTime = 10.0f;
    float moveSpeed = 12.0f;

    bool isAdamInCar = true;
    bool isHoldingForAdam = false;
    std::vector<engine::Ref<engine::Transform>> carsInFront, carsBehind, secondLaneCars;

    void Start() override;
    void OnIntroductionEnter() override;
    void OnInteractionUpdate() override { CountDownTrafficWait(); }

    // The steps (public for tests).
    void CountDownTrafficWait();
    void OnIsInCarChanged(bool isInCar);
    bool HasDeparted() const { return departed_; }
    bool HasStartedMoving() const { return started_; }

private:
    void StartTrafficMoving();
    void WaitForAdam();
    void DriveAllCarsAway();
    void MoveCars(const std::vector<engine::Ref<engine::Transform>>& cars);
    void ShowCarCamera(bool returnLater);
    void ReachEnding();
    void SetDoorUsable(bool usable);

    bool started_ = false;
    bool departed_ = false;
    bool departurePending_ = false;
};

}  // namespace Codes::Levels::L017::Container::ViewController
