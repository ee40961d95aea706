// Level "L080" played headless and seeded: the waiting room's road from the intro to the doctor,
// the door's clocks and guards, the intern's alerts, Adam's inputs by state, the flow's splits, the
// couch, the theater view, the stretchers, the clock and a second visit's fresh model.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L080/Container/ViewController/CutsceneControllers.h"
#include "Codes/Levels/L080/Container/ViewController/DoorController.h"
#include "Codes/Levels/L080/Container/ViewController/InternController.h"
#include "Codes/Levels/L080/Container/ViewController/OperatingTheaterControllers.h"
#include "Codes/Levels/L080/Container/ViewController/StretcherControllers.h"
#include "Codes/Levels/L080/Container/ViewController/WaitingRoomControllers.h"
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "Codes/Levels/L080/Gameplay/StunRing.h"
#include "Codes/Levels/L080/Interaction/HospitalInteractables.h"
#include "Codes/Levels/L080/L080LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

namespace {

using namespace Codes::Levels::L080;
using namespace Codes::Levels::L080::Container;
using namespace Codes::Levels::L080::Container::ViewController;
using Codes::Levels::L080::Interaction::SeatInteractable;
using InternState = InternController::EInternState;
namespace Command = Codes::Levels::L080::Container::Command;
namespace Event = Codes::Levels::L080::Container::Event;

constexpr double kFrame = 1.0 / 60.0;

// Counts what the level's components send.
class L080EventSpy : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(L080EventSpy)
    int thumbUp = 0, thumbDown = 0, looks = 0, resets = 0, splits = 0, rings = 0;
    std::vector<float> heads;
    void Start() override {
        using MorvLib::MVCContainer::Listen;
        Listen<Event::NotifyMoveThumbArgs>(*this, [this](const Event::NotifyMoveThumbArgs& e) { (e.thumbUp ? thumbUp : thumbDown)++; });
        Listen<Event::NotifyAdjustLookingArgs>(*this, [this] { ++looks; });
        Listen<Event::NotifyResetTheaterEyeArgs>(*this, [this] { ++resets; });
        Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { ++splits; });
        Listen<Event::NotifyToggleHiddenPhoneRingArgs>(*this, [this] { ++rings; });
        Listen<Event::NotifyRotateAdamHeadArgs>(*this, [this](const Event::NotifyRotateAdamHeadArgs& e) { heads.push_back(e.rotationFraction); });
    }
};

class L080ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Into "Interaction" with the intro's door closed again (14.3 s in).
    void Load() {
        LoadLevel("L080");
        ASSERT_TRUE(StepUntil([this] { return Logged("The intern was reset while not waiting for one."); }, 16.0));
        StepSeconds(0.1);
        ASSERT_TRUE(Flow()->IsInState("Interaction"));
        auto& go = engine::GameObject::Create("L080EventSpy");
        spy = &go.AddComponent<L080EventSpy>();
        StepSeconds(kFrame);
    }
    static Model::WaitInHospitalModel& M() { return *WaitInHospitalContainer::LiveModel(); }
    L080LevelFlow& HospitalFlow() { return Find<L080LevelFlow>(); }
    WaitInHospitalContainerUser& User() { return HospitalFlow(); }
    AdamInHospitalMainActorController& Adam() { return Find<AdamInHospitalMainActorController>(); }
    DoorController& Door() { return Find<DoorController>(); }
    InternController& Intern() { return Find<InternController>(); }
    void Volume(float delta) { User().Send<Command::SwitchAmbientVolumeCommand>(delta); }
    void SetAdam(EAdamState s) { User().Send<Command::SwitchAdamStateCommand>(s); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // The time since "Introduction" of the first line holding the text after `after`.
    double TimeOf(const std::string& text, double after = -1.0) const {
        for (const auto& l : LinesWith(text))
            if (l.time > after) return l.time;
        return -1.0;
    }
    // Adam looking through the door (the split open), the theater picture's ranges 5 each way.
    OperatingTheaterController& LookThroughTheDoor() {
        Load();
        SetAdam(EAdamState::Looking);
        StepSeconds(1.2);
        auto& view = Find<OperatingTheaterController>();
        view.xRange = {-5.0f, 5.0f};
        view.yRange = {-5.0f, 5.0f};
        return view;
    }
    L080EventSpy* spy = nullptr;
};

// ---- the road

