/*
 * Runs the lobby's moving parts: a lift fed by a queue of floor orders, a second lift that falls
 * once, a flickering light, and trigger zones that react only to the collider carrying the main
 * actor. In each update ElevatorController advances either its travel or its door timer, then
 * passes floor and direction to both views. A view tweens its doors and sends a command when a
 * move has ended. Two notification events can restart a door wait or replace the whole queue.
 */
#include "Codes/Levels/L065/Container/ViewController/LobbyControllers.h"

#include <algorithm>
#include <cstdlib>

#include "Codes/Levels/L065/WaitForElevatorMainActorController.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/time/Time.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/InteractableSystem/Utility/InteractionSystemEvent.h"
#include "engine/rx/ObservableTriggers.h"

namespace Codes::Levels::L065::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
void ShowL065(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
// Without a live AdamModel the answer is false, so callers then play no door sounds and start no
// money timer.
bool AdamOnLobbyFloor() {
    auto* adam = WaitForElevatorContainer::LiveModel<Model::AdamModel>();
    return adam && adam->StandingPlace.Value() == EStandingPlace::L1;
}
bool CarriesMainActor(engine::Collider2D& other) {
    return other.gameObject().GetComponent<WaitForElevatorMainActorController>() != nullptr;
}
}  // namespace

// ---- ElevatorView

std::string ElevatorView::FormatFloorLabel(int floor) {
    // The sign has no floor 0: 0 gives 1 - 0, "B1", and -2 gives 1 + 2, "B3".
    return floor < 1 ? engine::Format("B{0}", 1 - floor) : engine::Format("{0}", floor);
}

void ElevatorView::UpdateScreen(int floor, EElevatorDirection direction) {
    // The label and arrows change only when the floor or the direction does.
    if (shownOnce_ && floor == shownFloor_ && direction == shownDirection_) return;
    // A change of direction alone builds no new label. The shownOnce_ test forces the first write
    // whatever the floor.
    if (auto* text = screenFloorText.get(); text && (!shownOnce_ || floor != shownFloor_)) text->SetText(FormatFloorLabel(floor));
    shownOnce_ = true;
    shownFloor_ = floor;
    shownDirection_ = direction;
    ShowL065(screenUpArrow.get(), direction == EElevatorDirection::Up);
    ShowL065(screenDownArrow.get(), direction == EElevatorDirection::Down);
}

// Callers name an end on the right door only, so its handler runs once per pair. Without a right
// door neither OnDoorsOpened nor OnDoorsClosed follows.
void ElevatorView::DoorTween(engine::Transform& door, float x, EDoorsDone done) {
    auto tween = engine::tween::LocalMoveX(door, x, doorAnimationDuration).SetEase(engine::Ease::InOutCubic);
    // Each end a callback of its own that holds only the view, so that a door's move on the lift's
    // cycle allocates nothing.
    if (done == EDoorsDone::Opened) tween.OnComplete(*this, [this] { OnDoorsOpened(); });
    else if (done == EDoorsDone::Closed) tween.OnComplete(*this, [this] { OnDoorsClosed(); });
}

void ElevatorView::OpenDoor() {
    if (auto* l = leftDoor.get()) DoorTween(*l, -doorOpenX, EDoorsDone::Nothing);
    if (auto* r = rightDoor.get()) DoorTween(*r, doorOpenX, EDoorsDone::Opened);
    if (AdamOnLobbyFloor()) {
        AudioKit::PlaySound(SoundEvent::L065_Elevator_Door, EAudioPlayerType::Sound);
        AudioKit::PlaySound(SoundEvent::L065_Elevator_Ding, EAudioPlayerType::Sound);
    }
}

void ElevatorView::OnDoorsOpened() {
    // Sent when the doors have finished moving, and only once the full sprite is gone; before that
    // they open without a command.
    if (hiddenFullSprite) Send<Command::ChangeElevatorOpenCommand>(true);
}

