/*
 * Runs the waiting room as a timed operation and plays a cutscene split when Adam's state calls
 * for one. A subscription to the model's AdamState starts the splits, the state machine's update
 * runs the countdown, and either path can trigger the ending. Flags carry decisions between these
 * steps: flipped remembers a look through the door until the next walk, readyToEnd holds the
 * ending back until a split is over, and useHiddenPhoneRing records that Adam has meditated.
 */
#include "Codes/Levels/L080/L080LevelFlow.h"

#include <exception>
#include <stdexcept>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/Cancellation.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L080 {

using Container::EAdamState;
using Container::EOperationState;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;

void L080LevelFlow::InitializeOnEntry() {
    operationTimeLeft = operationTime;
    Container::WaitInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void L080LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction))
        RxTimerExtension::AttachRxTimer(*this, hiddenPhoneRingDelay, [this] { RingHiddenPhone(); });
}

void L080LevelFlow::OnStateUpdated(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateUpdated(state);
    if (IsInState(StateMachineDefaultDefines::Interaction)) RunOperationCountdown();
}

void L080LevelFlow::RunOperationCountdown() {
    auto* m = Model();
    if (!m || m->OperationState.Value() != EOperationState::InProgress) return;
    operationTimeLeft -= engine::Time::deltaTime();
    // Time keeps falling below zero while a split plays, and the test repeats each frame. With
    // 0.01 s left, a 0.02 s frame gives -0.01, and the operation completes on the first such frame
    // without a running split.
    if (operationTimeLeft > 0.0f || cutsceneControl.IsInSplittingAnimation()) return;
    // Complete is set before the ending is chosen, so the InProgress test above stops the
    // countdown from the next frame on.
    Container::WaitInHospitalContainerUser::Send<Command::SwitchOperationStateCommand>(EOperationState::Complete);
    if (m->AdamState.Value() == EAdamState::Looking) {
        // This send runs OnAdamStateChanged at once, which starts the split back. RunSplit reads
        // readyToEnd only after waiting for that split, when the line below has set it.
        Container::WaitInHospitalContainerUser::Send<Command::SwitchAdamStateCommand>(EAdamState::Walking);
        readyToEnd = true;
    } else {
        TriggerState(StateMachineDefaultDefines::End);
    }
}

void L080LevelFlow::OnAdamStateChanged(EAdamState adamState) {
    switch (adamState) {
        case EAdamState::Sitting:
            break;
        case EAdamState::Walking:
            // With the mask inverted the closed end is 0 instead of 1. Clearing the flag here lets
            // a later walk, say after sitting, close to 1 again.
            if (flipped) {
                flipped = false;
                PlaySplit(0.0f, false, true);
            } else {
                PlaySplit(1.0f, false, false);
            }
            break;
        case EAdamState::Looking:
            flipped = true;
            if (auto* frame = cutsceneControl.frameOutlineGroupControl.get()) frame->FlipMaskMeshStencil(true, true);
            PlaySplit(lookThroughDoorClipVal, true, false);
            break;
        case EAdamState::Meditating:
            useHiddenPhoneRing = true;
            PlaySplit(lookAtPhoneClipVal, true, false);
            break;
        default:
            throw std::out_of_range("adamState");
    }
}

void L080LevelFlow::PlaySplit(float clipVal, bool isInTwoFrames, bool flipOnComplete) {
    RunSplit(clipVal, isInTwoFrames, flipOnComplete).Forget();
}

engine::Task<> L080LevelFlow::RunSplit(float clipVal, bool isInTwoFrames, bool flipOnComplete) {
    // The flow may be destroyed during the wait. This reference shows whether it still lives, so
    // no member may be touched after the wait until it has been checked.
    engine::Ref<L080LevelFlow> self(this);
    try {
        co_await cutsceneControl.PlayCutsceneSplit(clipVal, isInTwoFrames, splitTime);
    } catch (const engine::OperationCanceledException&) {
        // Stopped or torn down with its objects: the request still ends (below, while the flow lives).
    } catch (const std::exception& e) {
        D::Warning(engine::Format("L080: a split ended early: {0}", e.what()));
    }
    if (!self) co_return;
    D::Info(engine::Format("L080: the split to {0} is over", clipVal));
    self->SendWhileLive(Command::FinishCutsceneSplitCommand());
    if (flipOnComplete) {
        if (auto* frame = self->cutsceneControl.frameOutlineGroupControl.get()) frame->FlipMaskMeshStencil(false, true);
    }
    // Comes last, so the finish event and the flip back are done before the state changes.
    if (self->readyToEnd) self->TriggerState(StateMachineDefaultDefines::End);
}

void L080LevelFlow::RingHiddenPhone() {
    // If the timer fires before Adam has first meditated, this call rings nothing.
    if (useHiddenPhoneRing) Container::WaitInHospitalContainerUser::Send<Command::ToggleHiddenPhoneRingCommand>(true);
}

}  // namespace Codes::Levels::L080