// No input: the kick-out at 8.0 s, "Interaction" when the intro walk ends, the intro closing done
// at 14.3 s (the operation Paused until then), "End" 120 s of running operation later and "Exit"
// 3.0 s after "End".
TEST_F(L080ScenarioTest, TheIdleRoadKeepsTheOperationsClock) {
    LoadLevel("L080");
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Exit"); }, 140.0));
    const double kick = TimeOf("L080: Adam is kicked out of the theater");
    const double interaction = TimeOf("enter Interaction");
    const double reset = TimeOf("The intern was reset while not waiting for one.");
    const double end = TimeOf("enter End");
    const double exit = TimeOf("enter Exit");
    EXPECT_NEAR(kick, 8.0, 2 * kFrame);
    EXPECT_GT(interaction, kick);
    EXPECT_LT(interaction, kick + 6.3);
    EXPECT_NEAR(reset, 14.3, 3 * kFrame);
    EXPECT_NEAR(end, 134.3, 4 * kFrame);
    EXPECT_NEAR(exit - end, 3.0, 2 * kFrame);
    EXPECT_EQ(M().OperationState.Value(), EOperationState::Complete);
    EXPECT_FALSE(Logged("Door intern received notification"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The operation stands still while the door is open for the intern.
TEST_F(L080ScenarioTest, TheIntroOpeningPausesTheOperationUntilItsClosingEnds) {
    LoadLevel("L080");
    StepSeconds(8.2);
    EXPECT_EQ(M().OperationState.Value(), EOperationState::Paused);
    const float before = HospitalFlow().operationTimeLeft;
    StepSeconds(5.0);
    EXPECT_EQ(HospitalFlow().operationTimeLeft, before);
    StepSeconds(1.5);
    EXPECT_EQ(M().OperationState.Value(), EOperationState::InProgress);
    EXPECT_LT(HospitalFlow().operationTimeLeft, before);
}

// ---- the door

// The intern's opening: the leaf open at 0.4 s, the wag then, the bubble at 1.4 s; a closing asked
// later ends 1.9 s after it began, the operation running again and the intern reset.
TEST_F(L080ScenarioTest, TheInternOpeningAndClosingKeepTheirClocks) {
    Load();
    auto& door = Door();
    auto* animator = door.internAnimator.get();
    const double start = Now();
    User().Send<Command::InternToggleDoorCommand>(true);
    EXPECT_TRUE(Logged("Door intern received notification: open"));
    EXPECT_EQ(M().OperationState.Value(), EOperationState::Paused);
    EXPECT_FALSE(door.doorInteractable->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Shown(door.leftOpenedDoor); }, 1.0));
    EXPECT_NEAR(Now() - start, 0.2, 2 * kFrame);
    ASSERT_TRUE(StepUntil([&] { return animator->GetBool("Wag"); }, 1.0));
    EXPECT_NEAR(Now() - start, 0.4, 2 * kFrame);
    EXPECT_NEAR(door.leftOpenedDoor->transform().localScale().x, 1.0f, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return !door.internSequenceActive; }, 2.0));
    EXPECT_NEAR(Now() - start, 1.4, 2 * kFrame);
    EXPECT_TRUE(door.internTalkingBubble->gameObject().activeInHierarchy());
    StepSeconds(1.0);
    const double close = Now();
    User().Send<Command::InternToggleDoorCommand>(false);
    ASSERT_TRUE(StepUntil([&] { return Shown(door.leftClosedDoor); }, 3.0));
    EXPECT_NEAR(Now() - close, 1.7, 2 * kFrame);
    EXPECT_FALSE(animator->GetBool("Wag"));
    ASSERT_TRUE(StepUntil([] { return M().OperationState.Value() == EOperationState::InProgress; }, 1.0));
    EXPECT_NEAR(Now() - close, 1.9, 2 * kFrame);
    EXPECT_NEAR(door.leftClosedDoor->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(door.doorInteractable->gameObject().activeSelf());
}

// An opening followed at once by a closing request: the full opening (bubble included), then the
// full closing: open until 2.9 s, the closed sprite at 3.1 s, the normal width at 3.3 s. A second
// opening while a sequence runs is refused with its Error line and changes nothing.
TEST_F(L080ScenarioTest, AClosingAskedDuringTheOpeningFollowsItAndASecondOpeningIsRefused) {
    Load();
    auto& door = Door();
    const double start = Now();
    User().Send<Command::InternToggleDoorCommand>(true);
    User().Send<Command::InternToggleDoorCommand>(true);
    EXPECT_EQ(LinesWith("Door intern received notification: open").size(), 2u);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("The intern tried to open the door while the sequence was already active. Aborting..."), std::string::npos);
    User().Send<Command::InternToggleDoorCommand>(false);
    EXPECT_TRUE(Logged("The intern tried to close the door while the sequence was already active. Appending..."));
    // The opened leaf stands still at its full size until the closing's punch starts at 2.9 s.
    ASSERT_TRUE(StepUntil([&] { return Shown(door.leftOpenedDoor); }, 1.0));
    ASSERT_TRUE(StepUntil([&] {
        return Now() - start > 1.0 && std::abs(door.leftOpenedDoor->transform().localScale().x - 1.0f) > 1e-4f;
    }, 4.0));
    EXPECT_NEAR(Now() - start, 2.9, 2 * kFrame);
    ASSERT_TRUE(StepUntil([&] { return !Shown(door.leftOpenedDoor) && Now() - start > 1.0; }, 4.0));
    EXPECT_NEAR(Now() - start, 3.1, 2 * kFrame);
    EXPECT_TRUE(Shown(door.leftClosedDoor));
    ASSERT_TRUE(StepUntil([] { return M().OperationState.Value() == EOperationState::InProgress; }, 1.0));
    EXPECT_NEAR(Now() - start, 3.3, 2 * kFrame);
    EXPECT_FALSE(door.internSequenceActive);
}

