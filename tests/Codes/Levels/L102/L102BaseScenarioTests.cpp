// Level "L102" played headless, the frame of the chain: the flow's pay and first start, the
// minigame base's phases and hand-over, the fade's timing, the countdown and the inner split.
// Probe minigames (a plain subclass of the base) stand in for the level's own where the point is
// the base's contract.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "Codes/Levels/L102/Container/ViewController/MiniGameFrameControllers.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "Codes/Levels/L102/L102LevelFlow.h"
#include "Codes/Levels/L102/PaycheckMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L102;
using namespace Codes::Levels::L102::Container;
using namespace Codes::Levels::L102::Container::ViewController;

constexpr double kFrame = 1.0 / 60.0;

// A minigame whose opening and ending are immediate; it records what the base calls.
class ProbeMiniGame : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(ProbeMiniGame)
    std::vector<std::string> calls;
    std::vector<engine::Vector2> inputs;
    bool endChain = false;
    float splitInIntro = -1.0f;  // a split the opening asks for before Interaction (as the gas pump's)
    EMiniGame branchTo = EMiniGame::Mortgage;
    bool branch = false;

    bool EndsChain() const override { return endChain; }

protected:
    void InitMiniGame() override { calls.push_back("Init"); }
    void OnIntro() override {
        calls.push_back("Intro");
        if (splitInIntro >= 0) Send<Command::MiniSplitScreenCommand>(splitInIntro);
        Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction);
    }
    void OnChangeSelection(engine::Vector2 input) override { inputs.push_back(input); }
    void OnInteractSelection(bool pressed) override { calls.push_back(pressed ? "Press" : "Release"); }
    void OnEnding() override {
        calls.push_back("Ending");
        if (branch) {
            nextMiniGame = branchTo;
            nextBackground = EBackground::Street;
        }
        if (!endChain) Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive);
    }
};

// Records the start events and model changes with their times.
class Recorder : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(Recorder)
    std::vector<std::pair<EMiniGame, double>> starts;
    std::vector<EBackground> backgrounds;
    std::vector<float> amounts;
    std::function<double()> now;
    void Start() override {
        MorvLib::MVCContainer::Listen<Event::NotifyStartMiniGameArgs>(*this, [this](const Event::NotifyStartMiniGameArgs& a) {
            starts.emplace_back(a.miniGame, now ? now() : 0.0);
        });
        MorvLib::MVCContainer::Listen<Event::NotifyMakeTransactionArgs>(*this,
                                                                        [this](const Event::NotifyMakeTransactionArgs& a) { amounts.push_back(a.amount); });
        Model()->Background.Subscribe(*this, [this](EBackground b) { backgrounds.push_back(b); });
    }
};

class L102BaseTest : public Tests::Levels::LevelScenarioFixture {
protected:
    Model::PaycheckModel& M() { return *PaycheckContainer::LiveModel(); }
    template <class C>
    void Send(C&& command) {
        PaycheckContainer::Container()->SendCommand(command);
    }
    ProbeMiniGame& Probe(const std::string& name, EMiniGame played, float duration, EMiniGame next) {
        auto& go = engine::GameObject::Create(name);
        auto& probe = go.AddComponent<ProbeMiniGame>();
        probe.SetChainPlace(played, duration, next, EBackground::Store);
        return probe;
    }
    // Loads the first-part scene with probes in place of its minigames, made by `make`.
    void Load(const std::function<void()>& make) {
        LoadLevel("L102FirstMoney", [this, make] {
            // The scene's own minigames leave (hidden before their start, gone after the frame).
            for (auto* c : engine::FindObjectsOfType<SpendingMiniGameController>(true)) {
                c->gameObject().SetActive(false);
                engine::Destroy(c->gameObject());
            }
            make();
            recorder_ = &engine::GameObject::Create("Recorder").AddComponent<Recorder>();
            recorder_->now = [this] { return Now(); };
        });
    }
    // The MiniGameState changes as the command logs them (a subscriber that joined after the
    // running minigame misses a state that the minigame replaced within its delivery).
    std::vector<std::string> StateLog() const {
        std::vector<std::string> out;
        const std::string mark = "L102: MiniGameState is now ";
        for (const auto& line : LinesWith(mark)) {
            std::string rest = line.text.substr(line.text.find(mark) + mark.size());
            out.push_back(rest.substr(0, rest.find('<')));
        }
        return out;
    }
    int Endings() const {
        int n = 0;
        for (const auto& s : StateLog()) n += s == "Ending";
        return n;
    }
    double InteractionTime() {
        for (const auto& line : Lines())
            if (line.text.find("enter Interaction") != std::string::npos) return line.time;
        return -1;
    }
    Recorder* recorder_ = nullptr;
};

