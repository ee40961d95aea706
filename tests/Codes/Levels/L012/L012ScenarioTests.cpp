// Level "L012" played headless: the shooting game's clock, score and end, the board's time bar,
// the targets, the things on the field, the playground's shots and the two endings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Codes/Levels/L012/Container/ViewController/FieldControllers.h"
#include "Codes/Levels/L012/Container/ViewController/ShootGame.h"
#include "Codes/Levels/L012/Container/ViewController/ShootTarget/ShootTargets.h"
#include "Codes/Levels/L012/GoalkeeperMainActorController.h"
#include "Codes/Levels/L012/L012LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Codes::Levels::L012;
using namespace Codes::Levels::L012::Container;
using namespace Codes::Levels::L012::Container::Model;
using namespace Codes::Levels::L012::Container::ViewController;
using namespace Codes::Levels::L012::Container::ViewController::ShootTarget;

class L012ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L012");
        flow = &Find<L012LevelFlow>();
        adam = &Find<GoalkeeperMainActorController>();
        game = &Find<ShootGameController>();
        board = engine::FindObjectOfType<LakituController>(true);
        balloon = engine::FindObjectOfType<ShootTargetAnimator>(true);
        flock = engine::FindObjectOfType<AnimatorGroupForTargets>(true);
        jessi = engine::FindObjectOfType<JessiTarget>(true);
        cloud = engine::FindObjectOfType<SpecialCloudController>(true);
        cloudGun = engine::FindObjectOfType<CloudGunTarget>(true);
        playground = engine::FindObjectOfType<SoccerPlaygroundController>(true);
        friends = engine::FindObjectOfType<SoccerFriendsController>(true);
        ASSERT_TRUE(board && balloon && flock && jessi && cloud && cloudGun && playground && friends);
        model = GoalkeeperContainer::Instance()->GetModel<GoalkeeprModel>();
        ASSERT_TRUE(model);
    }
    template <class C>
    void Send(C&& command) {
        GoalkeeperContainer::Container()->SendCommand(command);
    }
    // Turns the view so that its centre lies on a world point.
    void LookAt(const engine::Vector3& p) {
        const engine::Vector3 d = p - adam->transform().position();
        const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
        const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::Mathf::Rad2Deg;
        adam->SetView(yaw, pitch);
    }
    // Grabs the gun and waits until the game runs (the view is back straight ahead).
    void StartDaydream() {
        Send(Command::ChangeGameModeCommand(EGameMode::Shooter));
        ASSERT_TRUE(StepUntil([&] { return game->IsRunning(); }, 1.0));
    }
    engine::Vector3 BalloonCentre() const { return balloon->collider->bounds().center; }
    static float Dt() { return 1.0f / 60.0f; }

    L012LevelFlow* flow = nullptr;
    GoalkeeperMainActorController* adam = nullptr;
    ShootGameController* game = nullptr;
    LakituController* board = nullptr;
    ShootTargetAnimator* balloon = nullptr;
    AnimatorGroupForTargets* flock = nullptr;
    JessiTarget* jessi = nullptr;
    SpecialCloudController* cloud = nullptr;
    CloudGunTarget* cloudGun = nullptr;
    SoccerPlaygroundController* playground = nullptr;
    SoccerFriendsController* friends = nullptr;
    GoalkeeprModel* model = nullptr;
};

// ---- the shooting game

TEST_F(L012ScenarioTest, TheClockCrossingZeroEndsTheGameInThatFrame) {
    Load();
    StartDaydream();
    ASSERT_TRUE(StepUntil([&] { return game->TimeLeft() < Dt() * 1.0001f; }, 25.0));
    const float before = game->TimeLeft();
    ASSERT_GT(before, 0.0f);
    e.step(1);  // the frame whose time takes the clock past zero
    EXPECT_FALSE(game->IsRunning());
    EXPECT_EQ(model->GameMode.Value(), EGameMode::KeepGoal);
    EXPECT_FLOAT_EQ(game->TimeLeft(), game->startTime);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_TRUE(Logged("Shoot game ends"));
    EXPECT_FALSE(board->gameObject().activeSelf());
}

