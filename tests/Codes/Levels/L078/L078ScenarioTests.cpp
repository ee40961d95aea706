// Level "L078" played headless and seeded: the stage road's timeline with the frame's split, the
// bedroom by stage and the eyes' ellipse, the thermometer, the dream fades, the arcade screen's
// copies, the machine's legs and its walk, the flappy game and the bird, the main actor after a
// play and a second visit's fresh road.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L078/Container/ViewController/FeverControllers.h"
#include "Codes/Levels/L078/Container/WaitFeverContainer.h"
#include "Codes/Levels/L078/Gameplay/FlappyBird.h"
#include "Codes/Levels/L078/Interaction/ArcadeInteractable.h"
#include "Codes/Levels/L078/L078LevelFlow.h"
#include "Codes/Levels/L078/WaitFeverMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L078;
using namespace Codes::Levels::L078::Container::ViewController;
using Codes::Levels::L078::Gameplay::AdamBirdController;
using Codes::Levels::L078::Gameplay::EBirdGameState;
using Codes::Levels::L078::Gameplay::FlappyBirdManager;
using Codes::Levels::L078::Interaction::ArcadeInteractable;
using Container::WaitFeverContainer;
using Container::Command::ChangeLevelStageCommand;
using Container::Command::PlayArcadeGameCommand;

class L078ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L078");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    L078LevelFlow& FeverFlow() { return Find<L078LevelFlow>(); }
    Container::WaitFeverContainerUser& User() { return FeverFlow(); }
    ELevelStage Stage() { return WaitFeverContainer::LiveModel()->LevelStage.Value(); }
    void SetStage(ELevelStage s) { User().Send<ChangeLevelStageCommand>(s); }
    void SendPlay(ELevelStage s, bool playing) { User().Send<PlayArcadeGameCommand>(s, playing); }
    static bool Shown(const char* name) {
        auto* go = engine::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    FrameOutlineGroupControl& Frame() { return *FeverFlow().cutsceneControl.frameOutlineGroupControl.get(); }
    static DreamAdamController* DreamAdam(ELevelStage stage) {
        for (auto* a : engine::FindObjectsOfType<DreamAdamController>(true))
            if (a->targetLevelStage == stage) return a;
        return nullptr;
    }
    static ArcadeInteractable* Machine(ELevelStage stage) {
        for (auto* m : engine::FindObjectsOfType<ArcadeInteractable>(true))
            if (m->targetLevelStage == stage) return m;
        return nullptr;
    }
    // Into Dream1 with its root shown and its dream Adam made.
    void EnterDream1() {
        ASSERT_TRUE(StepUntil([this] { return Stage() == ELevelStage::Dream1; }, 20.0));
        ASSERT_TRUE(StepUntil([] { return Shown("Dream1"); }, 7.0));
        StepSeconds(1.2);
    }
};

