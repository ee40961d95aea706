// Level "L096" played headless: the cameras by state and by jet-pack change (a short flight
// leaves the stair-lift camera live), the crash's one shake ending at rest, the chair's single
// stop, proportional resume and a ride of no length, the head's tilt table, the flight's clamps
// and flame, a take-off cut short by an early hit, the spawn interval's ramp and the spawn
// chances under a seed, the look-up timer, the take-off's skins and the hand bob.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Codes/Levels/L096/Container/DownStairsContainer.h"
#include "Codes/Levels/L096/Container/ViewController/JetPackControllers.h"
#include "Codes/Levels/L096/Container/ViewController/MovingChairController.h"
#include "Codes/Levels/L096/L096LevelFlow.h"
#include "Codes/Levels/L096/LookAtPointMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L096;
using namespace Codes::Levels::L096::Container::ViewController;
using Container::DownStairsContainer;

// SetJetPack writes the live model and so skips the command a planet sends. Only the crash test
// goes through that command, because there the second send matters.
class L096ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // A failed ASSERT in a helper leaves only the helper, so a test whose level never reaches
    // "Interaction" within 4 s still runs on, with the failure recorded.
    void Load() {
        LoadLevel("L096");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    }
    // Needs a loaded level, since the model is the one the running container holds.
    static void SetJetPack(bool on) { DownStairsContainer::LiveModel()->IsJetPackOn.SetValue(on); }
    // Gives "none" for a missing camera, so a comparison fails with a readable name instead of
    // following a null pointer.
    std::string LiveCamera() {
        auto* camera = Find<L096LevelFlow>().LiveCamera();
        return camera ? camera->gameObject().name() : "none";
    }
    // Tells one log line from two, which Logged cannot do since it only answers whether a line is
    // there.
    size_t Count(const std::string& line) const { return LinesWith(line).size(); }
};

TEST_F(L096ScenarioTest, CamerasFollowTheStatesAndTheJetPackAfterTheirDelays) {
    LoadLevel("L096");
    EXPECT_EQ(LiveCamera(), "IntroCamera") << "the value the model holds at Entry switches nothing";
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    StepSeconds(0.05);
    EXPECT_EQ(LiveCamera(), "StairLiftCamera");
    SetJetPack(true);
    // The waits stand on both sides of each delay. The switch to the jet-pack camera must fall
    // between 1.4 and 1.6 s after take-off, the way back between 0.9 and 1.1 s after the flight.
    StepSeconds(1.4);
    EXPECT_EQ(LiveCamera(), "StairLiftCamera");
    StepSeconds(0.2);
    EXPECT_EQ(LiveCamera(), "JetPackCamera");
    SetJetPack(false);
    StepSeconds(0.9);
    EXPECT_EQ(LiveCamera(), "JetPackCamera");
    StepSeconds(0.2);
    EXPECT_EQ(LiveCamera(), "StairLiftCamera");
    // A change during "End" still switches after its delay.
    Flow()->TriggerState("End");
    // The state's own camera goes live within a few frames. Only a change of the jet pack waits.
    StepSeconds(0.05);
    EXPECT_EQ(LiveCamera(), "EndCamera");
    SetJetPack(true);
    StepSeconds(1.6);
    EXPECT_EQ(LiveCamera(), "JetPackCamera");
}

TEST_F(L096ScenarioTest, AFlightShorterThanTheCameraDelayLeavesTheStairLiftCameraLive) {
    Load();
    SetJetPack(true);
    StepSeconds(0.3);
    SetJetPack(false);
    // The flight lasted 0.3 s, well under the camera's delay of at least 1.4 s. Two more seconds
    // carry the test past the moment at which the take-off's timer would have fired.
    StepSeconds(2.0);
    EXPECT_EQ(LiveCamera(), "StairLiftCamera") << "the jet-pack camera's timer outlived its flight";
}

