// Level "L067"'s chair game and rooftop, played headless: the rooftop's timeline (not stopped by
// a state change, replayed by a second visit), the boss's two looks, a thrown thing's flight,
// impact and removal (and the mended empty path list), the spawner's draws and timer (and the
// mended empty lists), the roof dust.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/L067/Container/ViewController/ChairGameControllers.h"
#include "Codes/Levels/L067/Container/ViewController/ComputerControllers.h"
#include "Codes/Levels/L067/Container/ViewController/DeskControllers.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "L067Fixture.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Codes::Levels::L067;
using namespace Codes::Levels::L067::Container;
using namespace Codes::Levels::L067::Container::ViewController;

// Runs the level's scene headless and reads the outcome from controller fields, the log and the
// stepped clock. SetState and the projectile switch command drive the scene's controllers, found
// with Find, while flight tests build their own path and projectile so that length, start and
// direction are known. Projectiles are held through engine::Ref where their removal is checked,
// since the reference turns false once the object is gone. Configuration belongs on a new
// component before the next step of the clock, because its first frame reads it.
class L067ChairGameTest : public Tests::Levels::L067::L067Fixture {
protected:
    void Projectiles(bool on) { Send<Command::SwitchOfficeProjectilesActiveCommand>(on); }
    static engine::GameObject& At(const char* name, engine::Vector3 p) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(p);
        return go;
    }
    // Counts by component over the scene, so a projectile built by a test would be counted along
    // with the spawner's own.
    static int Alive() { return static_cast<int>(engine::FindObjectsOfType<OfficeProjectile>().size()); }

    // A straight path of `length` along x from `from`.
    engine::CurvePath& StraightPath(float length, engine::Vector3 from = {100, 100, 0}) {
        auto& go = engine::GameObject::Create("TestPath");
        auto& path = go.AddComponent<engine::CurvePath>();
        // Two points make the path's length exactly `length`, which fixes the flight time: 25
        // units at 10 a second give a lifetime of 2.5 s.
        path.SetPoints({from, from + engine::Vector3(length, 0, 0)});
        return path;
    }
    // A projectile on `path`, its first frame not run yet.
    OfficeProjectile& Projectile(engine::CurvePath& path, bool tracks = false) {
        // The trigger sits on a child object so that a hit can switch the child off while the
        // parent flies on to the path's end.
        auto& go = engine::GameObject::Create("TestProjectile");
        auto& impact = engine::GameObject::Create("TestProjectileImpact");
        impact.transform().SetParent(&go.transform(), false);
        auto& circle = impact.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(0.3f);
        circle.SetIsTrigger(true);
        auto& p = go.AddComponent<OfficeProjectile>();
        // With one path in the pool, whichever entry is drawn is this one, so no seed is needed.
        p.pathPool = {&path};
        p.projectileTransform = &go.transform();
        p.impactCollider = &circle;
        p.rotationTracksPath = tracks;
        return p;
    }
};

TEST_F(L067ChairGameTest, TheRooftopRunsItsTimelineToMainWhateverTheStateDoes) {
    auto& rooftop = Find<RooftopController>();
    auto* head = &rooftop.adamHead->gameObject();
    auto* cracks = &rooftop.crackGroup->gameObject();
    EXPECT_FALSE(cracks->activeSelf());
    head->SetActive(true);  // shown by the scene: hidden as the sequence starts
    SetState(ELevelState::Rooftop);
    // The start time is read right after the state change and the head is checked without a step
    // in between: hiding it has to happen within the delivery of the state itself.
    const double t0 = Now();
    EXPECT_FALSE(head->activeSelf());
    StepSeconds(1.0);
    SetState(ELevelState::ChairGame);  // does not stop the sequence
    ASSERT_TRUE(StepUntil([&] { return head->activeSelf(); }, 5.0));
    // The second spent before the switch to ChairGame counts towards these 2.6 s. A sequence that
    // was restarted by the state change would show the head about a second late and miss the
    // tolerance.
    EXPECT_NEAR(2.6, Now() - t0, 0.03);
    EXPECT_TRUE(cracks->activeSelf());
    EXPECT_EQ(1, Count("Achievement: L067_A3 is unlocked!"));
    ASSERT_TRUE(StepUntil([&] { return !head->activeSelf(); }, 5.0));
    EXPECT_NEAR(5.6, Now() - t0, 0.03);
    // The state was last set to ChairGame by the test, so Main can come only from the end of the
    // running sequence, 2.9 s after the head is hidden.
    ASSERT_TRUE(StepUntil([&] { return M().LevelState.Value() == ELevelState::Main; }, 5.0));
    EXPECT_NEAR(8.5, Now() - t0, 0.03);
    EXPECT_TRUE(cracks->activeSelf());  // never hidden again

    // A second visit plays it all again; the unlock is asked again and changes nothing.
    SetState(ELevelState::Rooftop);
    // The limit has to exceed one full run of 8.5 s, because this wait covers the sequence from
    // its start.
    ASSERT_TRUE(StepUntil([&] { return M().LevelState.Value() == ELevelState::Main; }, 9.0));
    EXPECT_EQ(2, Count("Achievement: L067_A3 is unlocked!"));
    EXPECT_EQ(2, Count("Level state became: Main"));
}

