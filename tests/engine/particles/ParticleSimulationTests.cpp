// Particle systems simulated: emission and bursts, lifetimes, shapes, over-lifetime values,
// collisions with the 2D world and their reports, the trigger module, force fields, pausing,
// seeding, reading and writing particles, and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/particles/ParticleObservables.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// One step at 60 frames a second. Tests that count frames rely on it: 60 steps make one second,
// and a rate of 300 a second means 5 births a step.
constexpr float kFrame = 1.0f / 60.0f;

// A stopped world-space system with no emission and no gravity, ready to be set up.
ParticleSystem& Quiet(const char* name, const Vector3& at = {}) {
    // The system is stopped and cleared before it is configured, because a fresh one plays on
    // awake and would already run with default values. The fixed seed makes random placement the
    // same on each run. Shape, start speed, lifetime and looping keep their defaults, so a test
    // that needs an exact birth place has to switch the shape off itself.
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.main.useAutoRandomSeed = false;
    ps.main.randomSeed = 1;
    ps.emission.rateOverTime = 0.0f;
    return ps;
}

// A stream pointing down (the cone's +z turned onto -y), narrow and fast.
void AimDown(ParticleSystem& ps, float speed = 10.0f) {
    // The angle is measured from the axis to the side of the cone, so 2 degrees spread a 4.5 unit
    // fall by only about 0.16 to each side, plus the 0.05 radius. The stream therefore stays well
    // within the 4 unit wide boxes placed below it.
    ps.shape.shapeType = ParticleSystemShapeType::Cone;
    ps.shape.radius = 0.05f;
    ps.shape.angle = 2.0f;
    ps.shape.rotation = Vector3(90, 0, 0);
    ps.main.startSpeed = speed;
}

// Works on either side of a hit: on the system's object it is handed the collider's object, on the
// collider's object it is handed the system's. The tests compare calls before and after a step to
// get the reports of a single frame; lastOther is kept for comparing identity only.
class CollisionCounter : public Component, public ParticleCollisionReceiver {
public:
    ENGINE_TYPE_NAME(CollisionCounter)
    void OnParticleCollision(GameObject& other) override {
        ++calls;
        lastOther = &other;
    }
    int calls = 0;
    GameObject* lastOther = nullptr;
};

// Gives every particle that enters the zone the same short remaining life.
class Shortener : public Component, public ParticleTriggerReceiver {
public:
    ENGINE_TYPE_NAME(Shortener)
    void OnParticleTrigger() override {
        // Has to sit on the same object as a ParticleSystem, since the lookup is dereferenced
        // directly. The vector holds copies of the entering particles, so a changed lifetime
        // reaches the system only through SetTriggerParticles. At 0.05 s a particle has about
        // three more frames to live.
        auto& ps = *GetComponent<ParticleSystem>();
        int n = ps.GetTriggerParticles(ParticleSystemTriggerEventType::Enter, entered);
        for (Particle& p : entered) p.remainingLifetime = 0.05f;
        ps.SetTriggerParticles(ParticleSystemTriggerEventType::Enter, entered);
        total += n;
        ++calls;
    }
    std::vector<Particle> entered;
    // Particles and callbacks are counted apart, as one callback may cover several particles
    // entering in the same frame.
    int total = 0;
    int calls = 0;
};

}  // namespace

// Follows one clock through the whole run: each Simulate adds to the time already played, so the
// comments' t values are running sums. The steps are chosen to land just before or just after an
// event.
TEST(ParticleSimulation, BurstCountsCyclesAndDeathsAtLifetime) {
    HeadlessEngine e;
    ParticleSystem& ps = Quiet("Burst");
    ps.main.startLifetime = 0.5f;
    ps.main.duration = 2.0f;
    ps.main.loop = false;
    // The first four fields act as start time, count, cycles and interval: the second entry fires
    // 5 particles at 1.0, 1.1 and 1.2 s. The first fires once, so its interval has no effect.
    ps.emission.SetBursts({{0.0f, 30.0f, 1, 0.01f, 1.0f}, {1.0f, 5.0f, 3, 0.1f, 1.0f}});
    ps.Play();
    e.step(1, kFrame);
    EXPECT_EQ(ps.particleCount(), 30);
    // They die at their lifetime: alive at 0.49 s, gone once 0.5 s have passed.
    ps.Simulate(0.49f - kFrame);
    EXPECT_EQ(ps.particleCount(), 30);
    // The clock goes from 0.49 to 0.51 s, past the 0.5 s lifetime of the particles born at time 0.
    ps.Simulate(0.02f);
    EXPECT_EQ(ps.particleCount(), 0);
    // The second burst fires three times, 0.1 s apart, from 1 s on.
    ps.Simulate(0.5f);  // t = 1.01
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Simulate(0.2f);  // t = 1.21
    EXPECT_EQ(ps.particleCount(), 15);
    // At t = 1.41 the oldest of the three cycles is 0.41 s old, still under its 0.5 s lifetime. A
    // count of 15 thus means that nothing was added, not that a fourth cycle made up for deaths.
    ps.Simulate(0.2f);
    EXPECT_EQ(ps.particleCount(), 15) << "no fourth cycle";
    EXPECT_TRUE(ps.isPlaying());
    // t = 2.41 lies past the 2 s duration, and the last particles, born at 1.2 s, were gone by 1.7
    // s. With looping off and nothing left alive, the system reaches the stopped state by itself.
    ps.Simulate(1.0f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isStopped());

    // A burst's count is capped by maxParticles; a looping cycle fires its bursts again.
    ParticleSystem& loop = Quiet("Loop");
    loop.main.maxParticles = 20;
    loop.main.duration = 1.0f;
    // The lifetime is shorter than the 1 s between bursts, so the count drops back to zero before
    // the next one. Otherwise the system would stay full at its cap of 20 and a new burst could
    // not be seen as a rise.
    loop.main.startLifetime = 0.3f;
    loop.emission.SetBursts({{0.5f, 50.0f, 1, 0.01f, 1.0f}});
    loop.Play();
    int fired = 0, last = 0;
    for (int i = 0; i < 180; ++i) {  // 3 s
        loop.Simulate(kFrame);
        // A whole burst appears within one step, so each rise of the count is one firing. Over 3 s
        // they fall at 0.5, 1.5 and 2.5 s.
        if (loop.particleCount() > last) ++fired;
        EXPECT_LE(loop.particleCount(), 20);
        last = loop.particleCount();
    }
    EXPECT_EQ(fired, 3);
}

