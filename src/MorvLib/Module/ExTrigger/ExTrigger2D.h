#pragma once
// ExTrigger2D: the trigger of ExBaseTrigger for 2D physics. A collider entering this object's 2D
// trigger area fires the trigger when its tag is accepted; a contact ending does nothing.
#include "MorvLib/Module/ExTrigger/Core/ExBaseTrigger.h"
#include "engine/physics/Collider2D.h"

namespace MorvLib::Module::ExTrigger {

class ExTrigger2D : public Core::ExBaseTrigger {
public:
    ENGINE_TYPE_NAME(ExTrigger2D)

    // The trigger's own collider, as set up in the scene (not read by the trigger).
    engine::Ref<engine::Collider2D> triggerCollider;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace MorvLib::Module::ExTrigger
