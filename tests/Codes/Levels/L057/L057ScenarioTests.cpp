// Level "L057" played headless and seeded: the catching trigger, the night clock's resets, the
// bullets, the aim and the fire cooldown, the bubbles' outlines and bursts, the patrols, the rifle
// and its cart, the waves' draw, the corpses and a second play of the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L057/Container/Interaction/DreamInteractables.h"
#include "Codes/Levels/L057/Container/ViewController/DreamControllers.h"
#include "Codes/Levels/L057/Container/ZombieDreamContainer.h"
#include "Codes/Levels/L057/L057LevelFlow.h"
#include "Codes/Levels/L057/ZombieDreamMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/navigation/NavObstacle2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Codes::Levels::L057;
using namespace Codes::Levels::L057::Container;
using namespace Codes::Levels::L057::Container::ViewController;
using namespace Codes::Levels::L057::Container::Interaction;
using Codes::FlowMachine::StateMachineDefaultDefines;
using Codes::Modules::InteractableSystem::Actors::InteractableActor;

// ---- plain rules

// A wave draws WaveSize different spawn points, or every point when there are fewer (the draw
// never ends without that bound).
TEST(L057Rules, AWaveDrawsDifferentPointsAndAtMostAsManyAsThereAre) {
    // The expected size is the smaller of the number of points and 3: 2 points give a wave of 2,
    // and 6 points a wave of 3. No points must give an empty wave, not a wait for a point that
    // cannot come.
    struct Case {
        int points;
        size_t drawn;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{6, 3}}) {
        // One good draw proves little about a random choice, so each case is drawn twenty times to
        // give a repeat or an index out of range a chance to show.
        for (int pass = 0; pass < 20; ++pass) {
            const std::vector<int> wave = ZombieSpawnerController::DrawWave(c.points);
            ASSERT_EQ(wave.size(), c.drawn) << c.points << " points";
            // A set drops duplicates, so its size equals the wave's just when no index was drawn
            // twice; for an empty wave both sizes are 0.
            EXPECT_EQ(std::set<int>(wave.begin(), wave.end()).size(), wave.size()) << "repeats in a wave of " << c.points;
            for (int i : wave) EXPECT_TRUE(i >= 0 && i < c.points);
        }
    }
}

// ---- the level

class L057ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // ASSERT_TRUE needs a function that returns void, so the flow is handed on through the member
    // instead of as a result. A second call in the same test starts the level again and points
    // flow at the new one.
    void Load() {
        LoadLevel("L057");
        flow = &Find<L057LevelFlow>();
        ASSERT_TRUE(StepUntil([this] { return flow->IsInState(StateMachineDefaultDefines::Interaction); }, 3.0));
    }
    GameState State() const { return CurrentGameState(); }
    // Sends the change as a command through the level's container. Both steps, Busy and then FPS,
    // are done when this returns, so a test can check the state without stepping the level first.
    void ToFps() {
        Command::GameStateChangeCommand command(GameState::FPS);
        ZombieDreamContainer::Container()->SendCommand(command);
    }
    // Counts the logged lines that contain the fragment, so a test can tell one occurrence from
    // two, or find that a refused action added none.
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }
    // Null until Load has run; it belongs to the level loaded last.
    L057LevelFlow* flow = nullptr;
};

TEST_F(L057ScenarioTest, AChangeToFpsIsBusyThenFpsInOneCallAndSplitsTheFrameASecondLater) {
    Load();
    std::vector<GameState> heard;
    engine::GameObject& listener = engine::GameObject::Create("Listener");
    // The expected list starts with Normal, the state at the time of subscribing, so this has to
    // come before the change to FPS.
    ZombieDreamContainer::LiveModel()->CurrentState.Subscribe(listener, [&](GameState s) { heard.push_back(s); });
    ToFps();
    // No step lies between the command and this check, so a change put off to the next frame would
    // be missing from the list.
    EXPECT_EQ(heard, (std::vector<GameState>{GameState::Normal, GameState::Busy, GameState::FPS}));
    // The two steps bracket the second: nothing may be logged at 0.9 s, and the split must be
    // there at 1.1 s.
    StepSeconds(0.9);
    EXPECT_FALSE(Logged("the frame splits for the shooting view"));
    StepSeconds(0.2);
    EXPECT_TRUE(Logged("the frame splits for the shooting view"));
}

