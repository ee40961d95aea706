/*
 * Turns model changes, key presses and level events into Adam's poses, walks and rides between
 * floors. A direction key does not pose the goalkeeper itself: it sends a command, and the pose
 * follows when the model's GoalKeepDirection reports the change. A finished challenge goes to the
 * car as a ride, and the arrival callback sends the command for the next demon or starts the walk
 * back. Start has to run before the handlers, because it stores the renderers, base scale, start
 * position and hand position they use.
 */
#include "Codes/Levels/L066/Container/ViewController/AdamRootController.h"

#include "Codes/Levels/L066/Container/ViewController/ElevatorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/tween/TweenTasks.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L066 {

using Container::Command::ChangeDemonChallengeCommand;
using Container::Command::ChangeGoalKeepDirectionCommand;
using Container::Command::ChangeModeCommand;
using Container::Command::MoveHandDownCommand;
using Container::Event::NotifyFinishCurrentDemonChallengeArgs;
using Container::Event::NotifyLevelEndArgs;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

using Direction = Common::Characters::Spine::SpineBaseController::Direction;

// The order matters here. The renderers are fetched before ShowGoalKeeper, which switches them,
// and the scale and positions are read before a punch or walk can change them. The subscriptions
// come last, so a handler finds these values in place.
void AdamRootController::Start() {
    if (auto* g = GoalKeeper()) goalKeeperBaseScale = g->localScale();
    if (auto* a = adamAdultSpineController.get()) adamAdultRenderer = a->skeletonAnimation.get();
    if (auto* g = goalKeeperSpineController.get()) goalKeeperRenderer = g->skeletonAnimation.get();
    ShowGoalKeeper(false);
    startPosition = transform().position();
    currentHellFloor = hellFloors[0];
    if (auto* h = rightHandOverride.get()) handRestLocalPosition = h->transform().localPosition();
    if (auto* input = gameInput.get()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(this));
    if (auto* model = Model()) {
        model->GameMode.Subscribe(*this, [this](EGameMode m) { OnGameModeChanged(m); });
        model->GoalKeepDirection.Subscribe(*this, [this](EGoalKeepDirection d) { OnGoalKeepDirectionChanged(d); });
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyFinishCurrentDemonChallengeArgs>::Create(
                   this, [this](Sender, const NotifyFinishCurrentDemonChallengeArgs& e) { OnFinishCurrentDemonChallenge(e.isSaved); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyLevelEndArgs>::Create(this, [this](Sender, const NotifyLevelEndArgs&) {
            // A second level-end notice is ignored, because it would start another walk on the
            // same transform. The flag is not cleared again, so Adam leaves once in the life of
            // this object.
            if (leaving) return;
            leaving = true;
            LeaveElevator().Forget();
        }));
}

engine::Transform* AdamRootController::GoalKeeper() const {
    auto* g = goalKeeperSpineController.get();
    return g ? &g->transform() : nullptr;
}

// Reads the renderer itself instead of a separate flag, so the answer cannot drift from what
// ShowGoalKeeper set. Without a renderer it is false.
bool AdamRootController::IsGoalKeeperShown() const {
    auto* r = goalKeeperRenderer.get();
    return r && r->enabled();
}

void AdamRootController::ShowGoalKeeper(bool on) {
    if (auto* g = goalKeeperRenderer.get()) g->SetEnabled(on);
    if (auto* a = adamAdultRenderer.get()) a->SetEnabled(!on);
}

void AdamRootController::SetGoalKeeperSkin(const std::string& skin) {
    goalKeeperSkin = skin;
    if (auto* g = goalKeeperSpineController.get()) g->SetSkin(skin);
}

// The clip name is stored even when the spine controller is missing, so AdultAnimation() reports
// the last clip asked for, not proof that it plays.
void AdamRootController::PlayAdult(const char* clip) {
    adultAnimation = clip;
    if (auto* a = adamAdultSpineController.get()) a->ForcePlayAnimation(clip, 1, true, false, true);
}

void AdamRootController::FaceAdult(bool right) {
    if (auto* a = adamAdultSpineController.get()) a->SetFaceDirection(right ? Direction::Right : Direction::Left);
}

void AdamRootController::SetHandMode(engine::SkeletonBoneLinkMode mode) {
    if (auto* h = rightHandOverride.get()) h->SetMode(mode);
}

void AdamRootController::OnStartPerformUp(bool isPressed) { TryDive(isPressed, EGoalKeepDirection::Up); }
void AdamRootController::OnStartPerformDown(bool isPressed) { TryDive(isPressed, EGoalKeepDirection::Down); }
void AdamRootController::OnStartPerformLeft(bool isPressed) { TryDive(isPressed, EGoalKeepDirection::Left); }
void AdamRootController::OnStartPerformRight(bool isPressed) { TryDive(isPressed, EGoalKeepDirection::Right); }

// Key releases and presses during a running dive end here. canDive is not cleared at this point
// but in OnGoalKeepDirectionChanged, once the model has taken the new direction.
void AdamRootController::TryDive(bool isPressed, EGoalKeepDirection direction) {
    if (!canDive || !isPressed) return;
    Send<ChangeGoalKeepDirectionCommand>(direction);
}

// Input is switched on for GoalKeeper mode and off for the other modes. Leaving the mode does not
// hide the goalkeeper; WalkBackToElevator does that.
void AdamRootController::OnGameModeChanged(EGameMode mode) {
    if (auto* input = gameInput.get()) input->SwitchInputEnabled(mode == EGameMode::GoalKeeper);
    if (mode == EGameMode::GoalKeeper) StartGoalKeeping();
}

// Puts a new game at its beginning: centre pose, first demon, first hell floor. Without the floor
// reset a second game would start from the last floor of the previous one, and its first finished
// challenge would end it.
void AdamRootController::StartGoalKeeping() {
    Send<ChangeGoalKeepDirectionCommand>(EGoalKeepDirection::Center);
    Send<ChangeDemonChallengeCommand>(EDemonGoalKeep::GoalKeep1);
    ShowGoalKeeper(true);
    currentHellFloor = hellFloors[0];
}

// Runs the dive cycle as well as the pose. A dive blocks further dives and schedules the return to
// Center; that return comes back through this method, and the end of its punch allows diving
// again. So 0.5 s of hold and 0.2 s of punch make 0.7 s.
void AdamRootController::OnGoalKeepDirectionChanged(EGoalKeepDirection direction) {
    if (direction != EGoalKeepDirection::Center) {
        canDive = false;
        RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] { Send<ChangeGoalKeepDirectionCommand>(EGoalKeepDirection::Center); });
    }
    if (auto* g = GoalKeeper()) {
        // A punch cut short can leave the scale part of the way through its swing. Restoring the
        // base scale before the new punch keeps such leftovers from adding up over many dives.
        engine::tween::Kill(*g, false);
        g->SetLocalScale(goalKeeperBaseScale);
        const bool center = direction == EGoalKeepDirection::Center;
        engine::tween::PunchScale(*g, engine::Vector3(0.05f, 0.05f, 0.05f), 0.2f, 10, 1.0f).OnComplete(*this, [this, center] {
            if (auto* gg = GoalKeeper()) gg->SetLocalScale(goalKeeperBaseScale);
            // The dive's own punch also ends after 0.2 s, while the pose is still held. The
            // captured flag keeps that one from allowing a new dive.
            if (center) canDive = true;
        });
    } else if (direction == EGoalKeepDirection::Center) {
        // With no goalkeeper transform there is no punch whose end could allow diving, so reaching
        // the centre does it at once.
        canDive = true;
    }
    // Right is the one direction that turns him right; the other four face left. Left and Right
    // share a clip and differ in skin and facing.
    goalKeeperFacesRight = direction == EGoalKeepDirection::Right;
    if (auto* g = goalKeeperSpineController.get()) g->SetFaceDirection(goalKeeperFacesRight ? Direction::Right : Direction::Left);
    switch (direction) {
        case EGoalKeepDirection::Up:
            SetGoalKeeperSkin("Adam_Goalkeeper_Up");
            goalKeeperAnimation = "Idle_Up";
            break;
        case EGoalKeepDirection::Down:
            SetGoalKeeperSkin("Adam_Goalkeeper_Down");
            goalKeeperAnimation = "Idle_Down";
            break;
        case EGoalKeepDirection::Left:
            SetGoalKeeperSkin("Adam_Goalkeeper_Left");
            goalKeeperAnimation = "Idle_Side";
            break;
        case EGoalKeepDirection::Right:
            SetGoalKeeperSkin("Adam_Goalkeeper_Right");
            goalKeeperAnimation = "Idle_Side";
            break;
        case EGoalKeepDirection::Center:
            SetGoalKeeperSkin("Adam_Goalkeeper_Center");
            goalKeeperAnimation = "Idle_Center";
            break;
    }
    if (auto* g = goalKeeperSpineController.get()) g->ForcePlayAnimation(goalKeeperAnimation, 1, true, false, true);
}

