#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

#include "engine/timer/Timer.h"

namespace TesskUtil::Core::FluentExt {

RxTimerInfo RxTimerExtension::Attach(engine::GameObject& whereToAttach, float dueTime, engine::LiveTarget callbackTarget,
                                     std::function<void()> onSubscribed) {
    RxTimerInfo info;
    info._lastDueTime = dueTime;
    info._whereToAttach = engine::Ref<engine::GameObject>(whereToAttach);
    info._callbackTarget = callbackTarget;
    if (!callbackTarget.bound()) callbackTarget = engine::LiveTarget(&whereToAttach);
    // The callback itself, not a closure around it (an empty one is not called).
    info.DisposableTimer =
        engine::AttachTimer(whereToAttach, dueTime, engine::LiveHandler<void()>(std::move(callbackTarget), std::move(onSubscribed)));
    return info;
}

RxTimerInfo RxTimerExtension::AttachRxTimer(engine::GameObject& whereToAttach, float dueTime,
                                            std::function<void()> onSubscribed) {
    return Attach(whereToAttach, dueTime, engine::LiveTarget(), std::move(onSubscribed));
}

RxTimerInfo RxTimerExtension::AttachRxTimer(engine::Component& component, float dueTime,
                                            std::function<void()> onSubscribed) {
    return Attach(component.gameObject(), dueTime, engine::LiveTarget(&component), std::move(onSubscribed));
}

RxTimerInfo RxTimerExtension::AppendTimer(const RxTimerInfo& info, float appendWaitTime,
                                          std::function<void()> onSubscribed) {
    engine::GameObject* go = info._whereToAttach.get();
    if (!go || info._callbackTarget.dead()) {
        // The object (or the component the chain acts for) is gone: the new timer would be
        // cancelled at once.
        RxTimerInfo dead;
        dead._lastDueTime = info._lastDueTime + appendWaitTime;
        return dead;
    }
    return Attach(*go, info._lastDueTime + appendWaitTime, info._callbackTarget, std::move(onSubscribed));
}

}  // namespace TesskUtil::Core::FluentExt
