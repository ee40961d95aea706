/*
 * Runs small state graphs in a headless engine and checks which state is current, in what order
 * hooks, events and receivers are called, and which warnings are logged. The fixture builds an
 * object with an owner and a graph; a test adds Probe states, connects them, and then drives the
 * graph either by stepping the engine, which goes through the owner, or by starting it and calling
 * UpdateGraph itself. Hooks and listeners append to one journal, so the order of its entries is
 * the order of the calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MorvLib/FStateMachine/FSMachineState.h"
#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/IStateMachineCallbackReceiver.h"
#include "MorvLib/FStateMachine/StateMachineTransition.h"
#include "engine/graph/Tasks.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace MorvLib::FStateMachine;
using engine::LogCapture;
using engine::LogType;
using engine::Status;
using Mode = FiniteStateMachine::TransitionCallMode;

namespace {

using Journal = std::vector<std::string>;

// A state that records its hooks; `finishOnEnter` makes it finish in the call that entered it.
class Probe : public FSMachineState {
public:
    explicit Probe(Journal* journal, bool finishOnEnter = false) : journal_(journal), finishOnEnter_(finishOnEnter) {}
    const char* TypeName() const override { return "Probe"; }
    int updates = 0;
    // Can be set in the middle of a test, so that a state runs for a while and then finishes in a
    // chosen update.
    bool finishOnUpdate = false;

protected:
    void OnInit() override { journal_->push_back("init " + name()); }
    void OnEnter() override {
        journal_->push_back("enter " + name());
        if (finishOnEnter_) Finish(true);
    }
    void OnUpdate() override {
        ++updates;
        journal_->push_back("update " + name());
        if (finishOnUpdate) Finish(true);
    }
    void OnExit() override { journal_->push_back("exit " + name()); }
    void OnPause() override { journal_->push_back("pause " + name()); }

private:
    // Borrowed: the fixture or the test holds the journal, and it must outlive this state.
    Journal* journal_;
    bool finishOnEnter_;
};

// A receiver on the agent's object: found when the graph is initialised.
class Receiver : public engine::Component, public IStateMachineCallbackReceiver {
public:
    ENGINE_TYPE_NAME(Receiver)
    Journal* journal = nullptr;
    // The pointer is not checked in these three methods, so a test has to set journal before the
    // graph enters its first state.
    void OnStateEnter(IState& s) override { journal->push_back("receiver enter " + s.name()); }
    void OnStateUpdate(IState& s) override { journal->push_back("receiver update " + s.name()); }
    void OnStateExit(IState& s) override { journal->push_back("receiver exit " + s.name()); }
};

// Gives each test a new object with an owner and an empty graph, not yet started. A test can
// therefore add its states first and choose how the graph is started.
class FiniteStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = &engine::GameObject::Create("Flow");
        owner = &go->AddComponent<FiniteStateMachineOwner>();
        fsm = &owner->CreateGraph();
        // The name is part of the warning texts that the tests compare.
        fsm->SetName("LevelGraph");
    }
    // The state added first becomes the start state in these tests; none of them sets one
    // explicitly.
    Probe& AddState(const std::string& name, bool finishOnEnter = false) {
        return fsm->AddNode<Probe>(name, &journal, finishOnEnter);
    }
    // Gives null when the graph refuses the connection, because a static_cast of a null pointer
    // stays null. The tests rely on that to detect a refusal.
    StateMachineTransition* Connect(FSMachineState& from, FSMachineState& to) {
        return static_cast<StateMachineTransition*>(fsm->Connect(from, to));
    }
    // The graph's own events, in the journal.
    void ListenToEvents() {
        // The word "event" in these entries tells them apart from the entries the state's own
        // hooks write for the same switch.
        fsm->stateExitEvent.Add([this](IState& s) { journal.push_back("exit event " + s.name()); });
        fsm->stateTransitionEvent.Add([this](IState& s) { journal.push_back("transition event " + s.name()); });
        fsm->stateEnterEvent.Add([this](IState& s) { journal.push_back("enter event " + s.name()); });
    }

    // Declared before the engine: objects destroyed with it may still report here.
    Journal journal;
    engine::HeadlessEngine e;
    engine::GameObject* go = nullptr;
    FiniteStateMachineOwner* owner = nullptr;
    FiniteStateMachine* fsm = nullptr;
};

}  // namespace

TEST_F(FiniteStateMachineTest, EntersTheStartStateOnTheFirstUpdateNotAtStart) {
    AddState("Entry");
    AddState("Other");
    ASSERT_TRUE(owner->StartBehaviour());
    EXPECT_TRUE(fsm->isRunning());
    EXPECT_EQ(fsm->currentState(), nullptr) << "starting only flags the start state";
    EXPECT_FALSE(fsm->currentStateName().has_value());

    // A time step of zero is enough, since the entry depends on the update call and not on elapsed
    // time.
    fsm->UpdateGraph(0.0f);
    ASSERT_NE(fsm->currentState(), nullptr);
    EXPECT_EQ(fsm->currentStateName(), "Entry");
    EXPECT_EQ(journal, (Journal{"init Entry", "enter Entry", "update Entry"}))
        << "entered and started in one call, then run as the current state in the same update";
}

TEST_F(FiniteStateMachineTest, ATriggerBeforeTheFirstUpdateIsFollowedByTheStartState) {
    AddState("Entry");
    AddState("Introduction");
    owner->StartBehaviour();
    // The trigger does not use up the pending start: Introduction is entered now and replaced by
    // Entry in the next update. A caller that wants another state to stay current has to trigger
    // it after the first update.
    EXPECT_NE(owner->TriggerState("Introduction"), nullptr);
    EXPECT_EQ(fsm->currentStateName(), "Introduction");
    fsm->UpdateGraph(0.0f);
    EXPECT_EQ(fsm->currentStateName(), "Entry") << "the first update enters the start node anyway";
    EXPECT_EQ(fsm->previousStateName(), "Introduction");
}

TEST_F(FiniteStateMachineTest, RunsThroughTheOwnerAndRelaysToReceiversFromTheFirstUpdate) {
    auto& receiver = go->AddComponent<Receiver>();
    receiver.journal = &journal;
    AddState("Entry");
    // One engine step both starts the owner and gives the graph its first update, so the entry and
    // the first execution fall into the same step.
    e.step(1);
    // The receiver lookup ran at once at start, so the very first entry reaches it.
    ASSERT_EQ(fsm->callbackReceivers().size(), 1u);
    EXPECT_EQ(journal, (Journal{"receiver enter Entry", "init Entry", "enter Entry", "update Entry",
                                "receiver update Entry"}))
        << "receivers hear the entry before the state node starts, and the update after the node ran";
    journal.clear();
    e.step(1);
    EXPECT_EQ(journal, (Journal{"update Entry", "receiver update Entry"}));
}

TEST_F(FiniteStateMachineTest, UnknownNameWarnsAndChangesNothing) {
    AddState("Entry");
    e.step(1);
    // Created after the first step, so the count below covers the trigger alone.
    LogCapture capture;
    journal.clear();
    EXPECT_EQ(owner->TriggerState("entry"), nullptr) << "names compare exactly";
    EXPECT_EQ(fsm->currentStateName(), "Entry");
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(capture.Count(LogType::Warning), 1u);
    // The expected line has three parts joined by commas: the message, a category, and the object
    // concerned, here the graph with its type.
    EXPECT_TRUE(capture.Contains(LogType::Warning,
                                 "No State with name 'entry' found on FSM 'LevelGraph',Execution,LevelGraph (FiniteStateMachine)"));
}

TEST_F(FiniteStateMachineTest, TriggeringTheCurrentStateLeavesAndReentersIt) {
    AddState("Entry");
    e.step(1);
    ListenToEvents();
    journal.clear();
    FSMachineState* entry = owner->TriggerState("Entry");
    ASSERT_NE(entry, nullptr);
    // Each event comes before the matching hook, and the transition event lies between leaving and
    // entering. There is no "init" entry, because OnInit already ran at the first entry.
    EXPECT_EQ(journal, (Journal{"exit event Entry", "exit Entry", "transition event Entry", "enter event Entry",
                                "enter Entry"}));
    EXPECT_EQ(fsm->previousState(), entry);
    EXPECT_EQ(fsm->currentState(), entry);
}

TEST_F(FiniteStateMachineTest, EnteringWhileStoppedOrWithNoStateIsRefusedWithAWarning) {
    auto& a = AddState("A");
    LogCapture capture;
    // No step has been taken yet, so the graph is not running.
    EXPECT_FALSE(fsm->EnterState(&a, Mode::Normal));
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Tried to EnterState on an FSM that was not running,Execution,"));
    // The owner's trigger reaches the graph, which refuses it the same way.
    EXPECT_NE(owner->TriggerState("A"), nullptr) << "the state is returned whether or not it could be entered";
    EXPECT_EQ(capture.Count(LogType::Warning), 2u);

    // The graph has to run from here on, or the null state would be refused for the wrong reason.
    e.step(1);
    capture.Clear();
    EXPECT_FALSE(fsm->EnterState(nullptr, Mode::Normal));
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Tried to Enter Null State,Execution,LevelGraph (FiniteStateMachine)"));
    EXPECT_EQ(fsm->currentState(), &a);
}

TEST_F(FiniteStateMachineTest, AnOwnerWithoutAGraphTriggersNothing) {
    auto& bare = engine::GameObject::Create("Bare").AddComponent<FiniteStateMachineOwner>();
    LogCapture capture;
    EXPECT_EQ(bare.TriggerState("Entry"), nullptr);
    // A missing graph is passed over silently, unlike an unknown state name, which logs a warning.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(FiniteStateMachineTest, TheFirstPassingTransitionInConnectionOrderWins) {
    auto& a = AddState("A");
    auto& b = AddState("B");
    auto& c = AddState("C");
    bool open = false;
    auto* toB = Connect(a, b);
    auto* toC = Connect(a, c);
    // Both conditions read the same flag, so they start to pass in the same frame and only the
    // order of connection decides between B and C.
    toB->SetCondition(std::make_unique<engine::FunctionCondition>([&](auto*, auto*) { return open; }));
    toC->SetCondition(std::make_unique<engine::FunctionCondition>([&](auto*, auto*) { return open; }));
    e.step(2);
    EXPECT_EQ(fsm->currentStateName(), "A");
    EXPECT_EQ(toB->status(), Status::Failure) << "a failing active transition is marked failed";
    open = true;
    e.step(1);
    EXPECT_EQ(fsm->currentStateName(), "B");
    EXPECT_EQ(toB->status(), Status::Success);
    EXPECT_FALSE(toB->condition()->isEnabled()) << "leaving A switched its conditions off";
}

TEST_F(FiniteStateMachineTest, InactiveTransitionsAreSkipped) {
    // A has to finish, because a transition without a condition passes only from a finished state.
    auto& a = AddState("A", true);
    auto& b = AddState("B");
    auto& c = AddState("C");
    // Connected first, so this one would win over the way to C if its inactive flag were ignored.
    Connect(a, b)->SetActive(false);
    Connect(a, c);
    e.step(2);
    EXPECT_EQ(fsm->currentStateName(), "C");
}

// Builds an engine and a graph for each case instead of using the fixture, so that no case starts
// with the state of the one before.
TEST(FiniteStateMachineModes, EvaluationModesDecideWhenTransitionsAreChecked) {
    struct Case {
        FSMachineState::TransitionEvaluationMode mode;
        bool finishOnEnter;
        const char* afterTwoFrames;
    };
    using M = FSMachineState::TransitionEvaluationMode;
    const Case cases[] = {
        {M::CheckContinuously, false, "B"},         // the condition holds: leaves at once
        {M::CheckAfterStateFinished, false, "A"},   // running: the condition is not asked
        {M::CheckAfterStateFinished, true, "B"},    // finished: asked
        {M::CheckManually, true, "A"},              // never by itself
    };
    for (const Case& c : cases) {
        Journal j;  // outlives the engine, whose objects report while they go
        engine::HeadlessEngine local;
        auto& o = engine::GameObject::Create("Flow").AddComponent<FiniteStateMachineOwner>();
        auto& g = o.CreateGraph();
        auto& a = g.AddNode<Probe>("A", &j, c.finishOnEnter);
        auto& b = g.AddNode<Probe>("B", &j);
        a._transitionEvaluation = c.mode;
        // The condition always holds, so the outcome depends only on the mode and on whether A has
        // finished.
        g.Connect(a, b)->SetCondition(std::make_unique<engine::FunctionCondition>([](auto*, auto*) { return true; }));
        local.step(2);
        EXPECT_EQ(g.currentStateName(), c.afterTwoFrames) << "mode " << static_cast<int>(c.mode);
        if (c.mode == M::CheckManually) {
            EXPECT_TRUE(a.CheckTransitions()) << "a manual state leaves when asked from outside";
            EXPECT_EQ(g.currentStateName(), "B");
        }
    }
}

TEST_F(FiniteStateMachineTest, TheSixthStackedPushWarnsAndKeepsThePush) {
    std::vector<Probe*> states;
    // Eight states, S0 to S7; S0 comes first and is the start state, so it is current after the
    // step below.
    for (int i = 0; i <= 7; ++i) states.push_back(&AddState("S" + std::to_string(i)));
    e.step(1);
    LogCapture capture;
    // Each push puts the state being left on the stack: entering S1 stacks S0, and entering S5
    // stacks S4, which makes five entries.
    for (int i = 1; i <= 5; ++i) fsm->EnterState(states[i], Mode::Stacked);
    EXPECT_EQ(fsm->stateStackSize(), 5u);
    EXPECT_EQ(capture.Count(LogType::Warning), 0u);
    // S5 goes onto the stack as the sixth entry. The limit of 5 only triggers the warning; it does
    // not stop the entry or the push.
    fsm->EnterState(states[6], Mode::Stacked);
    EXPECT_EQ(fsm->stateStackSize(), 6u);
    ASSERT_EQ(capture.Count(LogType::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogType::Warning,
                                 "State stack exceeds 5. Ensure that you are not cycling stack calls,Execution,"));
    fsm->EnterState(states[7], Mode::Stacked);
    EXPECT_EQ(capture.Count(LogType::Warning), 2u) << "and again on every further push";
    fsm->EnterState(states[0], Mode::Normal);
    EXPECT_EQ(fsm->stateStackSize(), 7u) << "a normal entry leaves the stack alone";
    // A clean entry empties the stack of its seven entries in the same call that enters S1.
    fsm->EnterState(states[1], Mode::Clean);
    EXPECT_EQ(fsm->stateStackSize(), 0u);
}

TEST_F(FiniteStateMachineTest, AFinishedStateWithoutAWayOutPopsTheStackThenStopsWithSuccess) {
    auto& base = AddState("Base");
    auto& pushed = AddState("Pushed", true);
    bool finished = false, success = false;
    // Started by hand to see the finish callback.
    ASSERT_TRUE(fsm->Start(owner, owner->sharedBlackboard(), [&](bool ok) {
        finished = true;
        success = ok;
    }));
    // The engine is not stepped in this test, so the owner adds no updates of its own and each
    // UpdateGraph call counts as one frame.
    fsm->UpdateGraph(0.0f);
    fsm->EnterState(&pushed, Mode::Stacked);  // finishes at once, no way out
    EXPECT_EQ(fsm->stateStackSize(), 1u);
    // The return to Base happens only in this update, not in the call that entered Pushed,
    // although Pushed was finished by then.
    fsm->UpdateGraph(0.0f);
    EXPECT_EQ(fsm->currentState(), &base) << "the finished state returns to the stacked one";
    EXPECT_EQ(fsm->stateStackSize(), 0u);
    EXPECT_FALSE(finished);

    journal.clear();
    // Base now finishes in the same way as Pushed did, but with nothing on the stack to return to,
    // so the graph ends.
    base.finishOnUpdate = true;
    fsm->UpdateGraph(0.0f);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(success) << "finished with no way out, an empty stack and no concurrent node running";
    EXPECT_FALSE(fsm->isRunning());
    EXPECT_EQ(fsm->currentState(), nullptr);
    EXPECT_EQ(journal, (Journal{"update Base", "exit Base"})) << "stopping leaves the current state";
}

TEST_F(FiniteStateMachineTest, StoppingSendsTheExitEventAndForgetsTheStates) {
    auto& a = AddState("A");
    e.step(1);
    ListenToEvents();
    journal.clear();
    owner->StopBehaviour(true);
    // Stopping sends no transition event, unlike a switch from one state to another.
    EXPECT_EQ(journal, (Journal{"exit event A", "exit A"}));
    EXPECT_EQ(fsm->currentState(), nullptr);
    EXPECT_EQ(fsm->previousState(), nullptr);
    EXPECT_EQ(a.status(), Status::Resting);
}

TEST_F(FiniteStateMachineTest, PausingTellsTheRunningStateAndAStateNeverExecutedIsNotLeft) {
    auto& a = AddState("A");
    auto& b = AddState("B");
    e.step(1);
    go->SetActive(false);  // the owner pauses its graph
    EXPECT_EQ(journal.back(), "pause A");
    go->SetActive(true);
    journal.clear();

    // B is entered, and an enter listener moves on to A before B ever ran: B is not left.
    bool moved = false;
    // The listener runs inside the EnterState call for B, when B is already current but its hooks
    // have not run. The flag limits it to one redirect.
    fsm->stateEnterEvent.Add([&](IState& s) {
        if (s.name() == "B" && !moved) {
            moved = true;
            fsm->EnterState(&a, Mode::Normal);
        }
    });
    fsm->EnterState(&b, Mode::Normal);
    EXPECT_EQ(fsm->currentState(), &a);
    EXPECT_EQ(b.status(), Status::Resting);
    // Neither hook may run: the enter hook would come after the graph has moved on to A, and the
    // exit hook would have no enter to match.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "exit B"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "enter B"), 0);
}

TEST_F(FiniteStateMachineTest, ASecondTransitionBetweenTheSameStatesIsRefused) {
    auto& a = AddState("A");
    auto& b = AddState("B");
    ASSERT_NE(Connect(a, b), nullptr);
    EXPECT_NE(Connect(a, a), nullptr) << "a state may connect to itself";
    LogCapture capture;
    EXPECT_EQ(Connect(a, b), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Warning,
                                 "States are already connected together. Consider using multiple conditions on an "
                                 "existing transition instead,Editor,A (Probe)"));
    // The two are A to B and A to itself; the refused duplicate was not added.
    EXPECT_EQ(a.GetTransitions().size(), 2u);
    EXPECT_NE(Connect(b, a), nullptr) << "the other direction is another transition";
}

TEST_F(FiniteStateMachineTest, OnlyStateMachineNodesJoinTheGraph) {
    // Derives from engine::Node but is no state machine node, so it compiles and is turned away at
    // run time.
    struct Plain : engine::Node {};
    EXPECT_THROW(fsm->AddNode<Plain>("plain"), std::invalid_argument);
    engine::Graph other;
    // A plain graph accepts the state. The mismatch shows only when the state asks for its state
    // machine, and then as an exception rather than a null result.
    auto& stray = other.AddNode<Probe>("stray", &journal);
    EXPECT_THROW(stray.FSM(), std::bad_cast);
}
