/*
 * Splits the accepted tags and prepares one routine in Start, notes matching contacts in
 * OnContactBegin, and launches the routine from Update. The contact only sets a flag, so one
 * arriving before Start is kept until the routine exists.
 */
#include "MorvLib/Module/ExTrigger/Core/ExBaseTrigger.h"

#include "engine/scene/Transform.h"

namespace MorvLib::Module::ExTrigger::Core {

engine::Routine ExBaseTrigger::PrepareRoutine() { return TriggerRoutine(waitTime_); }

void ExBaseTrigger::Start() {
    // The wait time is copied into the routine here, so later changes to it have no effect;
    // afterTrigger is read when the routine runs.
    triggerRoutine_.emplace(PrepareRoutine());
    targetTags_.clear();
    size_t from = 0;
    while (true) {
        size_t comma = targetTriggerTag.find(',', from);
        // "A,B" finds the comma at 1 and adds "A", then continues from 2, finds no comma and adds
        // "B".
        targetTags_.insert(targetTriggerTag.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

void ExBaseTrigger::OnContactBegin(engine::GameObject& other) {
    if (!targetTriggerTag.empty() && !targetTags_.count(other.tag())) return;
    isTriggered_ = true;
    triggeredObject_ = &other;
}

void ExBaseTrigger::Update() {
    if (!isTriggered_ || isBusy_ || !triggerRoutine_) return;
    engine::Routine routine = std::move(*triggerRoutine_);
    // Moving out of an optional leaves it engaged; the reset is what keeps Update from firing
    // again.
    triggerRoutine_.reset();
    // Set before the start because DoNothing clears the flag without waiting; setting it
    // afterwards could leave the trigger busy for good.
    isBusy_ = true;
    engine::StartRoutine(*this, std::move(routine));
}

engine::Routine ExBaseTrigger::TriggerRoutine(float waitSeconds) {
    switch (afterTrigger) {
        case AfterTriggerOptions::SetInactive:
        case AfterTriggerOptions::DestroyObject:
        case AfterTriggerOptions::DestroyTriggerComponent:
        case AfterTriggerOptions::DestroyParent:
            co_await engine::WaitForSeconds{waitSeconds};
            break;
        default:
            break;
    }
    // Not busy once the option has been acted on; the routine ends with it.
    isBusy_ = false;
    switch (afterTrigger) {
        case AfterTriggerOptions::DoNothing: {
            // The copy keeps the loop and the callbacks valid if an action changes the list.
            auto actions = onEnterTriggerActions;
            for (const auto& action : actions)
                if (action) action->Execute();
            break;
        }
        case AfterTriggerOptions::SetInactive:
            gameObject().SetActive(false);
            break;
        case AfterTriggerOptions::DestroyObject:
            engine::Destroy(gameObject());
            break;
        case AfterTriggerOptions::DestroyTriggerComponent:
            engine::Destroy(this);
            break;
        case AfterTriggerOptions::DestroyParent:
            // An object without a parent has nothing to destroy.
            if (engine::Transform* parent = transform().parent()) engine::Destroy(parent->gameObject());
            break;
        case AfterTriggerOptions::ExecuteExitResponses:
            break;
    }
}

}  // namespace MorvLib::Module::ExTrigger::Core