// The road from None to "End": the stages in order, each awake stage 10 to 15 s long, the dreams
// 25 s (shown 5 s in, then their Adam's 20 s), the split each stage asks for, "End" 2 s after
// Awake4.
TEST_F(L078ScenarioTest, TheStageRoadRunsInOrderWithItsTimesAndSplits) {
    LoadLevel("L078");
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 150.0));
    const char* order[] = {"Awake1", "Dream1", "Awake2", "Dream2", "Awake3", "Dream3", "Awake4"};
    std::vector<double> at;
    for (const char* name : order) {
        const auto lines = LinesWith(std::string("L078: the stage is ") + name);
        ASSERT_EQ(lines.size(), 1u) << name;
        at.push_back(lines[0].time);
    }
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GT(at[i], at[i - 1]) << order[i];
    for (size_t i : {0u, 2u, 4u}) {
        EXPECT_GE(at[i + 1] - at[i], 10.0 - 0.02) << order[i];
        EXPECT_LE(at[i + 1] - at[i], 15.0 + 0.02) << order[i];
    }
    for (size_t i : {1u, 3u, 5u}) EXPECT_NEAR(at[i + 1] - at[i], 25.0, 0.1) << order[i];
    const auto end = LinesWith("[State Machine Log] - enter End");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_NEAR(end[0].time - at[6], 2.0, 0.05);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(L078ScenarioTest, EachStageSplitsTheFrameAsItAsks) {
    Load();
    // Shorter changes, so the table runs through before the flow's own first dream (10 s on).
    WaitFeverContainer::LiveModel()->TransitionDuration = 0.5f;
    StepSeconds(2.1);  // Awake1's own split, begun with the 2 s of the scene
    auto& flow = FeverFlow();
    struct Case {
        ELevelStage stage;
        float clip;
    } cases[] = {{ELevelStage::Awake1, flow.awakeClipValue}, {ELevelStage::Dream1, flow.fullClipValue},
                 {ELevelStage::Awake2, flow.awakeClipValue}, {ELevelStage::None, flow.fullClipValue}};
    for (const auto& c : cases) {
        SetStage(c.stage);
        StepSeconds(0.6);
        EXPECT_NEAR(Frame().ClipValue(), c.clip, 1e-3) << LevelStageName(c.stage);
    }
    // A play splits to the arcade value; its end puts the whole frame back 1 s later.
    SendPlay(ELevelStage::Dream1, true);
    StepSeconds(0.6);
    EXPECT_NEAR(Frame().ClipValue(), flow.arcadeClipValue, 1e-3);
    SendPlay(ELevelStage::Dream1, false);
    StepSeconds(0.9);
    EXPECT_NEAR(Frame().ClipValue(), flow.arcadeClipValue, 1e-3);
    StepSeconds(0.7);
    EXPECT_NEAR(Frame().ClipValue(), flow.fullClipValue, 1e-3);
}

// The bedroom by stage: the bed's place, Adam awake or asleep (his input, eyes and head) and the
// props. Awake4 slides the bed back but leaves him asleep.
TEST_F(L078ScenarioTest, TheBedroomFollowsTheStages) {
    Load();
    // Shorter changes, so the table runs through before the flow's own first dream (10 s on).
    WaitFeverContainer::LiveModel()->TransitionDuration = 0.5f;
    StepSeconds(2.1);  // Awake1's own slide and wake-up, begun with the 2 s of the scene
    auto& actor = Find<WaitFeverMainActorController>();
    struct Case {
        ELevelStage stage;
        float bedX;
        bool awake;
        bool medicine, eaten, vickeySits, vickeySleeps, ice, trickle;
    } cases[] = {
        {ELevelStage::Awake1, actor.bedGroupSplitX, true, false, false, false, false, false, false},
        {ELevelStage::Dream1, actor.bedGroupEndX, false, false, false, false, false, false, false},
        {ELevelStage::Awake2, actor.bedGroupSplitX, true, true, false, true, false, false, false},
        {ELevelStage::Dream2, actor.bedGroupEndX, false, true, false, true, false, false, false},
        {ELevelStage::Awake3, actor.bedGroupSplitX, true, false, true, false, true, true, true},
        {ELevelStage::Dream3, actor.bedGroupEndX, false, false, true, false, true, true, true},
        {ELevelStage::Awake4, actor.bedGroupSplitX, false, false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LevelStageName(c.stage));
        SetStage(c.stage);
        StepSeconds(0.7);
        ASSERT_EQ(Stage(), c.stage);
        EXPECT_NEAR(actor.bedGroup->localPosition().x, c.bedX, 1e-3);
        EXPECT_EQ(actor.IsAwake(), c.awake);
        EXPECT_EQ(actor.GetInputController()->IsInGameInputEnabled(), c.awake);
        EXPECT_EQ(actor.eyeGroup->gameObject().activeSelf(), c.awake);
        EXPECT_EQ(actor.headSpriteRenderer->sprite(), c.awake ? actor.headAwakeSprite : actor.headAsleepSprite);
        EXPECT_EQ(actor.medicineGroup->gameObject().activeSelf(), c.medicine);
        EXPECT_EQ(actor.medicineGroupEaten->gameObject().activeSelf(), c.eaten);
        EXPECT_EQ(actor.vickeySitting->gameObject().activeSelf(), c.vickeySits);
        EXPECT_EQ(actor.vickeyAsleep->gameObject().activeSelf(), c.vickeySleeps);
        EXPECT_EQ(actor.iceBag->gameObject().activeSelf(), c.ice);
        EXPECT_EQ(actor.mouthWater->gameObject().activeSelf(), c.trickle);
    }
}

