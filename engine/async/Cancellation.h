#pragma once
// Cancellation of tasks: a source cancels, its tokens tell, and waits given a token end early.
//
//   CancellationToken token = GetCancellationTokenOnDestroy(*this);
//   co_await Delay(3000, token);   // throws OperationCanceledException if *this is destroyed first
//
// A task that ends with OperationCanceledException is canceled, not failed: whoever awaits it
// gets the exception, and a fire-and-forget task that was canceled is not logged as an error.
// Callbacks registered on a token run inside Cancel(), in registration order.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Object;

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

namespace detail {
struct CancelState {
    struct Callback {
        int id;
        std::function<void()> fn;
    };
    bool cancelled = false;
    std::vector<Callback> callbacks;
    int nextId = 1;
    void Cancel();
};
}  // namespace detail

// Ends a registration early (the callback will not run). A registration that is dropped stays.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    void Dispose();

private:
    friend class CancellationToken;
    std::weak_ptr<detail::CancelState> state_;
    int id_ = 0;
};

class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken None() { return CancellationToken(); }

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Runs `callback` when the token is cancelled; at once, inside this call, if it already is.
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    std::shared_ptr<detail::CancelState> state_;
};

// A shared handle: copies cancel the same tokens.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationToken Token() const;
    // Cancels the tokens and runs their callbacks (once; later calls do nothing).
    void Cancel() const;
    bool IsCancellationRequested() const { return state_->cancelled; }

private:
    std::shared_ptr<detail::CancelState> state_;
};

// A token cancelled when `object` is destroyed (one per object, made on first use).
CancellationToken GetCancellationTokenOnDestroy(Object& object);

}  // namespace engine
