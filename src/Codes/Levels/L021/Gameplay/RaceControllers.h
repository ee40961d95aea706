#pragma once
// The race of the car park's level and what sets it off.
//
// - ParkingGameAIDrivingBehaviour: the chasing car's driver. It follows the waypoints of the
//   road tile it entered last, switches for good to steering straight at the player's racing car
//   once within catchDistance (3; boosting while that close), brakes for a node's brake duration
//   at nodes marked for slowing down (once per node in a row), and jumps back onto the player's
//   tile when respawnDistance (24) or more behind and the player is within 10 of the tile path's
//   end. Touching the player's car ends the race: "Catch the car", the mode back to Parking,
//   then the race ends as not escaped. Without a chase target it does nothing (logged once).
// - RacingGameController: 1 s after a race starts, the chaser chases the racing car (if the race
//   still runs then); back in the car park, the chaser parks at once and, 1 s later (if still in
//   the car park), both race cars stand at their start points.
// - TriggerChangeMode: a zone of the car park that switches the mode when the player's car
//   drives in (on every entry, whatever the mode).
// - ParkingGamePoliceCarController: on RacingTransition the police car shows up at a corner on
//   the player's side, in the half away from the player (a bottom corner facing up when the
//   player is above y = 0, else a top one turned round; the right one when the player is at x >
//   0, else the left), drives 10 units forward in 1.2 s with the car park's camera following it,
//   then starts the race, hands the camera back to the player's car and hides 1.5 s later.
#include <functional>
#include <vector>

#include "Codes/Levels/L021/Container/ParkingGameContainer.h"
#include "Codes/Levels/L021/Gameplay/ParkingGameCar.h"
#include "engine/async/Task.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L021 {

using AIMoveOverCallBack = std::function<void()>;

class ParkingGameAIDrivingBehaviour : public engine::Component, public Container::ParkingGameContainerUser {
public:
    ENGINE_TYPE_NAME(ParkingGameAIDrivingBehaviour)
    enum class BehaviorEnum : int { Parked = 0, FollowPath = 1, ChasePlayer = 2 };
    static constexpr const char* kCatchText = "Catch the car";

    // Scene data.
    BehaviorEnum behavior = BehaviorEnum::Parked;
    engine::Ref<ParkingGameCar> carController;
    engine::Ref<engine::Collider2D> collider;
    float catchDistance = 3.0f;
    float respawnDistance = 24.0f;

    // Run-time state (public for tests).
    std::vector<engine::Ref<engine::Transform>> waypoints;
    int waypointCount = 0;
    int currentIndex = 0;
    engine::Ref<engine::Transform> currentWaypoint;
    engine::Vector3 targetPosition;
    bool hasTarget = false;
    bool isGasPressed = false;
    bool isNearPlayer = false;
    engine::Ref<engine::Transform> currentBrakeNode;
    bool isBraking = false;
    const char* turnDirection = CarControllDirection::None;
    engine::Ref<engine::Transform> chaseTarget;
    AIMoveOverCallBack onMoveOver;

    void ChasePlayer(engine::Transform* target, AIMoveOverCallBack callback);
    void FollowPath(const std::vector<engine::Ref<engine::Transform>>& points, AIMoveOverCallBack callback);
    void Park();
    void UpdateDriving();
    void ApplyDriving();
    void RespawnOnCurrentMap();
    void OnLoadPath(InfiniteMap* map);
    void OnHitPlayerCar();
    void ReleaseBrake();

    void Start() override;
    void Update() override { UpdateDriving(); }
    void FixedUpdate() override { ApplyDriving(); }

private:
    void TakePath(const std::vector<engine::Ref<engine::Transform>>& points);
    bool hasLoggedNoTarget_ = false;
    bool started_ = false;
};

class RacingGameController : public engine::Component, public Container::ParkingGameContainerUser {
public:
    ENGINE_TYPE_NAME(RacingGameController)
    engine::Ref<engine::Transform> racingMainActor;
    engine::Ref<ParkingGameAIDrivingBehaviour> aiCar;
    engine::Ref<engine::Transform> racingMainActorStartPoint;
    engine::Ref<engine::Transform> aiCarStartPoint;

    void Start() override;
    void OnGameModeChanged(GameMode mode);

private:
    engine::Task<> StartChase();
    engine::Task<> ResetRace();
};

class TriggerChangeMode : public engine::Component, public Container::ParkingGameContainerUser {
public:
    ENGINE_TYPE_NAME(TriggerChangeMode)
    GameMode targetMode = GameMode::RacingTransition;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class ParkingGamePoliceCarController : public Container::ParkingGameViewController {
public:
    ENGINE_TYPE_NAME(ParkingGamePoliceCarController)
    static constexpr float kLeadInDistance = 10.0f;
    static constexpr float kLeadInSeconds = 1.2f;
    static constexpr float kHideDelay = 1.5f;

    engine::Ref<engine::GameObject> virtualCamera;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> leftTop;
    engine::Ref<engine::Transform> rightTop;
    engine::Ref<engine::Transform> leftBottom;
    engine::Ref<engine::Transform> rightBottom;
    engine::Ref<engine::VirtualCamera> followCamera;

    void OnLevelInitialized() override;
    void OnGameModeChanged(GameMode mode);
    void PlaceAtStart();
    void PlayLeadIn();
    void OnLeadInComplete();
};

}  // namespace Codes::Levels::L021