// A closing asked while a closing runs is chained behind it: the running closing still ends with
// the operation running and the intern reset, so the operation is never held Paused for good.
TEST_F(L080ScenarioTest, AClosingAskedDuringAClosingNeverHoldsTheOperation) {
    Load();
    auto& door = Door();
    User().Send<Command::InternToggleDoorCommand>(true);
    StepSeconds(2.0);
    User().Send<Command::InternToggleDoorCommand>(false);
    StepSeconds(0.3);
    User().Send<Command::InternToggleDoorCommand>(false);
    StepSeconds(2.0);
    EXPECT_EQ(M().OperationState.Value(), EOperationState::InProgress);
    StepSeconds(2.5);
    EXPECT_FALSE(door.internSequenceActive);
    EXPECT_EQ(M().OperationState.Value(), EOperationState::InProgress);
    EXPECT_TRUE(Shown(door.leftClosedDoor));
    EXPECT_EQ(LinesWith("The intern was reset while not waiting for one.").size(), 3u);
}

// The door's achievement: exactly noiseSourceForAchievement (3) noise sources at an intern opening;
// the intro opening never unlocks it.
struct NoiseCase {
    int sources;
    bool intro;
    bool unlocks;
};
class L080DoorAchievementTest : public L080ScenarioTest, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(L080DoorAchievementTest, UnlocksOnlyAtExactlyThreeNoiseSourcesOutsideTheIntro) {
    Load();
    for (int i = 0; i < GetParam().sources; ++i) User().Send<Command::IncrementNoiseSourcesTriggeredCommand>();
    Door().OpenInternDoor(GetParam().intro);
    StepSeconds(0.5);
    EXPECT_EQ(Logged("Achievement: L080_A2 is unlocked!"), GetParam().unlocks);
    EXPECT_EQ(Unlocked("L080_A2"), GetParam().unlocks);
}

INSTANTIATE_TEST_SUITE_P(Cases, L080DoorAchievementTest,
                         ::testing::Values(NoiseCase{2, false, false}, NoiseCase{3, false, true}, NoiseCase{4, false, false},
                                           NoiseCase{2, true, false}, NoiseCase{3, true, false}, NoiseCase{4, true, false}));

// Adam entering the swing area while the doctor's leaf stands open is knocked back and stunned.
TEST_F(L080ScenarioTest, TheSwingingLeafKnocksAdamBackAndStunsHim) {
    Load();
    auto& adam = Adam();
    Door().OnSwingHitBoxEntered(adam.GetComponentInChildren<engine::Collider2D>());
    EXPECT_TRUE(adam.stunned);
    EXPECT_TRUE(adam.stunRing->gameObject().activeSelf());
    StepSeconds(1.0 + 2 * kFrame);
    const auto at = adam.transform().position();
    EXPECT_NEAR(at.x, Door().knockBackTarget->transform().position().x, 0.05f);
    EXPECT_TRUE(adam.stunned);
    StepSeconds(2.0 + 2 * kFrame);
    EXPECT_FALSE(adam.stunned);
}

// ---- the intern

// The intern's transitions, one event on one state: what he becomes, what the door hears and what
// is logged.
enum class InternEvent { Loud, Quiet, SplitFinished, DoorReset };
struct InternCase {
    const char* name;
    InternState from;
    InternEvent event;
    InternState to;
    const char* doorHears;  // the door's notification line the event causes, or null
    const char* logs;       // another line the event logs, or null
    bool immediateClose;
};
class L080InternTransitionTest : public L080ScenarioTest, public ::testing::WithParamInterface<InternCase> {};

