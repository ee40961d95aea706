// The strategy runner: the order of a switch, keys that change nothing, fresh strategies on
// every switch with no growing pool, a switch from inside a strategy's own tick, stopping, and
// a key the factory cannot build.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/Common/SubwayCar/ViewController/AI/StrategyAI.h"

using namespace Codes::Levels::Common::SubwayCar::ViewController::AI;

namespace {

// Strategies are owned and destroyed by the runner, so they write to this shared list, which can
// still be read after they are gone.
std::vector<std::string> journal;
// Constructor and destructor keep this balanced. SetUp does not reset it, so a strategy left over
// from a test is not hidden.
int liveStrategies = 0;
// Reset before each test, so serials start at 1 and the expected journal lines can name them.
int builtStrategies = 0;

class Recorder : public StrategyBase {
public:
    // The serial is taken after the count goes up, which gives the first strategy of a test #1.
    Recorder() { ++liveStrategies; ++builtStrategies; serial = builtStrategies; }
    ~Recorder() override { --liveStrategies; }
    void Enter(int stateValue, const StrategyArgs& args) override {
        journal.push_back("enter " + Name() + "#" + std::to_string(serial) + " elapsed=" +
                          std::to_string(ElapsedTime()) + " state=" + std::to_string(stateValue) +
                          " args=" + std::to_string(args.size()));
    }
    void Exit() override { journal.push_back("exit " + Name() + "#" + std::to_string(serial)); }
    // The elapsed time is logged as it stands during the tick, before the runner adds the current
    // frame: a first tick of 0.5 s logs 0.
    void Tick(float) override {
        journal.push_back("tick " + Name() + " elapsed=" + std::to_string(ElapsedTime()));
        if (onTick) {
            // The copy keeps the callable alive while it runs, whatever the switch inside it does
            // to this object's members. The write after the call then needs the object itself to
            // be alive still.
            auto call = onTick;
            call();
            // Still safe to touch itself after handing over.
            ticksAfterSwitch += 1;
        }
    }
    std::function<void()> onTick;
    int serial = 0;
    int ticksAfterSwitch = 0;
};

class TestFactory : public StrategyAiFactory {
protected:
    // Any key other than A and B gives null, which is how the tests reach the runner's refusal of
    // a key.
    std::unique_ptr<IStrategy> CreateStrategy(const std::string& key) override {
        if (key == "A" || key == "B") return std::make_unique<Recorder>();
        return nullptr;
    }
};

class TestAI : public StrategyAI {
public:
    TestAI() : StrategyAI(std::make_unique<TestFactory>()) {}
    using StrategyAI::ClearStrategy;
    using StrategyAI::TickStrategy;
    // The cast holds because TestFactory builds nothing but Recorder; with no strategy running the
    // result is null.
    Recorder* Current() const { return static_cast<Recorder*>(CurrentStrategy()); }
};

struct Strategies : ::testing::Test {
    void SetUp() override {
        journal.clear();
        builtStrategies = 0;
    }
    // This runs after the test body, when its local TestAI is already destroyed, so a count other
    // than 0 means that the runner did not free a strategy.
    void TearDown() override { EXPECT_EQ(liveStrategies, 0); }
};

}  // namespace

TEST_F(Strategies, SwitchExitsTheOldThenEntersTheNewFromZero) {
    TestAI ai;
    EXPECT_TRUE(ai.RunStrategy("A", 0, {1}));
    ai.TickStrategy(0.5f);
    EXPECT_FLOAT_EQ(ai.GetCurrentElapsedTime(), 0.5f);
    EXPECT_TRUE(ai.RunStrategy("B", 3, {1, 2}));
    // The whole journal is compared, so the order counts: the exit of A comes before the enter of
    // B, and B already sees an elapsed time of 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A#1 elapsed=0.000000 state=0 args=1",
                                                 "tick A elapsed=0.000000", "exit A#1",
                                                 "enter B#2 elapsed=0.000000 state=3 args=2"}));
    EXPECT_EQ(ai.GetCurrentStrategyName(), "B");
    EXPECT_FLOAT_EQ(ai.GetCurrentElapsedTime(), 0.0f);
}

TEST_F(Strategies, EmptyOrCurrentKeyChangesNothing) {
    TestAI ai;
    EXPECT_FALSE(ai.RunStrategy("", 0, {}));
    EXPECT_EQ(ai.GetCurrentStrategyName(), "");
    ASSERT_TRUE(ai.RunStrategy("A", 0, {}));
    // Some time has to pass first, since a wrongful restart would put the elapsed time back to 0
    // and show in the last check.
    ai.TickStrategy(0.25f);
    journal.clear();
    EXPECT_FALSE(ai.RunStrategy("A", 0, {}));
    EXPECT_FALSE(ai.RunStrategy("", 0, {}));
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(ai.GetCurrentElapsedTime(), 0.25f);
}

