/*
 * Drives the level from introduction to end and splits the frame between the street and the
 * looking view. The introduction's second timer plays a split and then triggers Interaction, which
 * sets Adam walking; from then on his state picks the split. Finishing the countdown only raises a
 * flag: Update triggers End once no fall is under way, then waits for the running cutscene before
 * the last split and the achievement.
 */
#include "Codes/Levels/L029/L029LevelFlow.h"

#include <exception>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"

namespace Codes::Levels::L029 {

using Container::EAdamState;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
constexpr float kLookingSplit = 0.0001f;
constexpr float kSplitSpace = 0.5f;
}  // namespace

void L029LevelFlow::InitializeOnEntry() {
    // Subscribing delivers the current state at once, so with a new model, which holds
    // LookingNormal, the first looking split starts here.
    if (auto* model = Container::WaitForCountdownContainer::StartingModel())
        model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyFinishCountdownArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyFinishCountdownArgs&) { OnFinishCountdown(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyChangeFrameTiltArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyChangeFrameTiltArgs&) { OnChangeFrameTilt(); }));
}

void L029LevelFlow::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::Walking: SplitToWalkingView().Forget(); break;
        case EAdamState::LookingNormal:
        case EAdamState::LookingClear:
        case EAdamState::LookingSewer: SplitToLookingView().Forget(); break;
        default: break;
    }
}

void L029LevelFlow::TiltFrame(float tilt) {
    if (auto* frame = cutsceneControl.frameOutlineGroupControl.get()) frame->SplitFrame(1.0f, tilt, kSplitSpace, changeTiltTime, 0.0f);
}

engine::Task<> L029LevelFlow::SplitToWalkingView() {
    // The flow may be destroyed while the split plays, so after the await members are reached only
    // through this reference, once it has been checked.
    engine::Ref<L029LevelFlow> self(this);
    co_await cutsceneControl.PlayCutsceneSplit(1.0f, false, splitTime);
    if (!self) co_return;
    self->TiltFrame(self->lookingTilt);
}

engine::Task<> L029LevelFlow::SplitToLookingView() {
    engine::Ref<L029LevelFlow> self(this);
    co_await cutsceneControl.PlayCutsceneSplit(kLookingSplit, false, splitTime);
    if (!self) co_return;
    // Ends the fall that OnChangeFrameTilt began. Until this split is done, Update holds back the
    // End state.
    self->falling = false;
}

engine::Task<> L029LevelFlow::SplitAndStartInteraction() {
    engine::Ref<L029LevelFlow> self(this);
    try {
        co_await cutsceneControl.PlayCutsceneSplit(0.0f, false, splitTime);
    } catch (const std::exception& e) {
        // A split cut short must not keep the level in "Introduction".
        if (self) engine::Log::Warning(self->name() + " : the introduction's split failed (" + e.what() + "); the level goes on");
    } catch (...) {
        if (self) engine::Log::Warning(self->name() + " : the introduction's split failed; the level goes on");
    }
    if (!self) co_return;
    self->TriggerState(StateMachineDefaultDefines::Interaction);
}

void L029LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction)) {
        RxTimerExtension::AttachRxTimer(*this, showTowerTime, [this] {
            if (auto* cam = towerCam.get()) cam->SetActive(false);
        });
        RxTimerExtension::AttachRxTimer(*this, introSplitDelay, [this] { SplitAndStartInteraction().Forget(); });
    } else if (IsInState(StateMachineDefaultDefines::Interaction)) {
        // The model change comes back through OnAdamStateChanged, which starts the split to the
        // street.
        SendWhileLive(Container::Command::SwitchAdamStateCommand(EAdamState::Walking));
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        // Only noted here, because a cutscene may still be animating; Update starts the closing
        // split when it has come to rest.
        waitingForEndSplit_ = true;
    }
}

void L029LevelFlow::OnFinishCountdown() { waitingForLanding_ = true; }

void L029LevelFlow::OnChangeFrameTilt() {
    // Raised before the looking split begins, so a countdown that finishes in mid-fall cannot end
    // the level until Adam has landed.
    falling = true;
    TiltFrame(sewerTilt);
}

void L029LevelFlow::Update() {
    LevelFlow::Update();
    // If the countdown finishes during a fall, the flag stays up and is tested again on each
    // update. It is lowered before End is triggered, so the trigger happens once.
    if (waitingForLanding_ && !falling) {
        waitingForLanding_ = false;
        TriggerState(StateMachineDefaultDefines::End);
    }
    if (waitingForEndSplit_ && !IsCutsceneInAnimation()) {
        waitingForEndSplit_ = false;
        // Called directly because entering End does not change Adam's state, so no model
        // notification would bring the looking view back if he is still walking.
        SplitToLookingView().Forget();
        ScheduleClearViewAchievement();
    }
}

void L029LevelFlow::ScheduleClearViewAchievement() { ScheduleUnlock(*this, "L029_A2", unlockClearViewAchievementDelay); }

}  // namespace Codes::Levels::L029
