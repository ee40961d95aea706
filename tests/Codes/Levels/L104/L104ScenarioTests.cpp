// Level "L104" played headless: the charge meter, the floating faces' fall and spawning, Vickey's
// presses at the connection, the cat ear's hold, the call waiting for a dance, the dance data
// checked at load and a second visit's fresh filter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L104/CeremonyInvitationMainActorController.h"
#include "Codes/Levels/L104/Container/CeremonyInvitationContainer.h"
#include "Codes/Levels/L104/Container/ViewController/CallScreenControllers.h"
#include "Codes/Levels/L104/Container/ViewController/FaceDanceControllers.h"
#include "Codes/Levels/L104/L104LevelFlow.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace {

using namespace Codes::Levels::L104;
using namespace Codes::Levels::L104::Container;
using namespace Codes::Levels::L104::Container::ViewController;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

class L104ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() { LoadLevel("L104"); }
    void Load(const std::function<void()>& change) { LoadLevel("L104", change); }
    Model::CeremonyInvitationModel& M() { return *CeremonyInvitationContainer::LiveModel(); }
    EFilterType Filter() { return M().CurrentFilter.Value(); }
    template <class C>
    void Send(C&& command) {
        CeremonyInvitationContainer::Container()->SendCommand(command);
    }
    void SetFilter(EFilterType f) {
        while (Filter() != f) Send(Command::ChangeFilterCommand());
    }
    void Press() {
        auto& hand = Find<CeremonyInvitationMainActorController>();
        hand.PerformInteraction(true);
        hand.PerformInteraction(false);
    }
    // Presses `rate` times a second for at most `seconds`; returns the time of the press that
    // started the dance, or a negative number.
    double PressAt(double rate, double seconds) {
        auto& meter = Find<ClickCountController>();
        const double start = Now();
        while (Now() - start < seconds) {
            Press();
            if (meter.isFaceDanceStarted) return Now() - start;
            StepSeconds(1.0 / rate);
        }
        return -1;
    }
};

// ---- the meter

struct MeterCase {
    const char* name;
    double rate;
    bool fills;
    double minSeconds, maxSeconds;
};
class L104Meter : public L104ScenarioTest, public testing::WithParamInterface<MeterCase> {};

// The first delivery gives 0.1, which drains by 0.1 a second; one press a second never fills the
// meter, three a second fill it in about five seconds.
TEST_P(L104Meter, PressRateDecidesWhetherTheMeterFills) {
    const auto& c = GetParam();
    Load();
    auto& meter = Find<ClickCountController>();
    EXPECT_NEAR(meter.clickValue, 0.1f - 0.1f * static_cast<float>(Now()), 0.01f);
    const double at = PressAt(c.rate, 20.0);
    if (!c.fills) {
        EXPECT_LT(at, 0);
        EXPECT_LT(meter.clickValue, 1.0f);
        EXPECT_GE(meter.clickValue, 0.0f);
        return;
    }
    ASSERT_GE(at, 0);
    EXPECT_GE(at, c.minSeconds);
    EXPECT_LE(at, c.maxSeconds);
    EXPECT_EQ(meter.clickValue, 0.0f);
    EXPECT_TRUE(Find<AdamVickeyFaceController>().IsInFaceDanceGame());
}

