/*
 * Turns each value of the model's Adam state into a split of the cutscene frame through
 * cutsceneControl; without a live model nothing is subscribed and no split is ever requested here.
 */
#include "Codes/Levels/L022/L022LevelFlow.h"

namespace Codes::Levels::L022 {

using Container::EAdamState;

void L022LevelFlow::InitializeOnEntry() {
    if (auto* model = Container::WaitForGiftContainer::LiveModel()) model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void L022LevelFlow::OnAdamStateChanged(EAdamState state) {
    const bool atTree = state == EAdamState::ByTree;
    cutsceneControl.StopSplitAnimation();
    cutsceneControl.PlayCutsceneSplit(atTree ? kTreeClipValue : 1.0f, atTree, kSplitTime).Forget();
}

}  // namespace Codes::Levels::L022