// The pay on "Introduction"; on "Interaction" the focus Both and the first minigame, at once and
// with no fade; after its start every minigame object is hidden, whatever it was.
TEST_F(L102BaseTest, TheFlowPaysThenSplitsAndStartsTheFirstMinigame) {
    ProbeMiniGame* a = nullptr;
    ProbeMiniGame* b = nullptr;
    Load([&] {
        a = &Probe("ProbeA", EMiniGame::Mortgage, 30, EMiniGame::Grocery1);
        b = &Probe("ProbeB", EMiniGame::Grocery1, 30, EMiniGame::Stock1);
    });
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Init"}));
    ASSERT_EQ(recorder_->amounts.size(), 1u);
    EXPECT_FLOAT_EQ(recorder_->amounts[0], 2157.63f);
    EXPECT_EQ(M().Focus.Value(), EFocus::PhoneOnly);
    ASSERT_TRUE(StepUntil([&] { return InteractionTime() >= 0; }, 3.0));
    EXPECT_NEAR(InteractionTime(), 1.5, 2 * kFrame);
    EXPECT_EQ(M().Focus.Value(), EFocus::Both);
    ASSERT_EQ(recorder_->starts.size(), 1u);
    EXPECT_EQ(recorder_->starts[0].first, EMiniGame::Mortgage);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(M().MiniGameState.Value(), EMiniGameState::Interaction);
    EXPECT_EQ(recorder_->backgrounds, (std::vector<EBackground>{EBackground::Home})) << "the first start changes no background";
    StepSeconds(0.6);
    EXPECT_NEAR(Find<L102LevelFlow>().cutsceneControl.frameOutlineGroupControl->clipValue, 0.65f, 0.3f);
}

// The hand-over: Ending after the countdown, Inactive, the next start exactly once 1.0 s later
// (while the filter still fades), the old minigame hidden then and the background switched at
// the Inactive.
TEST_F(L102BaseTest, TheNextMinigameStartsOnceASecondAfterTheHandOver) {
    ProbeMiniGame* a = nullptr;
    ProbeMiniGame* b = nullptr;
    Load([&] {
        a = &Probe("ProbeA", EMiniGame::Mortgage, 2.0f, EMiniGame::Grocery1);
        b = &Probe("ProbeB", EMiniGame::Grocery1, 30, EMiniGame::Stock1);
    });
    ASSERT_TRUE(StepUntil([&] { return a->IsActivated(); }, 3.0));
    const double start = Now();
    ASSERT_TRUE(StepUntil([&] { return !a->IsActivated(); }, 3.0));
    EXPECT_NEAR(Now() - start, 2.0, 2 * kFrame);
    EXPECT_EQ(M().Background.Value(), EBackground::Store);
    const double handOver = Now();
    StepSeconds(2.5);
    ASSERT_EQ(recorder_->starts.size(), 2u);
    EXPECT_EQ(recorder_->starts[1].first, EMiniGame::Grocery1);
    EXPECT_NEAR(recorder_->starts[1].second - handOver, 1.0, 2 * kFrame);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Init", "Intro", "Ending"}));
    EXPECT_EQ(b->calls, (std::vector<std::string>{"Init", "Intro"}));
    EXPECT_EQ(StateLog(), (std::vector<std::string>{"Intro", "Interaction", "Ending", "Inactive", "Intro", "Interaction"}));
}