TEST_F(L096ScenarioTest, TheCrashShakesOnceAndEndsExactlyAtRest) {
    Load();
    auto& shake = Find<CameraShakeController>();
    // Taken before the flight and compared without a tolerance at the end, so a shake that stops
    // even slightly off its starting point fails.
    const engine::Vector3 rest = shake.transform().localPosition();
    SetJetPack(true);
    StepSeconds(0.5);
    EXPECT_EQ(Count("CameraShakeController: the view shakes"), 0u) << "taking off shakes nothing";
    // The planet's command: the first switches the jet pack off, the second changes nothing.
    auto& planets = Find<PlanetGroupController>();
    planets.SendWhileLive(Container::Command::ChangeJetPackCommand(false));
    StepSeconds(0.2);
    EXPECT_NE(shake.transform().localPosition(), rest) << "mid-shake";
    // Sent 0.2 s into the shake, while the view is still displaced. The flag is already false, so
    // the model has no change to report, and the count of one below shows that no second shake
    // began.
    planets.SendWhileLive(Container::Command::ChangeJetPackCommand(false));
    StepSeconds(0.5);
    EXPECT_EQ(Count("CameraShakeController: the view shakes"), 1u);
    EXPECT_EQ(shake.transform().localPosition(), rest);
}

// Arriving from the page before, the cameras' group slides in from the side while the level
// starts; the crash's shake still comes to rest where the group rests in play.
TEST_F(L096ScenarioTest, AfterThePageTurnTheShakeEndsWhereTheCamerasRest) {
    LoadLevel("L089");
    // The transition data is a member of LevelFlowBase, so the flow is cast to it first. A null
    // from the cast or empty data ends the test before the page turn.
    auto* from = dynamic_cast<Codes::FlowMachine::LevelFlowBase*>(Flow());
    ASSERT_TRUE(from && from->mangaTransitionData);
    StepSeconds(1.0);
    // Forget lets the transition run without being awaited, and the stepping below carries it
    // forward.
    Codes::Modules::Transition::LevelTransitionManager::Instance()->TransitLevel("L089", "L096", from->mangaTransitionData).Forget();
    // Neither object exists while the old level is still up, so both are looked up again on each
    // try, and the && keeps IsInState from being called on a null flow.
    ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<CameraShakeController>() && engine::FindObjectOfType<L096LevelFlow>() &&
                                      engine::FindObjectOfType<L096LevelFlow>()->IsInState("Interaction"); },
                          20.0));
    auto& shake = Find<CameraShakeController>();
    auto* live = engine::FindObjectOfType<L096LevelFlow>()->LiveCamera();
    ASSERT_TRUE(live);
    // Two positions are kept: the shaken group's local one and the live camera's world one. The
    // second also catches a shift that comes from a parent of the group.
    const engine::Vector3 resting = shake.transform().localPosition(), view = live->transform().position();
    EXPECT_EQ(shake.restLocalPosition, resting) << "the rest was taken mid-slide";
    SetJetPack(true);
    StepSeconds(0.5);
    SetJetPack(false);
    StepSeconds(1.0);
    EXPECT_EQ(shake.transform().localPosition(), resting);
    EXPECT_EQ(live->transform().position(), view) << "the crash moved the view for good";
}

