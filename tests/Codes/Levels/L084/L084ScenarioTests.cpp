// Level "L084" played headless: the flow's end requests (at once, deferred past a split, taken
// once and only in "Interaction"), the order of the four Off commands; the bubble chains' steps;
// Adam's face and the timer of "L084_A1"; the fence's height and hit area, the 25th sheep, the
// counter's refill; the snail's health and sinking, a bill counted once, the track's wrap; the
// baby's fan and a hit; the tightrope's fall at its threshold; a second visit's fresh model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"
#include "Codes/Levels/L084/Container/ViewController/BabyGameControllers.h"
#include "Codes/Levels/L084/Container/ViewController/BedroomControllers.h"
#include "Codes/Levels/L084/Container/ViewController/MiniGameControllers.h"
#include "Codes/Levels/L084/Container/ViewController/SheepGameControllers.h"
#include "Codes/Levels/L084/Container/ViewController/SnailGameControllers.h"
#include "Codes/Levels/L084/Container/ViewController/TightropeActorController.h"
#include "Codes/Levels/L084/Interaction/BedroomInteractables.h"
#include "Codes/Levels/L084/L084LevelFlow.h"
#include "Codes/Levels/L084/MidlifeCrisisMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"

namespace {

using namespace Codes::Levels::L084;
using namespace Codes::Levels::L084::Container::ViewController;
using Container::MidlifeCrisisContainer;
using Container::Command::SwitchAdamStateCommand;
using Container::Command::SwitchMiniGameStateCommand;
using Container::Command::TryEndLevelCommand;
using Head = AdamHeadController::EHeadState;

// The helpers look the flow and the model up again at each call, so after a second LoadLevel they
// reach the new scene's objects. References a test took before that load belong to the old scene
// and must be taken again.
class L084ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Steps the level until the flow is in "Interaction", for at most 10 s. The ASSERT leaves only
    // this helper when it fails: the calling test is marked as failed but runs on.
    void Load() {
        LoadLevel("L084");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 10.0));
    }
    // Dereferences the live model without a check, so a level has to be loaded first. Call it
    // again after a reload instead of keeping the reference.
    Container::Model::MidlifeCrisisModel& Model() { return *MidlifeCrisisContainer::LiveModel(); }
    L084LevelFlow& LevelFlow() { return Find<L084LevelFlow>(); }
    template <class TCommand, class... A>
    void Send(A&&... args) {
        // The command goes out through the flow's container-user base, so a scene with a flow must
        // be loaded before a test can send one.
        static_cast<Container::MidlifeCrisisContainerUser&>(LevelFlow()).Send<TCommand>(std::forward<A>(args)...);
    }
    void Switch(EMiniGame game, EMiniGameState state) { Send<SwitchMiniGameStateCommand>(game, state); }
    // Counts the lines that contain the fragment. A short one such as "L084_A1" matches whatever
    // line mentions that name, which suits a check for zero; the full "Achievement: ..." text is
    // used where an exact number is expected.
    std::size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }
};

// ---- The flow.

TEST_F(L084ScenarioTest, AnEndRequestEntersEndAtOnceOrRightAfterTheRunningSplitAndOnlyOnce) {
    struct Case {
        const char* name;
        EAdamState splitBy;  // the change that starts the split the request meets (InBed: none)
        bool duringSplit;
    };
    // In the first case the request meets no split, in the second it meets the split of getting
    // up, in the third that of lying down. InBed serves both the first and third case, so
    // duringSplit is what tells them apart.
    for (const Case c : {Case{"no split", EAdamState::InBed, false}, Case{"getting up", EAdamState::Walking, true},
                         Case{"lying down", EAdamState::InBed, true}}) {
        SCOPED_TRACE(c.name);
        Load();
        // The end lines are compared with this base, so the last check is about the lines this
        // pass adds, whatever was logged before.
        const std::size_t endsBefore = Count("- enter End ");
        if (c.duringSplit && c.splitBy == EAdamState::InBed) {
            // Up first, the split over, then back to bed: the lie-down split runs.
            Send<SwitchAdamStateCommand>(EAdamState::Walking);
            // The get-up split has to be over before Adam is sent back. Otherwise the split met by
            // the request could still be the one of getting up, and the third case would test the
            // second again.
            ASSERT_TRUE(StepUntil([this] { return !LevelFlow().CutsceneSplitting(); }, 3.0));
            Send<SwitchAdamStateCommand>(EAdamState::InBed);
        } else if (c.duringSplit) {
            Send<SwitchAdamStateCommand>(c.splitBy);
        }
        // Checks the premise of the case: without it, a split that failed to start or had already
        // ended would make the next two expectations test the wrong path.
        ASSERT_EQ(LevelFlow().CutsceneSplitting(), c.duringSplit);
        Send<TryEndLevelCommand>();
        // Read right after the command with no frame in between: without a split the state changes
        // inside the call, and with one the request is only held in readyToEnd.
        EXPECT_EQ(LevelFlow().IsInState("End"), !c.duringSplit);
        EXPECT_EQ(LevelFlow().readyToEnd, c.duringSplit);
        // The limit covers the rest of a running split; in the case without a split the condition
        // already holds. Once "End" is entered, the held request must be used up.
        ASSERT_TRUE(StepUntil([this] { return LevelFlow().IsInState("End"); }, 2.5));
        EXPECT_FALSE(LevelFlow().readyToEnd);
        // Asked again after the end (the sky's morning, the sheep count): nothing happens.
        Send<TryEndLevelCommand>();
        StepSeconds(0.5);
        EXPECT_EQ(Count("- enter End "), endsBefore + 1);
        // Each pass needs its own fixture, so it is torn down and set up by hand. SetUp comes last
        // because the framework calls TearDown once more after the test body.
        TearDown();
        SetUp();
    }
}