TEST_F(L012ScenarioTest, TheEndRunsItsStepsInOrder) {
    Load();
    StartDaydream();
    Send(Command::IncreaseScoreCommand(40));
    StepSeconds(1.0);
    ASSERT_EQ(game->Score(), 40);
    ASSERT_TRUE(board->gameObject().activeSelf());
    const float lookBefore = game->LookupIntensity();
    // What the mode's listeners see at step 5 (ChangeGameModeCommand).
    bool seen = false, running = true, pending = true, reticleShown = true, boardShown = false;
    float time = 0, look = -1;
    int score = -1;
    model->GameMode.Subscribe(*flow, [&](EGameMode m) {
        if (m != EGameMode::KeepGoal || seen) return;
        seen = true;
        running = game->IsRunning();
        pending = balloon->IsShowPending();
        time = game->TimeLeft();
        score = game->Score();
        reticleShown = game->reticleAnimator->gameObject().activeSelf();
        look = game->LookupIntensity();
        boardShown = board->gameObject().activeSelf();
    });
    game->ForceEndGame();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(running);                         // 1
    EXPECT_FALSE(pending);                         // 2: every target reset
    EXPECT_FLOAT_EQ(time, game->startTime);        // 3
    EXPECT_EQ(score, 0);                           // 3
    EXPECT_FALSE(reticleShown);                    // 4
    EXPECT_FLOAT_EQ(look, lookBefore);             // 6 not yet
    EXPECT_TRUE(boardShown);                       // 8 not yet
    EXPECT_FLOAT_EQ(game->LookupIntensity(), 1.0f);  // 6
    EXPECT_FALSE(board->gameObject().activeSelf());  // 8
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(game->LookupIntensity(), 0.0f);
    EXPECT_FLOAT_EQ(game->BlurAmount(), 0.0f);
}

TEST_F(L012ScenarioTest, ForceEndingWithoutAGameStillResetsAndSendsKeepGoal) {
    Load();
    Send(Command::ChangeGameModeCommand(EGameMode::Shooter));
    ASSERT_FALSE(game->IsRunning());
    game->ForceEndGame();
    EXPECT_EQ(model->GameMode.Value(), EGameMode::KeepGoal);
    EXPECT_FLOAT_EQ(game->LookupIntensity(), 1.0f);
}

TEST_F(L012ScenarioTest, TheTargetScoreUnlocksAtThreeHundredAndPointsCountOnlyInAGame) {
    Load();
    // The board has been shown once, so it listens; the game is over again.
    StartDaydream();
    game->ForceEndGame();
    const engine::Vector3 scale = board->scoreText->transform().localScale();
    Send(Command::IncreaseScoreCommand(500));
    Send(Command::IncreaseTimeCommand(10));
    EXPECT_EQ(game->Score(), 0);
    EXPECT_FLOAT_EQ(game->TimeLeft(), game->startTime);
    StepSeconds(0.1);
    EXPECT_GT(board->scoreText->transform().localScale().x, scale.x) << "the board pops without a game";
    EXPECT_FALSE(Unlocked("L012_A3"));

    StartDaydream();
    Send(Command::IncreaseScoreCommand(299));
    e.step(1);
    EXPECT_FALSE(Unlocked("L012_A3"));
    Send(Command::IncreaseScoreCommand(1));
    EXPECT_EQ(game->Score(), 300);
    e.step(1);
    EXPECT_TRUE(Unlocked("L012_A3"));
}

