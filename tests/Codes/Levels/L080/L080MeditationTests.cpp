// Level "L080" played headless and seeded: the meditation (the thumb, the app's volume, its advert
// cycle, the trance), the noise meter, the hidden phone and the match-three advert's script.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Levels/L080/Container/ViewController/MatchThreeControllers.h"
#include "Codes/Levels/L080/Container/ViewController/MeditationDisplayControllers.h"
#include "Codes/Levels/L080/Container/ViewController/PhoneControllers.h"
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "Codes/Levels/L080/Interaction/HospitalInteractables.h"
#include "Codes/Levels/L080/L080LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L080;
using namespace Codes::Levels::L080::Container;
using namespace Codes::Levels::L080::Container::ViewController;
using AppState = MeditationAppController::EAppState;
namespace Command = Codes::Levels::L080::Container::Command;
namespace Event = Codes::Levels::L080::Container::Event;

constexpr double kTick = 1.0 / 60.0;

// Records when the app's and the advert's events go out.
class L080AdvertSpy : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(L080AdvertSpy)
    std::vector<double> prepares, plays, fails;
    std::vector<bool> adjusts;
    std::function<double()> now;
    void Start() override {
        using MorvLib::MVCContainer::Listen;
        Listen<Event::NotifyPreparePlayAdArgs>(*this, [this] { prepares.push_back(now()); });
        Listen<Event::NotifyPlayAdArgs>(*this, [this] { plays.push_back(now()); });
        Listen<Event::NotifyFailSwapArgs>(*this, [this] { fails.push_back(now()); });
        Listen<Event::NotifyAdjustVolumeArgs>(*this, [this](const Event::NotifyAdjustVolumeArgs& e) { adjusts.push_back(e.volumeUp); });
    }
};

class L080MeditationTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Into "Interaction" with the intro's door closed again.
    void Load() {
        LoadLevel("L080");
        ASSERT_TRUE(StepUntil([this] { return Logged("The intern was reset while not waiting for one."); }, 16.0));
        StepSeconds(0.1);
        auto& go = engine::GameObject::Create("L080AdvertSpy");
        spy = &go.AddComponent<L080AdvertSpy>();
        spy->now = [this] { return Now(); };
        Step(kTick);
    }
    void Step(double seconds) { StepSeconds(seconds); }
    bool Until(const std::function<bool()>& p, double seconds) { return StepUntil(p, seconds); }
    // The app's own adverts kept away (a test that plays the advert's script itself).
    void MeditateWithoutAdverts() {
        App().adStartupTime = {1000.0f, 1000.0f};
        Meditate();
    }
    static Model::WaitInHospitalModel& M() { return *WaitInHospitalContainer::LiveModel(); }
    WaitInHospitalContainerUser& User() { return Find<L080LevelFlow>(); }
    // Also while the phone is put away.
    template <class T>
    static T& Any() {
        T* found = engine::FindObjectOfType<T>(true);
        if (!found) throw std::runtime_error("the scene L080 has no such component");
        return *found;
    }
    MeditationAppController& App() { return Any<MeditationAppController>(); }
    void SetAdam(EAdamState s) { User().Send<Command::SwitchAdamStateCommand>(s); }
    void Meditate() {
        SetAdam(EAdamState::Meditating);
        Step(1.1);
    }
    void Volume(bool up) { User().Send<Command::AdjustAppVolumeCommand>(up); }
    int ShownPips() {
        int n = 0;
        for (auto& pip : App().volumePips)
            if (pip->gameObject().activeSelf()) ++n;
        return n;
    }
    L080AdvertSpy* spy = nullptr;
};

// ---- the app's volume

struct VolumeCase {
    const char* name;
    std::vector<bool> presses;  // true: up
    int volume;
    int sources;
    float ambient;
    float trance;
};
class L080AppVolumeTest : public L080MeditationTest, public ::testing::WithParamInterface<VolumeCase> {};

