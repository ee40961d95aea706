#pragma once
// ExOnTriggerCallback: one callback a trigger runs when it fires, set up in the scene. The base
// does nothing; each kind overrides Execute.
#include "engine/core/Ref.h"

namespace MorvLib::Module::ExTrigger::Core {

class ExBaseTrigger;

class ExOnTriggerCallback {
public:
    virtual ~ExOnTriggerCallback() = default;

    ExBaseTrigger* Owner() const { return owner_.get(); }
    void SetOwner(ExBaseTrigger* owner) { owner_ = owner; }
    // The name of the callback's kind ("ExEventSendMessage").
    virtual const char* CallbackType() const { return "ExOnTriggerCallback"; }

    virtual void Execute() {}

private:
    engine::Ref<ExBaseTrigger> owner_;
};

}  // namespace MorvLib::Module::ExTrigger::Core
