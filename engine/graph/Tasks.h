#pragma once
// Tasks: the small pieces of behaviour that graph nodes and connections run.
//
// A condition task answers a question: Enable(agent, bb) before use, Check(agent, bb) as often
// as needed, Disable() when done. A condition list holds several and, in its default mode, holds
// only when all of them hold.
//
// An action task does something over time. Execute(agent, bb) starts it (OnExecute) when it is
// not running and continues it (OnUpdate) when it is; each call returns its status. The action
// ends itself with EndAction(true / false); EndAction(false) from outside stops it "as failed".
// Pause() tells a running action that its graph paused. A finished action starts again at its
// next Execute. An action list runs its actions one after the other (Sequential) or all at once
// (Parallel).
//
// Tasks get the agent and blackboard with every call; their BBParameters, registered with
// RegisterParameter, are bound to that blackboard before the task's hook runs.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/graph/Blackboard.h"
#include "engine/graph/Status.h"
#include "engine/scene/Component.h"

namespace engine {

class Graph;

class GraphTask {
public:
    GraphTask() = default;
    virtual ~GraphTask() = default;
    GraphTask(const GraphTask&) = delete;
    GraphTask& operator=(const GraphTask&) = delete;

    // The plain class name (ENGINE_TYPE_NAME(Class) in a subclass sets it).
    virtual const char* TypeName() const { return "Task"; }
    // A short description of what the task does, for logs.
    virtual std::string info() const { return TypeName(); }

    // What the last call was given (the agent reads null once its object is gone).
    Component* agent() const { return agent_.get(); }
    Blackboard* blackboard() const { return blackboard_; }

    // The graph the task was made for, when it was made with Create.
    Graph* ownerGraph() const { return ownerGraph_; }
    void SetOwnerGraph(Graph* graph) { ownerGraph_ = graph; }

    // A new task of type T made for a graph.
    template <class T, class... Args>
    static std::unique_ptr<T> Create(Graph* graph, Args&&... args) {
        auto task = std::make_unique<T>(std::forward<Args>(args)...);
        task->SetOwnerGraph(graph);
        return task;
    }

protected:
    // Binds the parameter to the blackboard of every call; register each parameter field once,
    // in the constructor.
    void RegisterParameter(BBParameterBase& parameter) { parameters_.push_back(&parameter); }
    void SetContext(Component* agent, Blackboard* blackboard);

private:
    Ref<Component> agent_;
    Blackboard* blackboard_ = nullptr;
    Graph* ownerGraph_ = nullptr;
    std::vector<BBParameterBase*> parameters_;
};

class ConditionTask : public GraphTask {
public:
    const char* TypeName() const override { return "ConditionTask"; }

    // Calls OnEnable unless the task is already enabled.
    void Enable(Component* agent, Blackboard* blackboard);
    // Calls OnDisable when the task is enabled.
    void Disable();
    bool isEnabled() const { return enabled_; }
    // The answer of OnCheck.
    bool Check(Component* agent, Blackboard* blackboard);

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual bool OnCheck() = 0;

private:
    bool enabled_ = false;
};

// Several conditions checked as one, in order; an empty list holds.
class ConditionList : public ConditionTask {
public:
    enum class Mode {
        AllTrueRequired,  // holds when every condition holds (stops at the first that does not)
        AnyTrueSuffice,   // holds when one condition holds (stops at the first that does)
    };

    explicit ConditionList(Mode mode = Mode::AllTrueRequired) : mode(mode) {}
    const char* TypeName() const override { return "ConditionList"; }
    std::string info() const override;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto task = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *task;
        conditions_.push_back(std::move(task));
        return result;
    }
    ConditionTask& Add(std::unique_ptr<ConditionTask> condition);
    const std::vector<std::unique_ptr<ConditionTask>>& conditions() const { return conditions_; }
    bool empty() const { return conditions_.empty(); }
    size_t size() const { return conditions_.size(); }

    Mode mode;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool OnCheck() override;

private:
    std::vector<std::unique_ptr<ConditionTask>> conditions_;
};

// A condition made of a function (handy for graphs authored in code and for tests).
class FunctionCondition : public ConditionTask {
public:
    explicit FunctionCondition(std::function<bool(Component* agent, Blackboard* blackboard)> check)
        : check_(std::move(check)) {}
    const char* TypeName() const override { return "FunctionCondition"; }

protected:
    bool OnCheck() override { return check_ ? check_(agent(), blackboard()) : false; }

private:
    std::function<bool(Component*, Blackboard*)> check_;
};

class ActionTask : public GraphTask {
public:
    const char* TypeName() const override { return "ActionTask"; }

    // Starts the action when it is not running (OnExecute), else continues it (OnUpdate);
    // returns the status after the call.
    Status Execute(Component* agent, Blackboard* blackboard);
    // Ends a running action with success or failure and calls OnStop; nothing when not running.
    void EndAction(bool success);
    // Calls OnPause when the action is running.
    void Pause();

    Status status() const { return status_; }
    bool isRunning() const { return status_ == Status::Running; }
    // Seconds of game time since the action started (frozen when it ended).
    float elapsedTime() const;

protected:
    virtual void OnExecute() {}
    virtual void OnUpdate() {}
    virtual void OnStop() {}
    virtual void OnPause() {}

private:
    Status status_ = Status::Resting;
    double startTime_ = 0;
    double endTime_ = 0;
};

class ActionList : public ActionTask {
public:
    enum class Mode {
        Sequential,  // one after the other; a failure ends the list with failure
        Parallel,    // all at once; ends when every action has ended, with failure if one failed
    };

    explicit ActionList(Mode mode = Mode::Sequential) : mode(mode) {}
    const char* TypeName() const override { return "ActionList"; }
    std::string info() const override;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto task = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *task;
        actions_.push_back(std::move(task));
        return result;
    }
    ActionTask& Add(std::unique_ptr<ActionTask> action);
    const std::vector<std::unique_ptr<ActionTask>>& actions() const { return actions_; }
    bool empty() const { return actions_.empty(); }
    size_t size() const { return actions_.size(); }

    Mode mode;

protected:
    void OnExecute() override;
    void OnUpdate() override;
    // Stops the actions still running (as failed).
    void OnStop() override;
    void OnPause() override;

private:
    void Run();

    std::vector<std::unique_ptr<ActionTask>> actions_;
    std::vector<bool> finished_;
    size_t current_ = 0;
    bool anyFailed_ = false;
};

// An action made of functions: `start` runs when the action starts, `update` at every later
// execution while it runs; each gets the action and can end it with EndAction.
class FunctionAction : public ActionTask {
public:
    using Step = std::function<void(FunctionAction& self)>;
    explicit FunctionAction(Step start, Step update = {}, Step stop = {})
        : start_(std::move(start)), update_(std::move(update)), stop_(std::move(stop)) {}
    const char* TypeName() const override { return "FunctionAction"; }

protected:
    void OnExecute() override {
        if (start_) start_(*this);
    }
    void OnUpdate() override {
        if (update_) update_(*this);
    }
    void OnStop() override {
        if (stop_) stop_(*this);
    }

private:
    Step start_, update_, stop_;
};

}  // namespace engine