// Five pips: the shown pips follow the volume; the first reach of the top counts one noise source;
// presses past either end only open the popup.
TEST_P(L080AppVolumeTest, TheVolumeMovesThePipsTheNoiseAndTheTrance) {
    const auto& c = GetParam();
    Load();
    Meditate();
    const int sourcesBefore = M().NoiseSourcesTriggered.Value();
    for (bool up : c.presses) Volume(up);
    auto& app = App();
    EXPECT_EQ(app.currentVolume, c.volume);
    EXPECT_EQ(ShownPips(), c.volume);
    EXPECT_TRUE(app.volumePopupOpen);
    EXPECT_EQ(M().NoiseSourcesTriggered.Value() - sourcesBefore, c.sources);
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), c.ambient);
    EXPECT_NEAR(M().TranceRate.Value(), c.trance, 1e-5f);
    Step(0.4 + 2.0 + 0.1);
    EXPECT_FALSE(app.volumePopupOpen);
    EXPECT_NEAR(app.volumePopup->localScale().x, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, L080AppVolumeTest,
    ::testing::Values(VolumeCase{"FiveUps", {true, true, true, true, true}, 5, 1, 10.0f, 1.0f},
                      VolumeCase{"ASixthUpOnlyOpensThePopup", {true, true, true, true, true, true}, 5, 1, 10.0f, 1.0f},
                      VolumeCase{"DownAtZeroOnlyOpensThePopup", {false}, 0, 0, 5.0f, 0.0f},
                      VolumeCase{"UpAndDownAgain", {true, true, true, false}, 2, 0, 7.0f, 0.4f},
                      VolumeCase{"TheTopTwiceCountsOnce", {true, true, true, true, true, false, true}, 5, 1, 10.0f, 1.0f}),
    [](const ::testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

// ---- the advert cycle

// From the countdown's start T: the banner in at T+0.8, the advert prepared at T+5, played at
// T+6.6, out at T+10.8; at volume 3 the advert adds 15 to the room and turns 0.6 into -0.6, and its
// end takes both back. An up press during it adds 6 and takes 0.2 off.
TEST_F(L080MeditationTest, TheAdvertKeepsItsTimelineAndTurnsTheTranceAround) {
    Load();
    Meditate();
    for (int i = 0; i < 3; ++i) Volume(true);
    auto& app = App();
    ASSERT_TRUE(Until([&] { return app.appState == AppState::AdWarning; }, 20.0));
    const double t = Now();
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 8.0f);
    Step(0.8 + kTick);
    EXPECT_NEAR(app.adWarningBanner->localPosition().x, app.shownAdBannerX, 1e-3f);
    ASSERT_TRUE(Until([&] { return !spy->prepares.empty(); }, 6.0));
    EXPECT_NEAR(spy->prepares[0] - t, 5.0, 2 * kTick);
    EXPECT_EQ(app.adWarningBannerText->text(), "0");
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 23.0f);
    EXPECT_NEAR(M().TranceRate.Value(), -0.6f, 1e-5f);
    ASSERT_TRUE(Until([&] { return !spy->plays.empty(); }, 3.0));
    EXPECT_NEAR(spy->plays[0] - t, 6.6, 2 * kTick);
    Volume(true);
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 29.0f);
    EXPECT_NEAR(M().TranceRate.Value(), -0.8f, 1e-5f);
    Volume(false);
    ASSERT_TRUE(Until([&] { return app.appState == AppState::Normal; }, 5.0));
    EXPECT_NEAR(Now() - t, 10.0, 2 * kTick);
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 8.0f);
    EXPECT_NEAR(M().TranceRate.Value(), 0.6f, 1e-5f);
    ASSERT_TRUE(Until([&] { return std::abs(app.adGroup->localPosition().x - app.hideAdX) < 1e-3f; }, 2.0));
    EXPECT_NEAR(Now() - t, 10.8, 2 * kTick);
}

