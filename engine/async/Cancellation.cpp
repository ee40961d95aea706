/*
 * Cancelling a source flips one state shared by its tokens, then runs the registered callbacks;
 * registrations refer to that state only weakly, so they never keep it alive.
 */
#include "engine/async/Cancellation.h"

#include "engine/core/Log.h"

namespace engine {

void detail::CancelState::Cancel() {
    if (cancelled) return;
    // Set before any callback runs, so a nested Cancel() returns at once and a Register() made
    // from a callback runs its function immediately.
    cancelled = true;
    auto run = std::move(callbacks);
    callbacks.clear();
    for (auto& cb : run) {
        try {
            cb.fn();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("cancellation callback: unknown exception");
        }
    }
}

void CancellationRegistration::Dispose() {
    auto state = state_.lock();
    // A second Dispose() then does nothing.
    state_.reset();
    if (!state) return;
    std::erase_if(state->callbacks, [id = id_](const detail::CancelState::Callback& c) { return c.id == id; });
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    CancellationRegistration registration;
    if (!state_ || !callback) return registration;
    if (state_->cancelled) {
        callback();
        return registration;
    }
    registration.id_ = state_->nextId++;
    registration.state_ = state_;
    state_->callbacks.push_back({registration.id_, std::move(callback)});
    return registration;
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}

CancellationToken CancellationTokenSource::Token() const {
    CancellationToken token;
    token.state_ = state_;
    return token;
}

void CancellationTokenSource::Cancel() const {
    // This copy keeps the state alive even if a callback destroys the source.
    auto keep = state_;
    keep->Cancel();
}

}  // namespace engine