void ElevatorView::SnapDoorsOpen() {
    for (auto* door : {leftDoor.get(), rightDoor.get()}) {
        if (!door) continue;
        // A tween left running would move the door away from the position set below.
        engine::tween::Kill(*door);
        auto p = door->localPosition();
        p.x = door == leftDoor.get() ? -doorOpenX : doorOpenX;
        door->SetLocalPosition(p);
    }
}

// Closing starts from fully open, because a forced departure can come while the doors are shut or
// half way. With the defaults they jump to -5 and 5 and reach 0 after 2 seconds.
void ElevatorView::CloseDoor() {
    SnapDoorsOpen();
    if (auto* l = leftDoor.get()) DoorTween(*l, 0.0f, EDoorsDone::Nothing);
    if (auto* r = rightDoor.get()) DoorTween(*r, 0.0f, EDoorsDone::Closed);
    if (AdamOnLobbyFloor()) AudioKit::PlaySound(SoundEvent::L065_Elevator_Door, EAudioPlayerType::Sound);
}

void ElevatorView::OnDoorsClosed() {
    if (!hiddenFullSprite) {
        hiddenFullSprite = true;
        ShowL065(elevatorFullSprite.get(), false);
    }
    // Hidden after each closing, since a forced departure may have shown them.
    ShowL065(forceCloseFigures.get(), false);
    Send<Command::DoorsClosedCommand>();
}

void ElevatorView::ShowForceCloseFigures() { ShowL065(forceCloseFigures.get(), true); }

void ElevatorView::HideFullSprite() {
    // Sets the flag at once instead of at the end of the closing, so the car already looks free
    // while its doors shut.
    hiddenFullSprite = true;
    ShowL065(elevatorFullSprite.get(), false);
}

// ---- ElevatorController

void ElevatorController::Start() {
    currentFloor = initialFloor;
    // moveTimer is not set here: at its default of 0, the first order moves the car a floor on the
    // first tick that handles it.
    state = EElevatorState::Moving;
    // Room for the longest cycle (its floors, the lobby and the top), so that queuing one later
    // allocates nothing.
    moves.reserve(static_cast<size_t>(std::max(0, numRandomFloors)) + 2);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyForceMoveElevatorArgs>::Create(
                   this, [this](Sender, const Event::NotifyForceMoveElevatorArgs& args) { OnForceMoveElevator(args); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyResetDoorWaitTimerArgs>::Create(
                   this, [this](Sender, const Event::NotifyResetDoorWaitTimerArgs&) { OnResetDoorWaitTimer(); }));
}

// Gives the present door phase its full time again, open or closing. During travel it has no
// effect, as each arrival sets the timer afresh.
void ElevatorController::OnResetDoorWaitTimer() { doorWaitTimer = doorWaitDuration; }

void ElevatorController::Update() { UpdateElevator(engine::Time::deltaTime()); }

void ElevatorController::UpdateElevator(float dt) {
    if (state == EElevatorState::Moving)
        TickMoving(dt);
    else
        TickDoorWait(dt);
    // Worked out after the tick, so the screens get this frame's floor. A car at a stop, or with
    // nothing queued, shows no arrow.
    auto direction = EElevatorDirection::Neutral;
    if (!moves.empty() && state == EElevatorState::Moving)
        direction = moves.front().targetFloor < currentFloor ? EElevatorDirection::Down : EElevatorDirection::Up;
    if (auto* v = elevatorView.get()) v->UpdateScreen(currentFloor, direction);
    if (auto* v = b3ElevatorView.get()) v->UpdateScreen(currentFloor, direction);
}

void ElevatorController::LogArrival() const {
    // Formatted into the logger's kept text: a stop on the lift's cycle makes no text of its own.
    if (currentFloor == 1)
        D::Log("L065: the lift stops at the lobby ({0} phase)", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1), phaseMode);
}