TEST_F(L057ScenarioTest, TwoZombiesInTheCatchingTriggerInOneStepMakeOneCatch) {
    Load();
    ToFps();
    auto& spawner = Find<ZombieSpawnerController>();
    // The handler is called directly, so no physics contact is needed, and an object with nothing
    // but a box collider is enough to set off the catch.
    auto& hit = engine::GameObject::Create("AnyCollider").AddComponent<engine::BoxCollider2D>();
    spawner.OnZombieReachedTarget(hit);
    // No time passes between the two calls. The first has already set Busy, and that state is what
    // makes the second do nothing.
    spawner.OnZombieReachedTarget(hit);
    EXPECT_EQ(State(), GameState::Busy);
    EXPECT_EQ(Count("Adam is caught (catch type 2)"), 1u);
    // The restart must fall between 3.9 s and 4.1 s after the catch; until then the level stays in
    // Busy.
    StepSeconds(3.9);
    EXPECT_EQ(State(), GameState::Busy);
    StepSeconds(0.2);
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_EQ(Count("the dream starts over"), 1u);
    // In Normal (and Busy) a zombie in the trigger does nothing.
    spawner.OnZombieReachedTarget(hit);
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_EQ(Count("Adam is caught"), 1u);
}

TEST_F(L057ScenarioTest, TheNightClockFollowsPlayAndEachResetSetsItBack) {
    Load();
    auto& clock = Find<WaitTillDawnController>();
    // The fraction is the timer over 120 s, held between 0 and 1, and the sun climbs 9 units from
    // 12 with it: 60 s gives 0.5 and a height of 12 + 4.5 = 16.5. The timers -1 and 130 check the
    // two ends, where the fraction stays at 0 and 1.
    struct Case {
        float timer;
        float fraction;
        float sunY;
    };
    for (const Case& c : {Case{-1.0f, 0.0f, 12.0f}, Case{0.0f, 0.0f, 12.0f}, Case{60.0f, 0.5f, 16.5f}, Case{120.0f, 1.0f, 21.0f},
                          Case{130.0f, 1.0f, 21.0f}}) {
        clock.timer = c.timer;
        // The loop steps no frames, so the colours and the sun are updated by hand, from the
        // fraction of the timer just set.
        clock.UpdateDawnColor(clock.NightFraction());
        EXPECT_FLOAT_EQ(clock.NightFraction(), c.fraction) << c.timer;
        EXPECT_NEAR(clock.sun->localPosition().y, c.sunY, 1e-4f) << c.timer;
        EXPECT_NEAR(clock.sun->localPosition().x, 0.23f, 1e-5f);
    }
    const engine::Color night = clock.skyGradient.Evaluate(0.0f);
    // A reset from a clock at 2 s: -1 s, the night's colours, and 121 s of play still to go.
    clock.timer = 2.0f;
    clock.OnGameReset();
    EXPECT_FLOAT_EQ(clock.timer, -1.0f);
    EXPECT_FLOAT_EQ(clock.NightFraction(), 0.0f);
    EXPECT_EQ(clock.needChangeColorSky->color(), night);
    // Busy time does not count.
    SetGameState(GameState::Busy);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(clock.timer, -1.0f);
    SetGameState(GameState::Normal);
    StepSeconds(1.0);
    // One second of Normal takes the clock from -1 to 0. The tolerance of 0.02 s is a little more
    // than one frame at 60 frames a second.
    EXPECT_NEAR(clock.timer, 0.0f, 0.02f);
    EXPECT_FALSE(clock.isDayTime);
}

