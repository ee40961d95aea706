#include "Codes/Levels/L087/L087MainLevelFlow.h"

namespace Codes::Levels::L087 {

void L087MainLevelFlow::InitializeOnEntry() {
    model_ = Container::WaitingForBusContainer::StartingModel();
    model_->ViewState.Subscribe(*this, [this](EViewState s) { OnViewStateChanged(s); });
}

void L087MainLevelFlow::OnViewStateChanged(EViewState state) {
    const bool split = state == EViewState::Split;
    // A split still running would refuse the new one and leave the frame at the old state.
    cutsceneControl.StopSplitAnimation();
    cutsceneControl.PlayCutsceneSplit(split ? kSplitClipValue : kJoinClipValue, split, kSplitDuration).Forget();
}

}  // namespace Codes::Levels::L087
