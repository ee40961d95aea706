/*
 * Checks how an action sequence walks its list of nodes: each update adds time, a node whose wait
 * is over is handed to the worker, and an update past the last node completes the run. The Seq
 * tests use a minimal node and a worker that records ids, while OnStepAction and OnCompleteAction
 * record what the sequence reports. The later tests put real talk and car nodes through the same
 * machinery. Most behaviour hangs on state that outlives a run: the current index, the elapsed
 * time, the executed mark on each node and the completion action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "Codes/Levels/Common/Sequence/Sequences/DefaultCarSequenceWorker.h"
#include "Codes/Levels/Common/Sequence/Sequences/InActionTalkUnit.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/core/Format.h"

using namespace Codes::Levels::Common::Sequence::Base;
using namespace Codes::Levels::Common::Sequence::Sequences;

namespace {

// Smallest node that can be performed. ExecuteWith asks the worker whether it handles Step nodes
// and calls back with the concrete type; a null worker or one of another kind fails the cast, and
// this node then does nothing.
struct Step : BaseSequenceItemData {
    int id = 0;
    void ExecuteWith(ISequenceWorkerBase* worker) override {
        if (auto* w = dynamic_cast<ISequenceWorker<Step>*>(worker)) w->OnSequenceItemDataExecute(*this);
    }
};

// Records the ids it was asked to perform, in order. Comparing ran with the fixture's stepped list
// separates nodes that were performed from nodes that were merely passed.
struct Worker : ISequenceWorker<Step> {
    std::vector<int> ran;
    void OnSequenceItemDataExecute(Step& s) override { ran.push_back(s.id); }
};

struct Seq : ::testing::Test {
    BaseActionSequence<Step> seq;
    std::shared_ptr<Worker> worker = std::make_shared<Worker>();
    std::vector<int> stepped;
    int completed = 0;

    // Nodes are held by shared pointer, so a test can still reach one through seq.nodes and reset
    // it between runs.
    void Add(int id, float wait) {
        auto s = std::make_shared<Step>();
        s->id = id;
        s->WaitDuration = wait;
        seq.nodes.push_back(s);
    }
    void SetUp() override {
        seq.OnStepAction = [this](Step& s) { stepped.push_back(s.id); };
        seq.OnCompleteAction = [this] { ++completed; };
    }
};

}  // namespace

TEST_F(Seq, StartDelayCountsDownWithoutCarryingOver) {
    seq.startDelay = 1.0f;
    Add(1, 0.5f);
    seq.StartSequence(worker);
    // The three updates total 1.2 against a delay of 1, and the extra 0.2 is dropped. Were it
    // carried over, the fourth update would reach 0.2 + 0.4 = 0.6 and run the node too early;
    // instead it stands at 0.4, and the fifth brings 0.8, past the wait of 0.5.
    for (int i = 0; i < 3; ++i) seq.UpdateSequence(0.4f);
    EXPECT_EQ(seq.ActionItemTickTime, 0.0f) << "three updates only count the delay down";
    seq.UpdateSequence(0.4f);
    EXPECT_FLOAT_EQ(seq.ActionItemTickTime, 0.4f);
    EXPECT_TRUE(worker->ran.empty());
    seq.UpdateSequence(0.4f);
    EXPECT_EQ(worker->ran, std::vector<int>{1});
}

TEST_F(Seq, NodesWithoutWaitRunOnePerUpdateAndTheEndComesOneUpdateLater) {
    Add(1, 0.0f);
    // A negative wait counts as already over, just like zero.
    Add(2, -1.0f);
    seq.StartSequence(worker);
    seq.UpdateSequence(0.01f);
    EXPECT_EQ(worker->ran, std::vector<int>{1});
    seq.UpdateSequence(0.01f);
    EXPECT_EQ(worker->ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(completed, 0);
    // Both nodes are done, so this update finds none left: it completes the run and puts the index
    // back to 0.
    seq.UpdateSequence(0.01f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(seq.IsCompleted());
    EXPECT_FALSE(seq.IsRunning());
    EXPECT_EQ(seq.CurrentActionItemIndex, 0);
    seq.UpdateSequence(0.01f);
    EXPECT_EQ(completed, 1) << "told once; the action is cleared";
    EXPECT_EQ(stepped, (std::vector<int>{1, 2}));
}

TEST_F(Seq, StartWhileRunningKeepsTheFirstWorker) {
    Add(1, 0.0f);
    seq.StartSequence(worker);
    auto other = std::make_shared<Worker>();
    // The sequence is already running, so this start is ignored and its worker is not taken.
    seq.StartSequence(other);
    seq.UpdateSequence(0.1f);
    EXPECT_EQ(worker->ran, std::vector<int>{1});
    EXPECT_TRUE(other->ran.empty());
}

TEST_F(Seq, ReplayRunsTheCurrentNodeAgainAfterItsFullWait) {
    Add(1, 0.0f);
    Add(2, 1.0f);
    seq.StartSequence(worker);
    seq.UpdateSequence(0.1f);  // 1 runs
    seq.UpdateSequence(0.6f);
    // Replay sets the elapsed time of the current node back to 0. Without it the next update would
    // reach 0.6 + 0.6 = 1.2 and run node 2 at once; with it that takes two more updates.
    seq.ReplayCurrentNode();
    EXPECT_EQ(seq.ActionItemTickTime, 0.0f);
    seq.UpdateSequence(0.6f);
    EXPECT_EQ(worker->ran, std::vector<int>{1});
    seq.UpdateSequence(0.6f);
    EXPECT_EQ(worker->ran, (std::vector<int>{1, 2}));
}

TEST_F(Seq, RestartWithoutResetStepsThroughButRunsNothingAgain) {
    Add(1, 0.0f);
    Add(2, 0.0f);
    seq.StartSequence(worker);
    for (int i = 0; i < 3; ++i) seq.UpdateSequence(0.1f);
    ASSERT_TRUE(seq.IsCompleted());
    // The nodes keep their executed mark from the first run. The second run still reports each of
    // them through OnStepAction but does not hand them to the worker, until ResetNodes clears the
    // marks.
    seq.StartSequence(worker);
    for (int i = 0; i < 3; ++i) seq.UpdateSequence(0.1f);
    EXPECT_EQ(worker->ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(stepped, (std::vector<int>{1, 2, 1, 2}));
    seq.ResetNodes();
    seq.StartSequence(worker);
    for (int i = 0; i < 3; ++i) seq.UpdateSequence(0.1f);
    EXPECT_EQ(worker->ran, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(Seq, PauseHoldsAndResumeGoesOn) {
    Add(1, 0.5f);
    seq.StartSequence(worker);
    bool told = false;
    // The callback is called within Pause itself, before any further update.
    seq.Pause([&] { told = true; });
    EXPECT_TRUE(told);
    // Twice the node's wait, yet nothing runs, because a paused sequence ignores updates.
    seq.UpdateSequence(1.0f);
    EXPECT_TRUE(worker->ran.empty());
    seq.Resume();
    seq.UpdateSequence(1.0f);
    EXPECT_EQ(worker->ran, std::vector<int>{1});
}

// Resuming a sequence that was never started would run its nodes without a worker: it is
// refused with a warning and the sequence stays idle; `then` still runs.
TEST_F(Seq, ResumeOfANeverStartedSequenceIsRefused) {
    engine::LogCapture log;
    Add(1, 0.0f);
    bool told = false;
    seq.Resume([&] { told = true; });
    EXPECT_TRUE(told);
    EXPECT_FALSE(seq.IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "never started"));
    seq.UpdateSequence(0.1f);
    EXPECT_TRUE(stepped.empty());
    EXPECT_FALSE(seq.IsCompleted());
}

// A completed sequence has its worker: Resume runs it again from the first node (index back
// at 0), performing only the nodes that were reset.
TEST_F(Seq, ResumeAfterCompletionRunsOnFromTheIndex) {
    Add(1, 0.0f);
    Add(2, 0.0f);
    seq.StartSequence(worker);
    for (int i = 0; i < 3; ++i) seq.UpdateSequence(0.1f);
    ASSERT_TRUE(seq.IsCompleted());
    // Node 1 keeps its executed mark, so the resumed run steps over it and performs node 2 alone.
    // That is why ran gains one entry while stepped gains two.
    seq.nodes[1]->ResetExecuted();
    seq.Resume();
    EXPECT_TRUE(seq.IsRunning());
    for (int i = 0; i < 3; ++i) seq.UpdateSequence(0.1f);
    EXPECT_EQ(worker->ran, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(stepped, (std::vector<int>{1, 2, 1, 2}));
}

// The completion action is cleared before it is called: one that sets a new completion keeps
// it, and the new one is told at the end of the next run (not at once, not twice).
TEST_F(Seq, ACompletionThatSetsANewCompletionKeepsIt) {
    Add(1, 0.0f);
    int second = 0;
    seq.OnCompleteAction = [this, &second] {
        ++completed;
        // This replaces the stored action while the outer one is still executing, so the sequence
        // must not be calling it in place from the member.
        seq.OnCompleteAction = [&second] { ++second; };
    };
    seq.StartSequence(worker);
    // One update runs the single node and the next completes the run, so each run takes two.
    seq.UpdateSequence(0.1f);
    seq.UpdateSequence(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(second, 0);
    ASSERT_TRUE(static_cast<bool>(seq.OnCompleteAction));
    seq.ResetNodes();
    seq.StartSequence(worker);
    seq.UpdateSequence(0.1f);
    seq.UpdateSequence(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(static_cast<bool>(seq.OnCompleteAction));
}

// A completion that starts the sequence again starts a new run.
TEST_F(Seq, ACompletionThatStartsTheSequenceRunsItAgain) {
    Add(1, 0.0f);
    seq.OnCompleteAction = [this] {
        ++completed;
        // Needed before the restart, or the node would still be marked as executed and the worker
        // would not see it again.
        seq.ResetNodes();
        // StartSequence ignores a sequence that is running, so the finished run has to be over by
        // the time the completion action is called.
        seq.StartSequence(worker);
    };
    seq.StartSequence(worker);
    // The first update runs the node, the second completes and restarts from within the action,
    // and the third runs the node again. The new run has not completed yet, hence a count of 1 and
    // a sequence still running.
    for (int i = 0; i < 3; ++i) seq.UpdateSequence(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(seq.IsRunning());
    EXPECT_EQ(worker->ran, (std::vector<int>{1, 1}));
}

// A node kind handed to a worker of another kind, or to no worker, is passed over with an error.
TEST(SequenceNodes, AWorkerOfAnotherKindOrNoneIsAnErrorNotACrash) {
    engine::LogCapture log;
    BaseActionSequence<InActionTalkUnit> talk;
    auto line = std::make_shared<InActionTalkUnit>();
    line->motion = InActionTalkUnit::Motion::Idle;
    talk.nodes.push_back(line);
    talk.StartSequence(std::make_shared<Worker>());  // performs Step nodes, not talk lines
    talk.UpdateSequence(0.1f);
    // The node is marked as executed although nobody performed it, so a mismatch does not hold up
    // the sequence.
    EXPECT_TRUE(line->IsExecuted);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "does not perform nodes of this kind"));

    BaseActionSequence<InActionTalkUnit> silent;
    silent.nodes.push_back(std::make_shared<InActionTalkUnit>());
    silent.StartSequence(nullptr);
    silent.UpdateSequence(0.1f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the sequence has no worker"));
}

TEST(SequenceNodes, ATalkLineWaitsAsLongAsItTakesToType) {
    struct Case {
        InActionTalkUnit::Motion motion;
        float wait;
        std::string content;
        float elapsed;
        bool ready;
    };
    const std::string line25 = "Twenty-five characters!!!";
    // The expected results below depend on this length: at 0.1 per character the line takes 25 *
    // 0.1 = 2.5, so 2.4 is too early and 2.5 is just enough.
    ASSERT_EQ(line25.size(), 25u);
    const Case cases[] = {
        {InActionTalkUnit::Motion::Talk, 0.1f, line25, 2.4f, false},
        {InActionTalkUnit::Motion::Talk, 0.1f, line25, 2.5f, true},
        {InActionTalkUnit::Motion::Talk, 0.5f, "", 0.0f, true},  // nothing to type
        {InActionTalkUnit::Motion::Idle, 0.1f, line25, 0.1f, true},
        {InActionTalkUnit::Motion::Idle, 1.0f, "", 0.9f, false},
        {static_cast<InActionTalkUnit::Motion>(7), 0.0f, "", 100.0f, false},  // never ready
    };
    // For Talk the wait is per character, so empty content is ready at 0 whatever the wait. For
    // Idle the wait is the whole time and the content does not count: 0.1 is enough even with 25
    // characters. Reaching the limit exactly is enough in both. A motion value outside the enum is
    // not ready even after 100.
    for (const Case& c : cases) {
        InActionTalkUnit unit;
        unit.motion = c.motion;
        unit.WaitDuration = c.wait;
        unit.content = c.content;
        EXPECT_EQ(unit.IsReadyToExecute(c.elapsed), c.ready) << static_cast<int>(c.motion) << " " << c.elapsed;
    }
    InActionTalkUnit unit;
    unit.WaitDuration = 0.3f;
    EXPECT_EQ(unit.Duration(), 0.3f);
}

namespace {

// Stands in for a car and writes each call down as text, in order. The two MoveTo overloads write
// different forms, a target's name or a point in brackets, so a test can tell which one the worker
// chose.
struct RecordingCar : Codes::Levels::Common::MiscItem::Abstracts::AbstractCarMoverUnit {
    std::vector<std::string> calls;
    void ResetCar() override { calls.push_back("reset"); }
    void MoveTo(engine::Transform& target, float duration, float wheelSpeed) override {
        calls.push_back("to " + target.gameObject().name() + " " + engine::ToText(duration) + " " + engine::ToText(wheelSpeed));
    }
    void MoveTo(const engine::Vector3& p, float duration, float wheelSpeed) override {
        calls.push_back("to (" + engine::ToText(p.x) + "," + engine::ToText(p.y) + "," + engine::ToText(p.z) + ") " +
                        engine::ToText(duration) + " " + engine::ToText(wheelSpeed));
    }
};

}  // namespace

// Every car node puts its car back at its start, then drives it: to (-100, 0, 0) by default, or
// to its end target; cars drive one after another as the sequence reaches their nodes.
TEST(CarSequence, EachNodeResetsItsCarThenDrivesIt) {
    engine::HeadlessEngine e;
    auto& car = engine::GameObject::Create("Car").AddComponent<RecordingCar>();
    auto& goal = engine::GameObject::Create("Goal");
    BaseActionSequence<InActionSequenceMoverUnit> cars;
    auto first = std::make_shared<InActionSequenceMoverUnit>();
    first->moveCarUnit = &car;
    first->movingDuration = 4.0f;
    auto second = std::make_shared<InActionSequenceMoverUnit>();
    // Both nodes share one car, so its single list of calls shows the order across nodes as well
    // as within each.
    second->moveCarUnit = &car;
    second->movingDuration = 2.5f;
    second->isUseEndTarget = true;
    second->endTarget = &goal.transform();
    second->WaitDuration = 1.0f;
    cars.nodes = {first, second};
    cars.StartSequence(std::make_shared<DefaultCarSequenceWorker>());
    cars.UpdateSequence(0.1f);
    // The 300 is the wheel speed a node passes on when none is set, as here.
    EXPECT_EQ(car.calls, (std::vector<std::string>{"reset", "to (-100,0,0) 4 300"}));
    cars.UpdateSequence(0.5f);
    // 0.5 is short of the second node's wait of 1, so the car has had no new calls; the next 0.5
    // completes the wait.
    EXPECT_EQ(car.calls.size(), 2u);
    cars.UpdateSequence(0.5f);
    EXPECT_EQ(car.calls, (std::vector<std::string>{"reset", "to (-100,0,0) 4 300", "reset", "to Goal 2.5 300"}));

    // A node without a car is an authoring error: logged, nothing else happens.
    engine::LogCapture log;
    InActionSequenceMoverUnit empty;
    // The node goes straight to the worker, without a sequence, so the error comes from the
    // worker's own check for a car.
    DefaultCarSequenceWorker().OnSequenceItemDataExecute(empty);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no car"));
}
