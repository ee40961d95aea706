/*
 * Builds small link graphs in memory, starts them and checks what reached the stored link status,
 * the node states and the log. An entry node's connections carry conditions, and where one holds,
 * the target node runs and acts on the link named by its GameLinkId. Most tests start the
 * fixture's graph directly, so results can be read as soon as Start returns. Two tests put a graph
 * on a game object's owner instead and let an engine step start it, which also gives the graph a
 * blackboard and a stop and restart cycle.
 */
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/LinkingSystem/Canvas/GameLinkGraph.h"
#include "Codes/Modules/LinkingSystem/Canvas/GameLinkGraphOwner.h"
#include "Codes/Modules/LinkingSystem/TaskActions/GameLinkTasks.h"
#include "LinkingFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace linking_test {
namespace {

using namespace Codes::Modules::LinkingSystem::Canvas;
using Codes::Modules::LinkingSystem::TaskActions::CheckGameLinkProgress;

// The counter is captured as a raw pointer, so the int must be alive whenever the condition is
// evaluated. It rises on each evaluation, whatever the answer, so a test can tell a condition that
// was checked from a target that ran.
std::unique_ptr<engine::ConditionTask> Always(bool answer, int* checks = nullptr) {
    return std::make_unique<engine::FunctionCondition>([answer, checks](engine::Component*, engine::Blackboard*) {
        if (checks) ++*checks;
        return answer;
    });
}

// The progress is read when the condition is checked, not when it is built, so it sees marks made
// earlier in the same start.
std::unique_ptr<engine::ConditionTask> ProgressIs(int linkId, EGameLinkProgress progress) {
    auto check = std::make_unique<CheckGameLinkProgress>();
    check->GameLinkId = linkId;
    check->TargetProgress = progress;
    return check;
}

class GameLinkGraphTest : public LinkingFixture {
protected:
    GameLinkGraphTest() { graph.SetName("Test Links"); }

    // The link id is set before the node is returned, so a test can connect it at once. The
    // reference points at the node held by the graph, which keeps it usable as a source or target
    // of later joins.
    PrepareGameLinkStatus& Prepare(int id) {
        auto& node = graph.AddNode<PrepareGameLinkStatus>("Prepare " + std::to_string(id));
        node.GameLinkId = id;
        return node;
    }
    OnGameLinkEffected& Effect(int id) {
        auto& node = graph.AddNode<OnGameLinkEffected>("Effect " + std::to_string(id));
        node.GameLinkId = id;
        return node;
    }
    // A failed ASSERT needs a void function and leaves only this helper, not the calling test. In
    // that case the condition is dropped and the test goes on without the connection.
    void Join(engine::Node& from, engine::Node& to, std::unique_ptr<engine::ConditionTask> condition) {
        engine::Connection* c = graph.Connect(from, to);
        ASSERT_NE(c, nullptr);
        c->SetCondition(std::move(condition));
    }