TEST_F(L067ChairGameTest, TheBossFacesTheRoomOnlyWhileProjectilesFly) {
    // The seat stays low, so the chair would switch the projectiles back off: here the test does.
    Find<OfficeChairController>().SetEnabled(false);
    auto& boss = Find<BossController>();
    auto* spine = boss.spineController.get();
    ASSERT_NE(nullptr, spine);
    StepSeconds(0.1);
    EXPECT_EQ("Idle_Back", spine->CurrentState().value_or(""));  // from the first frame
    EXPECT_EQ("Boss_Back", spine->SkinName());
    Projectiles(true);
    // No step is taken between the command and this check, so the look must change in the same
    // call.
    EXPECT_EQ("Idle", spine->CurrentState().value_or(""));
    EXPECT_EQ("Boss", spine->SkinName());
    // "Interaction" turns him away although they still fly.
    ASSERT_TRUE(StepUntil([this] { return Logged("enter Interaction"); }, 15.0));
    EXPECT_EQ("Idle_Back", spine->CurrentState().value_or(""));
    Projectiles(true);  // the value it holds: nothing replays
    EXPECT_EQ("Idle_Back", spine->CurrentState().value_or(""));
    // A real change is needed to turn him round again: sending true twice is no change, so the
    // value first goes to false and back.
    Projectiles(false);
    Projectiles(true);
    EXPECT_EQ("Idle", spine->CurrentState().value_or(""));
    Projectiles(false);
    EXPECT_EQ("Idle_Back", spine->CurrentState().value_or(""));
}

TEST_F(L067ChairGameTest, AProjectileFliesItsPathOnceAndIsGoneAtItsEnd) {
    auto& path = StraightPath(25.0f);
    // A Ref is used because the projectile destroys itself: a plain reference would dangle when
    // tested for removal below.
    engine::Ref<OfficeProjectile> p = &Projectile(path);
    const double t0 = Now();
    StepSeconds(0.05);
    EXPECT_FLOAT_EQ(2.5f, p->lifetime);
    // In 0.05 s at 10 units a second it may already have moved 0.5 units, hence a tolerance of 0.6
    // around the start.
    EXPECT_NEAR(100.0f, p->transform().position().x, 0.6f);
    StepSeconds(2.38);
    ASSERT_TRUE(p);
    // Spinning at 10 degrees a second: nearly the flight's 25 degrees by now.
    EXPECT_NEAR(p->timeAlive * 10.0f, p->transform().localEulerAngles().z, 0.5f);
    EXPECT_GT(p->transform().localEulerAngles().z, 23.5f);
    // Position follows the share of the lifetime used: at 2.43 s that is 100 + 25 * 2.43 / 2.5,
    // about 124.3. Using timeAlive instead of the clock keeps frame rounding out of the check.
    EXPECT_NEAR(100.0f + 25.0f * p->timeAlive / 2.5f, p->transform().position().x, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return !p; }, 0.2));
    EXPECT_NEAR(2.5, Now() - t0, 0.05);  // its flight: 25 units at 10 a second
}

TEST_F(L067ChairGameTest, AProjectileIsRemovedInTheFrameItsTimeReachesTheLifetime) {
    auto& path = StraightPath(25.0f);
    engine::Ref<OfficeProjectile> p = &Projectile(path);
    // One frame has to run first, since the lifetime is worked out from the path then; the manual
    // advances below are measured against it.
    StepSeconds(0.02);
    p->SetEnabled(false);  // driven by hand from here
    // Clearing the time already flown makes the sums exact: 2.49 stays under the lifetime of 2.5,
    // and 0.01 more reaches it.
    p->timeAlive = 0;
    p->AdvanceAlongPath(2.49f);
    EXPECT_TRUE(p->active);
    p->AdvanceAlongPath(0.01f);
    // The flag falls inside the call that reaches the lifetime, while the object itself is checked
    // for removal after the next step.
    EXPECT_FALSE(p->active);
    StepSeconds(0.02);
    EXPECT_FALSE(p);
}

