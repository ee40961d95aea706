#pragma once
// The game's usual "do this later": a one-shot timer on scaled game time tied to a scene object,
// cancelled when the object is destroyed. Chains with AppendTimer fire at the running sums.
// Started on a component, the timer is tied to the component's object and its callback is bound
// to the component too (engine/core/LiveHandler.h): it never runs once the component is gone,
// also when the component is destroyed alone; timers appended to it keep that binding.
#include <functional>

#include "engine/core/LiveHandler.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/GameObject.h"

namespace TesskUtil::Core::FluentExt {

struct RxTimerInfo {
    float _lastDueTime = 0.0f;
    engine::Ref<engine::GameObject> _whereToAttach;
    engine::Disposable DisposableTimer;
    // What the callbacks act for (the component a timer was started on; unbound otherwise).
    engine::LiveTarget _callbackTarget;
};

struct RxTimerExtension {
    static RxTimerInfo AttachRxTimer(engine::GameObject& whereToAttach, float dueTime, std::function<void()> onSubscribed);
    // Throws "component.gameObject is null" when the component has no object.
    static RxTimerInfo AttachRxTimer(engine::Component& component, float dueTime, std::function<void()> onSubscribed);
    // A new timer on the same object for the earlier delay plus appendWaitTime, from now.
    static RxTimerInfo AppendTimer(const RxTimerInfo& info, float appendWaitTime, std::function<void()> onSubscribed);

private:
    static RxTimerInfo Attach(engine::GameObject& whereToAttach, float dueTime, engine::LiveTarget callbackTarget,
                              std::function<void()> onSubscribed);
};

}  // namespace TesskUtil::Core::FluentExt