    // The test framework builds a new fixture object for each test, so nodes and connections never
    // carry over from one test to the next.
    GameLinkGraph graph;
};

TEST_F(GameLinkGraphTest, APrepareEntryPreparesItsLinkAtStart) {
    auto& entry = graph.AddNode<GameLinkActionEntry>("Prepare");
    // The condition always holds, so Start itself runs the prepare node. That is why the progress
    // can be checked without an engine step.
    Join(entry, Prepare(1), Always(true));
    ASSERT_TRUE(graph.Start());
    EXPECT_EQ(GameLinkStatus::GetProgress(1), EGameLinkProgress::Prepared);
    EXPECT_TRUE(log().Contains("<color=#00FF00>[Game Link]: Test Links OnGraphStarted</color>"));
}

TEST_F(GameLinkGraphTest, PrepareEntriesRunBeforeEffectEntriesSoOneStartCompletesTheLink) {
    // The effect entry comes first in the node list: entries run by kind, not by list place.
    auto& effectEntry = graph.AddNode<GameLinkEffectEntry>("Effect");
    auto& prepareEntry = graph.AddNode<GameLinkActionEntry>("Prepare");
    // This condition holds only after the prepare entry has done its work. Were the effect entry
    // run first, it would find NotPrepared, skip its target and leave link 1 at Prepared instead
    // of Completed.
    Join(effectEntry, Effect(1), ProgressIs(1, EGameLinkProgress::Prepared));
    Join(prepareEntry, Prepare(1), Always(true));
    ASSERT_TRUE(graph.Start());
    EXPECT_EQ(GameLinkStatus::GetProgress(1), EGameLinkProgress::Completed);
    EXPECT_EQ(Stored("GameLinkStatusMap"),
              R"({"1":{"id":1,"prerequisiteMet":true,"hasEffected":true,"lastEffected":"2026-12-30T14:05:09+08:00"}})");
}

TEST_F(GameLinkGraphTest, FalseConditionsInactiveConnectionsAndSecondStepsRunNothing) {
    auto& entry = graph.AddNode<GameLinkActionEntry>("Prepare");
    // This node needs a name because it serves twice: as a target of the entry and as the source
    // of the connection to link 4.
    auto& two = Prepare(2);
    Join(entry, Prepare(1), Always(false));
    Join(entry, two, Always(true));
    Join(entry, Prepare(3), Always(true));
    // Outgoing connections keep the order of the joins, so index 2 is the one to link 3. Its
    // condition is true, which leaves the inactive flag as the only thing that can hold link 3
    // back.
    entry.outConnections()[2]->SetActive(false);
    Join(two, Prepare(4), Always(true));  // a step beyond the entry's target
    ASSERT_TRUE(graph.Start());
    EXPECT_EQ(GameLinkStatus::GetProgress(1), EGameLinkProgress::NotPrepared);  // condition false
    EXPECT_EQ(GameLinkStatus::GetProgress(2), EGameLinkProgress::Prepared);
    EXPECT_EQ(GameLinkStatus::GetProgress(3), EGameLinkProgress::NotPrepared);  // inactive
    EXPECT_EQ(GameLinkStatus::GetProgress(4), EGameLinkProgress::NotPrepared);  // one step only
}

TEST_F(GameLinkGraphTest, AConnectionWithoutAConditionIsLoggedAndSkipped) {
    auto& entry = graph.AddNode<GameLinkActionEntry>("Prepare");
    // Connect is called directly here because Join would attach a condition.
    ASSERT_NE(graph.Connect(entry, Prepare(1)), nullptr);  // no condition
    // A valid connection after the skipped one shows that the entry goes on with its remaining
    // connections.
    Join(entry, Prepare(2), Always(true));
    ASSERT_TRUE(graph.Start());
    EXPECT_EQ(GameLinkStatus::GetProgress(1), EGameLinkProgress::NotPrepared);
    EXPECT_EQ(GameLinkStatus::GetProgress(2), EGameLinkProgress::Prepared);
    ASSERT_EQ(log().Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log().Contains(engine::LogType::Error,
                               "Test Links (GameLinkGraph): the connection from \"Prepare\" to \"Prepare 1\" has no "
                               "condition and is skipped"));
}

TEST_F(GameLinkGraphTest, AGraphWithoutEntriesLogsAndDoesNothing) {
    // The node has no entry leading to it, so it must not run even though the graph starts.
    Prepare(1);
    ASSERT_TRUE(graph.Start());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, " Test Links OnGraphStarted no GameLinkActionEntry"));
    // The key is tested instead of the progress because GetProgress would itself load the map and
    // write "null" under this key.
    EXPECT_FALSE(HasKey("GameLinkStatusMap"));
}

TEST_F(GameLinkGraphTest, AStateTargetChangesNothing) {
    auto& entry = graph.AddNode<GameLinkActionEntry>("Prepare");
    auto& state = graph.AddNode<GameLinkState>("State");
    Join(entry, state, Always(true));
    ASSERT_TRUE(graph.Start());
    // The state node finishes with Success, unlike an effect node, which stays Running after its
    // work.
    EXPECT_EQ(state.status(), engine::Status::Success);
    ASSERT_NE(state.onActionList(), nullptr);  // made before the first start
    EXPECT_EQ(state.onActionList()->mode, engine::ActionList::Mode::Parallel);
    EXPECT_FALSE(HasKey("GameLinkStatusMap"));
}

TEST_F(GameLinkGraphTest, AnEffectRunsItsActionsOnceAndEndsThemAtOnce) {
    auto& entry = graph.AddNode<GameLinkEffectEntry>("Effect");
    auto& effect = Effect(6);
    Join(entry, effect, Always(true));
    // A list with an action that never ends by itself, and one that ends at once.
    int starts = 0, stops = 0, quick = 0;
    auto list = std::make_unique<engine::ActionList>(engine::ActionList::Mode::Parallel);
    // This action never calls EndAction, so a stop can only come from outside it. The last
    // function counts those stops.
    list->Add<engine::FunctionAction>([&](engine::FunctionAction&) { ++starts; }, nullptr,
                                      [&](engine::FunctionAction&) { ++stops; });
    // This action ends itself inside its own start function, so it needs no outside stop.
    list->Add<engine::FunctionAction>([&](engine::FunctionAction& a) {
        ++quick;
        a.EndAction(true);
    });
    effect.SetOnEffectedList(std::move(list));
    ASSERT_TRUE(graph.Start());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(quick, 1);
    EXPECT_EQ(stops, 1);  // the running action was stopped right away
    // The node's status and its list's running flag are separate: the node stays Running although
    // its list has already been stopped.
    EXPECT_EQ(effect.status(), engine::Status::Running);
    EXPECT_FALSE(effect.onEffectedList()->isRunning());
    // An effect without a met prerequisite still reads as NotPrepared, so the progress can't show
    // that the effect ran. The record's own flag is needed for that.
    EXPECT_EQ(GameLinkStatus::GetProgress(6), EGameLinkProgress::NotPrepared);
    EXPECT_TRUE(GameLinkStatus::GetOrCreateStatus(6)->hasEffected);
}

