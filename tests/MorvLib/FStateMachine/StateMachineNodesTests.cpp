/*
 * Checks how the state and node types run their action lists and conditions. Each test adds nodes
 * to the fixture's graph, fills their lists with actions made by Counting, and then steps the
 * engine, starts the graph by hand or triggers states. Ordinary states are current one at a time
 * and are left through transitions or triggers, while the update, enter and exit nodes work beside
 * the current state. An action writes its label at each execution, so the journal shows both the
 * order and the number of runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MorvLib/FStateMachine/EmptyState.h"
#include "MorvLib/FStateMachine/FStateMachineUtils.h"
#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "MorvLib/FStateMachine/NestedFSMStateNode.h"
#include "MorvLib/FStateMachine/OnEnterStateMachine.h"
#include "MorvLib/FStateMachine/OnExitStateMachine.h"
#include "MorvLib/FStateMachine/OnUpdateStateMachine.h"
#include "MorvLib/FStateMachine/StateMachineTransition.h"
#include "MorvLib/FStateMachine/SuperActionState.h"
#include "engine/graph/Tasks.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace MorvLib::FStateMachine;
using engine::FunctionAction;
using engine::FunctionCondition;
using engine::Status;

namespace {

using Journal = std::vector<std::string>;

// An action that notes its calls and ends (with `success`) at its `runs`-th execution;
// runs 0 never ends by itself.
std::unique_ptr<FunctionAction> Counting(Journal* j, std::string label, int runs, bool success = true) {
    // Shared because step is copied into two of the action's callbacks; a counter held by value
    // would be counted separately in each copy.
    auto count = std::make_shared<int>(0);
    auto step = [j, label, runs, success, count](FunctionAction& self) {
        j->push_back(label);
        // With runs 3, the third call ends the action and sets the count back to 0, so a later
        // start counts from one again. With runs 0, the count is not touched.
        if (runs > 0 && ++*count >= runs) {
            *count = 0;
            self.EndAction(success);
        }
    };
    return std::make_unique<FunctionAction>(step, step, [j, label](FunctionAction& self) {
        // Only an action that ends as failed is noted. This shows an endless action being cut off,
        // while one that ended itself with success adds nothing.
        if (self.status() == Status::Failure) j->push_back(label + " ended");
    });
}

// Leaves the graph empty, so each test decides the start node by the first ordinary state it adds.
class StateMachineNodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = &engine::GameObject::Create("Flow");
        owner = &go->AddComponent<FiniteStateMachineOwner>();
        fsm = &owner->CreateGraph();
        fsm->SetName("Nodes");
    }
    // Declared before the engine: objects destroyed with it may still report here.
    Journal journal;
    engine::HeadlessEngine e;
    engine::GameObject* go = nullptr;
    FiniteStateMachineOwner* owner = nullptr;
    FiniteStateMachine* fsm = nullptr;
};

}  // namespace

TEST_F(StateMachineNodesTest, ASuperActionStateFinishesInTheCallThatEnteredItAndLeavesAtItsNextExecution) {
    // Has no way out and does not finish, so the graph stays here until A is entered by hand.
    fsm->AddNode<LevelState>("Start");
    auto& a = fsm->AddNode<SuperActionState>("A");
    auto& b = fsm->AddNode<SuperActionState>("B");
    FStateMachineUtils::AddEnterAction(a, Counting(&journal, "a enter", 1));
    // Endless, so B stays running; a finished B without a way out would stop the graph before it
    // is checked.
    FStateMachineUtils::AddEnterAction(b, Counting(&journal, "b enter", 0));
    fsm->Connect(a, b);
    e.step(1);
    EXPECT_TRUE(fsm->EnterState(&a, FiniteStateMachine::TransitionCallMode::Normal));
    EXPECT_EQ(fsm->currentStateName(), "A");
    EXPECT_EQ(a.status(), Status::Success) << "finished within the entering call";
    EXPECT_TRUE(a.enterListFinished());
    e.step(1);
    EXPECT_EQ(fsm->currentStateName(), "B") << "the condition-less transition passes once A finished";
    EXPECT_EQ(journal, (Journal{"a enter", "b enter"}));
}

TEST_F(StateMachineNodesTest, ASuperActionStateFinishesWithItsEnterListsResult) {
    auto& a = fsm->AddNode<SuperActionState>("A");
    FStateMachineUtils::AddEnterAction(a, Counting(&journal, "a enter", 3, false));
    auto& b = fsm->AddNode<SuperActionState>("B");  // a way out that never opens keeps A current
    fsm->Connect(a, b)->SetCondition(std::make_unique<FunctionCondition>([](auto*, auto*) { return false; }));
    e.step(1);  // entered and executed: two runs
    EXPECT_EQ(a.status(), Status::Running);
    // The third run ends the action with false, and the state takes that over as its own result.
    e.step(1);
    EXPECT_EQ(a.status(), Status::Failure);
}

TEST_F(StateMachineNodesTest, ASuperActionStateWithUpdateActionsRunsThemAndIsLeftThroughItsExitList) {
    auto& a = fsm->AddNode<SuperActionState>("A");
    auto& b = fsm->AddNode<SuperActionState>("B");
    a._onEnterList->Add(Counting(&journal, "enter", 2));
    a._onUpdateList->Add(Counting(&journal, "update", 0));
    a._onExitList->Add(Counting(&journal, "exit", 0));
    e.step(3);  // the first update enters the state and executes it once more
    // Three steps make four calls, since the first step both enters and executes. The enter action
    // runs in calls one and two and then has finished; the update action runs in calls one to
    // four.
    EXPECT_EQ(journal, (Journal{"enter", "update", "enter", "update", "update", "update"}))
        << "the enter list runs until it has finished, the update list in every call";
    EXPECT_EQ(a.status(), Status::Running) << "update actions keep the state running";
    journal.clear();
    fsm->EnterState(&b, FiniteStateMachine::TransitionCallMode::Normal);
    // The exit action is endless too, so it gets its single run and is then cut off. There is no
    // "enter ended", because that list had already finished with success.
    EXPECT_EQ(journal, (Journal{"update ended", "exit", "exit ended"}))
        << "leaving ends the lists still running and runs the exit list once";
}

TEST_F(StateMachineNodesTest, ALevelStateNeverFinishesAndIsLeftOnlyByATriggerOrACondition) {
    auto& entry = fsm->AddNode<LevelState>("Entry");
    auto& intro = fsm->AddNode<LevelState>("Introduction");
    auto& end = fsm->AddNode<LevelState>("End");
    entry._onEnterList->Add(Counting(&journal, "enter", 1));
    entry._onUpdateList->Add(Counting(&journal, "update", 1));
    fsm->Connect(entry, intro);  // no condition: never passes
    bool done = false;
    fsm->Connect(intro, end)->SetCondition(std::make_unique<FunctionCondition>([&](auto*, auto*) { return done; }));
    e.step(4);
    EXPECT_EQ(fsm->currentStateName(), "Entry");
    EXPECT_EQ(entry.status(), Status::Running);
    EXPECT_TRUE(entry.enterListFinished());
    // Four steps make five calls. The enter action ends in the first; the update action ends in
    // each call and is started again in the next.
    EXPECT_EQ(journal, (Journal{"enter", "update", "update", "update", "update", "update"}));

    owner->TriggerState("Introduction");
    e.step(2);
    EXPECT_EQ(fsm->currentStateName(), "Introduction");
    // The condition is asked while Introduction is still running, so a state that does not finish
    // can still be left this way.
    done = true;
    e.step(1);
    EXPECT_EQ(fsm->currentStateName(), "End");
}

TEST_F(StateMachineNodesTest, AnEmptyStateChainIsPassedInOneCallAndItsNamesAreUpperCase) {
    auto& a = fsm->AddNode<LevelState>("A");
    auto& first = fsm->AddNode<EmptyState>("Entry");
    auto& second = fsm->AddNode<EmptyState>("pass");
    auto& b = fsm->AddNode<LevelState>("B");
    fsm->Connect(first, second);
    fsm->Connect(second, b);
    e.step(1);
    Journal entered;
    // Added after the first step, so the entry into A is not in the list.
    fsm->stateEnterEvent.Add([&](IState& s) { entered.push_back(s.name()); });

    EXPECT_EQ(owner->TriggerState("Entry"), nullptr) << "an EmptyState named Entry reports ENTRY";
    EXPECT_EQ(fsm->currentStateName(), "A");
    EXPECT_EQ(owner->TriggerState("ENTRY"), &first);
    EXPECT_EQ(fsm->currentState(), &b) << "both empty states passed within the trigger";
    EXPECT_EQ(entered, (Journal{"ENTRY", "PASS", "B"}));
    // Each pass counts as a real entry, so the previous state is the last empty one and not A,
    // where the trigger began.
    EXPECT_EQ(fsm->previousState(), &second);
    EXPECT_EQ(first.status(), Status::Resting);
    (void)a;
}

TEST_F(StateMachineNodesTest, AnOnUpdateNodeRunsItsActionsWhileItsConditionsHold) {
    // Added ahead of Entry, so it would become the start node if concurrent nodes were considered.
    auto& node = fsm->AddNode<OnUpdateStateMachine>("Watcher");
    fsm->AddNode<LevelState>("Entry");
    EXPECT_EQ(fsm->primeNode()->name(), "Entry") << "a concurrent node is never the start node";
    bool holds = true;
    node._conditionList->Add<FunctionCondition>([&](auto*, auto*) { return holds; });
    node._actionList->Add(Counting(&journal, "watch", 0));
    e.step(2);
    // One run per step: the node has no extra execution in the first step, as a state has.
    EXPECT_EQ(journal, (Journal{"watch", "watch"}));
    EXPECT_EQ(node.status(), Status::Running);
    holds = false;
    e.step(2);
    // The first step without the condition cuts the action off; the second finds nothing running
    // and adds no entry.
    EXPECT_EQ(journal, (Journal{"watch", "watch", "watch ended"}));
    EXPECT_EQ(node.status(), Status::Failure);
    holds = true;
    journal.clear();
    e.step(1);
    EXPECT_EQ(journal, (Journal{"watch"})) << "the actions start again";
    EXPECT_TRUE(node._conditionList->isEnabled());
    // Stopping the graph switches the conditions off and ends the action that was started again
    // above.
    owner->StopBehaviour(true);
    EXPECT_FALSE(node._conditionList->isEnabled());
    EXPECT_EQ(journal.back(), "watch ended");
}

TEST_F(StateMachineNodesTest, AnOnEnterNodeRunsFromTheStartUntilItsActionsFinishAndKeepsTheGraphAlive) {
    auto& done = fsm->AddNode<SuperActionState>("Done");  // finishes at once, no way out
    auto& starter = fsm->AddNode<OnEnterStateMachine>("Starter");
    auto& refused = fsm->AddNode<OnEnterStateMachine>("Refused");
    // The first run comes with the start and the other two with the two updates below, so the node
    // finishes in the second update.
    starter._actionList->Add(Counting(&journal, "starter", 3));
    refused._conditionList->Add<FunctionCondition>([](auto*, auto*) { return false; });
    refused._actionList->Add(Counting(&journal, "refused", 0));
    EXPECT_EQ(fsm->Connect(starter, done), nullptr) << "concurrent nodes take no transitions";

    owner->StartBehaviour();
    EXPECT_EQ(journal, (Journal{"starter"})) << "the actions start with the graph";
    EXPECT_EQ(refused.status(), Status::Failure) << "conditions that do not hold leave the node idle";
    fsm->UpdateGraph(0.0f);
    EXPECT_EQ(fsm->currentState(), &done);
    EXPECT_EQ(done.status(), Status::Success);
    EXPECT_TRUE(fsm->isRunning()) << "a running concurrent node keeps the graph alive";
    fsm->UpdateGraph(0.0f);
    EXPECT_FALSE(fsm->isRunning()) << "once its actions finished, the state without a way out stops the graph";
    EXPECT_EQ(journal, (Journal{"starter", "starter", "starter"}));
}

TEST_F(StateMachineNodesTest, AnOnExitNodeRunsItsActionsWhenTheGraphStopsIfItsConditionsHold) {
    fsm->AddNode<LevelState>("Entry");
    auto& yes = fsm->AddNode<OnExitStateMachine>("Yes");
    auto& no = fsm->AddNode<OnExitStateMachine>("No");
    yes._actionList->Add(Counting(&journal, "yes", 1));
    no._conditionList->Add<FunctionCondition>([](auto*, auto*) { return false; });
    no._actionList->Add(Counting(&journal, "no", 1));
    e.step(3);
    EXPECT_TRUE(journal.empty()) << "no part in the per-frame update";
    // The conditions are switched on while the graph runs, although the actions wait for its end.
    EXPECT_TRUE(yes._conditionList->isEnabled());
    engine::Destroy(*go);
    // The journal is read after one more step, which lets the destruction of the object run and
    // stop the graph.
    e.step(1);
    EXPECT_EQ(journal, (Journal{"yes"}));
}

TEST_F(StateMachineNodesTest, ANestedStateBehavesAsAPlainState) {
    auto& nested = fsm->AddNode<NestedFSMStateNode>("Nested");
    nested.subGraph = std::make_shared<FiniteStateMachine>();
    nested.exitMode = FSMExitMode::PauseAndResume;
    e.step(2);
    EXPECT_EQ(fsm->currentState(), &nested);
    EXPECT_EQ(nested.status(), Status::Running);
    // The sub-graph is only held by the node: entering the node does not start it, whatever the
    // exit mode.
    EXPECT_FALSE(nested.subGraph->isRunning());
}
