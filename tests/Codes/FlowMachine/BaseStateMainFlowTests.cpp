/*
 * Drives a state flow and its graph through a headless engine and checks the order in which
 * listeners, log hook and state nodes run. A fixture builds a five-state graph whose listeners,
 * nodes and info log lines write to one journal, so a test moves the flow by trigger or by engine
 * step and compares the journal with an exact list. One further test runs a flow on an object that
 * has no graph at first, and another covers the static queue of pending state events. That queue
 * outlives a single test, so it is emptied around its use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/graph/Tasks.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::FlowMachine::BaseStateMainFlow;
using Codes::FlowMachine::IStateEvent;
using Codes::FlowMachine::StateEvent;
using Codes::FlowMachine::StateMachineDefaultDefines;
using Codes::FlowMachine::SubscribeFlowEventCommand;
using Codes::Levels::Common::FrameworkContainer::EStateMachineStage;
using MorvLib::FStateMachine::FiniteStateMachine;
using MorvLib::FStateMachine::FiniteStateMachineOwner;
using MorvLib::FStateMachine::LevelState;
using engine::LogCapture;
using engine::LogType;

namespace {

using Journal = std::vector<std::string>;

// The smallest concrete flow: it supplies a null container, so the tests exercise the base class
// without any level's container behind it.
class TestFlow : public BaseStateMainFlow {
public:
    ENGINE_TYPE_NAME(TestFlow)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return nullptr; }
};

// The words must match those in the hook's log lines, because Move() builds its expected listener
// entries and hook entries from the same "enter" and "exit" wording.
const char* StageText(EStateMachineStage stage) {
    switch (stage) {
        case EStateMachineStage::OnEnter: return "enter";
        case EStateMachineStage::OnExit: return "exit";
        case EStateMachineStage::OnUpdate: return "update";
    }
    // Reached only by a value that is none of the three enumerators; it gives every path a return
    // value.
    return "?";
}

// The hook's log line as the logger writes it.
std::string HookLine(const std::string& what) { return "<color=#FFFFFF> [State Machine Log] - " + what + " </color>"; }

const std::vector<std::string> kStates = {"Entry", "Introduction", "Interaction", "End", "Exit"};
const EStateMachineStage kStages[] = {EStateMachineStage::OnEnter, EStateMachineStage::OnUpdate,
                                      EStateMachineStage::OnExit};

// The level object: the graph owner with the five level states (End leads on to Exit once
// `leaveEnd` is set), and the flow with scene-bound events and two callbacks per state and
// stage, everything written to one journal together with the log lines.
class BaseStateMainFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        BaseStateMainFlow::pendingStateEvents().clear();
        // Only Info lines enter the journal. Warnings and errors have to be checked with a
        // LogCapture, and an empty journal does not mean that nothing was logged.
        sink = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.type == LogType::Info) journal.push_back(line.text);
        });
        go = &engine::GameObject::Create("L099LevelFlow");
        owner = &go->AddComponent<FiniteStateMachineOwner>();
        flow = &go->AddComponent<TestFlow>();
        fsm = &owner->CreateGraph();
        fsm->SetName("L099Flow");
        std::vector<LevelState*> states;
        for (const std::string& name : kStates) {
            LevelState& s = fsm->AddNode<LevelState>(name);
            // The name is captured by value, so each action keeps its own copy after the loop has
            // moved on. EndAction(true) finishes the action in the call that wrote the line, which
            // gives one entry per state entry.
            s._onEnterList->Add<engine::FunctionAction>([this, name](engine::FunctionAction& a) {
                journal.push_back("node enter " + name);
                a.EndAction(true);
            });
            s._onExitList->Add<engine::FunctionAction>([this, name](engine::FunctionAction& a) {
                journal.push_back("node exit " + name);
                a.EndAction(true);
            });
            states.push_back(&s);
        }
        // With five states, i runs over 0, 1 and 2 and links Entry to Introduction, Introduction
        // to Interaction and Interaction to End. These links carry no condition, yet the tests
        // count on an update not following them: the flow stays in Interaction while frames are
        // stepped.
        for (size_t i = 0; i + 2 < states.size(); ++i) fsm->Connect(*states[i], *states[i + 1]);
        // The condition reads leaveEnd through the fixture each time it is evaluated, so a test
        // can open this link in the middle of its run.
        fsm->Connect(*states[3], *states[4])->SetCondition(
            std::make_unique<engine::FunctionCondition>([this](auto*, auto*) { return leaveEnd; }));

        for (const std::string& name : kStates) {
            for (EStateMachineStage stage : kStages) {
                if (stage == EStateMachineStage::OnUpdate) continue;  // update listeners where a test wants them
                const std::string what = std::string(StageText(stage)) + " " + name;
                StateEvent e;
                e.stateName = name;
                e.stateMachineStage = stage;
                e.stateEvent.Add([this, what] { journal.push_back("editor " + what); });
                // The event is moved into the pool, so its name, stage and listener have to be set
                // before this line.
                flow->stateEventsPool.push_back(std::move(e));
                // Two callbacks with different numbers make the registration order visible in the
                // journal; a single one could not show it.
                flow->RegisterStateCallback(name, stage, [this, what] { journal.push_back("callback 1 " + what); });
                flow->RegisterStateCallback(name, stage, [this, what] { journal.push_back("callback 2 " + what); });
            }
        }
    }
    void TearDown() override {
        // The sink captures the fixture, so it is removed before the members are destroyed and
        // engine shutdown can no longer log through it.
        engine::Log::RemoveSink(sink);
        BaseStateMainFlow::pendingStateEvents().clear();
    }

    // Entry on the first update, then triggered on to `state`.
    void GoTo(const std::string& state) {
        e.step(1);
        // For "Interaction": i = 1 finds Entry current and triggers Introduction, i = 2 finds
        // Introduction current and triggers Interaction, and i = 3 stops because kStates[2] is the
        // target. The IsInState check also ends the walk as soon as a trigger did not arrive where
        // expected.
        for (size_t i = 1; i < kStates.size() && flow->IsInState(kStates[i - 1]) && kStates[i - 1] != state; ++i)
            flow->TriggerState(kStates[i]);
        // A failed ASSERT leaves only this helper, so the calling test carries on, with the
        // journal uncleared.
        ASSERT_TRUE(flow->IsInState(state));
        // Drops the lines of the walk, so a test compares only what its own action wrote.
        journal.clear();
    }
    // The full sequence of a move out of `from` into `to`.
    static Journal Move(const std::string& from, const std::string& to) {
        // Five entries for leaving, then five for entering. On each side the editor event comes
        // first, then the callbacks as registered, the hook's log line and last the node's own
        // action. Passing the same name twice describes a re-entry.
        return {"editor exit " + from,   "callback 1 exit " + from,  "callback 2 exit " + from,
                HookLine("exit " + from), "node exit " + from,        "editor enter " + to,
                "callback 1 enter " + to, "callback 2 enter " + to,   HookLine("enter " + to),
                "node enter " + to};
    }

    // Declared before the engine: objects destroyed with it may still report here.
    Journal journal;
    bool leaveEnd = false;
    engine::HeadlessEngine e;
    // These pointers refer to objects created in the engine's scene; the fixture never deletes
    // them.
    engine::GameObject* go = nullptr;
    FiniteStateMachineOwner* owner = nullptr;
    TestFlow* flow = nullptr;
    FiniteStateMachine* fsm = nullptr;
    engine::Log::SinkId sink = 0;
};

}  // namespace

TEST_F(BaseStateMainFlowTest, TheGraphEntersEntryOnItsFirstUpdateAndTheFlowHearsItBeforeTheNode) {
    EXPECT_FALSE(flow->IsInState("Entry")) << "no state before the graph's first update";
    // False covers two situations, no current state and being in Interaction, so this answer alone
    // does not prove that the player may interact.
    EXPECT_FALSE(flow->IsCurrentStateNotManualInteractable());
    e.step(1);
    EXPECT_TRUE(flow->IsInState("Entry"));
    EXPECT_EQ(flow->FSMBehaviour(), fsm);
    EXPECT_EQ(journal, (Journal{"editor enter Entry", "callback 1 enter Entry", "callback 2 enter Entry",
                                HookLine("enter Entry"), "node enter Entry"}));
}

TEST_F(BaseStateMainFlowTest, AMoveFromOneStateToTheNextRunsInTheExactOrderInsideTheCall) {
    GoTo("Interaction");
    bool inEndDuringItsEnter = false;
    // This callback writes nothing to the journal, so the comparison with Move() below still holds
    // exactly.
    flow->RegisterStateCallback("End", EStateMachineStage::OnEnter, [&] { inEndDuringItsEnter = flow->IsInState("End"); });
    // No engine step follows before the checks: the whole move has to be finished when
    // TriggerState returns.
    EXPECT_TRUE(flow->TriggerState("End"));
    EXPECT_EQ(journal, Move("Interaction", "End"));
    EXPECT_TRUE(inEndDuringItsEnter) << "the new state is current during its enter callbacks";

    // The authored condition takes End on to Exit at the next update.
    journal.clear();
    leaveEnd = true;
    e.step(1);
    EXPECT_TRUE(flow->IsInState("Exit"));
    EXPECT_EQ(journal, Move("End", "Exit"));
}

TEST_F(BaseStateMainFlowTest, UpdateNotificationsFollowTheStateNodeEveryFrame) {
    GoTo("Interaction");
    // The downcast is valid because SetUp adds only LevelState nodes to this graph.
    auto* interaction = static_cast<LevelState*>(fsm->currentState());
    auto note = [this](engine::FunctionAction&) { journal.push_back("node update Interaction"); };
    // The action never calls EndAction, so it keeps running and is expected to write one line per
    // frame.
    interaction->_onUpdateList->Add<engine::FunctionAction>(note, note);
    StateEvent update;
    update.stateName = "Interaction";
    update.stateMachineStage = EStateMachineStage::OnUpdate;
    update.stateEvent.Add([this] { journal.push_back("editor update Interaction"); });
    // The event joins the pool long after the flow has started and still has to be heard, so later
    // additions to the pool count.
    flow->stateEventsPool.push_back(std::move(update));
    flow->RegisterStateCallback("Interaction", EStateMachineStage::OnUpdate,
                                [this] { journal.push_back("callback update Interaction"); });
    e.step(2);
    const Journal frame = {"node update Interaction", "editor update Interaction", "callback update Interaction"};
    Journal two = frame;
    two.insert(two.end(), frame.begin(), frame.end());
    EXPECT_EQ(journal, two) << "the update hook logs nothing";
}

TEST_F(BaseStateMainFlowTest, AnUnknownStateNameWarnsAndChangesNothing) {
    GoTo("Interaction");
    LogCapture capture;
    // The return value cannot tell a caller whether the state exists; only the warning and the
    // unchanged state show it.
    EXPECT_TRUE(flow->TriggerState("Outro")) << "TriggerState answers true in every case";
    EXPECT_TRUE(flow->IsInState("Interaction"));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(capture.Contains(LogType::Warning, "No State with name 'Outro' found on FSM 'L099Flow'"));
}

TEST_F(BaseStateMainFlowTest, ReTriggeringTheCurrentStateLeavesAndEntersItAgain) {
    GoTo("Interaction");
    // Interaction has no link to itself, so a trigger goes by state name and needs no connection.
    // Being in the state already does not turn it into a no-op.
    EXPECT_TRUE(flow->TriggerState("Interaction"));
    EXPECT_EQ(journal, Move("Interaction", "Interaction"));
}

TEST_F(BaseStateMainFlowTest, ATriggerFromAnEnterCallbackNestsAndTheEarlierStatesListenersStillRun) {
    GoTo("Interaction");
    bool fired = false;
    std::string stateSeenByLaterListener;
    // Registered after the fixture's two, so it runs between callback 2 and the hook.
    flow->RegisterStateCallback("End", EStateMachineStage::OnEnter, [&] {
        // Limits the nested trigger to one, even if End were entered again.
        if (fired) return;
        fired = true;
        flow->TriggerState("Exit");
    });
    // Runs after the nested TriggerState has returned, so it already sees Exit although it was
    // registered for entering End.
    flow->RegisterStateCallback("End", EStateMachineStage::OnEnter, [&] {
        stateSeenByLaterListener = flow->IsInState("Exit") ? "Exit" : "other";
    });
    flow->TriggerState("End");
    // "node enter End" is missing on purpose: when control returns to End's listeners the graph is
    // already in Exit. End's hook line therefore comes last, after the complete entry into Exit.
    const Journal expected = {
        "editor exit Interaction", "callback 1 exit Interaction", "callback 2 exit Interaction",
        HookLine("exit Interaction"), "node exit Interaction",
        "editor enter End", "callback 1 enter End", "callback 2 enter End",
        // The nested move: End was never executed, so its node is not left.
        "editor exit End", "callback 1 exit End", "callback 2 exit End", HookLine("exit End"),
        "editor enter Exit", "callback 1 enter Exit", "callback 2 enter Exit", HookLine("enter Exit"), "node enter Exit",
        // Back in End's enter listeners.
        HookLine("enter End")};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(stateSeenByLaterListener, "Exit");
    EXPECT_TRUE(flow->IsInState("Exit"));
}

TEST_F(BaseStateMainFlowTest, StateQueriesCompareExactlyAndOnlyInteractionIsManuallyInteractable) {
    e.step(1);
    EXPECT_TRUE(flow->IsInState("Entry"));
    EXPECT_FALSE(flow->IsInState("entry"));
    EXPECT_FALSE(flow->IsInState("Entry "));
    // Parallel to kStates; only index 2, Interaction, is false.
    const bool expected[] = {true, true, false, true, true};
    for (size_t i = 0; i < kStates.size(); ++i) {
        // The first pass triggers Entry while Entry is current, which re-enters it and leaves the
        // answer unchanged.
        flow->TriggerState(kStates[i]);
        EXPECT_EQ(flow->IsCurrentStateNotManualInteractable(), expected[i]) << kStates[i];
    }
    EXPECT_EQ(StateMachineDefaultDefines::Entry, "Entry");
    EXPECT_EQ(StateMachineDefaultDefines::EndToExit, "EndToExit");
}

TEST_F(BaseStateMainFlowTest, CallbacksRunPerRegistrationAndOnlyFromTheNextEntryWhenAddedDuringOne) {
    e.step(1);
    journal.clear();
    int twice = 0, late = 0, nowhere = 0;
    std::function<void()> same = [&] { ++twice; };
    flow->RegisterStateCallback("Introduction", EStateMachineStage::OnEnter, same);
    flow->RegisterStateCallback("Introduction", EStateMachineStage::OnEnter, same);
    // Registering for a state the graph does not have raises no error; the callback simply never
    // runs.
    flow->RegisterStateCallback("Outro", EStateMachineStage::OnEnter, [&] { ++nowhere; });
    // Grows the list while it is being dispatched. The first entry adds one late callback without
    // running it; the second entry runs that one and adds another, so late is 1 and not 2.
    flow->RegisterStateCallback("Introduction", EStateMachineStage::OnEnter, [&] {
        flow->RegisterStateCallback("Introduction", EStateMachineStage::OnEnter, [&] { ++late; });
    });
    flow->TriggerState("Introduction");
    EXPECT_EQ(twice, 2);
    EXPECT_EQ(late, 0) << "added during the entry: not run for it";
    flow->TriggerState("Introduction");
    EXPECT_EQ(late, 1);
    EXPECT_EQ(nowhere, 0);
}

TEST_F(BaseStateMainFlowTest, AStageOutsideTheEnumerationIsRefused) {
    try {
        flow->RegisterStateCallback("Entry", static_cast<EStateMachineStage>(3), [] {});
        // Reached only when the registration did not throw.
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("stage"), std::string::npos);
    }
}

TEST_F(BaseStateMainFlowTest, AThrowingCallbackStopsTheRestOfItsDispatch) {
    GoTo("Interaction");
    flow->RegisterStateCallback("End", EStateMachineStage::OnEnter, [] { throw std::runtime_error("broken"); });
    flow->RegisterStateCallback("End", EStateMachineStage::OnEnter, [this] { journal.push_back("after the throw"); });
    // The exception passes through TriggerState to the caller and is not swallowed by the
    // dispatch.
    EXPECT_THROW(flow->TriggerState("End"), std::runtime_error);
    EXPECT_EQ(journal.back(), "callback 2 enter End") << "neither later callbacks nor the hook ran";
}

TEST(BaseStateMainFlowWithoutGraph, AnswersFalseAndLogsTheFlowObjectOnATrigger) {
    engine::HeadlessEngine e;
    auto& flow = engine::GameObject::Create("LonelyFlow").AddComponent<TestFlow>();
    e.step(1);
    // Created after the step, so the single error counted below belongs to the trigger alone.
    LogCapture capture;
    EXPECT_TRUE(flow.TriggerState("Introduction"));
    ASSERT_EQ(capture.Count(LogType::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogType::Error, "LonelyFlow"));
    EXPECT_FALSE(flow.IsInState("Entry"));
    EXPECT_FALSE(flow.IsCurrentStateNotManualInteractable());
    EXPECT_EQ(flow.FSMBehaviour(), nullptr);

    // An owner added later is found lazily; before its graph's first update nothing is current.
    auto& owner = flow.gameObject().AddComponent<FiniteStateMachineOwner>();
    // The graph is given no explicit start state; its only node is the one entered on the first
    // update.
    owner.CreateGraph().AddNode<LevelState>("Entry");
    EXPECT_FALSE(flow.IsInState("Entry"));
    e.step(1);
    EXPECT_TRUE(flow.IsInState("Entry"));
}

namespace {

class Listener : public engine::Component, public Codes::FlowMachine::IOnEndEnter, public Codes::FlowMachine::IOnEntryExit {
public:
    ENGINE_TYPE_NAME(Listener)
    void OnEndEnter() override {}
    void OnEntryExit() override {}
};

// Implements a state event without being an engine component, so there is no component whose
// lifetime a queue entry could follow.
struct NotAComponent : Codes::FlowMachine::IOnEndEnter {
    void OnEndEnter() override {}
};

}  // namespace

TEST(SubscribeFlowEvent, QueuesLiveComponentsInOrderByLivenessReference) {
    engine::HeadlessEngine e;
    auto& queue = BaseStateMainFlow::pendingStateEvents();
    queue.clear();
    auto& first = engine::GameObject::Create("First").AddComponent<Listener>();
    auto& second = engine::GameObject::Create("Second").AddComponent<Listener>();
    // The command and the direct static call further down must feed the same queue, in call order.
    SubscribeFlowEventCommand(&first).Execute();
    SubscribeFlowEventCommand(nullptr).Execute();
    BaseStateMainFlow::AddThisToLevelFlow(&second);
    ASSERT_EQ(queue.size(), 2u) << "a null state event is not queued";
    EXPECT_EQ(queue[0].get(), static_cast<IStateEvent*>(&first));
    EXPECT_EQ(queue[1].get(), static_cast<IStateEvent*>(&second));

    engine::Destroy(first.gameObject());
    e.step(1);
    // The dead entry keeps its place in the queue, so whoever reads the queue has to check each
    // reference for null.
    EXPECT_EQ(queue[0].get(), nullptr) << "a destroyed component reads empty, it never dangles";

    NotAComponent plain;
    LogCapture capture;
    BaseStateMainFlow::AddThisToLevelFlow(&plain);
    // Still the emptied first entry and the live second one: the plain object was refused with one
    // error.
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    queue.clear();
}
