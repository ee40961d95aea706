/*
 * Turns Adam's look state into a camera height, a frame split and a panel position.
 * InitializeOnEntry subscribes OnAdamStateChanged, which works out all three afresh from each
 * state it is given; OnEnterInteractionState moves nothing itself but sends a state command that
 * feeds the same path.
 */
#include "Codes/Levels/L064/L064LevelFlow.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L064 {

namespace tween = engine::tween;

void L064LevelFlow::InitializeOnEntry() {
    // Read before the subscription, so the handler already has a resting height to send the camera
    // back to.
    if (auto* cam = virtualCamera.get()) cameraStartY = cam->localPosition().y;
    Container::WaitInInterviewContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void L064LevelFlow::OnEnterInteractionState() { SendWhileLive(Container::Command::ChangeAdamInterviewStateCommand(EAdamState::LookForward)); }

void L064LevelFlow::OnAdamStateChanged(EAdamState state) {
    engine::Log::Info(engine::Format("L064: Adam's look is {0}", state));
    SetPaperworkSplit(state == EAdamState::LookDown);
    if (auto* cam = virtualCamera.get()) tween::LocalMoveY(*cam, state == EAdamState::LookUp ? cameraLookUpY : cameraStartY, Container::LookDuration());
}

void L064LevelFlow::SetPaperworkSplit(bool split) {
    const float d = Container::LookDuration();
    if (auto* frame = frameOutlineControl.get()) {
        // Ends a frame tween left from the previous look, which would otherwise work against the
        // new one.
        tween::Kill(*frame);
        if (split)
            frame->SplitFrame(kSplitValue, d, 0.0f);
        else
            frame->FullDisplay(FrameOutlineGroupControl::EDisplay::ToRight, d);
    }
    if (auto* panel = cutsceneControl.cutscene1.get())
        tween::LocalMoveX(*panel, split ? cutsceneControl.cutscene1SplitX : cutsceneControl.cutscene1EndX, d);
}

}  // namespace Codes::Levels::L064
