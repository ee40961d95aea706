/*
 * Starts the crossing's cars and the frame split together, then feeds the cars' sequence with the
 * frame time.
 */
#include "Codes/Levels/L035/L035LevelFlow.h"

#include "engine/time/Time.h"

namespace Codes::Levels::L035 {

void L035LevelFlow::OnEnterInteractionState() {
    carActionSequence.StartSequence(nullptr);
    cutsceneControl.PlayCutsceneSplit(kSplitClipValue, true, kSplitDuration).Forget();
}

void L035LevelFlow::OnUpdateInteractionState() { carActionSequence.UpdateSequence(engine::Time::deltaTime()); }

}  // namespace Codes::Levels::L035