// The eyes' offset keeps them inside the ellipse about the start: at its centre they sit on the
// actor, at the ends of the x range the height is the single value c.y, and an x beyond the
// ellipse (ranges not centred on the start) counts as its edge instead of giving NaN.
TEST(L078EyeEllipse, TheEyesStayInsideTheEllipse) {
    struct Case {
        float x, y, expected;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},    // the centre
        {0.0f, 0.5f, -0.3f},   // above the top: held to b
        {2.0f, 0.1f, -0.1f},   // the right end: only c.y
        {-2.0f, -0.1f, 0.1f},  // the left end
        {3.0f, 0.25f, -0.25f}, // beyond the ellipse: as at its end
        {1.0f, 0.1f, 0.0f},    // inside at half the width (h = 0.173)
    };
    for (const auto& c : cases) {
        const float offset = WaitFeverMainActorController::EyeOffsetY(c.x, c.y, 0.0f, 0.0f, 2.0f, 0.2f);
        EXPECT_FALSE(std::isnan(offset)) << c.x;
        EXPECT_NEAR(offset, c.expected, 1e-5) << c.x << ", " << c.y;
    }
}

TEST_F(L078ScenarioTest, TheThermometerBarGrowsFromItsBottomOnTheLaterAwakeStages) {
    Load();
    auto& thermometer = Find<ThermometerController>();
    auto& bar = *thermometer.thermometerBar.get();
    const float start = bar.size().y;
    struct Case {
        ELevelStage stage;
        float height;
    } cases[] = {{ELevelStage::Awake1, start},
                 {ELevelStage::Dream1, start},
                 {ELevelStage::Awake2, thermometer.thermometerHeightAwake2},
                 {ELevelStage::Dream2, thermometer.thermometerHeightAwake2},
                 {ELevelStage::Awake3, thermometer.thermometerHeightAwake3},
                 {ELevelStage::Awake4, thermometer.thermometerHeightAwake4},
                 {ELevelStage::Awake4, thermometer.thermometerHeightAwake4}};
    for (const auto& c : cases) {
        SetStage(c.stage);
        EXPECT_FLOAT_EQ(bar.size().y, c.height) << LevelStageName(c.stage);
        EXPECT_NEAR(bar.transform().localPosition().y - bar.size().y * 0.5f, thermometer.thermometerBarBottomY, 1e-5)
            << LevelStageName(c.stage);
    }
}

// The change from None to Awake1 fades nothing; a dream switches 5 s in (black from 3 s) and is
// whole at 6 s; an awake stage switches back 1 s in.
TEST_F(L078ScenarioTest, TheDreamSequenceFadesThroughBlack) {
    Load();
    auto& sequence = Find<DreamSequenceController>();
    auto alpha = [&] { return sequence.blackScreen->color().a; };
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    SetStage(ELevelStage::Dream1);
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(Shown("Dream1"));
    StepSeconds(2.0);
    EXPECT_NEAR(alpha(), 1.0f, 1e-4);
    StepSeconds(1.2);
    EXPECT_TRUE(Shown("Dream1"));
    EXPECT_TRUE(sequence.dream1FollowCamera->gameObject().activeSelf());
    EXPECT_FALSE(sequence.defaultCamera->gameObject().activeSelf());
    StepSeconds(1.0);
    EXPECT_NEAR(alpha(), 0.0f, 1e-4);
    SetStage(ELevelStage::Awake2);
    StepSeconds(0.9);
    EXPECT_TRUE(Shown("Dream1"));
    StepSeconds(0.2);
    EXPECT_FALSE(Shown("Dream1"));
    EXPECT_TRUE(sequence.defaultCamera->gameObject().activeSelf());
}

