/*
 * Splits or restores the frame outline and slides the second cutscene's view whenever Adam's
 * drinking flag changes. Both moves share one duration, 2 s when no model is live, and the view
 * slides even without a frame.
 */
#include "Codes/Levels/L046/L046LevelFlow.h"

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L046 {

namespace tween = engine::tween;

void L046LevelFlow::InitializeOnEntry() {
    Container::PartyDrinkContainer::StartingModel()->IsAdamDrinking.Subscribe(*this, [this](bool drinking) { SwitchDrinkingView(drinking); });
}

void L046LevelFlow::SwitchDrinkingView(bool drinking) {
    auto* model = Container::PartyDrinkContainer::LiveModel();
    const float d = model ? model->TransitionDuration : 2.0f;
    float target = cutsceneControl.cutscene2EndX;
    if (auto* frame = frameOutlineControl.get()) {
        // Ends a transition still running on the frame, so a quick change of the flag does not
        // leave two competing.
        tween::Kill(*frame);
        if (drinking) {
            frame->SplitFrame(kSplitPosition, d, 0.0f);
        } else {
            frame->FullDisplay(::FrameOutlineGroupControl::EDisplay::ToLeft, d);
        }
    }
    if (drinking) target = cutsceneControl.cutscene2SplitX;
    if (auto* view = cutsceneControl.cutscene2.get()) tween::LocalMoveX(*view, target, d);
}

}  // namespace Codes::Levels::L046