// Adam standing up half a second before the countdown's end (the split back to one frame takes a
// second) ends the whole cycle at once: no advert starts behind the phone while it is put away,
// the room does not get louder, and the next meditation runs one cycle, not two.
TEST_F(L080MeditationTest, StandingUpDuringTheCountdownStopsTheAdvertCycle) {
    Load();
    Meditate();
    for (int i = 0; i < 5; ++i) Volume(true);
    auto& app = App();
    ASSERT_TRUE(Until([&] { return app.appState == AppState::AdWarning; }, 20.0));
    Step(4.5);
    SetAdam(EAdamState::Walking);
    Step(0.6);
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 10.0f);
    Step(7.4);
    EXPECT_TRUE(spy->prepares.empty());
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 10.0f);
    EXPECT_EQ(app.appState, AppState::Normal);
    EXPECT_NEAR(app.adWarningBanner->localPosition().x, app.hideAdBannerX, 1e-3f);
    Step(30.0);
    EXPECT_TRUE(spy->prepares.empty());
    // Back on the seat: one countdown 15 to 20 s on, one advert.
    Meditate();
    Step(15.0 - 1.1 - 2 * kTick);
    EXPECT_EQ(app.appState, AppState::Normal);
    Step(5.0 + 5.0 + 0.2);
    EXPECT_EQ(spy->prepares.size(), 1u);
}

// Standing up while the advert plays: its share of the noise and the negative rate are taken back
// when the split back to one frame is over, and no further countdown follows.
TEST_F(L080MeditationTest, StandingUpDuringTheAdvertTakesItsNoiseBackAfterTheSplit) {
    Load();
    Meditate();
    for (int i = 0; i < 5; ++i) Volume(true);
    auto& app = App();
    ASSERT_TRUE(Until([&] { return !spy->plays.empty(); }, 30.0));
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 35.0f);
    SetAdam(EAdamState::Walking);
    ASSERT_TRUE(Until([&] { return app.appState == AppState::Normal; }, 2.0));
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 10.0f);
    EXPECT_NEAR(M().TranceRate.Value(), 1.0f, 1e-5f);
    Step(40.0);
    EXPECT_EQ(spy->prepares.size(), 1u);
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 10.0f);
}

// ---- the thumb

struct ThumbCase {
    const char* name;
    bool standbyUp;            // the thumb rests over volume up
    std::vector<bool> inputs;  // thumb inputs (true: up)
    double gap;                // seconds between the inputs
    std::vector<bool> sent;    // the AdjustAppVolumeCommands sent
    bool standbyAfter;
};
class L080ThumbTest : public L080MeditationTest, public ::testing::WithParamInterface<ThumbCase> {};

// A press on the button the thumb rests over is straight; one on the other swings over and flips
// the rest side halfway; an input before the press moment is dropped; one during the release
// starts a new press at once.
TEST_P(L080ThumbTest, ThePressPathsSendWhatTheyPress) {
    const auto& c = GetParam();
    Load();
    Meditate();
    auto& hand = Find<HandController>();
    hand.standbyVolumeUp = c.standbyUp;
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
        if (i > 0) Step(c.gap);
        User().Send<Command::MoveThumbCommand>(c.inputs[i]);
    }
    Step(0.6);
    EXPECT_EQ(spy->adjusts, c.sent);
    EXPECT_EQ(hand.standbyVolumeUp, c.standbyAfter);
    EXPECT_FALSE(hand.lockout);
    const auto rest = (c.standbyAfter ? hand.volumeUpStandbyTarget : hand.volumeDownStandbyTarget)->localPosition();
    EXPECT_NEAR((hand.thumbIKOverride->localPosition() - rest).magnitude(), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, L080ThumbTest,
    ::testing::Values(ThumbCase{"Straight", true, {true}, 0.0, {true}, true},
                      ThumbCase{"SwingFlipsTheRestSide", false, {true}, 0.0, {true}, true},
                      ThumbCase{"SwingDown", true, {false}, 0.0, {false}, false},
                      ThumbCase{"DroppedInTheLockout", false, {true, true}, 2 * kTick, {true}, true},
                      ThumbCase{"ReleaseCutByAPress", true, {true, true}, 0.1, {true, true}, true}),
    [](const ::testing::TestParamInfo<ThumbCase>& info) { return std::string(info.param.name); });