TEST_F(L012ScenarioTest, TheTimeBarShowsTheClock) {
    Load();
    const struct {
        float left, max, width, x;
    } cases[] = {
        {20, 20, 10.84f, 0},      // full
        {10, 20, 5.42f, 2.71f},   // half spent
        {0, 20, 0, 5.42f},        // all spent
        {-3, 20, 0, 5.42f},       // below zero: clamped
        {35, 20, 10.84f, 0},      // a bonus above the full length: a full bar
        {5, 10, 5.42f, 2.71f},
    };
    auto* fill = board->timeBarFill.get();
    for (const auto& c : cases) {
        board->UpdateTime(c.left, c.max);
        EXPECT_NEAR(fill->size().x, c.width, 1e-4f) << c.left << " of " << c.max;
        EXPECT_NEAR(fill->transform().localPosition().x, c.x, 1e-4f) << c.left << " of " << c.max;
    }
}

TEST_F(L012ScenarioTest, ABonusAboveTheFullLengthShowsAFullBarInPlay) {
    Load();
    StartDaydream();
    Send(Command::IncreaseTimeCommand(15));
    EXPECT_GT(game->TimeLeft(), game->maxTime);
    e.step(1);
    EXPECT_NEAR(board->timeBarFill->size().x, board->initWidth, 1e-4f);
    EXPECT_NEAR(board->timeBarFill->transform().localPosition().x, 0.0f, 1e-4f);
}

TEST_F(L012ScenarioTest, EachShotLeavesASprayThatGoesOnceItsParticlesAreOver) {
    Load();
    StartDaydream();
    for (int i = 0; i < 5; ++i) game->Shoot();
    EXPECT_EQ(game->shootPoint->childCount(), 5);
    StepSeconds(1.0);
    EXPECT_EQ(game->shootPoint->childCount(), 0);
    EXPECT_FLOAT_EQ(game->BlurAmount(), 0.0f);
}

// ---- the targets

TEST_F(L012ScenarioTest, TargetsAreFrozenUntilShownAndRewoundAtTheEnd) {
    Load();
    EXPECT_FLOAT_EQ(balloon->animator->speed(), 0.0f);
    EXPECT_FLOAT_EQ(flock->groupAnimator->speed(), 0.0f);
    EXPECT_FALSE(balloon->targetBody->gameObject().activeSelf());
    StartDaydream();
    EXPECT_FLOAT_EQ(balloon->animator->speed(), 0.0f) << "before its spawn delay";
    StepSeconds(balloon->spawnDelay + 0.05);
    EXPECT_FLOAT_EQ(balloon->animator->speed(), balloon->speed);
    EXPECT_TRUE(balloon->targetBody->gameObject().activeSelf());
    EXPECT_TRUE(balloon->collider->enabled());
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(flock->groupAnimator->speed(), 1.0f);
    EXPECT_NE(balloon->targetBody->localPosition().y, 0.0f) << "the balloon drifts";
    game->ForceEndGame();
    EXPECT_FLOAT_EQ(balloon->animator->speed(), 0.0f);
    EXPECT_FLOAT_EQ(flock->groupAnimator->speed(), 0.0f);
    EXPECT_NEAR(balloon->targetBody->localPosition().y, 0.0f, 1e-5f) << "rewound to its first frame";
    EXPECT_FALSE(balloon->targetBody->gameObject().activeSelf());
}

TEST_F(L012ScenarioTest, AShowIsCancelledByTheEndOfTheGame) {
    Load();
    StartDaydream();
    ASSERT_TRUE(balloon->IsShowPending());
    game->ForceEndGame();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(balloon->animator->speed(), 0.0f);
    EXPECT_FALSE(balloon->targetBody->gameObject().activeSelf());
}

TEST_F(L012ScenarioTest, AShotTargetPaysOnceAndItsPoofGoesToItsCentre) {
    Load();
    StartDaydream();
    StepSeconds(balloon->spawnDelay + 0.05);
    const engine::Vector3 centre = BalloonCentre();
    LookAt(centre);
    e.step(1);
    EXPECT_TRUE(game->reticleAnimator->GetBool("IsLock"));
    const float time = game->TimeLeft();
    game->Shoot();
    EXPECT_EQ(game->Score(), balloon->score);
    EXPECT_NEAR(game->TimeLeft(), time + static_cast<float>(balloon->time), 1e-4f);
    EXPECT_TRUE(Logged("Hit TargetBalloon"));
    EXPECT_LT((balloon->hitPoof->transform().position() - BalloonCentre()).magnitude(), 1e-4f);
    EXPECT_LT((BalloonCentre() - centre).magnitude(), 0.05f);
    EXPECT_FALSE(balloon->targetBody->gameObject().activeSelf());
    // Holding the trigger on the hidden balloon gives nothing more.
    game->Shoot();
    game->Shoot();
    EXPECT_EQ(game->Score(), balloon->score);
    EXPECT_EQ(LinesWith("Hit TargetBalloon").size(), 1u);
}

