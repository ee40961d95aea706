/*
 * Turns changes of Adam's state into minigame switches and cutscene splits, and holds back the
 * level's end while a split runs. Each split asked for through PlayStateSplit is wrapped in
 * L084SplitThen, which runs the follow-up step and then takes up an end request left in readyToEnd
 * by OnTryEndLevel. The closing split goes straight to cutsceneControl, with no step after it.
 */
#include "Codes/Levels/L084/L084LevelFlow.h"

#include <stdexcept>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

namespace Codes::Levels::L084 {

using Container::MidlifeCrisisContainer;
using Container::Command::SwitchMiniGameStateCommand;
using FlowMachine::StateMachineDefaultDefines;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
// The coroutine holds a Ref instead of a bare pointer because it waits across frames: if the flow
// is gone when the split ends, neither the follow-up step nor the end request is carried out.
engine::Task<> L084SplitThen(engine::Ref<L084LevelFlow> flow, engine::Task<> split, std::function<void()> onComplete) {
    try {
        co_await std::move(split);
    } catch (...) {
        // A split cut short (its object gone, or stopped) still finishes its step.
    }
    auto* f = flow.get();
    if (!f) co_return;
    if (onComplete) onComplete();
    if (f->readyToEnd) {
        // The flag is cleared before the state is checked, so a request is used up here even when
        // the level has left Interaction, and none is left over for a later split.
        f->readyToEnd = false;
        if (f->IsInState(StateMachineDefaultDefines::Interaction)) f->TriggerState(StateMachineDefaultDefines::End);
    }
}
}  // namespace

void L084LevelFlow::InitializeOnEntry() {
    auto* model = MidlifeCrisisContainer::StartingModel();
    model->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyTryEndLevelArgs>(*this, [this](const Container::Event::NotifyTryEndLevelArgs&) {
        OnTryEndLevel();
    });
}

void L084LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (state.name() == StateMachineDefaultDefines::Introduction) {
        RxTimerExtension::AttachRxTimer(*this, introSplitDelay, [this] { StartIntroSplit(); });
    } else if (state.name() == StateMachineDefaultDefines::End) {
        cutsceneControl.PlayCutsceneSplit(1.0f, false, kSplitDuration).Forget();
    }
}

void L084LevelFlow::StartIntroSplit() { PlayStateSplit(0.0f, [this] { OnIntroSplitDone(); }).Forget(); }

// With the default values Interaction begins about 7 s after Introduction: 2 s of delay, the 2 s
// split, then 3 s more.
void L084LevelFlow::OnIntroSplitDone() {
    SendWhileLive(SwitchMiniGameStateCommand(EMiniGame::Sheep, EMiniGameState::On));
    RxTimerExtension::AttachRxTimer(*this, enterInteractionDelay, [this] { EnterInteraction(); });
}

void L084LevelFlow::EnterInteraction() { TriggerState(StateMachineDefaultDefines::Interaction); }

void L084LevelFlow::OnAdamStateChanged(EAdamState adamState) {
    switch (adamState) {
        case EAdamState::Working: return;
        case EAdamState::Walking:
            for (EMiniGame game : {EMiniGame::Sheep, EMiniGame::Tightrope, EMiniGame::Snail, EMiniGame::Baby})
                SendWhileLive(SwitchMiniGameStateCommand(game, EMiniGameState::Off));
            PlayStateSplit(1.0f).Forget();
            return;
        case EAdamState::InBed:
            SendWhileLive(SwitchMiniGameStateCommand(EMiniGame::Sheep, EMiniGameState::On));
            PlayStateSplit(0.0f).Forget();
            return;
    }
    // Each case above returns, so only a value outside the three listed gets here.
    throw std::out_of_range("adamState");
}

engine::Task<> L084LevelFlow::PlayStateSplit(float targetClip, std::function<void()> onComplete) {
    return L084SplitThen(engine::Ref<L084LevelFlow>(this), cutsceneControl.PlayCutsceneSplit(targetClip, true, kSplitDuration),
                         std::move(onComplete));
}

void L084LevelFlow::OnTryEndLevel() {
    if (!IsInState(StateMachineDefaultDefines::Interaction)) return;
    if (CutsceneSplitting()) {
        // A request made 0.5 s into a 2 s split waits the remaining 1.5 s; L084SplitThen then
        // triggers End.
        readyToEnd = true;
        return;
    }
    TriggerState(StateMachineDefaultDefines::End);
}

}  // namespace Codes::Levels::L084