TEST_F(L084ScenarioTest, AnEndRequestBeforeInteractionIsNotTaken) {
    // Load() would wait for "Interaction" and so skip the very states this test is about.
    LoadLevel("L084");
    // "Introduction", the introduction's split about to run.
    ASSERT_TRUE(StepUntil([this] { return LevelFlow().CutsceneSplitting(); }, 3.0));
    Send<TryEndLevelCommand>();
    // The request is dropped, not held: a flag left set here could end the level as soon as
    // "Interaction" begins. The second stepped in "Interaction" below would show such a late end.
    EXPECT_FALSE(LevelFlow().readyToEnd);
    ASSERT_TRUE(StepUntil([this] { return LevelFlow().IsInState("Interaction"); }, 6.0));
    StepSeconds(1.0);
    EXPECT_FALSE(LevelFlow().IsInState("End"));
}

TEST_F(L084ScenarioTest, AfterAnEndByTheSheepTheMorningNeitherComesNorUnlocksAndExitStays) {
    Load();
    auto& sky = Find<Bedroom::SkyController>();
    Send<TryEndLevelCommand>();  // the 25th sheep
    ASSERT_TRUE(LevelFlow().IsInState("End"));
    // Leaves a tenth of a second of night, so the morning would fall within the half second
    // stepped next if the end did not hold it back.
    sky.timeUntilDay = 0.1f;
    StepSeconds(0.5);
    EXPECT_EQ(Count("L084_A3"), 0u);
    ASSERT_TRUE(StepUntil([this] { return LevelFlow().IsInState("Exit"); }, 4.0));
    // A request in "Exit" must not pull the flow back into "End"; the single end line below
    // confirms it from the log.
    Send<TryEndLevelCommand>();
    EXPECT_TRUE(LevelFlow().IsInState("Exit"));
    EXPECT_EQ(Count("- enter End "), 1u);
}

TEST_F(L084ScenarioTest, GettingUpSwitchesTheFourGamesOffInOrderAndWorkingDoesNothing) {
    Load();
    Switch(EMiniGame::Tightrope, EMiniGameState::On);
    Switch(EMiniGame::Snail, EMiniGameState::On);
    Switch(EMiniGame::Baby, EMiniGameState::On);
    std::vector<EMiniGame> offs;
    auto& model = Model();
    auto& flow = LevelFlow();
    // The listeners are attached in the reverse of the expected order, so the order recorded in
    // offs can come only from the order of the commands and not from that of the subscriptions.
    // Skip(1) drops the value delivered on subscribing, which would otherwise record the three
    // games' or the sheep game's state before Adam moves.
    for (EMiniGame g : {EMiniGame::Baby, EMiniGame::Snail, EMiniGame::Tightrope, EMiniGame::Sheep})
        model.StateOf(g)->Skip(1).Subscribe(flow, [&offs, g](EMiniGameState s) {
            if (s == EMiniGameState::Off) offs.push_back(g);
        });
    // Working does change the state, as its log line at the end of the test shows. The empty list
    // therefore means that this state switches no game off, not that the command was ignored.
    Send<SwitchAdamStateCommand>(EAdamState::Working);
    EXPECT_TRUE(offs.empty());
    EXPECT_FALSE(flow.CutsceneSplitting());
    Send<SwitchAdamStateCommand>(EAdamState::Walking);
    EXPECT_EQ(offs, (std::vector<EMiniGame>{EMiniGame::Sheep, EMiniGame::Tightrope, EMiniGame::Snail, EMiniGame::Baby}));
    EXPECT_TRUE(flow.CutsceneSplitting());
    EXPECT_EQ(Count("Adam state became: Working"), 1u);
}

TEST_F(L084ScenarioTest, ASwitchOfAGameOutsideTheEnumSetsNothing) {
    Load();
    // The value 7 names no game, so the command must throw before it writes a state. The loop then
    // checks that the three bubble games kept their Off.
    EXPECT_THROW(Switch(static_cast<EMiniGame>(7), EMiniGameState::On), std::out_of_range);
    for (EMiniGame g : {EMiniGame::Tightrope, EMiniGame::Snail, EMiniGame::Baby}) EXPECT_EQ(Model().StateOf(g)->Value(), EMiniGameState::Off);
}

// ---- The bedroom.

TEST_F(L084ScenarioTest, TheCurtainSwapsAtItsPunchsPeakWithItsTriggerOffUntilThePunchEnds) {
    Load();
    auto& curtain = Find<Interaction::CurtainInteractable>();
    ASSERT_TRUE(curtain.opened);
    // Sampled at three moments: right after the call the trigger is off but the old picture still
    // shows; at 0.15 s the pictures have swapped with the trigger still off; at 0.25 s the punch
    // is over, the trigger is back and the scale is 1 again.
    curtain.ToggleCurtain();
    EXPECT_FALSE(curtain.interactionTrigger->enabled());
    EXPECT_TRUE(curtain.openedCurtain->gameObject().activeSelf());
    StepSeconds(0.15);
    EXPECT_FALSE(curtain.openedCurtain->gameObject().activeSelf());
    EXPECT_TRUE(curtain.closedCurtain->gameObject().activeSelf());
    EXPECT_FALSE(curtain.interactionTrigger->enabled());
    StepSeconds(0.1);
    EXPECT_TRUE(curtain.interactionTrigger->enabled());
    EXPECT_NEAR(curtain.punchPoint->localScale().x, 1.0f, 1e-4f);
}

