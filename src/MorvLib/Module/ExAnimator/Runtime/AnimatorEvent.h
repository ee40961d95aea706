#pragma once
// A named event of an animator's event hub: the calls the scene set up, raised by id.
#include <string>

#include "engine/graph/Multicast.h"

namespace MorvLib::Module::ExAnimator::Runtime {

struct AnimatorEvent {
    // A new event with id 0 takes a run-time id of its own; a given id stays as given.
    explicit AnimatorEvent(std::string eventName = {}, int id = 0);

    std::string eventName;
    int id = 0;
    engine::Multicast<> callbackEvent;

private:
    static int NextRuntimeId();
};

}  // namespace MorvLib::Module::ExAnimator::Runtime