// The hand rises with the meditation and lowers when Adam stands up; the phone group stays shown
// until the split back to one frame is over.
TEST_F(L080MeditationTest, TheHandRisesAndThePhoneHidesAfterTheSplitBack) {
    Load();
    auto& hand = Any<HandController>();
    auto& group = Any<PhoneGroupController>();
    EXPECT_FALSE(group.gameObject().activeSelf());
    Meditate();
    EXPECT_TRUE(group.gameObject().activeSelf());
    EXPECT_NEAR(hand.transform().localEulerAngles().z, hand.shownRotation.z, 1e-2f);
    SetAdam(EAdamState::Walking);
    Step(0.5);
    EXPECT_TRUE(group.gameObject().activeSelf());
    Step(0.6);
    EXPECT_FALSE(group.gameObject().activeSelf());
}

// ---- the trance

// At volume 5 the trance is full 10 s later and unlocks "L080_A1" once (its line first); the
// advert's negative rate brings it down to 0 and no further; a new meditation starts at 0.
TEST_F(L080MeditationTest, TheTranceFillsUnlocksOnceAndFallsToZero) {
    Load();
    Meditate();
    auto& adam = Find<MeditatingAdamController>();
    EXPECT_TRUE(adam.gameObject().activeSelf());
    for (int i = 0; i < 5; ++i) Volume(true);
    ASSERT_TRUE(Until([this] { return Logged("Achievement: L080_A1 is unlocked!"); }, 11.0));
    EXPECT_NEAR(adam.currentTrance, 1.0f, 1e-5f);
    EXPECT_TRUE(Unlocked("L080_A1"));
    EXPECT_NEAR(adam.adamBody->localPosition().y, adam.liftRange.Max, 1e-4f);
    EXPECT_NEAR(adam.radianceMaterial->GetFloat("_LineOffsetFromCenter"), -0.2f, 1e-4f);
    User().Send<Command::SwitchTranceRateCommand>(-1.0f);
    Step(11.0);
    EXPECT_EQ(adam.currentTrance, 0.0f);
    User().Send<Command::SwitchTranceRateCommand>(1.0f);
    Step(11.0);
    EXPECT_EQ(LinesWith("Achievement: L080_A1 is unlocked!").size(), 1u);
    SetAdam(EAdamState::Walking);
    Step(kTick);
    EXPECT_FALSE(adam.gameObject().activeSelf());
    Meditate();
    EXPECT_LT(adam.currentTrance, 0.2f);
}

// ---- the noise meter

// 10 x log10 of the noise rounded half to even, over 10; a room of no noise (or less, from a
// take-back of a noise never added) reads 0 rather than a height that is not a number.
TEST(L080NoiseMeterTest, TheTargetScaleIsTheRoundedDecibelsOverTen) {
    BarNoiseVisualizerController meter;
    const std::vector<std::pair<float, float>> cases = {{5, 0.7f}, {6, 0.8f}, {10, 1.0f}, {35, 1.5f}, {45, 1.7f}, {0, 0.0f}, {-35, 0.0f}};
    for (auto [volume, target] : cases) EXPECT_NEAR(meter.TargetScale(volume), target, 1e-6f) << volume;
}

TEST_F(L080MeditationTest, TheMeterGlidesAndKeepsItsBarsInRangeAtNoNoise) {
    Load();
    auto& meter = Find<BarNoiseVisualizerController>();
    Step(1.0);
    EXPECT_NEAR(meter.visualizerScale, 0.7f, 1e-3f);
    User().Send<Command::SwitchAmbientVolumeCommand>(40.0f);
    Step(kTick * 2);
    EXPECT_GT(meter.visualizerScale, 0.7f);
    EXPECT_LT(meter.visualizerScale, 1.0f);
    Step(3.0);
    EXPECT_NEAR(meter.visualizerScale, 1.7f, 1e-2f);
    User().Send<Command::SwitchAmbientVolumeCommand>(-45.0f);
    Step(1.0);
    EXPECT_TRUE(std::isfinite(meter.visualizerScale));
    for (auto& bar : meter.bars) {
        EXPECT_TRUE(std::isfinite(bar->localScale().y));
        EXPECT_GE(bar->localScale().y, meter.barScaleLimits.Min - 1e-4f);
        EXPECT_LE(bar->localScale().y, meter.barScaleLimits.Max + 1e-4f);
    }
}

