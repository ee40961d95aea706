// Level "L100" played headless: the opening (the pain pulse, the door and the move to
// "Interaction"), the flow's splits for each Adam state (with a state asked during a running
// split), the dissolve schedule, old Adam's interaction lockout, and the ending fade's cases.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L100/AdamLookBackLifeMainActorController.h"
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"
#include "Codes/Levels/L100/Container/ViewController/EndingFadeController.h"
#include "Codes/Levels/L100/Container/ViewController/IntroControllers.h"
#include "Codes/Levels/L100/L100LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L100;
using namespace Codes::Levels::L100::Container::ViewController;
using Container::LookBackLifeContainer;
namespace Command = Container::Command;
namespace Event = Container::Event;

class L100ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() { LoadLevel("L100"); }
    void LoadToInteraction() {
        Load();
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 20.0));
    }
    Container::Model::LookBackLifeModel& Model() { return *LookBackLifeContainer::LiveModel(); }
    L100LevelFlow& LevelFlow() { return Find<L100LevelFlow>(); }
    Container::LookBackLifeContainerUser& Sender() { return LevelFlow(); }
    void SendState(EAdamState s) { Sender().Send<Command::SwitchAdamStateCommand>(s); }
    size_t Count(const std::string& line) const { return LinesWith(line).size(); }
    // Records the times of the level's finished splits and close-up syncs (in game seconds since
    // "Introduction"), in the order they came.
    void Record() {
        auto& flow = LevelFlow();
        MorvLib::MVCContainer::Listen<Event::NotifyFinishCutsceneSplitArgs>(flow, [this] { events.push_back("finish"); finishes.push_back(Now()); });
        MorvLib::MVCContainer::Listen<Event::NotifySyncCloseUpXArgs>(flow, [this](const Event::NotifySyncCloseUpXArgs&) { events.push_back("sync"); });
    }
    std::vector<std::string> events;
    std::vector<double> finishes;
};

TEST_F(L100ScenarioTest, TheOpeningPulsesOpensTheDoorAndReachesInteractionAfterSeventeenSeconds) {
    Load();
    const auto& pulse = Find<PainPulseController>();
    ASSERT_EQ(pulse.pulseValueList.size(), 1u);
    // One pulse of 0.5 s delay, 0.5 s up, 1 s hold, 0.5 s down: the walk at 2.5 s.
    ASSERT_TRUE(StepUntil([this] { return Logged("IntroDoorController: the door opens"); }, 4.0));
    EXPECT_NEAR(LinesWith("IntroDoorController: the door opens").front().time, 2.5, 0.05);
    ASSERT_NE(pulse.dissolveMaterial, nullptr);
    EXPECT_NEAR(pulse.dissolveMaterial->GetFloat("_Dissolve"), 1.0f, 1e-4f) << "the last pulse dissolved the opening picture";
    EXPECT_NEAR(pulse.blur->amount, pulse.baseBlurAmount, 1e-4f);
    EXPECT_NEAR(pulse.vignette->intensity, pulse.baseVignetteIntensity, 1e-4f);
    // Adam walks from 0.4 s after the event; the door closes 3.8 s after it.
    auto& door = Find<IntroDoorController>();
    StepSeconds(0.5);
    EXPECT_TRUE(door.leftOpenedDoor->gameObject().activeSelf());
    EXPECT_FALSE(door.leftClosedDoor->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([this] { return Logged("IntroDoorController: the door fades away"); }, 4.0));
    EXPECT_NEAR(LinesWith("IntroDoorController: the door fades away").front().time, 2.5 + 3.8, 0.05);
    EXPECT_TRUE(door.leftClosedDoor->gameObject().activeSelf());
    // Two wing renderers: "Interaction" 10.8 + 2 x 2 s after the walk began.
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 12.0));
    EXPECT_NEAR(Now(), 2.5 + 10.8 + 4.0, 0.05);
    for (const auto& group : {door.glassRenderers, door.doorRenderers, door.doorFrameRenderers})
        for (const auto& r : group) EXPECT_NEAR(r->color().a, 0.0f, 1e-4f);
    EXPECT_TRUE(LevelFlow().interactionCam->gameObject().activeSelf());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(L100ScenarioTest, AnEmptyPulseListLogsAnErrorAndStillStartsTheWalk) {
    LoadLevel("L100", [this] { Find<PainPulseController>().pulseValueList.clear(); });
    ASSERT_TRUE(StepUntil([this] { return Logged("IntroDoorController: the door opens"); }, 1.0));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors().front().find("no pulse to play"), std::string::npos) << Errors().front();
}

