#pragma once
// Adam's cloud while the bus is his to miss or missed: from the bus's coming until the level ends
// or he stands in the bus-stop zone with the street in view, it tells him to wait at the stop (a
// missed bus comes again, but only takes him from there).
#include <string>

#include "Codes/Levels/Common/Bubbles/Base/WaitingHintBubble.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L003 {

class L003LevelFlow;
class BusStopMainActorController;

class BusStopWaitingHint : public Common::Bubbles::Base::WaitingHintBubble {
public:
    ENGINE_TYPE_NAME(BusStopWaitingHint)
    static constexpr const char* kText = "Wait at the bus stop";

    engine::Ref<L003LevelFlow> flow;
    engine::Ref<BusStopMainActorController> mainActor;

protected:
    bool IsWaitingForPlayer() const override;
};

}  // namespace Codes::Levels::L003
