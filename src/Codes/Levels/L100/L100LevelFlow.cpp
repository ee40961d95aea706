/*
 * Drives the gallery level from three sources: flow states, Adam's state in the model, and timers.
 * A change of Adam's state becomes a screen split run as a coroutine, which reports back by a
 * command when it is over. Entering "Interaction" starts all the timers, and the longest-range one
 * leads to "End". Apart from this, the flows alive at the same time share one record of the
 * physics layer rows, which the last of them puts back.
 */
#include "Codes/Levels/L100/L100LevelFlow.h"

#include <exception>
#include <stdexcept>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Utils/CollisionRows.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::L100 {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
namespace Command = Container::Command;

namespace {

// Inactive flows are searched too, since one may still hold kept rows. Null means that this flow
// is the only keeper.
L100LevelFlow* OtherKeepingFlow(const L100LevelFlow& self) {
    for (auto* flow : engine::FindObjectsOfType<L100LevelFlow>(true))
        if (flow != &self && flow->collisionMasksKept) return flow;
    return nullptr;
}

}  // namespace

void L100LevelFlow::KeepCollisionRows() {
    auto* earlier = OtherKeepingFlow(*this);
    // When a restarted copy gets here, the earlier flow may already have set the layer apart, so
    // the current rows would record the level's own change as the original. The earlier flow's
    // record is copied instead.
    collisionMasksBefore = earlier ? earlier->collisionMasksBefore : Common::Utils::CurrentCollisionRows();
    collisionMasksKept = true;
}

void L100LevelFlow::OnDestroy() {
    if (collisionMasksKept) {
        collisionMasksKept = false;
        // With another keeper alive the pairs stay as they are, and that flow puts them back when
        // it goes. Restoring here would undo the layer's separation under a level still running.
        if (!OtherKeepingFlow(*this)) Common::Utils::PutBackOwnCollisionPairs(collisionMasksBefore, kOwnCollisionLayers);
    }
    FlowMachine::LevelFlow<AdamLookBackLifeMainActorController>::OnDestroy();
}

void L100LevelFlow::InitializeOnEntry() {
    if (auto* cam = interactionCam.get()) cam->gameObject().SetActive(false);
    model_ = Container::LookBackLifeContainer::StartingModel();
    model_->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void L100LevelFlow::OnAdamStateChanged(EAdamState state) {
    float splitValue = 1.0f;
    switch (state) {
        case EAdamState::Walking:
            splitValue = 1.0f;
            break;
        case EAdamState::LookingAtPainting:
        case EAdamState::SwitchingGalleries:
            // Sent before the split starts, so the close-up side has its x before it comes into
            // view. Without an interaction camera, x is 0.
            SendWhileLive(Command::SyncCloseUpXCommand(Container::Event::NotifySyncCloseUpXArgs{interactionCam ? interactionCam->transform().position().x : 0.0f}));
            splitValue = 0.0f;
            break;
        default:
            throw std::out_of_range("adamState");
    }
    PlayLevelSplitAsync(splitValue);
}

// Returns without waiting for the split; what has to follow it hangs on
// FinishCutsceneSplitCommand.
void L100LevelFlow::PlayLevelSplitAsync(float splitValue) { RunLevelSplit(splitValue).Forget(); }

engine::Task<> L100LevelFlow::RunLevelSplit(float splitValue) {
    // The coroutine can outlive the flow, so it goes through this Ref, tested again after a wait,
    // and not through the bare this pointer.
    engine::Ref<L100LevelFlow> self(this);
    try {
        // A split still running is awaited first, so this one moves the screen after it.
        if (cutsceneControl.IsInSplittingAnimation())
            co_await engine::WaitWhile([self] { return self && self->cutsceneControl.IsInSplittingAnimation(); });
        if (!self) co_return;
        co_await self->cutsceneControl.PlayCutsceneSplit(splitValue, false, self->splitTime);
    } catch (const engine::OperationCanceledException&) {
        // A moved view destroyed while the flow lives: the split is over all the same.
        if (self) D::Err(engine::Format("L100LevelFlow: the split to {0} was cut short", splitValue));
    } catch (const std::exception& e) {
        D::Err(engine::Format("L100LevelFlow: the split to {0} failed: {1}", splitValue, e.what()));
    }
    // Success and both catch blocks all lead here. Whoever waits for the end of the split, such as
    // the mirror, is therefore not left waiting after a failure; only a destroyed flow sends
    // nothing.
    if (!self) co_return;
    self->SendWhileLive(Command::FinishCutsceneSplitCommand());
}

void L100LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Interaction)) {
        if (auto* cam = interactionCam.get()) cam->gameObject().SetActive(true);
        engine::AttachTimer(*this, levelLength, [this] { OnLevelTimeUp(); });
        ScheduleDissolves();
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        if (auto* cam = interactionCam.get()) cam->SetFollow(nullptr);
        if (auto* lock = camRange.get()) lock->SetEnabled(false);
    }
}

void L100LevelFlow::OnLevelTimeUp() { TriggerState(StateMachineDefaultDefines::End); }

void L100LevelFlow::ScheduleDissolves() {
    for (const auto& entry : dissolveTimes) ScheduleDissolve(entry);
}

// All three delays count from the entry to "Interaction", not from one another: 10, 20 and 30 send
// at 10, 20 and 30 seconds. The entry is taken by value and copied into the callbacks, so they do
// not depend on dissolveTimes staying unchanged.
void L100LevelFlow::ScheduleDissolve(EDissolveTimes times) {
    const auto send = [this, times](EFadeType type) {
        SendWhileLive(Command::DissolvePaintingCommand(Container::Event::NotifyDissolvePaintingArgs{type, times.paintingGallery, times.paintingId}));
    };
    engine::AttachTimer(*this, times.fillFadeDelay, [send] { send(EFadeType::Fill); });
    engine::AttachTimer(*this, times.outlineFadeDelay, [send] { send(EFadeType::Outline); });
    engine::AttachTimer(*this, times.frameFadeDelay, [send] { send(EFadeType::Frame); });
}

}  // namespace Codes::Levels::L100
