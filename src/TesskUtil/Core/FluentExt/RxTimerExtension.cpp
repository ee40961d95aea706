#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

#include "engine/timer/Timer.h"

namespace TesskUtil::Core::FluentExt {

RxTimerInfo RxTimerExtension::AttachRxTimer(engine::GameObject& whereToAttach, float dueTime,
                                            std::function<void()> onSubscribed) {
    RxTimerInfo info;
    info._lastDueTime = dueTime;
    info._whereToAttach = engine::Ref<engine::GameObject>(whereToAttach);
    info.DisposableTimer = engine::AttachTimer(whereToAttach, dueTime, [cb = std::move(onSubscribed)] {
        if (cb) cb();
    });
    return info;
}

RxTimerInfo RxTimerExtension::AttachRxTimer(engine::Component& component, float dueTime,
                                            std::function<void()> onSubscribed) {
    return AttachRxTimer(component.gameObject(), dueTime, std::move(onSubscribed));
}

RxTimerInfo RxTimerExtension::AppendTimer(const RxTimerInfo& info, float appendWaitTime,
                                          std::function<void()> onSubscribed) {
    engine::GameObject* go = info._whereToAttach.get();
    if (!go) {
        // The object is gone: the new timer would be cancelled at once.
        RxTimerInfo dead;
        dead._lastDueTime = info._lastDueTime + appendWaitTime;
        return dead;
    }
    return AttachRxTimer(*go, info._lastDueTime + appendWaitTime, std::move(onSubscribed));
}

}  // namespace TesskUtil::Core::FluentExt