// Two fade requests 0.5 s apart start both named minigames, at 1.0 s and 1.5 s.
TEST_F(L102BaseTest, TwoFadeRequestsStartBothMinigames) {
    Load([&] { Probe("ProbeA", EMiniGame::Mortgage, 60, EMiniGame::Grocery1); });
    ASSERT_TRUE(StepUntil([&] { return InteractionTime() >= 0; }, 3.0));
    const double t0 = Now();
    Send(Command::StartMiniGameFadeoutCommand(EMiniGame::Stock1));
    StepSeconds(0.5);
    Send(Command::StartMiniGameFadeoutCommand(EMiniGame::Stock2));
    StepSeconds(2.5);
    ASSERT_EQ(recorder_->starts.size(), 3u);
    EXPECT_EQ(recorder_->starts[1].first, EMiniGame::Stock1);
    EXPECT_NEAR(recorder_->starts[1].second - t0, 1.0, 2 * kFrame);
    EXPECT_EQ(recorder_->starts[2].first, EMiniGame::Stock2);
    EXPECT_NEAR(recorder_->starts[2].second - t0, 1.5, 2 * kFrame);
    EXPECT_TRUE(Logged("StartMiniGame Stock2"));
}

// Input reaches only the activated minigame, only in Interaction; a press made outside
// Interaction sends nothing, nor its release; the stick's release value is sent too.
TEST_F(L102BaseTest, SelectionInputReachesOnlyTheRunningMinigameInInteraction) {
    ProbeMiniGame* a = nullptr;
    ProbeMiniGame* b = nullptr;
    Load([&] {
        a = &Probe("ProbeA", EMiniGame::Mortgage, 60, EMiniGame::Grocery1);
        b = &Probe("ProbeB", EMiniGame::Grocery1, 60, EMiniGame::Stock1);
    });
    auto& hand = Find<PaycheckMainActorController>();
    hand.PerformInteraction(true);
    hand.PerformMove({1, 0});
    ASSERT_TRUE(StepUntil([&] { return a->IsActivated(); }, 3.0));
    hand.PerformInteraction(false);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Init", "Intro", "Release"}));
    a->calls.clear();
    hand.PerformMove({0, 1});
    hand.PerformMove({0, 0});
    EXPECT_EQ(a->inputs, (std::vector<engine::Vector2>{{0, 1}, {0, 0}}));
    EXPECT_TRUE(b->inputs.empty());
    hand.PerformInteraction(true);
    a->endChain = true;  // it stays in Ending
    Send(Command::SwitchMiniGameStateCommand(EMiniGameState::Ending));
    hand.PerformInteraction(false);
    hand.PerformMove({1, 0});
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Press", "Ending"})) << "a release in Ending reached the minigame";
    EXPECT_EQ(a->inputs.size(), 2u);
}

// An ending that changes nextMiniGame and nextBackground hands over to the new values.
TEST_F(L102BaseTest, AnEndingThatBranchesHandsOverToItsNewNext) {
    ProbeMiniGame* a = nullptr;
    Load([&] {
        a = &Probe("ProbeA", EMiniGame::Mortgage, 1.0f, EMiniGame::Grocery1);
        a->branch = true;
        a->branchTo = EMiniGame::Gas;
        Probe("ProbeGas", EMiniGame::Gas, 60, EMiniGame::Thermostat);
    });
    ASSERT_TRUE(StepUntil([&] { return recorder_->starts.size() >= 2; }, 6.0));
    EXPECT_EQ(recorder_->starts[1].first, EMiniGame::Gas);
    EXPECT_EQ(M().Background.Value(), EBackground::Street);
}