TEST(ParticleSimulation, RateDelayAndStreamSpacing) {
    HeadlessEngine e;
    ParticleSystem& ps = Quiet("Stream");
    ps.shape.enabled = false;  // a point emitting +z
    ps.main.startSpeed = 1.0f;
    ps.main.startLifetime = 10.0f;
    ps.main.startDelay = 0.5f;
    ps.emission.rateOverTime = 100.0f;
    ps.Play();
    ps.Simulate(0.4f);
    EXPECT_EQ(ps.particleCount(), 0) << "still in the start delay";
    // The clock stands at 0.6 s, of which 0.1 s lies after the delay: 100 a second gives 10
    // particles. The margin of one allows for rounding at the edge of a birth.
    ps.Simulate(0.2f);
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    // One big step spaces the particles evenly along the stream (aged from their birth time).
    ps.Clear();
    // Clear drops the particles but leaves the system playing past its delay, so this full second
    // yields 100 births.
    ps.Simulate(1.0f);
    std::vector<Particle> all;
    ASSERT_EQ(ps.GetParticles(all), 100);
    std::vector<float> z;
    // With a speed of 1 along +z from the origin, z equals the particle's age in seconds. Sorting
    // makes the checks independent of the order in which particles are stored. Neighbours are 0.01
    // s apart, so 99 gaps span 0.005 to 0.995; particles all born at the start or end of the step
    // would share one z.
    for (const Particle& p : all) z.push_back(p.position.z);
    std::sort(z.begin(), z.end());
    EXPECT_NEAR(z.front(), 0.005f, 1e-3f);
    EXPECT_NEAR(z.back(), 0.995f, 1e-3f);
    EXPECT_NEAR(z[50] - z[49], 0.01f, 1e-3f);
}

TEST(ParticleSimulation, RateOverDistanceFollowsTheEmittersMovement) {
    HeadlessEngine e;
    ParticleSystem& ps = Quiet("Trail");
    ps.emission.rateOverDistance = 10.0f;
    ps.main.startLifetime = 100.0f;
    ps.Play();
    // This step is taken before any movement, so it shows that distance emission adds nothing on
    // its own while time passes.
    ps.Simulate(kFrame);
    EXPECT_EQ(ps.particleCount(), 0) << "standing still";
    for (int i = 1; i <= 10; ++i) {
        // Each move of 0.25 units is worth 2.5 particles, so the half left over must carry into
        // the next step. Rounding down at each step would give 20 instead of 25. The 100 s
        // lifetime keeps deaths out of the count.
        ps.transform().SetPosition({0.25f * static_cast<float>(i), 0, 0});
        ps.Simulate(kFrame);
    }
    EXPECT_EQ(ps.particleCount(), 25);  // 2.5 units at 10 a unit
}