TEST_F(L057ScenarioTest, ABulletPassesAPlainColliderAndStopsAtAnObstacleOrAZombie) {
    Load();
    ToFps();
    auto& fps = Find<FpsController>();
    auto& spawner = Find<ZombieSpawnerController>();
    enum class Kind { Plain, Obstacle, Zombie };
    for (Kind kind : {Kind::Plain, Kind::Obstacle, Kind::Zombie}) {
        // Each kind gets a bullet of its own, because one that has hit is retired and could not
        // show the next case.
        auto& bullet = engine::Instantiate(*fps.bulletTemplate, {0, 50, 0}, engine::Quaternion::identity());
        auto* attack = bullet.GetComponent<BulletAttack>();
        ASSERT_NE(attack, nullptr);
        attack->Act(55.0f, nullptr);
        StepSeconds(0.05);
        engine::GameObject* target = nullptr;
        ZombieController* zombie = nullptr;
        if (kind == Kind::Zombie) {
            auto& copy = engine::Instantiate(*spawner.zombieTemplate, spawner.zombieStageRoot.get(), false);
            zombie = copy.GetComponent<ZombieController>();
            zombie->Initialize({0, 60, 0}, nullptr);
            target = &copy;
        } else {
            target = &engine::GameObject::Create(kind == Kind::Plain ? "PlainCollider" : "Obstacle");
            target->AddComponent<engine::BoxCollider2D>();
            // Apart from its name, this component is all that sets the obstacle apart from the
            // plain collider, so it is what the stopping of the bullet is tested on.
            if (kind == Kind::Obstacle) target->AddComponent<engine::NavObstacle2D>();
        }
        // The hit is reported by hand, so it does not matter that the target may lie away from the
        // bullet's path.
        attack->OnHit(*target->GetComponent<engine::Collider2D>());
        const char* name = kind == Kind::Plain ? "plain" : kind == Kind::Obstacle ? "obstacle" : "zombie";
        EXPECT_EQ(attack->hasHit, kind != Kind::Plain) << name;
        EXPECT_EQ(attack->retired(), kind != Kind::Plain) << name;
        if (zombie) { EXPECT_FALSE(zombie->gameObject().activeSelf()) << "the zombie is hidden"; }
        // Read after the hit, so the comparison below covers just the 0.1 s that follow: a plain
        // collider must let the bullet gain more than one unit, and the others must leave it
        // exactly where it was.
        const float y = bullet.transform().position().y;
        StepSeconds(0.1);
        if (kind == Kind::Plain)
            EXPECT_GT(bullet.transform().position().y, y + 1.0f) << "the bullet flies on";
        else
            EXPECT_FLOAT_EQ(bullet.transform().position().y, y) << name << ": the bullet stops";
    }
}

TEST_F(L057ScenarioTest, ABulletThatMeetsNothingRetiresAfterTwoSecondsAndGoesTwoSecondsLater) {
    Load();
    // The level stays in Normal here, so the bullet's flight and its end are shown not to depend
    // on FPS.
    auto& fps = Find<FpsController>();
    auto& bullet = engine::Instantiate(*fps.bulletTemplate, {0, 200, 0}, engine::Quaternion::identity());
    auto* attack = bullet.GetComponent<BulletAttack>();
    attack->Act(55.0f, nullptr);
    // This reference turns null when the object is destroyed, which makes it fit for the last
    // check. The plain pointer in attack does not, so it must not be used after the final step.
    engine::Ref<engine::GameObject> alive(&bullet);
    StepSeconds(1.9);
    EXPECT_FALSE(attack->retired());
    StepSeconds(0.2);
    EXPECT_TRUE(attack->retired());
    // Retiring and hitting are separate: a bullet that ran out of time is retired with hasHit
    // still false, while one that struck something has both set.
    EXPECT_FALSE(attack->hasHit);
    StepSeconds(2.1);
    EXPECT_EQ(alive.get(), nullptr) << "destroyed 2 s after it retired";
}