// The dream Adam's timer: it runs during the walk, stops from the play's start until 3 s after
// its end, and he faces his machine (Right, Left, Right in Dream1 to Dream3).
TEST_F(L078ScenarioTest, TheDreamTimerPausesForThePlayAndTheAdamsFaceTheirMachines) {
    Load();
    ASSERT_NO_FATAL_FAILURE(EnterDream1());
    auto* adam = DreamAdam(ELevelStage::Dream1);
    ASSERT_NE(adam, nullptr);
    const float before = adam->dreamTimer;
    SendPlay(ELevelStage::Dream1, true);
    EXPECT_TRUE(adam->isPlayingArcade);
    EXPECT_FALSE(adam->GetInputController()->IsInGameInputEnabled());
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(adam->dreamTimer, before);
    SendPlay(ELevelStage::Dream1, false);
    StepSeconds(2.9);
    EXPECT_FLOAT_EQ(adam->dreamTimer, before);
    EXPECT_FALSE(adam->GetInputController()->IsInGameInputEnabled());
    StepSeconds(0.2);
    EXPECT_FALSE(adam->isPlayingArcade);
    EXPECT_TRUE(adam->GetInputController()->IsInGameInputEnabled());
    StepSeconds(1.0);
    EXPECT_LT(adam->dreamTimer, before - 0.9f);

    using Dir = Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction;
    const std::pair<ELevelStage, Dir> facings[] = {{ELevelStage::Dream1, Dir::Right}, {ELevelStage::Dream2, Dir::Left}, {ELevelStage::Dream3, Dir::Right}};
    for (const auto& [stage, dir] : facings) {
        auto* a = DreamAdam(stage);
        ASSERT_NE(a, nullptr);
        a->transform().parent()->gameObject().SetActive(true);
        StepSeconds(0.1);  // his set-up, when his dream first shows
        User().Send<Container::Command::AutoMoveCommand>(a->transform().position() + engine::Vector3{1.0f, 0, 0}, stage, nullptr);
        StepSeconds(1.0);
        ASSERT_NE(a->GetAdamSpineController(), nullptr);
        EXPECT_EQ(a->GetAdamSpineController()->FacingDirection(), dir) << LevelStageName(stage);
    }
}