TEST_F(L100ScenarioTest, EachAdamStateSplitsOnceAndEndsInOneFinish) {
    Load();
    Record();
    // "Entry" split to the gallery view; its finish came splitTime later (before recording).
    StepSeconds(2.5);
    events.clear();
    finishes.clear();
    SendState(EAdamState::Walking);
    StepSeconds(2.5);
    EXPECT_TRUE(events.empty()) << "the state already held starts no split";
    EXPECT_EQ(Count("Adam state became: Walking"), 1u) << "but its line is logged";

    const double asked = Now();
    SendState(EAdamState::LookingAtPainting);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "sync") << "the close-up is moved before the split to it";
    StepSeconds(2.5);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_NEAR(finishes[0] - asked, 2.0, 0.05);
    EXPECT_NEAR(LevelFlow().cutsceneControl.frameOutlineGroupControl->ClipValue(), 0.0f, 1e-3f);
    SendState(EAdamState::Walking);
    StepSeconds(2.5);
    EXPECT_EQ(events, (std::vector<std::string>{"sync", "finish", "finish"})) << "no sync for Walking";
    EXPECT_NEAR(LevelFlow().cutsceneControl.frameOutlineGroupControl->ClipValue(), 1.0f, 1e-3f);
}

// States asked while the split to the close-up still runs (each half a second after the one
// before): each waits its turn, so every finish comes when its own split has ended, one split
// after another, and the screen ends where the last state wants it.
struct QueuedSplitCase {
    const char* name;
    std::vector<EAdamState> askedDuringTheSplit;
    float endClip;
};

class L100QueuedSplit : public L100ScenarioTest, public testing::WithParamInterface<QueuedSplitCase> {};

TEST_P(L100QueuedSplit, AStateAskedDuringASplitWaitsForItAndThenSplits) {
    const QueuedSplitCase& c = GetParam();
    Load();
    StepSeconds(2.5);
    Record();
    const double asked = Now();
    SendState(EAdamState::LookingAtPainting);
    for (EAdamState state : c.askedDuringTheSplit) {
        StepSeconds(0.5);
        SendState(state);
    }
    StepSeconds(0.1);
    EXPECT_TRUE(finishes.empty()) << "no finish before a split has ended";
    StepSeconds(2.0 * static_cast<double>(c.askedDuringTheSplit.size()) + 1.5);
    ASSERT_EQ(finishes.size(), c.askedDuringTheSplit.size() + 1);
    for (size_t i = 0; i < finishes.size(); ++i)
        EXPECT_NEAR(finishes[i] - asked, 2.0 * static_cast<double>(i + 1), 0.05) << "split " << i;
    EXPECT_NEAR(LevelFlow().cutsceneControl.frameOutlineGroupControl->ClipValue(), c.endClip, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, L100QueuedSplit,
                         testing::Values(QueuedSplitCase{"Walking", {EAdamState::Walking}, 1.0f},
                                         QueuedSplitCase{"WalkingThenLookingAgain", {EAdamState::Walking, EAdamState::LookingAtPainting}, 0.0f}),
                         [](const testing::TestParamInfo<QueuedSplitCase>& info) { return std::string(info.param.name); });

TEST_F(L100ScenarioTest, ASplitCutShortLogsAnErrorAndStillFinishes) {
    Load();
    StepSeconds(2.5);
    Record();
    SendState(EAdamState::LookingAtPainting);
    StepSeconds(0.5);
    // The close-up view that the split moves is destroyed on its way.
    engine::Destroy(&LevelFlow().cutsceneControl.cutscene1->gameObject());
    StepSeconds(2.5);
    EXPECT_EQ(finishes.size(), 1u) << "the state's split still ends, so nothing waits on it";
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors().front().find("was cut short"), std::string::npos) << Errors().front();
}

TEST_F(L100ScenarioTest, TheScheduleSendsThreeDissolvesPerEntryEachAtItsDelayAndEndFollowsTheLevelLength) {
    LoadToInteraction();
    const double interaction = Now();
    struct Seen {
        EFadeType type;
        EGallery gallery;
        int id;
        double at;
    };
    std::vector<Seen> seen;
    MorvLib::MVCContainer::Listen<Event::NotifyDissolvePaintingArgs>(LevelFlow(), [&](const Event::NotifyDissolvePaintingArgs& a) {
        seen.push_back({a.FadeType, a.Gallery, a.PaintingId, Now() - interaction});
    });
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 121.0));
    EXPECT_NEAR(Now() - interaction, 120.0, 0.05);
    // Each stage at its own delay, whatever the order of the stages (the MiddleAge frame before its
    // outline).
    const Seen expected[] = {{EFadeType::Fill, EGallery::MiddleAge, 0, 20}, {EFadeType::Frame, EGallery::MiddleAge, 0, 30},
                             {EFadeType::Outline, EGallery::MiddleAge, 0, 40}, {EFadeType::Fill, EGallery::Adult, 0, 60},
                             {EFadeType::Outline, EGallery::Adult, 0, 70}, {EFadeType::Frame, EGallery::Adult, 0, 80}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].type, expected[i].type);
        EXPECT_EQ(seen[i].gallery, expected[i].gallery);
        EXPECT_EQ(seen[i].id, expected[i].id);
        EXPECT_NEAR(seen[i].at, expected[i].at, 0.05);
    }
    EXPECT_EQ(LevelFlow().interactionCam->follow(), nullptr);
    EXPECT_FALSE(LevelFlow().camRange->enabled());
}