// A start naming a value no minigame plays hides every minigame, starts none and says so.
TEST_F(L102BaseTest, AStartNobodyPlaysHidesEveryMinigameWithAWarning) {
    ProbeMiniGame* a = nullptr;
    Load([&] { a = &Probe("ProbeA", EMiniGame::Mortgage, 1.0f, EMiniGame::Stock3); });
    std::vector<std::string> warnings;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.type == engine::LogType::Warning) warnings.push_back(line.text);
    });
    StepSeconds(5.0);
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(M().MiniGameState.Value(), EMiniGameState::Inactive);
    EXPECT_EQ(warnings, (std::vector<std::string>{"StartMiniGameCommand: no minigame plays Stock3"}));
}

// The chain check at load: a next value nobody plays, and a chain that comes back on itself
// without a minigame that ends it.
TEST_F(L102BaseTest, TheChainCheckNamesMissingAndEndlessChains) {
    ProbeMiniGame* a = nullptr;
    ProbeMiniGame* b = nullptr;
    Load([&] {
        a = &Probe("ProbeA", EMiniGame::Mortgage, 60, EMiniGame::Grocery1);
        b = &Probe("ProbeB", EMiniGame::Grocery1, 60, EMiniGame::Mortgage);
    });
    auto& flow = Find<L102LevelFlow>();
    EXPECT_EQ(flow.CheckMiniGameChain(),
              (std::vector<std::string>{"L102: the chain of minigames from Mortgage never ends: Grocery1 goes back to Mortgage"}));
    b->endChain = true;
    EXPECT_TRUE(flow.CheckMiniGameChain().empty());
    b->SetChainPlace(EMiniGame::Grocery1, 60, EMiniGame::Stock3, EBackground::Home);
    b->endChain = false;
    EXPECT_EQ(flow.CheckMiniGameChain(), (std::vector<std::string>{"L102: Grocery1 goes on to Stock3, which no minigame plays"}));
    (void)a;
}

// ---- the countdown

// The fill drains from 1 to 0 over the duration and ends the phase once; "_StencilRef" 2 only
// when asked, 1 after the end. A second request kills the first, so the minigame ends once.
TEST_F(L102BaseTest, TheCountdownEndsThePhaseOnceAndASecondRequestReplacesTheFirst) {
    Load([&] { Probe("ProbeA", EMiniGame::Mortgage, 600, EMiniGame::Grocery1); });
    ASSERT_TRUE(StepUntil([&] { return InteractionTime() >= 0; }, 3.0));
    auto& timer = Find<MiniGameTimerController>();
    const auto countEndings = [&] { return Endings(); };
    struct Case {
        bool ref2;
        int during;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        Send(Command::SwitchMiniGameStateCommand(EMiniGameState::Interaction));
        timer.circleMaterial->SetInt(MiniGameTimerController::StencilRefId(), 1);
        const int before = countEndings();
        Send(Command::StartMiniGameTimerCommand(2.0f, c.ref2));
        StepSeconds(1.0);
        EXPECT_NEAR(timer.circleMaterial->GetFloat(MiniGameTimerController::FillId()), 0.5f, 0.02f);
        EXPECT_EQ(timer.circleMaterial->GetInt(MiniGameTimerController::StencilRefId()), c.during);
        Send(Command::StartMiniGameTimerCommand(2.0f, c.ref2));
        StepSeconds(1.5);
        EXPECT_EQ(countEndings(), before) << "the first countdown still ran";
        StepSeconds(0.6);
        EXPECT_EQ(countEndings(), before + 1);
        EXPECT_EQ(timer.circleMaterial->GetInt(MiniGameTimerController::StencilRefId()), 1);
        EXPECT_FLOAT_EQ(timer.circleRenderer->color().a, 1.0f) << "the circle stays shown";
        StepSeconds(2.5);
        EXPECT_EQ(countEndings(), before + 1) << "a countdown ended the phase twice";
    }
}

// ---- the inner split

