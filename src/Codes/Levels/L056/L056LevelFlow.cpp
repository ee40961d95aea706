/*
 * Runs the level's clock, its screen switches and its ending. OnStateUpdated counts the wait and
 * calls OnTimeUp, which reaches StartMeeting either directly or through one last switch back to
 * the gate. A switch has two halves: OnGameStateChange turns inputs off, marks the model Busy and
 * changes cameras, and ApplyGameState finishes it from a timer once the split has played. The two
 * arrival callbacks meet through flags in the model, and the later one starts the walk in.
 */
#include "Codes/Levels/L056/L056LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L056/Container/ViewController/TheaterWalkers.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L056 {

using Container::GameState;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
// Scene references may be unset; a missing part is skipped and the rest of the switch still runs.
void ShowFlowPart(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void FlowInputOn(Modules::InputSystem::GameInput* input, bool on) {
    if (input) input->SwitchInputEnabled(on);
}
}  // namespace

// Sets the same cameras and hidden scene parts that a finished switch to Normal leaves, so the
// first switch starts from a known picture.
void L056LevelFlow::InitializeOnEntry() {
    // The state the level starts in, so the log reads every state from the first.
    if (auto* model = Container::WaitInTheaterDatingContainer::StartingModel())
        D::Info(engine::Format("L056: game state {0}", model->CurrentGameState.Value()));
    ShowFlowPart(interactionCamera.get(), true);
    ShowFlowPart(clawGameCamera.get(), false);
    ShowFlowPart(popcornGameCamera.get(), false);
    FlowInputOn(clawGameInput.get(), false);
    FlowInputOn(popcornGameInput.get(), false);
    ShowFlowPart(clawGameScene.get(), false);
    ShowFlowPart(popcornGameScene.get(), false);
    // The handler captures this, so its registration is tied to the flow's destruction.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::GameStateChangeArgs>::Create(
                   this, [this](Sender, const Container::Event::GameStateChangeArgs& args) { OnGameStateChange(args); }));
}

void L056LevelFlow::OnStateUpdated(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateUpdated(state);
    // The isTimeUp test makes OnTimeUp run once; without it every later frame would start another
    // meeting.
    if (isTimeUp || !IsInState(StateMachineDefaultDefines::Interaction)) return;
    elapsedTime += engine::Time::deltaTime();
    if (gameDuration <= elapsedTime) OnTimeUp();
}

void L056LevelFlow::MainActorInput(bool on) {
    if (auto* adam = GetMainActor()) adam->SwitchInputEnabled(on);
}

void L056LevelFlow::OnTimeUp() {
    isTimeUp = true;
    MainActorInput(false);
    auto* model = Container::WaitInTheaterDatingContainer::LiveModel();
    const GameState current = model ? model->CurrentGameState.Value() : GameState::Normal;
    D::Info(engine::Format("L056: the wait is over in {0}", current));
    if (current == GameState::Normal) {
        StartMeeting();
        return;
    }
    // The flag spans just the send, so the change gets past the isTimeUp test in OnGameStateChange
    // only if it is handled before SendWhileLive returns.
    sendingTimeUpChange_ = true;
    SendWhileLive(Container::Command::GameStateChangeCommand(GameState::Normal, current));
    sendingTimeUpChange_ = false;
    // This delay has to stay longer than kSwitchTime: ApplyGameState turns Adam's input on at 1 s,
    // and StartMeeting turns it off again at 2 s.
    RxTimerExtension::AttachRxTimer(*this, kMeetingAfterGame, [this] { StartMeeting(); });
}

void L056LevelFlow::StartMeeting() {
    D::Info("L056: Vickey arrives; Adam goes to meet her");
    MainActorInput(false);
    // Both characters must be set for the ending to go on, because EnterProjectionRoom waits for
    // both arrival flags.
    if (auto* vickey = vickeyController.get()) vickey->MoveToThearter([this] { OnVickeyArrived(); });
    if (auto* adam = GetMainActor()) adam->MeetWithVickey([this] { OnAdamArrived(); });
}

void L056LevelFlow::OnVickeyArrived() {
    auto* model = Container::WaitInTheaterDatingContainer::LiveModel();
    if (!model) return;
    D::Info("L056: Vickey is at the theatre entrance");
    // Each callback sets its own flag before it reads the other, so the later arrival finds both
    // set. If Vickey needs 2 s and Adam 3 s, OnAdamArrived starts the walk in.
    model->IsVickeyArrived.SetValue(true);
    if (model->IsAdamArrived.Value()) EnterProjectionRoom();
}

void L056LevelFlow::OnAdamArrived() {
    auto* model = Container::WaitInTheaterDatingContainer::LiveModel();
    if (!model) return;
    D::Info("L056: Adam is at the meeting point");
    model->IsAdamArrived.SetValue(true);
    if (model->IsVickeyArrived.Value()) EnterProjectionRoom();
}

