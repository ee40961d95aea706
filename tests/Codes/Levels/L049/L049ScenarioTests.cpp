// Level "L049" played headless and seeded: the call's connection, the phone's presses and
// picture, the pumpkin's run of flips and its moment, Johnny at the end and Santa at the window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L049/Container/ViewController/VideoCallControllers.h"
#include "Codes/Levels/L049/Container/WaitForVideoCallContainer.h"
#include "Codes/Levels/L049/L049LevelFlow.h"
#include "Codes/Levels/L049/WaitForVideoCallMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "support/CaseName.h"

namespace {

using namespace Codes::Levels::L049;
using namespace Codes::Levels::L049::Container;
using namespace Codes::Levels::L049::Container::ViewController;
using Codes::FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

constexpr double kFrame = 1.0 / 60.0;

class L049ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L049");
        flow = &Find<L049LevelFlow>();
        phone = &Find<WaitForVideoCallMainActorController>();
        pumpkin = &Find<PumpkinTrigger>();
        johnny = &Find<JohnnyTrigger>();
        picture = &Find<FlipScreenController>();
    }
    template <class C>
    void Send(C&& command) {
        WaitForVideoCallContainer::Container()->SendCommand(command);
    }
    bool Front() const { return WaitForVideoCallContainer::LiveModel()->IsFrontCamera.Value(); }
    bool InState(const char* state) const { return flow->IsInState(state); }
    void Press() {
        phone->PerformInteraction(true);
        phone->PerformInteraction(false);
    }
    // Flips the camera `n` times, `gap` seconds apart (the game runs between them).
    void Flips(int n, double gap) {
        for (int i = 0; i < n; ++i) {
            if (i > 0) StepSeconds(gap);
            Send(Command::FlipCameraCommand());
        }
    }
    std::string JohnnyClip() const {
        auto* spine = johnny->johnnySpine.get();
        auto* skeleton = spine ? spine->skeletonAnimation.get() : nullptr;
        auto entry = skeleton ? skeleton->state().GetCurrent(0) : nullptr;
        return entry ? entry->animation().name : "";
    }
    bool PhoneIn(const char* state, int layer) const { return phone->animator->GetCurrentAnimatorStateInfo(layer).IsName(state); }
    void WaitForInteraction() { ASSERT_TRUE(StepUntil([this] { return InState("Interaction"); }, 3)); }

    L049LevelFlow* flow = nullptr;
    WaitForVideoCallMainActorController* phone = nullptr;
    PumpkinTrigger* pumpkin = nullptr;
    JohnnyTrigger* johnny = nullptr;
    FlipScreenController* picture = nullptr;
};

// Doing nothing: the call connects 45 s after the phone started, on the front camera; the phone
// plays "Call" on "Interaction" and "Connected" at the end; the view stops following at "End";
// "Exit" 3 s later hands over to the level table's next scene; only the do-nothing sticker.
TEST_F(L049ScenarioTest, DoingNothingTheCallConnectsFortyFiveSecondsAfterThePhoneStartedOnTheFrontCamera) {
    Load();
    WaitForInteraction();
    EXPECT_TRUE(PhoneIn("Calling", 0));
    EXPECT_TRUE(phone->cameraInteraction->gameObject().activeSelf());
    EXPECT_EQ(phone->cameraInteraction->follow(), &phone->transform());
    ASSERT_TRUE(StepUntil([this] { return InState("End"); }, 50));
    // The phone starts with the scene's first frame, a frame before "Introduction".
    EXPECT_NEAR(SinceLoad(Now()), 45.0, 2.5 * kFrame);
    EXPECT_NEAR(phone->elapsedTime, 45.0, kFrame);
    EXPECT_TRUE(phone->hasConnected);
    EXPECT_TRUE(Front());
    StepSeconds(kFrame);
    EXPECT_TRUE(PhoneIn("Connected", 0));
    EXPECT_EQ(phone->cameraInteraction->follow(), nullptr);
    EXPECT_FALSE(Logged("Achievement: L049_A"));
    ASSERT_TRUE(StepUntil([this] { return InState("Exit"); }, 4));
    EXPECT_TRUE(Unlocked("L049_A3"));
    for (const char* key : {"L049_A0", "L049_A1", "L049_A2"}) EXPECT_FALSE(Unlocked(key)) << key;
    EXPECT_EQ(LinesWith(" [State Machine Log] - enter End ").size(), 1u);
}