TEST_F(Strategies, EverySwitchBuildsAFreshStrategyAndKeepsNoneParked) {
    TestAI ai;
    ai.RunStrategy("A", 0, {});
    Recorder* firstA = ai.Current();
    // The serial is copied because firstA may point to a destroyed strategy once the switches
    // below have run.
    const int firstSerial = firstA->serial;
    ai.RunStrategy("B", 0, {});
    ai.RunStrategy("A", 0, {});
    EXPECT_NE(ai.Current()->serial, firstSerial);
    // A, B and A again were built as 1, 2 and 3, so the second A is a new object and not the first
    // one reused.
    EXPECT_EQ(ai.Current()->serial, 3);
    // Many switches: after the next tick only the current strategy is alive.
    for (int i = 0; i < 200; ++i) ai.RunStrategy(i % 2 ? "A" : "B", 0, {});
    // The loop starts with B while A is current and then alternates, so all 200 keys cause a
    // switch. Replaced strategies may live until the next tick, which is why one tick comes before
    // the count.
    ai.TickStrategy(0.016f);
    EXPECT_EQ(liveStrategies, 1);
}

TEST_F(Strategies, ASwitchDuringATickLeavesTheOldAliveAndCountsTheFrameForTheNew) {
    TestAI ai;
    ai.RunStrategy("A", 0, {});
    Recorder* a = ai.Current();
    // Only this A gets the callback; the B it switches to is a new Recorder with an empty onTick,
    // so the switch happens once.
    a->onTick = [&ai] { ai.RunStrategy("B", 7, {}); };
    ai.TickStrategy(0.1f);
    // The old one's Exit ran inside its own tick; it returned into a live object.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A#1 elapsed=0.000000 state=0 args=0",
                                                 "tick A elapsed=0.000000", "exit A#1",
                                                 "enter B#2 elapsed=0.000000 state=7 args=0"}));
    EXPECT_EQ(ai.GetCurrentStrategyName(), "B");
    // The frame's 0.1 s is added after the tick returns, to whichever strategy is current by then,
    // so B starts with it although it has not ticked yet.
    EXPECT_FLOAT_EQ(ai.GetCurrentElapsedTime(), 0.1f);
    ai.TickStrategy(0.2f);
    EXPECT_EQ(journal.back(), "tick B elapsed=0.100000");
    // The second tick has released A, which the first one had to keep alive until its own Tick
    // returned.
    EXPECT_EQ(liveStrategies, 1);
}

TEST_F(Strategies, StopForgetsTheStrategyWithoutExit) {
    TestAI ai;
    ai.RunStrategy("A", 0, {});
    ai.TickStrategy(1.0f);
    journal.clear();
    ai.ClearStrategy();
    EXPECT_EQ(ai.GetCurrentStrategyName(), "");
    EXPECT_FLOAT_EQ(ai.GetCurrentElapsedTime(), 0.0f);
    // A tick with no strategy does nothing; the empty journal covers both this tick and the
    // missing exit line.
    ai.TickStrategy(1.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Strategies, AnUnknownKeyKeepsTheCurrentStrategy) {
    TestAI ai;
    ai.RunStrategy("A", 0, {});
    journal.clear();
    // The factory's null is found before the current strategy is left: were A exited first, its
    // exit line would be in the journal.
    EXPECT_FALSE(ai.RunStrategy("Nowhere", 0, {}));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(ai.GetCurrentStrategyName(), "A");
}

// ---- the debug display ----

#include "Codes/Levels/Common/SubwayCar/ViewController/AI/StrategyAiDisplay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"

namespace {

struct StrategyDisplay : Strategies {
    engine::HeadlessEngine e;
    // The label sits one level below the named holder and starts with a text of its own, so the
    // test can see that binding finds it there and clears it.
    engine::Prefab textTemplate{"AiText", [](engine::GameObject& root) {
                                    auto& holder = engine::GameObject::Create("CurrentInfoText", &root.transform());
                                    engine::GameObject::Create("Label", &holder.transform())
                                        .AddComponent<engine::WorldText>()
                                        .SetText("template");
                                }};
    // Each call makes a separate host with one display below it, so the displays with and without
    // debug mode do not share children.
    StrategyAiDisplay& Make() {
        auto& host = engine::GameObject::Create("Host");
        return engine::GameObject::Create("_[AiDebugObject]", &host.transform()).AddComponent<StrategyAiDisplay>();
    }
};

}  // namespace

TEST_F(StrategyDisplay, OffWithoutDebugModeAndBoundOnceWithIt) {
    TestAI ai;
    auto& off = Make();
    off.BindDisplay(&textTemplate, &ai);
    EXPECT_FALSE(off.enabled());
    // No child means that the text template was not instantiated at all, not merely hidden.
    EXPECT_EQ(off.transform().childCount(), 0);
    EXPECT_EQ(off.strategyAI, nullptr);

    auto& on = Make();
    on.SetDebugMode(true);
    // A null template leaves the display unbound even in debug mode, and it does not use up the
    // one binding: the next call still succeeds.
    on.BindDisplay(nullptr, &ai);
    EXPECT_EQ(on.strategyAI, nullptr);
    on.BindDisplay(&textTemplate, &ai);
    ASSERT_NE(on.InfoTextElement(), nullptr);
    EXPECT_EQ(on.InfoTextElement()->text(), "");
    EXPECT_EQ(on.strategyAI, &ai);
    // A repeated bind must not instantiate the template again, so the child count stays at 1.
    on.BindDisplay(&textTemplate, &ai);
    EXPECT_EQ(on.transform().childCount(), 1);
}
