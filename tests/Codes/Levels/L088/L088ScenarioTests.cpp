// Level "L088" played headless: the surgery clock's bands, a replay's fresh model, the hand-over to
// the next scene made once, the heart monitor beating on without any scene wiring, and the
// whispers' lengths and their forced end.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "Codes/Levels/L088/Container/ViewController/EkgController.h"
#include "Codes/Levels/L088/Container/ViewController/EndingControllers.h"
#include "Codes/Levels/L088/L088LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L088;
using namespace Codes::Levels::L088::Container::ViewController;
using Container::DadInHospitalContainer;
namespace Command = Container::Command;

class L088ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L088");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    }
    L088LevelFlow& LevelFlow() { return Find<L088LevelFlow>(); }
    Container::Model::DadInHospitalModel& Model() { return *DadInHospitalContainer::LiveModel(); }
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }
    // A component whose object may be hidden.
    template <class T>
    T& FindHidden() {
        T* found = engine::FindObjectOfType<T>(true);
        if (!found) throw std::runtime_error("the scene L088 has no such component");
        return *found;
    }
};

// One frame of the clock from `from` seconds left by `delta`: which band acts. The bands are
// tested from the lowest up, one command a frame, so a frame jumping over a band never sends it.
struct ClockCase {
    const char* name;
    float from;
    float delta;
    size_t heartbeats;
    size_t forced;
    bool ends;
};

TEST_F(L088ScenarioTest, TheClockSendsAtMostOneCommandAFrameFromTheLowestBandUp) {
    Load();
    const ClockCase cases[] = {
        {"above every band", 70.0f, 1.0f, 0, 0, false},
        {"into the mid band", 60.5f, 1.0f, 1, 0, false},
        {"61 to 29 s left: only the low band", 61.0f, 32.0f, 1, 0, false},
        {"into the flat band", 10.5f, 1.0f, 1, 0, false},
        {"11 to 4 s left: the eyes only", 11.0f, 7.0f, 0, 1, false},
        {"to 0: End and nothing else", 1.0f, 1.0f, 0, 0, true},
    };
    auto& flow = LevelFlow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        flow.lowerToMid = flow.lowerToLow = flow.lowerToFlat = flow.forceOpened = false;
        flow.surgeryTimeLeft = c.from;
        const size_t beats = Count("L088: the heart monitor steps down");
        const size_t forced = Count("Adam's eyes are forced open");
        flow.StepSurgeryClock(c.delta);
        EXPECT_EQ(Count("L088: the heart monitor steps down") - beats, c.heartbeats);
        EXPECT_EQ(Count("Adam's eyes are forced open") - forced, c.forced);
        EXPECT_EQ(flow.IsInState("End"), c.ends);
    }
}

TEST_F(L088ScenarioTest, EachBandActsOnceAndTheEyesAreForcedOpenOnce) {
    Load();
    auto& flow = LevelFlow();
    int decreases = 0;
    MorvLib::MVCContainer::Listen<Container::Event::NotifyDecreaseHeartbeatArgs>(flow, [&decreases] { ++decreases; });
    flow.surgeryTimeLeft = 65.0f;
    for (int i = 0; i < 60 * 62; ++i) flow.StepSurgeryClock(1.0f / 60.0f);
    EXPECT_EQ(decreases, 3);
    EXPECT_EQ(Count("Adam's eyes are forced open"), 1u);
}

TEST_F(L088ScenarioTest, StasisAtItsRequirementUnlocksOnceAndAReplayStartsFromAFreshModel) {
    Load();
    auto& flow = LevelFlow();
    flow.SendWhileLive(Command::IncrementStasisCountCommand());
    EXPECT_FALSE(Unlocked("L088_A3"));
    flow.SendWhileLive(Command::IncrementStasisCountCommand());
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L088_A3"));
    flow.SendWhileLive(Command::IncrementStasisCountCommand());
    EXPECT_EQ(Model().StasisCount.Value(), 3);
    EXPECT_EQ(Count("Achievement: L088_A3 is unlocked!"), 1u);
    flow.SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Standing));
    flow.SendWhileLive(Command::SwitchHandkerchiefStateCommand(EHandkerchiefState::InMomHand));

    // A second visit: sitting again, the handkerchief in the bag, no stasis.
    Load();
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Sitting);
    EXPECT_EQ(Model().HandkerchiefState.Value(), EHandkerchiefState::InBag);
    EXPECT_EQ(Model().StasisCount.Value(), 0);
}

TEST_F(L088ScenarioTest, ASecondHandOverToTheNextSceneIsIgnored) {
    Load();
    auto& flow = LevelFlow();
    const size_t entries = Count("[State Machine Log] - enter Entry");
    flow.TransitToLevel();
    flow.TransitToLevel();
    StepSeconds(3.0);
    EXPECT_EQ(Count("[State Machine Log] - enter Entry") - entries, 1u) << "one next scene starts";
    EXPECT_EQ(Count("the level has already gone on to its next scene"), 1u);
}

TEST_F(L088ScenarioTest, TheHeartMonitorBeatsEveryIntervalWhilePrayingWithoutSceneWiring) {
    Load();
    auto& ekg = FindHidden<EkgController>();
    EXPECT_FALSE(ekg.gameObject().activeSelf());
    LevelFlow().SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Praying));
    EXPECT_TRUE(ekg.gameObject().activeSelf());
    StepSeconds(3.0 + 4 * (3.0 + 1.5) + 0.2);
    EXPECT_EQ(ekg.BeatsStarted(), 5);
    // Sitting hides it and pauses the countdown; the steps down still count, never past the last.
    LevelFlow().SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Sitting));
    for (int i = 0; i < 5; ++i) LevelFlow().SendWhileLive(Command::DecreaseHeartbeatCommand());
    StepSeconds(6.0);
    EXPECT_EQ(ekg.BeatsStarted(), 5);
    EXPECT_EQ(ekg.pathIndex, 3);
}

TEST_F(L088ScenarioTest, AWhisperTypesItsDrawnLengthAndAForcedEndSendsNoReport) {
    Load();
    auto& whisper = FindHidden<WhisperBubbleController>();
    whisper.gameObject().SetActive(true);
    int finishes = 0;
    MorvLib::MVCContainer::Listen<Container::Event::NotifyFinishWhisperArgs>(LevelFlow(), [&finishes] { ++finishes; });
    for (int length : {5, 6, 7}) {
        SCOPED_TRACE(length);
        whisper.messageLengthRange = {length, length};
        whisper.Whisper();
        StepSeconds(0.6 + (length - 1) * 0.1 - 0.05);
        EXPECT_EQ(static_cast<int>(whisper.Typed().size()), length);
        EXPECT_EQ(finishes, length - 5);
        for (char c : whisper.Typed()) EXPECT_NE(std::string(WhisperBubbleController::WhisperLetters).find(c), std::string::npos);
        StepSeconds(0.1);
        EXPECT_EQ(finishes, length - 4);
    }
    whisper.messageLengthRange = {7, 7};
    whisper.Whisper();
    StepSeconds(0.45);
    whisper.ForceEndWhisper();
    const size_t typed = whisper.Typed().size();
    StepSeconds(1.5);
    EXPECT_EQ(whisper.Typed().size(), typed);
    EXPECT_EQ(finishes, 3);
}

}  // namespace
