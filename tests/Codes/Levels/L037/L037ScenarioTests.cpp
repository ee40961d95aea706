// Level "L037" played headless and seeded: the idle night (asleep, no achievement), the sleep
// timer's thresholds, the lying-down table, the snore's reset against the closing eyes, the
// blanket held at the top, the rhythm game's judgement and streaks, the window's music cycle and
// a close right after an opening, Johnny's touch and the alternating slaps, the morning (also
// within 2 s of getting up), the night counted only out of bed, listeners that leave the
// container with their objects, the desk's draw order, the notes' layer zone, the hit effects and
// the camera's punches, the interact and the facing, the window's rattle, the hands' squeeze, the
// bed's punch, and a second play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L037/Container/Interaction/InsomniaInteractables.h"
#include "Codes/Levels/L037/Container/ViewController/MusicNoteControllers.h"
#include "Codes/Levels/L037/Container/ViewController/RoomControllers.h"
#include "Codes/Levels/L037/Container/WaitInsomniaContainer.h"
#include "Codes/Levels/L037/Gameplay/DrawOrder.h"
#include "Codes/Levels/L037/InsomniaMainActorController.h"
#include "Codes/Levels/L037/L037LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "scenes/L037/L037Scene.h"

namespace {

using namespace Codes::Levels::L037;
using namespace Codes::Levels::L037::Container;
using namespace Codes::Levels::L037::Container::Interaction;
using namespace Codes::Levels::L037::Container::ViewController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using Facing = InsomniaMainActorController::EFacingState;

// One step at 60 frames a second. NoteAt adds it to a note's timer, so that the countdown of the
// step that follows brings the timer back to the value asked for.
constexpr float kFrame = 1.0f / 60.0f;

// Shared ground of the scenarios. Load comes first, since it fills the members the other helpers
// read, then usually ToInteraction, which waits until the flow has left its introduction. Tests
// change state through Send, through direct calls on controllers, or by writing fields such as
// `timer`, and then step frames to see what follows.
class L037ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The optional hook runs inside LoadLevel's callback, after the achievement manager has been
    // fetched and before the lookups below, so a hook has to find its objects for itself. A fatal
    // ASSERT returns from the function that holds it, which must therefore return void.
    void Load(const std::function<void()>& beforeFirstFrame = {}) {
        LoadLevel("L037", [&] {
            Codes::Modules::AchievementSystem::AchievementManager::Instance();
            if (beforeFirstFrame) beforeFirstFrame();
        });
        flow = &Find<L037LevelFlow>();
        adam = &Find<InsomniaMainActorController>();
        bed = &Find<OnBedController>();
        bedItem = &Find<BedInteractable>();
        window = &Find<WindowInteractable>();
        jonny = &Find<JonnyInteractable>();
        slap = &Find<SlapJohnnyController>();
        night = &Find<NightEnvironmentController>();
        generator = &Find<MusicNoteGenerator>();
        // A plain pointer, unlike the Refs, so it does not turn null by itself. A second Load
        // fetches it again, and a test that plays twice must read the model through this member
        // rather than through an older copy.
        model = WaitInsomniaContainer::LiveModel();
        ASSERT_TRUE(model);
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3)); }
    template <class C>
    void Send(C&& command) {
        // `command` has a name here, so SendCommand receives an lvalue even when the test passed a
        // temporary.
        WaitInsomniaContainer::Container()->SendCommand(command);
    }
    // The times (since "Introduction") at which the event was heard.
    template <class T>
    std::shared_ptr<std::vector<double>> Times() {
        // The vector is shared between the listener and the caller. It goes on filling after this
        // function returns, and a test may clear it midway to count afresh without registering
        // again.
        auto times = std::make_shared<std::vector<double>>();
        WaitInsomniaContainer::Container()->RegisterEvent(SimpleEvent<T>::Create([this, times](Sender, const T&) { times->push_back(Now()); }));
        return times;
    }
    // Queues one press or release. The key then counts as held over the frames stepped afterwards
    // until a release is queued, so each press needs its matching call with false.
    void Key(engine::Key key, bool down) { engine::InputSystem::Current().QueueKey(key, down); }
    // Every note of the scene gone, the generator stopped: the rhythm tests make their own.
    void ClearNotes() {
        // The generator goes off before the step, otherwise that same step could make a new note.
        // Disabling it does not stop NoteAt, which calls GenerateNote directly.
        generator->SetEnabled(false);
        for (auto* note : engine::FindObjectsOfType<MusicNoteController>()) engine::Destroy(note->gameObject());
        e.step(1);
    }
    // A note made now, started, with `timer` left before its target.
    MusicNoteController* NoteAt(float timer) {
        // The first step lets the note start and the second takes one frame off the timer: for 0.1
        // the field is set to about 0.1167 and stands at 0.1 on return. The check is an EXPECT
        // followed by a return of null because ASSERT cannot be used in a function that returns a
        // value.
        auto* note = generator->GenerateNote();
        EXPECT_TRUE(note);
        if (!note) return nullptr;
        e.step(1);
        note->timer = timer + kFrame;
        e.step(1);
        return note;
    }

    // The scene's objects are held by Ref: past "Exit" the next level's scene replaces them.
    engine::Ref<L037LevelFlow> flow;
    engine::Ref<InsomniaMainActorController> adam;
    engine::Ref<OnBedController> bed;
    engine::Ref<BedInteractable> bedItem;
    engine::Ref<WindowInteractable> window;
    engine::Ref<JonnyInteractable> jonny;
    engine::Ref<SlapJohnnyController> slap;
    engine::Ref<NightEnvironmentController> night;
    engine::Ref<MusicNoteGenerator> generator;
    // The model goes with the container, cleared with the flow: not read past "Exit".
    Model::InsomniaGameModel* model = nullptr;
};

// ---- the idle night