TEST_F(L084ScenarioTest, ASpellOfWorkHidesAdamTakesThirtySecondsOffTheNightUnderCoverAndUnlocksAtSix) {
    Load();
    auto& desk = Find<Interaction::DeskInteractable>();
    auto& adam = Find<MidlifeCrisisMainActorController>();
    auto& sky = Find<Bedroom::SkyController>();
    // The arrival is called directly, without Adam walking to the desk, so the test hands the desk
    // its controller itself.
    desk.mainController = &adam;
    const float night = sky.timeUntilDay;
    desk.OnArrivedAtDesk();
    EXPECT_FALSE(adam.gameObject().activeSelf());
    EXPECT_FALSE(adam.spineInputEnabled);
    EXPECT_TRUE(desk.deskAnimator->GetBool("Sit"));
    // Just short of the 5 s spell: the filter is opaque and Adam still hidden. The next 0.2 s
    // cross the 5 s mark, so he comes back while the screen is covered.
    StepSeconds(4.9);
    EXPECT_NEAR(desk.fadeFilter->color().a, 1.0f, 1e-3f);
    EXPECT_FALSE(adam.gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(adam.gameObject().activeSelf());
    EXPECT_TRUE(adam.spineInputEnabled);
    EXPECT_FALSE(desk.deskAnimator->GetBool("Sit"));
    // Two amounts come off the night: the 5.1 s that have really been stepped, and the 30 s the
    // work costs. The clock therefore keeps running during the spell.
    EXPECT_NEAR(sky.timeUntilDay, night - 5.1f - 30.0f, 0.05f);
    // Nothing is unlocked yet at 5.1 s; the line appears by 6.1 s, when the filter has cleared as
    // well.
    EXPECT_EQ(Count("L084_A2"), 0u);
    StepSeconds(1.0);
    EXPECT_EQ(Count("Achievement: L084_A2 is unlocked!"), 1u);
    EXPECT_NEAR(desk.fadeFilter->color().a, 0.0f, 1e-3f);
    EXPECT_EQ(Model().adamState.Value(), EAdamState::InBed);  // the desk never changes it
}

TEST_F(L084ScenarioTest, AdamGetsUpOnlyFromBedOutsideASplitAndWalksOnlyOnceTheGetUpIsOver) {
    Load();
    auto& adam = Find<MidlifeCrisisMainActorController>();
    auto& flow = LevelFlow();
    // In bed, a split running: nothing.
    flow.PlayStateSplit(0.0f).Forget();
    // Adam is in bed, so the running split is the only thing that can refuse this interaction. The
    // same call succeeds below once the split is over.
    adam.PerformInteraction();
    EXPECT_EQ(Model().adamState.Value(), EAdamState::InBed);
    ASSERT_TRUE(StepUntil([&flow] { return !flow.CutsceneSplitting(); }, 3.0));
    adam.PerformInteraction();
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Walking);
    // Up, the get-up still playing: neither the interaction nor the move does anything.
    EXPECT_FALSE(adam.spineInputEnabled);
    adam.PerformInteraction();
    // The state would read Walking even if the second interaction had set it again, so the log
    // line is counted: one line means that one change was made.
    EXPECT_EQ(Count("Adam state became: Walking"), 1u);
    // The bed's get-up state is left 1 s after "WakeUp": the walking input is his.
    ASSERT_TRUE(StepUntil([&adam] { return adam.spineInputEnabled; }, 1.5));
    EXPECT_TRUE(adam.gameObject().activeSelf());
    // Back in bed: the walking input goes off at once, the sheep game runs again.
    Send<SwitchAdamStateCommand>(EAdamState::InBed);
    EXPECT_FALSE(adam.spineInputEnabled);
    EXPECT_EQ(Model().sheepGameState.Value(), EMiniGameState::On);
}

// ---- The bubbles.

