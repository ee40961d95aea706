/*
 * Splits the screen while the model says Adam is serving and joins it otherwise, driven by one
 * subscription made on entry.
 */
#include "Codes/Levels/L041/L041LevelFlow.h"

#include "engine/scene/Transform.h"

namespace Codes::Levels::L041 {

using Container::EAdamState;

void L041LevelFlow::InitializeOnEntry() {
    // Placed before the subscription, which calls back at once and already starts a split
    // animation.
    if (auto* view = cutsceneControl.cutscene2.get()) view->SetLocalPosition({0, 0, 0});
    Container::WaitInCafeteriaContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void L041LevelFlow::OnAdamStateChanged(EAdamState state) { SwitchSplitScreen(state == EAdamState::Serving); }

void L041LevelFlow::SwitchSplitScreen(bool serving) {
    if (serving)
        cutsceneControl.PlayCutsceneSplit(splitClipVal, true, splitTime).Forget();
    else
        cutsceneControl.PlayCutsceneSplit(1.0f, false, splitTime).Forget();
}

}  // namespace Codes::Levels::L041