// Does one thing per call: fills an empty queue, handles an arrival, or counts down to the next
// floor. An order for the car's present floor is an arrival without travel.
void ElevatorController::TickMoving(float dt) {
    if (moves.empty()) {
        QueueRandomPhase();
        return;
    }
    if (moves.front().targetFloor == currentFloor) {
        // The order is dropped on arrival, so during the stop the front of the queue is already
        // the next trip, and OnForceMoveElevator judges by that one.
        moves.erase(moves.begin());
        state = EElevatorState::DoorsOpening;
        LogArrival();
        // Only the lobby moves doors, but the wait below applies at each stop.
        if (currentFloor == 1)
            if (auto* v = elevatorView.get()) v->OpenDoor();
        doorWaitTimer = doorWaitDuration;
        return;
    }
    moveTimer -= dt;
    // One floor per expiry. From 4 to 1 at 3 seconds a floor, a trip after a stop takes about 9
    // seconds.
    if (moveTimer <= 0.0f) {
        currentFloor += moves.front().targetFloor < currentFloor ? -1 : 1;
        moveTimer = moveDurationEachFloor;
    }
}

// Both door phases share one timer. With the default 5 seconds a stop lasts about 10, and
// moveTimer adds 3 more before the floor changes.
void ElevatorController::TickDoorWait(float dt) {
    doorWaitTimer -= dt;
    if (doorWaitTimer > 0.0f) return;
    if (state == EElevatorState::DoorsOpening) {
        // Sent before the doors start to move, so the lift stops counting as open while they are
        // still closing.
        Send<Command::ChangeElevatorOpenCommand>(false);
        state = EElevatorState::DoorsClosing;
        if (currentFloor == 1)
            if (auto* v = elevatorView.get()) v->CloseDoor();
        doorWaitTimer = doorWaitDuration;
    } else {
        state = EElevatorState::Moving;
        moveTimer = moveDurationEachFloor;
    }
}

void ElevatorController::QueueRandomPhase() {
    phaseMode = EElevatorPhaseMode::Random;
    // Max is excluded, so 3 to 12 holds 12 - 3 = 9 floors, 3 to 11. An inverted range counts as 0,
    // leaving only the lobby and floor 12.
    const int available = std::max(0, randomFloorRange.Max - randomFloorRange.Min);
    int count = numRandomFloors;
    if (count > available) {
        D::Err(engine::Format("L065: a lift cycle asks {0} different floors but its range holds {1}; drawing {1}", count, available));
        count = available;
    }
    const size_t first = moves.size();
    for (int i = 0; i < count; ++i) {
        int floor = 0;
        bool again = true;
        while (again) {
            floor = engine::Random::Range(randomFloorRange.Min, randomFloorRange.Max);
            // Compares only with orders added by this call, from index first on. The loop can end
            // because count never exceeds the floors in the range.
            again = std::any_of(moves.begin() + static_cast<long>(first), moves.end(), [floor](const MoveOrder& m) { return m.targetFloor == floor; });
        }
        moves.emplace_back(floor, true);
    }
    moves.emplace_back(1, true);
    // False makes this order binding: from the lobby stop until the car reaches 12, forced
    // departures are refused.
    moves.emplace_back(12, false);
}

void ElevatorController::OnForceMoveElevator(const Event::NotifyForceMoveElevatorArgs& args) {
    // An empty queue accepts the request. A forced order is itself binding, so a second request is
    // ignored until the car has reached the first target.
    if (!moves.empty() && !moves.front().canInterrupt) return;
    // The limit itself still counts as near: with 2, a car on floor 3 is taken and one on floor 4
    // refused.
    if (args.requireNearby && std::abs(currentFloor - 1) > forceCloseTriggerDist) return;
    moves.clear();
    // Puts the car at the lobby in the closing phase, without travel or opening, and TickDoorWait
    // starts the trip as after any stop. The cleared queue also loses the rest of the scene's
    // list, so generated cycles follow.
    state = EElevatorState::DoorsClosing;
    currentFloor = 1;
    D::Info(engine::Format("L065: the lift leaves the lobby for floor {0} without Adam", args.targetFloor));
    if (auto* v = elevatorView.get()) {
        // The picture inside the car is changed before CloseDoor snaps the doors open on it.
        if (phaseMode == EElevatorPhaseMode::Random)
            v->ShowForceCloseFigures();
        else
            v->HideFullSprite();
        v->CloseDoor();
    }
    doorWaitTimer = doorWaitDuration;
    moves.emplace_back(args.targetFloor, false);
    Send<Command::ChangeElevatorOpenCommand>(false);
    Send<Command::CoworkersMoveToElevatorCommand>();
}