TEST_F(L037ScenarioTest, IdleAdamLiesDownWithTheWindowOpenAndFallsAsleepAbout80SecondsLaterWithoutAchievement) {
    Load();
    EXPECT_EQ(model->OnBedStatus.Value(), EStatus::Intro);
    EXPECT_TRUE(model->IsWindowOpen);
    EXPECT_FALSE(adam->spineMesh->gameObject().activeSelf()) << "hidden during the introduction";
    ToInteraction();
    EXPECT_NEAR(Now(), 1.0, 0.05) << "the graph's 1 s";
    EXPECT_EQ(model->OnBedStatus.Value(), EStatus::OnBed) << "the flow lies Adam down on entering \"Interaction\"";
    EXPECT_TRUE(bed->bubble->gameObject().activeSelf());
    EXPECT_FALSE(bed->snoringParticle->gameObject().activeSelf());
    // The tolerance of 0.05 leaves room for three frames of countdown between lying down and this
    // read.
    EXPECT_NEAR(bed->sleepingTimer, 80.0f, 0.05f) << "the bubble alone shown: 80";
    const double lay = Now();
    ASSERT_TRUE(StepUntil([&] { return bed->sleepState.Value() == ESleepState::Sleep; }, 85));
    EXPECT_NEAR(Now() - lay, 80.0, 0.1);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 3));
    EXPECT_NEAR(Now() - lay, 82.0, 0.1) << "2 s after falling asleep";
    // Read before "Exit": after it the next level's scene replaces this one's objects.
    EXPECT_FLOAT_EQ(flow->nightTimer, Scenes::L037::kNightTimerMax) << "no time out of bed";
    // The null test must stand first. Once the next scene has replaced this one the Ref is empty,
    // and the short circuit keeps IsInState from being called through it.
    ASSERT_TRUE(StepUntil([&] { return !flow || flow->IsInState("Exit"); }, 4));
    for (const char* key : {"L037_A0", "L037_A1", "L037_A2"}) EXPECT_FALSE(Unlocked(key)) << key;
    EXPECT_FALSE(Logged("Achievement:"));
}

// ---- the sleep timer and the lying down

TEST_F(L037ScenarioTest, TheSleepTimerThresholdsPickTheFace) {
    Load();
    ToInteraction();
    StepSeconds(2.5);  // the blanket has settled
    // Each `before` loses one frame, about 0.0167, before it is judged: 70.5 becomes 70.483 and
    // stays open, 70.0 becomes 69.983 and squints, 10.0 becomes 9.983 and closes, 0.01 falls below
    // zero and sleeps. The Sleep row has to stay last, because falling asleep sends the flow on to
    // "End".
    const struct {
        float before;
        ESleepState state;
        const std::shared_ptr<engine::Sprite>* face;
    } cases[] = {{70.5f, ESleepState::OpenEyes, &bed->openEyeFace},  {70.0f, ESleepState::SquintEyes, &bed->squintEyeFace},
                 {10.5f, ESleepState::SquintEyes, &bed->squintEyeFace}, {10.0f, ESleepState::CloseEyes, &bed->closeEyeFace},
                 {0.01f, ESleepState::Sleep, &bed->closeEyeFace}};
    // The edges themselves, evaluated on the value as it stands (no frame's countdown in between):
    // 70 and 10 belong to the lower band, 0 still to the closed eyes, only below 0 is asleep.
    const struct {
        float timer;
        ESleepState state;
    } edges[] = {{70.001f, ESleepState::OpenEyes}, {70.0f, ESleepState::SquintEyes}, {10.001f, ESleepState::SquintEyes},
                 {10.0f, ESleepState::CloseEyes},  {0.0f, ESleepState::CloseEyes},    {75.0f, ESleepState::OpenEyes}};
    // No frame is stepped in this loop, so the values are judged exactly as written. The last row
    // goes from closed eyes straight to open ones, which shows that the state follows from the
    // timer alone, and leaves Adam awake for the frame-by-frame cases.
    for (const auto& c : edges) {
        bed->sleepingTimer = c.timer;
        bed->EvaluateSleepTimer();
        EXPECT_EQ(bed->sleepState.Value(), c.state) << "at " << c.timer;
    }
    for (const auto& c : cases) {
        bed->sleepingTimer = c.before;
        e.step(1);
        EXPECT_EQ(bed->sleepState.Value(), c.state) << "from " << c.before;
        EXPECT_EQ(bed->adamFace->sprite(), *c.face) << "from " << c.before << " (Sleep keeps the closed face)";
    }
    EXPECT_TRUE(Logged("L037: Adam falls asleep"));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 2.1));
}

// The rows show that an open window and a snoring Johnny have the same effect: 100 with both
// bubble and snoring effect shown, 80 with one of them, and no change with neither. With the
// window closed and Johnny quiet the timer becomes 15 even though both are shown, and one snore is
// scheduled.
TEST_F(L037ScenarioTest, TheLyingDownTableSetsTheSleepTimer) {
    Load();
    ToInteraction();
    const struct {
        const char* name;
        bool windowOpen, snoring, bubble, particle;
        float expected;
        int pendingSnores;
    } cases[] = {
        {"open, bubble and snoring effect", true, false, true, true, 100.0f, 0},
        {"open, bubble alone", true, false, true, false, 80.0f, 0},
        {"open, snoring effect alone", true, false, false, true, 80.0f, 0},
        {"open, neither", true, false, false, false, 33.0f, 0},
        {"closed but Johnny snores, both", false, true, true, true, 100.0f, 0},
        {"closed and Johnny quiet", false, false, true, true, 15.0f, 1},
    };
    // The closed and quiet row stays last. No frame passes between rows and getting up does not
    // cancel a scheduled snore, so placed earlier it would still be pending in the rows that
    // expect none.
    for (const auto& c : cases) {
        // Adam is put on the ground before the conditions are set, so that the OnBed command below
        // is a new lying down for each row.
        Send(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
        model->IsWindowOpen = c.windowOpen;
        model->IsJohnnySnoring.SetValue(c.snoring);
        bed->bubble->gameObject().SetActive(c.bubble);
        bed->snoringParticle->gameObject().SetActive(c.particle);
        // 33 is a marker that none of the rules sets. Finding it unchanged in the "neither" row
        // proves that the timer was left alone there.
        bed->sleepingTimer = 33.0f;
        Send(Command::ChangeOnBedStatusCommand(EStatus::OnBed));
        // Compared exactly, which works because no frame has counted the timer down since the
        // command.
        EXPECT_FLOAT_EQ(bed->sleepingTimer, c.expected) << c.name;
        EXPECT_EQ(bed->PendingSnores(), c.pendingSnores) << c.name;
    }
}

// The timing is tight: the timer starts at 15 and after 5 s would stand at 10, which already
// belongs to the closed eyes. The reset must therefore act before the state is evaluated in that
// frame. If the order were swapped, CloseEyes would turn up in `seen` even though the final state
// looked right.
TEST_F(L037ScenarioTest, AClosedWindowLyingDownLetsJohnnySnoreAt3sAndResetsTheTimerAt5sBeforeTheEyesClose) {
    Load();
    ToInteraction();
    std::vector<ESleepState> seen;
    // Subscribed before the lying down, so a state that lasted a single frame is recorded too.
    // Checking only the final value would miss it.
    bed->sleepState.Subscribe(*bed, [&seen](ESleepState s) { seen.push_back(s); });
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
    Send(Command::ChangeToggleWindowCommand());
    ASSERT_FALSE(model->IsWindowOpen);
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnBed));
    const double lay = Now();
    ASSERT_FLOAT_EQ(bed->sleepingTimer, 15.0f);
    ASSERT_TRUE(StepUntil([&] { return model->IsJohnnySnoring.Value(); }, 3.1));
    EXPECT_NEAR(Now() - lay, 3.0, 0.02);
    EXPECT_TRUE(bed->snoringParticle->gameObject().activeSelf());
    EXPECT_TRUE(slap->snoreVfx->gameObject().activeSelf());
    // Any value above 70 can only come from the reset, since the timer has been counting down from
    // 15.
    ASSERT_TRUE(StepUntil([&] { return bed->sleepingTimer > 70.0f; }, 2.1));
    EXPECT_NEAR(Now() - lay, 5.0, 0.02);
    for (ESleepState s : seen) EXPECT_NE(s, ESleepState::CloseEyes) << "the reset comes in the frame the timer would reach 10, first";
    EXPECT_EQ(bed->sleepState.Value(), ESleepState::OpenEyes);
    // "L037_A0" 3 s after the snore, Johnny never slapped.
    ASSERT_TRUE(StepUntil([&] { return Unlocked("L037_A0"); }, 1.1));
    EXPECT_NEAR(Now() - lay, 6.0, 0.05);
    // Lying down again while Johnny snores: no second snore start.
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
    // The window is still closed, but Johnny now snores, so this lying down falls under the same
    // rule as an open window and schedules nothing.
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnBed));
    EXPECT_EQ(bed->PendingSnores(), 0);
}