// The result does not matter for the route: a saved ball and a scored one both move on.
void AdamRootController::OnFinishCurrentDemonChallenge(bool) { GoToNextHellFloor(); }

// Looks up the current floor and rides to the one after it. The loop stops before the last entry,
// so -66 finds no successor and next stays 1, which is not a hell floor and therefore marks the
// end of the game. Without a car nothing happens, and the challenge stays as it is.
void AdamRootController::GoToNextHellFloor() {
    auto* car = elevatorController.get();
    if (!car) return;
    int next = 1;
    EDemonGoalKeep challenge = EDemonGoalKeep::None;
    for (size_t i = 0; i + 1 < hellFloors.size(); ++i) {
        if (hellFloors[i] == currentHellFloor) {
            next = hellFloors[i + 1];
            // Challenges count from 1 and the array from 0, so the floor at i + 1 has challenge i
            // + 2. From -444, i is 1: the next floor is -333 and the challenge is 3.
            challenge = static_cast<EDemonGoalKeep>(static_cast<int>(i) + 2);
            break;
        }
    }
    // The ride is the car's; what it does on arrival is Adam's, and only while he is there.
    const engine::Ref<AdamRootController> self(this);
    if (next != 1) {
        car->NextHellFloor(currentHellFloor, next, [self, next, challenge] {
            if (!self) return;
            // The floor changes on arrival, not at departure, and before the command, so whatever
            // reacts to the new challenge already sees the new floor.
            self->currentHellFloor = next;
            self->Send<ChangeDemonChallengeCommand>(challenge);
        }, true);
        return;
    }
    car->NextHellFloor(currentHellFloor, 1, [self] {
        if (!self) return;
        // None hides the demons. Transiting then switches the goalkeeper input off for the length
        // of the walk, and ElevatorDefault follows when Adam is back in place.
        self->Send<ChangeDemonChallengeCommand>(EDemonGoalKeep::None);
        if (auto* model = self->Model()) model->GameMode.SetValue(EGameMode::Transiting);
        self->WalkBackToElevator([self] {
            if (self) self->Send<ChangeModeCommand>(EGameMode::ElevatorDefault);
        });
    }, false);
}