void L056LevelFlow::EnterProjectionRoom() {
    D::Info("L056: Adam and Vickey walk into the projection room");
    if (auto* vickey = vickeyController.get()) vickey->MoveToProjectionRoom(nullptr);
    if (auto* adam = GetMainActor()) adam->MoveToProjectionRoom(nullptr);
    // The walks get no completion callback; the end hangs on this timer alone, which therefore has
    // to outlast both of them.
    RxTimerExtension::AttachRxTimer(*this, kProjectionRoomToEnd, [this] { TriggerState(StateMachineDefaultDefines::End); });
}

void L056LevelFlow::SetGameState(GameState state) {
    auto* model = Container::WaitInTheaterDatingContainer::LiveModel();
    // A timer can fire after the container is gone; the write is then skipped.
    if (!model) return;
    D::Info(engine::Format("L056: game state {0}", state));
    model->CurrentGameState.SetValue(state);
}

void L056LevelFlow::Split(float clip, bool twoFrames) {
    // Nobody waits for the split. It lasts kSwitchTime, the same as the timer that calls
    // ApplyGameState, so both finish together.
    cutsceneControl.PlayCutsceneSplit(clip, twoFrames, kSwitchTime).Forget();
}

void L056LevelFlow::OnGameStateChange(const Container::Event::GameStateChangeArgs& args) {
    const GameState target = args.TargetState;
    const GameState previous = args.PreviousState;
    // Once the wait is over the screen stays at the gate for the meeting and the walk in: a change
    // asked for later (the end of a claw turn that was on) would switch Adam's input back on.
    if (isTimeUp && !sendingTimeUpChange_) {
        D::Info(engine::Format("L056: a change to {0} after the wait is over is dropped", target));
        return;
    }
    // Only a repeat of the pending target is dropped. A different target goes through, replaces
    // pendingTarget_ and starts a timer of its own.
    if (hasPending_ && target == pendingTarget_) {
        D::Info(engine::Format("L056: a second change to {0} while one is under way is dropped", target));
        return;
    }
    // Recorded before the inputs go off, because switching one off can deliver a release that asks
    // for the same target again from inside this call.
    hasPending_ = true;
    pendingTarget_ = target;
    FlowInputOn(clawGameInput.get(), false);
    FlowInputOn(popcornGameInput.get(), false);
    MainActorInput(false);
    auto* adam = GetMainActor();
    // Follows the input switch-off, so that no further move input replaces the zero move ToIdle
    // sends.
    if (adam) adam->ToIdle();
    SetGameState(GameState::Busy);
    auto* frame = cutsceneControl.frameOutlineGroupControl.get();
    switch (target) {
        case GameState::ClawGame:
            // The scene part appears before its camera goes on, so the new frame has something to
            // show from the start of the split.
            ShowFlowPart(clawGameScene.get(), true);
            if (frame) frame->FlipMaskMeshStencil(true, true);
            Split(0.5f, true);
            ShowFlowPart(interactionCamera.get(), false);
            ShowFlowPart(clawGameCamera.get(), true);
            ShowFlowPart(popcornGameCamera.get(), false);
            if (adam) adam->ToBack();
            break;
        case GameState::PopcornGame:
        case GameState::TakePopcornGame:
            ShowFlowPart(popcornGameScene.get(), true);
            Split(0.5f, true);
            ShowFlowPart(interactionCamera.get(), false);
            ShowFlowPart(clawGameCamera.get(), false);
            ShowFlowPart(popcornGameCamera.get(), true);
            break;
        case GameState::Normal:
        case GameState::Busy:
            // Leaving the claw game closes the split to 0, any other state to 1. The game scenes
            // stay visible here because they are still in the picture while the frame moves.
            Split(previous == GameState::ClawGame ? 0.0f : 1.0f, target != GameState::Normal);
            ShowFlowPart(interactionCamera.get(), true);
            ShowFlowPart(clawGameCamera.get(), false);
            ShowFlowPart(popcornGameCamera.get(), false);
            if (adam) adam->ToFront();
            break;
    }
    // Target and previous are copied into the timer, since args is a reference that need not
    // outlive this call.
    RxTimerExtension::AttachRxTimer(*this, kSwitchTime, [this, target, previous] { ApplyGameState(target, previous); });
}

void L056LevelFlow::ApplyGameState(GameState target, GameState previous) {
    // A timer whose target was replaced leaves the newer request pending. If Normal is asked for
    // 0.4 s after ClawGame, the ClawGame timer fires at 1.0 s and Normal stays pending until 1.4
    // s.
    if (hasPending_ && pendingTarget_ == target) hasPending_ = false;
    // Subscribers hear the new state before its input goes on, so the first press already meets
    // the right state.
    SetGameState(target);
    switch (target) {
        case GameState::PopcornGame:
        case GameState::TakePopcornGame: FlowInputOn(popcornGameInput.get(), true); break;
        case GameState::ClawGame: FlowInputOn(clawGameInput.get(), true); break;
        case GameState::Normal:
            ShowFlowPart(clawGameScene.get(), false);
            ShowFlowPart(popcornGameScene.get(), false);
            MainActorInput(true);
            if (previous == GameState::ClawGame)
                if (auto* frame = cutsceneControl.frameOutlineGroupControl.get()) frame->FlipMaskMeshStencil(false, true);
            break;
        case GameState::Busy: break;
    }
}

}  // namespace Codes::Levels::L056