TEST_F(GameLinkGraphTest, EffectEntriesOfAStoppedGraphOnlyWarn) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Links");
    auto& owner = go.AddComponent<GameLinkGraphOwner>();
    auto& g = owner.CreateGraph();
    g.SetName("Owned Links");
    auto& entry = g.AddNode<GameLinkEffectEntry>("Effect");
    auto& effect = g.AddNode<OnGameLinkEffected>("Effect 2");
    effect.GameLinkId = 2;
    int checks = 0;
    // The counter is followed through the test: 1 after the step starts the graph, 2 after the
    // entries are executed on the stopped graph, 3 after the restart.
    g.Connect(entry, effect)->SetCondition(Always(true, &checks));
    e.step();
    ASSERT_TRUE(owner.isRunning());
    EXPECT_EQ(checks, 1);
    owner.StopBehaviour();
    // The marker replaces the stored JSON, so a mark made after the stop would show up by
    // overwriting it.
    Store().SetString("GameLinkStatusMap", "untouched");
    owner.ExecuteEffectEntries();
    EXPECT_EQ(checks, 2);  // the condition is still checked
    EXPECT_EQ(Stored("GameLinkStatusMap"), "untouched");
    EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                               "Tried to EnterState on an FSM that was not running,Execution,Owned Links (GameLinkGraph)"));
    // Starting again evaluates every entry again.
    owner.StartBehaviour();
    EXPECT_EQ(checks, 3);
}

TEST_F(GameLinkGraphTest, LinkIdsReadFromTheBlackboardAndAMissingOneIsAnError) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Links");
    auto& owner = go.AddComponent<GameLinkGraphOwner>();
    owner.blackboard().AddVariable<int>("LinkId", 12);
    auto& g = owner.CreateGraph();
    g.SetName("Bound Links");
    auto& entry = g.AddNode<GameLinkActionEntry>("Prepare");
    auto& bound = g.AddNode<PrepareGameLinkStatus>("Bound");
    // A bound parameter holds a variable name that is looked up on the owner's blackboard, here
    // giving link id 12.
    bound.GameLinkId = engine::BBParameter<int>::Bound("LinkId");
    auto& missing = g.AddNode<PrepareGameLinkStatus>("Missing");
    missing.GameLinkId = engine::BBParameter<int>::Bound("NoSuchId");
    auto& unset = g.AddNode<PrepareGameLinkStatus>("Unset");
    // The three targets hang on one entry with true conditions, so each is tried in the same
    // start. "Unset" still reports its own error after "Missing" has failed, so one failing target
    // doesn't end the run.
    g.Connect(entry, bound)->SetCondition(Always(true));
    g.Connect(entry, missing)->SetCondition(Always(true));
    g.Connect(entry, unset)->SetCondition(Always(true));
    e.step();
    EXPECT_EQ(GameLinkStatus::GetProgress(12), EGameLinkProgress::Prepared);
    EXPECT_EQ(missing.status(), engine::Status::Failure);
    EXPECT_EQ(unset.status(), engine::Status::Failure);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "\"Missing\" of Bound Links (GameLinkGraph): GameLinkId names "
                                                       "the blackboard variable \"NoSuchId\", which is missing"));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "\"Unset\" of Bound Links (GameLinkGraph): GameLinkId is not set"));
    EXPECT_EQ(GameLinkStatus::GameLinkStatusMap->size(), 1u);  // no link 0 was made up
}

TEST_F(GameLinkGraphTest, NodesFollowTheLinkGraphRules) {
    auto& entry = graph.AddNode<GameLinkActionEntry>("Prepare");
    auto& target = Prepare(1);
    // Adding an entry doesn't make it the prime node, and setting one is refused, so a start
    // relies on the entry nodes alone.
    EXPECT_EQ(graph.primeNode(), nullptr);
    EXPECT_FALSE(graph.SetPrimeNode(&entry));
    engine::Connection* c = graph.Connect(entry, target);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<GameLinkDataConnection*>(c), nullptr);
    // A link connection carries a condition; an action is refused with an exception, not ignored.
    EXPECT_THROW(c->SetTask(std::make_unique<engine::FunctionAction>(nullptr)), std::invalid_argument);
    // A node can't connect to itself, and the refusal is a null result without an exception.
    // Callers that build graphs must check for it.
    EXPECT_EQ(graph.Connect(entry, entry), nullptr);
    EXPECT_NE(graph.Connect(target, entry), nullptr);  // any number in and out, back included
    // A plain engine node is outside the node types a link graph takes, and AddNode throws for it.
    struct OtherNode : engine::Node {};
    EXPECT_THROW(graph.AddNode<OtherNode>("Other"), std::invalid_argument);
    EXPECT_FALSE(graph.requiresAgent());
    EXPECT_TRUE(graph.allowBlackboardOverrides());
}

}  // namespace
}  // namespace linking_test