TEST_F(L084ScenarioTest, ABubbleChainOpensAtZeroPointTwoPointFourAndClosesAtZeroPointFourPointEight) {
    Load();
    auto& bubble = *Find<MiniGameManagerController>().tightropeBubble.get();
    // Tells only whether a bubble has begun to grow, with 0.01 as the limit. Whether it has
    // reached its open size is a separate question, answered by full to within 0.001.
    auto grown = [&bubble] {
        return std::vector<bool>{bubble.subBubble0->localScale().x > 0.01f, bubble.subBubble1->localScale().x > 0.01f,
                                 bubble.mainBubble->localScale().x > 0.01f};
    };
    auto full = [](engine::Transform* t, const engine::Vector3& open) { return std::fabs(t->localScale().x - open.x) < 0.001f; };
    bubble.OpenBubbles();
    struct Step {
        double at;
        std::vector<bool> grown;
    };
    double t = 0;
    // The samples lie midway between the opening steps at 0, 0.2 and 0.4 s, so a frame more or
    // less does not change the result: at 0.3 s the second bubble has begun and the main one has
    // not.
    for (const Step& s : {Step{0.1, {true, false, false}}, Step{0.3, {true, true, false}}, Step{0.5, {true, true, true}}}) {
        // The times in the table count from the opening, so only the difference to the last sample
        // is stepped: 0.1 s, then 0.2 s, then 0.2 s.
        StepSeconds(s.at - t);
        t = s.at;
        EXPECT_EQ(grown(), s.grown) << "open, at " << s.at;
    }
    StepSeconds(0.5);
    EXPECT_TRUE(full(bubble.mainBubble.get(), bubble.mainBubbleScale));
    // The outline is larger by a fixed width, not by a factor, and its z scale stays that of the
    // main bubble.
    EXPECT_NEAR(bubble.mainBubbleOutline->localScale().x, bubble.mainBubbleScale.x + bubble.outlineWidth, 0.001f);
    EXPECT_NEAR(bubble.mainBubbleOutline->localScale().z, bubble.mainBubbleScale.z, 0.001f);
    // The close: the main bubble at once, the second 0.4 s later, the first 0.8 s later.
    bubble.CloseBubbles();
    // The closing is sampled at 0.2, 0.6 and 1.0 s, between and after its steps at 0, 0.4 and 0.8
    // s. Each sample shows one more bubble shrinking while the next in line is still at full size.
    StepSeconds(0.2);
    EXPECT_FALSE(full(bubble.mainBubble.get(), bubble.mainBubbleScale));
    EXPECT_TRUE(full(bubble.subBubble1.get(), bubble.subBubble1Scale));
    StepSeconds(0.4);
    EXPECT_FALSE(full(bubble.subBubble1.get(), bubble.subBubble1Scale));
    EXPECT_TRUE(full(bubble.subBubble0.get(), bubble.subBubble0Scale));
    StepSeconds(0.4);
    EXPECT_FALSE(full(bubble.subBubble0.get(), bubble.subBubble0Scale));
    // Opened again during a close: the pending closes never run, the main bubble keeps
    // shrinking until its own opening step 0.4 s later.
    bubble.OpenBubbles();
    StepSeconds(1.0);
    bubble.CloseBubbles();
    // A tenth of a second into the close only the main bubble has begun to shrink; the closes of
    // the other two are pending, which is the situation the reopening has to cancel.
    StepSeconds(0.1);
    const float mainBefore = bubble.mainBubble->localScale().x;
    bubble.OpenBubbles();
    // Stays under the 0.4 s after which the main bubble's own opening step comes, so its scale
    // must still be falling. A further second is enough for all three to reach full size.
    StepSeconds(0.25);
    EXPECT_LT(bubble.mainBubble->localScale().x, mainBefore);
    StepSeconds(1.0);
    EXPECT_TRUE(full(bubble.subBubble0.get(), bubble.subBubble0Scale));
    EXPECT_TRUE(full(bubble.subBubble1.get(), bubble.subBubble1Scale));
    EXPECT_TRUE(full(bubble.mainBubble.get(), bubble.mainBubbleScale));
    EXPECT_TRUE(bubble.open);
}

TEST_F(L084ScenarioTest, StartMessagesSwitchOnTightropeSnailBabyInTurnAndTheTightropeUnlocksEachTime) {
    Load();
    auto& manager = Find<MiniGameManagerController>();
    // Two starts switch on the tightrope and then the snail. With the tightrope off again, the
    // third start takes it once more instead of going on to the baby: the choice is the first game
    // in order that is off, not a running count.
    manager.OnStartMiniGame();
    manager.OnStartMiniGame();
    Switch(EMiniGame::Tightrope, EMiniGameState::Off);
    manager.OnStartMiniGame();
    EXPECT_EQ(Model().tightropeGameState.Value(), EMiniGameState::On);
    EXPECT_EQ(Model().snailGameState.Value(), EMiniGameState::On);
    EXPECT_EQ(Model().babyGameState.Value(), EMiniGameState::Off);
    // The manager made by the first unlock keeps it for the end of its catalogue load (a frame),
    // and the line follows the kept unlock.
    StepUntil([&] { return Count("Achievement: L084_A0 is unlocked!") >= 2; }, 1.0);
    EXPECT_EQ(Count("Achievement: L084_A0 is unlocked!"), 2u);
    manager.OnStartMiniGame();
    EXPECT_EQ(Model().babyGameState.Value(), EMiniGameState::On);
    // The unlock count must stay at 2 here: it rises with a start of the tightrope, and neither
    // the baby's start nor this one is that.
    manager.OnStartMiniGame();  // all three run: nothing
    StepSeconds(0.1);
    EXPECT_EQ(Count("Achievement: L084_A0 is unlocked!"), 2u);
}

// ---- Adam's face.

TEST_F(L084ScenarioTest, TheFaceFollowsItsStateTableAndAReStressCancelsThePendingUnlock) {
    LoadLevel("L084");
    auto& head = Find<AdamHeadController>();
    EXPECT_EQ(head.headState, Head::Asleep);
    // All three running while still asleep change only the flags.
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 10.0));
    EXPECT_EQ(head.headState, Head::Awake);
    struct Row {
        EMiniGame game;
        EMiniGameState state;
        Head expected;
    };
    // The face is stressed only while tightrope, snail and baby all run. The third row completes
    // the three, the fourth breaks them up and so starts the 5 s wait for the unlock, and the
    // sheep game's Off in the last row changes nothing.
    for (const Row& r : {Row{EMiniGame::Tightrope, EMiniGameState::On, Head::Awake}, Row{EMiniGame::Snail, EMiniGameState::On, Head::Awake},
                         Row{EMiniGame::Baby, EMiniGameState::On, Head::Stressed}, Row{EMiniGame::Snail, EMiniGameState::Off, Head::Awake},
                         Row{EMiniGame::Sheep, EMiniGameState::Off, Head::Awake}}) {
        Switch(r.game, r.state);
        EXPECT_EQ(head.headState, r.expected);
    }
    // 3 s into the 5 s wait the three run together again: the unlock is cancelled ...
    StepSeconds(3.0);
    Switch(EMiniGame::Snail, EMiniGameState::On);
    EXPECT_EQ(head.headState, Head::Stressed);
    // By now 6 s have passed since the first calm-down, so a timer that had not been cancelled
    // would already have unlocked.
    StepSeconds(3.0);
    EXPECT_EQ(Count("L084_A1"), 0u);
    // ... and the next calm-down waits a full 5 s again.
    Switch(EMiniGame::Baby, EMiniGameState::Off);
    // 4.8 s is just short of the full wait and the next 0.4 s bring it to 5.2 s. A wait that
    // carried over the earlier 3 s would have ended well before the first check.
    StepSeconds(4.8);
    EXPECT_EQ(Count("L084_A1"), 0u);
    StepSeconds(0.4);
    EXPECT_EQ(Count("Achievement: L084_A1 is unlocked!"), 1u);
    // The picture follows the state at the punch's peak.
    EXPECT_TRUE(head.awakeHead->gameObject().activeSelf());
    EXPECT_FALSE(head.stressedHead->gameObject().activeSelf());
    EXPECT_FALSE(head.asleepHead->gameObject().activeSelf());
    EXPECT_NEAR(head.punchPoint->localScale().x, 1.0f, 1e-4f);
}

