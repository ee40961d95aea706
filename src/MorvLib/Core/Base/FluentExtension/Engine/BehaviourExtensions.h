#pragma once
// Routines on a component that run a callback later: after scaled seconds, or at the end of the
// frame. They stop with the component (deactivation or destruction), so the callback may never run.
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace MorvLib::Core::Base::FluentExtension::Engine {

struct BehaviourExtensions {
    static engine::Routine Delay(std::function<void()> callback, float time);
    static engine::Routine DelayEndOfFrame(std::function<void()> callback);
    static engine::RoutineHandle StartDelayAction(engine::Component& component, std::function<void()> callback, float time);
    static engine::RoutineHandle StartActionEndOfFrame(engine::Component& component, std::function<void()> callback);
    // Stops the routine when the handle is set, and clears it.
    static void StopRoutineSafe(engine::Component& component, engine::RoutineHandle& routine);
};

}  // namespace MorvLib::Core::Base::FluentExtension::Engine
