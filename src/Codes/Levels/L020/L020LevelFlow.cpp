/*
 * Drives the level's staging from the model rather than from direct calls. Entering the
 * interaction sends a command, the model's split flag changes, and the subscribed handler moves
 * the frame and both contents. The end of the first slide hands control to the actor, whose own
 * commands then come back through the same handler. The ending flag starts a delay, after which
 * the picture is chosen and the flow moves on.
 */
#include "Codes/Levels/L020/L020LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L020 {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void L020LevelFlow::InitializeOnEntry() {
    if (auto* model = Model()) {
        // The handler runs at once with the current value, so with split mode off the set-up
        // already sends the frame and both contents towards their unsplit places.
        model->IsSplitMode.Subscribe(*this, [this](bool split) { OnSplitModeChanged(split); });
        model->IsEnding.Subscribe(*this, [this](bool ending) { OnEndingChanged(ending); });
    }
    for (auto* go : {waterParticleSystem.get(), warmEnding.get(), hotEnding.get()}) {
        if (go) go->SetActive(false);
    }
}

void L020LevelFlow::OnEnterInteractionState() {
    ModelViewControllerExtension::SendCommand(*this, Container::Command::EnterSplitModeCommand(true));
}

void L020LevelFlow::OnSplitModeChanged(bool split) {
    auto* frame = frameOutlineControl.get();
    auto* left = cutscene1.get();
    auto* right = cutscene2.get();
    // Earlier tweens are stopped first, or an old slide and the new one would both write the same
    // x position. A stopped left slide also doesn't reach its completion step.
    if (frame) tween::Kill(*frame);
    if (left) tween::Kill(left->transform());
    if (right) tween::Kill(right->transform());
    if (split) {
        if (frame) frame->SplitFrame(splitClipValue, transitionTime, 0.0f);
        if (left)
            tween::LocalMoveX(left->transform(), cutscene1SplitX, transitionTime)
                .SetEase(engine::Ease::InOutCubic)
                .OnComplete(*this, [this] { OnSplitTransitionComplete(); });
        if (right) tween::LocalMoveX(right->transform(), cutscene2SplitX, transitionTime).SetEase(engine::Ease::InOutCubic);
    } else {
        if (frame) frame->FullDisplay(FrameOutlineGroupControl::EDisplay::ToRight, transitionTime);
        if (left) tween::LocalMoveX(left->transform(), cutscene1X, transitionTime).SetEase(engine::Ease::InOutCubic);
        if (right) tween::LocalMoveX(right->transform(), cutscene2X, transitionTime).SetEase(engine::Ease::InOutCubic);
    }
}

void L020LevelFlow::OnSplitTransitionComplete() {
    // Later splits end here too, but the water and the actor's control are switched on just once.
    if (!isFirstSplit) return;
    if (auto* actor = GetMainActor()) actor->AllowTemperatureControl();
    if (auto* water = waterParticleSystem.get()) water->SetActive(true);
    isFirstSplit = false;
}

void L020LevelFlow::OnEndingChanged(bool ending) {
    if (!ending) return;
    // Only the frame is handled here; the contents slide back through the split mode change that
    // the ending command makes next.
    if (auto* frame = frameOutlineControl.get()) frame->FullDisplay(FrameOutlineGroupControl::EDisplay::ToRight, transitionTime);
    RxTimerExtension::AttachRxTimer(*this, kEndingDelay, [this] { ShowEnding(); });
}

void L020LevelFlow::ShowEnding() {
    if (auto* right = cutscene2.get()) right->SetActive(false);
    if (auto* frame = frameOutlineControl.get()) frame->FullDisplay(FrameOutlineGroupControl::EDisplay::ToLeft, transitionTime);
    auto* model = Model();
    // The warm flag is read now, after the delay, when the ending command has long finished
    // writing it. Without a model the hot ending is shown.
    if (model && model->IsWarmEnding) {
        if (auto* picture = warmEnding.get()) picture->SetActive(true);
    } else {
        if (auto* picture = hotEnding.get()) picture->SetActive(true);
        UnlockAchievement("L020_A2");
    }
    TriggerState(StateMachineDefaultDefines::End);
}

}  // namespace Codes::Levels::L020
