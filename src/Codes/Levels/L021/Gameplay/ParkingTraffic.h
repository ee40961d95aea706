#pragma once
// The car park's traffic: AI cars stand in their spaces, one at a time leaves (picked by the
// player's side of the car park) and a second later a new car comes in along the same path and
// takes the freed space. A moving AI car stops while the player's car stands in its way and
// marks the player's car as blocking (IsClogging). When the mode becomes Ending the traffic
// sends the cars of the far side's path away, drives the player's car by itself along a route of
// corner points into a space, and a second later ends the level (TriggerEndCommand).
//
// - ParkPath: one parking space's waypoints (in and out), the new car's start point and side.
// - ParkingGameAICarController: one AI car, driven along its path's waypoints without physics
//   (Enter, then Parking, then Leave, then destroyed), turning toward each next waypoint in 0.2 s
//   of driving.
// - ParkingCarsController: the traffic; the flow ticks it every frame from "Interaction" on.
//
// Cars that are destroyed (those that left) drop out of the traffic's list; an empty path or an
// empty ending route is logged as an error and the car or the drive skips it.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L021/Container/ParkingGameContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L021 {

class ParkingGameCarController;

// The rotation about z (counter-clockwise, degrees) that turns an up axis onto `d`: up 0, left
// 90, down 180, right 270; a vector of length 0.00001 or less gives 90.
float HeadingAngle(const engine::Vector3& d);
// The z angle of a car turning from heading `h` to `a` at progress `t` (1 and more: arrived):
// the shorter way round, as the remainder of the division by 360 with the dividend's sign.
float TurnAngle(float a, float h, float t);

class ParkPath : public engine::Component {
public:
    ENGINE_TYPE_NAME(ParkPath)
    std::vector<engine::Ref<engine::Transform>> enterPath;
    std::vector<engine::Ref<engine::Transform>> leavePath;
    engine::Ref<engine::Transform> startPoint;
    ParkingSpaceDirection direction = ParkingSpaceDirection::Left;

    const std::vector<engine::Ref<engine::Transform>>& EnterPath() const { return enterPath; }
    const std::vector<engine::Ref<engine::Transform>>& LeavePath() const { return leavePath; }
    engine::Transform* StartPoint() const { return startPoint.get(); }
    ParkingSpaceDirection Direction() const { return direction; }
};

class ParkingGameAICarController : public engine::Component {
public:
    ENGINE_TYPE_NAME(ParkingGameAICarController)

    // Scene data.
    engine::Ref<ParkPath> path;
    float dockingTime = 10.0f;
    ParkCarState state = ParkCarState::Parking;
    float speed = 4.0f;
    float autoTimerOffset = 0.0f;

    // Run-time state (public for tests).
    bool isBlocked = false;
    float startAngle = 0.0f;
    float timer = 0.0f;
    int currentIndex = 0;

    ParkPath* Path() const { return path.get(); }
    void SetPath(ParkPath* p) { path = p; }
    ParkCarState State() const { return state; }
    float ParkTime() const { return timer; }
    bool ParkTimeOut() const { return timer >= dockingTime; }

    void StartEnter();
    void StartLeave();
    void StartPark();

    // One frame of the car (nothing while blocked).
    void UpdateCar(float dt);
    void UpdateEnter(float dt);
    void UpdateLeave(float dt);

    void Start() override { timer = autoTimerOffset; started_ = true; }
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    // A step along `points`; true when the end was reached this frame.
    bool Drive(const std::vector<engine::Ref<engine::Transform>>& points, float dt, bool backwardsFirstLeg);
    void FinishLeave();
    bool started_ = false;
};

class ParkingCarsController : public engine::Component, public Container::ParkingGameContainerUser {
public:
    ENGINE_TYPE_NAME(ParkingCarsController)

    // Scene data.
    std::shared_ptr<engine::Prefab> prefab;
    engine::Ref<engine::Transform> aiCarsParent;
    engine::Ref<ParkingGameCarController> mainActor;
    engine::Ref<ParkPath> leftButtomPath;
    engine::Ref<ParkPath> rightTopPath;
    engine::Ref<engine::Transform> leftBottom;
    engine::Ref<engine::Transform> rightBottom;
    engine::Ref<engine::Transform> leftTop;
    engine::Ref<engine::Transform> rightTop;
    std::vector<engine::Ref<engine::Transform>> leftParkingPoints;
    std::vector<engine::Ref<engine::Transform>> rightParkingPoints;
    float endingSpeed = 5.0f;

    // Run-time state (public for tests).
    std::vector<engine::Ref<ParkingGameAICarController>> aiCars;
    bool isSwapping = false;
    engine::Ref<ParkingGameAICarController> leavingCar;
    engine::Ref<ParkingGameAICarController> enteringCar;
    bool isEndingDrive = false;
    std::vector<engine::Ref<engine::Transform>> endingRoute;
    int currentIndex = 0;
    bool isEndingStarted = false;

    // The per-frame step (called by the flow).
    void Tick();
    // The side of the car park the player's car stands on (by its local x: Left past 5, Right
    // below -5, else Center) and the car that may leave from there (timed out, longest parked,
    // the earlier in the list on a tie); null when none may.
    ParkingSpaceDirection PlayerSide() const;
    ParkingGameAICarController* PickCarToLeave();
    void BuildEndingRoute();
    void UpdateEndingDrive(float dt);
    void CollectAICars();
    // Drops the cars that no longer exist.
    void ForgetDestroyedCars();

    void Start() override;

private:
    void OnGameModeChanged(GameMode mode);
    engine::Task<> SwapCarAsync(engine::Ref<ParkPath> path);
    engine::Task<> RunEndingAsync();
    bool swapWithoutNewCar_ = false;
};

}  // namespace Codes::Levels::L021