// Follows one ride through a halt by flight, a resume, the timed stop and the arrival, so each
// part starts from where the part before left the chair.
TEST_F(L096ScenarioTest, TheChairStopsOnceAndResumesForItsShareOfTheRide) {
    Load();
    auto& chair = Find<MovingChairController>();
    const engine::Vector3 end = chair.chairEndPos->localPosition();
    // Distance in x and y only, so a difference in depth does not count towards the ride's length.
    const auto planar = [](const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const float d0 = planar(chair.startLocalPosition, end);
    // A halt a quarter down: the rest takes three quarters of the duration.
    StepSeconds(13.0);
    SetJetPack(true);
    StepSeconds(0.5);
    EXPECT_FALSE(chair.IsMoving());
    const engine::Vector3 halted = chair.chairLocator->localPosition();
    StepSeconds(1.0);
    EXPECT_EQ(chair.chairLocator->localPosition(), halted) << "the chair waits during the flight";
    SetJetPack(false);
    // The way left divided by the whole way. Scaling the duration by the same share keeps the
    // average pace: 0.75 of the way in 0.75 of the time.
    const float share = planar(halted, end) / d0;
    EXPECT_NEAR(share, 0.75f, 0.01f);
    // The expected text is built from the measured share and not from 0.75, because a share that
    // is off by up to 0.01 could change the printed tenth of a second.
    EXPECT_TRUE(Logged(engine::Format("the chair rides on for {0:F1} s", share * chair.duration)));
    // MoveTo during a ride is ignored.
    chair.MoveTo(chair.startLocalPosition, 1.0f, 0.0f);
    ASSERT_TRUE(StepUntil([this] { return Logged("the chair stops"); }, 40.0));
    // The chair is found below stopY only after a step has carried it there, so it rests slightly
    // under the line. The next check limits that overshoot to 0.05.
    EXPECT_LT(chair.chairLocator->localPosition().y, chair.stopY);
    EXPECT_NEAR(chair.chairLocator->localPosition().y, chair.stopY, 0.05f);
    // The stop lasts 10 s: it still holds at 9.9 s and is over at 10.1 s.
    StepSeconds(9.9);
    EXPECT_TRUE(DownStairsContainer::LiveModel()->IsStopped.Value());
    StepSeconds(0.2);
    EXPECT_FALSE(DownStairsContainer::LiveModel()->IsStopped.Value());
    EXPECT_TRUE(Logged("the chair rides on for 30.0 s"));
    // For the whole last stretch the chair is below stopY, so height alone would stop it again.
    // The count of one below shows that the stop is used up after its first time.
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 31.0));
    EXPECT_EQ(Count("the chair stops"), 1u) << "the chair stops once";
    EXPECT_EQ(chair.chairLocator->localPosition(), end);
}

TEST_F(L096ScenarioTest, ARideOfNoLengthEndsAtOnce) {
    // The callback changes the built scene before its first frame, so the chair sets out with its
    // start and its end already equal.
    LoadLevel("L096", [] {
        auto* end = engine::GameObject::Find("StairLiftChairEnd");
        auto* chair = engine::GameObject::Find("StairLiftChair");
        ASSERT_TRUE(end && chair);
        end->transform().SetLocalPosition(chair->transform().localPosition());
    });
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 1.0)) << "the ride never ends";
    auto& chair = Find<MovingChairController>();
    const auto p = chair.chairLocator->localPosition();
    // With no way to go, a share of the ride would be 0 / 0, which is NaN and would spread into
    // the chair's position.
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    EXPECT_FALSE(chair.IsMoving());
}

TEST_F(L096ScenarioTest, TheHeadTiltsWithinItsRangeAndFlipsToTheLeft) {
    Load();
    auto& head = Find<AdamHeadViewController>();
    struct Case {
        engine::Vector2 d;
        float tilt;
    };
    // On the right the tilt is the direction's own angle: {1, 0.1} gives atan(0.1) = 5.7106
    // degrees, while 45 is cut to 14.8 and -45 to -13.5. On the left the angle is taken from the
    // left axis with its sign turned, so {-1, 1} comes to -45 and is cut to -13.5.
    const Case cases[] = {
        {{1, 0}, 0.0f},       {{1, 0.1f}, 5.7106f},  {{1, 1}, 14.8f},      {{1, -1}, -13.5f}, {{0, 1}, 14.8f},
        {{-1, 0.1f}, -5.7106f}, {{-1, 1}, -13.5f}, {{-1, -1}, 14.8f}, {{-1, -0.01f}, 14.8f},
    };
    for (const auto& c : cases) EXPECT_NEAR(head.TiltToward(c.d), c.tilt, 1e-3f) << c.d.x << " " << c.d.y;
    // The point on Adam's left flips the head; while the jet pack is on the head keeps its pose.
    auto& point = Find<LookAtPointMainActorController>();
    point.transform().SetPosition(head.transform().position() + engine::Vector3{-5, 0, 0});
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(head.transform().localScale().y, -1.0f);
    EXPECT_EQ(head.transform().localPosition(), head.mirroredLocalPosition);
    SetJetPack(true);
    point.transform().SetPosition(head.transform().position() + engine::Vector3{5, 0, 0});
    // The point now lies on the right, which would turn the head back if it still followed. The
    // unchanged scale and position show that the pose is held.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(head.transform().localScale().y, -1.0f);
    EXPECT_EQ(head.transform().localPosition(), head.mirroredLocalPosition);
}

