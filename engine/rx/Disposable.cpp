/*
 * Ends subscriptions once, and ties that ending to an object's destruction or to a group. Handles
 * share a state that holds the action and the ties; AddTo registers a destroy listener on the
 * owner, and disposal removes it again, so a long-lived owner does not collect listeners of ended
 * subscriptions.
 */
#include "engine/rx/Disposable.h"

#include <algorithm>

#include "engine/scene/Object.h"

namespace engine {

void detail::DisposableState::Dispose() {
    if (disposed) return;
    // Set before anything runs, so an action that disposes its own handle returns at once. The
    // callbacks are moved to locals, which frees what they captured when this call ends.
    disposed = true;
    auto run = std::move(action);
    action = nullptr;
    auto also = std::move(alsoOnDispose);
    alsoOnDispose.clear();
    if (run) run();
    if (ending) ending(*this);
    if (Object* o = tiedTo.get()) o->RemoveDestroyListener(tiedListener);
    tiedTo.Reset(nullptr);
    for (auto& fn : also) fn();
}

Disposable Disposable::Create(std::function<void()> action) {
    Disposable d;
    d.state_ = std::make_shared<detail::DisposableState>();
    d.state_->action = std::move(action);
    return d;
}

void Disposable::Dispose() const {
    if (!state_) return;
    auto keep = state_;  // the action may drop the last other copy
    keep->Dispose();
}

void Disposable::OnDispose(std::function<void()> fn) const {
    if (!fn) return;
    if (IsDisposed()) {
        fn();
        return;
    }
    state_->alsoOnDispose.push_back(std::move(fn));
}

const Disposable& Disposable::AddTo(Object& owner) const {
    if (IsDisposed()) return *this;
    // The listener keeps the subscription alive even when every handle to it is dropped.
    Object::ListenerId id =
        owner.AddDestroyDisposal(state_, [](void* state) { static_cast<detail::DisposableState*>(state)->Dispose(); });
    // The first tie is kept in plain fields; a further owner needs a closure that removes its
    // listener.
    if (!state_->tiedTo.get()) {
        state_->tiedTo.Reset(&owner);
        state_->tiedListener = id;
        return *this;
    }
    Ref<Object> ref(owner);
    state_->alsoOnDispose.push_back([ref, id] {
        if (Object* o = ref.get()) o->RemoveDestroyListener(id);
    });
    return *this;
}

const Disposable& Disposable::AddTo(CompositeDisposable& composite) const {
    composite.Add(*this);
    return *this;
}

// ---------------------------------------------------------------- CompositeDisposable

CompositeDisposable::CompositeDisposable() : state_(std::make_shared<State>()) {}

void CompositeDisposable::Add(const Disposable& d) const {
    if (state_->disposed) {
        d.Dispose();
        return;
    }
    if (d.IsDisposed()) return;
    // Members that ended on their own leave the group, so a long-lived group does not grow.
    std::erase_if(state_->items, [](const Disposable& item) { return item.IsDisposed(); });
    state_->items.push_back(d);
}

bool CompositeDisposable::Remove(const Disposable& d) const {
    auto& items = state_->items;
    auto it = std::find(items.begin(), items.end(), d);
    if (it == items.end()) return false;
    // Copied before the erase, because `d` may refer to the very element being removed.
    Disposable found = *it;
    items.erase(it);
    found.Dispose();
    return true;
}

void CompositeDisposable::Clear() const {
    // Taken out of the group first, so an action that adds or removes members does not disturb
    // this loop.
    auto items = std::move(state_->items);
    state_->items.clear();
    for (auto& d : items) d.Dispose();
}

void CompositeDisposable::Dispose() const {
    // Set before Clear, so a member added by an action running there is disposed at once.
    state_->disposed = true;
    Clear();
}

bool CompositeDisposable::IsDisposed() const { return state_->disposed; }

size_t CompositeDisposable::Count() const {
    size_t n = 0;
    // Members that ended on their own stay listed until the next Add, so they are skipped here.
    for (auto& d : state_->items)
        if (!d.IsDisposed()) ++n;
    return n;
}

Disposable CompositeDisposable::AsDisposable() const {
    CompositeDisposable self = *this;
    return Disposable::Create([self] { self.Dispose(); });
}

const CompositeDisposable& CompositeDisposable::AddTo(Object& owner) const {
    AsDisposable().AddTo(owner);
    return *this;
}

Disposable detail::WhenDestroyed(Object& owner, std::function<void()> fn) {
    Object::ListenerId id = owner.AddDestroyListener(std::move(fn));
    Ref<Object> ref(owner);
    // Disposing this only removes the listener; it does not run `fn`.
    return Disposable::Create([ref, id] {
        if (Object* o = ref.get()) o->RemoveDestroyListener(id);
    });
}

}  // namespace engine