TEST(ParticleSimulation, ShapesPlaceAndAimParticles) {
    HeadlessEngine e;
    auto lineMesh = std::make_shared<Mesh>();
    lineMesh->SetVertices({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}});
    lineMesh->SetTriangles({0, 1, 2});
    struct Case {
        ParticleSystemShapeType type;
        const char* name;
    };
    const Case cases[] = {{ParticleSystemShapeType::Cone, "cone"},
                          {ParticleSystemShapeType::Box, "box"},
                          {ParticleSystemShapeType::Circle, "circle"},
                          {ParticleSystemShapeType::SingleSidedEdge, "edge"},
                          {ParticleSystemShapeType::Rectangle, "rectangle"},
                          {ParticleSystemShapeType::Mesh, "mesh"}};
    for (const Case& c : cases) {
        // The emitter stands away from the origin so that a shape ignoring its transform fails the
        // checks. All shapes get the same radius, angle, scale and mesh, and each case below tests
        // the values that matter for it. Nothing is simulated after Emit, so positions are birth
        // positions.
        ParticleSystem& ps = Quiet(c.name, {10, 0, 0});
        ps.shape.shapeType = c.type;
        ps.shape.radius = 2.0f;
        ps.shape.angle = 30.0f;
        ps.shape.scale = Vector3(2, 4, 6);
        ps.shape.mesh = lineMesh;
        ps.main.startSpeed = 1.0f;
        ps.Emit(200);
        ASSERT_EQ(ps.particleCount(), 200) << c.name;
        for (const Particle& p : ps.particles()) {
            Vector3 l = p.position - Vector3(10, 0, 0);
            const Vector3& v = p.velocity;
            // Scaling the shape must stretch where particles are born but not how fast they go:
            // the speed stays 1 although the scale is uneven.
            EXPECT_NEAR(v.magnitude(), 1.0f, 1e-4f) << c.name;
            switch (c.type) {
                case ParticleSystemShapeType::Cone:
                    // Dividing by the x and y scale turns the ellipse, with half axes 4 and 8,
                    // back into a circle of radius 2 before the distance is measured.
                    EXPECT_LE(std::hypot(l.x / 2, l.y / 4), 2.0f + 1e-4f) << "the radius, scaled";
                    EXPECT_NEAR(l.z, 0.0f, 1e-5f);
                    // The velocity has unit length, so its z part is the cosine of its angle to
                    // the axis. At 30 degrees that is about 0.866, and a direction closer to the
                    // axis gives more.
                    EXPECT_GE(v.z, std::cos(30.0f * Mathf::Deg2Rad) - 1e-4f) << "inside the opening";
                    break;
                case ParticleSystemShapeType::Box:
                    // The scale is the full size of the box, hence half extents of 1, 2 and 3
                    // around the centre; the radius of 2 plays no part.
                    EXPECT_LE(std::fabs(l.x), 1.0f + 1e-4f);
                    EXPECT_LE(std::fabs(l.y), 2.0f + 1e-4f);
                    EXPECT_LE(std::fabs(l.z), 3.0f + 1e-4f);
                    EXPECT_EQ(v, Vector3(0, 0, 1));
                    break;
                case ParticleSystemShapeType::Circle:
                    EXPECT_LE(std::hypot(l.x / 2, l.y / 4), 2.0f + 1e-4f);
                    // The second vector is the normal of the scaled ellipse at the birth point,
                    // since x/4 and y/16 come from the squared scales 2 and 4. The comparison
                    // gives 1 or 0, and a tolerance of 0 accepts only 1, that is a velocity
                    // pointing away from the centre.
                    EXPECT_NEAR(Vector3::Dot(v, Vector3(l.x / 4, l.y / 16, 0).normalized()) > 0, 1, 0) << "outwards";
                    EXPECT_NEAR(l.z, 0.0f, 1e-5f);
                    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
                    break;
                case ParticleSystemShapeType::SingleSidedEdge:
                    // The radius is half the length of the edge: 2 times the x scale of 2 reaches
                    // 4 to each side.
                    EXPECT_LE(std::fabs(l.x), 4.0f + 1e-4f);
                    EXPECT_NEAR(l.y, 0.0f, 1e-5f);
                    EXPECT_EQ(v, Vector3(0, 1, 0));
                    break;
                case ParticleSystemShapeType::Rectangle:
                    EXPECT_LE(std::fabs(l.x), 1.0f + 1e-4f);
                    EXPECT_LE(std::fabs(l.y), 2.0f + 1e-4f);
                    EXPECT_NEAR(l.z, 0.0f, 1e-5f);
                    break;
                case ParticleSystemShapeType::Mesh: {
                    // On one of the triangle's three edges: y = 0, x = 4, or 3x = 4y.
                    bool onEdge = std::fabs(l.y) < 1e-4f || std::fabs(l.x - 4) < 1e-4f ||
                                  std::fabs(3 * l.x - 4 * l.y) < 1e-3f;
                    // The edges are compared in the mesh's own coordinates, with no factor for the
                    // shape's scale.
                    EXPECT_TRUE(onEdge) << l.x << ", " << l.y;
                    EXPECT_NEAR(v.z, 0.0f, 1e-5f) << "across the edge, in its plane";
                    break;
                }
            }
        }
    }
}

// A polyline kept as a mesh of line segments (a traced path) emits along its segments only.
TEST(ParticleSimulation, MeshShapeEmitsOnLineSubMeshes) {
    HeadlessEngine e;
    auto path = std::make_shared<Mesh>();
    path->SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 5, 0}});
    path->SetIndices({0, 1, 1, 2}, MeshTopology::Lines, 0, true);  // the upward point is on no segment
    ParticleSystem& ps = Quiet("Glow");
    ps.shape.shapeType = ParticleSystemShapeType::Mesh;
    ps.shape.mesh = path;
    ps.Emit(100);
    EXPECT_EQ(ps.particleCount(), 100);
    // The unused vertex lies at y = 5, so picking vertices at random, or joining all of them into
    // one line, would break the check on y.
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);
        EXPECT_GE(p.position.x, -1e-5f);
        EXPECT_LE(p.position.x, 2.0f + 1e-5f);
    }
    // A mesh without edges emits from the shape's centre, and says so once.
    LogCapture log;
    // The log capture is already open here, so it sees the warning of the first Emit; the second
    // Emit must add none. Clear is needed as well, because the particles left from the line mesh
    // would fail the position check below.
    ps.shape.mesh = std::make_shared<Mesh>();
    ps.Clear();
    ps.Emit(3);
    ps.Emit(3);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    for (const Particle& p : ps.particles()) EXPECT_EQ(p.position, Vector3(0, 0, 0));
}

