/*
 * Drives a cafeteria line from spawn to exit: the queue controller decides who stands in which
 * slot, and the member classes do the walking, posing and messaging. Flow events, call and serve
 * events, trigger areas and a repeating line step enter through the queue, which then tells a
 * member to advance, go to the counter or leave. A member's walk goes through one shared routine
 * with virtual hooks, where orderers, Johnny and Adam add their own messages. Slots change hands
 * when a walk is ordered, not when it ends, so the slot list runs ahead of where the bodies stand.
 * Students are recycled, so whatever a trip changes on a member has to be undone before its next
 * one.
 */
#include "Codes/Levels/L041/Container/ViewController/Queue/CafeteriaQueue.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L041/Gameplay/BurgerGame.h"
#include "Codes/Levels/L041/WaitInCafeteriaMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L041::Container::ViewController::Queue {

using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using FlowMachine::StateMachineDefaultDefines;
namespace tween = engine::tween;

namespace {

// Moves the flow the game runs now to `state`; nothing without one.
void TriggerCurrentFlow(engine::Component& sender, const std::string& state) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    // The cast is to a reference, so a sender that is no view controller throws std::bad_cast here
    // instead of being skipped.
    ModelViewControllerExtension::SendCommand(
        dynamic_cast<MorvLib::MVCContainer::IViewController&>(sender),
        Common::FrameworkContainer::TriggerStateCommand(state, manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace

// ---------------------------------------------------------------- members

void CafeteriaQueueMemberController::Start() { Restart(); }

// Shared by a first start and a recycled copy's return, so each trip draws its own speed. The
// kind's set-up comes last and finds speed and walk clip already set.
void CafeteriaQueueMemberController::Restart() {
    speed = MinMaxExtensions::RandomInRange(speedRange);
    walkAnimName = kWalkBack;
    InitializeMember();
}

// Has to run straight after the copy is made, before its start: InitializeMember draws a random
// skin, and a snapshot taken later would hold that skin instead of the template's. Setting pool_
// is also what makes the end of the exit walk hand the member back instead of destroying it.
void CafeteriaQueueMemberController::KeepAsPooled(CafeteriaQueueController& pool, const engine::Prefab& source) {
    pool_ = &pool;
    pooledTemplate_ = &source;
    freshParts_.Keep(transform());
    if (auto* spine = spineController.get()) {
        freshLook_.skin = spine->skinBaseName;
        freshLook_.skinAction = spine->skinAction;
        freshLook_.facing = spine->FacingDirection();
        freshLook_.facingLocked = spine->facingLocked;
        if (auto* animation = spine->skeletonAnimation.get()) {
            freshLook_.clip = animation->initialAnimationName();
            freshLook_.loop = animation->initialLoop();
            freshLook_.sortingLayer = animation->sortingLayerID();
            freshLook_.sortingOrder = animation->sortingOrder();
        }
    }
    if (auto* body = capsule.get()) {
        freshCapsuleOffset = body->offset();
        freshCapsuleEnabled = body->enabled();
    }
}

void CafeteriaQueueMemberController::ParkInPool() {
    gameObject().SetActive(false);
    // The clips a copy sent in plays at once (standing, then its start's), played once here:
    // its skeleton keeps the entries they need.
    BackToFreshState();
    // Two plays, because a copy sent in gets this clip twice: from StandingPose, then from its own
    // InitializeMember.
    PlayLooped(kIdleBack);
    PlayLooped(kIdleBack);
    // The second reset undoes the two plays above, so the copy waits with its original clip and
    // skin.
    BackToFreshState();
}

// Undoes what a trip leaves behind. The tween goes first, since a walk still running would move
// the transform again after its restore. Speed is not put back here; Restart draws it anew. Parts
// the member lacks are skipped, just as KeepAsPooled skipped recording them.
void CafeteriaQueueMemberController::BackToFreshState() {
    tween::Kill(transform());
    // The root's own activity is the pool's (hidden while it waits).
    freshParts_.Restore();
    if (auto* spine = spineController.get()) {
        // The exit walk turns the skeleton through LockFacingDir, so the lock is put back before
        // the skin and facing are set.
        spine->facingLocked = freshLook_.facingLocked;
        spine->SetSkinAndSkinAction(freshLook_.skin, freshLook_.skinAction);
        spine->SetFaceDirection(freshLook_.facing);
        if (auto* animation = spine->skeletonAnimation.get()) {
            animation->SetSortingLayerID(freshLook_.sortingLayer);
            animation->SetSortingOrder(freshLook_.sortingOrder);
            if (!freshLook_.clip.empty()) {
                animation->state().ClearTracks();
                animation->SetToSetupPose();
                animation->state().SetAnimation(0, freshLook_.clip, freshLook_.loop);
                // The ended clips' and the new one's events now, as a frame of the skeleton
                // would: a hidden skeleton holds no entries for them.
                animation->state().DeliverEvents();
            }
        }
    }
    if (auto* body = capsule.get()) {
        body->SetOffset(freshCapsuleOffset);
        body->SetEnabled(freshCapsuleEnabled);
    }
    // Speed left over from the last trip would push the copy away from its new spawn point.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    if (auto* tray = burgerOnTrayAnimator.get()) tray->Rebind();
    state = EQueueMemberState::Idle;
    walkAnimName = kWalkBack;
    servingSide_ = EQueueSide::Left;
    // Clearing a vector keeps its capacity, so the next exit walk of this copy can refill it
    // without growing it again.
    exitPoints_.clear();
}

void CafeteriaQueueMemberController::PlayLooped(const std::string& clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void CafeteriaQueueMemberController::Face(bool right) {
    if (auto* spine = spineController.get()) spine->SetFaceDirection(right ? Direction::Right : Direction::Left);
}

void CafeteriaQueueMemberController::SetSkinAction(const std::string& action) {
    if (auto* spine = spineController.get()) spine->SetSkinAction(action);
}

// Mirrors the body to the side the skeleton faces and leaves its height alone: with capsuleOffset
// 1.4, x becomes 1.4 facing right and -1.4 facing left. It reads the facing, so it has to follow
// each change of it; the callers turn first and sync after.
void CafeteriaQueueMemberController::SyncCapsule() {
    auto* body = capsule.get();
    auto* spine = spineController.get();
    if (!body || !spine) return;
    engine::Vector2 offset = body->offset();
    offset.x = spine->FacingDirection() == Direction::Right ? capsuleOffset : -capsuleOffset;
    body->SetOffset(offset);
}

void CafeteriaQueueMemberController::StandingPose() {
    SetSkinAction(kBackSkin);
    PlayLooped(kIdleBack);
    Face(true);
    SyncCapsule();
}

// The anchor is where the spring holds the member, so automatic anchoring is turned off before the
// point is set by hand. Without a joint nothing happens.
void CafeteriaQueueMemberController::ConnectSpring(engine::Rigidbody2D* connection, engine::Vector2 anchor) {
    auto* joint = springJoint.get();
    if (!joint) return;
    joint->SetConnectedBody(connection);
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor(anchor);
}

void CafeteriaQueueMemberController::InitInQueue(const engine::Vector3& localPosition, engine::Rigidbody2D* connection) {
    transform().SetLocalPosition(localPosition);
    ConnectSpring(connection, {localPosition.x, localPosition.y});
    StandingPose();
}

// Anchors the member where it already stands, so the caller has to place it first; InitInQueue
// differs in setting the position itself.
void CafeteriaQueueMemberController::InitOutOfQueue(engine::Rigidbody2D* connection) {
    const engine::Vector3 p = transform().localPosition();
    ConnectSpring(connection, {p.x, p.y});
    StandingPose();
}

// The one walk behind both queue steps and the trip to the counter. The arrival action is a plain
// function pointer and can capture nothing, so data it needs, such as the serving side, has to be
// stored in the member before the call.
void CafeteriaQueueMemberController::MoveTo(const engine::Vector3& target, void (*arrival)(CafeteriaQueueMemberController&)) {
    state = EQueueMemberState::Walking;
    // The spring would pull the member back to its old anchor during the walk. It comes back on
    // arrival, once it is anchored at the new place.
    if (auto* joint = springJoint.get()) joint->SetEnabled(false);
    // Comes before the clip is played because the hook may change walkAnimName, as Adam's does.
    OnStartMove(target);
    PlayLooped(walkAnimName);
    Face(target.x >= transform().localPosition().x);
    SyncCapsule();
    // A new order replaces a walk in progress, for instance when a member still closing up to the
    // front slot is called to the counter. The new walk starts from wherever the member is now.
    tween::Kill(transform());
    // Speed-based, so the speed stands in for a duration: at 3.5 units per second a target 7 units
    // away is reached in 2 seconds.
    tween::LocalMove(transform(), target, speed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this, arrival] {
        // Arrival sets the new state, and for the counter also announces the waiting, before the
        // idle pose and the spring are restored.
        arrival(*this);
        PlayLooped(kIdleBack);
        Face(true);
        SyncCapsule();
        if (auto* joint = springJoint.get()) {
            const engine::Vector3 p = transform().localPosition();
            joint->SetConnectedAnchor({p.x, p.y});
            joint->SetEnabled(true);
        }
        // Last, so the kind's hook finds the member standing, turned and held by its spring again.
        OnMoveComplete();
    });
}

void CafeteriaQueueMemberController::AdvanceInQueue(const engine::Vector3& localTarget) {
    MoveTo(localTarget, [](CafeteriaQueueMemberController& m) { m.state = EQueueMemberState::Idle; });
}

void CafeteriaQueueMemberController::MoveToWaitForFood(EQueueSide side, const engine::Vector3& localTarget) {
    // Runs at departure, before the walk begins, so an orderer's look is sent ahead of its arrival
    // at the counter.
    OnMoveToServePoint();
    // The side rides with the walk: the arrival reads it back from the member.
    servingSide_ = side;
    MoveTo(localTarget, [](CafeteriaQueueMemberController& m) {
        m.state = EQueueMemberState::WaitingForFood;
        m.OnStartWaitingForFood(m.servingSide_);
    });
}

void CafeteriaQueueMemberController::OnStartWaitingForFood(EQueueSide side) { Send<Command::StartWaitingForFoodCommand>(side, false); }

// Unlike MoveTo, this walk uses world positions. exitPoints_ holds the start followed by the
// waypoints, and the tween gets the same list without the start: from S along A and B the member
// keeps S, A, B and the tween gets A, B. OnPassedWaypoint relies on that shift by one.
void CafeteriaQueueMemberController::ExitWithFood(engine::TweenPath* exitPath) {
    if (auto* animator = burgerOnTrayAnimator.get()) animator->SetTrigger(kAppear);
    // Along the exit path: from where the member stands through the path's waypoints.
    exitPoints_.clear();
    exitPoints_.push_back(transform().position());
    if (exitPath)
        for (const engine::Vector3& p : exitPath->waypoints) exitPoints_.push_back(p);
    state = EQueueMemberState::LeavingWithFood;
    SetSkinAction("");
    if (auto* spine = spineController.get()) spine->Act(Spine::EActionType::Walk);
    Face(false);
    SyncCapsule();
    // Stays off for the whole walk; the exit has no arrival step that would anchor the member
    // again.
    if (auto* joint = springJoint.get()) joint->SetEnabled(false);
    OnStartMove(exitPoints_.size() > 1 ? exitPoints_[1] : transform().position());
    tween::Kill(transform());
    // The path's settings, with the member's speed as its duration value (units per second when
    // the path is speed-based). The walk ends with the member: no tween is kept for a restart on
    // an object that goes.
    std::vector<engine::Vector3> waypoints(exitPoints_.begin() + 1, exitPoints_.end());
    // With no path or an empty one, the member's own position becomes the single target, so the
    // tween still has a point to go to and its completion can still remove the member.
    if (waypoints.empty()) waypoints.push_back(transform().position());
    engine::tween::PathOptions options;
    if (auto* path = exitPath) options = {path->pathType, path->pathMode, 10, path->closed};
    engine::Tween walk = tween::Path(transform(), std::move(waypoints), speed, options);
    if (auto* path = exitPath)
        walk.SetEase(path->ease).SetDelay(path->delay).SetLoops(path->loops, path->loopType).SetRelative(path->relative).SetSpeedBased(path->speedBased);
    // Set after the path's own settings.
    walk.SetAutoKill(true);
    walk.OnWaypointChange(*this, [this](int index) { OnPassedWaypoint(index); });
    walk.OnComplete(*this, [this] {
        // The hook runs while the object is still active and in existence, because Adam still
        // sends his command from it.
        OnExitPathEnd();
        // Hidden in both cases: ReturnToPool expects an inactive copy, and a member about to be
        // destroyed is gone from view at once.
        gameObject().SetActive(false);
        // A pooled copy waits for its next turn; any other member goes.
        if (auto* pool = pool_.get())
            pool->ReturnToPool(*this);
        else
            engine::Destroy(&gameObject());
    });
    // This hook marks the departure, not the end of the walk; OnExitPathEnd is the one for the
    // end.
    OnExitWithFood();
}

// Turns the member along the leg that starts at point index. With points S, A, B, index 0 gives S
// to A, index 1 gives A to B, and index 2 has no next leg and is ignored. A leg from (2, 0) to
// (-1, 4) has length 5 and x = -0.6, so the member faces left. A vertical or zero-length leg gives
// 0 and faces right.
void CafeteriaQueueMemberController::OnPassedWaypoint(int index) {
    if (index < 0 || index + 1 >= static_cast<int>(exitPoints_.size())) return;
    const engine::Vector3 step = exitPoints_[static_cast<size_t>(index) + 1] - exitPoints_[static_cast<size_t>(index)];
    const float length = step.magnitude();
    const float x = length > 0.00001f ? step.x / length : 0.0f;
    if (auto* spine = spineController.get()) spine->LockFacingDir(x >= 0 ? Direction::Right : Direction::Left);
    SyncCapsule();
}

// For example "F1_Back" with 2 becomes "F1", then "F", then "F2". The 5 is the length of "_Back"
// and has to change with kBackSkin. One character is dropped, so the name has to end in a single
// digit. An empty name yields just the number.
std::string CafeteriaQueueStudentController::StudentSkin(const std::string& current, int skinNum) {
    std::string name = current;
    for (size_t at = name.find(kBackSkin); at != std::string::npos; at = name.find(kBackSkin)) name.erase(at, 5);
    if (!name.empty()) name.pop_back();
    return name + std::to_string(skinNum);
}

void CafeteriaQueueStudentController::InitializeMember() {
    skinNum = engine::Random::Range(0, 3);
    // The number goes into the base skin first, then the back view is chosen on top of it.
    if (auto* spine = spineController.get()) {
        spine->SetSkin(StudentSkin(spine->SkinName(), skinNum));
        spine->SetSkinAction(kBackSkin);
    }
    PlayLooped(kIdleBack);
}

void CafeteriaQueueOrdererController::InitializeMember() {
    // The base draws skinNum, which OnMoveToServePoint later sends as part of this orderer's look.
    CafeteriaQueueStudentController::InitializeMember();
    // A pooled orderer sent in again keeps its order's object and draws a new order in it.
    if (auto* kept = order.get()) {
        kept->NewOrder();
        return;
    }
    // Without a template the orderer has no order, and OnStartWaitingForFood then announces the
    // waiting alone.
    if (!orderTemplate) return;
    // The order is made as a child of the orderer, so it moves, hides and is destroyed together
    // with it.
    auto& copy = engine::Instantiate(*orderTemplate, &transform(), false);
    order = copy.GetComponent<Gameplay::BurgerOrder>();
}

void CafeteriaQueueOrdererController::OnMoveToServePoint() { Send<Command::SyncOrdererLookCommand>(skinNum, gender); }

void CafeteriaQueueOrdererController::OnStartWaitingForFood(EQueueSide side) {
    // The waiting is announced first and the order follows it.
    CafeteriaQueueStudentController::OnStartWaitingForFood(side);
    if (auto* o = order.get()) Send<Command::GiveBurgerOrderCommand>(o->GetOrder());
}

void CafeteriaQueueJohnnyController::InitializeMember() {
    SetSkinAction(kBackSkin);
    PlayLooped(kIdleBack);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void CafeteriaQueueJohnnyController::OnIntroductionEnter() {
    RxTimerExtension::AttachRxTimer(*this, entryWalkDelay, [this] {
        // The target is looked up when the delay has run out, not when it starts, so a target gone
        // by then simply means no walk.
        if (auto* target = introductionWalkTarget.get()) AdvanceInQueue(target->localPosition());
    });
}

void CafeteriaQueueJohnnyController::OnMoveComplete() {
    // This hook runs after each completed walk, the later steps up the line included. Without the
    // flag each of them would ask for "Interaction" again.
    if (introWalkComplete) return;
    introWalkComplete = true;
    TriggerCurrentFlow(*this, StateMachineDefaultDefines::Interaction);
}

void CafeteriaQueueJohnnyController::OnExitWithFood() { Send<Command::JohnnyExitsCommand>(); }

void CafeteriaQueueAdamController::InitializeMember() {
    SetSkinAction(kBackSkin);
    // Gives the main actor a way back to this figure.
    if (auto* actor = mainActor.get()) actor->adamInQueue = this;
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void CafeteriaQueueAdamController::OnIntroductionEnter() {
    if (auto* target = introductionWalkTarget.get()) AdvanceInQueue(target->localPosition());
}

// Chooses the view from the direction of the walk: a target at the same height or higher gets the
// back skin and "Walk_Back", a lower one the front skin and "Walk". The skin is set only when the
// view changes. The exit walk comes through here too, but its end does not call OnMoveComplete, so
// that walk does not turn the input on again.
void CafeteriaQueueAdamController::OnStartMove(const engine::Vector3& target) {
    if (auto* actor = mainActor.get()) {
        actor->DisableInput();
        actor->ForceCancelBackTurnTimer();
    }
    if (target.y >= transform().localPosition().y) {
        if (!facingBack) {
            facingBack = true;
            SetSkinAction(kBackSkin);
        }
        walkAnimName = kWalkBack;
    } else {
        if (facingBack) {
            facingBack = false;
            SetSkinAction("");
        }
        walkAnimName = kWalk;
    }
}

void CafeteriaQueueAdamController::OnMoveComplete() {
    // He stands with his back to the view whichever way he walked. Skin and flag change together,
    // because OnStartMove trusts the flag when it decides whether to change the skin.
    SetSkinAction(kBackSkin);
    facingBack = true;
    if (auto* actor = mainActor.get()) actor->EnableInput();
}

void CafeteriaQueueAdamController::OnEnterQueue() {
    if (auto* actor = mainActor.get()) actor->inQueue = true;
}

void CafeteriaQueueAdamController::OnAdamLeaveQueue() {
    if (auto* actor = mainActor.get()) actor->inQueue = false;
    facingBack = false;
}

// Replaces the base version instead of calling it: the command goes out once, with true marking
// Adam where the others send false.
void CafeteriaQueueAdamController::OnStartWaitingForFood(EQueueSide side) {
    Send<Command::StartWaitingForFoodCommand>(side, true);
    TriggerCurrentFlow(*this, StateMachineDefaultDefines::End);
}

void CafeteriaQueueAdamController::OnExitWithFood() {
    // "Exit" exitDelay after Adam sets off, on a timer of the flow: his own object goes at the
    // end of his exit path, which may come first (then the path's end sends it).
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? dynamic_cast<engine::Component*>(manager->GetCurrentFlow()) : nullptr;
    // With no flow to hold the timer it sits on Adam himself; should he go before it fires,
    // OnExitPathEnd has sent the command already.
    if (!flow) {
        RxTimerExtension::AttachRxTimer(*this, exitDelay, [this] { SendExit(); });
        return;
    }
    engine::Ref<CafeteriaQueueAdamController> self(this);
    engine::Ref<engine::Component> flowRef(flow);
    RxTimerExtension::AttachRxTimer(*flow, exitDelay, [self, flowRef] {
        if (auto* figure = self.get()) {
            figure->SendExit();
        } else if (auto* f = flowRef.get()) {
            // The figure can no longer send a command, so the flow remembered at departure is
            // addressed directly.
            if (auto* transit = dynamic_cast<Common::FrameworkContainer::Interface::IStateTransit*>(f)) transit->TriggerState(StateMachineDefaultDefines::Exit);
        }
    });
}

void CafeteriaQueueAdamController::OnExitPathEnd() { SendExit(); }

void CafeteriaQueueAdamController::SendExit() {
    // The timer and the path's end both come here. With a delay of 4 seconds and a walk of 6, the
    // timer sends at 4 and the call at 6 stops at this line.
    if (exitSent) return;
    exitSent = true;
    TriggerCurrentFlow(*this, StateMachineDefaultDefines::Exit);
}

// ---------------------------------------------------------------- the queue

engine::Vector3 CafeteriaQueueController::SlotPosition(int slot) const {
    // Slots beyond the waypoints share the last one: with 5 waypoints, slot 7 gives waypoint 4. A
    // queue without waypoints uses its own position, and a missing waypoint gives the zero point.
    if (queueWaypoints.empty()) return transform().localPosition();
    const int last = static_cast<int>(queueWaypoints.size()) - 1;
    auto* point = queueWaypoints[static_cast<size_t>(std::clamp(slot, 0, last))].get();
    return point ? point->localPosition() : engine::Vector3{};
}

int CafeteriaQueueController::StudentPoolCapacity() const {
    // With 6 waypoints and emptySlotsToSpawn 2, a student is sent in while at most 4 slots are
    // taken, so the line holds 4 + 1 = 5. The one at the counter and 2 still leaving make 8 copies
    // per template. The lower bound of 1 covers queues shorter than the spawn threshold.
    const int line = std::max(1, static_cast<int>(queueWaypoints.size()) - emptySlotsToSpawn + 1);
    return line + 1 + std::max(0, studentsLeavingAtOnce);
}

// Pools are matched by the template's address; a template without a pool counts as 0.
int CafeteriaQueueController::WaitingStudents(const engine::Prefab& source) const {
    for (const auto& pool : studentPools_)
        if (pool.source == &source) return static_cast<int>(pool.waiting.size());
    return 0;
}

int CafeteriaQueueController::PooledStudents(const engine::Prefab& source) const {
    for (const auto& pool : studentPools_)
        if (pool.source == &source) return static_cast<int>(pool.all.size());
    return 0;
}

// Files the new copy under "all", not under "waiting": it is either warming up or about to be sent
// in. The template's pool has to exist already, or the copy is filed nowhere. A copy without a
// member component is destroyed and null returned.
CafeteriaQueueMemberController* CafeteriaQueueController::NewPooledStudent(const std::shared_ptr<engine::Prefab>& source) {
    auto& copy = engine::Instantiate(*source, queueMemberContainer.get(), false);
    auto* member = copy.GetComponent<CafeteriaQueueMemberController>();
    if (!member) {
        engine::Destroy(&copy);
        return nullptr;
    }
    member->KeepAsPooled(*this, *source);
    for (auto& pool : studentPools_)
        if (pool.source == source.get()) {
            pool.all.emplace_back(member);
            // Room for all copies is taken now, so handing one back later does not have to grow
            // the list.
            if (pool.waiting.capacity() < pool.all.size()) pool.waiting.reserve(pool.all.capacity());
        }
    return member;
}

void CafeteriaQueueController::MakeStudentPools() {
    const int capacity = StudentPoolCapacity();
    engine::Vector3 at = transform().localPosition();
    if (!spawnPoints.empty())
        if (auto* point = spawnPoints.front().get()) at = point->localPosition();
    for (const auto& source : studentTemplates) {
        if (!source) continue;
        // A template listed twice gets one pool. The second pass skips the repeat too, because by
        // then the pool has its copies.
        if (std::any_of(studentPools_.begin(), studentPools_.end(), [&](const StudentPool& p) { return p.source == source.get(); })) continue;
        auto& pool = studentPools_.emplace_back();
        pool.source = source.get();
        pool.all.reserve(static_cast<size_t>(capacity));
        pool.waiting.reserve(static_cast<size_t>(capacity));
    }
    // The copies live their first frames at the spawn point, where every new student stands
    // before its walk (their start, first poses and bodies are made before they are needed).
    for (const auto& source : studentTemplates) {
        if (!source || PooledStudents(*source) > 0) continue;
        for (int i = 0; i < capacity; ++i)
            if (auto* member = NewPooledStudent(source)) member->transform().SetLocalPosition(at);
    }
    // Until they are parked the copies are active and not listed as waiting, so TakeStudent would
    // not find them.
    poolWarming_ = true;
}

// Lists each living copy as waiting, so it must run before the first one is sent in; otherwise a
// student already walking would be hidden and offered again. The flag is cleared first and both
// callers check it.
void CafeteriaQueueController::ParkWarmStudents() {
    poolWarming_ = false;
    for (auto& pool : studentPools_)
        for (auto& kept : pool.all)
            if (auto* member = kept.get()) {
                member->ParkInPool();
                pool.waiting.emplace_back(member);
            }
}

void CafeteriaQueueController::ReturnToPool(CafeteriaQueueMemberController& member) {
    for (auto& pool : studentPools_)
        if (pool.source == member.PooledTemplate()) {
            if (member.gameObject().activeSelf()) member.gameObject().SetActive(false);
            // A copy listed twice could be handed out as two members at once, so a repeated return
            // adds nothing.
            if (std::none_of(pool.waiting.begin(), pool.waiting.end(), [&](const auto& m) { return m.get() == &member; }))
                pool.waiting.emplace_back(&member);
            return;
        }
    engine::Destroy(&member.gameObject());
}

// Takes the copy that came back last. It is put back in its fresh state while still hidden and
// only then shown, so the traces of its last trip do not appear. The reused flag tells the caller
// that this copy's start has run before and Restart is needed.
CafeteriaQueueMemberController* CafeteriaQueueController::TakeStudent(const std::shared_ptr<engine::Prefab>& source, bool& reused) {
    reused = false;
    for (auto& pool : studentPools_) {
        if (pool.source != source.get()) continue;
        // A copy the level has destroyed meanwhile is dropped.
        while (!pool.waiting.empty()) {
            auto* member = pool.waiting.back().get();
            pool.waiting.pop_back();
            if (!member) continue;
            member->BackToFreshState();
            member->gameObject().SetActive(true);
            reused = true;
            return member;
        }
        break;
    }
    // Every copy is out (or the template came later): a new one, kept afterwards.
    if (std::none_of(studentPools_.begin(), studentPools_.end(), [&](const StudentPool& p) { return p.source == source.get(); }))
        studentPools_.emplace_back().source = source.get();
    // The pool entry is in place by now, which NewPooledStudent needs in order to keep the copy.
    return NewPooledStudent(source);
}

void CafeteriaQueueController::Start() {
    MakeStudentPools();
    beingServedMember = initialBeingServedMember;
    if (auto* member = beingServedMember.get()) member->InitOutOfQueue(springJointConnection.get());
    queueMembers.clear();
    // Room for every slot, Johnny and Adam: joining adds no room.
    queueMembers.reserve(std::max(queueWaypoints.size(), initialQueueMembers.size()) + 2);
    // A missing initial member still takes its place as an empty slot, so the index stays equal to
    // the slot number and the first AdvanceLine can close the gap.
    for (size_t i = 0; i < initialQueueMembers.size(); ++i) {
        auto* member = initialQueueMembers[i].get();
        if (member) member->InitInQueue(SlotPosition(static_cast<int>(i)), springJointConnection.get());
        queueMembers.emplace_back(member);
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCallStudentArgs>::Create(this, [this](Sender, const Event::NotifyCallStudentArgs& a) { OnCallStudent(a.side); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyServeFoodArgs>::Create(this, [this](Sender, const Event::NotifyServeFoodArgs& a) { OnServeFood(a.side); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyAdamEnterQueueArgs>::Create(this, [this](Sender, const Event::NotifyAdamEnterQueueArgs&) { OnAdamEnterQueue(); }));
    for (auto& area : enterQueueTriggers)
        if (auto* c = area.get())
            engine::OnTriggerEnter2DAsObservable(c->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnMemberEnterQueueTrigger(other); });
    if (auto* area = exitQueueTrigger.get())
        engine::OnTriggerExit2DAsObservable(area->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnAdamExitQueueTrigger(other); });
    // Subscribed after the counter member is set, since OnIntroductionEnter works on it.
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    AdvanceLine();
    // The line's step repeats every advanceLineInterval of game time, for the queue's life.
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] {
        // AdvanceLine sets the full interval again, so time overshot is not carried over: with 0.1
        // left, a frame of 0.25 seconds makes one step, and the next comes 0.3 seconds later.
        advanceLineTimeLeft_ -= engine::Time::deltaTime();
        if (advanceLineTimeLeft_ > 0.0f) return;
        // The pool's copies have lived their first frames by the line's second step.
        if (poolWarming_) ParkWarmStudents();
        AdvanceLine();
    });
}

void CafeteriaQueueController::OnIntroductionEnter() {
    // This member stands at the counter from the start, so its waiting is announced without a
    // walk.
    if (auto* member = beingServedMember.get()) member->ForceWaitForFood(side);
}

void CafeteriaQueueController::OnInteractionEnter() {
    spawnStudents = true;
    interactionStarted = true;
}

bool CafeteriaQueueController::Contains(const CafeteriaQueueMemberController* member) const {
    if (!member) return false;
    return std::any_of(queueMembers.begin(), queueMembers.end(), [member](const auto& m) { return m.get() == member; });
}

// Goes from back to front, so a member moves at most one slot per step. From [free, A, B], A takes
// slot 0 and leaves [A, free, B]; the next step gives [A, B]. A gap thus travels backwards through
// the line, and members set off one after another.
void CafeteriaQueueController::AdvanceLine() {
    // A member gone (destroyed) leaves its slot free.
    for (int i = static_cast<int>(queueMembers.size()) - 1; i >= 1; --i) {
        auto& ahead = queueMembers[static_cast<size_t>(i) - 1];
        auto& here = queueMembers[static_cast<size_t>(i)];
        if (!ahead.get() && here.get()) {
            here->AdvanceInQueue(SlotPosition(i - 1));
            ahead = here;
            here = nullptr;
        }
    }
    while (queueMembers.size() > 1 && !queueMembers.back().get()) queueMembers.pop_back();
    // Follows the removal of free slots at the back, because MemberCount counts slots, free ones
    // in between included.
    UpdateEnterQueueTriggers();
    // Checked after the line has moved, so a member who has just been given the front slot answers
    // the owed call in the same step, even before walking there.
    if (callOwed && !queueMembers.empty() && queueMembers.front().get()) SendFrontToCounter();
    if (spawnStudents && !joiningMember.get() && static_cast<int>(queueWaypoints.size()) - MemberCount() >= emptySlotsToSpawn)
        SpawnJoiningMember();
    advanceLineTimeLeft_ = advanceLineInterval;
}

// With 3 slots in use, areas 0 to 2 are off and area 3 onwards is on, so a newcomer is caught
// beyond the end of the line.
void CafeteriaQueueController::UpdateEnterQueueTriggers() {
    for (size_t i = 0; i < enterQueueTriggers.size(); ++i)
        if (auto* area = enterQueueTriggers[i].get()) area->gameObject().SetActive(static_cast<int>(i) >= MemberCount());
}

void CafeteriaQueueController::SpawnJoiningMember() {
    auto& chosen = ListExtensions::GetRandomItem(studentTemplates);
    auto& point = ListExtensions::GetRandomItem(spawnPoints);
    if (!chosen) return;
    // Before the first spawn the copies have to be listed as waiting, or a further one would be
    // made.
    if (poolWarming_) ParkWarmStudents();
    // A copy of the template in the template's state: a waiting one put back in it, or a new
    // one when every copy is out.
    bool reused = false;
    auto* member = TakeStudent(chosen, reused);
    if (!member) return;
    // The position comes before InitOutOfQueue, which ties the spring to wherever the member
    // stands.
    if (auto* p = point.get()) member->transform().SetLocalPosition(p->localPosition());
    member->InitOutOfQueue(springJointConnection.get());
    // Blocks further spawns until this student reaches a joining area and is added to the line.
    joiningMember = member;
    // The walk's member is kept here, not in the timer's action: an action of the queue and the
    // spawn's number fits the timer's own room, so the spawn's timer allocates nothing.
    joinWalker_ = member;
    const unsigned spawn = ++joinSpawns_;
    RxTimerExtension::AttachRxTimer(*this, MinMaxExtensions::RandomInRange(joiningMemberWalkDelay), [this, spawn] {
        // joinWalker_ belongs to the latest spawn. If spawn 4 has begun when the timer of spawn 3
        // fires, 3 differs from 4 and the old timer leaves the new walker alone.
        if (spawn != joinSpawns_) return;
        auto* m = joinWalker_.get();
        joinWalker_ = nullptr;
        // The student heads for the last slot; on entering a joining area AddToQueue may send it
        // on to its own slot.
        if (m) m->AdvanceInQueue(SlotPosition(static_cast<int>(queueWaypoints.size()) - 1));
    });
    // A new copy starts on its own (its start runs before its first update); a waiting one
    // goes through the same steps now.
    if (reused) member->Restart();
}

void CafeteriaQueueController::OnMemberEnterQueueTrigger(engine::Collider2D* collider) {
    if (!collider) return;
    auto* member = collider->gameObject().GetComponent<CafeteriaQueueMemberController>();
    if (!member) return;
    auto* adam = dynamic_cast<CafeteriaQueueAdamController*>(member);
    auto* johnny = dynamic_cast<CafeteriaQueueJohnnyController*>(member);
    // Of the students only the expected newcomer may join, so one passing through the area on its
    // way out is not queued again.
    if (!adam && !johnny && member != joiningMember.get()) return;
    // The areas can report the same member more than once; one already in line keeps its single
    // slot.
    if (Contains(member)) return;
    if (member == joiningMember.get()) {
        joiningMember = nullptr;
        AddToQueue(*member);
        return;
    }
    if (adam) {
        if (interactionStarted) {
            adamQueueStandby = adam;
            return;
        }
        Send<Command::SwitchAdamQueueSideCommand>(side);
        AddToQueue(*member);
        return;
    }
    AddToQueue(*member);
}

void CafeteriaQueueController::AddToQueue(CafeteriaQueueMemberController& member) {
    // "({0}) joined the {1} queue.", written into kept room: a join's line is no new text.
    joinLine_.assign("(");
    joinLine_ += member.gameObject().name();
    joinLine_ += ") joined the ";
    if (const char* name = engine::EnumNames<EQueueSide>::Name(side)) joinLine_ += name;
    else joinLine_ += engine::ToText(static_cast<int>(side));
    joinLine_ += " queue.";
    D::Info(joinLine_);
    queueMembers.emplace_back(&member);
    // The parent is set before the walk because slot positions are local coordinates. Passing true
    // keeps the member where it stands in the world.
    if (auto* container = queueMemberContainer.get()) member.transform().SetParent(container, true);
    // The member is already counted: as the fourth in line it goes to slot 3. When it fills the
    // last slot no new walk is ordered, and a spawned student is already heading there.
    if (MemberCount() < static_cast<int>(queueWaypoints.size())) member.AdvanceInQueue(SlotPosition(MemberCount() - 1));
    member.EnterQueue();
}

void CafeteriaQueueController::OnAdamEnterQueue() {
    auto* adam = adamQueueStandby.get();
    // Adam stands in this queue once: a stop while he is already in it adds him no second time.
    if (!adam || Contains(adam)) return;
    Send<Command::SwitchAdamQueueSideCommand>(side);
    AddToQueue(*adam);
}

void CafeteriaQueueController::OnAdamExitQueueTrigger(engine::Collider2D* collider) {
    if (!collider) return;
    auto* adam = collider->gameObject().GetComponent<CafeteriaQueueAdamController>();
    if (!adam) return;
    // Dropped even when he holds no slot, so stopping somewhere outside the area does not put him
    // in line.
    adamQueueStandby = nullptr;
    for (auto& slot : queueMembers)
        if (slot.get() == adam) {
            // The slot is emptied, not erased, which keeps the others' slot numbers valid;
            // AdvanceLine closes the gap.
            slot = nullptr;
            adam->OnAdamLeaveQueue();
            return;
        }
}

// The caller has to make sure the front slot is taken. The member counts as being served from
// departure, and the emptied slot lets the line move up at its next step.
void CafeteriaQueueController::SendFrontToCounter() {
    callOwed = false;
    auto* member = queueMembers.front().get();
    beingServedMember = member;
    queueMembers.front() = nullptr;
    if (auto* point = serveFoodPoint.get()) member->MoveToWaitForFood(side, point->localPosition());
}

void CafeteriaQueueController::OnCallStudent(EQueueSide calledSide) {
    // Each queue registers for these events on its own, so it has to pass over calls meant for the
    // other side.
    if (calledSide != side) return;
    if (queueMembers.empty() || !queueMembers.front().get()) {
        // A flag, not a counter: two calls arriving while the front slot is free still send one
        // member.
        callOwed = true;
        return;
    }
    SendFrontToCounter();
}

void CafeteriaQueueController::OnServeFood(EQueueSide servedSide) {
    if (servedSide != side) return;
    auto* member = beingServedMember.get();
    // Nobody is at the counter, so the serve is dropped; unlike a call, it is not kept for later.
    if (!member) return;
    member->ExitWithFood(exitPath.get());
    // Frees the counter, so a repeated serve does not send the same member out twice.
    beingServedMember = nullptr;
}

}  // namespace Codes::Levels::L041::Container::ViewController::Queue
