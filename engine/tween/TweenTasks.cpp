/*
 * Turns a tween's end into a task result. A tween that has already ended settles the task at once;
 * a live one settles it from its WhenDone handler, or from the token's callback if the token is
 * cancelled first.
 */
#include "engine/tween/TweenTasks.h"

#include "engine/tween/TweenCore.h"

namespace engine {

Task<> AwaitCompletion(const Tween& tween, CancellationToken token) {
    const auto& core = tween.core();
    if (!core) return CompletedTask();
    TaskCompletionSource<> source;
    if (core->done != detail::TweenBase::Done::No || core->killed) {
        if (core->done == detail::TweenBase::Done::Completed) {
            source.TrySetResult();
        } else {
            source.TrySetCanceled();
        }
        return source.task();
    }
    if (token.IsCancellationRequested()) {
        Tween(core).Kill();
        source.TrySetCanceled();
        return source.task();
    }
    // The registration is dropped when the tween ends, so a long-lived token keeps nothing.
    auto registration = std::make_shared<CancellationRegistration>();
    // Held weakly, so the token's callback does not keep an ended tween in memory.
    std::weak_ptr<detail::TweenBase> weak = core;
    Tween(core).WhenDone([source, registration](bool completed) {
        registration->Dispose();
        if (completed) {
            source.TrySetResult();
        } else {
            source.TrySetCanceled();
        }
    });
    if (token.CanBeCanceled()) {
        *registration = token.Register([source, weak] {
            // Canceled before the kill, so the WhenDone(false) that the kill brings finds the task
            // already settled.
            source.TrySetCanceled();
            if (auto t = weak.lock()) Tween(t).Kill();
        });
    }
    return source.task();
}

}  // namespace engine