TEST_F(L057ScenarioTest, TheAimStopsAtEightyDegreesAndTheGunFiresTwiceASecondAtMost) {
    Load();
    auto& fps = Find<FpsController>();
    // Outside FPS nothing fires.
    fps.Fire();
    EXPECT_FALSE(Logged("the gun fires"));
    ToFps();
    // Right turns the aim toward negative angles and Left toward positive ones.
    fps.OnStartPerformRight(true);
    StepSeconds(2.5);
    EXPECT_FLOAT_EQ(fps.aimAngle, -80.0f);
    // Left is pressed while Right is still held, and the later press wins. Releasing Right
    // afterwards must not clear a turn that now belongs to Left.
    fps.OnStartPerformLeft(true);
    fps.OnStartPerformRight(false);
    EXPECT_EQ(fps.turnDirection, FPSDirection::Left) << "releasing Right while Left is held keeps turning left";
    // The aim has to cross from -80 to 80 degrees, so these 4 s are enough only at 40 degrees a
    // second or more.
    StepSeconds(4.0);
    EXPECT_FLOAT_EQ(fps.aimAngle, 80.0f);
    fps.OnStartPerformLeft(false);
    EXPECT_EQ(fps.turnDirection, FPSDirection::None);
    fps.Fire();
    fps.Fire();
    EXPECT_EQ(Count("the gun fires"), 1u);
    // The shot tried at 0.45 s is refused and the one at 0.55 s goes off. This also shows that a
    // refused shot does not start the cooldown again, or the second would be refused too.
    StepSeconds(0.45);
    fps.Fire();
    EXPECT_EQ(Count("the gun fires"), 1u);
    StepSeconds(0.1);
    fps.Fire();
    EXPECT_EQ(Count("the gun fires"), 2u);
    // A reset puts the gun straight up again but keeps the turn held.
    fps.OnStartPerformRight(true);
    fps.OnGameReset();
    EXPECT_FLOAT_EQ(fps.aimAngle, 0.0f);
    // The last shot was fired just before, with no step in between, so it is the reset that ends
    // the cooldown.
    EXPECT_TRUE(fps.canFire);
    EXPECT_EQ(fps.turnDirection, FPSDirection::Right);
}

TEST_F(L057ScenarioTest, OutlinesFollowTheirBubblesAndAVanishedOneLeavesNoRing) {
    Load();
    auto& bubble = *flow->normalMovieDreamBubble;
    auto& main = *bubble.subBubblesMain[0];
    auto& outline = *bubble.subBubblesOutline[0];
    // The outline is 0.3 larger than its bubble on each axis: 2, 3, 1 becomes 2.3, 3.3, 1.3, and
    // an x of -1 becomes -0.7. An x of exactly 0 is the exception and sets all three axes to 0,
    // even with y at 3; adding 0.3 there would leave a ring round a bubble that is gone.
    struct Case {
        engine::Vector3 scale;
        engine::Vector3 outlineScale;
    };
    for (const Case& c : {Case{{2, 3, 1}, {2.3f, 3.3f, 1.3f}}, Case{{0, 3, 1}, {0, 0, 0}}, Case{{-1, 1, 1}, {-0.7f, 1.3f, 1.3f}}}) {
        main.SetLocalScale(c.scale);
        main.SetLocalPosition({1, 2, 0});
        bubble.SyncOutlines();
        EXPECT_EQ(outline.localPosition(), (engine::Vector3{1, 2, 0}));
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(outline.localScale()[axis], c.outlineScale[axis], 1e-5f) << c.scale.x;
    }
}

// Mismatched lists: the error line, and the bubble neither bursts on a catch nor joins the flow;
// it still glues the one pair it has.
TEST_F(L057ScenarioTest, ABubbleWithMismatchedListsSaysSoAndStaysInert) {
    Load();
    auto& root = engine::GameObject::Create("OddBubble");
    auto& mainA = engine::GameObject::Create("OddMainA", &root.transform());
    auto& mainB = engine::GameObject::Create("OddMainB", &root.transform());
    auto& outline = engine::GameObject::Create("OddOutline", &root.transform());
    mainA.transform().SetLocalPosition({2, 0, 0});
    mainA.transform().SetLocalScale({4, 4, 4});
    auto& bubble = root.AddComponent<DreamBubbleControl>();
    // The lists are filled before the next step, so the first frame already meets two bubbles and
    // one outline.
    bubble.subBubblesMain = {&mainA.transform(), &mainB.transform()};
    bubble.subBubblesOutline = {&outline.transform()};
    StepSeconds(0.05);
    // The count must be exactly 1 after several frames, so the mismatch is reported once and not
    // again on each frame.
    EXPECT_EQ(std::count_if(Errors().begin(), Errors().end(),
                            [](const std::string& line) { return line.find("ERROR: Bubble Main and Bubble Outline are not the same size!") != std::string::npos; }),
              1);
    EXPECT_TRUE(bubble.startPositions().empty());
    Command::CaughtAdamCommand caught(1);
    ZombieDreamContainer::Container()->SendCommand(caught);
    StepSeconds(1.0);
    EXPECT_EQ(mainA.transform().localScale(), (engine::Vector3{4, 4, 4})) << "no burst";
    // The glue adds the usual 0.3, here 4 + 0.3 = 4.3, which shows that the outlines are still
    // synced although the burst is refused.
    EXPECT_NEAR(outline.transform().localScale().x, 4.3f, 1e-5f) << "the pair it has is still glued";
}