// ---- the field

TEST_F(L012ScenarioTest, JessiGoesBackToIdleAfterTwoWavesAndTurnsShyOnTheThird) {
    Load();
    auto clip = [&] { return jessi->spine && jessi->spine->CachedState() ? *jessi->spine->CachedState() : std::string(); };
    jessi->WaveBack();
    EXPECT_EQ(clip(), "Wave");
    StepSeconds(1.0);
    jessi->WaveBack();  // within the 1.5 s: the wave and its timer start again
    StepSeconds(1.0);
    EXPECT_EQ(clip(), "Wave");
    StepSeconds(0.6);
    EXPECT_EQ(clip(), "Idle");
    EXPECT_FALSE(Unlocked("L012_A1"));
    jessi->WaveBack();
    EXPECT_EQ(jessi->waveCount, 3);
    EXPECT_EQ(clip(), "Shy");
    EXPECT_TRUE(Logged("Jessi wave back: 3"));
    e.step(1);
    EXPECT_TRUE(Unlocked("L012_A1"));
    StepSeconds(2.0);
    EXPECT_EQ(clip(), "Shy") << "she stays shy";
}

TEST_F(L012ScenarioTest, PressingAtAFriendWavesAndBlocksTheInputForHalfASecond) {
    Load();
    LookAt(jessi->transform().position() + engine::Vector3(0, 1.2f, 0));
    adam->OnStartPerformInteraction(true);
    adam->OnStartPerformInteraction(false);
    EXPECT_TRUE(Logged("Wave to Jessi"));
    EXPECT_TRUE(adam->IsInputBlocked());
    StepSeconds(0.25);
    EXPECT_EQ(jessi->waveCount, 0);
    StepSeconds(0.1);
    EXPECT_EQ(jessi->waveCount, 1);
    adam->OnStartPerformInteraction(true);  // still blocked: no second wave
    adam->OnStartPerformInteraction(false);
    StepSeconds(0.2);
    EXPECT_FALSE(adam->IsInputBlocked());
    EXPECT_EQ(LinesWith("Wave to Jessi").size(), 1u);
}

TEST_F(L012ScenarioTest, TheSpecialCloudRunsAfterTenSecondsOfStaring) {
    Load();
    const engine::Vector3 at = cloud->transform().position();
    LookAt(at);
    StepSeconds(5.0);
    // One frame away resets the count.
    adam->SetView(adam->Yaw() + 5.0f, adam->Pitch());
    e.step(1);
    EXPECT_FLOAT_EQ(cloud->focusTime, 0.0f);
    EXPECT_FALSE(cloud->animator->GetBool("IsFocusing"));
    LookAt(at);
    StepSeconds(5.0);
    // A daydream freezes the count.
    const float kept = cloud->focusTime;
    Send(Command::ChangeGameModeCommand(EGameMode::Shooter));
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(cloud->focusTime, kept);
    game->ForceEndGame();
    LookAt(at);
    EXPECT_FALSE(cloud->hasRun);
    ASSERT_TRUE(StepUntil([&] { return cloud->hasRun; }, 6.0));
    EXPECT_GE(cloud->focusTime, cloud->holdDuration);
    EXPECT_TRUE(Unlocked("L012_A2"));
}