TEST_P(L080InternTransitionTest, TheEventMovesTheInternAsTheTableSays) {
    const auto& c = GetParam();
    Load();
    auto& intern = Intern();
    intern.state = c.from;
    const size_t lines = Lines().size();
    switch (c.event) {
        case InternEvent::Loud:
            intern.OnAmbientVolumeChanged(30.0f);
            break;
        case InternEvent::Quiet:
            intern.OnAmbientVolumeChanged(29.9f);
            break;
        case InternEvent::SplitFinished:
            User().Send<Command::FinishCutsceneSplitCommand>();
            break;
        case InternEvent::DoorReset:
            User().Send<Command::ResetInternCommand>();
            break;
    }
    EXPECT_EQ(intern.state, c.to);
    EXPECT_EQ(intern.immediateClose, c.immediateClose);
    std::vector<std::string> added;
    for (size_t i = lines; i < Lines().size(); ++i) added.push_back(Lines()[i].text);
    auto holds = [&](const char* text) {
        for (const auto& l : added)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    if (c.doorHears) {
        EXPECT_TRUE(holds(c.doorHears)) << c.doorHears;
    } else {
        EXPECT_FALSE(holds("Door intern received notification"));
    }
    if (c.logs) {
        EXPECT_TRUE(holds(c.logs)) << c.logs;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, L080InternTransitionTest,
    ::testing::Values(
        InternCase{"IdleLoud", InternState::Idle, InternEvent::Loud, InternState::AlertTimerStarted, nullptr, "Intern alert timer started.", false},
        InternCase{"IdleQuiet", InternState::Idle, InternEvent::Quiet, InternState::Idle, nullptr, nullptr, false},
        InternCase{"TimerQuiet", InternState::AlertTimerStarted, InternEvent::Quiet, InternState::Idle, nullptr, "Intern alert time cancelled.", false},
        InternCase{"TimerLoud", InternState::AlertTimerStarted, InternEvent::Loud, InternState::AlertTimerStarted, nullptr, nullptr, false},
        InternCase{"MovingQuiet", InternState::Moving, InternEvent::Quiet, InternState::Moving, nullptr, nullptr, true},
        InternCase{"MovingLoud", InternState::Moving, InternEvent::Loud, InternState::Moving, nullptr, nullptr, false},
        InternCase{"SplitWaitQuiet", InternState::WaitingForSplitToOpenDoor, InternEvent::Quiet, InternState::WaitingForSplitToOpenDoor, nullptr,
                   nullptr, true},
        InternCase{"SplitWaitSplit", InternState::WaitingForSplitToOpenDoor, InternEvent::SplitFinished, InternState::WaitingForReset,
                   "Door intern received notification: open", nullptr, false},
        InternCase{"IdleSplit", InternState::Idle, InternEvent::SplitFinished, InternState::Idle, nullptr, nullptr, false},
        InternCase{"ResetWaitQuiet", InternState::WaitingForReset, InternEvent::Quiet, InternState::WaitingForReset,
                   "Door intern received notification: close", nullptr, false},
        InternCase{"ResetWaitLoud", InternState::WaitingForReset, InternEvent::Loud, InternState::WaitingForReset, nullptr, nullptr, false},
        InternCase{"ResetWaitReset", InternState::WaitingForReset, InternEvent::DoorReset, InternState::Idle, nullptr, nullptr, false},
        InternCase{"MovingReset", InternState::Moving, InternEvent::DoorReset, InternState::Moving, nullptr,
                   "The intern was reset while not waiting for one.", false}),
    [](const ::testing::TestParamInfo<InternCase>& info) { return std::string(info.param.name); });

// Noise up and down within 1.5 s: the timer starts and is cancelled, the intern never comes.
TEST_F(L080ScenarioTest, ShortNoiseStartsAndCancelsTheAlert) {
    Load();
    Volume(30.0f);
    EXPECT_EQ(Intern().state, InternState::AlertTimerStarted);
    EXPECT_TRUE(Logged("Intern alert timer started."));
    StepSeconds(1.0);
    Volume(-30.0f);
    EXPECT_TRUE(Logged("Intern alert time cancelled."));
    EXPECT_EQ(Intern().state, InternState::Idle);
    StepSeconds(3.0);
    EXPECT_FALSE(Logged("Door intern received notification"));
}

// Lasting noise: the door opens 3.3 s after the noise came and stays open while it lasts; the drop
// asks once for the closing, however often the volume drops again; the reset brings him back.
TEST_F(L080ScenarioTest, LastingNoiseHoldsTheDoorAndOneDropClosesIt) {
    Load();
    auto& intern = Intern();
    const auto farHome = intern.farInternBody->transform().localPosition();
    const double start = Now();
    Volume(30.0f);
    StepSeconds(1.5 + kFrame);
    EXPECT_EQ(intern.state, InternState::Moving);
    ASSERT_TRUE(StepUntil([this] { return Logged("Door intern received notification: open"); }, 3.0));
    EXPECT_NEAR(TimeOf("Door intern received notification: open") - start, 3.3, 3 * kFrame);
    EXPECT_EQ(intern.state, InternState::WaitingForReset);
    Volume(10.0f);
    StepSeconds(10.0);
    EXPECT_EQ(M().OperationState.Value(), EOperationState::Paused);
    EXPECT_FALSE(Logged("Door intern received notification: close"));
    Volume(-20.0f);
    Volume(-1.0f);
    Volume(-1.0f);
    EXPECT_EQ(LinesWith("Door intern received notification: close").size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return intern.state == InternState::Idle; }, 3.0));
    EXPECT_EQ(intern.farInternBody->transform().localPosition(), farHome);
    EXPECT_FALSE(intern.closeRequested);
    // Still loud at the reset is no new alert; the next change at or above the threshold is.
    EXPECT_EQ(M().OperationState.Value(), EOperationState::InProgress);
}

// Noise that falls while the intern walks: he opens on arrival and asks for the closing at once.
TEST_F(L080ScenarioTest, NoiseFallingWhileTheInternWalksClosesTheDoorRightAfterOpening) {
    Load();
    Volume(30.0f);
    StepSeconds(1.6);
    ASSERT_EQ(Intern().state, InternState::Moving);
    Volume(-30.0f);
    EXPECT_TRUE(Intern().immediateClose);
    ASSERT_TRUE(StepUntil([this] { return Logged("Door intern received notification: close"); }, 3.0));
    EXPECT_TRUE(Logged("The intern tried to close the door while the sequence was already active. Appending..."));
    ASSERT_TRUE(StepUntil([this] { return Intern().state == InternState::Idle; }, 5.0));
    EXPECT_EQ(M().OperationState.Value(), EOperationState::InProgress);
}