TEST_F(L096ScenarioTest, TheFlightClampsSpeedAndHeightAndTheFlameFollowsTheSpeed) {
    Load();
    auto& jetPack = Find<JetPackController>();
    SetJetPack(true);
    // Before this line is logged the take-off still moves the flyer, so a press sent earlier would
    // not test the flight's own clamps.
    ASSERT_TRUE(StepUntil([this] { return Logged("the flight is the player's"); }, 4.0));
    EXPECT_TRUE(jetPack.gameInput->IsInGameInputEnabled());
    jetPack.OnStartPerformInteraction(true);
    // A press held for 3 s is long enough to reach both upper limits, so speed and height are
    // compared with the limits themselves.
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(jetPack.speed, jetPack.speedRange.Max);
    EXPECT_FLOAT_EQ(jetPack.transform().localPosition().y, jetPack.screenYRange.Max);
    EXPECT_TRUE(jetPack.fireParticle->isPlaying());
    jetPack.OnStartPerformInteraction(false);
    StepSeconds(0.5);
    EXPECT_LT(jetPack.speed, jetPack.speedRange.Max);
    // Whether the speed is still positive half a second after the release depends on the tuning,
    // so the flame is compared with the sign of the speed and not with a fixed value.
    EXPECT_EQ(jetPack.fireParticle->isPlaying(), jetPack.speed > 0.0f);
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(jetPack.speed, jetPack.speedRange.Min);
    EXPECT_FLOAT_EQ(jetPack.transform().localPosition().y, jetPack.screenYRange.Min);
    EXPECT_FALSE(jetPack.fireParticle->isPlaying());
    // A press stops a fall at once.
    jetPack.OnStartPerformInteraction(true);
    // No step lies between the press and this check, so the press itself must drop the falling
    // speed. Otherwise the lift would first have to work it off.
    EXPECT_FLOAT_EQ(jetPack.speed, 0.0f);
}

TEST_F(L096ScenarioTest, AnEarlyHitCancelsTheTakeOff) {
    Load();
    auto& jetPack = Find<JetPackController>();
    SetJetPack(true);
    // Half a second in, the take-off is still running, so its later steps are all waiting when the
    // flag goes back to false.
    StepSeconds(0.5);
    SetJetPack(false);
    // As long as the flight test allows the whole take-off, so a step that had survived the hit
    // would have shown itself by now.
    StepSeconds(4.0);
    EXPECT_FALSE(jetPack.gameInput->IsInGameInputEnabled()) << "the flight's input came on after the flight";
    EXPECT_FALSE(jetPack.fireParticle->isPlaying());
    EXPECT_LT(jetPack.transform().localPosition().y, jetPack.savedScreenYRange.Min) << "the flyer was put back in the band";
    EXPECT_FALSE(Logged("the flight is the player's"));
}