TEST_F(L012ScenarioTest, TheCloudGunFollowsOnlyChangesOfTheMode) {
    Load();
    EXPECT_TRUE(cloudGun->gameObject().activeSelf()) << "the mode the level starts with moves nothing";
    Send(Command::ChangeGameModeCommand(EGameMode::Shooter));
    EXPECT_TRUE(cloudGun->gameObject().activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(cloudGun->gameObject().activeSelf());
    game->ForceEndGame();
    EXPECT_TRUE(cloudGun->gameObject().activeSelf());
}

TEST_F(L012ScenarioTest, ThePlaygroundShootsOnlyAfterItsTimeAndFrontIsCatchable) {
    Load();
    Send(Command::ChangeCanCatchTheBallParamsCommand(false));
    playground->elapsed = playground->shootTimeLimit;
    playground->Shoot();
    EXPECT_FALSE(model->CanCatchTheBall.Value()) << "a shot at exactly the limit is refused";
    e.step(1);
    ASSERT_TRUE(playground->canShoot);
    playground->Shoot();
    EXPECT_TRUE(model->CanCatchTheBall.Value()) << "facing front: the catchable shot";
    // Turned away to the left, the low shot.
    adam->SetView(-40.0f, 0.0f);
    EXPECT_EQ(model->FacingDirection.Value(), EFacingDirection::Left);
    playground->Shoot();
    EXPECT_FALSE(model->CanCatchTheBall.Value());
}

// ---- the endings

TEST_F(L012ScenarioTest, AKickWhileKeepingGoalAndLookingAtTheBallIsCaught) {
    Load();
    friends->ReadyToKick();
    EXPECT_TRUE(Logged("Catch Ending"));
    EXPECT_FALSE(Logged("Hit Ending"));
    EXPECT_TRUE(adam->IsInputStopped());
    EXPECT_TRUE(Flow()->IsInState("End"));
    StepSeconds(2.0);
    EXPECT_TRUE(Logged("The ball is caught"));
    EXPECT_FALSE(Unlocked("L012_A0"));
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Exit"); }, 4.0));
}

TEST_F(L012ScenarioTest, AKickDuringTheDaydreamStopsItAndHitsAdam) {
    Load();
    playground->elapsed = playground->shootTimeLimit + 1.0f;
    StartDaydream();
    friends->ReadyToKick();
    const auto hit = LinesWith("Hit Ending"), stop = LinesWith("Stop Daydreaming"), ends = LinesWith("Shoot game ends");
    ASSERT_EQ(hit.size(), 1u);
    ASSERT_EQ(stop.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(game->IsRunning());
    EXPECT_EQ(model->GameMode.Value(), EGameMode::KeepGoal);
    EXPECT_TRUE(Flow()->IsInState("End"));
    ASSERT_TRUE(StepUntil([&] { return Unlocked("L012_A0"); }, 4.0)) << "the ball knocks Adam over";
    EXPECT_TRUE(Logged("The ball hits Adam"));
}

// The kick decides the ending from the facing it finds and freezes it; the playground's last
// shot, raised by the kick, reads the same facing, so the ball, the reel and the ending agree.
TEST_F(L012ScenarioTest, TheKickTheLastShotAndTheBallAgree) {
    struct Case {
        const char* name;
        float yaw, pitch;
        bool daydream;
        bool caught;
    };
    const Case cases[] = {
        {"straight ahead", 0.0f, 0.0f, false, true},
        {"just inside the facing angle", 12.0f, -12.0f, false, true},
        {"turned left", -40.0f, 0.0f, false, false},
        {"turned right", 30.0f, 5.0f, false, false},
        {"looking up at the sky", 0.0f, 30.0f, false, false},
        {"looking down", 0.0f, -20.0f, false, false},
        {"daydreaming, aiming straight ahead", 0.0f, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        // The log of this case only (a new load keeps the lines of the last).
        const size_t from = Lines().size();
        auto linesWith = [&](const std::string& fragment) {
            std::vector<Tests::Levels::TimedLine> found;
            for (size_t i = from; i < Lines().size(); ++i)
                if (Lines()[i].text.find(fragment) != std::string::npos) found.push_back(Lines()[i]);
            return found;
        };
        playground->elapsed = playground->shootTimeLimit + 1.0f;
        if (c.daydream) StartDaydream();
        adam->SetView(c.yaw, c.pitch);
        const engine::Vector3 rigBefore = playground->vcamMain->localEulerAngles();
        friends->ReadyToKick();
        const EFacingDirection facingAtKick = model->FacingDirection.Value();
        StepSeconds(0.2);
        EXPECT_EQ(model->FacingDirection.Value(), facingAtKick) << "the view turning back leaves the facing as the kick found it";
        auto info = playground->gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.caught ? SoccerPlaygroundController::kShootStateName
                                         : SoccerPlaygroundController::kShootDownStateName));
        EXPECT_EQ(model->CanCatchTheBall.Value(), c.caught);
        StepSeconds(2.0);
        const auto kick = linesWith("Ending kick"), ending = linesWith(c.caught ? "Catch Ending" : "Hit Ending"),
                   end = linesWith(" - enter End "), ball = linesWith(c.caught ? "The ball is caught" : "The ball hits Adam");
        ASSERT_EQ(kick.size(), 1u);
        ASSERT_EQ(ending.size(), 1u);
        ASSERT_EQ(end.size(), 1u);
        ASSERT_EQ(ball.size(), 1u);
        EXPECT_TRUE(linesWith(c.caught ? "Hit Ending" : "Catch Ending").empty());
        EXPECT_TRUE(linesWith(c.caught ? "The ball hits Adam" : "The ball is caught").empty());
        EXPECT_LE(kick[0].time, ending[0].time);
        EXPECT_LE(ending[0].time, end[0].time);
        // The rival's ball reaches Adam after the run-up and the flight.
        EXPECT_NEAR(ball[0].time - kick[0].time, friends->kickWindUp + friends->ballFlightTime, 2 * Dt());
        if (c.daydream) {
            const auto stop = linesWith("Stop Daydreaming"), gameEnds = linesWith("Shoot game ends");
            ASSERT_EQ(stop.size(), 1u);
            ASSERT_EQ(gameEnds.size(), 1u);
            EXPECT_LE(ending[0].time, stop[0].time);
            EXPECT_LE(stop[0].time, gameEnds[0].time);
            EXPECT_LE(gameEnds[0].time, end[0].time);
        }
        // Only a ball that hits reels the field's view.
        const float reel = (playground->vcamMain->localEulerAngles() - rigBefore).magnitude();
        if (c.caught) {
            EXPECT_LT(reel, 0.01f);
        } else {
            EXPECT_GT(reel, 1.0f);
        }
    }
}

// The agreement above needs the playground to be able to shoot when the rival kicks: the scene
// sets the friends' kick after the playground's quiet time.
TEST_F(L012ScenarioTest, TheSceneKicksOnlyAfterThePlaygroundMayShoot) {
    Load();
    EXPECT_GT(friends->endingTime, playground->shootTimeLimit);
    EXPECT_TRUE(friends->playgroundAnimator);
}

// Keeping the goal from the first frame: both hands shown, the gun's grip hidden, the water gun
// lying by the goal; the daydream swaps them and its end swaps them back.
TEST_F(L012ScenarioTest, TheHandsAndTheWaterGunFollowTheMode) {
    Load();
    auto* hands = engine::FindObjectOfType<GoalkeeperHandsController>(true);
    auto* gun = engine::FindObjectOfType<WaterGunController>(true);
    ASSERT_TRUE(hands && gun && hands->leftHand && hands->rightHand && hands->waterGunHandle);
    auto check = [&](bool shooter) {
        EXPECT_EQ(hands->leftHand->gameObject().activeSelf(), !shooter);
        EXPECT_EQ(hands->rightHand->gameObject().activeSelf(), !shooter);
        EXPECT_EQ(hands->waterGunHandle->gameObject().activeSelf(), shooter);
        EXPECT_EQ(gun->gameObject().activeSelf(), !shooter);
    };
    check(false);
    StartDaydream();
    check(true);
    game->ForceEndGame();
    check(false);
}

// In a game the board trails its anchor by a smoothing step: it closes the same share of the
// distance each frame (no tween is started for it), and stands on the anchor once the anchor stops.
TEST_F(L012ScenarioTest, TheBoardTrailsItsAnchorByAStepAFrame) {
    Load();
    auto* anchor = board->target.get();
    ASSERT_TRUE(anchor);
    StartDaydream();  // the board shows only while a game runs
    StepSeconds(1.0);
    ASSERT_TRUE(board->gameObject().activeInHierarchy());
    const engine::Vector3 start = anchor->position();
    anchor->SetPosition(start + engine::Vector3(4.0f, 0, 0));
    e.step(1);
    const float d1 = (anchor->position() - board->transform().position()).magnitude();
    e.step(1);
    const float d2 = (anchor->position() - board->transform().position()).magnitude();
    const float k = Dt() * board->followRate;
    EXPECT_NEAR(d1, 4.0f * (1.0f - k), 1e-3f);
    EXPECT_NEAR(d2, d1 * (1.0f - k), 1e-3f);
    EXPECT_FALSE(engine::tween::IsTweening(board->transform())) << "no tween moves the board";
    StepSeconds(5.0);
    EXPECT_LT((anchor->position() - board->transform().position()).magnitude(), 1e-3f);
}

// Played without input, the rival kicks once the friends' 60 s are over, and the playground,
// running about all the while, shoots only that once.
TEST_F(L012ScenarioTest, ThePlaygroundShootsOnceAtTheKickAtSixtySeconds) {
    Load();
    auto* animator = playground->gameObject().GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    int shots = 0;
    bool inShot = false;
    double kickAt = -1.0;
    while (Now() < 63.0) {
        e.step(1);
        const auto info = animator->GetCurrentAnimatorStateInfo(0);
        const bool shooting = info.IsName(SoccerPlaygroundController::kShootStateName) ||
                              info.IsName(SoccerPlaygroundController::kShootDownStateName);
        if (shooting && !inShot) ++shots;
        inShot = shooting;
        if (kickAt < 0 && friends->HasKicked()) kickAt = friends->elapsed();
    }
    EXPECT_EQ(shots, 1);
    ASSERT_GE(kickAt, 0.0);
    EXPECT_GE(kickAt, friends->endingTime);
    EXPECT_LT(kickAt, friends->endingTime + 2 * Dt());
    EXPECT_EQ(LinesWith("Ending kick").size(), 1u);
    EXPECT_TRUE(Logged("The ball is caught"));
}

// Holding the trigger in the daydream: a shot on the press, the next once the hold has lasted
// holdShootIntervalForStart + holdShootInterval, then one every holdShootInterval; letting go
// stops them.
TEST_F(L012ScenarioTest, HoldingTheTriggerShootsOnAFixedBeat) {
    Load();
    StartDaydream();
    auto* muzzle = game->shootPoint.get();
    ASSERT_TRUE(muzzle && game->fireEffectTemplate);
    std::set<int> seen;
    for (int i = 0; i < muzzle->childCount(); ++i) seen.insert(muzzle->GetChild(i)->gameObject().GetInstanceID());
    const std::set<int> before = seen;
    std::vector<double> shotTimes;
    auto collect = [&] {
        for (int i = 0; i < muzzle->childCount(); ++i)
            if (seen.insert(muzzle->GetChild(i)->gameObject().GetInstanceID()).second) shotTimes.push_back(Now());
    };
    const double pressedAt = Now();
    adam->OnStartPerformInteraction(true);
    collect();
    while (Now() - pressedAt < 0.42) {
        e.step(1);
        collect();
    }
    adam->OnStartPerformInteraction(false);
    StepSeconds(0.3);
    collect();
    // At 60 frames a second: the press, then 0.25, 0.30, 0.35 and 0.40 s into the hold.
    ASSERT_EQ(shotTimes.size(), 5u);
    const double expected[] = {0.0, 0.25, 0.30, 0.35, 0.40};
    for (size_t i = 0; i < shotTimes.size(); ++i) EXPECT_NEAR(shotTimes[i] - pressedAt, expected[i], 1.5 * Dt()) << "shot " << i;
}

// Jessi's close-up: from Adam's first look to the left she blushes after blushTimeLimit; a
// facing other than Left ends the blush and starts the count again, InTransition changes nothing.
TEST_F(L012ScenarioTest, JessiBlushesTenSecondsAfterALookLeftUntilAdamFacesElsewhere) {
    Load();
    auto* face = engine::FindObjectOfType<JessiController>(true);
    ASSERT_TRUE(face && face->spriteRenderer);
    auto sprite = [&] { return face->spriteRenderer->sprite(); };
    StepSeconds(12.0);
    EXPECT_FALSE(face->isBlushing) << "no look to the left yet";
    adam->SetView(-40.0f, 0.0f);
    ASSERT_EQ(model->FacingDirection.Value(), EFacingDirection::Left);
    StepSeconds(9.9);
    EXPECT_FALSE(face->isBlushing);
    StepSeconds(0.2);
    EXPECT_TRUE(face->isBlushing);
    EXPECT_EQ(sprite(), face->blushSprite);
    Send(Command::ChangeFacingDirectionCommand(EFacingDirection::InTransition));
    EXPECT_TRUE(face->isBlushing) << "a view in transition keeps the blush";
    adam->SetView(0.0f, 0.0f);
    ASSERT_EQ(model->FacingDirection.Value(), EFacingDirection::Front);
    EXPECT_FALSE(face->isBlushing);
    EXPECT_EQ(sprite(), face->defaultSprite);
    // The count starts again from the front facing, even without a new look to the left.
    StepSeconds(9.9);
    EXPECT_FALSE(face->isBlushing);
    StepSeconds(0.2);
    EXPECT_TRUE(face->isBlushing);
}

TEST_F(L012ScenarioTest, ASecondPlayStartsFromAFreshModel) {
    Load();
    Send(Command::ChangeGameModeCommand(EGameMode::Shooter));
    adam->SetView(-40.0f, 0.0f);
    Load();
    EXPECT_EQ(model->GameMode.Value(), EGameMode::KeepGoal);
    EXPECT_EQ(model->FacingDirection.Value(), EFacingDirection::Front);
    EXPECT_TRUE(model->CanCatchTheBall.Value());
}

}  // namespace