TEST(ParticleSimulation, LocalSpaceFollowsTheEmitterAndWorldSpaceStaysBehind) {
    HeadlessEngine e;
    ParticleSystem& local = Quiet("Local");
    local.main.simulationSpace = ParticleSystemSimulationSpace::Local;
    local.shape.enabled = false;
    local.main.startSpeed = 0.0f;
    // Each particle is born while its emitter stands at the origin, and only then are both
    // emitters moved. The local particle keeps its stored position and is carried by the
    // transform, so it shows up at x = 5; the world particle's position is already final.
    local.Emit(1);
    ParticleSystem& world = Quiet("World");
    world.shape.enabled = false;
    world.main.startSpeed = 0.0f;
    world.Emit(1);
    local.transform().SetPosition({5, 0, 0});
    world.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(local.transform().TransformPoint(local.particles()[0].position), Vector3(5, 0, 0));
    EXPECT_EQ(world.particles()[0].position, Vector3(0, 0, 0));
}

// Checks one particle at exactly half its life of 2 s, where each module has an easily computed
// value. Shape and start speed are off, so movement in x comes from the velocity module alone and
// movement in y from gravity alone.
TEST(ParticleSimulation, GravityAndOverLifetimeModules) {
    HeadlessEngine e;
    ParticleSystem& ps = Quiet("Modules");
    ps.shape.enabled = false;
    ps.main.startSpeed = 0.0f;
    ps.main.startLifetime = 2.0f;
    ps.main.startSize = 2.0f;
    ps.main.startColor = Color(1, 0, 0, 1);
    ps.main.gravityModifier = 1.0f;
    ps.sizeOverLifetime.enabled = true;
    // The curve multiplies the start size: halfway from 1 to 0 it gives 0.5, and 0.5 times 2 is
    // the size of 1 expected below. The alpha fade reaches 0.5 at the same moment.
    ps.sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 0));
    ps.colorOverLifetime.enabled = true;
    ParticleGradient fade;
    fade.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    ps.colorOverLifetime.color = MinMaxGradient(fade);
    ps.velocityOverLifetime.enabled = true;
    ps.velocityOverLifetime.x = 3.0f;
    ps.rotationOverLifetime.enabled = true;
    ps.rotationOverLifetime.z = 90.0f;
    ps.Emit(1);
    for (int i = 0; i < 60; ++i) ps.Simulate(kFrame);  // 1 s
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.position.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // Adding gravity frame by frame gives about 4.99 units after 60 steps if speed is updated
    // before position, or 4.82 the other way round, against 4.905 by the formula. The margin of
    // 0.1 covers both.
    EXPECT_NEAR(p.position.y, -9.81f * 0.5f, 0.1f);  // about g t^2 / 2, stepped
    EXPECT_NEAR(p.rotation, 90.0f, 1e-2f);
    EXPECT_NEAR(p.GetCurrentSize(ps), 1.0f, 1e-3f);
    Color c = p.GetCurrentColor(ps);
    EXPECT_NEAR(c.r, 1.0f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
}

TEST(ParticleSimulation, PausedSystemIsFrozen) {
    HeadlessEngine e;
    ParticleSystem& ps = Quiet("Frozen");
    ps.main.gravityModifier = 1.0f;
    ps.emission.rateOverTime = 50.0f;
    ps.Play();
    e.step(10, kFrame);
    ps.Pause();
    std::vector<Particle> before, after;
    ps.GetParticles(before);
    ASSERT_FALSE(before.empty());
    // Time passes for the engine but not for the system, so positions and remaining lifetimes must
    // match exactly, without a tolerance.
    e.step(30, kFrame);
    ps.GetParticles(after);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].position, before[i].position);
        EXPECT_EQ(after[i].remainingLifetime, before[i].remainingLifetime);
    }
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isEmitting());
    ps.Play();  // resumes where it was
    // At 50 a second, ten frames are worth about 8.3 births and an eleventh about 9.2, so one
    // frame is enough to see a new particle when emission goes on from where it was paused.
    e.step(1, kFrame);
    EXPECT_GT(ps.particleCount(), static_cast<int>(before.size()));
}