TEST_F(L057ScenarioTest, ABurstFliesEachBubbleEightToNineteenUnitsOutInTwoAndAHalfSecondsAndAResetKillsIt) {
    Load();
    auto& bubble = *flow->normalMovieDreamBubble;
    // This is a copy, so the comparisons below do not depend on what the bubble does with its own
    // list.
    const auto starts = bubble.startPositions();
    bubble.ShrinkAndExplode();
    StepSeconds(1.0);
    // A reset in mid-burst: every bubble back at its start, and the killed tweens move nothing more.
    bubble.ResetBubble();
    // The burst began 1 s before the reset, so these 2 s run past its end at 2.5 s. A tween that
    // survived the reset would have moved or shrunk a bubble by then.
    StepSeconds(2.0);
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(bubble.subBubblesMain[i]->localPosition(), starts[i]);
    EXPECT_EQ(bubble.subBubblesMain[0]->localScale().x, 12.0f);
    bubble.ShrinkAndExplode();
    // The checks at 2.4 s and 2.6 s enclose the end of the burst. It starts from the reset bubble,
    // so it also shows that a burst can be played again after one was cut short.
    StepSeconds(2.4);
    EXPECT_GT(bubble.subBubblesMain[0]->localScale().x, 0.0f) << "still bursting at 2.4 s";
    StepSeconds(0.2);
    for (size_t i = 0; i < starts.size(); ++i) {
        auto& main = *bubble.subBubblesMain[i];
        EXPECT_EQ(main.localScale().x, 0.0f) << i;
        EXPECT_EQ(bubble.subBubblesOutline[i]->localScale().x, 0.0f) << i;
        const float moved = (main.localPosition() - starts[i]).magnitude();
        // A bubble that starts at the origin has no outward direction to fly in, so it must shrink
        // without moving; the limits of 8 and 19 units hold for the others.
        if (starts[i].magnitude() <= 0.00001f) {
            EXPECT_EQ(moved, 0.0f) << "the centre bubble vanishes in place";
        } else {
            EXPECT_GE(moved, 8.0f - 1e-3f) << i;
            EXPECT_LE(moved, 19.0f + 1e-3f) << i;
        }
    }
}

TEST_F(L057ScenarioTest, AZeroLengthPatrolWalkFacesLeftAndDrawsAgainNextFrame) {
    Load();
    auto& noise = Find<MakeNoiseController>();
    auto& patrol = *noise.zombieRightPatrol;
    // Faced right first, so that facing left afterwards can only come from the new walk.
    patrol.SetFacing(true);
    auto& spot = engine::GameObject::Create("HerePoint");
    spot.transform().SetPosition(patrol.transform().position());
    // With the patrol's own position as the one point to choose, each draw gives a walk of length
    // zero.
    patrol.patrolPoints = {&spot.transform()};
    const engine::Vector3 at = patrol.transform().position();
    patrol.MoveToNextPoint();
    EXPECT_FALSE(patrol.facingRight());
    // Each new draw faces it again: turned right by hand, it faces left once more a few frames on.
    patrol.SetFacing(true);
    StepSeconds(3.0 / 60.0);
    EXPECT_FALSE(patrol.facingRight()) << "a new walk is drawn on the frame after the arrival";
    EXPECT_EQ(patrol.transform().position(), at);
    patrol.Stop();
    patrol.SetFacing(true);
    // Twelve frames at 60 a second, where three were enough above for a new walk to turn the
    // patrol left.
    StepSeconds(0.2);
    EXPECT_TRUE(patrol.facingRight()) << "Stop cancels the wait: nothing is drawn any more";
    EXPECT_EQ(patrol.transform().position(), at);
}