// Each press flips the camera once (the release does nothing), fires "Click" and turns the
// picture: to (0, 180, 0) on the back camera, back to (0, 0, 0) on the front, squeezing to 0.9
// on the way and back to full size at the end.
TEST_F(L049ScenarioTest, APressFlipsTheCameraAndTurnsThePicture) {
    Load();
    WaitForInteraction();
    phone->PerformInteraction(true);
    EXPECT_FALSE(Front());
    phone->PerformInteraction(false);
    EXPECT_FALSE(Front());
    StepSeconds(0.1);
    EXPECT_NEAR(picture->transform().localScale().x, 0.9f, 1e-3f);
    StepSeconds(0.15);
    EXPECT_NEAR(picture->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(picture->transform().localEulerAngles().y), 180.0f, 0.5f);
    EXPECT_TRUE(PhoneIn("BackCamera", 1));
    Press();
    StepSeconds(0.25);
    EXPECT_TRUE(Front());
    EXPECT_NEAR(std::fmod(picture->transform().localEulerAngles().y + 360.0f, 360.0f), 0.0f, 0.5f);
    EXPECT_TRUE(PhoneIn("FrontCamera", 1));
}

// The run of flips over the pumpkin: which runs summon the pumpkin head, and how far the count
// has come when they end.
struct FlipRunCase {
    const char* name;
    bool startOnBack;    // one flip made outside the area first
    int flips;           // counted flips of the run, 0.1 s apart
    bool gapAfterFirst;  // a 0.2 s pause after the first counted flip
    bool leaveAfter;     // the phone leaves the area after `flips` flips
    bool triggered;
    int counterAfter;    // fastFlipCounter right after the last flip
};

class L049FlipRun : public L049ScenarioTest, public ::testing::WithParamInterface<FlipRunCase> {};