// The link mode changes at once, while the position is written later from a zero-length timer.
// Keep that order: mode first, then position.
void AdamRootController::FollowHandNextFrame() {
    SetHandMode(engine::SkeletonBoneLinkMode::Follow);
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] {
        if (auto* h = rightHandOverride.get()) h->transform().SetLocalPosition(rightHandFollowPosition);
    });
}

void AdamRootController::WalkBackToElevator(std::function<void()> onDone) {
    ShowGoalKeeper(false);
    FaceAdult(false);
    PlayAdult("Walk_Back_Flipped");
    // An earlier move still running on this transform would pull against the new one.
    engine::tween::Kill(transform());
    engine::tween::Move(transform(), startPosition, 1.0f).OnComplete(*this, [this, onDone = std::move(onDone)] {
        FaceAdult(true);
        PlayAdult("Idle_Back_ElevatorHand");
        // onDone may be empty. It runs before the hand returns to Override, so the mode change it
        // sends comes first.
        if (onDone) onDone();
        SetHandMode(engine::SkeletonBoneLinkMode::Override);
        RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] {
            if (auto* h = rightHandOverride.get()) h->transform().SetLocalPosition(handRestLocalPosition);
        });
    });
}

engine::Task<> AdamRootController::MoveToGoalKeeperPosition() {
    PlayAdult("Walk_Back_Flipped");
    FollowHandNextFrame();
    // Without a goal position the target is where Adam already stands. The tween still takes its
    // 1.5 s, so a caller awaiting the walk keeps the same timing.
    const engine::Vector3 to = fightPosition ? fightPosition->position() : transform().position();
    Send<MoveHandDownCommand>();
    co_await engine::AwaitCompletion(engine::tween::Move(transform(), to, 1.5f).SetEase(engine::Ease::Linear),
                                     engine::GetCancellationTokenOnDestroy(*this));
    PlayAdult("Idle_Back_Flipped");
}

// Both legs share one cancellation token, so destroying Adam ends the walk in either of them. A
// missing waypoint drops its leg, and with one waypoint the walk takes 2 s instead of 4 s. The
// walking clip is not replaced at the end.
engine::Task<> AdamRootController::LeaveElevator() {
    engine::tween::Kill(transform());
    PlayAdult("Walk_Back_Flipped");
    Send<MoveHandDownCommand>();
    FollowHandNextFrame();
    const auto token = engine::GetCancellationTokenOnDestroy(*this);
    if (auto* p = leaveElevatorBetweenPosition.get())
        co_await engine::AwaitCompletion(engine::tween::Move(transform(), p->position(), 2.0f).SetEase(engine::Ease::Linear), token);
    if (auto* p = leaveElevatorPosition.get())
        co_await engine::AwaitCompletion(engine::tween::Move(transform(), p->position(), 2.0f).SetEase(engine::Ease::Linear), token);
}

}  // namespace Codes::Levels::L066
