#pragma once
// An event of the level flow bound by the scene: when the flow's state `stateName` reaches
// `stateMachineStage`, `stateEvent` is invoked (before the flow's registered callbacks). Scene
// builders fill a flow's `stateEventsPool` with these records and add the targets to
// `stateEvent`.
#include <string>

#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "engine/graph/Multicast.h"

namespace Codes::FlowMachine {

struct StateEvent {
    std::string stateName;
    Levels::Common::FrameworkContainer::EStateMachineStage stateMachineStage =
        Levels::Common::FrameworkContainer::EStateMachineStage::OnUpdate;
    engine::Multicast<> stateEvent;
};

}  // namespace Codes::FlowMachine
