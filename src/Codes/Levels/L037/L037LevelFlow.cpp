/*
 * Runs the level from the first lying down to the end of the night. Model changes drive the frame
 * and panel layout, while the state callbacks feed the model: entering Interaction sends Adam to
 * bed, and updating it counts the night down until morning is sent. Morning then comes back
 * through the same subscriptions and starts the timer to End.
 */
#include "Codes/Levels/L037/L037LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L037 {

using Container::EStatus;
using FlowMachine::StateMachineDefaultDefines;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
float TransitionDuration() {
    auto* model = Container::WaitInsomniaContainer::LiveModel();
    return model ? model->TransitionDuration : 2.0f;
}
}  // namespace

void L037LevelFlow::InitializeOnEntry() {
    nightTimer = nightTimerMax;
    auto* model = Container::WaitInsomniaContainer::StartingModel();
    // The value replayed here cannot move the layout, because isInteractionStarted is still false
    // during set-up.
    model->OnBedStatus.Subscribe(*this, [this](EStatus s) {
        switch (s) {
            case EStatus::OnBed: ApplyFrameLayout(true); break;
            case EStatus::OnGround: ApplyFrameLayout(false); break;
            case EStatus::Intro: break;
        }
    });
    model->IsJohnnySnoring.Subscribe(*this, [this](bool v) { OnJohnnySnoringChanged(v); });
    model->IsMorning.Subscribe(*this, [this](bool v) { OnMorningChanged(v); });
}

void L037LevelFlow::ApplyFrameLayout(bool split) {
    if (!isInteractionStarted) return;
    const float d = TransitionDuration();
    // The full display uses this target; only a split replaces it below.
    float targetX = cutsceneControl.cutscene2EndX;
    if (auto* frame = frameOutlineControl.get()) {
        tween::Kill(*frame);
        if (split) {
            frame->SplitFrame(kSplitPosition, d, 0.0f);
        } else {
            frame->FullDisplay(::FrameOutlineGroupControl::EDisplay::ToLeft, d);
        }
    }
    if (split) {
        auto* model = Container::WaitInsomniaContainer::LiveModel();
        // Lying down again after Johnny began to snore must lead to the snoring position, not the
        // ordinary split.
        targetX = model && model->IsJohnnySnoring.Value() ? cutscene2SnoringSplitX : cutsceneControl.cutscene2SplitX;
    }
    if (auto* view = cutsceneControl.cutscene2.get()) tween::LocalMoveX(*view, targetX, d);
}

void L037LevelFlow::OnJohnnySnoringChanged(bool snoring) {
    if (!snoring) return;
    // The snoring change does not run ApplyFrameLayout, so the panel is moved here directly.
    if (auto* view = cutsceneControl.cutscene2.get()) tween::LocalMoveX(*view, cutscene2SnoringSplitX, TransitionDuration());
}

void L037LevelFlow::OnMorningChanged(bool morning) {
    if (!morning) return;
    ApplyFrameLayout(false);
    RxTimerExtension::AttachRxTimer(*this, kMorningToEnd, [this] {
        UnlockAchievement("L037_A2");
        TriggerState(StateMachineDefaultDefines::End);
    });
}

void L037LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Interaction)) {
        // Must come before the command: the status change calls ApplyFrameLayout, which would
        // return early and leave the first split undone.
        isInteractionStarted = true;
        SendWhileLive(Container::Command::ChangeOnBedStatusCommand(EStatus::OnBed));
    }
}

void L037LevelFlow::OnStateUpdated(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateUpdated(state);
    if (!IsInState(StateMachineDefaultDefines::Interaction)) return;
    auto* model = Container::WaitInsomniaContainer::LiveModel();
    if (!model || model->OnBedStatus.Value() != EStatus::OnGround || model->IsMorning.Value()) return;
    // With 10 s set, 4 s up, any time in bed and 6 s up again bring it to about 0. Morning needs a
    // value below 0, and the check above then stops the count.
    nightTimer -= engine::Time::deltaTime();
    if (nightTimer < 0.0f) SendWhileLive(Container::Command::ChangeMorningCommand());
}

}  // namespace Codes::Levels::L037