// ---- ElevatorFrontDetector

void ElevatorFrontDetector::OnEnter(engine::Collider2D& other) {
    if (CarriesMainActor(other)) Send<Command::AdamInFrontOfElevatorCommand>(true);
}

void ElevatorFrontDetector::OnExit(engine::Collider2D& other) {
    if (CarriesMainActor(other)) Send<Command::AdamInFrontOfElevatorCommand>(false);
}

// ---- InCrowdDetector

void InCrowdDetector::OnEnter(engine::Collider2D& other) {
    if (auto* adam = other.gameObject().GetComponent<WaitForElevatorMainActorController>()) adam->SetIsInCrowd(true);
}

void InCrowdDetector::OnExit(engine::Collider2D& other) {
    if (auto* adam = other.gameObject().GetComponent<WaitForElevatorMainActorController>()) adam->SetIsInCrowd(false);
}

// ---- BrokenElevatorController

void BrokenElevatorController::Start() {
    // Before the fall F1 is open and B3 blocked; StartFall swaps the two.
    ShowL065(f1BlockEdge.get(), false);
    ShowL065(b3BlockEdge.get(), true);
}

void BrokenElevatorController::OnEnable() {
    // After the fall, enabling the car again only snaps it down, so StartFall's music, timer and
    // command are not repeated.
    if (fallOnce)
        if (auto* a = elevatorBodyRight.get()) a->SetTrigger(SnapToBottomTriggerHash);
}

void BrokenElevatorController::OnTriggerEnter2D(engine::Collider2D& other) { StartFall(other); }

void BrokenElevatorController::StartFall(engine::Collider2D& other) {
    if (!CarriesMainActor(other)) return;
    // The car falls once: a second entry would drop Adam again while he is already on B3.
    if (fallOnce) return;
    if (auto* body = elevatorBodySortingGroup.get()) body->SetSortingOrder(-2000);
    AudioKit::PlaySound(SoundEvent::L065_Music_Fall, EAudioPlayerType::Music);
    // The landing timer and the falling command share FallDuration; change the length there so
    // that both stay in step.
    RxTimerExtension::AttachRxTimer(*this, FallDuration, [this] { OnFallLanded(); });
    if (auto* a = elevatorBodyRight.get()) a->SetTrigger(DropTriggerHash);
    Send<Command::FallingDownCommand>(EStandingPlace::B3, container.get(), FallDuration);
    fallOnce = true;
    ShowL065(f1BlockEdge.get(), true);
    ShowL065(b3BlockEdge.get(), false);
}

void BrokenElevatorController::OnFallLanded() {
    D::Info("L065: the broken lift lands on B3");
    AudioKit::PlaySound(SoundEvent::L065_Music_Lobby, EAudioPlayerType::Music);
    if (auto* body = elevatorBodySortingGroup.get()) body->SetSortingOrder(-1);
    UnlockAchievement("L065_A2");
}

namespace {
// Initialising this constant runs the lambda during static initialisation. The names are plain
// strings, so renaming a method does not rename what the clips call.
const bool kL065ClipSoundsRegistered = [] {
    engine::MethodRegistry::Register<L065AnimationSounds>("ElevatorFall", &L065AnimationSounds::ElevatorFall);
    engine::MethodRegistry::Register<L065AnimationSounds>("ElevatorBreak", &L065AnimationSounds::ElevatorBreak);
    return true;
}();
}  // namespace

void L065AnimationSounds::ElevatorFall() { AudioKit::PlaySound(SoundEvent::L065_Elevator_Fall, EAudioPlayerType::Sound); }
void L065AnimationSounds::ElevatorBreak() { AudioKit::PlaySound(SoundEvent::L065_Elevator_Break, EAudioPlayerType::Sound); }

// ---- CoinController

void CoinController::OnTriggerEnter2D(engine::Collider2D& other) { OnCoinTouched(other); }