TEST(ParticleSimulation, SeededSystemRepeatsExactly) {
    HeadlessEngine e;
    // Stopping with a clear and playing again puts the system back to its start, which also makes
    // it take up a seed set between two runs. Both the seed and the number and size of the steps
    // must match for two runs to be equal.
    auto run = [&](ParticleSystem& ps) {
        ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps.Play();
        for (int i = 0; i < 40; ++i) ps.Simulate(kFrame);
        std::vector<Particle> out;
        ps.GetParticles(out);
        return out;
    };
    ParticleSystem& ps = Quiet("Seeded");
    ps.main.randomSeed = 42;
    ps.main.startSpeed = MinMaxCurve(1.0f, 5.0f);
    ps.main.startLifetime = MinMaxCurve(0.2f, 2.0f);
    ps.emission.rateOverTime = 80.0f;
    ps.shape.shapeType = ParticleSystemShapeType::Circle;
    auto first = run(ps), second = run(ps);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position.x, second[i].position.x);
        EXPECT_EQ(first[i].position.y, second[i].position.y);
        EXPECT_EQ(first[i].remainingLifetime, second[i].remainingLifetime);
        EXPECT_EQ(first[i].randomSeed, second[i].randomSeed);
    }
    ps.main.randomSeed = 43;
    auto other = run(ps);
    // Either difference will do: another seed changes the random lifetimes, so the number still
    // alive may differ, and where the counts agree the first position has to differ.
    EXPECT_TRUE(other.size() != first.size() || other[0].position.x != first[0].position.x);
    // An automatic seed comes from the shared generator, so the engine's seed repeats it.
    ps.main.useAutoRandomSeed = true;
    // The generator is set before each run because the automatic seed is drawn from it during the
    // run. Without the second call it would have moved on, and the next run would get another
    // seed.
    Random::InitState(7);
    auto a = run(ps);
    Random::InitState(7);
    auto b = run(ps);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a[0].position.x, b[0].position.x);
}

TEST(ParticleSimulation, StreamOnABoxIsReportedOncePerFramePerCollider) {
    HeadlessEngine e;
    ParticleSystem& ps = Quiet("Water", {0, 5, 0});
    AimDown(ps);
    ps.main.startLifetime = 3.0f;
    ps.emission.rateOverTime = 300.0f;
    ps.collision.enabled = true;
    ps.collision.bounce = 0.5f;
    // With no radius, particles touch as points, so the reported contacts lie on the box's top
    // face at y = 0.5 rather than at a distance from it.
    ps.collision.radiusScale = 0.0f;
    auto& systemSide = ps.gameObject().AddComponent<CollisionCounter>();
    auto& tub = GameObject::Create("Tub");
    tub.AddComponent<BoxCollider2D>().SetSize({4, 1});  // top at y = 0.5
    auto& tubSide = tub.AddComponent<CollisionCounter>();
    auto& wall = GameObject::Create("FarWall");
    wall.transform().SetPosition({20, 0, 0});
    wall.AddComponent<BoxCollider2D>();
    int listened = 0;
    ps.AddCollisionListener(LiveHandler<void(GameObject&)>::Bind(&tub, [&](GameObject& other) {
        EXPECT_EQ(&other, &tub);
        ++listened;
    }));
    ps.Play();
    int framesWithHits = 0;
    std::vector<ParticleCollisionEvent> events;
    for (int i = 0; i < 60; ++i) {
        int before = systemSide.calls;
        e.step(1, kFrame);
        int reports = systemSide.calls - before;
        // About 5 particles arrive in each frame, yet the receiver is called at most once. The
        // single hits are found in the events read below.
        EXPECT_LE(reports, 1) << "one report per collider per frame";
        if (reports == 0) continue;
        ++framesWithHits;
        EXPECT_EQ(systemSide.lastOther, &tub);
        // Emptied first, so that the loop looks only at what was read for this frame.
        events.clear();
        int n = ps.GetCollisionEvents(tub, events);
        EXPECT_GT(n, 0);
        for (const ParticleCollisionEvent& ev : events) {
            EXPECT_NEAR(ev.intersection.y, 0.5f, 1e-3f);
            EXPECT_NEAR(ev.normal.y, 1.0f, 1e-4f);
            EXPECT_EQ(ev.collider, tub.GetComponent<BoxCollider2D>());
        }
    }
    // The fall of 4.5 units at 10 units a second takes 0.45 s, or 27 frames, which leaves about 33
    // of the 60 with hits.
    EXPECT_GT(framesWithHits, 30) << "from its first arrival (about 0.45 s) on";
    EXPECT_EQ(tubSide.calls, systemSide.calls) << "the hit object hears it too";
    EXPECT_EQ(tubSide.lastOther, &ps.gameObject());
    EXPECT_EQ(listened, systemSide.calls);
    EXPECT_EQ(ps.collisionReportCount(), 1);
    // Nothing went through the box, and some were bounced upwards.
    bool upwards = false;
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.position.y, 0.5f - 1e-3f);
        if (p.velocity.y > 0.0f) upwards = true;
    }
    EXPECT_TRUE(upwards);

    // Lifetime loss of a whole life kills a particle at its first hit.
    ps.collision.lifetimeLoss = 1.0f;
    // Clearing removes the particles that had already bounced under the old setting, while the
    // stream itself goes on. From here a particle that touched the box must be gone, so the check
    // is strict and allows none at y = 0.5.
    ps.Clear();
    for (int i = 0; i < 60; ++i) e.step(1, kFrame);
    for (const Particle& p : ps.particles()) EXPECT_GT(p.position.y, 0.5f);
}