TEST_F(L057ScenarioTest, TheNoiseRunsThePatrolsToItAndTheResetPutsThemBack) {
    Load();
    auto& noise = Find<MakeNoiseController>();
    auto& left = *noise.zombieLeftPatrol;
    auto& right = *noise.zombieRightPatrol;
    // Their places on the first frame (the scene's).
    const engine::Vector3 leftStart{-8.0f, -3.5f, 0}, rightStart{10.0f, -3.5f, 0};
    // Gives the patrols time to walk away from their places, so that the reset has something to
    // put back.
    StepSeconds(1.0);
    noise.OnPileStepped(*noise.piles[0]);
    EXPECT_EQ(State(), GameState::Busy);
    EXPECT_TRUE(Logged("a Woodpile noise"));
    EXPECT_TRUE(Logged("Adam is caught (catch type 1)"));
    // The target is left of both: both face left.
    EXPECT_FALSE(left.facingRight());
    EXPECT_FALSE(right.facingRight());
    const float x = right.transform().position().x;
    // Checked at 0.45 s, when the patrol must still stand at x, and again at 0.95 s, when it must
    // have moved left.
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(right.transform().position().x, x) << "the run starts 0.5 s after the noise";
    StepSeconds(0.5);
    EXPECT_LT(right.transform().position().x, x);
    // Set by hand, so the scale of 1 found after the restart has to come from the reset. The 3.2 s
    // allowed below put the restart at most 4.15 s after the noise.
    left.transform().SetLocalScale({2, 2, 2});
    ASSERT_TRUE(StepUntil([this] { return Logged("the dream starts over"); }, 3.2));
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_EQ(left.transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_NEAR((left.transform().position() - leftStart).magnitude(), 0.0f, 0.05f);
    EXPECT_NEAR((right.transform().position() - rightStart).magnitude(), 0.0f, 0.05f);
    EXPECT_FALSE(noise.hamburger->gameObject().activeSelf());
    EXPECT_TRUE(noise.rifle->gameObject().activeSelf());
}

TEST_F(L057ScenarioTest, TheRifleTurnsAwayNoActorAndOneOnAdamsOwnObjectAndItsWheelsTurnOnlyInFps) {
    Load();
    auto& rifle = Find<RifleInteractable>();
    auto& adam = Find<ZombieDreamMainActorController>();
    // The same empty hit goes into all three calls, so the actor passed with it is what makes the
    // difference.
    engine::RaycastHit2D hit{};
    rifle.InteractWith(hit, nullptr);
    EXPECT_EQ(State(), GameState::Normal);
    // An actor on the object that carries the main actor is turned away: with that layout the
    // shooting view could never be reached.
    auto& onAdam = adam.gameObject().AddComponent<InteractableActor>();
    rifle.InteractWith(hit, &onAdam);
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_FALSE(rifle.adamInCart->gameObject().activeSelf());
    // The wheels stand still outside FPS.
    StepSeconds(0.5);
    EXPECT_NEAR(rifle.wheelLeft->localEulerAngles().z, 0.0f, 1e-3f);
    // The scene's layout: Adam's reach on a child object of his own.
    auto* reach = adam.interactableActor.get();
    ASSERT_NE(reach, nullptr);
    ASSERT_NE(&reach->gameObject(), &adam.gameObject());
    // Read before the ride moves the cart, as the place ResetCart must return it to.
    const float cartX = rifle.cartPivot->localPosition().x;
    rifle.InteractWith(hit, reach);
    EXPECT_EQ(State(), GameState::FPS);
    EXPECT_TRUE(rifle.adamInCart->gameObject().activeSelf());
    StepSeconds(0.2);
    const float turned = rifle.wheelLeft->localEulerAngles().z;
    // The angle may be read as just under 360 when the wheel turns the other way, so the shorter
    // way round is measured: 350 counts as 10 degrees.
    EXPECT_GT(std::min(turned, 360.0f - turned), 1.0f) << "the wheels turn in FPS";
    StepSeconds(1.5);
    EXPECT_NEAR(rifle.cartPivot->localPosition().x, rifle.cartTargetX, 1e-3f);
    // Called while the state is still FPS. The checks follow without a step, before the wheels can
    // turn on from their reset angle.
    rifle.ResetCart();
    EXPECT_FLOAT_EQ(rifle.cartPivot->localPosition().x, cartX);
    EXPECT_NEAR(rifle.wheelLeft->localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_FALSE(rifle.adamInCart->gameObject().activeSelf());
}

TEST_F(L057ScenarioTest, AShotZombieBreaksIntoTheCorpseGroupOfItsSkinWithItsTint) {
    Load();
    auto& spawner = Find<ZombieSpawnerController>();
    for (int skin = 0; skin < 3; ++skin) {
        auto& copy = engine::Instantiate(*spawner.zombieTemplate, spawner.zombieStageRoot.get(), false);
        auto* zombie = copy.GetComponent<ZombieController>();
        zombie->Initialize({0, 40, 0}, nullptr);
        // Set after Initialize, so that nothing done there can replace the skin under test.
        zombie->skinIndex = skin;
        // The three channels differ, so the check of green against 0.25 would notice a tint that
        // was left out or had its channels swapped.
        zombie->renderers.front()->material()->SetVector(WaitTillDawnController::TintPropertyId, {0.5f, 0.25f, 0.75f, 1});
        // Fetched before the death, because the corpse then moves out from under the zombie and is
        // checked at its new parent.
        auto* corpse = zombie->corpseBreak.get();
        ASSERT_NE(corpse, nullptr);
        zombie->OnDead();
        EXPECT_FALSE(copy.activeSelf());
        EXPECT_NE(corpse->transform().parent(), &copy.transform()) << "the corpse leaves the hidden zombie";
        for (int g = 0; g < 3; ++g) EXPECT_EQ(corpse->corpseGroups[g]->gameObject().activeSelf(), g == skin) << skin << " " << g;
        auto* piece = corpse->corpseGroups[skin]->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
        EXPECT_NEAR(piece->color().g, 0.25f, 1e-5f) << "the corpse takes the zombie's tint";
    }
}

// Adam walks only in Normal, stands in Busy and is not drawn in FPS; a reset puts him back where
// he started, drawn again, before Normal gives him his input back.
TEST_F(L057ScenarioTest, AdamWalksOnlyInNormalIsHiddenOnlyInFpsAndAResetPutsHimBack) {
    Load();
    auto& adam = Find<ZombieDreamMainActorController>();
    auto* input = adam.GetInputController();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(adam.adamMesh.get(), nullptr);
    EXPECT_TRUE(input->IsInGameInputEnabled()) << "Normal right after set-up";
    const engine::Vector3 start = adam.transform().localPosition();
    // Moves him three units off his start, so that the reset has a distance to undo.
    adam.transform().SetLocalPosition(start + engine::Vector3{3, 0, 0});
    struct Case {
        GameState state;
        bool input;
        bool drawn;
    };
    // The order matters. Busy leaves the drawing as it finds it: after Normal he is still drawn,
    // and after FPS he is still hidden. The last case also leaves him hidden for the reset below
    // to show again.
    for (const Case& c : {Case{GameState::Busy, false, true}, Case{GameState::FPS, false, false}, Case{GameState::Busy, false, false}}) {
        SetGameState(c.state);
        EXPECT_EQ(input->IsInGameInputEnabled(), c.input) << static_cast<int>(c.state);
        EXPECT_EQ(adam.adamMesh->enabled(), c.drawn) << static_cast<int>(c.state);
    }
    Command::GameResetCommand reset;
    ZombieDreamContainer::Container()->SendCommand(reset);
    EXPECT_EQ(adam.transform().localPosition(), start);
    EXPECT_TRUE(adam.adamMesh->enabled());
    EXPECT_FALSE(input->IsInGameInputEnabled()) << "still Busy";
    SetGameState(GameState::Normal);
    EXPECT_TRUE(input->IsInGameInputEnabled());
}

TEST_F(L057ScenarioTest, ASecondPlayStartsInNormal) {
    Load();
    ToFps();
    // Makes sure that the first play really is left in FPS, with Adam hidden, since otherwise the
    // second Load would have nothing to clear.
    ASSERT_EQ(State(), GameState::FPS);
    Load();
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_TRUE(Find<ZombieDreamMainActorController>().adamMesh->enabled());
}

}  // namespace