namespace {

// Looking straight ahead, the two clouds the player looks for (the gun to point at, the special
// cloud to stare at) lie whole in the field camera's picture and below its top quarter, where the
// level's title and the sticker bar hang.
TEST_F(L012ScenarioTest, TheCloudsToLookForShowBelowTheTitleAndTheStickerBar) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    e.step(2);
    engine::Camera* field = adam->sceneRtCameraMain.get();
    ASSERT_NE(field, nullptr);
    for (const char* name : {"CloudGun", "Puff"}) {
        auto* object = engine::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* picture = object->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr) << name;
        // The picture's corners, in the viewport of the field camera.
        const engine::Vector3 half = picture->sprite()->bounds().size() * 0.5f;
        float left = 2, right = -2, bottom = 2, top = -2;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const engine::Vector3 corner = object->transform().TransformPoint({sx * half.x, sy * half.y, 0});
                const engine::Vector3 v = field->WorldToViewportPoint(corner);
                EXPECT_GT(v.z, 0) << name << " is in front of the eyes";
                left = std::min(left, v.x), right = std::max(right, v.x), bottom = std::min(bottom, v.y), top = std::max(top, v.y);
            }
        EXPECT_TRUE(left >= 0 && right <= 1 && bottom >= 0 && top <= 1) << name << " lies in the picture: x " << left << " to " << right
                                                                        << ", y " << bottom << " to " << top;
        EXPECT_LT(top, 0.75f) << name << " reaches into the band of the title and the sticker bar";
    }
}

}  // namespace
