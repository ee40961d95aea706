#pragma once
// The goalkeeping game in hell: the demons, their balls and the goal camera.
//
// BezierRoute: four control points of one cubic curve (world x and y).
// DemonBallController: a ball that, once launched, flies its routes one after the other (one
// frame's rest on the end of each), grows as it comes (its outline shrinks), and is saved when,
// within 2.5 units of its hitting point, the model's dive is the one that saves it: knocked 30
// units away in the dive's direction (1 s), then after 1.5 s it finishes as saved. A ball that
// flies its last route unsaved scores: it finishes as scored and shakes the cameras.
// DemonGoalKeepBehavior: one demon with its idle and kick pictures (two looks under its figure,
// whose transform is the one that is scaled) and its ball.
// DemonGoalKeepGroupController: shows the demon of the model's challenge only, puts its ball at
// rest and makes it kick 3 s later (the kick timer is bound to the group).
// GoalKeepCameraController: its rig camera takes the view in GoalKeeper mode (priority 20, 0
// otherwise) and punches its z on each save.
#include <vector>

#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::TweenAnim {
class IdleRotateControl;
}

namespace engine {
class VirtualCamera;
}

namespace Codes::Levels::L066 {

class BezierRoute : public engine::Component {
public:
    ENGINE_TYPE_NAME(BezierRoute)
    std::vector<engine::Ref<engine::Transform>> controlPoints;
    const std::vector<engine::Ref<engine::Transform>>& ControlPoints() const { return controlPoints; }
};

class DemonBallController : public Container::InTheElevatorViewController {
public:
    ENGINE_TYPE_NAME(DemonBallController)

    // Scene data.
    std::vector<engine::Ref<BezierRoute>> routes;
    engine::Ref<engine::Transform> targetHittingPoint;
    engine::Ref<engine::Transform> blackOutline;
    std::shared_ptr<engine::Prefab> goalKeepVFX;
    MorvLib::Types::MinMaxFloat transformScaleRange{1.0f, 1.0f};
    MorvLib::Types::MinMaxFloat blackOutlineScaleRange{1.0f, 1.0f};
    float speedModifier = 1.0f;
    float targetApproxRouteRatio = 1.0f;
    EGoalKeepDirection targetGoalKeepDirection = EGoalKeepDirection::Center;
    bool isNearHittingPoint = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ResetToIdle();
    void Launch();
    void UpdateFlight();
    void UpdateApproachScale();
    void FlyRoute(int routeNumber);

    float TotalRouteProgress() const { return totalRouteProgress; }
    int CurrentRouteIndex() const { return currentRouteIndex; }
    bool IsSaved() const { return isSaved; }
    bool IsFlightStepOn() const { return flightStepOn; }
    int FlightStepsMade() const { return flightStepsMade; }

private:
    engine::Routine FlyRouteRoutine(int routeNumber);
    void StepOnRoute(const engine::Vector2 (&p)[4]);
    void FinishAsSaved();
    void FindParts();
    void Save();

    float totalRouteProgress = 0.0f;
    float routeProgress = 0.0f;
    int currentRouteIndex = 0;
    bool isReadyForNextRoute = true;
    bool isSaved = false;
    engine::Vector2 bezierPosition;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<Common::TweenAnim::IdleRotateControl> idleRotate;
    bool flightStepMade = false;
    bool flightStepOn = false;
    int flightStepsMade = 0;
};

class DemonGoalKeepBehavior : public engine::Component {
public:
    ENGINE_TYPE_NAME(DemonGoalKeepBehavior)
    engine::Ref<engine::Transform> demonFigure;
    engine::Ref<engine::GameObject> idleLook;
    engine::Ref<engine::GameObject> kickLook;
    engine::Ref<DemonBallController> ballController;

    void ResetToIdle();
    void LaunchBall();
    bool IsKicking() const { return kicking; }

private:
    bool kicking = false;
};

class DemonGoalKeepGroupController : public Container::InTheElevatorViewController {
public:
    ENGINE_TYPE_NAME(DemonGoalKeepGroupController)
    engine::Ref<DemonGoalKeepBehavior> demonGoalKeep1, demonGoalKeep2, demonGoalKeep3, demonGoalKeep4, demonGoalKeep5;

    void Start() override;
    void OnDemonGoalKeepChanged(EDemonGoalKeep challenge);
    void ShowOnlyDemon(DemonGoalKeepBehavior* demon);

private:
    std::vector<engine::Ref<DemonGoalKeepBehavior>> demonGoalKeeps;
};

class GoalKeepCameraController : public Container::InTheElevatorViewController {
public:
    ENGINE_TYPE_NAME(GoalKeepCameraController)
    void Start() override;
    void OnGameModeChanged(EGameMode mode);
    void OnZoomGoalKeepCamera();
    float BaseLocalZ() const { return baseLocalZ; }

private:
    engine::Ref<engine::VirtualCamera> rigCamera;
    float baseLocalZ = 0.0f;
};

}  // namespace Codes::Levels::L066