TEST(ParticleSimulation, ParticlesBornInALongFrameCollideOnTheirWayFromBirth) {
    HeadlessEngine e;
    auto& floor = GameObject::Create("Floor");
    floor.AddComponent<BoxCollider2D>().SetSize({4, 1});  // top at y = 0.5
    ParticleSystem& ps = Quiet("Tap", {0, 0.6f, 0});
    AimDown(ps, 10.0f);
    ps.shape.radius = 0.0f;
    ps.main.startLifetime = 5.0f;
    ps.emission.rateOverTime = 100.0f;
    ps.collision.enabled = true;
    ps.collision.radiusScale = 0.0f;
    ps.Play();
    // The surface is only 0.1 below the emitter, reached 0.01 s after birth. The oldest particles
    // would end near y = -1.4, beneath the whole box, so testing only where they end up would miss
    // the hit; the path since birth has to be tested.
    ps.Simulate(0.2f);  // some are born early enough to travel 2 units
    ASSERT_EQ(ps.particleCount(), 20);
    for (const Particle& p : ps.particles()) EXPECT_GE(p.position.y, 0.5f);
}

TEST(ParticleSimulation, CollisionHonoursLayersAndTwoCollidersGiveTwoReports) {
    HeadlessEngine e;
    ParticleSystem& ps = Quiet("Spray", {0, 5, 0});
    AimDown(ps);
    ps.shape.radius = 3.0f;  // over both boxes
    ps.emission.rateOverTime = 400.0f;
    ps.collision.enabled = true;
    // A bit mask with one bit for each layer: this value admits layer 0 alone. The slab on layer 3
    // lies between the emitter and the boxes and is wider than both, so if it did stop particles,
    // the two boxes would get no hits.
    ps.collision.collidesWith = 1 << 0;
    auto& counter = ps.gameObject().AddComponent<CollisionCounter>();
    auto& left = GameObject::Create("Left");
    left.transform().SetPosition({-1.5f, 0, 0});
    left.AddComponent<BoxCollider2D>().SetSize({2, 1});
    auto& right = GameObject::Create("Right");
    right.transform().SetPosition({1.5f, 0, 0});
    right.AddComponent<BoxCollider2D>().SetSize({2, 1});
    auto& ghost = GameObject::Create("OtherLayer");
    ghost.SetLayer(3);
    ghost.transform().SetPosition({0, 2, 0});
    ghost.AddComponent<BoxCollider2D>().SetSize({10, 0.2f});
    ps.Play();
    int maxReports = 0;
    for (int i = 0; i < 60; ++i) {
        int before = counter.calls;
        e.step(1, kFrame);
        // The highest value is kept because early frames have no hits at all, and a later one may
        // reach only one of the boxes.
        maxReports = std::max(maxReports, counter.calls - before);
        EXPECT_LE(ps.collisionReportCount(), 2);
    }
    EXPECT_EQ(maxReports, 2);
    std::vector<ParticleCollisionEvent> none;
    EXPECT_EQ(ps.GetCollisionEvents(ghost, none), 0) << "a layer outside collidesWith";
}

TEST(ParticleSimulation, TriggerModuleKillsOrCallsBack) {
    HeadlessEngine e;
    auto& zoneGo = GameObject::Create("Zone");
    auto& zone = zoneGo.AddComponent<BoxCollider2D>();
    zone.SetIsTrigger(true);
    zone.SetSize({4, 1});  // y in [-0.5, 0.5]
    // Kill: nothing that enters lives on inside the zone; the ones past it survive the trip.
    ParticleSystem& ps = Quiet("Rain", {0, 3, 0});
    AimDown(ps, 5.0f);
    ps.main.startLifetime = 3.0f;
    ps.emission.rateOverTime = 100.0f;
    ps.trigger.enabled = true;
    ps.trigger.radiusScale = 0.0f;
    ps.trigger.inside = ParticleSystemOverlapAction::Ignore;
    ps.trigger.enter = ParticleSystemOverlapAction::Kill;
    ps.trigger.AddCollider(zone);
    ps.Play();
    for (int i = 0; i < 90; ++i) {
        e.step(1, kFrame);
        // A particle falls 0.083 units a frame and the zone is 1 unit high, so none can jump
        // across it between two steps. Each one is caught on entry, and none may be seen at or
        // below the zone's top.
        for (const Particle& p : ps.particles()) EXPECT_GT(p.position.y, 0.5f) << "frame " << i;
    }
    EXPECT_GT(ps.particleCount(), 0);

    // Callback: the receiver shortens the lives of the entering ones, once per frame.
    ParticleSystem& splash = Quiet("Splash", {5, 3, 0});
    // The zone is moved under the new system, away from the first one, which keeps running during
    // the steps below but is no longer checked.
    zoneGo.transform().SetPosition({5, 0, 0});
    AimDown(splash, 5.0f);
    splash.main.startLifetime = 3.0f;
    splash.emission.rateOverTime = 100.0f;
    splash.trigger.enabled = true;
    splash.trigger.radiusScale = 0.0f;
    splash.trigger.inside = ParticleSystemOverlapAction::Ignore;
    splash.trigger.enter = ParticleSystemOverlapAction::Callback;
    splash.trigger.AddCollider(zone);
    auto& shortener = splash.gameObject().AddComponent<Shortener>();
    int listened = 0;
    splash.AddTriggerListener(LiveHandler<void()>::Bind(&zoneGo, [&] { ++listened; }));
    splash.Play();
    int frames = 0;
    for (int i = 0; i < 90; ++i) {
        int before = shortener.calls;
        e.step(1, kFrame);
        EXPECT_LE(shortener.calls - before, 1);
        frames += shortener.calls - before;
    }
    EXPECT_GT(shortener.total, 50);
    EXPECT_EQ(listened, shortener.calls);
    EXPECT_EQ(frames, shortener.calls);
    // After entering at y = 0.5 a particle has 0.05 s left and falls about 0.25 units, so it dies
    // in the middle of the zone. One whose change was not written back would come out at the
    // bottom.
    for (const Particle& p : splash.particles()) EXPECT_GT(p.position.y, -0.5f) << "each died soon after entering";

    // Exit reports those leaving (the zone moved away from under them).
    splash.trigger.enter = ParticleSystemOverlapAction::Ignore;
    splash.trigger.exit = ParticleSystemOverlapAction::Kill;
    splash.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    splash.main.startSpeed = 0.0f;
    splash.Emit(10);
    zoneGo.transform().SetPosition({5, 3, 0});
    // This step lets the system record the ten resting particles as inside; a particle has to have
    // been inside before it can leave. Entering is now ignored, so all ten survive until the zone
    // is moved off.
    splash.Simulate(kFrame);
    EXPECT_EQ(splash.particleCount(), 10);
    zoneGo.transform().SetPosition({50, 0, 0});
    splash.Simulate(kFrame);
    EXPECT_EQ(splash.particleCount(), 0);
}

