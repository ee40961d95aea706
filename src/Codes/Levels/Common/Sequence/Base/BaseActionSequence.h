#pragma once
// Timed step lists: a BaseActionSequence walks through its nodes, waits each node's time
// (measured from the previous step), hands the node to its worker, and reports each step and
// the end through callbacks. The owner starts it and calls UpdateSequence once per frame with
// the frame time; at most one node runs per call, and the end is reported on the call after the
// one that ran the last node.
//
// Two guards the owners rely on: Resume on a sequence that was never started (it has no
// worker yet) is refused with a warning and leaves it idle; and the completion action is cleared
// before it is called, so a completion that sets a new completion action keeps that one for
// the next run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::Common::Sequence::Base {

// The worker side, untyped: a node kind casts it to the ISequenceWorker of its own type.
class ISequenceWorkerBase {
public:
    virtual ~ISequenceWorkerBase() = default;
};

template <class TItemData>
class ISequenceWorker : public virtual ISequenceWorkerBase {
public:
    virtual void OnSequenceItemDataExecute(TItemData& item) = 0;
};

class BaseSequenceItemData {
public:
    virtual ~BaseSequenceItemData() = default;

    // Seconds to wait, from the previous step, before the node runs.
    float WaitDuration = 0.0f;
    // Set when the node ran; it runs at most once until reset.
    bool IsExecuted = false;

    virtual bool IsReadyToExecute(float elapsed) const { return elapsed >= WaitDuration || WaitDuration <= 0.0f; }
    // Performs the node with the sequence's worker (which may be none).
    virtual void ExecuteWith(ISequenceWorkerBase* worker) = 0;

    void TryExecute(ISequenceWorkerBase* worker) {
        if (IsExecuted) return;
        IsExecuted = true;
        ExecuteWith(worker);
    }
    void ResetExecuted() { IsExecuted = false; }

protected:
    // Hands `self` to the worker when it is a worker of TSelf; a missing worker or one of
    // another node type is an error of the owner, logged, and the node is passed over.
    template <class TSelf>
    static void HandTo(ISequenceWorkerBase* worker, TSelf& self) {
        if (auto* typed = dynamic_cast<ISequenceWorker<TSelf>*>(worker)) {
            typed->OnSequenceItemDataExecute(self);
            return;
        }
        MorvLib::Core::Logger::D::Err(worker ? "the sequence worker does not perform nodes of this kind; the node is passed over"
                                             : "the sequence has no worker; the node is passed over");
    }
};

template <class TItemData>
class BaseActionSequence {
public:
    virtual ~BaseActionSequence() = default;

    float startDelay = 0.0f;
    std::vector<std::shared_ptr<TItemData>> nodes;
    float ActionItemTickTime = 0.0f;
    float TotalSequenceRunTime = 0.0f;
    int CurrentActionItemIndex = 0;
    std::function<void()> OnCompleteAction;
    std::function<void(TItemData&)> OnStepAction;

    bool IsRunning() const { return isRunning_; }
    bool IsCompleted() const { return isCompleted_; }
    // The node at the current index while it is inside the list.
    TItemData* CurrentExecutedNode() const {
        return CurrentActionItemIndex >= 0 && CurrentActionItemIndex < static_cast<int>(nodes.size())
                   ? nodes[CurrentActionItemIndex].get()
                   : nullptr;
    }

    // Ignored while running (the worker is not replaced). Keeps the node index and the nodes' executed flags.
    void StartSequence(std::shared_ptr<ISequenceWorkerBase> worker) {
        if (isRunning_) return;
        sequenceWorker_ = std::move(worker);
        started_ = true;
        ActionItemTickTime = 0.0f;
        TotalSequenceRunTime = 0.0f;
        startDelayTimeCounter_ = startDelay;
        isRunning_ = true;
        isCompleted_ = false;
    }

    virtual void UpdateSequence(float deltaTime) {
        if (!isRunning_) return;
        if (startDelayTimeCounter_ > 0.0f) {
            startDelayTimeCounter_ -= deltaTime;
            return;
        }
        ActionItemTickTime += deltaTime;
        TotalSequenceRunTime += deltaTime;
        if (CurrentActionItemIndex < static_cast<int>(nodes.size())) {
            TItemData* node = nodes[CurrentActionItemIndex].get();
            if (node && node->IsReadyToExecute(ActionItemTickTime)) {
                node->TryExecute(sequenceWorker_.get());
                if (OnStepAction) OnStepAction(*node);
                ActionItemTickTime = 0.0f;
                ++CurrentActionItemIndex;
            } else if (!node) {
                ++CurrentActionItemIndex;  // an empty slot of the authored list is passed over
            }
            return;
        }
        isCompleted_ = true;
        isRunning_ = false;
        TotalSequenceRunTime = 0.0f;
        CurrentActionItemIndex = 0;
        ActionItemTickTime = 0.0f;
        // Cleared before the call: a completion that sets a new completion action keeps it.
        std::function<void()> done = std::move(OnCompleteAction);
        OnCompleteAction = nullptr;
        if (done) done();
    }

    // Resuming also runs a completed sequence on from CurrentActionItemIndex; one that was never
    // started has no worker yet and is not resumed (a warning says so). `then` is called either way.
    BaseActionSequence& SetPaused(bool paused, const std::function<void()>& then = {}) {
        if (!paused && !started_)
            MorvLib::Core::Logger::D::Warning("a sequence that was never started cannot be resumed; start it first");
        else
            isRunning_ = !paused;
        if (then) then();
        return *this;
    }
    BaseActionSequence& Pause(const std::function<void()>& then = {}) { return SetPaused(true, then); }
    BaseActionSequence& Resume(const std::function<void()>& then = {}) { return SetPaused(false, then); }

    void ResetNodes() {
        for (auto& n : nodes)
            if (n) n->ResetExecuted();
        ActionItemTickTime = 0.0f;
        TotalSequenceRunTime = 0.0f;
    }

    // The current node waits its full time again and runs again.
    void ReplayCurrentNode() {
        if (TItemData* node = CurrentExecutedNode()) node->ResetExecuted();
        TotalSequenceRunTime -= ActionItemTickTime;
        ActionItemTickTime = 0.0f;
    }

private:
    float startDelayTimeCounter_ = 0.0f;
    bool isRunning_ = false;
    bool isCompleted_ = false;
    bool started_ = false;
    std::shared_ptr<ISequenceWorkerBase> sequenceWorker_;
};

}  // namespace Codes::Levels::Common::Sequence::Base