// Arriving while Adam looks through the door: Adam is sent Walking at once, the door opens only
// after the next finished split, and its swinging leaf knocks Adam, still at the door, back.
TEST_F(L080ScenarioTest, ArrivingWhileAdamLooksWaitsForTheSplitBack) {
    Load();
    Adam().transform().SetPosition(Find<Codes::Levels::L080::Interaction::DoorInteractable>().interactableMoveTarget->transform().position());
    SetAdam(EAdamState::Looking);
    StepSeconds(1.2);
    Volume(30.0f);
    StepSeconds(1.5 + 1.8 + kFrame);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
    EXPECT_EQ(Intern().state, InternState::WaitingForSplitToOpenDoor);
    EXPECT_FALSE(Logged("Door intern received notification: open"));
    ASSERT_TRUE(StepUntil([this] { return Logged("Door intern received notification: open"); }, 1.2));
    EXPECT_EQ(Intern().state, InternState::WaitingForReset);
    EXPECT_TRUE(StepUntil([this] { return Adam().stunned; }, 0.6));
}

// The crash's noise and the intern's alert last 1.5 s each and start in the same call, the
// intern's first: he sets off, then the noise falls, so he opens the door and closes it at once.
TEST_F(L080ScenarioTest, ACrashAloneBringsTheInternWhoClosesAtOnce) {
    Load();
    Find<StretcherController>().Crash();
    EXPECT_EQ(Intern().state, InternState::AlertTimerStarted);
    StepSeconds(1.5 + 2 * kFrame);
    EXPECT_EQ(Intern().state, InternState::Moving);
    EXPECT_TRUE(Intern().immediateClose);
    ASSERT_TRUE(StepUntil([this] { return Logged("Door intern received notification: close"); }, 3.0));
}

// ---- Adam's inputs

struct InputCase {
    const char* name;
    EAdamState state;
    bool stunned;
    bool lockout;
    EAdamState afterInteraction;  // the state after an interaction press
    int looks;                    // look commands sent by a move (1, 0)
    int thumbsUp;                 // thumb commands sent by a move (0, 1)
};
class L080AdamInputTest : public L080ScenarioTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(L080AdamInputTest, TheInputsDoWhatTheStateAsks) {
    const auto& c = GetParam();
    Load();
    SetAdam(c.state);
    StepSeconds(1.2);
    auto& adam = Adam();
    adam.stunned = c.stunned;
    adam.cutsceneSplitLockout = c.lockout;
    adam.PerformMove({1, 0});
    adam.PerformMove({0, 1});
    adam.PerformMove({0.7f, 0.7f});
    EXPECT_EQ(spy->looks, c.looks * 3);
    EXPECT_EQ(spy->thumbUp, c.thumbsUp);
    adam.PerformInteraction();
    EXPECT_EQ(M().AdamState.Value(), c.afterInteraction);
}

