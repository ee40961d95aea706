/*
 * Turns the model's AdamState into camera split moves: the entry set-up makes the subscription,
 * and each value that comes through it replaces the move in progress with its own.
 */
#include "Codes/Levels/L093/L093LevelFlow.h"

#include <stdexcept>

namespace Codes::Levels::L093 {

using Container::EAdamState;

void L093LevelFlow::InitializeOnEntry() {
    model_ = Container::WaitForMahjongContainer::StartingModel();
    model_->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void L093LevelFlow::OnAdamStateChanged(EAdamState adamState) {
    switch (adamState) {
        case EAdamState::PlayingDominoes:
            cutsceneControl.StopSplitAnimation();
            cutsceneControl.PlayCutsceneSplit(dominoClipVal, true, splitTime).Forget();
            return;
        case EAdamState::PlayingMahjong:
            cutsceneControl.StopSplitAnimation();
            cutsceneControl.PlayCutsceneSplit(1.0f, false, splitTime).Forget();
            return;
    }
    // Both handled states return inside the switch, so only another value gets here.
    throw std::out_of_range("adamState");
}

}  // namespace Codes::Levels::L093
