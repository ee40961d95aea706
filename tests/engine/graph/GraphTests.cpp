/*
 * Tests graphs of nodes and connections, the condition and action tasks used with them, and the
 * component that runs a graph in a scene. Small test classes write their hooks into a shared
 * journal, so a test can compare the exact order of calls. WalkGraph drives the nodes: an update
 * executes the current node, and a finished node hands over through a connection whose condition
 * holds. The action lists are tested without a graph by calling Execute repeatedly, each call
 * standing for one frame. The owner test leaves starting, updating, pausing and stopping to the
 * engine's frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/graph/Graph.h"
#include "engine/graph/GraphOwner.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A node that records its hooks and reports the status it is told to.
class StepNode : public Node {
public:
    // The journal is borrowed, not owned, so it has to outlive the node. The tests declare it
    // before the graph for that reason.
    explicit StepNode(Journal* journal) : journal_(journal) {}
    const char* TypeName() const override { return "StepNode"; }

    // What the next execution reports. Running by default, which keeps the walker on this node
    // until a test changes it.
    Status next = Status::Running;
    int executions = 0;
    // The arguments of the latest execution, kept so that tests can check what was passed down.
    Component* seenAgent = nullptr;
    Blackboard* seenBlackboard = nullptr;

protected:
    Status OnExecute(Component* agent, Blackboard* blackboard) override {
        ++executions;
        seenAgent = agent;
        seenBlackboard = blackboard;
        journal_->push_back("execute " + name());
        return next;
    }
    void OnReset() override { journal_->push_back("reset " + name()); }
    void OnValidate() override { journal_->push_back("validate " + name()); }
    void OnGraphStarted() override { journal_->push_back("node started " + name()); }
    void OnGraphStopped() override { journal_->push_back("node stopped " + name()); }
    void OnGraphPaused() override { journal_->push_back("node paused " + name()); }
    void OnGraphUnpaused() override { journal_->push_back("node unpaused " + name()); }

private:
    Journal* journal_;
};

// A node that may never be the start node.
class SideNode : public StepNode {
public:
    using StepNode::StepNode;
    // Makes SetPrimeNode refuse this node.
    bool allowAsPrime() const override { return false; }
    // A second outgoing connection is refused.
    int maxOutConnections() const override { return 1; }
};

// A small walker: on every update it executes its current node (the start node at first);
// once that node is no longer running, it follows the first active outgoing connection whose
// condition holds (or that has none).
class WalkGraph : public Graph {
public:
    explicit WalkGraph(Journal* journal) : journal_(journal) {}
    const char* TypeName() const override { return "WalkGraph"; }

    // The node the next update executes; null until the graph has started.
    Node* current = nullptr;
    // Reported through requiresAgent; when set, a start without an agent is refused.
    bool needAgent = false;

    bool requiresAgent() const override { return needAgent; }

protected:
    void OnGraphInitialize() override { journal_->push_back("initialize"); }
    void OnGraphStarted() override {
        // Records isRunning as well, to show that the flag is already set when this hook runs.
        journal_->push_back(std::string("started running=") + (isRunning() ? "yes" : "no"));
        // Set on every start, so a graph that was stopped halfway begins again at its start node.
        current = primeNode();
        for (Node* n : allNodes())
            for (Connection* c : n->outConnections())
                if (c->condition()) c->condition()->Enable(agent(), &blackboard());
    }
    void OnGraphUpdate() override {
        journal_->push_back("update");
        if (!current) return;
        // Success and Failure both count as finished; nothing but Running holds the walker back.
        if (current->Execute(agent(), &blackboard()) == Status::Running) return;
        for (Connection* c : current->outConnections()) {
            // Skipped before its condition is looked at, so an inactive connection keeps its old
            // status.
            if (!c->isActive()) continue;
            if (c->condition() && !c->condition()->Check(agent(), &blackboard())) {
                // Marks the connection as refused and tries the next. If none passes, current
                // stays as it is and the same node is executed again in the next update.
                c->SetStatus(Status::Failure);
                continue;
            }
            c->SetStatus(Status::Success);
            // false keeps the reset to this node; a recursive one would also reach the nodes
            // behind it, including the one about to become current.
            current->Reset(false);
            // The new node is not executed here but in the next update, so one update executes at
            // most one node.
            current = &c->targetNode();
            return;
        }
    }
    // The flag is expected to be off already when this hook runs.
    void OnGraphStopped() override { journal_->push_back(std::string("stopped running=") + (isRunning() ? "yes" : "no")); }
    void OnGraphPaused() override { journal_->push_back("paused"); }
    void OnGraphUnpaused() override { journal_->push_back("unpaused"); }

private:
    Journal* journal_;
};

// A condition that records enable and disable and answers what it is told to.
class FlagCondition : public ConditionTask {
public:
    // Takes a pointer to the flag, so a test can change the answer after the condition has been
    // handed over to a connection.
    FlagCondition(bool* flag, Journal* journal, std::string name) : flag_(flag), journal_(journal), name_(std::move(name)) {}

protected:
    void OnEnable() override { journal_->push_back("enable " + name_); }
    void OnDisable() override { journal_->push_back("disable " + name_); }
    bool OnCheck() override { return *flag_; }

private:
    bool* flag_;
    Journal* journal_;
    std::string name_;
};

// An action that ends itself after a number of executions (0: at its start).
class CountAction : public ActionTask {
public:
    // executions is the number of updates needed after the start. With 2, the start leaves
    // remaining_ at 1, the first update at 0, and the second update ends the action.
    CountAction(int executions, bool success, Journal* journal, std::string name)
        : left_(executions), success_(success), journal_(journal), name_(std::move(name)) {}

    // How often each hook ran; they keep counting when the action is started again.
    int starts = 0, updates = 0, stops = 0, pauses = 0;

protected:
    void OnExecute() override {
        ++starts;
        // Reloads the counter, so an action that runs a second time takes as long as the first
        // time.
        remaining_ = left_;
        Tick();
    }
    void OnUpdate() override {
        ++updates;
        Tick();
    }
    // Runs after the action ended by itself and also when a list ends it early. In the second case
    // the journal has a "stop" without an "end".
    void OnStop() override {
        ++stops;
        journal_->push_back("stop " + name_);
    }
    void OnPause() override { ++pauses; }

private:
    void Tick() {
        // Compares first and decrements afterwards, which is why a count of 0 ends within
        // OnExecute.
        if (remaining_-- <= 0) {
            // Written before EndAction, because EndAction leads to OnStop; the journal then reads
            // "end" before "stop".
            journal_->push_back("end " + name_);
            EndAction(success_);
        }
    }
    int left_;
    int remaining_ = 0;
    bool success_;
    Journal* journal_;
    std::string name_;
};

}  // namespace

// ---------------------------------------------------------------- graph lifecycle

TEST(Graph, StartsAtItsPrimeNodeAndCallsItsHooksInOrder) {
    Journal log;
    WalkGraph g(&log);
    g.SetName("Walk");
    auto& a = g.AddNode<StepNode>("A", &log);
    auto& b = g.AddNode<StepNode>("B", &log);
    g.Connect(a, b);
    ASSERT_EQ(g.primeNode(), &a) << "the first node becomes the start node";
    // A finishes on its first execution. B keeps the default Running, so it is still active when
    // the graph stops.
    a.next = Status::Success;

    ASSERT_TRUE(g.Start());
    g.UpdateGraph(0.5f);  // executes A, which finishes and hands over to B
    g.UpdateGraph(0.5f);  // executes B
    g.Stop(true);

    // On a start the nodes hear of it before the graph's own hook; on a stop the graph comes
    // first. "reset A" appears at the hand-over and not again at the end, because A is resting by
    // then; the stop resets just B.
    Journal expected = {"validate A",   "validate B",   "initialize", "node started A", "node started B",
                        "started running=yes", "update", "execute A", "reset A",    "update",
                        "execute B",    "stopped running=no", "node stopped A", "node stopped B", "reset B"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(g.isRunning());
    EXPECT_EQ(b.status(), Status::Resting) << "a stop resets every node";

    // Initialise and validate happen once per graph instance.
    log.clear();
    ASSERT_TRUE(g.Start());
    // The second start adds neither "validate" nor "initialize" entries.
    EXPECT_EQ(log, (Journal{"node started A", "node started B", "started running=yes"}));
}

TEST(Graph, StopCallsTheFinishCallbackWithTheSuccessFlagOnce) {
    Journal log;
    WalkGraph g(&log);
    g.AddNode<StepNode>("A", &log);
    std::vector<bool> results;
    // Started without an agent, which WalkGraph allows unless needAgent is set.
    g.Start(nullptr, nullptr, [&](bool ok) { results.push_back(ok); });
    g.Stop(false);
    g.Stop(true);  // not running any more: nothing
    // A second callback would have added a true, so a single false shows that the first stop alone
    // reported.
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST(Graph, RefusesToStartWithoutWhatItRequires) {
    Journal log;
    LogCapture capture;
    // Has no nodes at all, hence no start node.
    WalkGraph noPrime(&log);
    noPrime.SetName("Empty");
    EXPECT_FALSE(noPrime.Start());
    EXPECT_TRUE(capture.Contains(LogType::Error, "Graph 'Empty' (WalkGraph) needs a start node"));

    WalkGraph needsAgent(&log);
    needsAgent.SetName("Agentless");
    needsAgent.needAgent = true;
    // Gives the graph a start node, so the missing agent is the one thing left to refuse.
    needsAgent.AddNode<StepNode>("A", &log);
    EXPECT_FALSE(needsAgent.Start());
    EXPECT_TRUE(capture.Contains(LogType::Error, "Graph 'Agentless' (WalkGraph) needs an agent"));
    EXPECT_FALSE(needsAgent.isRunning());
    EXPECT_FALSE(needsAgent.hasInitialized()) << "a refused start initialises nothing";
}

TEST(Graph, PauseStopsUpdatesAndStartResumes) {
    Journal log;
    WalkGraph g(&log);
    auto& a = g.AddNode<StepNode>("A", &log);
    g.Start();
    log.clear();
    g.Pause();
    // Goes by without effect: A is not executed and the second is not added to the elapsed time.
    g.UpdateGraph(1.0f);
    EXPECT_EQ(a.executions, 0);
    EXPECT_TRUE(g.isRunning());
    EXPECT_TRUE(g.isPaused());
    // On a paused graph Start resumes instead of starting over: the journal shows "unpaused" and
    // no "started".
    g.Start();
    g.UpdateGraph(1.0f);
    EXPECT_EQ(log, (Journal{"paused", "node paused A", "unpaused", "node unpaused A", "update", "execute A"}));
    EXPECT_FLOAT_EQ(g.elapsedTime(), 1.0f) << "paused time does not count";
}

TEST(Graph, MainThreadWorkRunsAtOnceOnTheMainThreadAndLaterFromOthers) {
    HeadlessEngine e;
    Journal log;
    WalkGraph g(&log);
    g.AddNode<StepNode>("A", &log);
    int ran = 0;
    g.RunOnMainThread([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "on the main thread the work runs inside the call";

    std::thread other([&] { g.RunOnMainThread([&] { ++ran; }); });
    // Joined before ran is read, so the request has certainly been made and the two threads do not
    // touch ran at the same time.
    other.join();
    EXPECT_EQ(ran, 1) << "from another thread it waits for the main thread";
    // Starting the graph on the main thread also runs the work that was waiting.
    g.Start();
    EXPECT_EQ(ran, 2);
}

// ---------------------------------------------------------------- nodes and connections

TEST(Node, ExecuteStoresTheHookStatusAndResetSkipsRestingNodes) {
    Journal log;
    WalkGraph g(&log);
    auto& a = g.AddNode<StepNode>("A", &log);
    auto& b = g.AddNode<StepNode>("B", &log);
    g.Connect(a, b);
    g.Connect(b, a);  // a cycle: the recursive reset must still end
    Blackboard bb;

    EXPECT_EQ(a.status(), Status::Resting);
    a.Reset();
    EXPECT_TRUE(log.empty()) << "a resting node is not reset";

    a.next = Status::Failure;
    // The node is executed directly; the graph was never started, and a node does not need that to
    // run and store its status.
    EXPECT_EQ(a.Execute(nullptr, &bb), Status::Failure);
    EXPECT_EQ(a.status(), Status::Failure);
    EXPECT_EQ(a.seenBlackboard, &bb);
    b.next = Status::Running;
    b.Execute(nullptr, &bb);
    log.clear();
    // A is put to rest first, then B. The way back from B finds A resting and ends there, so each
    // node appears once in the journal.
    a.Reset(true);
    EXPECT_EQ(log, (Journal{"reset A", "reset B"}));
    EXPECT_EQ(a.status(), Status::Resting);
    EXPECT_EQ(b.status(), Status::Resting);

    a.Execute(nullptr, &bb);
    b.Execute(nullptr, &bb);
    log.clear();
    // Without recursion the connected B keeps its status.
    a.Reset(false);
    EXPECT_EQ(log, (Journal{"reset A"}));
    EXPECT_EQ(b.status(), Status::Running);
}

TEST(Node, ElapsedTimeCountsGraphTimeWhileRunning) {
    Journal log;
    WalkGraph g(&log);
    auto& a = g.AddNode<StepNode>("A", &log);
    g.Start();
    g.UpdateGraph(0.25f);  // A starts running at graph time 0.25
    g.UpdateGraph(0.5f);
    // The graph's clock is at 0.75 and A started at 0.25, which makes 0.5.
    EXPECT_FLOAT_EQ(a.elapsedTime(), 0.5f);
    a.next = Status::Success;
    g.UpdateGraph(0.25f);
    g.UpdateGraph(1.0f);  // A finished: its time stands
    // A finished at graph time 1.0, so its time is 1.0 - 0.25 = 0.75. Having no outgoing
    // connection, it stays current and is executed again in the last update, but reports Success
    // and not Running, so the time does not grow.
    EXPECT_FLOAT_EQ(a.elapsedTime(), 0.75f);
}

TEST(Connection, AConditionListGatesTheConnection) {
    Journal log;
    WalkGraph g(&log);
    auto& a = g.AddNode<StepNode>("A", &log);
    auto& b = g.AddNode<StepNode>("B", &log);
    // A finishes in every update, so each update tries the connection anew.
    a.next = Status::Success;
    Connection* ab = g.Connect(a, b);
    ASSERT_NE(ab, nullptr);
    bool first = false, second = false;
    auto list = std::make_unique<ConditionList>();
    list->Add<FlagCondition>(&first, &log, "first");
    list->Add<FlagCondition>(&second, &log, "second");
    // The connection takes over the list; the test steers it from here on through the two flags.
    ab->SetCondition(std::move(list));

    g.Start();
    EXPECT_EQ(log.back(), "enable second") << "enabling the list enables each of its conditions";
    // Covers each combination in which at least one flag is false; the one left over follows after
    // the loop.
    for (auto [f, s] : {std::pair{false, false}, {true, false}, {false, true}}) {
        first = f;
        second = s;
        g.UpdateGraph(0.1f);
        EXPECT_EQ(g.current, &a) << "the list holds only when all its conditions hold";
        EXPECT_EQ(ab->status(), Status::Failure);
    }
    first = second = true;
    g.UpdateGraph(0.1f);
    EXPECT_EQ(g.current, &b);
    EXPECT_EQ(ab->status(), Status::Success);

    log.clear();
    ab->condition()->Disable();
    // The list is disabled in the same order in which its conditions were added.
    EXPECT_EQ(log, (Journal{"disable first", "disable second"}));
}

TEST(Connection, InactiveConnectionsAreSkipped) {
    Journal log;
    WalkGraph g(&log);
    auto& a = g.AddNode<StepNode>("A", &log);
    auto& b = g.AddNode<StepNode>("B", &log);
    auto& c = g.AddNode<StepNode>("C", &log);
    a.next = Status::Success;
    // This connection comes first and has no condition, so the walker would take it to B if it
    // were active.
    g.Connect(a, b)->SetActive(false);
    g.Connect(a, c);
    g.Start();
    g.UpdateGraph(0.1f);
    EXPECT_EQ(g.current, &c);
}

TEST(Connection, TheTaskSlotTakesOnlyConditions) {
    Journal log;
    WalkGraph g(&log);
    auto& a = g.AddNode<StepNode>("A", &log);
    auto& b = g.AddNode<StepNode>("B", &log);
    Connection* ab = g.Connect(a, b);
    bool flag = true;
    ab->SetTask(std::make_unique<FlagCondition>(&flag, &log, "c"));
    EXPECT_NE(dynamic_cast<FlagCondition*>(ab->task()), nullptr);
    // An action is a task as well, so the slot's parameter type accepts it and the check has to
    // happen at run time.
    EXPECT_THROW(ab->SetTask(std::make_unique<CountAction>(0, true, &log, "x")), std::invalid_argument);
    EXPECT_NE(ab->condition(), nullptr) << "a refused task leaves the slot as it was";
}

TEST(Connection, GraphRulesRefuseConnectionsWithAWarning) {
    Journal log;
    LogCapture capture;
    WalkGraph g(&log);
    g.SetName("Rules");
    auto& a = g.AddNode<StepNode>("A", &log);
    auto& side = g.AddNode<SideNode>("S", &log);
    auto& b = g.AddNode<StepNode>("B", &log);

    // A node cannot be connected to itself.
    EXPECT_EQ(g.Connect(a, a), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Graph 'Rules': cannot connect 'A' to 'A'"));
    EXPECT_NE(g.Connect(side, a), nullptr);
    // The connection to A has already used up the one that SideNode allows.
    EXPECT_EQ(g.Connect(side, b), nullptr) << "S may have one outgoing connection";
    EXPECT_FALSE(g.SetPrimeNode(&side));
    EXPECT_EQ(g.primeNode(), &a);

    WalkGraph other(&log);
    auto& foreign = other.AddNode<StepNode>("F", &log);
    // The target belongs to another graph, so the connection is refused.
    EXPECT_EQ(g.Connect(a, foreign), nullptr);
    // Refused attempts leave no trace on either end: A has just the incoming connection from S.
    EXPECT_EQ(a.outConnections().size(), 0u);
    EXPECT_EQ(side.outConnections().size(), 1u);
    EXPECT_EQ(a.inConnections().size(), 1u);
}

// ---------------------------------------------------------------- action lists

TEST(ActionList, ParallelFinishesWhenAllActionsHaveFinished) {
    Journal log;
    ActionList list(ActionList::Mode::Parallel);
    auto& quick = list.Add<CountAction>(0, true, &log, "quick");
    auto& slow = list.Add<CountAction>(2, true, &log, "slow");
    auto& mid = list.Add<CountAction>(1, true, &log, "mid");

    // One call stands for one frame. quick ends in this call, mid in the second and slow in the
    // third, and the list finishes with the slowest.
    EXPECT_EQ(list.Execute(nullptr, nullptr), Status::Running);
    EXPECT_EQ(log, (Journal{"end quick", "stop quick"})) << "all actions start in the first call";
    EXPECT_EQ(slow.starts, 1);
    EXPECT_EQ(mid.starts, 1);
    EXPECT_EQ(list.Execute(nullptr, nullptr), Status::Running);
    EXPECT_EQ(list.Execute(nullptr, nullptr), Status::Success);
    EXPECT_EQ(quick.starts, 1) << "a finished action is not run again while the list runs";
    EXPECT_EQ(quick.updates, 0);
    EXPECT_EQ(slow.updates, 2);
    EXPECT_EQ(mid.updates, 1);
}

TEST(ActionList, ParallelFailsWhenOneFailedButWaitsForTheOthers) {
    Journal log;
    ActionList list(ActionList::Mode::Parallel);
    list.Add<CountAction>(0, false, &log, "fails");
    list.Add<CountAction>(1, true, &log, "works");
    // The failure is kept but not reported yet, because "works" needs another call. The second
    // call ends it and the list then reports Failure.
    EXPECT_EQ(list.Execute(nullptr, nullptr), Status::Running);
    EXPECT_EQ(list.Execute(nullptr, nullptr), Status::Failure);
}

TEST(ActionList, SequentialRunsInOrderAndStopsAtAFailure) {
    Journal log;
    ActionList list(ActionList::Mode::Sequential);
    list.Add<CountAction>(1, true, &log, "one");
    list.Add<CountAction>(0, true, &log, "two");
    auto& three = list.Add<CountAction>(0, false, &log, "three");
    auto& four = list.Add<CountAction>(0, true, &log, "four");
    EXPECT_EQ(list.Execute(nullptr, nullptr), Status::Running);
    // A single call can run several actions: "one" ends on its update, "two" starts and ends at
    // once, and "three" starts and fails. "four" is never reached.
    EXPECT_EQ(list.Execute(nullptr, nullptr), Status::Failure);
    EXPECT_EQ(three.starts, 1);
    EXPECT_EQ(four.starts, 0);
    EXPECT_EQ(log, (Journal{"end one", "stop one", "end two", "stop two", "end three", "stop three"}));
}

TEST(ActionList, EmptyListSucceedsAtOnceAndEndStopsRunningActions) {
    Journal log;
    ActionList empty(ActionList::Mode::Parallel);
    // With nothing to wait for, an empty list must not stay Running.
    EXPECT_EQ(empty.Execute(nullptr, nullptr), Status::Success);

    ActionList list(ActionList::Mode::Parallel);
    auto& done = list.Add<CountAction>(0, true, &log, "done");
    auto& running = list.Add<CountAction>(5, true, &log, "running");
    list.Execute(nullptr, nullptr);
    list.Pause();
    EXPECT_EQ(running.pauses, 1);
    EXPECT_EQ(done.pauses, 0) << "only running actions hear the pause";
    // Ending the list early ends the actions that still run, with the same result. The finished
    // action is not stopped a second time, as its count of 1 shows.
    list.EndAction(false);
    EXPECT_EQ(list.status(), Status::Failure);
    EXPECT_EQ(running.status(), Status::Failure);
    EXPECT_EQ(running.stops, 1);
    EXPECT_EQ(done.stops, 1);
    // The next execution starts the list (and its actions) again.
    EXPECT_EQ(list.Execute(nullptr, nullptr), Status::Running);
    // The list's second run starts the action from the beginning.
    EXPECT_EQ(running.starts, 2);
}

TEST(ActionTask, ParametersAreBoundToTheBlackboardOfEachCall) {
    struct Writer : ActionTask {
        // Registering lets Execute bind the parameter to the blackboard of the call before
        // OnExecute uses it. target is declared further down but is already built when the
        // constructor's body runs.
        Writer() { RegisterParameter(target); }
        BBParameter<int> target = BBParameter<int>::Bound("Score");
        void OnExecute() override {
            target.SetValue(target.value() + 1);
            EndAction(true);
        }
    };
    Blackboard one, two;
    one.SetValue("Score", 10);
    Writer w;
    w.Execute(nullptr, &one);
    // The first call ended the action, so this one starts it again, now with the other blackboard.
    // A binding kept from the first call would have made its score 12.
    w.Execute(nullptr, &two);
    EXPECT_EQ(one.GetValue<int>("Score"), 11);
    EXPECT_EQ(two.GetValue<int>("Score"), 1) << "a missing variable reads 0 and is added by the write";
}

// ---------------------------------------------------------------- owner

TEST(GraphOwner, StartsItsGraphWhenItStartsAndUpdatesItEveryFrame) {
    HeadlessEngine e;
    Journal log;
    auto& go = GameObject::Create("Owner");
    auto& owner = go.AddComponent<GraphOwnerOf<WalkGraph>>();
    // The journal is passed on to WalkGraph's constructor.
    WalkGraph& g = owner.CreateGraph(&log);
    // The graph would refuse to start without an agent, so its running below shows that the owner
    // passes itself.
    g.needAgent = true;
    auto& a = g.AddNode<StepNode>("A", &log);
    EXPECT_FALSE(g.isRunning()) << "nothing runs before the owner starts";

    e.step(1);
    EXPECT_TRUE(g.isRunning());
    EXPECT_EQ(g.agent(), &owner);
    EXPECT_EQ(&g.blackboard(), &owner.blackboard());
    EXPECT_EQ(a.executions, 1) << "the first frame starts and updates the graph";
    EXPECT_EQ(a.seenAgent, &owner);
    // Two more frames make two more executions: 1 + 2 = 3.
    e.step(2);
    EXPECT_EQ(a.executions, 3);

    // Disabling pauses the graph rather than stopping it, so the count stays at 3 and goes on from
    // there once the owner is enabled again.
    owner.SetEnabled(false);
    e.step(2);
    EXPECT_TRUE(g.isPaused());
    EXPECT_EQ(a.executions, 3);
    owner.SetEnabled(true);
    e.step(1);
    EXPECT_FALSE(g.isPaused());
    EXPECT_EQ(a.executions, 4);

    log.clear();
    Destroy(go);
    e.step(1);
    // Looks for one entry instead of comparing the whole journal, because the nodes' own stop and
    // reset hooks write to it too.
    EXPECT_NE(std::find(log.begin(), log.end(), "stopped running=no"), log.end()) << "destroying the owner stops it";
}