INSTANTIATE_TEST_SUITE_P(
    States, L080AdamInputTest,
    ::testing::Values(InputCase{"SittingStandsUp", EAdamState::Sitting, false, false, EAdamState::Walking, 0, 0},
                      InputCase{"MeditatingThumbsAndStandsUp", EAdamState::Meditating, false, false, EAdamState::Walking, 0, 1},
                      InputCase{"LookingSteers", EAdamState::Looking, false, false, EAdamState::Looking, 1, 0},
                      InputCase{"StunnedIgnoresBoth", EAdamState::Meditating, true, false, EAdamState::Meditating, 0, 0},
                      InputCase{"LockoutIgnoresTheInteraction", EAdamState::Meditating, false, true, EAdamState::Meditating, 0, 1},
                      InputCase{"SittingKeepsNoLockout", EAdamState::Sitting, false, false, EAdamState::Walking, 0, 0}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// Looking: the interaction asks the view to glide back; the head turns only while Looking.
TEST_F(L080ScenarioTest, LookingResetsTheViewAndTurnsTheHead) {
    Load();
    auto& adam = Adam();
    User().Send<Command::RotateAdamHeadCommand>(1.0f);
    EXPECT_NEAR(adam.adamHeadIKOverride->localEulerAngles().z, 0.0f, 1e-3f);
    SetAdam(EAdamState::Looking);
    StepSeconds(1.2);
    // (The views' own fractions held, so the one sent here stays.)
    Find<OperatingTheaterController>().activated = false;
    Find<OperatingTheaterEyeController>().activated = false;
    User().Send<Command::RotateAdamHeadCommand>(1.0f);
    EXPECT_NEAR(adam.adamHeadIKOverride->localEulerAngles().z, 11.0f, 1e-3f);
    // The target poses the skeleton's head: it points up, tilted by the target's 11 degrees,
    // whatever the idle clip does to the torso.
    StepSeconds(2 * kFrame);
    auto* spine = adam.GetAdamSpineController();
    ASSERT_NE(spine, nullptr);
    auto* head = spine->Skeleton().FindBone("head");
    ASSERT_NE(head, nullptr);
    const float headWorld = std::atan2(head->c, head->a) * 57.29578f;
    EXPECT_NEAR(std::remainder(headWorld - 90.0f - 11.0f, 360.0f), 0.0f, 0.5f);
    User().Send<Command::RotateAdamHeadCommand>(0.0f);
    EXPECT_NEAR(std::remainder(adam.adamHeadIKOverride->localEulerAngles().z, 360.0f), -11.0f, 1e-3f);
    adam.PerformInteraction();
    EXPECT_EQ(spy->resets, 1);
}

// ---- the flow's splits

// Each Adam state's split: Looking flips the stencil at once and splits to 0.2; Walking splits back
// to 0 and flips back once it has settled; Meditating splits to 0.6 and wants the phone's ring;
// Sitting changes nothing. Each split ends in one finished-split event.
TEST_F(L080ScenarioTest, EachAdamStateSplitsTheFrameAsItAsks) {
    Load();
    auto& flow = HospitalFlow();
    auto& frame = *flow.cutsceneControl.frameOutlineGroupControl.get();
    const int before = spy->splits;
    SetAdam(EAdamState::Sitting);
    StepSeconds(1.2);
    EXPECT_EQ(spy->splits, before);
    EXPECT_NEAR(frame.ClipValue(), 1.0f, 1e-3f);
    SetAdam(EAdamState::Looking);
    EXPECT_TRUE(flow.flipped);
    EXPECT_TRUE(frame.maskMeshStencilIsFlipped);
    StepSeconds(1.2);
    EXPECT_NEAR(frame.ClipValue(), 0.2f, 1e-3f);
    EXPECT_EQ(spy->splits, before + 1);
    EXPECT_TRUE(Find<CutsceneController>().operatingTheaterCutscene->gameObject().activeSelf());
    SetAdam(EAdamState::Walking);
    EXPECT_TRUE(frame.maskMeshStencilIsFlipped);
    StepSeconds(1.2);
    EXPECT_FALSE(flow.flipped);
    EXPECT_FALSE(frame.maskMeshStencilIsFlipped);
    EXPECT_NEAR(frame.ClipValue(), 1.0f, 1e-3f);
    EXPECT_FALSE(Find<CutsceneController>().operatingTheaterCutscene->gameObject().activeSelf());
    EXPECT_FALSE(flow.useHiddenPhoneRing);
    SetAdam(EAdamState::Meditating);
    EXPECT_TRUE(flow.useHiddenPhoneRing);
    StepSeconds(1.2);
    EXPECT_NEAR(frame.ClipValue(), 0.6f, 1e-3f);
    EXPECT_EQ(spy->splits, before + 3);
}

// The operation completing while Adam looks through the door sends him Walking; "End" waits for
// the split back. In any other state "End" follows in the same frame.
struct EndCase {
    const char* name;
    EAdamState state;
    bool waitsForSplit;
};
class L080EndTest : public L080ScenarioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(L080EndTest, CompletionEndsAtOnceOrAfterTheSplitBack) {
    Load();
    SetAdam(GetParam().state);
    StepSeconds(1.2);
    auto& flow = HospitalFlow();
    flow.operationTimeLeft = 0.01f;
    StepSeconds(2 * kFrame);
    EXPECT_EQ(M().OperationState.Value(), EOperationState::Complete);
    EXPECT_EQ(flow.readyToEnd, GetParam().waitsForSplit);
    EXPECT_EQ(Flow()->IsInState("End"), !GetParam().waitsForSplit);
    if (GetParam().waitsForSplit) {
        EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
        StepSeconds(0.8);
        EXPECT_FALSE(Flow()->IsInState("End"));
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 0.4));
    }
}