TEST_F(L100ScenarioTest, WalkingLocksInteractionUntilTheNextFinishOrInteraction) {
    Load();
    auto& adam = Find<AdamLookBackLifeMainActorController>();
    EXPECT_TRUE(adam.interactionLockout) << "set by Walking at \"Introduction\"";
    StepSeconds(0.1);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 20.0));
    EXPECT_FALSE(adam.interactionLockout);
    SendState(EAdamState::LookingAtPainting);
    EXPECT_EQ(adam.GetAdamSpineController()->SkinName(), AdamLookBackLifeMainActorController::kBackSkin);
    const engine::Vector2 kept = adam.lastMoveInput;
    adam.PerformMove({1, 0});
    EXPECT_EQ(adam.lastMoveInput.x, kept.x) << "a move while looking at a painting is dropped";
    StepSeconds(2.5);
    SendState(EAdamState::Walking);
    EXPECT_TRUE(adam.interactionLockout);
    EXPECT_EQ(adam.GetAdamSpineController()->SkinName(), AdamLookBackLifeMainActorController::kDefaultSkin);
    StepSeconds(2.5);
    EXPECT_FALSE(adam.interactionLockout) << "the split back's finish frees it";
}

// The ending by Adam's state at "End".
struct EndingCase {
    const char* name;
    EAdamState atEnd;
    bool forcedExit;  // ForceExitCloseUpPaintingCommand sent at "End"
};

class L100Ending : public L100ScenarioTest, public testing::WithParamInterface<EndingCase> {};

// The fade starts on a finished split that finds Adam walking, and only once. "End" comes while
// the split into the close-up still runs: the painting's close-up is forced shut (the hand sinks
// and sends Walking); the mirror's close-up sends Walking inside the finish of the split into it,
// and the split back finishes 2 s later with Adam walking again: no second fade, unlock or "Exit".
TEST_P(L100Ending, TheFadeWaitsForAFinishThatFindsAdamWalkingAndRunsOnce) {
    const EndingCase& c = GetParam();
    LoadToInteraction();
    int forced = 0;
    MorvLib::MVCContainer::Listen<Event::NotifyForceExitCloseUpPaintingArgs>(LevelFlow(), [&] { ++forced; });
    if (c.atEnd != EAdamState::Walking) {
        SendState(c.atEnd);
        StepSeconds(0.5);
    }
    auto& fade = Find<EndingFadeController>();
    Flow()->TriggerState("End");
    EXPECT_EQ(forced, c.forcedExit ? 1 : 0);
    EXPECT_EQ(fade.fadeStarted, c.atEnd == EAdamState::Walking);
    if (c.atEnd != EAdamState::Walking) {
        StepSeconds(1.0);
        EXPECT_FALSE(fade.fadeStarted) << "no finish has found Adam walking yet";
    }
    ASSERT_TRUE(StepUntil([&] { return fade.fadeStarted; }, 6.0));
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Walking);
    StepSeconds(8.0);
    EXPECT_EQ(Count("Achievement: L100_A1 is unlocked!"), 1u) << "one fade, one line";
    EXPECT_EQ(Count(" [State Machine Log] - enter Exit "), 1u) << "one \"Exit\", one transition";
    EXPECT_TRUE(Unlocked("L100_A1"));
}

INSTANTIATE_TEST_SUITE_P(Cases, L100Ending,
                         testing::Values(EndingCase{"Walking", EAdamState::Walking, false},
                                         EndingCase{"LookingAtPainting", EAdamState::LookingAtPainting, true},
                                         EndingCase{"SwitchingGalleries", EAdamState::SwitchingGalleries, false}),
                         [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(L100ScenarioTest, ASecondVisitStartsFromAFreshModel) {
    Load();
    // The first visit ends with its sticker goal met (the scene's one slot) in another gallery.
    Model().NumCorrectlyPlacedStickers.SetValue(1);
    Model().CurrentGallery.SetValue(EGallery::Teen);
    const size_t unlocksBefore = Count("Achievement: L100_A1 is unlocked!");
    const size_t zerosBefore = Count("Num correctly placed stickers changed to: 0");
    // The level played again in the same run: its flow is destroyed with the scene.
    LoadLevel("L100");
    StepSeconds(0.5);
    EXPECT_EQ(Count("Achievement: L100_A1 is unlocked!"), unlocksBefore) << "no sticker goal met at the start";
    EXPECT_EQ(Count("Num correctly placed stickers changed to: 0"), zerosBefore + 1);
    EXPECT_EQ(Model().NumCorrectlyPlacedStickers.Value(), 0);
    EXPECT_EQ(Model().CurrentGallery.Value(), EGallery::MiddleAge);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Walking);
}

}  // namespace
