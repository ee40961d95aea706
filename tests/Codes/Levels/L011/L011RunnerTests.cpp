// The relay runner base and the track looper on their own: the run's log line, a run of no
// length, a run back from beyond its end, and the loop that never drifts.
#include <gtest/gtest.h>

#include <string>

#include "Codes/Levels/L011/Container/WaitForBatonContainer.h"
#include "Codes/Levels/L011/Gameplay/Runners.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

using namespace Codes::Levels::L011;
using namespace Codes::Levels::L011::Gameplay;

class CountingRunner : public RunnerController {
public:
    ENGINE_TYPE_NAME(CountingRunner)
    int finished = 0;
    void OnRunFinished() override { ++finished; }
};

struct L011Runners : ::testing::Test {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    void TearDown() override {
        if (Container::WaitForBatonContainer::HasInstance()) Container::WaitForBatonContainer::Instance()->Clear();
    }
    CountingRunner& Runner(const std::string& name, float x) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetLocalPosition({x, 2, 0});
        auto& runner = go.AddComponent<CountingRunner>();
        e.step(1);
        return runner;
    }
};

TEST_F(L011Runners, TheRunLogsTheNameAndRunsToItsEndAtItsSpeed) {
    auto& runner = Runner("Anchor Top", 3);
    runner.StartRunning();
    EXPECT_TRUE(log.Contains(engine::LogType::Info, ">Anchor Top started running!<"));
    EXPECT_TRUE(runner.running);
    e.step(60);  // 1 s at 16 u/s
    EXPECT_NEAR(runner.transform().localPosition().x, 19.0f, 0.3f);
    EXPECT_FLOAT_EQ(runner.transform().localPosition().y, 2.0f) << "only x moves";
    EXPECT_EQ(runner.finished, 0);
    e.step(60);
    EXPECT_FLOAT_EQ(runner.transform().localPosition().x, 35.0f);
    EXPECT_EQ(runner.finished, 1);
    EXPECT_TRUE(runner.running) << "nothing clears it";
}

// A run of no length finishes at the tween's first update (the next tween pass), never inside
// StartRunning; a runner beyond its end runs back to it.
TEST_F(L011Runners, ARunOfNoLengthFinishesAtOnceAndOneBeyondTheEndRunsBack) {
    auto& still = Runner("Still", 35);
    still.StartRunning();
    EXPECT_EQ(still.finished, 0);
    e.step(1);
    EXPECT_EQ(still.finished, 1);

    auto& back = Runner("Back", 43);
    back.StartRunning();
    e.step(15);  // 0.25 s at 16 u/s
    EXPECT_NEAR(back.transform().localPosition().x, 39.0f, 0.3f);
    e.step(20);
    EXPECT_FLOAT_EQ(back.transform().localPosition().x, 35.0f);
    EXPECT_EQ(back.finished, 1);
}

// The looper slides moveDist in moveTime and jumps back to where it started, every cycle.
TEST_F(L011Runners, TheTrackLooperRestartsFromItsStartEveryCycle) {
    auto& go = engine::GameObject::Create("Dolly");
    go.transform().SetLocalPosition({-12, 0, 0});
    auto& looper = go.AddComponent<TrackLooper>();
    e.step(1);
    EXPECT_FLOAT_EQ(looper.startLocalX, -12.0f);
    e.step(60 * 10);
    EXPECT_NEAR(go.transform().localPosition().x, -2.0f, 0.1f);
    e.step(60 * 45);  // 55 s in: two full cycles and 15 s
    EXPECT_NEAR(go.transform().localPosition().x, 3.0f, 0.1f) << "no drift";
}

}  // namespace