INSTANTIATE_TEST_SUITE_P(States, L080EndTest,
                         ::testing::Values(EndCase{"Walking", EAdamState::Walking, false}, EndCase{"Sitting", EAdamState::Sitting, false},
                                           EndCase{"Meditating", EAdamState::Meditating, false},
                                           EndCase{"Looking", EAdamState::Looking, true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// ---- the seats and the couch

TEST_F(L080ScenarioTest, TheCouchSeatsSitAdamOnTheirSide) {
    Load();
    auto& couch = Find<CouchController>();
    for (auto* seat : engine::FindObjectsOfType<SeatInteractable>()) {
        SCOPED_TRACE(seat->gameObject().name());
        seat->OnSeatReached();
        if (seat->seatType == SeatInteractable::ESeatType::Meditation) {
            EXPECT_EQ(M().AdamState.Value(), EAdamState::Meditating);
        } else {
            EXPECT_EQ(M().AdamState.Value(), EAdamState::Sitting);
            EXPECT_TRUE(couch.adamSitting->gameObject().activeSelf());
            auto* target = seat->seatType == SeatInteractable::ESeatType::LeftNormal ? couch.leftSitTarget.get() : couch.rightSitTarget.get();
            EXPECT_EQ(couch.adamSitting->localPosition(), target->localPosition());
        }
        SetAdam(EAdamState::Walking);
        EXPECT_FALSE(couch.adamSitting->gameObject().activeSelf());
        StepSeconds(1.2);
    }
}

// The couch counts as moving from 0.1 units a second: +15 once as it starts, -15 once as it stops.
TEST_F(L080ScenarioTest, TheCouchMakesNoiseFromItsThresholdOnce) {
    Load();
    auto& couch = Find<CouchController>();
    auto& body = *couch.chairRigidbody.get();
    body.SetDrag(0.0f);
    body.SetVelocity({0.1f, 0});
    couch.CheckChairNoise();
    couch.CheckChairNoise();
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 20.0f);
    body.SetVelocity({0.099f, 0});
    couch.CheckChairNoise();
    couch.CheckChairNoise();
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 5.0f);
    EXPECT_EQ(LinesWith("Ambient volume became: 20").size(), 1u);
    EXPECT_EQ(LinesWith("Ambient volume became: 5").size(), 1u);
}

// ---- the theater view

// The head fraction follows the picture's height in its range, whatever its x.
TEST_F(L080ScenarioTest, TheTheaterSendsTheHeadFractionOfItsHeight) {
    auto& view = LookThroughTheDoor();
    view.theaterRigidbody->SetSimulated(false);
    for (auto [x, y, fraction] : {std::tuple{0.0f, -5.0f, 0.0f}, std::tuple{4.0f, 0.0f, 0.5f}, std::tuple{-3.0f, 5.0f, 1.0f}}) {
        spy->heads.clear();
        view.transform().SetLocalPosition({x, y, view.defaultZ});
        view.UpdateView();
        ASSERT_FALSE(spy->heads.empty());
        EXPECT_NEAR(spy->heads.back(), fraction, 1e-5f) << y;
    }
    view.transform().SetLocalPosition({5.0f, -5.0f, view.defaultZ});
    view.horizontalRotMult = view.verticalRotMult = 1.0f;
    view.UpdateView();
    const auto e = view.transform().eulerAngles();
    EXPECT_NEAR(std::remainder(e.x, 360.0f), -5.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(e.y, 360.0f), 5.0f, 1e-3f);
}

// Looking: Move steers the picture within its range and tilts it; the room's view slides aside
// and back once Adam walks again.
TEST_F(L080ScenarioTest, MoveSteersTheTheaterPictureWithinItsRange) {
    Load();
    auto& panner = Find<MainCutscenePanner>();
    SetAdam(EAdamState::Looking);
    StepSeconds(1.2);
    auto& view = Find<OperatingTheaterController>();
    EXPECT_TRUE(view.activated);
    EXPECT_TRUE(view.theaterRigidbody->simulated());
    Adam().PerformMove({1, 0});
    StepSeconds(2.0);
    Adam().PerformMove({0, 0});
    const auto p = view.transform().localPosition();
    EXPECT_NEAR(p.x, view.xRange.Max, 0.05f);
    EXPECT_GT(std::remainder(view.transform().eulerAngles().y, 360.0f), 1.0f);
    EXPECT_NEAR(panner.transform().localPosition().x, panner.lookingX, 0.05f);
    EXPECT_TRUE(panner.moved);
    Adam().PerformInteraction();
    StepSeconds(2.5);
    EXPECT_FALSE(panner.moved);
    EXPECT_NEAR(panner.transform().localPosition().x, panner.defaultX, 0.05f);
}

// A reset from (3, 4) at 8 units a second glides 0.625 s home, unturned, and sets Adam Walking.
TEST_F(L080ScenarioTest, TheTheaterGlidesBackAtItsResetSpeed) {
    auto& view = LookThroughTheDoor();
    view.transform().SetLocalPosition({3.0f, 4.0f, view.defaultZ});
    const double start = Now();
    User().Send<Command::ResetTheaterEyeCommand>();
    EXPECT_FALSE(view.theaterRigidbody->simulated());
    ASSERT_TRUE(StepUntil([&] { return !view.activated; }, 1.0));
    EXPECT_NEAR(Now() - start, 0.625, 2 * kFrame);
    const auto p = view.transform().localPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(view.transform().eulerAngles().x, 0.0f, 1e-3f);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
}

// A yRange without height is refused at the start with an error naming it: no head fraction is
// ever sent (rather than a division by zero).
TEST_F(L080ScenarioTest, AZeroHeightRangeIsRefusedAndSendsNoFraction) {
    LoadLevel("L080", [] {
        for (auto* v : engine::FindObjectsOfType<OperatingTheaterEyeController>(true)) v->yRange = {0.0f, 0.0f};
    });
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors()[0].find("OperatingTheaterEyeController"), std::string::npos);
    EXPECT_NE(Errors()[0].find("yRange"), std::string::npos);
    ASSERT_TRUE(StepUntil([this] { return Logged("The intern was reset while not waiting for one."); }, 16.0));
    auto& go = engine::GameObject::Create("L080EventSpy");
    spy = &go.AddComponent<L080EventSpy>();
    SetAdam(EAdamState::Looking);
    StepSeconds(1.2);
    auto& eye = Find<OperatingTheaterEyeController>();
    EXPECT_FALSE(eye.headRangeValid());
    spy->heads.clear();
    auto& view = Find<OperatingTheaterController>();
    view.activated = false;
    ASSERT_TRUE(eye.activated);
    StepSeconds(0.2);
    for (float f : spy->heads) EXPECT_FALSE(std::isnan(f));
    EXPECT_TRUE(spy->heads.empty());
}