void CoinController::OnCoinTouched(engine::Collider2D& other) {
    if (!CarriesMainActor(other)) return;
    D::ToDo("Coin collected.");
    gameObject().SetActive(false);
}

// ---- MoneyBubbleController

void MoneyBubbleController::Start() { SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this)); }

void MoneyBubbleController::OnInteractionEnter() {
    // Should the state be entered again, a second pair of subscriptions would run each handler
    // twice per contact.
    if (listening_) return;
    listening_ = true;
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && CarriesMainActor(*other)) OnZoneEntered(*other);
    });
    engine::OnTriggerExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && CarriesMainActor(*other)) OnZoneExited(*other);
    });
}

void MoneyBubbleController::OnZoneEntered(engine::Collider2D& other) {
    if (!AdamOnLobbyFloor()) return;
    mainActor = other.gameObject().GetComponent<WaitForElevatorMainActorController>();
    // Another entry restarts the wait instead of adding a second timer.
    pendingTimer_.DisposableTimer.Dispose();
    pendingTimer_ = RxTimerExtension::AttachRxTimer(*this, triggerDelay, [this] {
        // Cleared before the bubble opens, so an exit cancels only the wait: with 2 seconds,
        // leaving at 1.5 stops it and leaving at 2.5 changes nothing.
        hasPendingTimer_ = false;
        OpenMoneyBubble();
    });
    hasPendingTimer_ = true;
}

void MoneyBubbleController::OnZoneExited(engine::Collider2D&) {
    if (!hasPendingTimer_) return;
    pendingTimer_.DisposableTimer.Dispose();
    hasPendingTimer_ = false;
}

void MoneyBubbleController::OpenMoneyBubble() {
    auto* adam = mainActor.get();
    if (!adam) return;
    // Held through the bubble and the walk back, then released in OnResetWalkCompleted, or in
    // CloseMoneyBubble when there is no target. Any new way out of this sequence must release it
    // too.
    adam->ToggleMovementLockout(true);
    if (auto* mover = adam->MoverController()) mover->Move({0, 0});
    D::Info("L065: Adam dreams of money");
    if (auto* bubble = moneyBubble.get()) bubble->OpenBubbles();
    RxTimerExtension::AttachRxTimer(*this, closeDelay, [this] { CloseMoneyBubble(); });
}

void MoneyBubbleController::CloseMoneyBubble() {
    if (auto* bubble = moneyBubble.get()) bubble->CloseBubbles();
    auto* adam = mainActor.get();
    auto* target = resetWalk.get();
    // Without a target no arrival would follow, so the lockout has to end here.
    if (!adam || !target) {
        if (adam) adam->ToggleMovementLockout(false);
        return;
    }
    // Keeps repeated visits from stacking handlers. It drops every listener on resetWalk, so other
    // code cannot keep its own there.
    target->onMoveCompleted.Clear();
    target->onMoveCompleted.AddUnique(Modules::InteractableSystem::Utility::ActorAction::Bind(
        this, [this](engine::Transform*, auto*) { OnResetWalkCompleted(); }));
    adam->MoveToTarget(target, true);
}

void MoneyBubbleController::OnResetWalkCompleted() {
    if (auto* adam = mainActor.get()) adam->ToggleMovementLockout(false);
    D::Info("L065: Adam walks on from the money spot");
}

// ---- DarknessController

void DarknessController::Update() { Tick(engine::Time::time()); }

void DarknessController::Tick(float now) {
    if (now <= nextToggleTime) return;
    isLightOn = !isLightOn;
    // isLightOn has already flipped, so the draw is for the state now beginning: going dark at
    // 10.0 with a draw of 0.07 sets the next toggle to 10.07.
    const float duration = isLightOn ? engine::Random::Range(timeOnMin, timeOnMax) : engine::Random::Range(timeOffMin, timeOffMax);
    nextToggleTime = now + duration;
    ShowL065(light.get(), isLightOn);
    ShowL065(shadowCover.get(), !isLightOn);
}

}  // namespace Codes::Levels::L065::Container::ViewController
