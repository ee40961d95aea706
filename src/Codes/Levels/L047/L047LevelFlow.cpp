/*
 * Drives the party level from three sources set up on entry: Vickey's wait timer, changes of
 * AdamState and the conversation events. The timer and the state handler share readyToEnd, so
 * whichever of "the wait is over" and "Adam walks" comes last sends Vickey off. The same state
 * handler keeps the frame split and the cameras in step with Adam, while the flow's own states
 * steer the interaction camera.
 */
#include "Codes/Levels/L047/L047LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L047 {

using Container::EAdamState;
using Container::InSwimPartyContainer;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Cmd = Container::Command;

namespace {
void L047ShowCamera(engine::VirtualCamera* camera, bool on) {
    if (camera) camera->gameObject().SetActive(on);
}
}  // namespace

void L047LevelFlow::InitializeOnEntry() {
    RxTimerExtension::AttachRxTimer(*this, vickeyWaitTimer, [this] { OnVickeyWaitTimerElapsed(); });
    InSwimPartyContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyStartConversationArgs>(*this, [this] { OnConversationStarted(); });
}

// Adam's state is read when the timer fires. With the default 120 seconds, an Adam who grills at
// that moment only gets readyToEnd set, and OnAdamStateChanged sends the command on his return to
// Walking.
void L047LevelFlow::OnVickeyWaitTimerElapsed() {
    auto* model = InSwimPartyContainer::LiveModel();
    if (!model) return;
    if (model->AdamState.Value() == EAdamState::Walking)
        SendWhileLive(Cmd::MoveVickeyCommand());
    else
        readyToEnd = true;
}

void L047LevelFlow::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::Grilling:
            PlayFrameSplit(true);
            L047ShowCamera(grillingCamera.get(), true);
            return;
        case EAdamState::Swimming: L047ShowCamera(swimmingCamera.get(), true); return;
        case EAdamState::Walking:
            PlayFrameSplit(false);
            L047ShowCamera(grillingCamera.get(), false);
            L047ShowCamera(swimmingCamera.get(), false);
            if (readyToEnd) SendWhileLive(Cmd::MoveVickeyCommand());
            return;
    }
    // Each known state returns from inside the switch, so only a value outside the enum gets here.
    D::Err("L047LevelFlow: adamState out of range: " + std::to_string(static_cast<int>(state)) + "; the change is skipped");
}

void L047LevelFlow::PlayFrameSplit(bool split) {
    // 1.0 is the clip value of the undivided frame. Both calls are left to run by themselves, so
    // the caller goes on before the animation ends.
    if (split)
        cutsceneControl.PlayCutsceneSplit(splitClipVal, true, splitTime).Forget();
    else
        cutsceneControl.PlayCutsceneSplit(1.0f, false, splitTime).Forget();
}

void L047LevelFlow::OnConversationStarted() {
    ++tryTalkCount;
    // The test is for equality, so the unlock is scheduled once: with the default of 4, the fourth
    // start sets the timer and the fifth is only counted.
    if (tryTalkCount != tryTalkCountForAchievement) return;
    RxTimerExtension::AttachRxTimer(*this, achievementDelay, [] { Common::Kit::UnlockAchievement("L047_A0"); });
}

void L047LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Interaction))
        L047ShowCamera(interactionCamera.get(), true);
    else if (IsInState(StateMachineDefaultDefines::End)) {
        if (auto* camera = interactionCamera.get()) camera->SetFollow(nullptr);
    }
}

}  // namespace Codes::Levels::L047