// ---- The sheep.

TEST_F(L084ScenarioTest, TheFenceClimbsAtItsSpeedWithinItsRangeAndItsHitAreaKeepsItsBottomEdge) {
    Load();
    auto& fence = Find<SheepGame::FenceActorController>();
    // The lower edge of the hit area is its centre minus half its height. When the height grows by
    // 4, the offset has to rise by 2 or the area would reach below the fence.
    auto bottom = [&fence] { return fence.blockTrigger->offset().y - fence.blockTrigger->size().y * 0.5f; };
    const float startBottom = bottom();
    struct Case {
        float input;
        float seconds;
        float height;
    };
    // The cases build on one another at 8 units a second: from 3.2, half a second up gives 7.2; a
    // full second more would give 15.2 and stops at 10; a quarter second down gives 8; two seconds
    // down would pass the bottom and stop at 3.2.
    for (const Case c : {Case{1.0f, 0.5f, 7.2f}, Case{1.0f, 1.0f, 10.0f}, Case{-1.0f, 0.25f, 8.0f}, Case{-1.0f, 2.0f, 3.2f}}) {
        fence.inputY = c.input;
        // Calls the update directly with a fixed step instead of running frames. The small margin
        // keeps rounding in the summed time from adding a step, so 0.5 s is ten calls.
        for (float t = 0; t < c.seconds - 1e-4f; t += 0.05f) fence.UpdateFenceHeight(0.05f);
        EXPECT_NEAR(fence.fenceRenderer->size().y, c.height, 1e-3f);
        EXPECT_NEAR(fence.blockTrigger->size().y, c.height, 1e-3f);
        EXPECT_NEAR(bottom(), startBottom, 1e-4f);
    }
    // Input is taken only while the game is on.
    fence.inputY = 0.0f;
    // The last case left inputY at -1, so it is reset first. With the game off, a move of 1 must
    // then leave it at 0.
    fence.activated = false;
    fence.OnPerformMove({0, 1});
    EXPECT_EQ(fence.inputY, 0.0f);
}

TEST_F(L084ScenarioTest, ExactlyThe25thClearedSheepAsksForTheEndAndOffSheepCountToo) {
    Load();
    auto& manager = Find<SheepGame::SheepGameManagerController>();
    // Records the count at the moment of each request, so the list shows both how many requests
    // were made and at which sheep.
    std::vector<int> requests;
    MorvLib::MVCContainer::Listen<Container::Event::NotifyTryEndLevelArgs>(
        manager, [&requests, &manager](const Container::Event::NotifyTryEndLevelArgs&) { requests.push_back(manager.sheepPassed); });
    Switch(EMiniGame::Sheep, EMiniGameState::Off);
    // Three more sheep take the count to 24, 25 and 26. A test for "at least 25" would record 25
    // and 26; the expected list has 25 alone. The game is already off, so these sheep also show
    // that the count does not depend on it.
    manager.sheepPassed = 23;
    for (int i = 0; i < 3; ++i) manager.CountPassedSheep();
    EXPECT_EQ(requests, std::vector<int>{25});
}

TEST_F(L084ScenarioTest, TheFifthBlockShowsZeroStartsTheNextGameAtTheFencesNextFrameAndTheCounterTicksBackUp) {
    Load();
    auto& fence = Find<SheepGame::FenceActorController>();
    auto& counter = *fence.destroyCounter.get();
    auto& sheep = *Find<SheepGame::SheepGameManagerController>().allSheep.front().get();
    auto& locator = *sheep.gameObject().transform().Find("Body")->gameObject().GetComponent<Gameplay::SheepGame::SheepLocator>();
    auto* collider = locator.gameObject().GetComponent<engine::Collider2D>();
    // Four blocks are taken as done, so the single hit below is the fifth. The counter shows what
    // is left of five, hence "0".
    fence.sheepDestroyed = 4;
    fence.OnSheepHitFence(*collider);
    EXPECT_EQ(counter.destroyCountText->text(), "0");
    EXPECT_EQ(Model().tightropeGameState.Value(), EMiniGameState::Off);
    // The hit itself only changes the text; the start of the next game and the reset of the count
    // wait for the fence's own frame, which this short step lets run.
    StepSeconds(1.0 / 30);
    EXPECT_EQ(Model().tightropeGameState.Value(), EMiniGameState::On);
    EXPECT_EQ(fence.sheepDestroyed, 0);
    // The refill: "1" at 0.8 s, then a step every 0.15 s up to "5".
    struct Tick {
        double at;
        const char* text;
    };
    double t = 1.0 / 30;
    // With "1" at 0.8 s and 0.15 s between steps, the changes fall at 0.8, 0.95, 1.1, 1.25 and 1.4
    // s. Each sample lies shortly after one of them, and the one at 2.0 s shows that the counter
    // stops at "5".
    for (const Tick k : {Tick{0.75, "0"}, Tick{0.85, "1"}, Tick{1.0, "2"}, Tick{1.2, "3"}, Tick{1.3, "4"}, Tick{1.45, "5"}, Tick{2.0, "5"}}) {
        StepSeconds(k.at - t);
        t = k.at;
        EXPECT_EQ(counter.destroyCountText->text(), k.text) << "at " << k.at;
    }
    // With all three running a block still takes the sheep but counts nothing.
    Switch(EMiniGame::Snail, EMiniGameState::On);
    Switch(EMiniGame::Baby, EMiniGameState::On);
    fence.OnSheepHitFence(*collider);
    EXPECT_EQ(fence.sheepDestroyed, 0);
    EXPECT_EQ(counter.destroyCountText->text(), "5");
}

