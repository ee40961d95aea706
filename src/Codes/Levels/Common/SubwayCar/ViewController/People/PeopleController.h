#pragma once
// A passenger of the subway-car world. Three parts run side by side:
//  - the body state machine (Idle, Move, TakeCar): animation, facing, draw order;
//  - the strategy runner (PeopleStrategyAI): what the passenger decides, started with
//    "WaitForSubway" and ticked after every frame update;
//  - the movers: a navigation agent over the platform or car floor, and tweens along lines.
// Every agent or tween move passes through Move and ends in Idle.
//
// The shared references (world, both maps, car) are found once by the first passenger that
// starts, and again by the next one once they were destroyed (a reloaded scene).
//
// Facing follows every turn: the riding state's turn to Left and the walk-off's turn to Right
// are stored as well, so a later walk turns the figure whenever its direction differs from the
// way it faces. A strap held by the riding state is recorded and freed when the state is left or
// the passenger removed.
#include <memory>
#include <optional>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/Fight/State/ActorStateMachine.h"
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/PeopleStrategyAI.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapGridLocator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::World {
class WorldController;
}
namespace Codes::Levels::Common::SubwayCar::ViewController::Car {
class SubwayCarController;
class StandHandleController;
}

namespace Codes::Levels::Common::SubwayCar::ViewController::People {

enum class EPeopleState { None = 0, Idle = 1, Move = 2, TakeCar = 3 };
ENGINE_ENUM_NAMES(EPeopleState, "None", "Idle", "Move", "TakeCar")

using Fight::State::StateArgs;
using SpineDirection = Characters::Spine::SpineBaseController::Direction;

class PeopleController;

// The base of the three body states: drives the passenger given as the first set-up argument.
class ActorState : public Fight::State::IActorState {
public:
    PeopleController* peopleController = nullptr;

    void OnInputInteractionUp(const Fight::Input::PlayerInputInfo&) override {}
    void FixedTick(float) override {}
    void Initialize(const StateArgs& args) override;
    void OnInputMove(const engine::Vector2&) override {}
    void Tick(float) override {}
    void Reenter(const StateArgs&) override {}
    int StateId() const final { return static_cast<int>(GetPeopleState()); }
    virtual EPeopleState GetPeopleState() const = 0;

protected:
    // ForcePlayAnimation(name, 1, looping, blended, restarted) on the passenger's skeleton.
    void Play(const std::string& animation) const;
};

class IdleState : public ActorState {
public:
    std::string idleAnimation = "Idle";
    void Enter(int previousStateId, const StateArgs& args) override;
    void Exit(int, const StateArgs&) override {}
    EPeopleState GetPeopleState() const override { return EPeopleState::Idle; }
};

class MoveState : public ActorState {
public:
    std::string walkAnimation = "Walk";
    void Enter(int previousStateId, const StateArgs& args) override;
    void Exit(int, const StateArgs&) override {}
    void Tick(float deltaTime) override;
    EPeopleState GetPeopleState() const override { return EPeopleState::Move; }
};

class TakeCarState : public ActorState {
public:
    std::string idleAnimation = "Idle";
    std::string sitAnimation = "Idle";
    std::string handleAnimation = "Idle";
    engine::Ref<Car::StandHandleController> heldHandle;
    engine::Ref<engine::Transform> handlePoint;

    void Enter(int previousStateId, const StateArgs& args) override;
    void Exit(int nextStateId, const StateArgs& args) override;
    void Tick(float deltaTime) override;
    EPeopleState GetPeopleState() const override { return EPeopleState::TakeCar; }
    // Frees a held strap and hides the hand targets.
    void LetGo();
};

class PeopleController : public Container::SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(PeopleController)

    // Shared by all passengers; filled by the first that starts (again once destroyed).
    inline static engine::Ref<World::WorldController> WorldController;
    inline static engine::Ref<Map::StationMapController> StationMapController;
    inline static engine::Ref<Map::SubwayMapController> SubwayMapController;
    inline static engine::Ref<Car::SubwayCarController> SubwayCarController;

