#pragma once
// Disposables: the handle of a subscription, a timer or anything else that can be ended.
//
// A Disposable is a shared handle: copies end the same thing, Dispose() runs its action once
// (later calls do nothing), and dropping the last copy does NOT dispose (a subscription whose
// handle is ignored lives on, as it does in the game's scripts). Tie it to an object with
// AddTo(object) so it ends when that object is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object;
class CompositeDisposable;

namespace detail {
struct DisposableState {
    bool disposed = false;
    std::function<void()> action;
    // A kind's own ending, for a state that is part of what it ends (a timer's entry): no
    // closure to keep. Run after `action`.
    void (*ending)(DisposableState&) = nullptr;
    // The object the first AddTo tied this to and its destroy listener, removed at disposal.
    Ref<Object> tiedTo;
    int tiedListener = 0;
    // Extra work run at disposal (a second AddTo removes its destroy listener with it).
    std::vector<std::function<void()>> alsoOnDispose;
    void Dispose();
};
}  // namespace detail

class Disposable {
public:
    // An empty handle: disposing it does nothing and it reads as disposed.
    Disposable() = default;
    static Disposable Create(std::function<void()> action);
    // A handle of `state`, a part of what it ends (see DisposableState::ending).
    static Disposable Of(std::shared_ptr<detail::DisposableState> state) {
        Disposable d;
        d.state_ = std::move(state);
        return d;
    }
    static Disposable Empty() { return Disposable(); }

    void Dispose() const;
    bool IsDisposed() const { return !state_ || state_->disposed; }

    // Disposes this when `owner` is destroyed (not when it is deactivated). Passing a
    // component ties it to that component, which is destroyed with its object.
    const Disposable& AddTo(Object& owner) const;
    const Disposable& AddTo(CompositeDisposable& composite) const;

    // Runs `fn` when this is disposed (at once when it already is).
    void OnDispose(std::function<void()> fn) const;

    // The same handle (copies compare equal).
    friend bool operator==(const Disposable& a, const Disposable& b) { return a.state_ == b.state_; }

private:
    std::shared_ptr<detail::DisposableState> state_;
};

// A group of disposables ended together. A shared handle, like Disposable: copies are the
// same group. Adding to a group that was already disposed disposes the new one at once.
class CompositeDisposable {
public:
    CompositeDisposable();

    void Add(const Disposable& d) const;
    // Disposes and removes `d` when it is in the group; returns whether it was.
    bool Remove(const Disposable& d) const;
    // Disposes every member; the group stays usable.
    void Clear() const;
    // Disposes every member, and every later one at once.
    void Dispose() const;
    bool IsDisposed() const;
    size_t Count() const;

    // The group as one disposable (disposing it disposes the group).
    Disposable AsDisposable() const;
    const CompositeDisposable& AddTo(Object& owner) const;

private:
    struct State {
        bool disposed = false;
        std::vector<Disposable> items;
    };
    std::shared_ptr<State> state_;
};

namespace detail {
// Runs `fn` when `owner` is destroyed; disposing the result removes it first.
Disposable WhenDestroyed(Object& owner, std::function<void()> fn);
}  // namespace detail

}  // namespace engine