// The snore belongs to the lying down, not to staying in bed. Adam is up again after 1 s, yet the
// snore still comes at 3 s: 1 s has passed and the wait below allows 2.1 s more.
TEST_F(L037ScenarioTest, GettingUpWithin3sOfAClosedWindowLyingDownStillLetsJohnnySnore) {
    Load();
    ToInteraction();
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
    Send(Command::ChangeToggleWindowCommand());
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnBed));
    StepSeconds(1.0);
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
    // Read only for the failure message, to show where the panel stood before the snore.
    const float panelX = flow->cutsceneControl.cutscene2->localPosition().x;
    ASSERT_TRUE(StepUntil([&] { return model->IsJohnnySnoring.Value(); }, 2.1));
    StepSeconds(2.1);
    EXPECT_NEAR(flow->cutsceneControl.cutscene2->localPosition().x, Scenes::L037::kBedViewSnoringX, 0.01)
        << "the panel moves to the snoring place although the room fills the frame (from " << panelX << ")";
}

TEST_F(L037ScenarioTest, TheBlanketHeldAtTheTopStaysAndKeepsTheTimerAt80AndDownGetsAdamUp) {
    Load();
    ToInteraction();
    StepSeconds(2.5);  // the blanket has risen to its rest place, the top of its range
    ASSERT_NEAR(bed->blanket->localPosition().y, 0.0f, 1e-4f);
    // Starts below 80 so that a refresh by the held key can be told from a timer that merely
    // counted down.
    bed->sleepingTimer = 75.0f;
    Key(engine::Key::W, true);
    StepSeconds(1.0);
    EXPECT_NEAR(bed->blanket->localPosition().y, 0.0f, 1e-4f);
    // Exactly 80 although frames have passed: the move of the last frame writes the value after
    // that frame's countdown. A blanket that stops at its limit must therefore still count as
    // moved while the key is held.
    EXPECT_FLOAT_EQ(bed->sleepingTimer, 80.0f) << "every frame a move, every move 80";
    Key(engine::Key::W, false);
    // Closed eyes lock the blanket.
    bed->sleepingTimer = 9.0f;
    e.step(1);
    ASSERT_EQ(bed->sleepState.Value(), ESleepState::CloseEyes);
    Key(engine::Key::S, true);
    // Ten frames of holding down would lower an unlocked blanket by about a third of a unit. Here
    // it stays put, and the timer falls on below 9, so a locked blanket does not refresh the timer
    // either.
    e.step(10);
    EXPECT_NEAR(bed->blanket->localPosition().y, 0.0f, 1e-4f);
    EXPECT_LT(bed->sleepingTimer, 9.0f);
    Key(engine::Key::S, false);
    // The release gets a frame of its own, so that the later press of the same key arrives as a
    // new one.
    e.step(1);
    // Awake again, down held gets him up at the bottom (2 units a second over 1 unit).
    bed->sleepingTimer = 50.0f;
    // 50 lies between 10 and 70, so this frame takes the eyes from closed to squinting, which
    // unlocks the blanket.
    e.step(1);
    Key(engine::Key::S, true);
    const double held = Now();
    ASSERT_TRUE(StepUntil([&] { return model->OnBedStatus.Value() == EStatus::OnGround; }, 1));
    EXPECT_NEAR(Now() - held, 0.5, 0.05);
    Key(engine::Key::S, false);
    EXPECT_TRUE(adam->spineMesh->gameObject().activeSelf());
    EXPECT_NEAR(adam->transform().localPosition().x, Scenes::L037::kAdamStart.x, 1e-3f);
    e.step(12);
    EXPECT_EQ(adam->facingState.Value(), Facing::Default) << "standing free of anything he can touch";
    EXPECT_EQ(adam->pajamaSpineController->SkinName(), adam->frontSkinName);
    EXPECT_EQ(adam->pajamaSpineController->FacingDirection(), Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction::Right);
    EXPECT_TRUE(bedItem->beddingWithoutAdam->gameObject().activeSelf());
    EXPECT_FALSE(bedItem->beddingWithAdam->gameObject().activeSelf());
    // Together with the 12 frames above this makes 1.6 s since getting up, just past the 0.5 s
    // wait and the 1 s slide. The blanket's range runs from 0 down to -1, so Min - 2 is -3.
    StepSeconds(1.4);
    EXPECT_NEAR(bed->blanket->localPosition().y, -3.0f, 0.01f) << "0.5 s later it slides to Min - 2 in 1 s";
}

// ---- the rhythm game

