#pragma once
// Marker types of the trigger module, without members.
#include "engine/scene/Component.h"

namespace MorvLib::Module::ExTrigger {

class ExTriggerCondition {};

class ExTriggerBaseEntry : public engine::Component {
public:
    ENGINE_TYPE_NAME(ExTriggerBaseEntry)
};

}  // namespace MorvLib::Module::ExTrigger
