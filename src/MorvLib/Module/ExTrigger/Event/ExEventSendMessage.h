#pragma once
// ExEventSendMessage: a trigger callback that runs the calls set up in the scene (`msgEvent`).
#include "MorvLib/Module/ExTrigger/Core/ExOnTriggerCallback.h"
#include "engine/graph/Multicast.h"

namespace MorvLib::Module::ExTrigger::Event {

class ExEventSendMessage : public Core::ExOnTriggerCallback {
public:
    engine::Multicast<> msgEvent;

    const char* CallbackType() const override { return "ExEventSendMessage"; }
    void Execute() override { msgEvent.Invoke(); }
};

}  // namespace MorvLib::Module::ExTrigger::Event