TEST_F(L096ScenarioTest, TheSpawnIntervalRampsDownToItsShortest) {
    Load();
    auto& planets = Find<PlanetGroupController>();
    EXPECT_FLOAT_EQ(planets.minTimeBetweenShootCheck, 1.0f) << "the level's start delivers false";
    // Play since the level's start may have moved the ramp's clock, so it is set to zero to make
    // the sums below exact.
    planets.rampTimer = 0.0f;
    planets.RampUpShooting(9.9f);
    EXPECT_FLOAT_EQ(planets.minTimeBetweenShootCheck, 1.0f) << "not yet 10 s";
    // 9.9 + 0.2 = 10.1 s passes the limit once: the interval falls from 1.0 to 0.9 and the clock
    // returns to 0, without carrying over the spare 0.1 s.
    planets.RampUpShooting(0.2f);
    EXPECT_FLOAT_EQ(planets.minTimeBetweenShootCheck, 0.9f);
    EXPECT_FLOAT_EQ(planets.rampTimer, 0.0f);
    // Each further stretch past 10 s lowers it by 0.1 until 0.3, where it stays.
    const float after[] = {0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.3f, 0.3f, 0.3f};
    for (float interval : after) {
        planets.RampUpShooting(10.01f);
        // The tolerance takes up the rounding of repeated subtractions of 0.1.
        EXPECT_NEAR(planets.minTimeBetweenShootCheck, interval, 1e-4f);
    }
    // The flight's end puts it back to 1 s but keeps the ramp's clock.
    planets.rampTimer = 6.0f;
    // On and off without a step between, so no time passes that could move the clock, and the
    // reset must come from the model's change alone.
    SetJetPack(true);
    SetJetPack(false);
    EXPECT_FLOAT_EQ(planets.minTimeBetweenShootCheck, 1.0f);
    EXPECT_FLOAT_EQ(planets.rampTimer, 6.0f);
}

TEST_F(L096ScenarioTest, SpawnChancesGrowPerMissAndSpawnsAlternateAroundThePoint) {
    Load();
    auto& planets = Find<PlanetGroupController>();
    // A fixed seed makes each run draw the same sequence.
    engine::Random::InitState(3);
    const float spawnY = planets.bulletSpawnPosition->position().y;
    int sinceSpawn = 0, spawns = 0;
    // The side is read before each test because a spawn flips startUp for the one after it.
    bool up = planets.startUp;
    for (int test = 0; test < 60; ++test) {
        const float before = planets.weightOfShoot;
        const size_t count = planets.bullets.size();
        // Called without stepping the level, so no planet flies off between tests and a longer
        // list can only mean a spawn.
        planets.TryShoot();
        ++sinceSpawn;
        if (planets.bullets.size() > count) {
            ++spawns;
            EXPECT_LE(sinceSpawn, 6) << "a spawn follows at most six tests after the last";
            sinceSpawn = 0;
            EXPECT_FLOAT_EQ(planets.weightOfShoot, planets.baseWeight);
            EXPECT_EQ(planets.spawnPos.y >= spawnY, up) << "spawn " << spawns;
            EXPECT_NE(planets.startUp, up);
            up = planets.startUp;
        } else {
            // Each miss adds perAddWeight and a spawn puts the weight back to baseWeight, which is
            // why a run of misses cannot go on for long.
            EXPECT_FLOAT_EQ(planets.weightOfShoot, before + planets.perAddWeight);
        }
    }
    // With at most six tests to a spawn, 60 tests give at least 10 spawns, so the limit of 8 does
    // not depend on the seed.
    EXPECT_GT(spawns, 8);
    planets.ClearBullets();
    StepSeconds(0.1);
    EXPECT_TRUE(planets.bullets.empty());
}