TEST_F(L067ChairGameTest, AnInvertedProjectileStartsAtTheEndTurnsTheChairTheOtherWayAndFacesBack) {
    auto& bodyObject = At("TestChairBody", {-50, -50, 0});
    auto& body = bodyObject.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetInertia(1.0f);
    auto& boxObject = At("TestChairHitBox", {-50, -50, 0});
    auto& box = boxObject.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    // The locator ties the hit box to a body on another object. OnChairHit receives the box, and
    // the turn is expected on the body named here.
    boxObject.AddComponent<ChairHitBoxLocator>().connectedRigidbody = &body;

    struct Case {
        bool inverted;
        float torqueSign;
        float startX;
        float facing;
    };
    for (const Case c : {Case{false, -1.0f, 100.0f, 0.0f}, Case{true, 1.0f, 125.0f, 180.0f}}) {
        // Both cases share one body. Without this reset the second impulse of +57.3 degrees a
        // second would add to the first one's -57.3 and leave about 0.
        body.SetAngularVelocity(0);
        auto& path = StraightPath(25.0f);
        engine::Ref<OfficeProjectile> p = &Projectile(path, true);
        // Inverting comes before the first frame, so the flight begins at the far end, 100 + 25 =
        // 125, rather than jumping there midway.
        if (c.inverted) p->InvertPath();
        StepSeconds(0.02);
        EXPECT_NEAR(c.startX, p->transform().position().x, 0.4f) << c.inverted;
        float z = p->transform().eulerAngles().z;
        // -180 and 180 are the same heading; adding a turn to negative angles lets the inverted
        // case compare with 180.
        if (z < 0) z += 360.0f;
        EXPECT_NEAR(c.facing, z, 0.5f) << c.inverted;
        p->OnChairHit(&box);
        // An impulse of 1 on an inertia of 1: 1 radian a second, in degrees.
        EXPECT_NEAR(c.torqueSign * 57.2958f, body.angularVelocity(), 0.5f) << c.inverted;
        EXPECT_FALSE(p->impactCollider->gameObject().activeSelf());
        // Removed by hand because its flight has barely begun; left alone it would still be flying
        // during the next case.
        engine::Destroy(p->gameObject());
        StepSeconds(0.02);
    }
}

TEST_F(L067ChairGameTest, AThrownThingOfTheSceneHittingAdamTurnsHisChair) {
    auto& chair = Find<OfficeChairController>();
    auto& box = Find<ChairHitBoxLocator>();
    ASSERT_EQ(chair.chairPivotRigidbody.get(), box.connectedRigidbody.get());
    Send<Command::SwitchOfficeProjectilesActiveCommand>(true);
    StepSeconds(0.05);
    auto thrown = engine::FindObjectsOfType<OfficeProjectile>();
    // Switching on throws the first projectile at once, without waiting out a timer, so exactly
    // one exists after 0.05 s.
    ASSERT_EQ(1u, thrown.size());
    auto* body = chair.chairPivotRigidbody.get();
    body->SetAngularVelocity(0);
    thrown[0]->OnChairHit(box.gameObject().GetComponent<engine::Collider2D>());
    EXPECT_NE(0.0f, body->angularVelocity());
    // The direction is drawn at random for a spawned projectile, so the sign is compared with
    // reversePath instead of a fixed value.
    EXPECT_EQ(thrown[0]->reversePath, body->angularVelocity() > 0.0f);  // -1 forwards, +1 backwards
}

TEST_F(L067ChairGameTest, OnlyTheChairsHitBoxStopsAProjectileAndAHitEndsAtThePathsEnd) {
    // A plain trigger across the path at 5 units, the chair's hit box (on its body) at 20.
    auto& plain = At("TestPlainTrigger", {105, 100, 0});
    plain.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    plain.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    auto& hitObject = At("TestChairHitBox", {120, 100, 0});
    auto& body = hitObject.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    hitObject.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    // This locator is what sets the second trigger apart from the plain one, which has a body and
    // a box as well.
    hitObject.AddComponent<ChairHitBoxLocator>().connectedRigidbody = &body;
    auto& path = StraightPath(25.0f);
    engine::Ref<OfficeProjectile> p = &Projectile(path);
    // After 1 s it is near x = 110: past the plain trigger at 105 and still well short of the hit
    // box at 120.
    StepSeconds(1.0);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->impactCollider->gameObject().activeSelf());  // passed the plain trigger
    EXPECT_FLOAT_EQ(0.0f, body.angularVelocity());
    ASSERT_TRUE(StepUntil([&] { return !p->impactCollider->gameObject().activeSelf(); }, 1.5));
    EXPECT_LT(body.angularVelocity(), 0.0f);
    const double hit = Now();
    // Hit about 0.5 s before the end: gone at the end, not destroyDelay (3 s) later.
    ASSERT_TRUE(StepUntil([&] { return !p; }, 1.0));
    EXPECT_NEAR(0.5, Now() - hit, 0.1);
}