TEST(ParticleSimulation, TriggerAndCollisionCallsAsStreams) {
    HeadlessEngine e;
    auto& zoneGo = GameObject::Create("Zone");
    auto& zone = zoneGo.AddComponent<BoxCollider2D>();
    zone.SetIsTrigger(true);
    zone.SetSize({4, 1});
    auto& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -2, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({4, 1});
    ParticleSystem& ps = Quiet("Rain", {0, 3, 0});
    AimDown(ps, 8.0f);
    ps.emission.rateOverTime = 100.0f;
    ps.trigger.enabled = true;
    ps.trigger.inside = ParticleSystemOverlapAction::Callback;
    ps.trigger.AddCollider(zone);
    ps.collision.enabled = true;
    int triggers = 0, hitsSeen = 0, hitsHeard = 0;
    OnParticleTriggerAsObservable(ps.gameObject()).Subscribe([&](Unit) { ++triggers; });
    OnParticleCollisionAsObservable(ps).Subscribe([&](GameObject* other) {
        // The stream passes through the zone before it meets the floor, so this also checks that a
        // trigger collider gives no collision reports and does not hold the particles back.
        EXPECT_EQ(other, &floor);
        ++hitsSeen;
    });
    bool ended = false;
    OnParticleCollisionAsObservable(floor).Subscribe([&](GameObject* other) {
        EXPECT_EQ(other, &ps.gameObject());
        ++hitsHeard;
    }, [&] { ended = true; });
    ps.Play();
    e.step(60, kFrame);
    // At 8 units a second the zone is reached after about 19 frames and the floor after about 34,
    // which leaves some 41 and 26 of the 60 frames for the two kinds of call.
    EXPECT_GT(triggers, 20);
    EXPECT_GT(hitsSeen, 10);
    EXPECT_EQ(hitsHeard, hitsSeen);
    Destroy(floor);
    // The end of the floor's stream is looked at after one more frame, not straight after Destroy.
    e.step(1, kFrame);
    EXPECT_TRUE(ended);
}

TEST(ParticleSimulation, ForceFieldPullsOnlyWhileActive) {
    HeadlessEngine e;
    ParticleSystem& ps = Quiet("Dust");
    ps.shape.enabled = false;
    ps.main.startSpeed = 0.0f;
    ps.main.startLifetime = 100.0f;
    ps.Emit(1);
    auto& fieldGo = GameObject::Create("Suction");
    fieldGo.transform().SetPosition({2, 0, 0});
    auto& field = fieldGo.AddComponent<ParticleSystemForceField>();
    field.radius = 3.0f;
    field.strength = 4.0f;
    ps.Simulate(0.5f);
    // A strength of 4 over 0.5 s gives a speed of 2 towards the field. The particle is 2 units
    // away, inside the radius of 3, and the pull is not weakened by that distance.
    EXPECT_NEAR(ps.particles()[0].velocity.x, 2.0f, 1e-4f);
    EXPECT_GT(ps.particles()[0].position.x, 0.0f);
    fieldGo.SetActive(false);
    Vector3 v = ps.particles()[0].velocity;
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particles()[0].velocity, v);
    fieldGo.SetActive(true);
    // The particle has moved at most 3 units by the end of the next step and is still within reach
    // of the field at x = 2. An unchanged velocity therefore comes from the module being off, not
    // from the distance.
    ps.externalForces.enabled = false;
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particles()[0].velocity, v);
    // Out of range: no pull.
    ps.externalForces.enabled = true;
    fieldGo.transform().SetPosition({50, 0, 0});
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particles()[0].velocity, v);
}