// ---- The snail.

TEST_F(L084ScenarioTest, TheHouseLosesAPointPerBurnGainsOnePerBillNeverAboveFourAndSinksByMissingPoints) {
    Load();
    Switch(EMiniGame::Snail, EMiniGameState::On);
    auto& snail = Find<SnailGame::SnailActorController>();
    // Starts from full health, so the first row, a bill, meets the upper limit and must change
    // nothing.
    snail.houseHealth = 4;
    struct Row {
        bool isDamage;
        int health;
        float sink;
        EMiniGameState state;
    };
    // The sink is 0.2 for each point missing from four: health 3 gives 0.2 and health 0 gives 0.8.
    // The point lost at health 1 also switches the game off, and the bill after it neither
    // restores health nor switches the game on again.
    for (const Row& r : {Row{false, 4, 0.0f, EMiniGameState::On}, Row{true, 3, 0.2f, EMiniGameState::On}, Row{true, 2, 0.4f, EMiniGameState::On},
                         Row{false, 3, 0.2f, EMiniGameState::On}, Row{true, 2, 0.4f, EMiniGameState::On}, Row{true, 1, 0.6f, EMiniGameState::On},
                         Row{true, 0, 0.8f, EMiniGameState::Off}, Row{false, 0, 0.8f, EMiniGameState::Off}}) {
        Send<Container::Command::ChangeSnailHealthCommand>(r.isDamage);
        EXPECT_EQ(snail.houseHealth, r.health);
        EXPECT_NEAR(snail.houseMaterial->GetFloat(SnailGame::SnailActorController::kSinkClip), r.sink, 1e-5f);
        EXPECT_EQ(Model().snailGameState.Value(), r.state);
    }
    EXPECT_EQ(Count("Disabled snail mini game."), 1u);  // the loss's (the start's came before "Introduction")
}

TEST_F(L084ScenarioTest, ABillThatWasTakenAwayIsNeitherCollectedNorBurntAgain) {
    Load();
    Switch(EMiniGame::Snail, EMiniGameState::On);
    auto& manager = Find<SnailGame::SnailGameManagerController>();
    auto& snail = Find<SnailGame::SnailActorController>();
    // Two points leave room below the limit of four, so the bill's first collection shows as 3 and
    // is not hidden by the cap.
    snail.houseHealth = 2;
    auto& bill = *manager.allMoney.front().get();
    // Emptied so that the only bill that can be in the list at the end is the one that came back
    // from being collected.
    manager.readyMoney.clear();
    bill.Activate(3.0f);
    manager.OnMoneyCollected(bill);
    EXPECT_EQ(snail.houseHealth, 3);
    // The snail's pick-up area meets the fading bill again, and so does the fire.
    manager.OnMoneyCollected(bill);
    manager.OnMoneyBurnt(bill);
    EXPECT_EQ(snail.houseHealth, 3);
    StepSeconds(2.2);
    // An ASSERT, since the next line reads the front of the list. A size of one also shows that
    // the repeated collect and burn did not put the bill back more than once.
    ASSERT_EQ(manager.readyMoney.size(), 1u);
    EXPECT_EQ(manager.readyMoney.front().get(), &bill);
    EXPECT_NEAR(bill.transform().localPosition().x, bill.homePosition.x, 1e-5f);
}

TEST_F(L084ScenarioTest, TheTrackWrapsByItsPeriodAndTheSpeedRampsFromThreeToFour) {
    struct Case {
        float x, speed, dt, loopX, expected;
    };
    // The track moves left by speed times dt and gains 4 once it is past loopX. From 0, 3 times
    // 0.5 gives -1.5; from -3.5, one unit gives -4.5 and wraps to -0.5, which keeps the overshoot
    // so that the track does not jump; exactly -4 does not wrap yet.
    for (const Case c : {Case{0.0f, 3.0f, 0.5f, -4.0f, -1.5f}, Case{-3.5f, 4.0f, 0.25f, -4.0f, -4.5f + 4.0f},
                         Case{-4.0f, 3.0f, 0.0f, -4.0f, -4.0f}})
        EXPECT_NEAR(SnailGame::SnailGameManagerController::ScrolledX(c.x, c.speed, c.dt, c.loopX), c.expected, 1e-5f);
    Load();
    Switch(EMiniGame::Snail, EMiniGameState::On);
    auto& manager = Find<SnailGame::SnailGameManagerController>();
    EXPECT_NEAR(manager.scrollSpeed, 3.0f, 1e-4f);
    StepSeconds(5.0);
    // Halfway through the 10 s ramp the speed follows a sine ease-in: 1 - cos(45 degrees) is about
    // 0.293, so about 3.293. A linear ramp would give 3.5, far outside the tolerance.
    EXPECT_NEAR(manager.scrollSpeed, 3.0f + (1.0f - std::cos(0.5f * 3.14159265f / 2.0f)), 0.02f);
    StepSeconds(5.1);
    EXPECT_NEAR(manager.scrollSpeed, 4.0f, 1e-4f);
}