TEST_F(L102BaseTest, TheInnerSplitMovesReplacesAndSnapsOnIntro) {
    Load([&] { Probe("ProbeA", EMiniGame::Mortgage, 600, EMiniGame::Grocery1); });
    auto& split = Find<MiniScreenSplitController>();
    const auto wiperX = [&] { return split.splitWiperGroup->localPosition().x; };
    const float noX = split.noSplitTarget->localPosition().x;
    const float fullX = split.fullSplitTarget->localPosition().x;
    ASSERT_TRUE(StepUntil([&] { return InteractionTime() >= 0; }, 3.0));
    EXPECT_NEAR(split.ClipValue(), 0.1f, 1e-4f);
    Send(Command::MiniSplitScreenCommand(1.0f));
    StepSeconds(1.0 + kFrame);
    EXPECT_NEAR(wiperX(), fullX, 1e-3f);
    EXPECT_NEAR(split.ClipValue(), 0.9f, 1e-4f);
    Send(Command::MiniSplitScreenCommand(0.0f));
    StepSeconds(0.5);
    const float midway = wiperX();
    EXPECT_GT(midway, fullX + 0.1f);
    EXPECT_LT(midway, noX - 0.1f);
    Send(Command::MiniSplitScreenCommand(0.5f));
    StepSeconds(kFrame);
    EXPECT_NEAR(wiperX(), midway, 0.3f) << "the new move did not start where the old one stood";
    StepSeconds(1.0);
    EXPECT_NEAR(wiperX(), (noX + fullX) * 0.5f, 1e-3f);
    EXPECT_NEAR(split.ClipValue(), 0.5f, 1e-4f);
    Send(Command::MiniSplitScreenCommand(1.0f));
    StepSeconds(0.3);
    Send(Command::SwitchMiniGameStateCommand(EMiniGameState::Intro));
    EXPECT_NEAR(wiperX(), noX, 1e-4f);
    EXPECT_NEAR(split.ClipValue(), 0.1f, 1e-4f);
    StepSeconds(1.0);
    EXPECT_NEAR(wiperX(), noX, 1e-4f) << "a killed move went on";
    EXPECT_NEAR(split.ClipValue(), 0.1f, 1e-4f);
}

// A minigame that opens the inner split in its opening, within the Intro delivery, keeps it: the
// split controller starts first, so it has snapped to no split before the minigame asks.
TEST_F(L102BaseTest, ASplitOpenedInTheOpeningIsNotUndoneByTheIntroSnap) {
    Load([&] { Probe("ProbeGas", EMiniGame::Mortgage, 600, EMiniGame::Grocery1).splitInIntro = 0.5f; });
    ASSERT_TRUE(StepUntil([&] { return InteractionTime() >= 0; }, 3.0));
    auto& split = Find<MiniScreenSplitController>();
    StepSeconds(1.0 + kFrame);
    EXPECT_NEAR(split.ClipValue(), 0.5f, 1e-4f);
    EXPECT_NEAR(split.splitWiperGroup->localPosition().x,
                (split.noSplitTarget->localPosition().x + split.fullSplitTarget->localPosition().x) * 0.5f, 1e-3f);
}

// A second visit starts from a fresh model.
TEST_F(L102BaseTest, ASecondVisitStartsFromAFreshModel) {
    Load([&] { Probe("ProbeA", EMiniGame::Mortgage, 600, EMiniGame::Grocery1); });
    ASSERT_TRUE(StepUntil([&] { return InteractionTime() >= 0; }, 3.0));
    EXPECT_EQ(M().Focus.Value(), EFocus::Both);
    Send(Command::SwitchOwnedStocksCommand(2));
    Load([&] { Probe("ProbeA", EMiniGame::Mortgage, 600, EMiniGame::Grocery1); });
    EXPECT_EQ(M().Focus.Value(), EFocus::PhoneOnly);
    EXPECT_EQ(M().MiniGameState.Value(), EMiniGameState::Inactive);
    EXPECT_EQ(PaycheckContainer::LiveModel<Model::StockMarketModel>()->OwnedStocks.Value(), 0);
}

}  // namespace