TEST(ParticleSimulation, GetAndSetParticles) {
    HeadlessEngine e;
    ParticleSystem& ps = Quiet("Seasons");
    ps.main.maxParticles = 5;
    ps.Emit(3);
    std::vector<Particle> all;
    ASSERT_EQ(ps.GetParticles(all), 3);
    for (Particle& p : all) p.startColor = Color(1, 1, 1, 225.0f / 255.0f);
    all[1].remainingLifetime = 0.0f;
    Particle extra;
    extra.position = Vector3(9, 9, 0);
    extra.remainingLifetime = extra.startLifetime = 2.0f;
    // Together with the three read back this makes 7 for a limit of 5. The first five are kept:
    // the particle with no life is second in the list, and its death in the next step brings the
    // count to 4.
    for (int i = 0; i < 4; ++i) all.push_back(extra);  // past maxParticles
    ps.SetParticles(all);
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_NEAR(ps.particles()[0].startColor.a, 225.0f / 255.0f, 1e-6f);
    ps.Simulate(kFrame);
    EXPECT_EQ(ps.particleCount(), 4) << "the one set to no life died at the step";
    Particle two[2];
    // The span overload fills the caller's fixed array and stops at its size, returning 2 although
    // 4 particles are alive.
    EXPECT_EQ(ps.GetParticles(std::span<Particle>(two, 2)), 2);
}

TEST(ParticleSimulation, StopBehavioursAndChildren) {
    HeadlessEngine e;
    ParticleSystem& parent = Quiet("Fire");
    auto& childGo = GameObject::Create("Sparks", &parent.transform());
    auto& child = childGo.AddComponent<ParticleSystem>();
    child.emission.rateOverTime = 20.0f;
    parent.emission.rateOverTime = 20.0f;
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    e.step(30, kFrame);
    parent.Stop();  // emitting ends; what is out lives on
    EXPECT_FALSE(parent.isEmitting());
    EXPECT_GT(child.particleCount(), 0);
    EXPECT_TRUE(child.IsAlive());
    int held = parent.particleCount();
    e.step(1, kFrame);
    // Nothing new is born after the stop, and the particles are too young to die in this frame, so
    // the count stays the same.
    EXPECT_EQ(parent.particleCount(), held);
    parent.Play();
    // The Play before this started both systems again. The first argument leaves the children out,
    // so only the parent is stopped and emptied.
    parent.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_TRUE(child.isPlaying()) << "only this system";

    // Hiding the object stops and clears; showing it again plays afresh (play on awake).
    e.step(10, kFrame);
    ASSERT_GT(child.particleCount(), 0);
    childGo.SetActive(false);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(child.isPlaying());
    childGo.SetActive(true);
    EXPECT_TRUE(child.isPlaying());
    EXPECT_EQ(child.time(), 0.0f);
}

TEST(ParticleSimulation, DrawnAsQuadsByItsRenderer) {
    HeadlessEngine e;
    auto target = std::make_shared<RenderTexture>(20, 20);
    auto& camGo = GameObject::Create("Cam");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    // Half the view's height is 1 unit, so a pixel covers 0.1 units and pixel 15 has its centre at
    // 0.55. The particle at 0.5 with size 0.6 covers 0.2 to 0.8, which includes that pixel but not
    // pixel 5 at -0.45.
    cam.SetOrthographicSize(1);  // 2 units over 20 pixels
    cam.SetTargetTexture(target);
    cam.SetBackgroundColor(Color::black());
    ParticleSystem& ps = Quiet("Glow");
    ps.shape.enabled = false;
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = 0.6f;
    ps.main.startColor = Color::green();
    ps.Emit(1);
    std::vector<Particle> all;
    ps.GetParticles(all);
    all[0].position = Vector3(0.5f, 0.5f, 0);
    ps.SetParticles(all);
    ASSERT_NE(ps.gameObject().GetComponent<ParticleSystemRenderer>(), nullptr);
    cam.Render();
    Color32 at(target->DevicePixel(15, 15)), off(target->DevicePixel(5, 5));
    EXPECT_GT(at.g, 200);
    EXPECT_LT(at.r, 50);
    EXPECT_LT(off.g, 50);
    Bounds b = ps.renderer().bounds();
    // The bounds are centred on the particle and not on the object, which is still at the origin.
    EXPECT_NEAR(b.center.x, 0.5f, 1e-4f);

    // In mesh mode each particle draws the renderer's mesh (a word's quads, say) at its size,
    // tinted by its colour.
    auto quad = std::make_shared<Mesh>();
    // The mesh is 1 unit wide and centred, so the particle's size of 0.6 is also its drawn width.
    // Moved to -0.5, it covers -0.8 to -0.2 and thus pixel 5.
    quad->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    quad->SetTriangles({0, 1, 2, 2, 3, 0});
    ps.renderer().renderMode = ParticleSystemRenderMode::Mesh;
    ps.renderer().mesh = quad;
    ps.GetParticles(all);
    all[0].position = Vector3(-0.5f, -0.5f, 0);
    all[0].startColor = Color::red();
    ps.SetParticles(all);
    cam.Render();
    Color32 word(target->DevicePixel(5, 5)), gone(target->DevicePixel(15, 15));
    EXPECT_GT(word.r, 200);
    EXPECT_LT(word.g, 50);
    // The place drawn in the first picture must be background again, which shows that the particle
    // was moved and not drawn twice.
    EXPECT_LT(gone.g, 50);
}
