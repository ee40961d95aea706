#pragma once
// A pending engine operation (scene load, asset load, file fetch) completed by the frame loop.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Runs at completion, or at once when already complete.
    void OnCompleted(std::function<void()> callback) {
        if (done_) {
            callback();
        } else {
            callbacks_.push_back(std::move(callback));
        }
    }

    void Complete(std::string error = {}) {
        if (done_) return;
        done_ = true;
        error_ = std::move(error);
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& cb : callbacks) cb();
    }
    void SetProgress(float p) { progress_ = p; }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::string error_;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine
