/*
 * Runs the level from two inputs: the surgery clock, stepped while the Interaction state lasts,
 * and values of the container's model, followed by subscription. The clock turns the seconds left
 * into commands and at last into a state change. A change of Adam's state starts a split-screen
 * coroutine, which reports its end with a command of its own. InitializeOnEntry has to come before
 * the first clock step, because surgeryTimeLeft begins at 0 and that step would otherwise trigger
 * End at once.
 */
#include "Codes/Levels/L088/L088LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L088 {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;

void L088LevelFlow::InitializeOnEntry() {
    surgeryTimeLeft = surgeryWaitingTime;
    if (auto* frame = cutsceneControl.frameOutlineGroupControl.get()) frame->FlipMaskMeshStencil(true, false);
    model_ = Container::DadInHospitalContainer::StartingModel();
    model_->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model_->StasisCount.Subscribe(*this, [this](int count) { OnStasisCountChanged(count); });
}

void L088LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction))
        RxTimerExtension::AttachRxTimer(*this, introTime, [this] { TriggerState(StateMachineDefaultDefines::Interaction); });
}

void L088LevelFlow::OnStateUpdated(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateUpdated(state);
    if (!IsInState(StateMachineDefaultDefines::Interaction)) return;
    StepSurgeryClock(engine::Time::deltaTime());
}

void L088LevelFlow::StepSurgeryClock(float deltaTime) {
    surgeryTimeLeft -= deltaTime;
    if (surgeryTimeLeft <= 0.0f) {
        // This method is public and can be called in another state, so it tests the state itself;
        // outside Interaction an expired clock triggers nothing.
        if (IsInState(StateMachineDefaultDefines::Interaction)) {
            D::Info("L088: the surgery clock has run out");
            TriggerState(StateMachineDefaultDefines::End);
        }
        return;
    }
    // With the default times the commands fall 30, 60, 80 and 85 seconds into Interaction. The
    // thresholds must keep their falling order: a flatBeatThreshold at or below
    // forceOpenEyelidThreshold would never have its branch reached.
    if (surgeryTimeLeft <= forceOpenEyelidThreshold) {
        // The time stays inside a band for many frames, so the flag limits the band to one
        // command.
        if (!forceOpened) {
            forceOpened = true;
            D::Info("L088: the surgery is nearly over; Adam's eyes are forced open");
            SendWhileLive(Command::ForceEyelidFadeInCommand());
        }
    } else if (surgeryTimeLeft <= flatBeatThreshold) {
        if (!lowerToFlat) {
            lowerToFlat = true;
            D::Info("L088: the heart monitor steps down to its flat trace");
            SendWhileLive(Command::DecreaseHeartbeatCommand());
        }
    } else if (surgeryTimeLeft <= lowBeatThreshold) {
        if (!lowerToLow) {
            lowerToLow = true;
            D::Info("L088: the heart monitor steps down to its low trace");
            SendWhileLive(Command::DecreaseHeartbeatCommand());
        }
    } else if (surgeryTimeLeft <= midBeatThreshold) {
        if (!lowerToMid) {
            lowerToMid = true;
            D::Info("L088: the heart monitor steps down to its mid trace");
            SendWhileLive(Command::DecreaseHeartbeatCommand());
        }
    }
}

void L088LevelFlow::OnAdamStateChanged(EAdamState state) {
    if (state == EAdamState::Looking) {
        // isSplit holds the layout last asked for, not the one reached. A repeated Looking starts
        // nothing, and looking away before splitTime is over asks for the join without waiting for
        // the split.
        if (!isSplit) {
            SplitCutsceneAsync(lookClipVal, true).Forget();
            isSplit = true;
        }
    } else if (isSplit) {
        SplitCutsceneAsync(0.0f, false).Forget();
        isSplit = false;
    }
}

engine::Task<> L088LevelFlow::SplitCutsceneAsync(float clipVal, bool isInTwoFrames) {
    // The flow can be destroyed while the coroutine is suspended, so a handle is taken first and
    // members are reached through it after the wait.
    engine::Ref<L088LevelFlow> self(this);
    try {
        co_await cutsceneControl.PlayCutsceneSplit(clipVal, isInTwoFrames, splitTime);
    } catch (const engine::OperationCanceledException&) {
        // Torn down with the scene: the finish still goes out below while the flow lives.
    }
    if (!self) co_return;
    self->SendWhileLive(Command::FinishCutsceneSplitCommand());
}

void L088LevelFlow::OnStasisCountChanged(int count) {
    // The test is for equality: with a requirement of 2, counts of 1 and 3 both do nothing.
    if (count != stasisRequirement) return;
    UnlockL088Achievement("L088_A3");
}

void L088LevelFlow::TransitToLevel() {
    if (transited_) {
        D::Info(name() + " : the level has already gone on to its next scene");
        return;
    }
    // Set before the base call, so that a call arriving during the hand-over is turned away too.
    transited_ = true;
    LevelFlow::TransitToLevel();
}

}  // namespace Codes::Levels::L088