// ---- the hidden phone

struct RingCase {
    const char* name;
    bool meditate;
    bool rings;
};
class L080HiddenPhoneTest : public L080MeditationTest, public ::testing::WithParamInterface<RingCase> {};

// The phone rings 80 s after the introduction began only when Adam has meditated by then.
TEST_P(L080HiddenPhoneTest, ThePhoneRingsOnlyAfterAMeditation) {
    const auto& c = GetParam();
    Load();
    if (c.meditate) {
        Meditate();
        SetAdam(EAdamState::Walking);
    }
    auto& phone = Find<HiddenPhoneController>();
    Step(90.0 - Now());
    EXPECT_EQ(phone.phoneInteractable->gameObject().activeSelf(), c.rings);
    EXPECT_EQ(phone.phoneAnimator->GetBool("Ring"), c.rings);
    EXPECT_EQ(M().AmbientVolume.Value(), c.rings ? 45.0f : 5.0f);
    if (c.rings) {
        const auto lines = LinesWith("Ambient volume became: 45");
        ASSERT_FALSE(lines.empty());
        EXPECT_NEAR(lines.back().time, 80.0, 2 * kTick);
    }
}

INSTANTIATE_TEST_SUITE_P(Rings, L080HiddenPhoneTest,
                         ::testing::Values(RingCase{"AfterAMeditation", true, true}, RingCase{"WithoutOne", false, false}),
                         [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

// Answering: silenced (45 back to 5), "L080_A0" and a noise source once, Adam's back until he walks.
TEST_F(L080MeditationTest, AnsweringThePhoneUnlocksOnceAndTurnsAdamsBack) {
    Load();
    User().Send<Command::ToggleHiddenPhoneRingCommand>(true);
    auto& item = Find<Interaction::HiddenPhoneInteractable>();
    auto& adam = Find<AdamInHospitalMainActorController>();
    const int sources = M().NoiseSourcesTriggered.Value();
    item.InteractWith({}, adam.interactableActor.get());
    Step(kTick);
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 5.0f);
    EXPECT_FALSE(item.gameObject().activeSelf());
    EXPECT_TRUE(Logged("Achievement: L080_A0 is unlocked!"));
    EXPECT_TRUE(Unlocked("L080_A0"));
    EXPECT_EQ(M().NoiseSourcesTriggered.Value(), sources + 1);
    EXPECT_TRUE(adam.lookingBack);
    EXPECT_EQ(adam.GetAdamSpineController()->SkinName(), AdamInHospitalMainActorController::kBackSkin);
    User().Send<Command::ToggleHiddenPhoneRingCommand>(true);
    item.InteractWith({}, adam.interactableActor.get());
    EXPECT_EQ(M().NoiseSourcesTriggered.Value(), sources + 1);
    EXPECT_EQ(LinesWith("Achievement: L080_A0 is unlocked!").size(), 1u);
    adam.PerformMove({1, 0});
    EXPECT_FALSE(adam.lookingBack);
}

// ---- the match-three advert

// The scene's script of three moves (delays 0.4, 2.8, 2.8): each failed swap 1.8 s into its move,
// the lives 3 -> 0, the popup growing 1 s after the last move began; more moves go below zero.
TEST_F(L080MeditationTest, TheScriptFailsEachSwapOnItsClockAndEndsInThePopup) {
    Load();
    MeditateWithoutAdverts();
    auto& ad = Find<MatchThreeAdController>();
    User().Send<Command::PreparePlayAdCommand>();
    EXPECT_EQ(ad.topBar->life, 3);
    EXPECT_EQ(ad.topBar->lifeText->text(), "3");
    EXPECT_EQ(ad.gameOverPopup->localScale().x, 0.0f);
    EXPECT_TRUE(ad.hand->handGroup->gameObject().activeSelf());
    const double t = Now();
    User().Send<Command::PlayAdCommand>();
    ASSERT_TRUE(Until([&] { return ad.gameOverPopup->localScale().x > 0.0f; }, 10.0));
    EXPECT_NEAR(Now() - t, 0.4 + 2.8 + 2.8 + 1.0, 2 * kTick);
    Step(2.0);
    ASSERT_EQ(spy->fails.size(), 3u);
    const double starts[] = {0.4, 3.2, 6.0};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(spy->fails[static_cast<std::size_t>(i)] - t, starts[i] + 1.8, 3 * kTick) << i;
    EXPECT_EQ(ad.topBar->life, 0);
    EXPECT_NEAR(ad.gameOverPopup->localScale().x, 1.0f, 1e-4f);
    // Every cell is back on the board, the open hand shown.
    for (auto& move : ad.moves) EXPECT_NE(move.cell->transform().parent(), ad.hand->cellContainer.get());
    EXPECT_TRUE(ad.hand->defaultHand->gameObject().activeSelf());
    EXPECT_FALSE(ad.hand->grabHand->gameObject().activeSelf());
    // Five moves with three lives end at -2.
    ad.moves.push_back(ad.moves[1]);
    ad.moves.push_back(ad.moves[2]);
    User().Send<Command::PreparePlayAdCommand>();
    User().Send<Command::PlayAdCommand>();
    Step(15.0);
    EXPECT_EQ(ad.topBar->life, -2);
    EXPECT_EQ(ad.topBar->lifeText->text(), "-2");
}

// Adam walking between two moves: no further move and no popup, the hand hidden; the move under
// way still fails its swap out of sight. A script without moves plays nothing.
TEST_F(L080MeditationTest, WalkingStopsTheScriptAndAnEmptyScriptPlaysNothing) {
    Load();
    MeditateWithoutAdverts();
    auto& ad = Find<MatchThreeAdController>();
    User().Send<Command::PreparePlayAdCommand>();
    User().Send<Command::PlayAdCommand>();
    Step(0.4 + 0.5);
    SetAdam(EAdamState::Walking);
    EXPECT_FALSE(ad.hand->handGroup->gameObject().activeSelf());
    Step(10.0);
    EXPECT_EQ(spy->fails.size(), 1u);
    EXPECT_EQ(ad.topBar->life, 2);
    EXPECT_EQ(ad.gameOverPopup->localScale().x, 0.0f);

    MeditateWithoutAdverts();
    ad.moves.clear();
    User().Send<Command::PreparePlayAdCommand>();
    User().Send<Command::PlayAdCommand>();
    Step(5.0);
    EXPECT_EQ(spy->fails.size(), 1u);
    EXPECT_EQ(ad.topBar->life, 3);
    EXPECT_EQ(ad.gameOverPopup->localScale().x, 0.0f);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The drift draws each axis's ease from all three of its eases.
TEST(L080HandDriftTest, TheDriftDrawsAllThreeEases) {
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(static_cast<int>(MatchThreeHandController::DrawDriftEase()));
    EXPECT_EQ(seen, (std::set<int>{static_cast<int>(engine::Ease::OutQuad), static_cast<int>(engine::Ease::InQuad),
                                   static_cast<int>(engine::Ease::InOutQuad)}));
}

// A push is tryMoveDist along the move's direction; a direction outside the four is refused by
// the parameter's name.
TEST(L080HandDriftTest, TheTriedSwapPushesAlongItsDirectionOnly) {
    MatchThreeHandController hand;
    hand.tryMoveDist = 2.0f;
    const std::vector<std::pair<EMoveDir, engine::Vector3>> cases = {
        {EMoveDir::Up, {0, 2, 0}}, {EMoveDir::Down, {0, -2, 0}}, {EMoveDir::Left, {-2, 0, 0}}, {EMoveDir::Right, {2, 0, 0}}};
    for (const auto& [dir, offset] : cases) EXPECT_EQ((hand.GetTryMoveOffset(dir) - offset).magnitude(), 0.0f) << static_cast<int>(dir);
    try {
        hand.GetTryMoveOffset(static_cast<EMoveDir>(7));
        ADD_FAILURE() << "an unknown direction was taken";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "dir");
    }
}

}  // namespace