TEST_F(L037ScenarioTest, TheNoteJudgementIsStrictAt04And2) {
    // Both distances have to be under a limit for it to count: 0.39 and 0.39 is perfect, while 0.1
    // and 5.0 is no hit at all although one axis is close. A distance of exactly 0.4 or 2.0 falls
    // to the next worse result. Judge needs no level, so none is loaded.
    const struct {
        float dx, dy;
        ENoteHitCondition expected;
    } cases[] = {{0, 0, ENoteHitCondition::Perfect},     {0.39f, 0.39f, ENoteHitCondition::Perfect}, {0.4f, 0, ENoteHitCondition::Good},
                 {0, 0.4f, ENoteHitCondition::Good},      {1.99f, 1.99f, ENoteHitCondition::Good},    {2.0f, 0, ENoteHitCondition::None},
                 {0, 2.0f, ENoteHitCondition::None},      {0.1f, 5.0f, ENoteHitCondition::None}};
    for (const auto& c : cases) EXPECT_EQ(MusicNoteController::Judge(c.dx, c.dy), c.expected) << c.dx << ", " << c.dy;
}

TEST_F(L037ScenarioTest, TwoNotesAtOneSlapAreHitInTheOrderTheyWereMade) {
    Load();
    ToInteraction();
    ClearNotes();
    // The streak reveals the order of handling, since a perfect hit adds one and a good hit sets
    // it to zero. From 0, perfect then good goes 1, 0 and ends at 0, while good then perfect goes
    // 0, 1 and ends at 1.
    auto check = [&](float first, float second, int expected, const char* what) {
        model->PerfectCombo = 0;
        auto* a = NoteAt(first);
        // Making the second note takes two frames, during which the first flies on: 0.1 becomes
        // about 0.067 and 1.0 about 0.967. Both stay within the judgement they were chosen for.
        auto* b = NoteAt(second);
        ASSERT_TRUE(a && b);
        Send(Command::SlapJohnnyCommand());
        EXPECT_TRUE(a->isHit && b->isHit) << what;
        EXPECT_EQ(model->PerfectCombo, expected) << what;
        ClearNotes();
    };
    check(0.1f, 1.0f, 0, "perfect then good");
    check(1.0f, 0.1f, 1, "good then perfect");
    // A slap with no note in its window changes nothing.
    model->PerfectCombo = 4;
    auto* far = NoteAt(2.5f);
    ASSERT_TRUE(far);
    // Registered after the two checks above, so their hits are not in the list and it can be
    // expected to stay empty.
    const auto feedback = Times<Event::NotifyMusicNoteHitFeedbackArgs>();
    Send(Command::SlapJohnnyCommand());
    EXPECT_FALSE(far->isHit);
    EXPECT_EQ(model->PerfectCombo, 4);
    EXPECT_TRUE(feedback->empty()) << "no camera punch";
}

TEST_F(L037ScenarioTest, AStreakOfExactlyTenUnlocksOnceAndAgainAfterAGoodReset) {
    Load();
    ToInteraction();
    ClearNotes();
    // Plays one hit with a single note in reach. Clearing afterwards keeps a leftover from being
    // judged by the next slap, where a good one would reset the streak.
    auto hit = [&](float timer) {
        ASSERT_TRUE(NoteAt(timer));
        Send(Command::SlapJohnnyCommand());
        ClearNotes();
    };
    // Sets the streak directly, so one perfect hit reaches 10 without nine hits before it.
    model->PerfectCombo = 9;
    hit(0.0f);
    EXPECT_EQ(model->PerfectCombo, 10);
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L037_A1"));
    EXPECT_EQ(LinesWith("Achievement: L037_A1 is unlocked!").size(), 1u);
    hit(0.0f);
    EXPECT_EQ(model->PerfectCombo, 11);
    hit(1.0f);
    EXPECT_EQ(model->PerfectCombo, 0) << "a good hit resets the streak";
    model->PerfectCombo = 9;
    hit(0.0f);
    StepSeconds(0.2);
    // The total of 2 also covers the hit that took the streak to 11: had it logged as well, there
    // would be three lines.
    EXPECT_EQ(LinesWith("Achievement: L037_A1 is unlocked!").size(), 2u) << "reaching 10 again logs again";
}

// Runs without waiting for "Interaction", as notes are already made during the introduction. The
// counts are compared with `first`, so the test does not depend on how many notes loading
// produced.
TEST_F(L037ScenarioTest, TheGeneratorTriesOnTheFirstFrameEveryThreeSecondsAndOnlyWithTheWindowOpen) {
    Load();
    EXPECT_GE(generator->notesMade, 1) << "the first attempt on the first frame";
    const int first = generator->notesMade;
    StepSeconds(3.0);
    EXPECT_EQ(generator->notesMade, first + 1);
    // Written straight into the model, so just the generator's condition changes and the window
    // itself does not move.
    model->IsWindowOpen = false;
    // Two attempts fall into these 6 s and both are skipped. They are not made up for later: the 3
    // s after reopening bring one note, not three.
    StepSeconds(6.0);
    EXPECT_EQ(generator->notesMade, first + 1) << "no note while the window is closed";
    model->IsWindowOpen = true;
    StepSeconds(3.0);
    EXPECT_EQ(generator->notesMade, first + 2) << "the intervals ran on";
}

// ---- the window