TEST_F(L096ScenarioTest, TheLookUpTimerRunsOnlyWhileLookingUpOnARidingChair) {
    Load();
    auto& actor = Find<LookAtPointMainActorController>();
    // The move stays in force until another one is sent, so this one call is a stick held up.
    actor.PerformMove({0, 1});
    StepSeconds(1.0);
    EXPECT_NEAR(actor.lookUpTimer, 1.0f, 0.05f);
    actor.PerformMove({0, 0});
    StepSeconds(0.05);
    EXPECT_FLOAT_EQ(actor.lookUpTimer, 0.0f) << "a released stick starts it again";
    DownStairsContainer::LiveModel()->IsStopped.SetValue(true);
    actor.PerformMove({0, 1});
    // Longer than the 2.2 s within which the timer runs out below, so a timer that ran on a
    // stopped chair would have started the flight.
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(actor.lookUpTimer, 0.0f);
    EXPECT_FALSE(DownStairsContainer::LiveModel()->IsJetPackOn.Value()) << "no daydream while the chair is stopped";
    DownStairsContainer::LiveModel()->IsStopped.SetValue(false);
    // The stick is still up from before, so clearing the stop is enough to let the timer run from
    // 0 to its limit.
    ASSERT_TRUE(StepUntil([] { return DownStairsContainer::LiveModel()->IsJetPackOn.Value(); }, 2.2));
    EXPECT_GT(actor.lookUpTimer, actor.lookUpTimerMax);
    // The take-off froze the timer and took the point's input; the flight's end gives it back 2 s
    // later with the bubble shown until it shrinks away.
    StepSeconds(0.5);
    const float frozen = actor.lookUpTimer;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(actor.lookUpTimer, frozen);
    SetJetPack(false);
    // Read without a step: the timer's reset and the bubble come with the change of the flag
    // itself.
    EXPECT_FLOAT_EQ(actor.lookUpTimer, 0.0f);
    EXPECT_EQ(actor.thinkingBubble->localScale(), (engine::Vector3{1, 1, 1}));
    // 1.9 s and then 0.2 s more enclose the 2 s wait. By 3.6 s after the flight the bubble must
    // have shrunk to nothing.
    StepSeconds(1.9);
    EXPECT_FALSE(Logged("the look point's input is back"));
    StepSeconds(0.2);
    EXPECT_TRUE(Logged("the look point's input is back"));
    StepSeconds(1.5);
    EXPECT_EQ(actor.thinkingBubble->localScale(), (engine::Vector3{0, 0, 0}));
}

TEST_F(L096ScenarioTest, TheTakeOffSwapsSkinsHidesAdamAndBringsHimBackOnTheChair) {
    Load();
    auto& actor = Find<LookAtPointMainActorController>();
    auto* spine = actor.adamSpine.get();
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->SkinName(), "Adam_Old_Chair");
    SetJetPack(true);
    // The skin and the flame change together with the flag, before any frame has passed.
    EXPECT_EQ(spine->SkinName(), "Adam_Old_Jetpack");
    EXPECT_TRUE(actor.fireParticle->isPlaying());
    StepSeconds(1.0);
    EXPECT_GT(spine->transform().localPosition().y, actor.spineRestLocalPosition.y + 1.0f) << "rising";
    // At 1.6 s Adam is already back at his resting place but hidden, so the jump down from the top
    // of the rise is not seen.
    StepSeconds(0.6);
    EXPECT_EQ(spine->transform().localPosition(), actor.spineRestLocalPosition);
    EXPECT_FALSE(actor.adamRenderer->enabled());
    EXPECT_FALSE(actor.fireParticle->isPlaying());
    // The jet pack stays on throughout this test, so it is the take-off's own sequence that shows
    // him again in the chair by 2.6 s, not the end of the flight.
    StepSeconds(1.0);
    EXPECT_TRUE(actor.adamRenderer->enabled());
    EXPECT_EQ(spine->SkinName(), "Adam_Old_Chair");
}

TEST_F(L096ScenarioTest, APressDuringTheHandBobIsIgnored) {
    Load();
    auto& actor = Find<LookAtPointMainActorController>();
    auto& hand = actor.handOverride->transform();
    actor.PerformInteraction(true);
    StepSeconds(0.1);
    EXPECT_GT(hand.localPosition().y, actor.handRestLocalPosition.y + 0.5f);
    // Release and second press come 0.1 s into the bob with no step between, so the hand is still
    // up when the press arrives.
    actor.PerformInteraction(false);
    actor.PerformInteraction(true);
    StepSeconds(0.2);
    EXPECT_FALSE(actor.isPressing) << "the second press did not start a second bob";
    // 0.3 s after the first press its bob is over, and the hand is back at its resting height.
    EXPECT_FLOAT_EQ(hand.localPosition().y, actor.handRestLocalPosition.y);
}

}  // namespace
