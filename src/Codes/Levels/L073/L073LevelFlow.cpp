/*
 * Drives the level's panels and its ending from two model flags. The split flag chooses the panel
 * layout, while the ready flag forces the single panel and starts the countdown to the end
 * trigger. Both go through ApplySplitScreen, which reads its duration from the model.
 */
#include "Codes/Levels/L073/L073LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L073 {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void L073LevelFlow::InitializeOnEntry() {
    auto* model = Container::WaitClerkChattingContainer::StartingModel();
    model->isSplitScreen.Subscribe(*this, [this](bool split) { OnSplitScreenChanged(split); });
    model->isReadyToEnd.Subscribe(*this, [this](bool ready) { OnReadyToEndChanged(ready); });
}

void L073LevelFlow::OnSplitScreenChanged(bool split) {
    auto* model = Container::WaitClerkChattingContainer::LiveModel();
    // From here on the layout belongs to OnReadyToEndChanged, so a pen that closes the split late
    // does not restart the panel moves.
    if (model && model->isReadyToEnd.Value()) return;
    ApplySplitScreen(split);
}

void L073LevelFlow::ApplySplitScreen(bool split) {
    auto* model = Container::WaitClerkChattingContainer::LiveModel();
    const float d = model ? model->transitionDuration : 2.0f;
    ++panelChanges_;
    auto* frame = cutsceneControl.frameOutlineGroupControl.get();
    if (frame) tween::Kill(*frame);
    if (auto* view = cutsceneControl.cutscene1.get()) {
        tween::LocalMoveX(*view, split ? cutsceneControl.cutscene1SplitX : cutsceneControl.cutscene1EndX, d);
    }
    if (!frame) return;
    if (split) {
        frame->SplitFrame(kSplitValue, d, 0.0f);
    } else {
        frame->FullDisplay(::FrameOutlineGroupControl::EDisplay::ToRight, d);
    }
}

void L073LevelFlow::OnReadyToEndChanged(bool ready) {
    if (!ready) return;
    // Calls ApplySplitScreen directly because OnSplitScreenChanged ignores the flag once the level
    // is ready to end.
    ApplySplitScreen(false);
    RxTimerExtension::AttachRxTimer(*this, kEndDelay, [this] { TriggerEnd(); });
}

void L073LevelFlow::TriggerEnd() { TriggerState(FlowMachine::StateMachineDefaultDefines::End); }

}  // namespace Codes::Levels::L073