INSTANTIATE_TEST_SUITE_P(Cases, L104Meter,
                         testing::Values(MeterCase{"OneASecond", 1.0, false, 0, 0}, MeterCase{"ThreeASecond", 3.0, true, 4.0, 5.5},
                                         MeterCase{"TwentyASecond", 20.0, true, 0.4, 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the dance runs, presses change the filter but not the charge; after its end (a lost one
// here, once the start's flash is over) the glow reads empty from the next frame and the meter charges again from 0.
TEST_F(L104ScenarioTest, TheMeterFreezesDuringADanceAndEmptiesAfterIt) {
    Load();
    auto& meter = Find<ClickCountController>();
    ASSERT_GE(PressAt(20.0, 2.0), 0);
    const EFilterType before = Filter();
    Press();
    EXPECT_NE(Filter(), before);
    EXPECT_EQ(meter.clickValue, 0.0f);
    StepSeconds(0.7);  // the start's flash of the glow is over
    EXPECT_EQ(meter.clickValue, 0.0f) << "the meter drained or charged during the dance";
    Send(Command::EndFaceDanceCommand(false));
    EXPECT_FALSE(meter.isFaceDanceStarted);
    StepSeconds(kFrame);
    EXPECT_FLOAT_EQ(meter.light->color().a, 0.0f);
    EXPECT_FLOAT_EQ(meter.light->material()->GetFloat(ClickCountController::kSpeedLineRemap), 0.33f);
    Press();
    EXPECT_NEAR(meter.clickValue, 0.1f, 0.001f);
}

// ---- the faces

struct FallCase {
    const char* name;
    ESpawnPointType spawn;
    bool swap;
    // The share of the start offset left at a third and at half of the travel.
    float xAtThird, xAtHalf, yAtHalf;
};
class L104Fall : public L104ScenarioTest, public testing::WithParamInterface<FallCase> {};

// Top: x and y linear; Top swapped: x still until d/3, then over d/3 in-out cubic; Side: y in-cubic
// and x out-cubic. Every face arrives (and is gone) at d, by the y tween.
TEST_P(L104Fall, EachPathMovesAsItsEasesSayAndArrivesAtTheDuration) {
    const auto& c = GetParam();
    Load();
    auto& faces = Find<AdamVickeyFaceController>();
    auto& go = engine::Instantiate(*faces.floatingFacePrefab);
    auto& unit = *go.GetComponent<FloatingFaceUnitController>();
    unit.SetOwnerAndType(EFaceType::Adam, EFilterType::Normal, faces.adamFaceList[0]);
    go.transform().SetParent(faces.adamFaceTarget.get());
    const Vector3 from{3.0f, 4.0f, 0};
    go.transform().SetLocalPosition(from);
    engine::Ref<FloatingFaceUnitController> ref(&unit);
    const float d = faces.duration;
    unit.StartFall(c.spawn, c.swap, d);
    StepSeconds(d / 3);
    EXPECT_NEAR(go.transform().localPosition().x, from.x * c.xAtThird, 0.08f);
    StepSeconds(d / 2 - d / 3);
    EXPECT_NEAR(go.transform().localPosition().x, from.x * c.xAtHalf, 0.08f);
    EXPECT_NEAR(go.transform().localPosition().y, from.y * c.yAtHalf, 0.08f);
    StepSeconds(d / 2 - 3 * kFrame);
    EXPECT_TRUE(ref) << "arrived early";
    StepSeconds(5 * kFrame);
    EXPECT_FALSE(ref) << "not arrived at the duration";
    EXPECT_EQ(LinesWith("Send NotifyEndFaceDanceEventArgs").size(), 0u) << "a Normal face on Normal is a hit";
}

INSTANTIATE_TEST_SUITE_P(Cases, L104Fall,
                         testing::Values(FallCase{"Top", ESpawnPointType::Top, false, 2.0f / 3, 0.5f, 0.5f},
                                         // at d/2 the cross is half done: in-out cubic at 0.5 is 0.5
                                         FallCase{"TopSwap", ESpawnPointType::Top, true, 1.0f, 0.5f, 0.5f},
                                         FallCase{"SideSwapOrNot", ESpawnPointType::Side, false, 1.0f - (1.0f - 8.0f / 27), 0.125f,
                                                  1.0f - 0.125f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One spawn a step at most (an interval of 0 spawns one face a frame), time beyond an interval is
// not carried over, and the last spawned is the final face.
TEST_F(L104ScenarioTest, SpawningTakesOneStepAFrameWithoutCarryOver) {
    Load();
    auto& faces = Find<AdamVickeyFaceController>();
    faces.SetEnabled(false);  // the steps by hand
    faces.floatingFaceSequence = {{0.0f, EFaceType::Adam, EFilterType::Normal, ESpawnPointType::Top, false},
                                  {0.0f, EFaceType::Vickey, EFilterType::Normal, ESpawnPointType::Side, true},
                                  {0.5f, EFaceType::Adam, EFilterType::Normal, ESpawnPointType::Top, false},
                                  {0.5f, EFaceType::Adam, EFilterType::Normal, ESpawnPointType::Top, false}};
    faces.OnStartFaceDance();
    faces.SpawnStep(0.01f);
    EXPECT_EQ(faces.nextUnitIndex, 1);
    faces.SpawnStep(0.01f);
    EXPECT_EQ(faces.nextUnitIndex, 2);
    faces.SpawnStep(0.7f);  // 0.2 s beyond the interval
    EXPECT_EQ(faces.nextUnitIndex, 3);
    EXPECT_EQ(faces.spawnTimer, 0.0f);
    faces.SpawnStep(0.3f);
    EXPECT_EQ(faces.nextUnitIndex, 3) << "time beyond the interval was carried over";
    faces.SpawnStep(0.2f);
    EXPECT_EQ(faces.nextUnitIndex, 4);
    EXPECT_TRUE(faces.isSequenceSpawned);
    const auto units = engine::FindObjectsOfType<FloatingFaceUnitController>();
    ASSERT_EQ(units.size(), 4u);
    int finals = 0;
    for (auto* u : units) finals += u->isFinal ? 1 : 0;
    EXPECT_EQ(finals, 1);
    // The swapped Vickey face entered at Adam's side point and flies into Vickey's target.
    for (auto* u : units) {
        if (u->faceType == EFaceType::Vickey) {
            EXPECT_EQ(u->transform().parent(), faces.vickeyFaceTarget.get());
        }
    }
    EXPECT_EQ(LinesWith("Face dance sequence all spawned!").size(), 1u);
}

// The authored dance met face by face (Adam on Anime, Vickey on Swap, Adam on Normal, arriving
// 2.5, 3.3 and 4.1 s into it): each earlier face gives a hit and vanishes while the dance goes on;
// only the final face's match ends it, with the confetti and "L104_A2".
TEST_F(L104ScenarioTest, AWonDanceEndsOnlyAtTheFinalFaceWithConfetti) {
    Load();
    auto& faces = Find<AdamVickeyFaceController>();
    const int adamSparks = faces.adamRim->childCount();
    const int vickeySparks = faces.vickeyRim->childCount();
    SetFilter(EFilterType::Anime);
    Send(Command::StartFaceDanceCommand());
    const double start = Now();
    StepSeconds(2.8);
    EXPECT_EQ(faces.adamRim->childCount(), adamSparks + 1) << "Adam's first face gave no hit";
    EXPECT_TRUE(faces.IsInFaceDanceGame());
    SetFilter(EFilterType::Swap);
    StepSeconds(0.8);
    EXPECT_EQ(faces.vickeyRim->childCount(), vickeySparks + 1) << "Vickey's face gave no hit";
    EXPECT_TRUE(faces.IsInFaceDanceGame()) << "the dance ended before its final face";
    EXPECT_FALSE(Unlocked("L104_A2"));
    EXPECT_FALSE(faces.confetti->isPlaying());
    SetFilter(EFilterType::Normal);
    ASSERT_TRUE(StepUntil([&] { return !faces.IsInFaceDanceGame(); }, 1.0));
    EXPECT_NEAR(Now() - start, 4.1, 0.05);
    EXPECT_TRUE(faces.confetti->isPlaying());
    EXPECT_TRUE(Unlocked("L104_A2"));
    EXPECT_EQ(engine::FindObjectsOfType<FloatingFaceUnitController>().size(), 0u);
}

// A face that matched at its spawn but not at its arrival is a miss: the dance ends lost, every
// face in the air is gone, and no sticker follows; a new start plays the sequence from its start.
TEST_F(L104ScenarioTest, OnlyTheFilterAtArrivalCountsAndALossClearsTheAir) {
    Load();
    auto& faces = Find<AdamVickeyFaceController>();
    SetFilter(EFilterType::Anime);  // the first face's filter
    Send(Command::StartFaceDanceCommand());
    ASSERT_TRUE(StepUntil([&] { return faces.nextUnitIndex == 2; }, 2.0));
    Press();  // off Anime before the first face arrives
    ASSERT_TRUE(StepUntil([&] { return !faces.IsInFaceDanceGame(); }, 3.0));
    EXPECT_EQ(engine::FindObjectsOfType<FloatingFaceUnitController>().size(), 0u);
    EXPECT_FALSE(Unlocked("L104_A2"));
    StepSeconds(kFrame);
    EXPECT_NEAR(faces.adamFrame->color().g, 207.0f / 255.0f, 0.02f) << "the missed frame is tinted at once";
    EXPECT_NEAR(faces.adamFrame->color().b, 195.0f / 255.0f, 0.02f);
    Send(Command::StartFaceDanceCommand());
    EXPECT_EQ(faces.nextUnitIndex, 0);
    EXPECT_TRUE(faces.IsInFaceDanceGame());
}

// Each face met sparks a hit particle on its owner's rim; the spark removes itself once it has
// played, so won dances leave nothing behind on the rims.
TEST_F(L104ScenarioTest, HitSparksAreGoneOnceTheyHavePlayed) {
    Load();
    auto& faces = Find<AdamVickeyFaceController>();
    const int adamBefore = faces.adamRim->childCount();
    const int vickeyBefore = faces.vickeyRim->childCount();
    for (int dance = 0; dance < 2; ++dance) {
        Send(Command::CheckFaceMatchCommand(true, EFaceType::Adam));
        Send(Command::CheckFaceMatchCommand(true, EFaceType::Vickey));
        Send(Command::CheckFaceMatchCommand(true, EFaceType::Adam));
    }
    StepSeconds(kFrame);
    EXPECT_EQ(faces.adamRim->childCount(), adamBefore + 4);
    EXPECT_EQ(faces.vickeyRim->childCount(), vickeyBefore + 2);
    StepSeconds(1.5);
    EXPECT_EQ(faces.adamRim->childCount(), adamBefore) << "hit sparks stay on Adam's rim after playing";
    EXPECT_EQ(faces.vickeyRim->childCount(), vickeyBefore) << "hit sparks stay on Vickey's rim after playing";
}

// ---- Vickey's hand

struct VickeyCase {
    const char* name;
    EFilterType filter;
    int presses;
    double normalAfterArrival, unlockAfterArrival;  // negative: never
};
class L104Vickey : public L104ScenarioTest, public testing::WithParamInterface<VickeyCase> {};

TEST_P(L104Vickey, PressesBackToNormalAndUnlocksAfterThem) {
    const auto& c = GetParam();
    Load();
    auto& vickey = Find<VickeyHandController>();
    SetFilter(c.filter);
    const Vector3 origin = vickey.transform().position();
    vickey.OnEndEnter();
    const double arrival = Now() + vickey.moveDuration;
    if (c.presses == 0) {
        StepSeconds(3.0);
        EXPECT_EQ(vickey.transform().position(), origin);
        EXPECT_FALSE(Unlocked("L104_A0"));
        return;
    }
    EXPECT_EQ(vickey.pressCount, c.presses);
    ASSERT_TRUE(StepUntil([&] { return Filter() == EFilterType::Normal; }, 3.0));
    EXPECT_NEAR(Now() - arrival, c.normalAfterArrival, 2.5 * kFrame);
    ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L104_A0 is unlocked!"); }, 3.0));
    EXPECT_NEAR(Now() - arrival, c.unlockAfterArrival, 2.5 * kFrame);
    StepSeconds(vickey.moveDuration + 0.1);
    EXPECT_NEAR((vickey.transform().position() - origin).magnitude(), 0.0f, 0.01f) << "the hand went back";
    EXPECT_TRUE(Unlocked("L104_A0"));
}

INSTANTIATE_TEST_SUITE_P(Cases, L104Vickey,
                         testing::Values(VickeyCase{"Realistic", EFilterType::Realistic, 1, 0.1, 0.2},
                                         VickeyCase{"Anime", EFilterType::Anime, 3, 0.5, 0.6},
                                         VickeyCase{"Normal", EFilterType::Normal, 0, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the cat ear

// 0.9 s in, out and in again starts from 0; 1 s unbroken unlocks once, and after that nothing is
// logged. Another collider neither enters nor leaves, and a different advert state resets.
TEST_F(L104ScenarioTest, TheCatEarNeedsOneUnbrokenSecondInTheIdleAdvert) {
    Load();
    auto& ear = Find<CatEarTrigger>();
    ear.SetEnabled(false);  // the hold steps by hand
    auto& hand = *Find<CeremonyInvitationMainActorController>().gameObject().GetComponentInChildren<engine::Collider2D>();
    auto& other = engine::GameObject::Create("Stranger").AddComponent<engine::CircleCollider2D>();
    ear.OnTriggerEnter2D(other);
    EXPECT_FALSE(ear.isInTrigger);
    EXPECT_FALSE(Logged("Is in cat ear trigger"));
    ear.OnTriggerEnter2D(hand);
    for (int i = 0; i < 9; ++i) ear.Hold(0.1f);
    ear.OnTriggerExit2D(hand);
    ear.Hold(0.1f);
    EXPECT_EQ(ear.holdTimer, 0.0f);
    ear.OnTriggerEnter2D(hand);
    for (int i = 0; i < 9; ++i) ear.Hold(0.1f);
    EXPECT_FALSE(ear.isUnlocked);
    const std::string idle = ear.adsIdleStateName;
    ear.adsIdleStateName = "ANM_AdsGroup_Other";
    ear.Hold(0.1f);
    EXPECT_EQ(ear.holdTimer, 0.0f) << "another advert state resets the count";
    ear.adsIdleStateName = idle;
    for (int i = 0; i < 10; ++i) ear.Hold(0.1001f);
    EXPECT_TRUE(ear.isUnlocked);
    ear.OnTriggerExit2D(hand);
    EXPECT_EQ(LinesWith("Is  NOT in cat ear trigger").size(), 1u);
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L104_A1"));
}

// ---- the call

// A dance running at 45 s puts "End" off until it is over; "End" then comes in the next frame.
TEST_F(L104ScenarioTest, TheCallWaitsForARunningDance) {
    Load();
    auto& hand = Find<CeremonyInvitationMainActorController>();
    Send(Command::StartFaceDanceCommand());
    hand.callTimer = hand.connectedTime - 0.05f;
    StepSeconds(0.3);
    EXPECT_TRUE(hand.isConnectTimeReached);
    EXPECT_FALSE(hand.isConnected);
    EXPECT_FALSE(Logged(" [State Machine Log] - enter End "));
    Send(Command::EndFaceDanceCommand(false));
    StepSeconds(2 * kFrame);
    EXPECT_TRUE(hand.isConnected);
    EXPECT_TRUE(Logged(" [State Machine Log] - enter End "));
}

// "Intro" once on "Introduction" and the split 1 s later (2 s long); "Interaction" opens the call
// (its camera shown, "Call"); "End" clears the camera's follow and fires "Connected".
TEST_F(L104ScenarioTest, TheFlowsStatesOpenAndConnectTheCall) {
    Load();
    auto& hand = Find<CeremonyInvitationMainActorController>();
    auto* flow = dynamic_cast<L104LevelFlow*>(Flow());
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(LinesWith(">Intro<").size(), 1u);
    EXPECT_FALSE(hand.cameraInteraction->gameObject().activeSelf());
    auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    ASSERT_NE(frame, nullptr);
    StepSeconds(0.9);
    EXPECT_FALSE(frame->needToUpdateSplit);
    StepSeconds(0.2);
    EXPECT_TRUE(frame->needToUpdateSplit) << "the frame's split did not start 1 s into \"Introduction\"";
    EXPECT_EQ(frame->clipValue, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3.0));
    EXPECT_NEAR(Now(), 3.5, 0.05);
    StepSeconds(0.1);
    EXPECT_TRUE(hand.cameraInteraction->gameObject().activeSelf());
    EXPECT_TRUE(hand.animator->GetCurrentAnimatorStateInfo(0).IsName("ANM_Hand_Call"));
    ASSERT_NE(hand.cameraInteraction->follow(), nullptr);
    hand.callTimer = hand.connectedTime;
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 0.5));
    StepSeconds(0.1);
    EXPECT_EQ(hand.cameraInteraction->follow(), nullptr);
    EXPECT_TRUE(hand.animator->GetCurrentAnimatorStateInfo(0).IsName("ANM_Hand_Connected"));
}

// ---- bad data and a second visit

struct FaultCase {
    const char* name;
    void (*spoil)(AdamVickeyFaceController&);
    const char* what;
};
class L104DanceData : public L104ScenarioTest, public testing::WithParamInterface<FaultCase> {};

// An empty sequence or a face list short of a filter is named at load, and a dance started on it
// ends at once as a loss instead of reading past the lists.
TEST_P(L104DanceData, BadDanceDataIsNamedAndNoDancePlays) {
    const auto& c = GetParam();
    Load([&] { c.spoil(Find<AdamVickeyFaceController>()); });
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().front().find(c.what), std::string::npos) << Errors().front();
    auto& faces = Find<AdamVickeyFaceController>();
    auto& meter = Find<ClickCountController>();
    PressAt(20.0, 1.0);  // the meter starts it (it ends in the same press)
    ASSERT_TRUE(Logged("L104: the face dance starts"));
    EXPECT_FALSE(faces.IsInFaceDanceGame()) << "a dance on bad data was not refused";
    EXPECT_FALSE(StepUntil([] { return !engine::FindObjectsOfType<FloatingFaceUnitController>().empty(); }, 3.0))
        << "a face was spawned from bad data";
    EXPECT_FALSE(meter.isFaceDanceStarted) << "the meter waits for a dance that never ends";
    EXPECT_FLOAT_EQ(meter.bg->color().a, 0.0f) << "the dance backdrop stays lit for a refused dance";
    EXPECT_FLOAT_EQ(meter.bgLight->color().a, 0.0f);
    EXPECT_EQ(engine::FindObjectsOfType<FloatingFaceUnitController>().size(), 0u);
    for (int i = 0; i < 4; ++i) Send(Command::ChangeFilterCommand());  // the faces follow what they have
}

INSTANTIATE_TEST_SUITE_P(Cases, L104DanceData,
                         testing::Values(FaultCase{"EmptySequence", [](AdamVickeyFaceController& f) { f.floatingFaceSequence.clear(); },
                                                   "floatingFaceSequence holds no step"},
                                         FaultCase{"ShortAdamList", [](AdamVickeyFaceController& f) { f.adamFaceList.resize(1); },
                                                   "adamFaceList holds fewer than four faces"},
                                         FaultCase{"ShortVickeyList", [](AdamVickeyFaceController& f) { f.vickeyFaceList.clear(); },
                                                   "vickeyFaceList holds fewer than four faces"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The filter left on by one visit is not the next visit's: it starts on Normal again.
TEST_F(L104ScenarioTest, ASecondVisitStartsOnNormal) {
    Load();
    SetFilter(EFilterType::Anime);
    Load();
    EXPECT_EQ(Filter(), EFilterType::Normal);
}

}  // namespace
