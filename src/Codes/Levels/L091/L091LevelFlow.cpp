#include "Codes/Levels/L091/L091LevelFlow.h"

#include <string>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L091 {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Event = Container::Event;

namespace {
void Show(engine::VirtualCamera* cam, bool shown) {
    if (cam) cam->gameObject().SetActive(shown);
}
}  // namespace

void L091LevelFlow::InitializeOnEntry() {
    model_ = Container::WaitInStudioContainer::StartingModel();
    model_->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model_->TracingGameState.Subscribe(*this, [this](ETracingGameState s) { OnTracingGameStateChanged(s); });
    Listen<Event::NotifySplitScreenArgs>(*this, [this](const Event::NotifySplitScreenArgs& e) { OnSplitScreen(e); });
    Listen<Event::NotifyFinishCountdownArgs>(*this, [this] { OnCountdownFinished(); });
}

void L091LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction))
        RxTimerExtension::AttachRxTimer(*this, introSleepingCamDelay, [this] { Show(sleepingCam.get(), true); });
}

void L091LevelFlow::OnAdamStateChanged(EAdamState adamState) {
    CheckAdamState(adamState, "adamState");
    Show(awakeCam.get(), adamState != EAdamState::Sleeping);
}

void L091LevelFlow::OnTracingGameStateChanged(ETracingGameState tracingGameState) {
    CheckTracingGameState(tracingGameState, "tracingGameState");
    switch (tracingGameState) {
        case ETracingGameState::Active:
        case ETracingGameState::InAnimation:
            Show(lockTracingCam.get(), true);
            break;
        case ETracingGameState::Asleep:
            UnlockTracingCamLater();
            break;
        case ETracingGameState::Inactive:
            // Inactive with the tracing camera up is the game handing Adam back after its last
            // picture: the screen joins and the camera goes away as after a sleep, so the studio
            // (the screen he may watch now, the countdown's end) is seen again. Before the first
            // game the camera is not up, and nothing changes.
            if (lockTracingCam && lockTracingCam->gameObject().activeSelf()) UnlockTracingCamLater();
            break;
    }
}

void L091LevelFlow::UnlockTracingCamLater() {
    RxTimerExtension::AttachRxTimer(*this, unlockCamDelay, [this] { Show(lockTracingCam.get(), false); });
}

void L091LevelFlow::OnSplitScreen(const Event::NotifySplitScreenArgs& e) { PlayScreenSplit(e.Split).Forget(); }

engine::Task<> L091LevelFlow::PlayScreenSplit(bool split) {
    if (split) {
        RunSplit(kSplitValue).Forget();
        co_return;
    }
    co_await RunSplit(kJoinValue);
}

engine::Task<> L091LevelFlow::RunSplit(float value) {
    engine::Ref<L091LevelFlow> self(this);
    try {
        co_await cutsceneControl.PlayCutsceneSplit(value, false, kSplitDuration);
    } catch (const engine::OperationCanceledException&) {
        // Torn down with the scene, or stopped: nothing to free.
    } catch (const std::exception& error) {
        if (self) self->OnSplitFailed(error);
    }
}

void L091LevelFlow::OnSplitFailed(const std::exception& error) {
    D::Err(std::string("L091LevelFlow: the screen's split failed: ") + error.what());
    cutsceneControl.StopSplitAnimation();
}

void L091LevelFlow::OnCountdownFinished() {
    if (IsInState(StateMachineDefaultDefines::Interaction)) TriggerState(StateMachineDefaultDefines::End);
}

}  // namespace Codes::Levels::L091