TEST_F(L037ScenarioTest, TheMusicCyclePopsABubbleEvery08SecondsAndACloseJustAfterAnOpeningStaysSilent) {
    Load();
    ToInteraction();
    const auto pops = Times<Event::NotifyBubblePunchArgs>();
    // Four intervals take 3.2 s, so 3.3 s hold at least four pops wherever in the cycle the
    // listening began.
    StepSeconds(3.3);
    ASSERT_GE(pops->size(), 4u);
    for (size_t i = 1; i < pops->size(); ++i) EXPECT_NEAR((*pops)[i] - (*pops)[i - 1], 0.8, 0.02) << "pop " << i;
    // Close: one punch (false); the bubbles shrink away.
    pops->clear();
    // Called directly with an empty sender and no actor. The window toggles without either, so
    // Adam need not stand near it.
    window->InteractWith({}, nullptr);
    EXPECT_FALSE(model->IsWindowOpen);
    EXPECT_EQ(pops->size(), 1u);
    StepSeconds(0.5);
    // Open, then close again 0.05 s later: the opening's music step must not start the bubbles
    // behind the closed window.
    window->InteractWith({}, nullptr);
    // Three frames, well before the 0.75 s at which the first pop after an opening would come. The
    // second close thus lands while that pop is still ahead.
    StepSeconds(0.05);
    window->InteractWith({}, nullptr);
    ASSERT_FALSE(model->IsWindowOpen);
    // Taken after the closing, so the punch sent by the close itself is already counted and any
    // increase would be a bubble of the music cycle.
    const size_t closedAt = pops->size();
    StepSeconds(2.0);
    EXPECT_EQ(pops->size(), closedAt) << "no bubble pops behind a closed window";
    EXPECT_NEAR(window->bubble1->localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(window->bubble2->localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(window->windowRight->localPosition().x, window->windowCloseX, 1e-3f);
    // Opened again: the first pop 0.75 s later.
    window->InteractWith({}, nullptr);
    const double opened = Now();
    // Read after the opening call, so the wait below ends with a pop that comes later and not with
    // something sent during the call.
    const size_t before = pops->size();
    ASSERT_TRUE(StepUntil([&] { return pops->size() > before; }, 1.0));
    EXPECT_NEAR(Now() - opened, 0.75, 0.03);
}

// ---- Johnny and the slaps

TEST_F(L037ScenarioTest, JohnnyIsTouchableOnlyWhileSnoringAndSlapsAlternateSides) {
    Load();
    ToInteraction();
    EXPECT_FALSE(jonny->johnnyCollider->enabled()) << "quiet Johnny cannot be detected";
    const auto slaps = Times<Event::NotifySlapJohnnyArgs>();
    // Goes past the collider and calls the interaction directly. The two guards are separate: the
    // disabled collider keeps quiet Johnny from being detected, and the interaction itself also
    // refuses while he is quiet.
    jonny->InteractWith({}, adam->interactableActor.get());
    EXPECT_TRUE(slaps->empty()) << "an interaction with quiet Johnny does nothing";
    Send(Command::ChangeJohnySnoringCommand());
    EXPECT_TRUE(jonny->johnnyCollider->enabled());
    // From the spot: a slap at once, no walk.
    std::vector<std::string> order;
    // Both listeners write into one list, which records how the two kinds of event follow each
    // other and not just how often each came.
    WaitInsomniaContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyAutoMoveArgs>::Create(
        [&order](Sender, const Event::NotifyAutoMoveArgs& a) { order.push_back(a.IsAutoMoving ? "auto on" : "auto off"); }));
    WaitInsomniaContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifySlapJohnnyArgs>::Create([&order](Sender, const Event::NotifySlapJohnnyArgs&) { order.push_back("slap"); }));
    adam->transform().SetPosition(jonny->interactableMoveTarget->transform().position());
    jonny->InteractWith({}, adam->interactableActor.get());
    EXPECT_EQ(order, (std::vector<std::string>{"slap"}));
    EXPECT_TRUE(slap->johnnySlapUp->gameObject().activeSelf()) << "the first slap shows the up side";
    EXPECT_FALSE(slap->johnnySlapDown->gameObject().activeSelf());
    const engine::Vector3 left = adam->rightHandSpineOverride->localPosition();
    EXPECT_NEAR(left.x, adam->leftSlapPosition.x, 1e-4f);
    EXPECT_FLOAT_EQ(adam->slapTimer, adam->slapTimerMax);
    // Lets the pose timer run down a little. Without these frames a slap that failed to restart it
    // would look the same as one that did.
    e.step(6);
    ASSERT_LT(adam->slapTimer, adam->slapTimerMax);
    Send(Command::SlapJohnnyCommand());
    EXPECT_FLOAT_EQ(adam->slapTimer, adam->slapTimerMax) << "a second slap restarts the pose";
    EXPECT_NEAR(adam->rightHandSpineOverride->localPosition().x, adam->rightSlapPosition.x, 1e-4f) << "and moves the hand";
    EXPECT_TRUE(slap->johnnySlapDown->gameObject().activeSelf()) << "the second slap shows the down side";
    EXPECT_FALSE(slap->johnnySlapUp->gameObject().activeSelf());
    // From elsewhere: the walk to the spot, then the slap and the end of the auto move.
    order.clear();
    adam->transform().SetPosition({4.0f, -5.5f, 0});
    jonny->InteractWith({}, adam->interactableActor.get());
    ASSERT_TRUE(StepUntil([&] { return order.size() >= 3; }, 3));
    // The auto move ends after the slap, so the slap happens while Adam is still under automatic
    // control.
    EXPECT_EQ(order, (std::vector<std::string>{"auto on", "slap", "auto off"}));
}

// ---- the morning

TEST_F(L037ScenarioTest, TheNightCountsOnlyOutOfBedAndMorningComesWithin2sOfGettingUpWithTheControlsOffForGood) {
    Load();
    ToInteraction();
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(flow->nightTimer, Scenes::L037::kNightTimerMax) << "in bed the night stands still";
    Send(Command::ChangeToggleWindowCommand());  // closed: morning opens it
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
    StepSeconds(1.0);
    EXPECT_NEAR(flow->nightTimer, Scenes::L037::kNightTimerMax - 1.0f, 0.03f);
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnBed));
    StepSeconds(1.0);
    EXPECT_NEAR(flow->nightTimer, Scenes::L037::kNightTimerMax - 1.0f, 0.03f) << "kept while he lies";
    // Shortens the rest of the night to half a second, so morning arrives before the 2 s delay
    // that gives back the input after getting up has run out.
    flow->nightTimer = 0.5f;
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
    const double up = Now();
    ASSERT_TRUE(StepUntil([&] { return model->IsMorning.Value(); }, 1));
    const double morning = Now();
    EXPECT_NEAR(morning - up, 0.5, 0.05) << "within the 2 s before the input comes back";
    EXPECT_TRUE(model->IsWindowOpen) << "a closed window opens at morning";
    EXPECT_EQ(LinesWith("L037: morning comes").size(), 1u);
    // By now about 2.5 s have passed since getting up, so the input would be back at 2 s if
    // morning had not dropped it. Pressing the key any sooner would prove nothing.
    StepSeconds(2.0);
    const engine::Vector3 before = adam->transform().position();
    Key(engine::Key::D, true);
    StepSeconds(0.5);
    Key(engine::Key::D, false);
    e.step(1);
    EXPECT_NEAR(adam->transform().position().x, before.x, 1e-3f) << "the input switch-on pending from getting up is dropped";
    // The night scenery: the pictures fade in 1 s, the sun rises from 3 s to 4.5 s.
    for (const auto& r : night->nightObjects) EXPECT_NEAR(r->color().a, 0.0f, 1e-3f);
    // Steps just the time still missing to 4.6 s after morning, about 2.1 s here, so the sun is
    // checked shortly after its rise ends at 4.5 s.
    StepSeconds(morning + 4.6 - Now());
    EXPECT_NEAR(night->sun->localPosition().y, night->sunTargetPositionY, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 1));
    EXPECT_NEAR(Now() - morning, 5.0, 0.05);
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L037_A2"));
}