TEST_F(L067ChairGameTest, AProjectileWithoutPathsIsRemovedWithAnErrorInsteadOfThrowing) {
    auto& go = engine::GameObject::Create("TestProjectile");
    // pathPool is left empty, so the first frame finds nothing to fly and must log and remove the
    // object.
    engine::Ref<OfficeProjectile> p = &go.AddComponent<OfficeProjectile>();
    p->projectileTransform = &go.transform();
    StepSeconds(0.05);
    EXPECT_FALSE(p);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(std::string::npos, Errors().back().find("has no path to fly"));
}

TEST_F(L067ChairGameTest, TheSpawnerPicksByTheBucketsChances) {
    auto& spawner = Find<OfficeProjectileSpawnerController>();
    auto saved = spawner.spawnBuckets;
    auto a = saved[0].projectilePrefab, b = saved[1].projectilePrefab, c = saved[0].projectilePrefab;
    using B = OfficeProjectileSpawnerController::SpawnBucket;
    struct Case {
        std::vector<float> chances;
        float r;
        int picked;
    };
    // The pick is the first bucket whose running sum reaches r, bounds included: with 0.5 and 0.3,
    // r = 0.5 gives bucket 0, 0.51 and 0.8 give 1, and 0.81 gives 2. The last bucket takes
    // whatever is left, whatever its own chance, so {0.1} with r = 1.0 still yields 0.
    const std::vector<Case> cases = {{{0.5f, 0.3f, 0.9f}, 0.0f, 0}, {{0.5f, 0.3f, 0.9f}, 0.5f, 0}, {{0.5f, 0.3f, 0.9f}, 0.51f, 1},
                                     {{0.5f, 0.3f, 0.9f}, 0.8f, 1}, {{0.5f, 0.3f, 0.9f}, 0.81f, 2}, {{0.5f, 0.3f, 0.9f}, 1.0f, 2},
                                     {{0.2f, 0.2f, 0.0f}, 0.3f, 1}, {{0.0f}, 0.99f, 0},          {{0.1f}, 1.0f, 0}};
    // The prefabs build nothing, because picks are compared by pointer and these templates are
    // never spawned.
    auto make = [](const std::string& n) { return std::make_shared<engine::Prefab>(n, [](engine::GameObject&) {}); };
    std::vector<std::shared_ptr<engine::Prefab>> prefabs = {make("p0"), make("p1"), make("p2")};
    for (const auto& k : cases) {
        spawner.spawnBuckets.clear();
        for (size_t i = 0; i < k.chances.size(); ++i) spawner.spawnBuckets.push_back(B{k.chances[i], prefabs[i]});
        EXPECT_EQ(prefabs[static_cast<size_t>(k.picked)].get(), spawner.PickProjectileTemplate(k.r)) << k.r;
    }
    // Over a seeded run the shares are 0.5, 0.3 and what is left.
    spawner.spawnBuckets = {B{0.5f, prefabs[0]}, B{0.3f, prefabs[1]}, B{0.9f, prefabs[2]}};
    engine::Random::InitState(5);
    int hits[3] = {};
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const auto* t = spawner.PickProjectileTemplate(engine::Random::value());
        for (int j = 0; j < 3; ++j) hits[j] += t == prefabs[static_cast<size_t>(j)].get();
    }
    // The third chance of 0.9 counts only for the remaining 1 - 0.8 = 0.2. With 20000 draws the
    // standard deviation of a share is at most about 0.0035, so 0.015 leaves ample room while the
    // seed keeps the run repeatable.
    EXPECT_NEAR(0.5, hits[0] / double(n), 0.015);
    EXPECT_NEAR(0.3, hits[1] / double(n), 0.015);
    EXPECT_NEAR(0.2, hits[2] / double(n), 0.015);
    spawner.spawnBuckets = saved;
}