    engine::Ref<Characters::Spine::SpineBaseController> spineBaseController;
    engine::Ref<engine::NavAgent2D> navAgent;
    engine::Ref<engine::Transform> leftHandIK;
    engine::Ref<engine::Transform> rightHandIK;
    std::shared_ptr<engine::Prefab> stateTextPrefab;
    std::shared_ptr<engine::Prefab> aiTextPrefab;
    float startSortingYPosition = -13.0f;
    float inCarStandStartingRotate = -2.0f;
    float inCarStandMovingHighRotate = -4.0f;
    float inCarStandStoppingRotate = 2.0f;
    float inCarSitStartingRotate = -1.0f;
    float inCarSitMovingHighRotate = -3.0f;
    float inCarSitStoppingRotate = 1.0f;
    engine::Ref<engine::Renderer> renderer;
    std::string sortingLayerName;
    int orderInLayer = 0;
    engine::Ref<engine::SortingGroup> sortingGroup;
    std::optional<std::string> appliedSortingLayerName;
    int appliedOrderInLayer = 0;
    Fight::State::ActorStateMachine stateMachine;
    AI::PeopleStrategyAI strategyAI;
    SpineDirection faceDirection = SpineDirection::Left;
    bool isLeavingStation = false;
    bool isInCar = false;
    bool isSit = false;
    bool isHandled = false;
    engine::Ref<Map::MapGridLocator> lookAtGrid;

    PeopleController();
    ~PeopleController() override;

    void SwitchState(EPeopleState state, const StateArgs& args = {});
    EPeopleState GetCurrentState() const { return static_cast<EPeopleState>(GetCurrentStateValue()); }
    int GetCurrentStateValue() const { return stateMachine.GetCurrentStateId(); }
    void StopStateMachine() { stateMachine.Stop(); }
    void OnStateInputMove(const engine::Vector2& move) { stateMachine.OnInputMove(move); }
    void OnStateInputInteractionUp(const Fight::Input::PlayerInputInfo& input) { stateMachine.OnInputInteractionUp(input); }
    bool RunAiStrategy(const std::string& key, int stateValue, const AI::StrategyArgs& args) {
        return strategyAI.RunStrategy(key, stateValue, args);
    }

    // Binds the agent (left disabled) to the car floor or the platform; std::out_of_range
    // (parameter "mapType") for another value.
    void InitializeNavAgent(Map::EMapType mapType);
    void AgentMoveToTarget(const engine::Vector3& target, std::function<void(bool)> callback);
    void TweenMoveToTarget(const engine::Vector3& target, float speed, std::function<void(bool)> callback);
    void TweenLocalMoveToTarget(const engine::Vector3& target, float speed, std::function<void(bool)> callback);
    void AgentMoveStop();
    void SetAgentMoveSpeed(float speed);
    void SetAgentMoveAvoidRadius(float radius);
    engine::NavAgent2D* GetNavAgent() const { return navAgent.get(); }
    engine::Vector2 GetNavAgentMovingDirection() const;

    void SubwayStartingRotate(float duration);
    void SubwayMovingRotate(float duration);
    void SubwayStoppingRotate(float duration);

    // Leaves the world: out of both lists, its handlers removed, its object destroyed.
    void DestroySelf();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    TakeCarState* RidingState() const { return takeCarState_.get(); }

private:
    void ApplySortingGroup();
    void InitializeStateMachine();
    void RegisterStates();
    void InitializeStrategyAI();
    void FindSharedReferences();
    void Sway(float angle, float toAngleDuration, float backDuration, bool stopping);
    // Removes the current strategy's announcement handler and lets go of a held strap.
    void Detach();

    std::shared_ptr<TakeCarState> takeCarState_;
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::People