// ---- listeners that leave with their objects

TEST_F(L037ScenarioTest, TheSlapListenersOfADestroyedActorAndReactionLeaveTheContainerAndAreNeverCalled) {
    Load();
    ToInteraction();
    ClearNotes();  // no note registers (and so tidies the list) while the test looks
    auto* container = WaitInsomniaContainer::Container();
    // The container's own events, read without registering or dispatching (both drop handlers
    // of destroyed targets): what a destroyed object leaves there shows in the lists.
    const auto& slaps = container->RegisterEvent(SimpleEvent<Event::NotifySlapJohnnyArgs>());
    const auto& autoMoves = container->RegisterEvent(SimpleEvent<Event::NotifyAutoMoveArgs>());
    const size_t slapListeners = slaps.Handlers().size();
    const size_t autoMoveListeners = autoMoves.Handlers().size();
    // Lower bounds, since other objects may listen too. Below, the differences are checked, not
    // the totals.
    ASSERT_GE(slapListeners, 2u) << "the actor's and the reaction's";
    ASSERT_GE(autoMoveListeners, 1u) << "the actor's";
    engine::Destroy(*slap);
    engine::Destroy(*adam);
    e.step(1);
    ASSERT_FALSE(slap || adam);
    // Counts handlers whose target is gone but which are still listed. Zero of them, together with
    // the smaller size, means the handlers were really taken out.
    auto dead = [](const auto& list) { return std::count_if(list.begin(), list.end(), [](const auto& h) { return h.dead(); }); };
    EXPECT_EQ(slaps.Handlers().size(), slapListeners - 2) << "both slap listeners left the container with their objects";
    EXPECT_EQ(autoMoves.Handlers().size(), autoMoveListeners - 1) << "the auto-move listener left with the actor";
    EXPECT_EQ(dead(slaps.Handlers()), 0);
    EXPECT_EQ(dead(autoMoves.Handlers()), 0);
    // Sent after the lists have been read, because a dispatch would itself drop dead handlers and
    // hide one left behind. These two commands then show that nothing still calls into the
    // destroyed objects.
    Send(Command::SlapJohnnyCommand());
    Send(Command::AutoMoveCommand(true));
    e.step(2);
    EXPECT_FALSE(Logged("L037: Johnny is slapped")) << "the reaction's listener went with it";
    EXPECT_TRUE(Errors().empty());
}

// ---- the draw order

TEST_F(L037ScenarioTest, TheDeskOrderFollowsAdamInItsZoneOnlyAndIsNotSetAtStart) {
    // Fetched inside the hook and kept in a Ref, so the same group can be compared after loading.
    // Its order is set to 7 before the first frame, and a start that wrote an order of its own
    // would overwrite it.
    engine::Ref<engine::SortingGroup> group;
    Load([&] {
        auto* desk = engine::FindObjectOfType<Gameplay::DeskSortingOrderChange>();
        ASSERT_TRUE(desk && desk->deskItemsSortingGroup);
        group = desk->deskItemsSortingGroup;
        group->SetSortingOrder(7);  // not one of the zone's two orders
    });
    auto* desk = engine::FindObjectOfType<Gameplay::DeskSortingOrderChange>();
    ASSERT_TRUE(desk && group);
    // If the two orders were equal, the checks on entering and leaving could not tell one from the
    // other.
    ASSERT_NE(desk->higherOrder, desk->lowerOrder);
    ToInteraction();
    EXPECT_EQ(group->sortingOrder(), 7) << "the start leaves the scene's order";
    // Another collider in the zone (the window's touch area, and none at all) changes nothing.
    auto* windowCollider = window->gameObject().GetComponent<engine::Collider2D>();
    ASSERT_TRUE(windowCollider);
    desk->OnZoneEntered(windowCollider);
    desk->OnZoneExited(windowCollider);
    desk->OnZoneEntered(nullptr);
    EXPECT_EQ(group->sortingOrder(), 7);
    // Adam walks into the zone and out of it again (the physics' trigger contacts).
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
    e.step(2);
    const engine::Vector3 zone = desk->transform().position();
    adam->transform().SetPosition({zone.x, zone.y, 0});
    // The position is set directly, so a few frames are needed for the physics to report the
    // contact and for the order to follow.
    e.step(3);
    EXPECT_EQ(group->sortingOrder(), desk->higherOrder) << "Adam in the zone";
    desk->OnZoneExited(windowCollider);
    EXPECT_EQ(group->sortingOrder(), desk->higherOrder) << "another collider leaving changes nothing";
    adam->transform().SetPosition(Scenes::L037::kAdamStart);
    e.step(3);
    // Leaving sets the lower order. It does not bring back the 7 that stood there before Adam
    // first entered.
    EXPECT_EQ(group->sortingOrder(), desk->lowerOrder) << "Adam has left";
}

TEST_F(L037ScenarioTest, ANoteInTheWindowZoneTurnsMiddleWhileOpenAndGoesWhileClosed) {
    Load();
    ToInteraction();
    ClearNotes();
    // Flown in through the open window: the zone at the window's edge lies 0.6 s on (a note
    // flies one unit a second, its timer the distance left to its target).
    const float zoneTimer = Scenes::L037::kWindow.x - Scenes::L037::kWindowWidth / 2 + 0.3f - Scenes::L037::kNoteTargetX;
    // A Ref instead of the plain pointer from NoteAt, because the test has to see whether the note
    // has been destroyed.
    engine::Ref<MusicNoteController> open = NoteAt(zoneTimer + 0.6f);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->musicNoteSpriteRenderer->sortingLayerName(), open->defaultSortingLayer);
    StepSeconds(1.0);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->musicNoteSpriteRenderer->sortingLayerName(), "Middle");
    // Closed later: it stays "Middle" and lives on; only a further zone contact ends it.
    model->IsWindowOpen = false;
    StepSeconds(0.5);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->musicNoteSpriteRenderer->sortingLayerName(), "Middle");
    // Stands in for a second contact by calling the handler directly, as the note has already
    // flown past the zone.
    open->ApplyLayerZone();
    e.step(1);
    EXPECT_FALSE(open) << "a zone met with the window closed destroys the note";
    // Made while open, reaching the zone once the window is closed: it goes there.
    model->IsWindowOpen = true;
    engine::Ref<MusicNoteController> late = NoteAt(zoneTimer + 0.6f);
    ASSERT_TRUE(late);
    model->IsWindowOpen = false;
    StepSeconds(1.0);
    EXPECT_FALSE(late) << "met the zone behind the closed window";
}