// ---- the stretchers

// A crash: "Stretcher crashed!", +40 (45), one more noise source; 1.5 s later back to 5; the
// stopped stretcher crashes no more.
TEST_F(L080ScenarioTest, TheStretcherCrashesOnceAndItsNoiseEnds) {
    Load();
    auto& stretcher = Find<StretcherController>();
    auto& body = *stretcher.stretcherRigidbody.get();
    body.SetDrag(0.0f);
    body.SetVelocity({6.0f, 0});
    ASSERT_TRUE(StepUntil([this] { return Logged("Stretcher crashed!"); }, 2.0));
    const double crash = TimeOf("Stretcher crashed!");
    EXPECT_NEAR(TimeOf("Ambient volume became: 45"), crash, 1e-9);
    EXPECT_EQ(M().NoiseSourcesTriggered.Value(), 1);
    EXPECT_FALSE(body.simulated());
    StepSeconds(1.6);
    EXPECT_NEAR(TimeOf("Ambient volume became: 5", crash) - crash, 1.5, 2 * kFrame);
    body.SetSimulated(false);
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("Stretcher crashed!").size(), 1u);
    EXPECT_EQ(M().NoiseSourcesTriggered.Value(), 1);
}

// A stretcher destroyed while its crash noise lasts gives the noise back as it goes.
TEST_F(L080ScenarioTest, ADestroyedStretcherTakesItsNoiseBack) {
    Load();
    auto& stretcher = Find<StretcherController>();
    stretcher.Crash();
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 45.0f);
    StepSeconds(0.5);
    engine::Destroy(stretcher.gameObject());
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 5.0f);
}

// The intro stretcher opens the door as its trigger enters the door's area and closes it as it
// leaves; the kick-out comes once.
TEST_F(L080ScenarioTest, TheIntroStretcherOpensAndClosesTheDoorOnItsWay) {
    LoadLevel("L080");
    auto& door = Door();
    ASSERT_TRUE(StepUntil([&] { return Shown(door.leftOpenedDoorInvert); }, 6.0));
    ASSERT_TRUE(StepUntil([&] { return Shown(door.leftClosedDoor) && !Shown(door.leftOpenedDoorInvert); }, 6.0));
    EXPECT_LT(Now(), 8.0);
    StepSeconds(8.5 - Now());
    EXPECT_EQ(LinesWith("L080: Adam is kicked out of the theater").size(), 1u);
    EXPECT_EQ(Find<OperatingTheaterLightController>().lightRenderer->color(), Find<OperatingTheaterLightController>().inUseColor);
}

// ---- the clock

// Started at 15:40 the hour hand stands at -110 and the minute hand at -240, then the first tick
// at once turns the minute hand 0.1 and the second hand 6 degrees clockwise. After "End" one more
// tick comes, then none.
TEST_F(L080ScenarioTest, TheClockShowsTheStartTimeAndStopsAfterEnd) {
    auto previous = engine::Clock::Current();
    auto fixed = std::make_shared<engine::FixedClock>(0, 0);
    fixed->SetLocal(engine::DateTime(2026, 5, 4, 15, 40, 12), 60);
    engine::Clock::SetCurrent(fixed);
    LoadLevel("L080");
    engine::Clock::SetCurrent(previous);
    auto& clock = Find<AnalogClockController>();
    auto angle = [](const engine::Ref<engine::Transform>& t) { return std::remainder(t->localEulerAngles().z, 360.0f); };
    EXPECT_NEAR(angle(clock.hourHand), -110.0f, 1e-3f);
    const float minute = angle(clock.minuteHand);
    const float second = angle(clock.secondHand);
    StepSeconds(0.5);
    EXPECT_NEAR(std::remainder(minute - angle(clock.minuteHand), 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(minute - (-240.1f), 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(second - (-6.0f), 360.0f), 0.0f, 1e-3f);
    StepSeconds(1.0);
    EXPECT_NEAR(std::remainder(angle(clock.secondHand) - (-12.0f), 360.0f), 0.0f, 1e-3f);
    clock.OnEndEnter();
    StepSeconds(3.0);
    EXPECT_NEAR(std::remainder(angle(clock.secondHand) - (-18.0f), 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(angle(clock.minuteHand) - (-240.3f), 360.0f), 0.0f, 1e-3f);
}

// ---- a second visit

// A level left with noise on the room and Adam seated starts the next visit from a fresh model.
TEST_F(L080ScenarioTest, ASecondVisitStartsFromAFreshModel) {
    Load();
    Volume(40.0f);
    User().Send<Command::IncrementNoiseSourcesTriggeredCommand>();
    SetAdam(EAdamState::Sitting);
    LoadLevel("L080");
    EXPECT_FLOAT_EQ(M().AmbientVolume.Value(), 5.0f);
    EXPECT_EQ(M().NoiseSourcesTriggered.Value(), 0);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
    EXPECT_EQ(M().OperationState.Value(), EOperationState::InProgress);
}

}  // namespace
