#pragma once
// Adam's cloud while Peter stands in his lane with the baton (his run ended short of Adam, who was
// not ready in his waiting area): it tells him to take it. It closes at the hand-over.
#include "Codes/Levels/Common/Bubbles/Base/WaitingHintBubble.h"
#include "Codes/Levels/L011/Gameplay/Runners.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L011 {

class PeterWaitingHint : public Common::Bubbles::Base::WaitingHintBubble {
public:
    ENGINE_TYPE_NAME(PeterWaitingHint)
    static constexpr const char* kText = "Take Peter's baton";

    engine::Ref<Gameplay::PeterController> peter;

protected:
    bool IsWaitingForPlayer() const override {
        auto* p = peter.get();
        return p && p->stopped && p->hasBaton;
    }
};

}  // namespace Codes::Levels::L011
