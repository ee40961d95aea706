#pragma once
// Handlers bound to a live target: the one liveness rule for every callback that is kept for
// later (typed events, the message channel, timers, tweens, rx subscriptions).
//
//   LiveHandler<void(int)> h = LiveHandler<void(int)>::Bind(this, [this](int v) { Use(v); });
//   h(3);            // runs while *this lives; returns whether it ran
//   if (h.dead()) …  // the target was destroyed: the holder drops the entry
//
// A LiveTarget is either unbound (it stands for no engine object and is always live) or bound to
// an engine object, a scene object or a component, also when given through an interface type. A
// bound target reads dead from the moment its object is destroyed (alone or with its scene
// object) and never comes back. A target that is not an engine object cannot be watched: binding
// it leaves the handler unbound, and its owner must outlive it.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

class LiveTarget {
public:
    LiveTarget() = default;
    // Bound to `target` when it is an engine object (through any base or interface type).
    template <class T>
    explicit LiveTarget(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            ref_.Reset(static_cast<Object*>(const_cast<std::remove_const_t<T>*>(target)));
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (target) ref_.Reset(dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(target)));
        }
    }
    template <class T>
    explicit LiveTarget(T& target) : LiveTarget(&target) {}

    // Bound to an engine object (live or not).
    bool bound() const { return ref_.alive() || ref_.expired(); }
    // Unbound, or bound to an object that still lives.
    bool alive() const { return !ref_.expired(); }
    // Bound to an object that has been destroyed.
    bool dead() const { return ref_.expired(); }
    // The bound object while it lives, else null.
    Object* get() const { return ref_.get(); }

private:
    Ref<Object> ref_;
};

template <class Signature>
class LiveHandler;

template <class... Args>
class LiveHandler<void(Args...)> {
public:
    using Fn = std::function<void(Args...)>;

    LiveHandler() = default;
    LiveHandler(std::nullptr_t) {}
    // An unbound handler: called whenever it is called.
    LiveHandler(Fn fn) : fn_(std::move(fn)) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, LiveHandler> && !std::is_same_v<std::remove_cvref_t<F>, Fn> &&
                 !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_v<F&, Args...>)
    LiveHandler(F&& fn) : fn_(std::forward<F>(fn)) {}
    LiveHandler(LiveTarget target, Fn fn) : target_(std::move(target)), fn_(std::move(fn)) {}

    // A callable acting for `target`: not called once the target is destroyed.
    template <class T, class F>
        requires std::is_invocable_v<F&, Args...>
    static LiveHandler Bind(T* target, F&& fn) {
        return LiveHandler(LiveTarget(target), Fn(std::forward<F>(fn)));
    }
    // A method of `target`.
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    static LiveHandler Bind(T* target, void (C::*method)(Args...)) {
        C* self = target;
        return LiveHandler(LiveTarget(target), [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); });
    }

    // Runs the callable when there is one and the target lives; returns whether it ran.
    bool operator()(Args... args) const {
        if (!fn_ || target_.dead()) return false;
        fn_(std::forward<Args>(args)...);
        return true;
    }
    bool Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    // Holds a callable (live or not).
    explicit operator bool() const { return static_cast<bool>(fn_); }
    // Holds a callable and its target lives.
    bool alive() const { return fn_ && target_.alive(); }
    // Its target was destroyed: it is never called again.
    bool dead() const { return target_.dead(); }
    const LiveTarget& target() const { return target_; }
    const Fn& function() const { return fn_; }

private:
    LiveTarget target_;
    Fn fn_;
};

}  // namespace engine