TEST_F(L084ScenarioTest, TheRainbowTrailStreamsWhileTheSnailCrawlsAndCollapsesWhenItStops) {
    Load();
    Switch(EMiniGame::Snail, EMiniGameState::On);
    auto& snail = Find<SnailGame::SnailActorController>();
    auto& trail = Find<Gameplay::SnailGame::RainbowTrail>();
    // The game is on but no move has come, so the trail must still be off: it follows the
    // crawling, not the start of the race.
    StepSeconds(0.1);
    EXPECT_FALSE(trail.on);
    snail.OnPerformMove({1, 0});
    StepSeconds(0.2);
    ASSERT_TRUE(trail.on);
    const auto head = snail.transform().position();
    EXPECT_NEAR(trail.linePositions[0].x, head.x, 0.2f);
    // The points run backwards from the snail, each check allowing 0.2 for the movement within a
    // frame: the second lies one shiftDistance to the left of the first.
    EXPECT_NEAR(trail.linePositions[1].x, trail.linePositions[0].x - trail.shiftDistance, 0.2f);
    snail.OnCancelMove({0, 0});
    StepSeconds(0.2);
    EXPECT_FALSE(trail.on);
    for (const auto& p : trail.linePositions) EXPECT_EQ(p.x, 0.0f);
}

// ---- The baby.

TEST_F(L084ScenarioTest, AFanOfFourAtBaseZeroAndSpacingTwentyFliesAtMinusThirtyToThirty) {
    Load();
    auto& baby = Find<BabyGame::BabyGameManagerController>();
    // FireFan takes the noises in order from this index, so the four read below are the ones it
    // has just fired.
    baby.noiseIndex = 0;
    baby.FireFan(4, 0.0f, 20.0f);
    std::vector<float> angles;
    for (int i = 0; i < 4; ++i) {
        auto& noise = *baby.noiseProjectiles[static_cast<std::size_t>(i)].get();
        ASSERT_TRUE(noise.active);
        // The flight angle is recovered from the direction vector and rounded to whole degrees,
        // which makes an exact comparison possible. The fan is centred on its base: the first of
        // four lies 1.5 spacings below it, at 0 - 1.5 * 20 = -30.
        angles.push_back(std::round(std::atan2(noise.moveVec.y, noise.moveVec.x) * 180.0f / 3.14159265f));
    }
    EXPECT_EQ(angles, (std::vector<float>{-30, -10, 10, 30}));
    // A noise still in flight is skipped, the index moving on all the same.
    baby.noiseIndex = 0;
    // The first noise is still flying at -30 degrees. A shot at 90 degrees would turn its y
    // direction positive, so the negative value below shows that it was left alone.
    baby.FireFan(1, 90.0f, 10.0f);
    EXPECT_EQ(baby.noiseIndex, 1);
    EXPECT_LT(baby.noiseProjectiles.front()->moveVec.y, 0.0f);
}

TEST_F(L084ScenarioTest, OneHitLaunchesTheBottleLocksItAndSwitchesTheGameOffOneAndAHalfSecondsLater) {
    Load();
    Switch(EMiniGame::Baby, EMiniGameState::On);
    auto& bottle = Find<BabyGame::BottleActorController>();
    bottle.OnHitByNoise();
    EXPECT_TRUE(bottle.lockout);
    EXPECT_FALSE(bottle.hurtTrigger->enabled());
    // The game is still on at 1.4 s and off at 1.6 s, on either side of the delay of 1.5 s. The
    // lock and the disabled trigger keep more hits from counting in the meantime.
    StepSeconds(1.4);
    EXPECT_EQ(Model().babyGameState.Value(), EMiniGameState::On);
    StepSeconds(0.2);
    EXPECT_EQ(Model().babyGameState.Value(), EMiniGameState::Off);
    // Starting the game again is what releases the bottle; without this reset it could not be hit
    // in the next round.
    Switch(EMiniGame::Baby, EMiniGameState::On);
    EXPECT_FALSE(bottle.lockout);
    EXPECT_TRUE(bottle.hurtTrigger->enabled());
}

TEST_F(L084ScenarioTest, TheNoteSpawnerRunsOnlyWithTheBabyAndSpreadsAFixedBurstEvenly) {
    Load();
    // The argument makes the search include inactive objects, which is needed because the
    // spawner's object is inactive until the baby's game starts.
    auto& spawner = *engine::FindObjectOfType<NoteSpawnerController>(true);
    EXPECT_FALSE(spawner.gameObject().activeSelf());
    // Equal lower and upper limits take the chance out of the size of the burst, so exactly three
    // notes can be expected.
    spawner.noteBurst = {3, 3};
    Switch(EMiniGame::Baby, EMiniGameState::On);
    ASSERT_TRUE(spawner.gameObject().activeSelf());
    StepSeconds(4.9);
    auto notes = [] { return engine::FindObjectsOfType<engine::Transform>(); };
    std::vector<float> angles;
    // Counts only active notes without a parent, so copies that are inactive or still sit under
    // another object are left out. The same filter after 5.1 s finds the burst, which puts the
    // first ring between 4.9 and 5.1 s.
    for (auto* t : notes())
        if (t->gameObject().name().find("L084MusicNote") != std::string::npos && !t->parent() && t->gameObject().activeSelf()) angles.push_back(t->eulerAngles().z);
    EXPECT_TRUE(angles.empty());
    StepSeconds(0.2);
    for (auto* t : notes())
        if (t->gameObject().name().find("L084MusicNote") != std::string::npos && !t->parent() && t->gameObject().activeSelf()) angles.push_back(t->eulerAngles().z);
    ASSERT_EQ(angles.size(), 3u);
    // The order in which the objects are found says nothing about the angles, so they are sorted
    // before neighbours are compared. Three notes spread over a full circle lie 360 / 3 = 120
    // degrees apart.
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[1] - angles[0], 120.0f, 0.05f);
    EXPECT_NEAR(angles[2] - angles[1], 120.0f, 0.05f);
    // Off and On again within the countdown: it goes on where it stopped.
    Switch(EMiniGame::Baby, EMiniGameState::Off);
    EXPECT_FALSE(spawner.gameObject().activeSelf());
    // The countdown is read while the spawner is inactive. The second that follows must not
    // shorten it, and switching on again must not reset it, so the two values are compared as
    // equal floats.
    const float left = spawner.noteSpawnTimer;
    StepSeconds(1.0);
    Switch(EMiniGame::Baby, EMiniGameState::On);
    EXPECT_FLOAT_EQ(spawner.noteSpawnTimer, left);
}

