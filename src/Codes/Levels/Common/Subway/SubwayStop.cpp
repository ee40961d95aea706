/*
 * Recolours the line and light of one stop, then sends the command that switches the ride's state.
 * Nothing here waits: the blink outlives the call as a tween on the line, and the Arrived item for
 * the same renderer ends it.
 */
#include "Codes/Levels/Common/Subway/SubwayStop.h"

#include "Codes/Levels/Common/Subway/SubwayCommands.h"
#include "Codes/Levels/Common/Subway/SubwayController.h"
#include "engine/tween/ColorTweens.h"

namespace Codes::Levels::Common::Subway {

using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

void SubwayStop::ExecuteWith(Sequence::Base::ISequenceWorkerBase*) {
    // Items without a station send no command either, so they leave the ride's state alone.
    if (stopIndex < 0) return;
    const engine::Color green(0.0f, 1.0f, 0.0f, 1.0f);
    switch (phase) {
        case EPhase::To:
            if (engine::SpriteRenderer* line = stopLine.get())
                tween::ToColor(*line, engine::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f), 1.0f)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetDelay(0.5f);
            if (engine::SpriteRenderer* light = stopLight.get()) light->SetColor(green);
            ModelViewControllerExtension::SendCommand(*this, SwitchSubwayStateCommand(ESubwayState::Start));
            return;
        case EPhase::Arrived:
            if (engine::SpriteRenderer* line = stopLine.get()) {
                // The endless blink has to be killed before the colour is set, or its next update
                // would write over the green.
                tween::Kill(*line);
                line->SetColor(green);
            }
            ModelViewControllerExtension::SendCommand(*this, SwitchSubwayStateCommand(ESubwayState::Stop));
            return;
        case EPhase::Wait:
            return;
    }
}

}  // namespace Codes::Levels::Common::Subway
