/*
 * Turns each change of Adam's state into a frame split and a swap of the two close-up sets: the
 * one in use is brought to local x 0 while the other is parked at kAwayX.
 */
#include "Codes/Levels/L045/L045LevelFlow.h"

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L045 {

using Container::EAdamState;
namespace tween = engine::tween;

void L045LevelFlow::InitializeOnEntry() {
    Container::ShoppingContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void L045LevelFlow::SplitFrameTo(float clip) {
    auto* frame = frameOutlineControl.get();
    if (!frame) return;
    tween::Kill(*frame);
    frame->SplitFrame(clip, kSplitDuration, 0.0f);
}

namespace {
void SetLocalX(engine::Transform* t, float x) {
    if (!t) return;
    auto p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}
}  // namespace

void L045LevelFlow::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::SelfCheckout:
            SplitFrameTo(selfCheckoutClip);
            SetLocalX(selfCheckoutCutscene.get(), 0.0f);
            SetLocalX(shelfCutscene.get(), kAwayX);
            // Sent last, when the checkout set is already at x 0 and the split has been started.
            SendWhileLive(Container::Command::EnterSelfCheckoutCommand());
            return;
        case EAdamState::Shelf:
            SplitFrameTo(shelfClip);
            SetLocalX(shelfCutscene.get(), 0.0f);
            SetLocalX(selfCheckoutCutscene.get(), kAwayX);
            return;
        // Neither set is moved here, so the close-up used last stays in place while the frame
        // closes.
        default: SplitFrameTo(0.0f); return;
    }
}

}  // namespace Codes::Levels::L045
