/*
 * Runs the car as a state machine kept in the model's ElevatorState. SetState writes the model,
 * the subscription made in OnInteractionEnter brings the change to OnElevatorStateChanged, and a
 * state then ends through a finished door move or through the timer in OnInteractionUpdate. Panel
 * buttons and door triggers write the same state from outside. The hell rides leave this cycle:
 * they are coroutines that await doors, delays and a counting display, and a failure takes them to
 * RecoverFromHellFailure. floorDatas is rewritten as passengers are served, so it holds the work
 * still to do and not a fixed plan.
 */
#include "Codes/Levels/L066/Container/ViewController/ElevatorController.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L066/Container/ViewController/AdamRootController.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorButton.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorNpcController.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TweenTasks.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L066 {

using Container::Command::ChangeModeCommand;
using Container::Command::LevelEndCommand;
using Container::Command::MoveNpcCommand;
using Container::Command::NpcClampCommand;
using Container::Command::ShakeCameraCommand;
using Container::Event::NotifyFiremanUsePanelArgs;
using Container::Event::NotifyPressElevatorButtonArgs;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {
void L066Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void L066SetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    auto p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
}
void L066SetLocalX(engine::Transform* t, float x) {
    if (!t) return;
    auto p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}
}  // namespace

void ElevatorController::Start() {
    const float y = isWithCoworkers ? standingPointRangeY.Max : standingPointRangeY.Min;
    L066SetLocalY(standingPoint1.get(), y);
    L066SetLocalY(standingPoint2.get(), y);
    L066Show(coworkerGroup.get(), isWithCoworkers);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyPressElevatorButtonArgs>::Create(
                   this, [this](Sender, const NotifyPressElevatorButtonArgs& e) { OnPanelButtonPressed(e.button); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyFiremanUsePanelArgs>::Create(this, [this](Sender, const NotifyFiremanUsePanelArgs&) { OnFiremanUsePanel(); }));
    // Subscribing hands over the current mode at once. Skip(1) drops that value, so the reset and
    // the opening of the doors wait for a real change of mode.
    if (auto* model = Model()) model->GameMode.Skip(1).Subscribe(*this, [this](EGameMode m) { OnGameModeChanged(m); });
    for (auto* door : {leftDoor.get(), rightDoor.get()})
        if (door)
            engine::OnTriggerEnter2DAsObservable(door->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnDoorTouched(other); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

// The first floor is prepared one frame after the car starts.
void ElevatorController::Update() {
    if (prepared) return;
    // The first Update counts 1 and returns, the second counts 2 and goes on. The npcs register
    // for move events in their own Start, so the Hide commands must not go out before that.
    if (++startFrames < 2) return;
    prepared = true;
    PrepareFirstFloor();
}

void ElevatorController::PrepareFirstFloor() {
    // Those who will board stay hidden until ShowFloorView shows them at their floor. The doors
    // are then placed open without a tween: with an offset of 6.5 the leaves stand at x -6.5 and
    // 6.5.
    for (const auto& entry : floorDatas)
        if (entry.npcToEnter != ENpcType::None) Send<MoveNpcCommand>(entry.npcToEnter, ENpcMoveState::Hide);
    L066SetLocalX(leftDoor.get(), -doorOffsetX);
    L066SetLocalX(rightDoor.get(), doorOffsetX);
    if (!floorDatas.empty()) L066Show(floorDatas.front().landscape.get(), true);
}

void ElevatorController::OnInteractionEnter() {
    if (auto* model = Model()) model->ElevatorState.Subscribe(*this, [this](ElevatorState s) { OnElevatorStateChanged(s); });
}

void ElevatorController::SetState(ElevatorState state) {
    if (auto* model = Model()) model->ElevatorState.SetValue(state);
}

void ElevatorController::ShowText(int value) {
    if (auto* t = levelText.get()) t->SetText(std::to_string(value));
}

bool ElevatorController::Counts(ENpcType type) const {
    if (type == ENpcType::None) return false;
    // The ghost may stay in the schedule when coworkers ride along: it then causes no stop, and
    // the callers that test Counts send it no move.
    if (type == ENpcType::Ghost) return !isWithCoworkers;
    return true;
}

bool ElevatorController::IsStop(int floor) const {
    if (floor == 12) return true;
    // One counted passenger in either direction is enough, in whichever entry for this floor he is
    // found.
    for (const auto& e : floorDatas)
        if (e.floor == floor && (Counts(e.npcToEnter) || Counts(e.npcToLeave))) return true;
    return false;
}

void ElevatorController::OnElevatorStateChanged(ElevatorState state) {
    D::Log("change to:{0}", MorvLib::Core::Logger::LogType::Information, engine::Color(0, 0, 0, 0), state);
    switch (state) {
        case ElevatorState::Opened:
            HandleDoorsOpened();
            break;
        case ElevatorState::Opening:
            MoveDoors(doorOffsetX, [this] { SetState(ElevatorState::Opened); });
            break;
        case ElevatorState::ReOpening:
            // ReOpening leads to ReOpened, for which this switch does nothing, so
            // HandleDoorsOpened is not run a second time for the same stop. The colleague caught
            // by the doors takes up his walk by his own timer.
            MoveDoors(doorOffsetX, [this] { SetState(ElevatorState::ReOpened); });
            break;
        case ElevatorState::Closing:
            MoveDoors(0.0f, [this] { SetState(ElevatorState::Closed); });
            break;
        case ElevatorState::ArrivalFloor:
            ArriveAtNextFloor();
            break;
        case ElevatorState::Stop:
            Send<LevelEndCommand>();
            break;
        case ElevatorState::DroppingToHell:
            PlayHellDrop().Forget();
            break;
        case ElevatorState::Fireman:
            StartAlarm();
            break;
        case ElevatorState::ReOpened:
        case ElevatorState::Closed:
        case ElevatorState::Moving:
            break;
    }
    // Must stay after the switch: StartAlarm is called from it and reads handledState to learn
    // what the car was doing before Fireman. Setting the timer to zero gives the new state its
    // full waiting time.
    handledState = state;
    stateTimer = 0.0f;
}

void ElevatorController::OnInteractionUpdate() {
    auto* model = Model();
    if (!model) return;
    if (model->GameMode.Value() != EGameMode::ElevatorDefault) return;
    const ElevatorState state = model->ElevatorState.Value();
    // In another mode or during Fireman the timer does not advance, so dwell and travel times
    // cannot move the car while a hell ride or the alarm has it.
    if (state == ElevatorState::Fireman) return;
    stateTimer += engine::Time::deltaTime();
    // With the default values a stop takes 1 s in ArrivalFloor, 3.25 s of opening (6.5 units at 2
    // per second), 3 s of dwelling, 3.25 s of closing and 1 s in Closed: 11.5 s in all. The
    // opening and closing states fall to the default case because their door tweens end them.
    switch (state) {
        case ElevatorState::Opened:
        case ElevatorState::ReOpened:
            if (stateTimer >= dwellTime) SetState(ElevatorState::Closing);
            break;
        case ElevatorState::Closed:
            if (stateTimer >= bufferTime) {
                // Sent on departure from Closed only. A floor that is passed goes straight back to
                // Moving, so a longer climb sends no further shake here.
                Send<ShakeCameraCommand>(timeToNextFloor, 0.1f, engine::Vector3(1, 1, 1));
                SetState(ElevatorState::Moving);
            }
            break;
        case ElevatorState::Moving:
            if (stateTimer >= timeToNextFloor) SetState(ElevatorState::ArrivalFloor);
            break;
        case ElevatorState::ArrivalFloor:
            if (stateTimer >= bufferTime) SetState(ElevatorState::Opening);
            break;
        default:
            break;
    }
}

void ElevatorController::ArriveAtNextFloor() {
    auto* model = Model();
    if (!model) return;
    const int floor = model->CurrentFloor.Value() + 1;
    // Buttons subscribe to this value, so the lit button of the new floor goes dark from here.
    model->CurrentFloor.SetValue(floor);
    displayedFloor = floor;
    ShowText(floor);
    // A floor nobody needs restarts the travel time without the arrival pause: going from 4 to 6
    // with no stop at 5 takes 2 s and 2 s at the default speed.
    if (!IsStop(floor)) {
        SetState(ElevatorState::Moving);
        return;
    }
    Send<ShakeCameraCommand>(0.5f, 0.1f, engine::Vector3(0, 1, 0));
    ShowFloorView();
}

void ElevatorController::ShowFloorView() {
    auto* model = Model();
    if (!model) return;
    // Outside the ordinary ride neither a landscape nor the shaft may show. PlayHellDrop uses this
    // branch after it has changed the mode and shut the doors.
    if (model->GameMode.Value() != EGameMode::ElevatorDefault) {
        for (auto& e : floorDatas) L066Show(e.landscape.get(), false);
        L066Show(elevatorWell.get(), false);
        return;
    }
    // A landscape belongs to an arrival. ArriveAtNextFloor therefore has to call this while the
    // state is still ArrivalFloor, or the bare shaft would be shown instead.
    if (model->ElevatorState.Value() != ElevatorState::ArrivalFloor) {
        for (auto& e : floorDatas) L066Show(e.landscape.get(), false);
        L066Show(elevatorWell.get(), true);
        return;
    }
    const int floor = model->CurrentFloor.Value();
    for (auto& e : floorDatas) {
        if (e.floor == floor) {
            L066Show(e.landscape.get(), true);
            // The passenger takes his waiting place while the doors are still shut, and
            // HandleDoorsOpened tells him to enter. An npc accepts LeaveOnFire only in the Show
            // state, so this step also decides who can run off in an alarm.
            if (Counts(e.npcToEnter)) Send<MoveNpcCommand>(e.npcToEnter, ENpcMoveState::Show);
        } else {
            L066Show(e.landscape.get(), false);
        }
    }
    L066Show(elevatorWell.get(), false);
}

void ElevatorController::HandleDoorsOpened() {
    auto* model = Model();
    if (!model) return;
    const int floor = model->CurrentFloor.Value();
    // Floor 12 ends the ride before the schedule is read, so passengers listed there are not moved
    // here.
    if (floor == 12) {
        SetState(ElevatorState::Stop);
        return;
    }
    for (auto& e : floorDatas) {
        if (e.floor != floor) continue;
        const FloorData old = e;
        if (Counts(old.npcToEnter)) Send<MoveNpcCommand>(old.npcToEnter, ENpcMoveState::Enter);
        if (Counts(old.npcToLeave)) Send<MoveNpcCommand>(old.npcToLeave, ENpcMoveState::Leave);
        // Served moves are struck from the entry. JustOpen counts as entering here, so a stop
        // asked for by a button alone is cleared by the second case. A colleague who enters where
        // nobody leaves turns the entry into None and None, and IsStop no longer holds for that
        // floor. A ghost that enters matches none of the cases, and its entry stays as it was.
        const bool leaving = old.npcToLeave != ENpcType::None && old.npcToLeave != ENpcType::Ghost;
        const bool entering = old.npcToEnter != ENpcType::None && old.npcToEnter != ENpcType::Ghost;
        if (leaving && (old.npcToEnter == ENpcType::None || old.npcToEnter == ENpcType::JustOpen))
            e = FloorData(old.landscape.get(), ENpcType::None, ENpcType::None, old.floor);
        else if (entering && !leaving)
            e = FloorData(old.landscape.get(), ENpcType::None, old.npcToLeave, old.floor);
        else if (leaving && entering)
            // Both at once: the leaving one is cleared, a JustOpen mark turned to None, an
            // incoming colleague kept.
            e = FloorData(old.landscape.get(), old.npcToEnter == ENpcType::JustOpen ? ENpcType::None : old.npcToEnter, ENpcType::None,
                          old.floor);
        break;
    }
}

void ElevatorController::RequestOpen() { SetState(ElevatorState::Opening); }

void ElevatorController::RequestClose() { SetState(ElevatorState::Closing); }

void ElevatorController::OnPanelButtonPressed(ElevatorButton* button) {
    if (!button) return;
    auto* model = Model();
    if (!model) return;
    const ElevatorState state = model->ElevatorState.Value();
    switch (button->ButtonType()) {
        case ElevatorButtonType::Open:
            button->PressAndDelayReset(1.0f);
            // In ArrivalFloor this cuts the rest of the pause short, and in Closed it opens again
            // on the same floor before departure. In other states the button only lights up.
            if (state == ElevatorState::ArrivalFloor || state == ElevatorState::Closed) RequestOpen();
            return;
        case ElevatorButtonType::Close:
            button->PressAndDelayReset(1.0f);
            // DoEnter of an npc asks for this flag to be on while he walks to the panel and off
            // once he is there. When it is off the button still lights, but the doors stay open.
            if (model->CanPressCloseButton && (state == ElevatorState::Opened || state == ElevatorState::ReOpened)) RequestClose();
            return;
        case ElevatorButtonType::Alarm:
            button->PressAndDelayReset(1.0f);
            // There is no test of the state: the alarm breaks into whatever the car is doing, and
            // StartAlarm sorts the cases by handledState.
            SetState(ElevatorState::Fireman);
            return;
        default:
            break;
    }
    button->Press();
    const int floor = static_cast<int>(button->ButtonType());
    // A floor button works by marking the schedule. If floor 7 has None entering, it gets
    // JustOpen, IsStop(7) becomes true, and the mark goes when the doors open there or on Reset.
    // Where somebody already enters, the entry is left alone; without an entry for the floor the
    // button lights but adds no stop.
    for (auto& e : floorDatas) {
        if (e.floor == floor && e.npcToEnter == ENpcType::None) {
            e = FloorData(e.landscape.get(), ENpcType::JustOpen, e.npcToLeave, e.floor);
            break;
        }
    }
}

void ElevatorController::OnDoorTouched(engine::Collider2D* other) {
    if (!other) return;
    auto* npc = other->gameObject().GetComponent<ElevatorNpcController>();
    if (!npc) return;
    auto* model = Model();
    // Only closing doors catch anyone. The first touch changes the state, so a second trigger from
    // the other leaf no longer finds Closing and does nothing.
    if (!model || model->ElevatorState.Value() != ElevatorState::Closing) return;
    if (npc->IsGhost()) {
        Send<NpcClampCommand>(true);
        SetState(ElevatorState::DroppingToHell);
    } else {
        Send<NpcClampCommand>(false);
        SetState(ElevatorState::ReOpening);
    }
}

void ElevatorController::StartAlarm() {
    auto* model = Model();
    if (!model) return;
    // handledState is still the one from before Fireman. In these three states the car stands at a
    // floor with its doors open or about to open, so the people there have to be sent off.
    if (handledState == ElevatorState::Opened || handledState == ElevatorState::Opening || handledState == ElevatorState::ArrivalFloor) {
        const int floor = model->CurrentFloor.Value();
        // A passenger who runs off before boarding must also vanish from the floor where he would
        // get out, or the car would stop there for nobody. Say a colleague enters at 3 and leaves
        // at 7: an alarm on arrival at 3 sets both to None. Once the doors are open,
        // HandleDoorsOpened has already cleared him at 3, so `carried` is None and his stop at 7
        // remains. Only entries further down the list are searched, so floorDatas has to be in
        // climbing order.
        ENpcType carried = ENpcType::None;
        bool pastCurrent = false;
        for (auto& e : floorDatas) {
            const FloorData old = e;
            if (old.floor == floor) {
                if (old.npcToEnter != ENpcType::None) Send<MoveNpcCommand>(old.npcToEnter, ENpcMoveState::LeaveOnFire);
                if (old.npcToLeave != ENpcType::None) Send<MoveNpcCommand>(old.npcToLeave, ENpcMoveState::Leave);
                if (old.npcToEnter != ENpcType::Ghost) {
                    if (old.npcToLeave != ENpcType::None)
                        e = FloorData(old.landscape.get(), old.npcToEnter, ENpcType::None, old.floor);
                    else if (old.npcToEnter != ENpcType::None)
                        e = FloorData(old.landscape.get(), ENpcType::None, old.npcToLeave, old.floor);
                }
                carried = old.npcToEnter;
                pastCurrent = true;
            } else if (pastCurrent && carried != ENpcType::None && carried != ENpcType::Ghost && carried == old.npcToLeave) {
                e = FloorData(old.landscape.get(), old.npcToEnter, ENpcType::None, old.floor);
            }
        }
    }
    // Between two floors the open doors look onto the shaft.
    if (handledState == ElevatorState::Moving) L066Show(elevatorWell.get(), true);
    // Without a callback the state stays Fireman until something else sets it. MoveDoors also
    // kills the running door tweens, so an unfinished Opening or Closing cannot later replace
    // Fireman with Opened or Closed.
    MoveDoors(doorOffsetX, nullptr);
    isAlarmOn = true;
    PulseRedAlert(true);
}

void ElevatorController::PulseRedAlert(bool isFadeIn) {
    auto* r = redAlertRenderer.get();
    if (!r) return;
    r->gameObject().SetActive(true);
    // Each finished fade chooses the next, 1 s at a time between alpha 0.2 and 0. If the alarm is
    // switched off during a fade-in, that fade still reaches 0.2, one fade-out follows, and only
    // then is the object deactivated, so the light does not vanish while it is bright.
    engine::tween::Fade(*r, isFadeIn ? 0.2f : 0.0f, 1.0f).OnComplete(*this, [this, isFadeIn] {
        if (isAlarmOn)
            PulseRedAlert(!isFadeIn);
        else if (!isFadeIn) {
            if (auto* rr = redAlertRenderer.get()) rr->gameObject().SetActive(false);
        } else
            PulseRedAlert(false);
    });
}

// Only the flag is lowered here; the running fade reads it when it ends and winds the light down.
void ElevatorController::OnFiremanUsePanel() { isAlarmOn = false; }

void ElevatorController::MoveDoors(float value, std::function<void()> onComplete) {
    auto* l = leftDoor.get();
    auto* r = rightDoor.get();
    if (l) engine::tween::Kill(*l);
    if (r) engine::tween::Kill(*r);
    // A speed-based tween lasts distance divided by speed: 6.5 units at 2 take 3.25 s, and doors
    // turned back half-way need half of that.
    if (l) engine::tween::LocalMoveX(*l, -value, doorOpenSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
    if (r) {
        auto t = engine::tween::LocalMoveX(*r, value, doorOpenSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
        // The callback hangs on the right leaf alone, so it runs once per move. Without a
        // rightDoor it is not called, and a state that waits for it does not end.
        if (onComplete) t.OnComplete(*this, std::move(onComplete));
    }
}

namespace {
// A plain function and not a coroutine: both leaves start to move when it is called, before the
// caller awaits the result. A missing leaf is left out of the wait.
engine::Task<> L066MoveLeaves(engine::Transform* l, engine::Transform* r, float value, float speed, engine::Ease ease,
                              engine::CancellationToken token) {
    if (l) engine::tween::Kill(*l);
    if (r) engine::tween::Kill(*r);
    std::vector<engine::Task<>> waits;
    if (l) waits.push_back(engine::AwaitCompletion(engine::tween::LocalMoveX(*l, -value, speed).SetSpeedBased().SetEase(ease), token));
    if (r) waits.push_back(engine::AwaitCompletion(engine::tween::LocalMoveX(*r, value, speed).SetSpeedBased().SetEase(ease), token));
    return engine::WhenAll(std::move(waits));
}
}  // namespace

engine::Task<> ElevatorController::MoveDoorsAsync(float value) {
    return L066MoveLeaves(leftDoor.get(), rightDoor.get(), value, doorOpenSpeed, engine::Ease::Linear, engine::GetCancellationTokenOnDestroy(*this));
}

engine::Task<> ElevatorController::SlamDoorsAsync(float value) {
    // At the default speed of 2 the slam runs at 6 units per second and covers 6.5 units in about
    // 1.1 s.
    return L066MoveLeaves(leftDoor.get(), rightDoor.get(), value, doorOpenSpeed * 3.0f, engine::Ease::OutBounce,
                          engine::GetCancellationTokenOnDestroy(*this));
}

// The display counts as an integer, rounded to the nearest, showing each new value.
engine::Task<> ElevatorController::CountFloors(int from, int to, float seconds) {
    displayedFloor = from;
    ShowText(from);
    // The comparison with displayedFloor avoids setting the same text again on the next frame.
    // From 3 to -666 in 5 s the count passes about 134 numbers a second, so the display shows
    // those that a frame lands on.
    auto count = engine::tween::Float(static_cast<float>(from), static_cast<float>(to), seconds, [this](float v) {
                     const int n = static_cast<int>(std::lround(v));
                     if (n == displayedFloor) return;
                     displayedFloor = n;
                     ShowText(n);
                 }).SetEase(engine::Ease::Linear).SetTarget(*this);
    co_await engine::AwaitCompletion(count, engine::GetCancellationTokenOnDestroy(*this));
}

// The drop: bound to the car (every wait ends with it), so it never runs on after the scene; a
// failure inside it puts the car back on its ride instead of leaving every input off.
engine::Task<> ElevatorController::PlayHellDrop() {
    const auto token = engine::GetCancellationTokenOnDestroy(*this);
    try {
        // Leaving ElevatorDefault comes first: it stops the timer in OnInteractionUpdate and makes
        // the later ShowFloorView hide everything.
        Send<ChangeModeCommand>(EGameMode::Transiting);
        if (auto* a = directionArrow.get()) a->SetLocalScale({-1, -1, -1});
        // The slam kills the ordinary closing move that was under way, so its callback cannot set
        // Closed in the middle of the drop.
        co_await SlamDoorsAsync(0.0f);
        ShowFloorView();
        co_await engine::Delay(300, token);
        Send<ShakeCameraCommand>(6.0f, 0.5f, engine::Vector3(1, 1, 1));
        // Fetched after the waits and used at once, not held across them. The throw leads to the
        // recovery below, so the level is not left in Transiting.
        auto* model = Model();
        if (!model) throw std::runtime_error("the level's model is gone");
        co_await CountFloors(model->CurrentFloor.Value(), -666, 5.0f);
        if (auto* a = directionArrow.get()) a->SetLocalScale({1, 1, 1});
        ShowText(-666);
        Send<ShakeCameraCommand>(0.5f, 5.0f, engine::Vector3(0, 1, 0));
        co_await engine::Delay(500, token);
        auto* adam = adamRootController.get();
        if (!adam) throw std::runtime_error("no goalkeeper to send to the goal");
        co_await adam->MoveToGoalKeeperPosition();
        // Adam's walk is his own: the car may have gone meanwhile.
        token.ThrowIfCancellationRequested();
        co_await engine::Delay(500, token);
        Send<ChangeModeCommand>(EGameMode::GoalKeeper);
        co_await MoveDoorsAsync(doorOffsetX);
    } catch (const engine::OperationCanceledException&) {
        // Cancellation is passed on: the car is going away or another door move has taken over,
        // and a recovery would start a ride against it.
        throw;
    } catch (const std::exception& e) {
        RecoverFromHellFailure(e.what());
    }
}

void ElevatorController::NextHellFloor(int startFloor, int endFloor, std::function<void()> beforeOpenDoor, bool isOpendoor,
                                       std::function<void()> doorOpened) {
    RunHellFloor(startFloor, endFloor, std::move(beforeOpenDoor), isOpendoor, std::move(doorOpened)).Forget();
}

// The callbacks are taken by value so that they live in the coroutine while it is suspended;
// NextHellFloor may have returned before they are called.
engine::Task<> ElevatorController::RunHellFloor(int startFloor, int endFloor, std::function<void()> beforeOpenDoor, bool isOpendoor,
                                                std::function<void()> doorOpened) {
    const auto token = engine::GetCancellationTokenOnDestroy(*this);
    try {
        co_await MoveDoorsAsync(0.0f);
        Send<ShakeCameraCommand>(2.0f, 1.0f, engine::Vector3(0, 1, 0));
        co_await CountFloors(startFloor, endFloor, 2.0f);
        // Runs behind shut doors and inside the try, so an exception from it, or from doorOpened,
        // also ends in the recovery.
        if (beforeOpenDoor) beforeOpenDoor();
        D::Log("next floor");
        // The doors then stay shut until another call moves them, and doorOpened is not run.
        if (!isOpendoor) co_return;
        D::Log("open door");
        Send<ShakeCameraCommand>(0.2f, 1.0f, engine::Vector3(0, 1, 0));
        co_await engine::Delay(200, token);
        co_await MoveDoorsAsync(doorOffsetX);
        if (doorOpened) doorOpened();
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        RecoverFromHellFailure(e.what());
    }
}

void ElevatorController::RecoverFromHellFailure(const char* what) {
    engine::Log::Error(engine::Format("L066: the ride through hell failed ({0}); the car goes back to floor 1", std::string(what)));
    if (auto* a = directionArrow.get()) a->SetLocalScale({1, 1, 1});
    auto* model = Model();
    if (!model) return;
    model->DemonGoalKeep.SetValue(EDemonGoalKeep::None);
    // A change of mode reaches OnGameModeChanged, which resets the car and opens the doors. If the
    // mode is already ElevatorDefault there is no change to react to, so the same two steps are
    // done here.
    if (model->GameMode.Value() != EGameMode::ElevatorDefault) {
        Send<ChangeModeCommand>(EGameMode::ElevatorDefault);
    } else {
        Reset();
        SetState(ElevatorState::Opening);
    }
}

void ElevatorController::OnGameModeChanged(EGameMode mode) {
    if (mode != EGameMode::ElevatorDefault) return;
    // The reset has to come before the opening: HandleDoorsOpened acts on CurrentFloor, and a car
    // still at 12 would end the level instead of serving floor 1.
    Reset();
    SetState(ElevatorState::Opening);
}

void ElevatorController::Reset() {
    auto* model = Model();
    if (!model) return;
    model->CurrentFloor.SetValue(1);
    for (auto& e : floorDatas) {
        L066Show(e.landscape.get(), false);
        // Only stops asked for by a button are taken back. Passengers already struck from the
        // schedule are not restored, so the new ride serves those who are left.
        if (e.npcToEnter == ENpcType::JustOpen) e = FloorData(e.landscape.get(), ENpcType::None, e.npcToLeave, e.floor);
    }
    if (!floorDatas.empty()) L066Show(floorDatas.front().landscape.get(), true);
    L066Show(elevatorWell.get(), false);
    displayedFloor = model->CurrentFloor.Value();
    ShowText(displayedFloor);
    Send<ElevatorGameResetCommand>();
}

}  // namespace Codes::Levels::L066
