/*
 * Wraps a callback in a coroutine that suspends once and then calls it, and starts that coroutine
 * on a component.
 */
#include "MorvLib/Core/Base/FluentExtension/Engine/BehaviourExtensions.h"

namespace MorvLib::Core::Base::FluentExtension::Engine {

// Both arguments are taken by value so that they live in the coroutine frame; a reference could
// dangle once the caller has returned during the wait.
engine::Routine BehaviourExtensions::Delay(std::function<void()> callback, float time) {
    co_await engine::WaitForSeconds{time};
    callback();
}

engine::Routine BehaviourExtensions::DelayEndOfFrame(std::function<void()> callback) {
    co_await engine::WaitForEndOfFrame{};
    callback();
}

engine::RoutineHandle BehaviourExtensions::StartDelayAction(engine::Component& component, std::function<void()> callback,
                                                            float time) {
    return engine::StartRoutine(component, Delay(std::move(callback), time));
}

engine::RoutineHandle BehaviourExtensions::StartActionEndOfFrame(engine::Component& component,
                                                                 std::function<void()> callback) {
    return engine::StartRoutine(component, DelayEndOfFrame(std::move(callback)));
}

void BehaviourExtensions::StopRoutineSafe(engine::Component&, engine::RoutineHandle& routine) {
    if (!routine.valid()) return;
    engine::StopRoutine(routine);
    // Clearing the caller's handle makes a repeated call return at the valid() test.
    routine = engine::RoutineHandle();
}

}  // namespace MorvLib::Core::Base::FluentExtension::Engine
