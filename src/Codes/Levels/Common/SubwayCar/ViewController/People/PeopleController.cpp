/*
 * Runs one passenger: a state machine plays the idle, walking and riding behaviour, and a strategy
 * decides what to do next. Movement methods switch to Move, hand the walk to the navigation agent
 * or a tween, and return to Idle before reporting back through the callback. States write
 * orderInLayer and faceDirection on the passenger, and Update passes the sorting values on to the
 * sorting group. Start must find the world, maps and car first, since the later setup reads them.
 * Removal releases the held strap and the station subscription before the passenger leaves the
 * world and car.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"

#include <any>
#include <stdexcept>
#include <string>

#include "Codes/Levels/Common/Fight/Actor/ActorStateDisplay.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/StrategyAiDisplay.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/SubwayCarController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleSorting.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/WorldController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::People {

namespace {

// Searches the scene only while the reference is empty, so passengers that find it filled skip the
// search.
template <class T>
void Refresh(engine::Ref<T>& shared) {
    if (!shared) shared = engine::FindObjectOfType<T>();
}

// Reuses a display already under the passenger, so setting up the state machine or strategy again
// does not add a second debug object.
template <class TDisplay>
TDisplay& DisplayUnder(PeopleController& people, const char* objectName) {
    if (auto* found = people.gameObject().GetComponentInChildren<TDisplay>(true)) return *found;
    engine::GameObject& child = engine::GameObject::Create(objectName);
    child.transform().SetParent(&people.transform(), false);
    return child.AddComponent<TDisplay>();
}

}  // namespace

// ---- states ----

void ActorState::Initialize(const StateArgs& args) {
    peopleController = nullptr;
    if (!args.empty()) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
        // argument must hold exactly a PeopleController*; otherwise peopleController stays null
        // and the states do nothing.
        if (const auto* p = std::any_cast<PeopleController*>(&args.front())) peopleController = *p;
    }
}

void ActorState::Play(const std::string& animation) const {
    if (!peopleController) return;
    if (auto* spine = peopleController->spineBaseController.get()) spine->ForcePlayAnimation(animation, 1.0f, true, false, true);
}

void IdleState::Enter(int, const StateArgs&) {
    if (!peopleController) return;
    Play(idleAnimation);
    // Worked out once on entry, as an idle passenger stays where it is; MoveState repeats it every
    // tick because y changes while walking.
    peopleController->orderInLayer =
        StandingOrderInLayer(peopleController->transform().position().y, peopleController->startSortingYPosition);
}

void MoveState::Enter(int, const StateArgs&) {
    if (!peopleController) return;
    Play(walkAnimation);
}

void MoveState::Tick(float) {
    PeopleController* p = peopleController;
    if (!p) return;
    SpineDirection want = SpineDirection::Left;
    if (p->isLeavingStation) {
        want = SpineDirection::Right;
    } else {
        // Only a positive x faces right, so a straight vertical walk or a missing agent, which
        // reports a zero direction, faces left.
        want = p->GetNavAgentMovingDirection().x > 0.0f ? SpineDirection::Right : SpineDirection::Left;
    }
    // While leaving the station the direction is sent to the spine every tick, even when
    // faceDirection already matches.
    if (want != p->faceDirection || p->isLeavingStation) {
        if (auto* spine = p->spineBaseController.get()) spine->SetFaceDirection(want);
        p->faceDirection = want;
    }
    p->orderInLayer = WalkingOrderInLayer(p->transform().position().y, p->startSortingYPosition);
}

void TakeCarState::Enter(int, const StateArgs&) {
    PeopleController* p = peopleController;
    if (!p) return;
    // Cleared first, so each early return below leaves no strap held and Tick has nothing to
    // follow.
    heldHandle = nullptr;
    handlePoint = nullptr;
    // Sitting wins over holding a strap, and standing idle is the fallback.
    Play(p->isSit ? sitAnimation : (p->isHandled ? handleAnimation : idleAnimation));
    p->orderInLayer = StandingOrderInLayer(p->transform().position().y, p->startSortingYPosition);
    if (auto* spine = p->spineBaseController.get()) spine->SetFaceDirection(SpineDirection::Left);
    p->faceDirection = SpineDirection::Left;
    if (!p->isHandled) return;
    auto* cell = dynamic_cast<Map::SubwayHandleGridLocator*>(p->lookAtGrid.get());
    Car::SubwayCarController* car = PeopleController::SubwayCarController.get();
    if (!cell || !car) return;
    const auto& straps = car->standHandles;
    // The index comes from scene data: with 8 straps only 0 to 7 pass, and a cell left at its
    // default of -1 is reported here.
    if (cell->handleIndex < 0 || cell->handleIndex >= static_cast<int>(straps.size())) {
        engine::Log::Error("strap cell \"" + cell->gameObject().name() + "\" names strap " +
                           std::to_string(cell->handleIndex) + ", but the car has " + std::to_string(straps.size()));
        return;
    }
    Car::StandHandleController* strap = straps[static_cast<size_t>(cell->handleIndex)].get();
    if (!strap) return;
    // Marks the strap as taken; LetGo is the counterpart that frees it, so heldHandle must be set
    // along with it.
    strap->isOccupy = true;
    heldHandle = strap;
    handlePoint = strap->GetHandlePoint();
    if (p->rightHandIK) p->rightHandIK->gameObject().SetActive(true);
}

void TakeCarState::Tick(float) {
    PeopleController* p = peopleController;
    if (!p || !heldHandle || !handlePoint || !p->rightHandIK) return;
    // Repeated every tick because the strap swings and the hand has to follow it.
    p->rightHandIK->SetPosition(handlePoint->position());
}

void TakeCarState::Exit(int, const StateArgs&) { LetGo(); }

// Frees the strap even when no passenger is set, then hides both hand targets. It may run more
// than once, from Exit and from Detach: after the first call heldHandle is empty, so a strap since
// taken by another rider is not freed.
void TakeCarState::LetGo() {
    if (Car::StandHandleController* strap = heldHandle.get()) strap->isOccupy = false;
    heldHandle = nullptr;
    handlePoint = nullptr;
    if (!peopleController) return;
    if (peopleController->leftHandIK) peopleController->leftHandIK->gameObject().SetActive(false);
    if (peopleController->rightHandIK) peopleController->rightHandIK->gameObject().SetActive(false);
}

// ---- PeopleController ----

PeopleController::PeopleController() = default;
PeopleController::~PeopleController() = default;

void PeopleController::FindSharedReferences() {
    Refresh(WorldController);
    Refresh(StationMapController);
    Refresh(SubwayMapController);
    Refresh(SubwayCarController);
}

// The order matters: the shared references supply the agent's map, and the states are registered
// before the strategy starts, so that it can switch them.
void PeopleController::Start() {
    FindSharedReferences();
    if (!sortingGroup) {
        sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
        if (!sortingGroup) sortingGroup = &gameObject().AddComponent<engine::SortingGroup>();
    }
    ApplySortingGroup();
    InitializeNavAgent(Map::EMapType::StationMap);
    InitializeStateMachine();
    InitializeStrategyAI();
}

void PeopleController::InitializeStateMachine() {
    // Stopping and clearing first lets this run again without leaving old states registered.
    stateMachine.Stop();
    stateMachine.ClearStates();
    RegisterStates();
    stateMachine.StartMachine<EPeopleState>(static_cast<int>(EPeopleState::Idle), {});
    stateMachine.Resume();
    auto& display = DisplayUnder<Fight::Actor::ActorStateDisplay>(*this, "_[StateDebugObject]");
    display.SetDebugMode(false);
    display.BindDisplay(stateTextPrefab.get(), &stateMachine, {}, false);
}

void PeopleController::RegisterStates() {
    const StateArgs self{this};
    stateMachine.RegisterState(std::make_shared<IdleState>(), self);
    stateMachine.RegisterState(std::make_shared<MoveState>(), self);
    // Kept as a member so that Detach can release the strap without a state change.
    takeCarState_ = std::make_shared<TakeCarState>();
    stateMachine.RegisterState(takeCarState_, self);
}

void PeopleController::InitializeStrategyAI() {
    strategyAI.StartStrategy("WaitForSubway", {this});
    auto& display = DisplayUnder<AI::StrategyAiDisplay>(*this, "_[AiDebugObject]");
    display.SetDebugMode(false);
    display.BindDisplay(aiTextPrefab.get(), &strategyAI);
}

// Sorting is applied before the tick, so an order set by a state during this tick reaches the
// sorting group on the next Update.
void PeopleController::Update() {
    ApplySortingGroup();
    stateMachine.Tick(engine::Time::deltaTime());
}

void PeopleController::LateUpdate() { strategyAI.UpdateStrategy(engine::Time::deltaTime()); }

void PeopleController::FixedUpdate() { stateMachine.FixedTick(engine::Time::fixedDeltaTime()); }

void PeopleController::ApplySortingGroup() {
    if (!sortingGroup) return;
    // The applied name starts out unset, so the first call writes the layer even if the name is
    // empty; later calls write only on a change.
    if (!appliedSortingLayerName || sortingLayerName != *appliedSortingLayerName) {
        appliedSortingLayerName = sortingLayerName;
        sortingGroup->SetSortingLayerName(sortingLayerName.empty() ? "Default" : sortingLayerName);
    }
    if (orderInLayer != appliedOrderInLayer) {
        appliedOrderInLayer = orderInLayer;
        sortingGroup->SetSortingOrder(orderInLayer);
    }
}

void PeopleController::SwitchState(EPeopleState state, const StateArgs& args) {
    stateMachine.ChangeState(static_cast<int>(state), args);
}

// Binds the agent to the floor it walks on, and gives it no map if that floor's controller is
// missing. The agent is left disabled; AgentMoveToTarget enables it once a destination is set.
void PeopleController::InitializeNavAgent(Map::EMapType mapType) {
    if (navAgent) {
        navAgent->SetEnabled(false);
        navAgent->Stop();
    }
    // Checked before the agent is tested, so a bad map type throws even for a passenger without
    // one.
    if (mapType != Map::EMapType::StationMap && mapType != Map::EMapType::SubwayMap) {
        throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'mapType') "
                                "Actual value was " + std::to_string(static_cast<int>(mapType)) + ".");
    }
    if (!navAgent) return;
    engine::NavMap2D* map = nullptr;
    if (mapType == Map::EMapType::SubwayMap) {
        if (SubwayMapController) map = SubwayMapController->navMap.get();
    } else if (StationMapController) {
        map = StationMapController->navMap.get();
    }
    navAgent->SetMap(map);
}

// Walks by navigation. The callback gets the agent's arrival result, or false at once when there
// is no agent.
void PeopleController::AgentMoveToTarget(const engine::Vector3& target, std::function<void(bool)> callback) {
    SwitchState(EPeopleState::Move);
    if (!navAgent) {
        engine::Log::Error("PeopleController on \"" + gameObject().name() + "\" has no navigation agent; the walk ends at once");
        SwitchState(EPeopleState::Idle);
        if (callback) callback(false);
        return;
    }
    navAgent->SetDestination({target.x, target.y}, engine::LiveHandler<void(bool)>::Bind(this, [this, callback](bool arrived) {
                                 // Idle comes before the callback, because the callback may start
                                 // the next walk or state, which a later switch to Idle would
                                 // overwrite.
                                 SwitchState(EPeopleState::Idle);
                                 if (callback) callback(arrived);
                             }));
    navAgent->SetEnabled(true);
}

// Moves in a straight line without path finding, at the given speed: 6 units at speed 2 take 3
// seconds. Completion reports true, and the agent is enabled only after the callback, overriding
// whatever enabled state the callback gave it.
void PeopleController::TweenMoveToTarget(const engine::Vector3& target, float speed, std::function<void(bool)> callback) {
    SwitchState(EPeopleState::Move);
    engine::tween::Move(transform(), target, speed).SetSpeedBased().OnComplete(*this, [this, callback] {
        SwitchState(EPeopleState::Idle);
        if (callback) callback(true);
        if (navAgent) navAgent->SetEnabled(true);
    });
}

// Like TweenMoveToTarget, but the target is in the parent's space, so the passenger is carried
// along if its parent moves, and the pace is even.
void PeopleController::TweenLocalMoveToTarget(const engine::Vector3& target, float speed,
                                              std::function<void(bool)> callback) {
    SwitchState(EPeopleState::Move);
    engine::tween::LocalMove(transform(), target, speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this, callback] {
            SwitchState(EPeopleState::Idle);
            if (callback) callback(true);
            if (navAgent) navAgent->SetEnabled(true);
        });
}

void PeopleController::AgentMoveStop() {
    if (!navAgent) return;
    navAgent->SetEnabled(false);
    navAgent->Stop();
}

void PeopleController::SetAgentMoveSpeed(float speed) {
    if (!navAgent) return;
    navAgent->SetMaxSpeed(speed);
    // The steering force gets the same limit as the speed, so a faster passenger can also turn and
    // brake harder.
    navAgent->SetMaxForce(speed);
}

void PeopleController::SetAgentMoveAvoidRadius(float radius) {
    if (navAgent) navAgent->SetAvoidRadius(radius);
}

engine::Vector2 PeopleController::GetNavAgentMovingDirection() const {
    return navAgent ? navAgent->movingDirection() : engine::Vector2{};
}

// Tilts only the renderer's transform and brings it back to zero, leaving the passenger's own
// position and rotation alone. A stopping sway holds the tilt for half a second and then springs
// back.
void PeopleController::Sway(float angle, float toAngleDuration, float backDuration, bool stopping) {
    if (!renderer) return;
    engine::Transform& body = renderer->transform();
    engine::Sequence s = engine::tween::NewSequence();
    s.Append(engine::tween::LocalRotate(body, {0.0f, 0.0f, angle}, toAngleDuration).SetEase(engine::Ease::OutCubic));
    if (stopping) s.AppendInterval(0.5f);
    s.Append(engine::tween::LocalRotate(body, {0.0f, 0.0f, 0.0f}, backDuration)
                 .SetEase(stopping ? engine::Ease::OutElastic : engine::Ease::InOutCubic));
    s.SetTarget(body);
}

// Two separate random offsets keep riders from swaying in step. With t = 2 the tilt takes 0.8 to
// 1.2 seconds and the return 1.8 to 2.2. The tilt time cannot go negative as long as t is at least
// 0.4.
void PeopleController::SubwayStartingRotate(float t) {
    const float r1 = engine::Random::Range(-0.2f, 0.2f);
    const float r2 = engine::Random::Range(-0.2f, 0.2f);
    Sway(isSit ? inCarSitStartingRotate : inCarStandStartingRotate, t * 0.5f + r1, t + r2, false);
}

void PeopleController::SubwayMovingRotate(float t) {
    const float r1 = engine::Random::Range(-0.2f, 0.2f);
    const float r2 = engine::Random::Range(-0.2f, 0.2f);
    Sway(isSit ? inCarSitMovingHighRotate : inCarStandMovingHighRotate, t * 0.5f + r1, t + r2, false);
}

// Only the return is varied, so riders with the same t reach their full tilt together: for t = 2
// after 1 second, then the hold, then 1.8 to 2.2 seconds back.
void PeopleController::SubwayStoppingRotate(float t) {
    const float r = engine::Random::Range(-0.2f, 0.2f);
    Sway(isSit ? inCarSitStoppingRotate : inCarStandStoppingRotate, t * 0.5f, t + r, true);
}

// Reads the current strategy, so DestroySelf calls it before StopStrategy.
void PeopleController::Detach() {
    if (auto* current = dynamic_cast<AI::MethodStrategy*>(strategyAI.CurrentStrategy())) current->UnsubscribeStationBroadcast();
    if (takeCarState_) takeCarState_->LetGo();
}

// Disables the passenger first, then cuts its ties, stops its strategy, states and walk, and only
// then leaves the lists and destroys the object.
void PeopleController::DestroySelf() {
    SetEnabled(false);
    Detach();
    strategyAI.StopStrategy();
    StopStateMachine();
    AgentMoveStop();
    if (World::WorldController* world = WorldController.get()) world->DestroyPeople(this);
    if (Car::SubwayCarController* car = SubwayCarController.get()) car->DestroyPeople(this);
    engine::Destroy(gameObject());
}

void PeopleController::OnDestroy() {
    // Also when removed by other means (a scene unloaded): nothing of the world keeps a handler
    // to this passenger or a strap it held.
    Detach();
    // After DestroySelf this is a second removal, so both DestroyPeople methods must accept a
    // passenger they no longer list.
    if (World::WorldController* world = WorldController.get()) world->DestroyPeople(this);
    if (Car::SubwayCarController* car = SubwayCarController.get()) car->DestroyPeople(this);
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::People