// ---- The tightrope.

TEST_F(L084ScenarioTest, TheWalkerFallsFromALeanOfExactlyItsThresholdAndOnlyTheCounterClockwiseSideSortsApart) {
    struct Case {
        float lean;
        bool falls;
        bool altSort;
    };
    // A lean of 34.9 holds and 35.0 falls, so the threshold itself counts as a fall, on both
    // sides. Only the positive lean, counter-clockwise, also enables altSort.
    for (const Case c : {Case{34.9f, false, false}, Case{35.0f, true, true}, Case{-35.0f, true, false}}) {
        SCOPED_TRACE(c.lean);
        Load();
        Switch(EMiniGame::Tightrope, EMiniGameState::On);
        auto& walker = Find<TightropeGame::TightropeActorController>();
        walker.rb2d->SetRotation(c.lean);
        // Without spin the lean stays close to the value set until the walker reads it; otherwise
        // 34.9 could drift over the threshold within the step.
        walker.rb2d->SetAngularVelocity(0.0f);
        StepSeconds(0.04);
        EXPECT_EQ(walker.rb2d->gravityScale(), c.falls ? walker.fallGrav : 0.0f);
        EXPECT_EQ(walker.altSort->enabled(), c.altSort);
        // Back under the threshold, gravity stays.
        walker.rb2d->SetRotation(0.0f);
        StepSeconds(0.04);
        EXPECT_EQ(walker.rb2d->gravityScale(), c.falls ? walker.fallGrav : 0.0f);
        TearDown();
        SetUp();
    }
}

// The race's fire is paused (not cleared) when the race stops, and its particles and the snail's
// trail are drawn at their own size: once the bubble has shut they are not drawn, so nothing of
// the race hangs in the air over the bedroom; the next race draws them again.
TEST_F(L084ScenarioTest, TheRacesFireAndTrailAreNotDrawnWhileItsBubbleIsShut) {
    Load();
    using SnailGame::SnailGameManagerController;
    auto& manager = Find<SnailGameManagerController>();
    auto* fire = manager.fireParticles.get();
    ASSERT_NE(fire, nullptr);
    // The renderer is a component of its own, so the fire can keep its particles while it is not
    // drawn. The test checks the two separately.
    auto* fireDrawn = fire->gameObject().GetComponent<engine::ParticleSystemRenderer>();
    auto* trail = Find<Codes::Levels::L084::Gameplay::SnailGame::RainbowTrail>().trailLine.get();
    ASSERT_TRUE(fireDrawn && trail);
    Switch(EMiniGame::Snail, EMiniGameState::On);
    StepSeconds(2.0);
    EXPECT_TRUE(fireDrawn->enabled());
    EXPECT_TRUE(trail->enabled());
    Switch(EMiniGame::Snail, EMiniGameState::Off);
    // Long enough for the closing chain, whose last bubble starts to shrink only 0.8 s after the
    // Off.
    StepSeconds(3.0);  // the bubble shut, the fire paused
    EXPECT_GT(fire->particleCount(), 0) << "the paused fire keeps its particles";
    EXPECT_FALSE(fireDrawn->enabled());
    EXPECT_FALSE(trail->enabled());
    Switch(EMiniGame::Snail, EMiniGameState::On);
    StepSeconds(1.0);
    EXPECT_TRUE(fireDrawn->enabled());
    EXPECT_TRUE(trail->enabled());
}

// ---- A second visit.

TEST_F(L084ScenarioTest, ASecondVisitStartsInBedWithEveryGameOffSoAdamGetsUpAndHisFaceWakes) {
    Load();
    Send<SwitchAdamStateCommand>(EAdamState::Walking);
    // Leaves both values opposite to what a fresh visit must show: Adam is up and the sheep game
    // is on. A model carried over from the first visit would therefore fail the two checks after
    // the load.
    Switch(EMiniGame::Sheep, EMiniGameState::On);
    // A plain load in the same run, as the level selection does: the old scene (and its flow)
    // unloaded, nothing cleared by the test.
    LoadLevel("L084");
    EXPECT_EQ(Model().adamState.Value(), EAdamState::InBed);
    EXPECT_EQ(Model().sheepGameState.Value(), EMiniGameState::Off);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 10.0));
    EXPECT_EQ(Find<AdamHeadController>().headState, Head::Awake);
    // Adam gets up only from bed and outside a split, so the change to Walking shows that the flow
    // and the model of the second visit work together, not just that the values were reset.
    Find<MidlifeCrisisMainActorController>().PerformInteraction();
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Walking);
}

}  // namespace
