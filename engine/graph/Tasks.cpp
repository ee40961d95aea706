/*
 * Runs the conditions and actions of a graph. The outer calls store the agent and blackboard and
 * rebind the registered parameters first, then call the hook a subclass overrides, so a hook can
 * read both through the accessors. An action becomes Running in Execute and leaves that state
 * through EndAction, which the action may call from inside its own hook. The lists are tasks
 * themselves: they hand their own agent and blackboard on to their children and turn the
 * children's answers into one result.
 */
#include "engine/graph/Tasks.h"

#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Reads 0 when there is no current engine, so tasks can also be executed without one.
double Now() { return Engine::CurrentOrNull() ? Time::timeAsDouble() : 0.0; }
}  // namespace

// ---------------------------------------------------------------- Task

void GraphTask::SetContext(Component* agent, Blackboard* blackboard) {
    if (agent_.get() != agent) agent_.Reset(agent);
    blackboard_ = blackboard;
    for (BBParameterBase* p : parameters_) p->Bind(blackboard);
}

// ---------------------------------------------------------------- conditions

void ConditionTask::Enable(Component* agent, Blackboard* blackboard) {
    // The context is updated before the guard, so a repeated Enable still moves the task to the
    // new blackboard.
    SetContext(agent, blackboard);
    if (enabled_) return;
    enabled_ = true;
    OnEnable();
}

void ConditionTask::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    OnDisable();
}

bool ConditionTask::Check(Component* agent, Blackboard* blackboard) {
    SetContext(agent, blackboard);
    return OnCheck();
}

ConditionTask& ConditionList::Add(std::unique_ptr<ConditionTask> condition) {
    conditions_.push_back(std::move(condition));
    return *conditions_.back();
}

std::string ConditionList::info() const {
    std::string out = mode == Mode::AllTrueRequired ? "All of (" : "Any of (";
    for (size_t i = 0; i < conditions_.size(); ++i) {
        if (i) out += ", ";
        out += conditions_[i]->info();
    }
    return out + ")";
}

void ConditionList::OnEnable() {
    for (auto& c : conditions_) c->Enable(agent(), blackboard());
}

void ConditionList::OnDisable() {
    for (auto& c : conditions_) c->Disable();
}

bool ConditionList::OnCheck() {
    // Needed for AnyTrueSuffice, where the loop below would answer false for an empty list.
    if (conditions_.empty()) return true;
    if (mode == Mode::AllTrueRequired) {
        for (auto& c : conditions_)
            if (!c->Check(agent(), blackboard())) return false;
        return true;
    }
    for (auto& c : conditions_)
        if (c->Check(agent(), blackboard())) return true;
    return false;
}

// ---------------------------------------------------------------- actions

Status ActionTask::Execute(Component* agent, Blackboard* blackboard) {
    SetContext(agent, blackboard);
    if (status_ != Status::Running) {
        // Set before OnExecute because EndAction ignores an action that is not running. An action
        // that ends itself in OnExecute thus returns Success or Failure from its first Execute.
        status_ = Status::Running;
        startTime_ = Now();
        OnExecute();
        return status_;
    }
    OnUpdate();
    return status_;
}

void ActionTask::EndAction(bool success) {
    if (status_ != Status::Running) return;
    // The final status is in place before OnStop, so a further EndAction from that hook does
    // nothing.
    status_ = success ? Status::Success : Status::Failure;
    endTime_ = Now();
    OnStop();
}

void ActionTask::Pause() {
    if (status_ == Status::Running) OnPause();
}

float ActionTask::elapsedTime() const {
    if (status_ == Status::Resting) return 0.0f;
    double end = status_ == Status::Running ? Now() : endTime_;
    return static_cast<float>(end - startTime_);
}

ActionTask& ActionList::Add(std::unique_ptr<ActionTask> action) {
    actions_.push_back(std::move(action));
    return *actions_.back();
}

std::string ActionList::info() const {
    std::string out = mode == Mode::Parallel ? "Parallel (" : "Sequence (";
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (i) out += ", ";
        out += actions_[i]->info();
    }
    return out + ")";
}

void ActionList::OnExecute() {
    finished_.assign(actions_.size(), false);
    current_ = 0;
    anyFailed_ = false;
    Run();
}

void ActionList::OnUpdate() { Run(); }

void ActionList::Run() {
    if (mode == Mode::Parallel) {
        // finished_ was sized at the start, so an action added during a parallel run is left out
        // until the list starts again.
        for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
            if (finished_[i]) continue;
            Status s = actions_[i]->Execute(agent(), blackboard());
            if (!isRunning()) return;  // an action ended the list
            if (s != Status::Running) {
                finished_[i] = true;
                if (s == Status::Failure) anyFailed_ = true;
            }
        }
        for (size_t i = 0; i < finished_.size(); ++i)
            if (!finished_[i]) return;
        EndAction(!anyFailed_);
        return;
    }
    // A successful action hands over to the next within the same call: three actions that succeed
    // at once finish the list in one Execute. An empty list succeeds.
    while (current_ < actions_.size()) {
        Status s = actions_[current_]->Execute(agent(), blackboard());
        if (!isRunning()) return;
        if (s == Status::Running) return;
        if (s == Status::Failure) {
            EndAction(false);
            return;
        }
        ++current_;
    }
    EndAction(true);
}

void ActionList::OnStop() {
    for (auto& a : actions_)
        if (a->isRunning()) a->EndAction(false);
}

void ActionList::OnPause() {
    for (auto& a : actions_) a->Pause();
}

}  // namespace engine