TEST_F(L067ChairGameTest, TheSpawnerDrawsR1ThenTheTemplateThenThePointAndInvertsBelowAHalf) {
    auto& spawner = Find<OfficeProjectileSpawnerController>();
    int inverted = 0, forward = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        // The same seed is used twice: first to draw the three values here in the expected order,
        // then to let the spawner draw them itself. An added, dropped or reordered draw in
        // SpawnProjectile would shift the sequence and break the comparisons below.
        engine::Random::InitState(seed);
        const float r1 = engine::Random::value();
        const float r = engine::Random::value();
        // The integer Range excludes its upper bound, so the result is a valid index into
        // spawnPoints.
        const int point = engine::Random::Range(0, static_cast<int>(spawner.spawnPoints.size()));
        engine::Random::InitState(seed);
        auto* p = spawner.SpawnProjectile();
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(r1 < 0.5f, p->reversePath) << seed;
        (p->reversePath ? inverted : forward)++;
        EXPECT_EQ(spawner.spawnPoints[static_cast<size_t>(point)].get(), p->transform().parent()) << seed;
        const auto* expected = spawner.PickProjectileTemplate(r);
        EXPECT_EQ(expected->objectName() + "(Clone)", p->gameObject().name()) << seed;
        engine::Destroy(p->gameObject());
    }
    // Makes sure the twelve seeds reach both directions; otherwise the comparison with 0.5 would
    // have been tried on one side only.
    EXPECT_GT(inverted, 0);
    EXPECT_GT(forward, 0);
}

TEST_F(L067ChairGameTest, TheSpawnerThrowsOneAtEachSwitchOnAndAFalseCancelsThePendingOne) {
    ASSERT_EQ(0, Alive());
    Projectiles(true);
    StepSeconds(0.3);
    Projectiles(false);
    StepSeconds(0.3);
    Projectiles(true);
    StepSeconds(0.3);
    // The throws come at about 0 s and 0.6 s, and the first is still in flight at 0.9 s, so both
    // are counted.
    EXPECT_EQ(2, Alive());  // true, false, true within a second: two
    Projectiles(false);
    // Nothing more: both land by their lifetimes (at most 3 s), no pending one follows.
    StepSeconds(4.5);
    EXPECT_EQ(0, Alive());
    // Empty lists create nothing and throw nothing.
    auto& spawner = Find<OfficeProjectileSpawnerController>();
    auto points = spawner.spawnPoints;
    spawner.spawnPoints.clear();
    EXPECT_EQ(nullptr, spawner.SpawnProjectile());
    // The points are put back before the buckets are emptied, so the second null result comes from
    // the missing buckets alone.
    spawner.spawnPoints = points;
    spawner.spawnBuckets.clear();
    EXPECT_EQ(nullptr, spawner.SpawnProjectile());
    // Repeats the empty case through the command, so the switch-on path is covered as well as the
    // direct call.
    Projectiles(true);
    StepSeconds(0.1);
    EXPECT_EQ(0, Alive());
}

TEST_F(L067ChairGameTest, TheRoofDustIsArmedOnRooftopAndPlaysOnceAtTheNextMain) {
    auto& dust = Find<RoofParticlesController>();
    auto* ps = dust.roofParticles.get();
    ASSERT_NE(nullptr, ps);
    SetState(ELevelState::Main);  // not armed: nothing
    EXPECT_FALSE(ps->isPlaying());
    SetState(ELevelState::ChairGame);
    SetState(ELevelState::Rooftop);
    // Arming leaves only the flag set; the particles wait for Main, which clears the flag in the
    // same delivery that plays them.
    EXPECT_TRUE(dust.prepareRoofParticles);
    EXPECT_FALSE(ps->isPlaying());
    SetState(ELevelState::Main);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(dust.prepareRoofParticles);
    // Stopped by hand so that isPlaying can turn true again only through a new Play, which the
    // second return to Main must not cause.
    ps->Stop();
    SetState(ELevelState::TaylorComputer);
    SetState(ELevelState::Main);
    EXPECT_FALSE(ps->isPlaying());
    // A controller armed by its scene plays at its start, the first state being Main.
    auto& go = engine::GameObject::Create("TestRoofDust");
    auto& own = go.AddComponent<engine::ParticleSystem>();
    // Without this the system could start by itself, and isPlaying would say nothing about the
    // controller.
    own.main.playOnAwake = false;
    auto& armed = go.AddComponent<RoofParticlesController>();
    armed.roofParticles = &own;
    // Set before the controller's first frame, so it is already armed when the current state
    // reaches it at its start.
    armed.prepareRoofParticles = true;
    StepSeconds(0.05);
    EXPECT_TRUE(own.isPlaying());
}

}  // namespace
