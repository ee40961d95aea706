#pragma once
// Adam's cloud while the take waits for him: in "Interaction" with a camera that does not record
// (he went into camera B's zone), it tells him to go back to camera A, where the countdown runs on.
#include <string>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Bubbles/Base/WaitingHintBubble.h"
#include "Codes/Levels/L051/Container/ViewController/FilmSetControllers.h"
#include "Codes/Levels/L051/L051LevelFlow.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L051 {

class TakeWaitingHint : public Common::Bubbles::Base::WaitingHintBubble {
public:
    ENGINE_TYPE_NAME(TakeWaitingHint)
    static constexpr const char* kText = "Back to Camera A";

    engine::Ref<L051LevelFlow> flow;
    engine::Ref<Container::ViewController::RecordingEffectsController> recording;

protected:
    bool IsWaitingForPlayer() const override {
        static const std::string interaction = FlowMachine::StateMachineDefaultDefines::Interaction;
        auto* f = flow.get();
        auto* r = recording.get();
        return f && r && !r->isRecordingCamera && f->IsInState(interaction);
    }
};

}  // namespace Codes::Levels::L051