// The arcade screen: the first play shows the copy made at the start; its end closes the screen
// 3 s later and a new copy takes its place, the played one gone (its timers with it); a play of
// a stage without a minigame shows the black background and ends at once.
TEST_F(L078ScenarioTest, EachPlayRunsAFreshCopyAndAStageWithoutAGameEndsAtOnce) {
    Load();
    auto& games = Find<DreamArcadeGamesController>();
    engine::Ref<engine::GameObject> first = games.gameInstances[0];
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(games.copiesMade(), 3);
    SendPlay(ELevelStage::Dream1, true);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(games.blackBackground->gameObject().activeSelf());
    SendPlay(ELevelStage::Dream1, false);
    StepSeconds(2.9);
    EXPECT_TRUE(first && first->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(first) << "the played copy is destroyed when the screen closes";
    ASSERT_TRUE(games.gameInstances[0]);
    EXPECT_NE(games.gameInstances[0].get(), first.get());
    EXPECT_FALSE(games.gameInstances[0]->activeSelf());
    EXPECT_FALSE(games.blackBackground->gameObject().activeSelf());
    EXPECT_EQ(games.copiesMade(), 4);

    // A scene whose third dream has no minigame: its play ends at once (one warning), so its
    // dream goes on.
    engine::Destroy(games.gameInstances[2].get());
    games.gameInstances[2] = nullptr;
    games.gameTemplates[2] = nullptr;
    auto* adam = DreamAdam(ELevelStage::Dream3);
    ASSERT_NE(adam, nullptr);
    adam->transform().parent()->gameObject().SetActive(true);
    StepSeconds(0.1);
    SendPlay(ELevelStage::Dream3, true);
    EXPECT_TRUE(games.blackBackground->gameObject().activeSelf());
    EXPECT_TRUE(adam->isPlayingArcade);
    StepSeconds(3.1);
    EXPECT_FALSE(games.blackBackground->gameObject().activeSelf());
    EXPECT_FALSE(adam->isPlayingArcade) << "the play's end came at once, so the dream timer runs again";
}

// The legs walk forwards when the way left differs from the body's flip.
TEST(L078ArcadeLegs, TheWalkClipFollowsTheWayAndTheFlip) {
    EXPECT_TRUE(ArcadeInteractable::WalksForwards(2.0f, false));   // unflipped, to the left
    EXPECT_FALSE(ArcadeInteractable::WalksForwards(-2.0f, false)); // unflipped, to the right
    EXPECT_FALSE(ArcadeInteractable::WalksForwards(2.0f, true));
    EXPECT_TRUE(ArcadeInteractable::WalksForwards(-2.0f, true));
}

// 2.5 s after its game's end the machine moves to another point, its colliders off until it has
// landed; a machine with a single point jumps in place instead of drawing for ever.
TEST_F(L078ScenarioTest, TheMachineWalksToAnotherPointAfterItsGameOrJumpsInPlace) {
    Load();
    auto* machine = Machine(ELevelStage::Dream1);
    ASSERT_NE(machine, nullptr);
    machine->transform().parent()->gameObject().SetActive(true);
    StepSeconds(0.3);
    const engine::Vector3 start = machine->transform().position();
    SendPlay(ELevelStage::Dream1, false);
    StepSeconds(2.4);
    EXPECT_TRUE(machine->interactCollider->enabled());
    StepSeconds(0.2);
    EXPECT_TRUE(machine->IsMoving());
    EXPECT_FALSE(machine->interactCollider->enabled());
    EXPECT_FALSE(machine->bodyCollider->enabled());
    ASSERT_TRUE(StepUntil([&] { return !machine->IsMoving(); }, 5.0));
    EXPECT_TRUE(machine->interactCollider->enabled());
    EXPECT_TRUE(machine->bodyCollider->enabled());
    EXPECT_NE(machine->transform().position().x, start.x);
    EXPECT_EQ(machine->transform().position().x, machine->currentPoint->position().x);

    // One point left: the move ends where it began.
    auto* points = machine->movementPointsHolder.get();
    for (int i = points->childCount() - 1; i >= 0; --i)
        if (points->GetChild(i) != machine->currentPoint.get()) engine::Destroy(points->GetChild(i)->gameObject());
    StepSeconds(0.1);
    ASSERT_EQ(points->childCount(), 1);
    const float here = machine->transform().position().x;
    machine->MoveToAnotherPoint();
    ASSERT_TRUE(StepUntil([&] { return !machine->IsMoving(); }, 5.0));
    EXPECT_EQ(machine->transform().position().x, here);
}

// The flappy game: a press within the bird's first 0.5 s does nothing; the first flap spawns the
// first pipe at once; a crash before any pipe ends with 0 and hands the dream back 1 s later
// without the achievement; the main actor stays the bedroom's.
TEST_F(L078ScenarioTest, TheBirdStartsOnItsFirstFlapAndACrashEndsThePlay) {
    Load();
    auto& games = Find<DreamArcadeGamesController>();
    SendPlay(ELevelStage::Dream1, true);
    auto* game = games.gameInstances[0].get();
    ASSERT_NE(game, nullptr);
    auto* bird = game->GetComponentInChildren<AdamBirdController>();
    auto* manager = game->GetComponentInChildren<FlappyBirdManager>();
    ASSERT_TRUE(bird && manager);
    StepSeconds(0.2);
    EXPECT_FALSE(bird->isSetUp());
    EXPECT_FALSE(bird->GetInputController()->IsInGameInputEnabled()) << "no press reaches the bird yet";
    StepSeconds(0.4);
    ASSERT_TRUE(bird->isSetUp());
    EXPECT_TRUE(bird->GetInputController()->IsInGameInputEnabled());
    EXPECT_EQ(bird->GameState.Value(), EBirdGameState::NotStart);
    EXPECT_TRUE(manager->obstacles().empty());
    bird->OnStartPerformInteraction(true);
    EXPECT_EQ(bird->GameState.Value(), EBirdGameState::HasStarted);
    EXPECT_EQ(manager->obstacles().size(), 1u);
    EXPECT_TRUE(manager->isPlaying());
    for (int i = 0; i < 4; ++i) {
        StepSeconds(0.4);
        bird->OnStartPerformInteraction(true);
        bird->OnStartPerformInteraction(false);
    }
    EXPECT_EQ(bird->GameState.Value(), EBirdGameState::HasStarted) << "flapping keeps it off the floor";
    EXPECT_EQ(manager->obstacles().size(), 2u) << "the next pipe 1.5 s after the first";
    bird->OnHitObstacle();
    EXPECT_EQ(bird->GameState.Value(), EBirdGameState::HasEnded);
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_FALSE(bird->birdCollider->enabled());
    StepSeconds(1.6);
    EXPECT_EQ(manager->obstacles().size(), 2u) << "ending the game cancels the next spawn";
    EXPECT_EQ(LinesWith("L078: the bird crashes with a score of 0").size(), 1u);
    EXPECT_EQ(LinesWith("L078: the flappy bird game is over").size(), 1u);
    EXPECT_FALSE(Unlocked("L078_A0"));
    EXPECT_EQ(Codes::Modules::GameManager::InstanceOrNull()->GetMainActor<WaitFeverMainActorController>(),
              &Find<WaitFeverMainActorController>());
}

// A bird that stops flapping falls onto the game's floor and crashes there: the play ends, so the
// dream timer runs again (without a floor it would fall for ever and the dream never end).
TEST_F(L078ScenarioTest, ABirdThatStopsFlappingCrashesOnTheFloor) {
    Load();
    auto& games = Find<DreamArcadeGamesController>();
    SendPlay(ELevelStage::Dream1, true);
    auto* bird = games.gameInstances[0]->GetComponentInChildren<AdamBirdController>();
    ASSERT_NE(bird, nullptr);
    StepSeconds(0.6);
    bird->OnStartPerformInteraction(true);
    bird->OnStartPerformInteraction(false);
    const float startY = bird->transform().position().y;
    ASSERT_TRUE(StepUntil([&] { return bird->GameState.Value() == EBirdGameState::HasEnded; }, 4.0))
        << "the bird fell from " << startY << " to " << bird->transform().position().y << " without meeting anything";
    EXPECT_GT(bird->transform().position().y, startY - 9.0f) << "it stopped on the floor, inside the game's screen";
    EXPECT_EQ(LinesWith("L078: the bird crashes with a score of 0").size(), 1u);
    ASSERT_TRUE(StepUntil([this] { return Logged("L078: the flappy bird game is over"); }, 1.5));
}

// The tilt: nose up at 30 degrees while the bird rises or falls slowly, down at -70 once it falls
// at the fastest allowed speed, where the speed limit holds it.
TEST_F(L078ScenarioTest, TheBirdTiltsUpWhileRisingAndDownAtItsFastestFall) {
    Load();
    auto& games = Find<DreamArcadeGamesController>();
    SendPlay(ELevelStage::Dream1, true);
    auto* bird = games.gameInstances[0]->GetComponentInChildren<AdamBirdController>();
    ASSERT_NE(bird, nullptr);
    StepSeconds(0.6);
    auto angle = [&] {
        const float z = std::fmod(bird->body->transform().localEulerAngles().z + 360.0f, 360.0f);
        return z > 180.0f ? z - 360.0f : z;
    };
    EXPECT_NEAR(angle(), 0.0f, 1e-3) << "no tilt before the first flap";
    bird->OnStartPerformInteraction(true);
    StepSeconds(0.25);
    EXPECT_TRUE(bird->IsNoseUp.Value());
    EXPECT_NEAR(angle(), 30.0f, 0.5f);
    ASSERT_TRUE(StepUntil([&] { return !bird->IsNoseUp.Value(); }, 2.0)) << "it reaches its fastest fall";
    EXPECT_NEAR(bird->body->velocity().y, bird->velocityRangeY.Min, 1e-3);
    StepSeconds(0.2);
    ASSERT_EQ(bird->GameState.Value(), EBirdGameState::HasStarted) << "still above the floor";
    EXPECT_NEAR(angle(), -70.0f, 0.5f);
}

// The score stops at maxScore; the text turns the target colour when the score equals the target
// and keeps it; passed pipes go one a frame, the older first.
TEST_F(L078ScenarioTest, TheFlappyScoreCapsAndKeepsItsColourAndPipesGoOneAFrame) {
    Load();
    auto& games = Find<DreamArcadeGamesController>();
    SendPlay(ELevelStage::Dream1, true);
    StepSeconds(0.1);
    auto* manager = games.gameInstances[0]->GetComponentInChildren<FlappyBirdManager>();
    ASSERT_NE(manager, nullptr);
    manager->maxScore = 4;
    const engine::Color white = manager->currentScoreText->color();
    for (int i = 1; i <= 5; ++i) {
        manager->AddCurrentScore();
        EXPECT_EQ(manager->CurrentScore.Value(), std::min(i, 4));
        EXPECT_EQ(manager->currentScoreText->color() == manager->targetScoreColor, i >= manager->targetScore) << i;
        if (i < manager->targetScore) {
            EXPECT_TRUE(manager->currentScoreText->color() == white);
        }
    }
    EXPECT_EQ(manager->currentScoreText->text(), "4");
    EXPECT_EQ(manager->targetScoreText->text(), "3");
    EXPECT_TRUE(manager->IsScoreHigherThanTarget());

    manager->SpawnObstacle();
    manager->SpawnObstacle();
    manager->StartOrEndGame(false);
    ASSERT_EQ(manager->obstacles().size(), 2u);
    engine::Ref<engine::Transform> older = manager->obstacles()[0];
    for (auto& o : manager->obstacles()) o->SetPosition(manager->obstacleDestroyPoint->position() - engine::Vector3{1, 0, 0});
    StepSeconds(1.0 / 60.0);
    ASSERT_EQ(manager->obstacles().size(), 1u);
    StepSeconds(1.0 / 60.0);
    EXPECT_FALSE(older);
    EXPECT_TRUE(manager->obstacles().empty());
}

// A play that ends at or above the target unlocks "L078_A0" and tells it once, also when it comes
// while the achievements' catalogue still loads (early in the level); a play short of the target
// unlocks nothing.
TEST_F(L078ScenarioTest, AWinUnlocksTheStickerAndTellsItWhileTheCatalogueLoads) {
    Load();
    auto& games = Find<DreamArcadeGamesController>();
    SendPlay(ELevelStage::Dream1, true);
    StepSeconds(0.6);
    auto* bird = games.gameInstances[0]->GetComponentInChildren<AdamBirdController>();
    auto* manager = games.gameInstances[0]->GetComponentInChildren<FlappyBirdManager>();
    ASSERT_TRUE(bird && manager);
    manager->CurrentScore.SetValue(manager->targetScore - 1);
    bird->FinishMinigame();
    StepSeconds(2.0);
    EXPECT_FALSE(Unlocked("L078_A0")) << "one point short of the target";
    manager->CurrentScore.SetValue(manager->targetScore);
    bird->FinishMinigame();
    // The first finish closes the screen (and destroys this copy) 3 s after it: the second and
    // third come before that.
    StepSeconds(0.5);
    EXPECT_TRUE(Unlocked("L078_A0"));
    bird->FinishMinigame();
    StepSeconds(2.0);
    EXPECT_EQ(LinesWith("Achievement: L078_A0 is unlocked!").size(), 1u);
}

// The level's unlock tells only what happened: a key the loaded catalogue lacks unlocks nothing,
// so it gets a warning naming it and no success line.
TEST_F(L078ScenarioTest, AnUnknownAchievementIsWarnedNotToldUnlocked) {
    Load();
    auto* achievements = Codes::Modules::AchievementSystem::AchievementManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return !achievements->IsLoadingCatalogue(); }, 5.0));
    ASSERT_NE(achievements->GetAchievementInformation("L078_A0"), nullptr);
    std::vector<std::string> warnings;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& l) {
        if (l.type == engine::LogType::Warning) warnings.push_back(l.text);
    });
    EXPECT_FALSE(Codes::Levels::Common::Kit::UnlockAchievement("L078_A9", kUnlockRule));
    StepSeconds(0.5);
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(Logged("L078_A9 is unlocked!"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("L078_A9"), std::string::npos) << warnings[0];
}

// A second visit starts from None: the road runs again rather than ending 2 s after "Entry".
TEST_F(L078ScenarioTest, ASecondVisitStartsTheRoadAgain) {
    Load();
    SetStage(ELevelStage::Awake4);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 3.0));
    Load();
    EXPECT_EQ(Stage(), ELevelStage::Awake1);
    StepSeconds(5.0);
    EXPECT_TRUE(Flow()->IsInState("Interaction"));
    EXPECT_EQ(Stage(), ELevelStage::Awake1);
}

}  // namespace