TEST_F(L037ScenarioTest, AHitLeavesParticlesForPerfectAndNoPictureForGoodFor03s) {
    Load();
    ToInteraction();
    ClearNotes();
    const struct {
        float timer;
        ENoteHitCondition condition;
        const char* name;
    } cases[] = {{0.0f, ENoteHitCondition::Perfect, "Perfect"}, {1.0f, ENoteHitCondition::Good, "Good"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(NoteAt(c.timer));
        // With no effect left from the previous row, the single one found after the slap must
        // belong to this note.
        ASSERT_TRUE(engine::FindObjectsOfType<NoteHitEffects>().empty());
        Send(Command::SlapJohnnyCommand());
        auto effects = engine::FindObjectsOfType<NoteHitEffects>();
        ASSERT_EQ(effects.size(), 1u) << c.name;
        engine::Ref<NoteHitEffects> effect = effects.front();
        const bool perfect = c.condition == ENoteHitCondition::Perfect;
        EXPECT_EQ(effect->perfectHitParticle->isPlaying(), perfect) << c.name;
        EXPECT_EQ(effect->spriteRenderer->enabled(), perfect) << c.name << ": the picture only for a perfect hit";
        // Looks on both sides of the lifetime: still there at 0.25 s, gone at 0.35 s.
        StepSeconds(0.25);
        EXPECT_TRUE(effect) << c.name << " lives 0.3 s";
        StepSeconds(0.1);
        EXPECT_FALSE(effect) << c.name << " is gone after 0.3 s";
        ClearNotes();
    }
}

TEST_F(L037ScenarioTest, TheCameraPunchesZ5In04sForPerfectAndZ2In02sOtherwise) {
    Load();
    ToInteraction();
    auto* camera = engine::FindObjectOfType<CameraFeedbackController>();
    ASSERT_TRUE(camera);
    const float restZ = camera->transform().localPosition().z;
    const struct {
        ENoteHitCondition condition;
        float size, duration;
        const char* name;
    } cases[] = {{ENoteHitCondition::Perfect, 5.0f, 0.4f, "Perfect"}, {ENoteHitCondition::Good, 2.0f, 0.2f, "Good"}};
    for (const auto& c : cases) {
        // The feedback command is sent by itself, so the camera is tested without a note or a
        // slap.
        Send(Command::MusicNoteHitFeedbackCommand(c.condition));
        float peak = 0.0f;
        double moving = 0.0;
        const double start = Now();
        // Samples the depth once a frame, keeping the largest displacement and the last time the
        // camera was off its rest place. The loop runs 0.1 s past the expected end so that a punch
        // that lasted too long would be noticed.
        while (Now() - start < c.duration + 0.1) {
            e.step(1);
            const float dz = std::fabs(camera->transform().localPosition().z - restZ);
            peak = std::max(peak, dz);
            if (dz > 1e-4f) moving = Now() - start;
        }
        EXPECT_LE(peak, c.size + 1e-3f) << c.name;
        // Sampling per frame can miss the crest, so the peak need only pass 60 % of the size:
        // between 3 and 5 for a perfect hit, between 1.2 and 2 for a good one.
        EXPECT_GT(peak, c.size * 0.6f) << c.name;
        EXPECT_LE(moving, c.duration + 0.02) << c.name << ": over in its time";
        EXPECT_GT(moving, c.duration - 0.1) << c.name << ": not sooner";
        EXPECT_NEAR(camera->transform().localPosition().z, restZ, 1e-4f) << c.name;
    }
}

// ---- small edges of the actor, the window and the bed

TEST_F(L037ScenarioTest, InteractWhileWalkingDoesNothingAndAdamFacesRightOnlyAtJohnny) {
    Load();
    ToInteraction();
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
    StepSeconds(2.2);  // the input is back
    using Direction = Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction;
    // Walking past the window: facing the viewer, the interact does nothing.
    const engine::Vector3 windowAt = window->transform().position();
    adam->transform().SetPosition({windowAt.x - 0.6f, windowAt.y, 0});
    Key(engine::Key::D, true);
    e.step(4);
    ASSERT_EQ(adam->facingState.Value(), Facing::Default);
    // Makes sure the refusal that follows comes from walking and not from having nothing in reach.
    ASSERT_GT(adam->interactableActor->InteractableItemsCount(), 0) << "the window is within reach";
    adam->PerformInteraction();
    EXPECT_TRUE(model->IsWindowOpen) << "no interaction while walking";
    Key(engine::Key::D, false);
    ASSERT_TRUE(StepUntil([&] { return adam->facingState.Value() == Facing::Back; }, 1));
    // Turned left on purpose, so that the frames below would show a change if the window turned
    // him.
    adam->pajamaSpineController->SetFaceDirection(Direction::Left);
    e.step(2);
    EXPECT_EQ(adam->pajamaSpineController->FacingDirection(), Direction::Left) << "the window does not turn him";
    adam->PerformInteraction();
    EXPECT_FALSE(model->IsWindowOpen) << "standing still with his back turned, it works";
    // At Johnny (snoring, so touchable) he turns right.
    Send(Command::ChangeJohnySnoringCommand());
    adam->transform().SetPosition(Scenes::L037::kAdamStart);  // free of anything he can touch
    // Waits for Default before going to Johnny, so that the Back state seen there is a new one and
    // not left over from the window.
    ASSERT_TRUE(StepUntil([&] { return adam->facingState.Value() == Facing::Default; }, 0.5));
    adam->pajamaSpineController->SetFaceDirection(Direction::Left);
    adam->transform().SetPosition(jonny->interactableMoveTarget->transform().position());
    ASSERT_TRUE(StepUntil([&] { return adam->facingState.Value() == Facing::Back; }, 1));
    EXPECT_EQ(adam->pajamaSpineController->FacingDirection(), Direction::Right);
}

TEST_F(L037ScenarioTest, AClosedWindowRattlesEvery05sSilentlyUntilOpened) {
    Load();
    ToInteraction();
    const auto pops = Times<Event::NotifyBubblePunchArgs>();
    const engine::Vector3 rest = window->windowRightScale;
    // The rattle works on the scale while the slide works on the position, so comparing the scale
    // with its rest value picks out the rattle alone.
    auto shaken = [&] { return std::fabs(window->windowRight->localScale().x - rest.x) > 1e-4f; };
    window->InteractWith({}, nullptr);
    ASSERT_FALSE(model->IsWindowOpen);
    const double closed = Now();
    // The slide (0.3 s) and the first 0.3 s pause are still; then a punch every 0.5 s.
    std::vector<double> starts;  // a punch begins after at least 0.15 s of stillness
    double lastShaken = -1.0;
    // Punches are expected at 0.6, 1.1 and 1.6 s: 0.3 s of slide, 0.3 s of pause, then steps of
    // 0.5 s. The limit of 1.75 s lies before a fourth at 2.1 s.
    while (Now() - closed < 1.75) {
        e.step(1);
        if (!shaken()) continue;
        const double t = Now() - closed;
        // A punch swings back through the rest scale, so a still frame or two does not end it.
        // Only a gap of more than 0.15 s since the last shaken frame counts as the start of
        // another punch.
        if (lastShaken < 0.0 || t - lastShaken > 0.15) starts.push_back(t);
        lastShaken = t;
    }
    ASSERT_EQ(starts.size(), 3u) << (starts.empty() ? 0.0 : starts.back());
    EXPECT_NEAR(starts[0], 0.6, 0.04);
    EXPECT_NEAR(starts[1] - starts[0], 0.5, 0.04);
    EXPECT_NEAR(starts[2] - starts[1], 0.5, 0.04);
    EXPECT_EQ(pops->size(), 1u) << "only the closing's BubblePunchCommand(false); the rattle sends nothing";
    // Opening stops it.
    window->InteractWith({}, nullptr);
    StepSeconds(0.35);
    bool after = false;
    // A full second, twice the rattle's interval, so a rattle that had survived the opening would
    // show at least once.
    for (int i = 0; i < 60; ++i) {
        e.step(1);
        after = after || shaken();
    }
    EXPECT_FALSE(after) << "the opening killed the rattle";
}

TEST_F(L037ScenarioTest, TheHandsSqueezeFrom1To09OnAPressAndBackOnReleaseOnlyWhileAwake) {
    Load();
    ToInteraction();
    StepSeconds(2.5);
    for (engine::Transform* hand : {bed->leftHand.get(), bed->rightHand.get()}) ASSERT_TRUE(hand);
    auto handsY = [&](float y, const char* what) {
        EXPECT_NEAR(bed->leftHand->localScale().y, y, 1e-4f) << what;
        EXPECT_NEAR(bed->rightHand->localScale().y, y, 1e-4f) << what;
    };
    bed->OnStartPerformUp(true);
    handsY(1.0f, "set to 1 at once on the press");
    StepSeconds(0.15);
    handsY(0.9f, "then 0.9 in 0.1 s");
    // Pressed through the up handler and released through the down one: both act on the same pair
    // of hands, and the flag alone decides between squeezing and letting go.
    bed->OnStartPerformDown(false);
    handsY(0.9f, "set to 0.9 at once on the release");
    StepSeconds(0.15);
    handsY(1.0f, "then back to 1");
    // Closed eyes: the hands no longer respond.
    bed->sleepingTimer = 9.0f;
    e.step(1);
    ASSERT_EQ(bed->sleepState.Value(), ESleepState::CloseEyes);
    bed->OnStartPerformUp(true);
    StepSeconds(0.15);
    handsY(1.0f, "eyes closed");
}

TEST_F(L037ScenarioTest, TheBedPunchesWhenItsBeddingWithAdamComesBackOnly) {
    Load();
    const float restY = bedItem->transform().localScale().y;
    // Steps through the given time and returns the largest deviation from the rest height, so each
    // call also moves the level on by that much.
    auto peakOver = [&](double seconds) {
        float peak = 0.0f;
        const double start = Now();
        while (Now() - start < seconds) {
            e.step(1);
            peak = std::max(peak, std::fabs(bedItem->transform().localScale().y - restY));
        }
        return peak;
    };
    EXPECT_TRUE(bedItem->beddingWithAdam->gameObject().activeSelf());
    ToInteraction();
    // The bedding with Adam is already shown when the level loads, so the first lying down does
    // not switch it on, and it is the switching on that brings the punch.
    EXPECT_LT(peakOver(0.3), 1e-4f) << "the first lying down changes nothing on the bed";
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
    EXPECT_FALSE(bedItem->beddingWithAdam->gameObject().activeSelf());
    EXPECT_TRUE(bedItem->beddingWithoutAdam->gameObject().activeSelf());
    EXPECT_LT(peakOver(0.3), 1e-4f) << "getting up: no punch";
    Send(Command::ChangeOnBedStatusCommand(EStatus::OnBed));
    EXPECT_TRUE(bedItem->beddingWithAdam->gameObject().activeSelf());
    EXPECT_FALSE(bedItem->beddingWithoutAdam->gameObject().activeSelf());
    // The 0.25 s cover the whole punch of 0.2 s, which is why the scale can be expected at rest
    // again right afterwards.
    const float peak = peakOver(0.25);
    EXPECT_GT(peak, 0.03f) << "the bedding with Adam comes back with a punch";
    EXPECT_LE(peak, 0.1f + 1e-4f);
    EXPECT_NEAR(bedItem->transform().localScale().y, restY, 1e-4f) << "over in 0.2 s";
}

// ---- a second play

TEST_F(L037ScenarioTest, ASecondPlayStartsFromANewModel) {
    Load();
    ToInteraction();
    Send(Command::ChangeToggleWindowCommand());
    Send(Command::ChangeJohnySnoringCommand());
    model->PerfectCombo = 7;
    // Reloads over a model whose window, snoring, streak and bed status have all been changed. The
    // pointer is refreshed here too, so the checks below read the second play's model.
    Load();
    EXPECT_EQ(model->OnBedStatus.Value(), EStatus::Intro) << "the container went with the first play's flow";
    EXPECT_TRUE(model->IsWindowOpen);
    EXPECT_FALSE(model->IsJohnnySnoring.Value());
    EXPECT_EQ(model->PerfectCombo, 0);
}

}  // namespace