TEST_P(L049FlipRun, SummonsThePumpkinHeadOnlyForAQuickRunEndingOnTheFrontCamera) {
    const FlipRunCase& c = GetParam();
    Load();
    WaitForInteraction();
    if (c.startOnBack) {
        Send(Command::FlipCameraCommand());
        StepSeconds(0.3);
        EXPECT_EQ(pumpkin->fastFlipCounter, 0) << "a flip outside the area counts";
    }
    pumpkin->isPhoneInside = true;
    Send(Command::FlipCameraCommand());
    if (c.gapAfterFirst) StepSeconds(0.2);
    Flips(c.flips - 1, 0.1);
    EXPECT_EQ(pumpkin->isTriggered, c.triggered);
    EXPECT_EQ(pumpkin->fastFlipCounter, c.counterAfter);
    if (c.leaveAfter) {
        pumpkin->OnContactEnd(phone->GetComponent<engine::Collider2D>());
        EXPECT_FALSE(pumpkin->isPhoneInside);
        Send(Command::FlipCameraCommand());
        EXPECT_EQ(pumpkin->fastFlipCounter, c.counterAfter) << "a flip after leaving counts";
        StepSeconds(0.15);
        EXPECT_EQ(pumpkin->fastFlipCounter, c.counterAfter);
        StepSeconds(0.1);
        EXPECT_EQ(pumpkin->fastFlipCounter, 0) << "the run must break 0.2 s after its last counted flip";
        EXPECT_FALSE(pumpkin->isCountingFlips);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, L049FlipRun,
                         ::testing::Values(FlipRunCase{"FromFrontFiveFlipsLandOnTheBack", false, 5, false, false, false, 5},
                                           FlipRunCase{"FromFrontTheSixthFlip", false, 6, false, false, true, 6},
                                           FlipRunCase{"FromBackTheFifthFlip", true, 5, false, false, true, 5},
                                           FlipRunCase{"FromBackFourFlips", true, 4, false, false, false, 4},
                                           FlipRunCase{"AGapOfAFifthOfASecondResets", false, 5, true, false, false, 4},
                                           FlipRunCase{"LeavingTheAreaBreaksTheRun", false, 3, false, true, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pumpkin's alpha per count of the run: it fades as the run goes on, never below 0 nor
// above 1, and a scene asking for one flip (or none) gets 0 instead of a division by zero.
TEST_F(L049ScenarioTest, ThePumpkinsAlphaPerCountStaysWithinZeroAndOne) {
    Load();
    struct Row {
        int needed, count;
        float alpha;
    };
    for (const Row& r : std::vector<Row>{{5, 0, 1.0f}, {5, 1, 0.75f}, {5, 2, 0.5f}, {5, 3, 0.25f}, {5, 4, 0.0f}, {5, 5, 0.0f},
                                         {5, 7, 0.0f}, {2, 0, 1.0f}, {2, 1, 0.0f}, {1, 0, 0.0f}, {1, 1, 0.0f}, {0, 0, 0.0f}}) {
        pumpkin->fastFlipCount = r.needed;
        const float a = pumpkin->TargetAlpha(r.count);
        EXPECT_TRUE(std::isfinite(a)) << r.needed << " needed, " << r.count << " flips";
        EXPECT_FLOAT_EQ(a, r.alpha) << r.needed << " needed, " << r.count << " flips";
    }
}

// In the game: two flips fade the pumpkin and its backdrop towards 0.5; the run's break brings
// them back to full.
TEST_F(L049ScenarioTest, ThePumpkinFadesDuringARunAndComesBackWhenItBreaks) {
    Load();
    WaitForInteraction();
    pumpkin->isPhoneInside = true;
    Flips(2, 0.1);
    StepSeconds(0.15);
    const float mid = pumpkin->pumpkin->color().a;
    EXPECT_LT(mid, 0.9f);
    EXPECT_GE(mid, 0.5f);
    EXPECT_FLOAT_EQ(pumpkin->pumpkinBg->color().a, mid);
    StepSeconds(0.5);
    EXPECT_EQ(pumpkin->fastFlipCounter, 0);
    EXPECT_NEAR(pumpkin->pumpkin->color().a, 1.0f, 1e-3f);
    EXPECT_NEAR(pumpkin->pumpkinBg->color().a, 1.0f, 1e-3f);
}

// The moment: the head, backdrops and speed lines at once; presses are ignored while it runs
// (no flip, no click); the black overlay flashes at 1.0 and 1.2 s; at 1.3 s it all goes but the
// pumpkin head, the phone takes presses again and "L049_A1" is unlocked.
TEST_F(L049ScenarioTest, ThePumpkinMomentIgnoresPressesAndEndsOnePointThreeSecondsLater) {
    Load();
    WaitForInteraction();
    auto hides = std::make_shared<std::vector<double>>();
    WaitForVideoCallContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyHidePumpkinHeadEventArgs>::Create(
        [this, hides](Sender, const Event::NotifyHidePumpkinHeadEventArgs&) { hides->push_back(Now()); }));
    pumpkin->isPhoneInside = true;
    Flips(6, 0.1);
    ASSERT_TRUE(pumpkin->isTriggered);
    const double start = Now();
    EXPECT_TRUE(phone->isPumpkinHeadShown);
    for (auto* r : {pumpkin->pumpkinAdamHead.get(), pumpkin->spookyBg.get(), pumpkin->bgBehindPhone.get(), pumpkin->speedLine.get()})
        EXPECT_TRUE(r->gameObject().activeSelf()) << r->gameObject().name();
    EXPECT_FALSE(pumpkin->blackOverlay->gameObject().activeSelf());
    const bool front = Front();
    Press();
    StepSeconds(0.5);
    Press();
    EXPECT_EQ(Front(), front) << "a press during the moment flipped the camera";
    EXPECT_TRUE(PhoneIn("FrontCamera", 1)) << "a press during the moment clicked";
    std::vector<bool> overlay;
    while (Now() - start < 1.35) {
        StepSeconds(kFrame);
        overlay.push_back(pumpkin->blackOverlay->gameObject().activeSelf());
    }
    // Frames since the moment began at which the overlay shows: from 1.0 to 1.1 s and 1.2 to 1.3 s.
    int shownFrames = 0;
    for (bool b : overlay) shownFrames += b ? 1 : 0;
    EXPECT_NEAR(shownFrames, 12, 2);
    ASSERT_EQ(hides->size(), 1u);
    EXPECT_NEAR(hides->front() - start, 1.3, 2 * kFrame);
    EXPECT_FALSE(phone->isPumpkinHeadShown);
    for (auto* r : {pumpkin->spookyBg.get(), pumpkin->bgBehindPhone.get(), pumpkin->speedLine.get(), pumpkin->blackOverlay.get()})
        EXPECT_FALSE(r->gameObject().activeSelf()) << r->gameObject().name();
    EXPECT_TRUE(pumpkin->pumpkinAdamHead->gameObject().activeSelf());
    EXPECT_EQ(LinesWith("Achievement: L049_A1 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L049_A1"));
    // Done for good: a further run summons nothing.
    Flips(6, 0.1);
    EXPECT_EQ(LinesWith("Achievement: L049_A1 is unlocked!").size(), 1u);
    Press();
    EXPECT_NE(Front(), front) << "the phone takes presses again after the moment";
}

// The call reaching 45 s during the moment waits for its end: "End" comes on the frame after
// HidePumpkinHeadCommand, and "Connected" after it.
TEST_F(L049ScenarioTest, TheConnectionWaitsForTheMomentsEnd) {
    Load();
    WaitForInteraction();
    auto hideFrame = std::make_shared<int>(-1);
    WaitForVideoCallContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyHidePumpkinHeadEventArgs>::Create(
        [hideFrame](Sender, const Event::NotifyHidePumpkinHeadEventArgs&) { *hideFrame = engine::Time::frameCount(); }));
    ASSERT_TRUE(StepUntil([this] { return phone->elapsedTime >= 44.0f; }, 50));
    pumpkin->isPhoneInside = true;
    Flips(6, 0.1);
    ASSERT_TRUE(pumpkin->isTriggered);
    int endFrame = -1;
    ASSERT_TRUE(StepUntil([&] {
        if (InState("End") && endFrame < 0) endFrame = engine::Time::frameCount();
        return endFrame >= 0;
    }, 3));
    EXPECT_TRUE(phone->isCallReady);
    ASSERT_GE(*hideFrame, 0);
    EXPECT_EQ(endFrame, *hideFrame + 1);
    EXPECT_GT(phone->elapsedTime, 45.5f);
    StepSeconds(kFrame);
    EXPECT_TRUE(PhoneIn("Connected", 0));
}

// HidePumpkinHeadCommand with no moment running changes nothing, and the call connects on time.
TEST_F(L049ScenarioTest, AHideWithoutAMomentChangesNothing) {
    Load();
    WaitForInteraction();
    Send(Command::HidePumpkinHeadCommand());
    EXPECT_FALSE(phone->isPumpkinHeadShown);
    ASSERT_TRUE(StepUntil([this] { return InState("End"); }, 50));
    EXPECT_NEAR(phone->elapsedTime, 45.0, kFrame);
}

// Johnny waves only for the back camera on him as "End" is entered.
struct JohnnyCase {
    const char* name;
    bool inside;
    bool front;
    bool waves;
};

class L049Johnny : public L049ScenarioTest, public ::testing::WithParamInterface<JohnnyCase> {};

TEST_P(L049Johnny, WavesIntoTheCallOnlyOnTheBackCamera) {
    const JohnnyCase& c = GetParam();
    Load();
    WaitForInteraction();
    if (!c.front) Send(Command::FlipCameraCommand());
    johnny->isPhoneInside = c.inside;
    ASSERT_TRUE(StepUntil([this] { return InState("End"); }, 50));
    StepSeconds(0.1);
    EXPECT_EQ(JohnnyClip() == "Wave", c.waves) << JohnnyClip();
    EXPECT_EQ(LinesWith("Achievement: L049_A0 is unlocked!").size(), c.waves ? 1u : 0u);
    EXPECT_EQ(Unlocked("L049_A0"), c.waves);
}

INSTANTIATE_TEST_SUITE_P(AtTheEnd, L049Johnny,
                         ::testing::Values(JohnnyCase{"BackCameraOverJohnny", true, false, true},
                                           JohnnyCase{"FrontCameraOverJohnny", true, true, false},
                                           JohnnyCase{"BackCameraElsewhere", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Santa must stay caught for an unbroken half second: caught 0.4 s, lost for a frame, caught
// again, he needs a further full 0.5 s; the front camera catches nothing.
TEST_F(L049ScenarioTest, SantaLostForOneFrameNeedsAFurtherFullHalfSecond) {
    Load();
    WaitForInteraction();
    // The phone starts just below the window: down at the floor, its screen keeps the real Santa
    // out of this count.
    phone->transform().SetPosition({0, -4.0f, 0});
    // A Santa of its own in the level, away from the real one's path: its flags are the test's.
    auto& object = engine::GameObject::Create("TestSanta");
    auto& santa = object.AddComponent<SantaClausController>();
    StepSeconds(kFrame);
    santa.isInPhoneScreen = true;
    santa.isInWindowArea = true;
    StepSeconds(1.0);
    EXPECT_FALSE(santa.isUnlocked) << "the front camera caught Santa";
    EXPECT_EQ(santa.heldTime, 0.0f);
    Send(Command::FlipCameraCommand());
    StepSeconds(0.4);
    EXPECT_FALSE(santa.isUnlocked);
    santa.isInWindowArea = false;
    StepSeconds(kFrame);
    EXPECT_EQ(santa.heldTime, 0.0f);
    santa.isInWindowArea = true;
    StepSeconds(0.45);
    EXPECT_FALSE(santa.isUnlocked) << "the time before the lost frame counted";
    StepSeconds(0.1);
    EXPECT_TRUE(santa.isUnlocked);
    EXPECT_EQ(LinesWith("Achievement: L049_A2 is unlocked!").size(), 1u);
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("Achievement: L049_A2 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L049_A2"));
}

}  // namespace
