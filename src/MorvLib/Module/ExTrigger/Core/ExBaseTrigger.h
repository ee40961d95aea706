#pragma once
// ExBaseTrigger: a trigger area for scene authors. When an object with one of the configured tags
// touches it (see ExTrigger2D), the trigger fires once: its routine runs the after-trigger option
// (run the enter callbacks, hide or destroy something).
//
// `targetTriggerTag` is one tag or several separated by commas; an empty setting accepts every
// object. Tags are split at each comma and compared exactly, blanks included: "A,B" accepts A and
// B, "A, B" accepts A and " B" (so never an object tagged B).
//
// The trigger is busy while its routine runs; the routine is prepared once at start and runs at
// most once (a trigger stays triggered). Options that act on objects wait the routine's wait time
// (0 s: one frame) first.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MorvLib/Module/ExTrigger/Core/ExOnTriggerCallback.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace MorvLib::Module::ExTrigger::Core {

class ExBaseTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(ExBaseTrigger)

    enum class AfterTriggerOptions : int {
        DoNothing = 0,
        SetInactive = 1,
        DestroyObject = 2,
        DestroyTriggerComponent = 3,
        DestroyParent = 4,
        ExecuteExitResponses = 5,
    };

    // ---- settings ----
    std::vector<std::shared_ptr<ExOnTriggerCallback>> onEnterTriggerActions;
    // Kept for the scenes that set them; nothing runs them.
    std::vector<std::shared_ptr<ExOnTriggerCallback>> onExitTriggerActions;
    std::string targetTriggerTag;
    AfterTriggerOptions afterTrigger = AfterTriggerOptions::DoNothing;

    // ---- run-time state ----
    bool isBusy() const { return isBusy_; }
    bool isTriggered() const { return isTriggered_; }
    // The object that entered last (null once destroyed).
    engine::GameObject* triggeredObject() const { return triggeredObject_.get(); }
    const std::set<std::string>& targetTags() const { return targetTags_; }

    // The trigger routine, not started.
    virtual engine::Routine PrepareRoutine();

    void Update() override;
    void Start() override;

protected:
    // A contact began with `other`: remembers it when its tag is accepted.
    void OnContactBegin(engine::GameObject& other);
    // Seconds the object options wait before they act.
    float waitTime_ = 0.0f;

private:
    engine::Routine TriggerRoutine(float waitSeconds);

    bool isBusy_ = false;
    std::optional<engine::Routine> triggerRoutine_;
    engine::Ref<engine::GameObject> triggeredObject_;
    bool isTriggered_ = false;
    std::set<std::string> targetTags_;
};

}  // namespace MorvLib::Module::ExTrigger::Core
