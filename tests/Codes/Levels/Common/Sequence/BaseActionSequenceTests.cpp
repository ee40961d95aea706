#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"

using namespace Codes::Levels::Common::Sequence::Base;

namespace {

struct Step : BaseSequenceItemData {
    int id = 0;
    void ExecuteWith(ISequenceWorkerBase* worker) override {
        if (auto* w = dynamic_cast<ISequenceWorker<Step>*>(worker)) w->OnSequenceItemDataExecute(*this);
    }
};

struct Worker : ISequenceWorker<Step> {
    std::vector<int> ran;
    void OnSequenceItemDataExecute(Step& s) override { ran.push_back(s.id); }
};

struct Seq : ::testing::Test {
    BaseActionSequence<Step> seq;
    std::shared_ptr<Worker> worker = std::make_shared<Worker>();
    std::vector<int> stepped;
    int completed = 0;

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
    Add(2, -1.0f);
    seq.StartSequence(worker);
    seq.UpdateSequence(0.01f);
    EXPECT_EQ(worker->ran, std::vector<int>{1});
    seq.UpdateSequence(0.01f);
    EXPECT_EQ(worker->ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(completed, 0);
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
    seq.Pause([&] { told = true; });
    EXPECT_TRUE(told);
    seq.UpdateSequence(1.0f);
    EXPECT_TRUE(worker->ran.empty());
    seq.Resume();
    seq.UpdateSequence(1.0f);
    EXPECT_EQ(worker->ran, std::vector<int>{1});
}
