/*
 * Turns level events into view changes of the dream: a state request splits or joins the frame, a
 * catch joins it later, and dawn ends the level. The handlers subscribed on entry share one game
 * state, which they write through SetGameState, so observers hear the writes in call order while
 * timers hold back what must come later. Dawn goes by way of the state machine: the event asks for
 * "End", and entering "End" plays the ending, which picks its scene objects from the game state at
 * that moment.
 */
#include "Codes/Levels/L057/L057LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L057/Container/ViewController/DreamControllers.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L057 {

using Container::GameState;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Event = Container::Event;

namespace Container {
// Without a live model the write is dropped, which covers a delayed switch that fires after the
// container is cleared.
void SetGameState(GameState state) {
    auto* model = ZombieDreamContainer::LiveModel();
    if (!model || model->CurrentState.Value() == state) return;
    D::Info(engine::Format("L057: game state {0}", state));
    model->CurrentState.SetValue(state);
}
}  // namespace Container

namespace {
void ShowDreamPart(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

void L057LevelFlow::InitializeOnEntry() {
    Container::ZombieDreamContainer::StartingModel();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::WaitTillDawnEventArgs>::Create(this, [this](Sender, const Event::WaitTillDawnEventArgs&) { OnWaitTillDawn(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::CaughtAdamEventArgs>::Create(this, [this](Sender, const Event::CaughtAdamEventArgs& args) { OnCaughtAdam(args); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::GameStateChangeEventArgs>::Create(
                   this, [this](Sender, const Event::GameStateChangeEventArgs& args) { OnGameStateChange(args); }));
}

// The ending hangs on the entry of "End" and not on the dawn event, so it plays whichever request
// brought the flow there.
void L057LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (state.name() == StateMachineDefaultDefines::End) PlayDawn();
}

void L057LevelFlow::OnGameStateChange(const Event::GameStateChangeEventArgs& args) {
    const GameState target = args.State;
    Container::SetGameState(GameState::Busy);
    const float split = target == GameState::Normal ? 1.0f : 0.0f;
    if (target == GameState::FPS) {
        Container::SetGameState(GameState::FPS);
        RxTimerExtension::AttachRxTimer(*this, kSwitchDelay, [this, split] {
            D::Info("L057: the frame splits for the shooting view");
            cutsceneControl.PlayCutsceneSplit(split, true, kSplitDuration).Forget();
        });
        return;
    }
    cutsceneControl.PlayCutsceneSplit(split, false, 0.0f).Forget();
    // For FPS the state goes first and the frame follows; here it is the other way round. A
    // request for Normal at 0 s leaves the state Busy until 1 s, and Adam's input stays off for
    // that second.
    RxTimerExtension::AttachRxTimer(*this, kSwitchDelay, [target] { Container::SetGameState(target); });
}

void L057LevelFlow::OnCaughtAdam(const Event::CaughtAdamEventArgs& args) {
    D::Info(engine::Format("L057: Adam is caught (catch type {0})", args.catchType));
    RxTimerExtension::AttachRxTimer(*this, kMergeAfterCatch, [this] { MergeFrames(); });
}

void L057LevelFlow::MergeFrames() {
    D::Info("L057: the frames merge");
    // Only the frame changes here; the game state is left to its other writers.
    if (auto* frame = cutsceneControl.frameOutlineGroupControl.get()) frame->SetClipValue(1.0f);
}

bool L057LevelFlow::TriggerState(const std::string& stateName) {
    if (stateName == StateMachineDefaultDefines::End && IsInState(StateMachineDefaultDefines::End)) {
        D::Info("L057: the flow is at \"End\" already; the second request does nothing");
        return false;
    }
    return LevelFlow::TriggerState(stateName);
}

void L057LevelFlow::OnWaitTillDawn() { TriggerState(StateMachineDefaultDefines::End); }

void L057LevelFlow::PlayDawn() {
    D::Info("It is day time, game end.");
    // Busy falls to the normal set, which matches the frame on the way back from FPS: if dawn
    // comes 0.4 s after a request for Normal, the state is still Busy but the frame is already one
    // panel.
    const bool fps = Container::CurrentGameState() == GameState::FPS;
    auto* bubble = fps ? fpsMovieDreamBubble.get() : normalMovieDreamBubble.get();
    if (bubble) bubble->ShrinkAndExplode();
    ShowDreamPart(fps ? fpsAwakeCutsceneGroupLocator.get() : normalAwakeCutsceneGroupLocator.get(), false);
    ShowDreamPart(fps ? fpsEndCutsceneLocator.get() : normalEndCutsceneLocator.get(), true);
    D::Info(fps ? "L057: the shooting view's end cutscene shows" : "L057: the normal view's end cutscene shows");
}

}  // namespace Codes::Levels::L057
