/*
 * Runs a particle system on the CPU: a step moves the live particles, emits new ones, collides
 * them with 2D physics shapes, tests them against trigger colliders and then reports to receivers
 * and listeners. Update feeds frame time through Simulate into Step, which fixes the order of
 * those stages. The stages share particles_, the world positions in previous_, which run parallel
 * to it while collisions are on, and the report and trigger lists, which stay readable until the
 * next step. Playing, pausing and stopping just set flags and clocks that Step reads. Values that
 * vary over a particle's life are recomputed from its seed instead of being stored.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// A stable [0, 1] value per particle and purpose, so a random-between-two value keeps its
// place between the ends for the particle's whole life.
float SeedLerp(uint32_t seed, uint32_t salt) {
    // Multiplying the salt spreads small purpose numbers over all 32 bits, so the same seed gives
    // unrelated values for, say, size and colour. The shifts and multiplications that follow mix
    // every input bit into the upper bits.
    uint32_t x = seed ^ (salt * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and 1 itself is not reached.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

// One number per randomised property. Two properties sharing a salt would move in lockstep, and
// changing a number gives existing seeds a different value for that property.
enum Salt : uint32_t {
    kSaltVelX = 1,
    kSaltVelY,
    kSaltVelZ,
    kSaltSpeedMod,
    kSaltForceX,
    kSaltForceY,
    kSaltForceZ,
    kSaltColor,
    kSaltSize,
    kSaltRotation,
    kSaltGravity,
    kSaltBounce,
    kSaltDampen,
    kSaltLoss,
};

// Advances the caller's state and returns a mixed copy of it, so repeated calls on one variable
// give different words even from a small or zero seed.
uint64_t SplitMix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Force fields are listed from construction to destruction, whether enabled or not, so Integrate
// needs this test before letting one pull.
bool IsLive(const Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

// Extra gap left between a bounced particle and the surface, so that the next step's path starts
// clear of the surface instead of exactly on it.
constexpr float kSkin = 1e-3f;

}  // namespace

// ---------------------------------------------------------------- values

Color ParticleGradient::Evaluate(float t) const {
    // Keys must be in ascending time order, since nothing here sorts them. Without colour keys the
    // result is white, and without alpha keys it is opaque. Times outside the keys take the
    // nearest end key.
    Color c = Color::white();
    if (!colorKeys.empty()) {
        if (t <= colorKeys.front().time) {
            c = colorKeys.front().color;
        } else if (t >= colorKeys.back().time) {
            c = colorKeys.back().color;
        } else {
            for (size_t i = 1; i < colorKeys.size(); ++i) {
                // Finds the first key at or after t. With keys at 0, 0.4 and 1 and t = 0.7, the
                // key at 0.4 is passed over and the blend is (0.7 - 0.4) / 0.6 = 0.5 between the
                // last two.
                if (t > colorKeys[i].time) continue;
                const ColorKey& a = colorKeys[i - 1];
                const ColorKey& b = colorKeys[i];
                float span = b.time - a.time;
                c = Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
                break;
            }
        }
    }
    float alpha = 1.0f;
    if (!alphaKeys.empty()) {
        if (t <= alphaKeys.front().time) {
            alpha = alphaKeys.front().alpha;
        } else if (t >= alphaKeys.back().time) {
            alpha = alphaKeys.back().alpha;
        } else {
            for (size_t i = 1; i < alphaKeys.size(); ++i) {
                if (t > alphaKeys[i].time) continue;
                const AlphaKey& a = alphaKeys[i - 1];
                const AlphaKey& b = alphaKeys[i];
                float span = b.time - a.time;
                alpha = Mathf::Lerp(a.alpha, b.alpha, span > 0 ? (t - a.time) / span : 1.0f);
                break;
            }
        }
    }
    // Alpha comes from the alpha keys alone; whatever alpha the colour keys carry is overwritten.
    c.a = alpha;
    return c;
}

// t is the place along the curve, lerp the place between the two ends. Constants 2 and 6 with lerp
// 0.25 give 3. The multiplier applies to the curve modes and leaves constants alone.
float MinMaxCurve::Evaluate(float t, float lerp) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constantMax;
        case ParticleSystemCurveMode::TwoConstants:
            return constantMin + (constantMax - constantMin) * lerp;
        case ParticleSystemCurveMode::Curve:
            return curveMax.Evaluate(t) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves: {
            float a = curveMin.Evaluate(t), b = curveMax.Evaluate(t);
            return (a + (b - a) * lerp) * curveMultiplier;
        }
    }
    // Reached when mode holds a value outside the four cases.
    return constantMax;
}

Color MinMaxGradient::Evaluate(float t, float lerp) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color:
            return colorMax;
        case ParticleSystemGradientMode::TwoColors:
            return Color::LerpUnclamped(colorMin, colorMax, lerp);
        case ParticleSystemGradientMode::Gradient:
            return gradientMax.Evaluate(t);
        case ParticleSystemGradientMode::TwoGradients:
            return Color::LerpUnclamped(gradientMin.Evaluate(t), gradientMax.Evaluate(t), lerp);
    }
    return colorMax;
}

// The seed fixes the place between the two ends, so repeated calls at the same age agree. Collide
// and Triggers rely on that when they take half of this size as the particle's radius.
float Particle::GetCurrentSize(const ParticleSystem& system) const {
    float size = startSize;
    if (system.sizeOverLifetime.enabled)
        size *= system.sizeOverLifetime.size.Evaluate(normalizedAge(), SeedLerp(randomSeed, kSaltSize));
    return size;
}

Color Particle::GetCurrentColor(const ParticleSystem& system) const {
    Color c = startColor;
    if (system.colorOverLifetime.enabled)
        c = c * system.colorOverLifetime.color.Evaluate(normalizedAge(), SeedLerp(randomSeed, kSaltColor));
    return c;
}

// Writing past the end grows the list: index 3 on an empty list makes four slots. Slots whose
// reference yields null are passed over in Triggers.
void ParticleSystem::TriggerModule::SetCollider(int index, Collider2D* c) {
    if (index < 0) {
        Log::Error("ParticleSystem.trigger.SetCollider: index " + std::to_string(index) + " is negative");
        return;
    }
    if (static_cast<size_t>(index) >= colliders.size()) colliders.resize(static_cast<size_t>(index) + 1);
    colliders[static_cast<size_t>(index)] = Ref<Collider2D>(c);
}

// Null means either an index out of range or a slot without a collider; the caller cannot tell
// which.
Collider2D* ParticleSystem::TriggerModule::GetCollider(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= colliders.size()) return nullptr;
    return colliders[static_cast<size_t>(index)].get();
}

// ---------------------------------------------------------------- playing

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// With children, this system gets no call of its own; it is reached through the component search
// like the others.
void ParticleSystem::ForEach(bool withChildren, void (ParticleSystem::*fn)()) {
    if (!withChildren) {
        (this->*fn)();
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) (ps->*fn)();
}

void ParticleSystem::Play(bool withChildren) { ForEach(withChildren, &ParticleSystem::PlaySelf); }
void ParticleSystem::Pause(bool withChildren) { ForEach(withChildren, &ParticleSystem::PauseSelf); }
void ParticleSystem::Clear(bool withChildren) { ForEach(withChildren, &ParticleSystem::ClearSelf); }

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, behavior == ParticleSystemStopBehavior::StopEmittingAndClear
                              ? &ParticleSystem::StopAndClearSelf
                              : &ParticleSystem::StopEmittingSelf);
}

// A fixed seed makes a run repeatable from here on, because the later draws come from rng_ in a
// set order.
void ParticleSystem::Reseed() {
    uint64_t seed = main.useAutoRandomSeed ? Random::NextUInt32() : main.randomSeed;
    uint64_t s = seed;
    rng_[0] = SplitMix(s);
    rng_[1] = SplitMix(s);
    // With both words zero the generator would produce zero for ever, so one bit is forced on.
    if (rng_[0] == 0 && rng_[1] == 0) rng_[1] = 1;
    seeded_ = true;
}

// A paused system just resumes, with clock, carries and generator untouched, and one still
// emitting is left alone. A system that has finished emitting but still has particles starts a new
// cycle without reseeding; a stopped one reseeds first.
void ParticleSystem::PlaySelf() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_ && emitting_) return;
    if (!playing_) Reseed();
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    distanceCarry_ = 0.0f;
    // Forgets where the emitter was, so the distance it moved while not playing does not release
    // particles on the first step.
    hasLastEmitterPosition_ = false;
    // Both arrays run parallel to emission.bursts. The list can change length during play, which
    // is why Step checks both sizes before indexing.
    burstCyclesDone_.assign(emission.bursts.size(), 0);
    burstNextTime_.resize(emission.bursts.size());
    for (size_t i = 0; i < emission.bursts.size(); ++i) burstNextTime_[i] = emission.bursts[i].time;
    // Drawn after the reseed, so a fixed seed also repeats the delay. It applies once per start
    // and is not repeated when the cycle loops. Negative delays count as none.
    delayLeft_ = std::max(0.0f, main.startDelay.Evaluate(0.0f, Next01()));
}

// With nothing playing and no particles the call is ignored; otherwise the next Play would merely
// lift the pause instead of starting.
void ParticleSystem::PauseSelf() {
    if (playing_ || !particles_.empty()) paused_ = true;
}

// Live particles stay and keep moving, since Simulate looks at paused_ and not at playing_. The
// next Play begins a fresh cycle.
void ParticleSystem::StopEmittingSelf() {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void ParticleSystem::StopAndClearSelf() {
    StopEmittingSelf();
    ClearSelf();
    playing_ = false;
}

// The trigger lists hold indices into particles_, so they must go with it. A system still emitting
// plays on and fills up again; one that has finished emitting has nothing left to wait for and
// stops.
void ParticleSystem::ClearSelf() {
    particles_.clear();
    for (TriggerList& list : triggerLists_) list.indices.clear();
    if (!emitting_) playing_ = false;
}

// Works without Play, so it may be the first to need the generator. Mesh edges are gathered here
// because ShapePoint reads them and does not build them. The particles are born now, hence age
// zero.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    if (!seeded_) Reseed();
    if (shape.enabled && shape.shapeType == ParticleSystemShapeType::Mesh) PrepareMeshEdges();
    EmitAt(count, 0.0f);
}

// ---------------------------------------------------------------- random

uint32_t ParticleSystem::NextU32() {
    // One round of xorshift128+ on the two state words. The upper half of the sum is returned
    // because its low bits are the weaker ones.
    uint64_t s1 = rng_[0];
    const uint64_t s0 = rng_[1];
    rng_[0] = s0;
    s1 ^= s1 << 23;
    rng_[1] = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
    return static_cast<uint32_t>((rng_[1] + s0) >> 32);
}

// Uses 24 bits as SeedLerp does, so the result is at least 0 and below 1.
float ParticleSystem::Next01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

// ---------------------------------------------------------------- spaces

const Transform* ParticleSystem::simulationTransform() const {
    // Null stands for world space, where no conversion is needed, and callers must test for it. A
    // custom space without a transform falls back to the system's own, which makes it act like
    // local space.
    switch (main.simulationSpace) {
        case ParticleSystemSimulationSpace::World:
            return nullptr;
        case ParticleSystemSimulationSpace::Custom:
            if (Transform* t = main.customSimulationSpace.get()) return t;
            return &transform();
        case ParticleSystemSimulationSpace::Local:
            break;
    }
    return &transform();
}

Vector3 ParticleSystem::ToSimulation(const Vector3& worldPoint) const {
    const Transform* t = simulationTransform();
    return t ? t->InverseTransformPoint(worldPoint) : worldPoint;
}

Vector3 ParticleSystem::ToSimulationVector(const Vector3& worldVector) const {
    const Transform* t = simulationTransform();
    return t ? t->InverseTransformVector(worldVector) : worldVector;
}

// ---------------------------------------------------------------- emission

void ParticleSystem::PrepareMeshEdges() {
    // Rebuilds the edge list from the mesh's current vertices, in the mesh's own coordinates.
    // Without a mesh the list stays empty, a case ShapePoint handles. Clearing keeps the capacity,
    // so repeated rebuilds seldom allocate.
    meshEdges_.clear();
    edgePairs_.clear();
    const Mesh* m = shape.mesh.get();
    if (!m) return;
    const auto& v = m->vertices();
    int count = static_cast<int>(v.size());
    // Stores the smaller index first, so (5, 2) and (2, 5) become the same pair and the later
    // unique pass can merge them. Indices outside the vertex list and edges from a vertex to
    // itself are dropped.
    auto pair = [&](int a, int b) {
        if (a < 0 || b < 0 || a >= count || b >= count || a == b) return;
        edgePairs_.push_back(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
    };
    const auto& tris = m->triangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        pair(tris[i], tris[i + 1]);
        pair(tris[i + 1], tris[i + 2]);
        pair(tris[i + 2], tris[i]);
    }
    for (int sub = 0; sub < m->subMeshCount(); ++sub) {
        if (m->GetTopology(sub) != MeshTopology::Lines) continue;
        const auto& lines = m->GetIndices(sub);
        for (size_t i = 0; i + 1 < lines.size(); i += 2) pair(lines[i], lines[i + 1]);
    }
    // An edge two triangles share (or a line drawn over a triangle's edge) is one edge.
    std::sort(edgePairs_.begin(), edgePairs_.end());
    edgePairs_.erase(std::unique(edgePairs_.begin(), edgePairs_.end()), edgePairs_.end());
    float total = 0.0f;
    for (const auto& [a, b] : edgePairs_) {
        const Vector3& pa = v[static_cast<size_t>(a)];
        const Vector3& pb = v[static_cast<size_t>(b)];
        float len = Vector3::Distance(pa, pb);
        // Written as a negation so that a NaN length is dropped along with a zero one; a NaN would
        // spoil the running total for the edges after it.
        if (!(len > 0.0f)) continue;
        total += len;
        // Each edge stores the total length up to and including itself. Lengths 3, 1 and 4 give 3,
        // 4 and 8, so a draw of 3.5 falls on the second edge.
        meshEdges_.push_back({pa, pb, total});
    }
}

// Returns a start point and direction in the emitter's own space; InitParticle converts them. With
// the shape disabled a particle starts at the origin along +z, and the shape's position and
// rotation are not applied.
void ParticleSystem::ShapePoint(Vector3& position, Vector3& direction) {
    position = Vector3::zero();
    direction = Vector3(0, 0, 1);
    if (!shape.enabled) return;
    auto radial = [&](float& r01) {
        // A radius in [radius x (1 - thickness), radius], even over the area.
        float inner = Mathf::Clamp01(1.0f - shape.radiusThickness);
        float u = Next01();
        // The square root evens out the density. For a full disc (inner = 0) a draw of 0.25 gives
        // half the radius, and the disc within half the radius holds a quarter of the area.
        r01 = std::sqrt(inner * inner + (1.0f - inner * inner) * u);
        return r01 * shape.radius;
    };
    switch (shape.shapeType) {
        case ParticleSystemShapeType::Cone: {
            float theta = Next01() * shape.arc * Mathf::Deg2Rad;
            float r01 = 0.0f;
            float r = radial(r01);
            // A cone that starts from a point has no radius to spread particles over, yet r01
            // still sets the tilt. Drawing it afresh fills the whole cone whatever radiusThickness
            // says.
            if (!(shape.radius > 0.0f)) r01 = std::sqrt(Next01());
            // The tilt grows with distance from the axis: at angle 30, a particle at the centre
            // goes straight ahead, one halfway out leans 15 degrees and one on the rim 30.
            float tilt = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * r01;
            position = Vector3(std::cos(theta) * r, std::sin(theta) * r, 0.0f);
            direction = Vector3(std::cos(theta) * std::sin(tilt), std::sin(theta) * std::sin(tilt), std::cos(tilt));
            break;
        }
        // A unit cube about the origin, which shape.scale stretches below. The direction stays +z.
        case ParticleSystemShapeType::Box:
            position = Vector3(Next01() - 0.5f, Next01() - 0.5f, Next01() - 0.5f);
            break;
        case ParticleSystemShapeType::Circle: {
            float theta = Next01() * shape.arc * Mathf::Deg2Rad;
            float r01 = 0.0f;
            float r = radial(r01);
            position = Vector3(std::cos(theta) * r, std::sin(theta) * r, 0.0f);
            // Points outward from the centre within the circle's plane, also for particles that
            // start inside the rim.
            direction = Vector3(std::cos(theta), std::sin(theta), 0.0f);
            break;
        }
        // The radius is half the edge's length: particles start between -radius and +radius on x
        // and leave along +y.
        case ParticleSystemShapeType::SingleSidedEdge:
            position = Vector3((Next01() * 2.0f - 1.0f) * shape.radius, 0.0f, 0.0f);
            direction = Vector3(0, 1, 0);
            break;
        case ParticleSystemShapeType::Rectangle:
            position = Vector3(Next01() - 0.5f, Next01() - 0.5f, 0.0f);
            break;
        case ParticleSystemShapeType::Mesh: {
            if (meshEdges_.empty()) {
                if (!warnedMeshShape_) {  // said once per system, not per particle
                    warnedMeshShape_ = true;
                    Log::Warning("ParticleSystem \"" + gameObject().name() +
                                 "\": its mesh shape has no edges; particles start at the shape's centre");
                }
                break;
            }
            // A random distance along all edges laid end to end; the search then finds the edge
            // that covers it. Longer edges thus get proportionally more particles, and density
            // along the outline is even.
            float pick = Next01() * meshEdges_.back().cumulative;
            auto it = std::lower_bound(meshEdges_.begin(), meshEdges_.end(), pick,
                                       [](const Edge& e, float v) { return e.cumulative < v; });
            if (it == meshEdges_.end()) it = meshEdges_.end() - 1;
            float t = Next01();
            position = it->a + (it->b - it->a) * t;
            Vector3 along = it->b - it->a;
            // The edge turned by 90 degrees in the xy plane. An edge running purely along z has no
            // such perpendicular, so +z is taken instead. The particle then leaves by either side
            // with equal chance.
            Vector3 side(-along.y, along.x, 0.0f);
            if (side.sqrMagnitude() <= 0.0f) side = Vector3(0, 0, 1);
            side = side.normalized();
            direction = Next01() < 0.5f ? side : -side;
            break;
        }
    }
    if (shape.randomDirectionAmount > 0.0f) {
        Vector3 random(Next01() * 2.0f - 1.0f, Next01() * 2.0f - 1.0f, Next01() * 2.0f - 1.0f);
        if (random.sqrMagnitude() > 0.0f) random = random.normalized();
        direction = Vector3::Lerp(direction, random, Mathf::Clamp01(shape.randomDirectionAmount));
        // Blending two unit vectors shortens them, which would slow the particle, so the length is
        // restored. Opposite vectors can cancel to zero; that is left alone and gives a particle
        // with no starting speed.
        if (direction.sqrMagnitude() > 0.0f) direction = direction.normalized();
    }
    Quaternion rot = Quaternion::Euler(shape.rotation);
    // A mesh shape ignores shape.scale and uses its vertices at their own size; the shape's
    // position and rotation still apply.
    bool scaled = shape.shapeType != ParticleSystemShapeType::Mesh;
    Vector3 s = scaled ? shape.scale : Vector3(1, 1, 1);
    // Scale first, then rotate, then move. The direction is rotated but not scaled, so a stretched
    // shape does not alter the speed.
    position = shape.position + rot * Vector3(position.x * s.x, position.y * s.y, position.z * s.z);
    direction = rot * direction;
}

// age is how many seconds before the step's end the particle is born. The order of the random
// draws is part of the result: moving or adding one changes what a fixed seed produces from there
// on.
void ParticleSystem::InitParticle(Particle& p, float age) {
    // Place within the emission cycle, from 0 to 1, at which the start curves are read. Without a
    // positive duration the curves are read at 0.
    float t = main.duration > 0.0f ? Mathf::Clamp01(time_ / main.duration) : 0.0f;
    Vector3 local, dir;
    ShapePoint(local, dir);
    float speed = main.startSpeed.Evaluate(t, Next01());
    p.startLifetime = main.startLifetime.Evaluate(t, Next01());
    p.remainingLifetime = p.startLifetime;
    p.startSize = main.startSize.Evaluate(t, Next01());
    p.rotation = main.startRotation.Evaluate(t, Next01());
    p.angularVelocity = 0.0f;
    p.startColor = main.startColor.Evaluate(t, Next01());
    p.randomSeed = NextU32();
    p.insideTrigger = false;
    // From the emitter's space into the simulation space.
    const Transform& self = transform();
    // Local space is already the emitter's space, so the trip through world space is skipped.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) {
        p.position = local;
        p.velocity = dir * speed;
    } else {
        Vector3 world = self.TransformPoint(local);
        Vector3 worldVel = self.TransformDirection(dir) * speed;
        p.position = ToSimulation(world);
        p.velocity = ToSimulationVector(worldVel);
    }
    // Catches up the part of the step since birth at the starting velocity. Born 0.05 s before the
    // end with speed 10, it is already 0.5 units out. Gravity and the other forces first act in
    // the next step, because Integrate has already run.
    if (age > 0.0f) {
        p.position = p.position + p.velocity * age;
        p.remainingLifetime -= age;
    }
}

void ParticleSystem::EmitAt(int count, float age) {
    // Particles that expired during this step still take up room until RemoveDead runs. A count of
    // zero or less emits nothing, and whatever exceeds the room is dropped, not postponed.
    int room = std::max(0, main.maxParticles - particleCount());
    int n = std::min(count, room);
    // Reserves for the full limit at once, so filling up to it later does not move the particles
    // in memory. Triggers sizes its index lists from this capacity too.
    if (particles_.capacity() < static_cast<size_t>(std::max(main.maxParticles, 0)))
        particles_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
    const Transform* t = simulationTransform();
    for (int i = 0; i < n; ++i) {
        Particle p;
        InitParticle(p, age);
        // A particle with a 0.1 s life born 0.25 s before the step's end is already over. It must
        // be skipped before previous_ grows, or the two arrays would fall out of line.
        if (!(p.remainingLifetime > 0.0f)) continue;
        if (birthSegments_) {
            // A particle born during a colliding step tests its way from where it was born.
            Vector3 born = p.position - p.velocity * age;
            // Adds the world position to previous_ in the same order as particles_, since Collide
            // pairs the two by index.
            previous_.push_back(t ? t->TransformPoint(born) : born);
        }
        particles_.push_back(p);
    }
}

// ---------------------------------------------------------------- the step

void ParticleSystem::Simulate(float seconds) {
    // The negated comparison turns away zero, negative and NaN times alike. A simulation speed of
    // zero freezes the system in the same way below.
    if (paused_ || !(seconds > 0.0f)) return;
    float dt = seconds * main.simulationSpeed;
    if (!(dt > 0.0f)) return;
    Step(dt);
}

void ParticleSystem::Step(float dt) {
    // Clears out particles whose lifetime was ended from outside, for example through
    // SetParticles, before any index is taken.
    RemoveDead();
    // The last step's reports and trigger lists stay readable up to this point and are dropped
    // together here.
    reportCount_ = 0;
    triggerCallback_ = false;
    for (TriggerList& list : triggerLists_) list.indices.clear();

    bool colliding = collision.enabled;
    size_t existing = particles_.size();
    if (colliding) {
        // Where each particle stands in the world before it moves. Collide needs it as the start
        // of the path, so it has to be filled before Integrate.
        previous_.resize(existing);
        const Transform* t = simulationTransform();
        for (size_t i = 0; i < existing; ++i)
            previous_[i] = t ? t->TransformPoint(particles_[i].position) : particles_[i].position;
    }
    // Existing particles move before new ones are emitted; newborns account for their own partial
    // step in InitParticle and would otherwise move twice.
    Integrate(dt);
    birthSegments_ = colliding;
    if (colliding && previous_.capacity() < static_cast<size_t>(std::max(main.maxParticles, 0)))
        previous_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));

    // Emission over the step: the delay, then the cycle (looping as often as the step spans).
    if (playing_ && emitting_) {
        if (shape.enabled && shape.shapeType == ParticleSystemShapeType::Mesh) PrepareMeshEdges();
        float step = dt;
        // Time left over after the delay goes to emission: with 0.05 s of delay left and a step of
        // 0.2, emission gets 0.15 s and starts 0.05 s into the step.
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= step;
            step = delayLeft_ < 0.0f ? -delayLeft_ : 0.0f;
            if (delayLeft_ < 0.0f) delayLeft_ = 0.0f;
        }
        bool looping = main.loop && main.duration > 0.0f;
        float done = dt - step;  // of the step, before this part
        // Each pass covers the step up to the end of the cycle at most. With a duration of 1, the
        // clock at 0.9 and a step of 0.3, a looping system takes 0.1, starts over and takes 0.2.
        // The guard bounds the work when the duration is tiny compared with the step.
        for (int guard = 0; step > 0.0f && emitting_ && guard < 100000; ++guard) {
            float left = main.duration - time_;
            float part = std::min(step, std::max(left, 0.0f));
            bool reachesEnd = part >= left;
            if (emission.enabled) {
                float t = main.duration > 0.0f ? Mathf::Clamp01(time_ / main.duration) : 0.0f;
                float rate = emission.rateOverTime.Evaluate(t, Next01());
                if (rate > 0.0f && part > 0.0f) {
                    // Carries the fraction of a particle over. At rate 10 and parts of 0.25 s, the
                    // first gives 2.5, so 2 are emitted and 0.5 is kept; the next reaches 3.
                    emitCarry_ += rate * part;
                    int n = static_cast<int>(std::floor(emitCarry_));
                    emitCarry_ -= static_cast<float>(n);
                    for (int k = 0; k < n; ++k) {
                        // Spreads births evenly over the part, so a long step gives a stream and
                        // not a clump. Two particles in 0.2 s are born at 0.05 and 0.15, which
                        // gives them ages of 0.15 and 0.05.
                        float at = done + part * (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
                        EmitAt(1, std::max(0.0f, dt - at));
                    }
                }
                for (size_t b = 0; b < emission.bursts.size() && b < burstNextTime_.size(); ++b) {
                    const Burst& burst = emission.bursts[b];
                    // The window includes its start and excludes its end, so a burst on the border
                    // of two parts fires in one of them. The part that reaches the cycle's end
                    // also accepts a burst timed exactly at the duration, which would otherwise be
                    // lost.
                    while (burstNextTime_[b] >= time_ &&
                           (burstNextTime_[b] < time_ + part || (reachesEnd && burstNextTime_[b] <= main.duration))) {
                        float at = done + (burstNextTime_[b] - time_);
                        if (burst.probability >= 1.0f || Next01() < burst.probability) {
                            int count = static_cast<int>(std::lround(burst.count.Evaluate(t, Next01())));
                            EmitAt(count, std::max(0.0f, dt - at));
                        }
                        // A repeat that fails its probability draw still counts towards cycleCount
                        // and still moves the burst on.
                        ++burstCyclesDone_[b];
                        // A cycleCount of zero or less repeats until the cycle ends. Infinity
                        // keeps a finished burst out of the window until a loop sets its time
                        // again.
                        if (burst.cycleCount > 0 && burstCyclesDone_[b] >= burst.cycleCount) {
                            burstNextTime_[b] = std::numeric_limits<float>::infinity();
                        } else {
                            // The minimum interval makes the while loop advance even if
                            // repeatInterval is zero or negative.
                            burstNextTime_[b] += std::max(burst.repeatInterval, 1e-4f);
                        }
                    }
                }
            }
            time_ += part;
            step -= part;
            done += part;
            // The tolerance absorbs rounding from adding up parts; without it the clock could stop
            // a hair short of the end and need another sliver of a pass.
            if (time_ >= main.duration - static_cast<float>(Time::kTolerance)) {
                if (looping) {
                    time_ = 0.0f;
                    for (size_t b = 0; b < emission.bursts.size() && b < burstNextTime_.size(); ++b) {
                        burstNextTime_[b] = emission.bursts[b].time;
                        burstCyclesDone_[b] = 0;
                    }
                } else {
                    // Emission ends but playing_ stays set, so the system counts as playing until
                    // its last particle is gone.
                    emitting_ = false;
                    time_ = main.duration;
                }
            }
            if (part <= 0.0f && !looping) break;
        }
        // Over distance: the emitter's world movement since the last step.
        Vector3 here = transform().position();
        if (emitting_ && emission.enabled && hasLastEmitterPosition_) {
            float rate = emission.rateOverDistance.Evaluate(0.0f, Next01());
            if (rate > 0.0f) {
                // Works like emitCarry_, in particles per unit moved: at rate 2, a move of 0.75
                // gives 1.5, so one is emitted and 0.5 is carried. These particles are born at the
                // emitter's present position with age zero.
                distanceCarry_ += Vector3::Distance(here, lastEmitterPosition_) * rate;
                int n = static_cast<int>(std::floor(distanceCarry_));
                distanceCarry_ -= static_cast<float>(n);
                EmitAt(n, 0.0f);
            }
        }
        // Updated even when emission is disabled or the rate is zero, so distance covered
        // meanwhile is not paid out later in one go.
        lastEmitterPosition_ = here;
        hasLastEmitterPosition_ = true;
    }

    // Ends the recording of birth positions, so an Emit call outside this stretch does not add to
    // previous_.
    birthSegments_ = false;
    // Runs after emission so that newborns are tested too, and before Triggers so that those see
    // the positions after a bounce.
    if (colliding) Collide(dt);
    if (trigger.enabled) Triggers();
    // Must come before RemoveDead: receivers read particles through stored indices, and removing
    // the dead shifts the ones behind them.
    DeliverReports();
    RemoveDead();
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Integrate(float dt) {
    if (particles_.empty()) return;
    const Transform* t = simulationTransform();
    // Gravity is the 2D physics gravity with no z part, turned into the simulation space once for
    // the whole batch.
    Vector3 gravityWorld(Physics2D::gravity().x, Physics2D::gravity().y, 0.0f);
    Vector3 gravity = t ? t->InverseTransformVector(gravityWorld) : gravityWorld;
    Matrix4x4 toWorld = t ? t->localToWorldMatrix() : Matrix4x4::identity();
    Matrix4x4 toSim = t ? t->worldToLocalMatrix() : Matrix4x4::identity();
    const auto& fields = ParticleSystemForceField::All();
    bool forces = externalForces.enabled && !fields.empty();
    bool gravityConstant = main.gravityModifier.mode == ParticleSystemCurveMode::Constant;
    float gravityScale = main.gravityModifier.constant();
    const auto& vol = velocityOverLifetime;
    const auto& fol = forceOverLifetime;
    for (Particle& p : particles_) {
        // The lifetime drops before the age is taken, so curves are read at the age the particle
        // has at the end of the step. One that runs out here still moves and stays in the list
        // until RemoveDead.
        p.remainingLifetime -= dt;
        float age = p.normalizedAge();
        float g = gravityConstant ? gravityScale : main.gravityModifier.Evaluate(age, SeedLerp(p.randomSeed, kSaltGravity));
        // Velocity changes before position does, so this step's move already includes the new
        // speed.
        if (g != 0.0f) p.velocity = p.velocity + gravity * (g * dt);
        if (fol.enabled) {
            Vector3 f(fol.x.Evaluate(age, SeedLerp(p.randomSeed, kSaltForceX)),
                      fol.y.Evaluate(age, SeedLerp(p.randomSeed, kSaltForceY)),
                      fol.z.Evaluate(age, SeedLerp(p.randomSeed, kSaltForceZ)));
            // The velocity is kept in the simulation space, so a force given in world axes has to
            // be turned into it. When simulating in the world the axes already match.
            if (fol.worldSpace && t) f = toSim.MultiplyVector(f);
            p.velocity = p.velocity + f * dt;
        }
        if (forces) {
            Vector3 world = t ? toWorld.MultiplyPoint3x4(p.position) : p.position;
            Vector3 pull;
            for (const ParticleSystemForceField* field : fields) {
                if (!IsLive(*field)) continue;
                // Tests the bit of the field's layer: layer 5 needs bit 5 of the mask. Masking
                // with 31 keeps the shift within the 32 bits.
                if (((static_cast<uint32_t>(externalForces.influenceMask) >> (field->gameObject().layer() & 31)) & 1u) == 0)
                    continue;
                Vector3 d = field->transform().position() - world;
                d.z = 0.0f;
                float r = field->radius;
                float dist2 = d.sqrMagnitude();
                // Skips fields out of reach, with distance measured in the xy plane. A particle
                // practically at the centre is skipped as well, because there is no direction to
                // pull in and the division below would blow up.
                if (dist2 > r * r || !(dist2 > 1e-12f)) continue;
                // Strength does not fall off within the radius. An offset of (3, 4) and strength
                // 10 give (6, 8), and the same length at any other distance. Negative strength
                // pushes away.
                pull = pull + d * (field->strength / std::sqrt(dist2));
            }
            if (pull.sqrMagnitude() > 0.0f) {
                if (t) pull = toSim.MultiplyVector(pull);
                p.velocity = p.velocity + pull * (externalForces.multiplier * dt);
            }
        }
        // Velocity over lifetime goes into this local copy and not into p.velocity; stored there,
        // it would add up step after step. The speed modifier likewise scales the move and leaves
        // the stored velocity alone.
        Vector3 move = p.velocity;
        if (vol.enabled) {
            Vector3 v(vol.x.Evaluate(age, SeedLerp(p.randomSeed, kSaltVelX)),
                      vol.y.Evaluate(age, SeedLerp(p.randomSeed, kSaltVelY)),
                      vol.z.Evaluate(age, SeedLerp(p.randomSeed, kSaltVelZ)));
            if (vol.worldSpace && t) v = toSim.MultiplyVector(v);
            move = (move + v) * vol.speedModifier.Evaluate(age, SeedLerp(p.randomSeed, kSaltSpeedMod));
        }
        p.position = p.position + move * dt;
        float spin = p.angularVelocity;
        if (rotationOverLifetime.enabled)
            spin += rotationOverLifetime.z.Evaluate(age, SeedLerp(p.randomSeed, kSaltRotation));
        p.rotation += spin * dt;
    }
}

// Finds the nearest surface on each particle's path this step and bounces the particle off it. A
// grid over the area narrows down which shape pieces a path is tested against. previous_ must hold
// one world position per particle, in the same order as particles_.
void ParticleSystem::Collide(float dt) {
    (void)dt;
    size_t n = particles_.size();
    if (n == 0) return;
    const Transform* t = simulationTransform();
    Matrix4x4 toWorld = t ? t->localToWorldMatrix() : Matrix4x4::identity();
    Matrix4x4 toSim = t ? t->worldToLocalMatrix() : Matrix4x4::identity();

    // The box of every segment this step, grown by the largest radius.
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX, maxRadius = 0.0f;
    bool radii = collision.radiusScale > 0.0f;
    for (size_t i = 0; i < n; ++i) {
        Vector3 now = t ? toWorld.MultiplyPoint3x4(particles_[i].position) : particles_[i].position;
        const Vector3& was = previous_[i];
        minX = std::min({minX, now.x, was.x});
        minY = std::min({minY, now.y, was.y});
        maxX = std::max({maxX, now.x, was.x});
        maxY = std::max({maxY, now.y, was.y});
        if (radii) maxRadius = std::max(maxRadius, particles_[i].GetCurrentSize(*this) * 0.5f * collision.radiusScale);
    }
    // Infinite bounds would make the cell size and the conversions to int meaningless, so this
    // step goes without collisions. reportCount_ was reset in Step, so leaving early also means no
    // reports.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return;
    snapshot_.Take(Vector2(minX - maxRadius, minY - maxRadius), Vector2(maxX + maxRadius, maxY + maxRadius),
                   collision.collidesWith, false);
    int pieces = snapshot_.pieceCount();
    if (pieces == 0) return;

    // A grid over the box: each cell lists the pieces whose boxes meet it.
    int g = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(pieces)) * 2.0f)), 1, 32);
    // The minimum keeps the division below valid when the paths all lie on one vertical line, and
    // the same goes for the height on a horizontal one.
    float cellW = std::max((maxX - minX) / static_cast<float>(g), 1e-4f);
    float cellH = std::max((maxY - minY) / static_cast<float>(g), 1e-4f);
    // Clamping puts anything beyond the box into the border cells. Paths lengthened by a radius
    // and pieces grown by one can both stick out, and this way they still meet there.
    auto cellX = [&](float x) { return std::clamp(static_cast<int>((x - minX) / cellW), 0, g - 1); };
    auto cellY = [&](float y) { return std::clamp(static_cast<int>((y - minY) / cellH), 0, g - 1); };
    // Built by counting: the first pass counts the entries per cell, the counts are summed into
    // range ends, and the second pass fills each range backwards, which turns its end into its
    // start. Counts of 2, 0 and 1 become ends 2, 2 and 3, then starts 0, 2 and 2.
    gridStart_.assign(static_cast<size_t>(g * g + 1), 0);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            for (int c = 0; c < g * g; ++c) gridStart_[static_cast<size_t>(c + 1)] += gridStart_[static_cast<size_t>(c)];
            // Sized for the most a piece can cover (every cell), so a frame whose box lays the
            // pieces over more cells than before does not allocate.
            const size_t most = static_cast<size_t>(pieces) * static_cast<size_t>(g * g);
            if (gridItems_.capacity() < most) gridItems_.reserve(most);
            gridItems_.resize(static_cast<size_t>(gridStart_[static_cast<size_t>(g * g)]));
            // Fill from the back of each cell's range.
        }
        for (int k = 0; k < pieces; ++k) {
            const auto& piece = snapshot_.piece(k);
            // Leaves out colliders on a body that is not static, kinematic ones included. Both
            // passes must skip the same pieces, or the fill would not match the counted ranges.
            if (!collision.enableDynamicColliders && piece.collider->attachedRigidbody() &&
                piece.collider->attachedRigidbody()->bodyType() != RigidbodyType2D::Static)
                continue;
            // Grown by the largest radius, so a piece is also listed in cells from which a wide
            // particle could touch it.
            int x0 = cellX(piece.min.x - maxRadius), x1 = cellX(piece.max.x + maxRadius);
            int y0 = cellY(piece.min.y - maxRadius), y1 = cellY(piece.max.y + maxRadius);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    size_t c = static_cast<size_t>(y * g + x);
                    if (pass == 0)
                        ++gridStart_[c + 1];
                    else
                        gridItems_[static_cast<size_t>(--gridStart_[c + 1])] = k;
                }
        }
    }
    // After the fill each gridStart_[c + 1] points at the start of cell c's range.
    auto cellBegin = [&](size_t c) { return gridStart_[c + 1]; };
    // A cell ends where the next begins; the last cell has no successor and ends with the item
    // list.
    auto cellEnd = [&](size_t c) {
        return c + 2 < gridStart_.size() ? gridStart_[c + 2] : static_cast<int>(gridItems_.size());
    };

    // Maps a collider to its report, with -1 for not hit yet. Reports are handed out at the first
    // hit, so just the first reportCount_ entries of reports_ count; the vector itself does not
    // shrink.
    reportOfCollider_.assign(static_cast<size_t>(snapshot_.colliderCount()), -1);
    if (reports_.size() < static_cast<size_t>(snapshot_.colliderCount()))
        reports_.resize(static_cast<size_t>(snapshot_.colliderCount()));
    hits_.clear();
    size_t most = std::max(n, static_cast<size_t>(std::max(main.maxParticles, 0)));
    if (hits_.capacity() < most) hits_.reserve(most);
    if (events_.capacity() < most) events_.reserve(most);
    for (size_t i = 0; i < n; ++i) {
        Particle& p = particles_[i];
        if (!(p.remainingLifetime > 0.0f)) continue;
        Vector3 now3 = t ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        Vector2 a(previous_[i].x, previous_[i].y), b(now3.x, now3.y);
        // Without movement in the xy plane there is no path to test.
        if (a == b) continue;
        // A particle of some size meets a surface when its front does: the segment reaches on
        // by the radius, and a hit puts the centre that far off the surface.
        float radius = radii ? p.GetCurrentSize(*this) * 0.5f * collision.radiusScale : 0.0f;
        if (radius > 0.0f) b = b + (b - a).normalized() * radius;
        int x0 = cellX(std::min(a.x, b.x)), x1 = cellX(std::max(a.x, b.x));
        int y0 = cellY(std::min(a.y, b.y)), y1 = cellY(std::max(a.y, b.y));
        // Starts above 1, the far end of a segment. A piece that spans several cells may be tested
        // more than once, but the strict comparison makes a repeat harmless.
        float best = 2.0f;
        int bestPiece = -1;
        Vector2 hitPoint, hitNormal;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                size_t c = static_cast<size_t>(y * g + x);
                for (int k = cellBegin(c); k < cellEnd(c); ++k) {
                    int piece = gridItems_[static_cast<size_t>(k)];
                    Vector2 point, normal;
                    float fraction;
                    if (snapshot_.Segment(piece, a, b, point, normal, fraction) && fraction < best) {
                        best = fraction;
                        bestPiece = piece;
                        hitPoint = point;
                        hitNormal = normal;
                    }
                }
            }
        if (bestPiece < 0) continue;

        // The bounce, in world terms, then back into the simulation space.
        Vector3 vWorld = t ? toWorld.MultiplyVector(p.velocity) : p.velocity;
        Vector3 n3(hitNormal.x, hitNormal.y, 0.0f);
        float age = p.normalizedAge();
        float bounce = collision.bounce.Evaluate(age, SeedLerp(p.randomSeed, kSaltBounce));
        float dampen = Mathf::Clamp01(collision.dampen.Evaluate(age, SeedLerp(p.randomSeed, kSaltDampen)));
        float vn = Vector3::Dot(vWorld, n3);
        Vector3 after = vWorld;
        // Removes the part of the velocity going into the surface and adds it back reversed,
        // scaled by bounce. With velocity (3, -4), normal (0, 1) and bounce 0.5 the result is (3,
        // 2); a dampen of 0.5 then makes it (1.5, 1). A particle already moving away keeps its
        // direction.
        if (vn < 0.0f) after = vWorld - n3 * ((1.0f + bounce) * vn);
        after = after * (1.0f - dampen);
        Vector3 rest(hitPoint.x + hitNormal.x * (radius + kSkin), hitPoint.y + hitNormal.y * (radius + kSkin), now3.z);
        p.position = t ? toSim.MultiplyPoint3x4(rest) : rest;
        p.velocity = t ? toSim.MultiplyVector(after) : after;
        // The loss is a share of the full starting lifetime, not of what is left: 0.25 of a 4 s
        // life costs 1 s per hit.
        p.remainingLifetime -= p.startLifetime * collision.lifetimeLoss.Evaluate(age, SeedLerp(p.randomSeed, kSaltLoss));
        float speed = after.magnitude();
        // Compares the world speed after bounce and dampening, so a particle that has almost come
        // to rest can be removed here. It still gets its report below.
        if (speed < collision.minKillSpeed || speed > collision.maxKillSpeed) p.remainingLifetime = 0.0f;

        if (!collision.sendCollisionMessages) continue;
        const auto& piece = snapshot_.piece(bestPiece);
        int& slot = reportOfCollider_[static_cast<size_t>(piece.colliderIndex)];
        if (slot < 0) {
            slot = static_cast<int>(reportCount_++);
            Report& r = reports_[static_cast<size_t>(slot)];
            r.collider = piece.collider;
            // Held as a reference because a receiver may destroy the object before the report is
            // delivered or read.
            r.object = Ref<GameObject>(&piece.collider->gameObject());
            r.count = 0;
        }
        ParticleCollisionEvent e;
        e.intersection = Vector3(hitPoint.x, hitPoint.y, now3.z);
        e.normal = n3;
        // The event carries the velocity from before the bounce, so a receiver can judge the
        // impact.
        e.velocity = vWorld;
        e.collider = piece.collider;
        ++reports_[static_cast<size_t>(slot)].count;
        hits_.push_back({slot, e});
    }
    // Grouped by report, each report's hits in particle order.
    uint32_t at = 0;
    for (size_t r = 0; r < reportCount_; ++r) {
        reports_[r].first = at;
        at += reports_[r].count;
        // The count doubles as the write position in the next loop and ends at its old value. With
        // counts 2 and 1 the ranges start at 0 and 2, and hits for reports 0, 1, 0 land in slots
        // 0, 2 and 1.
        reports_[r].count = 0;
    }
    events_.resize(hits_.size());
    for (const Hit& h : hits_) {
        Report& r = reports_[static_cast<size_t>(h.report)];
        events_[r.first + r.count++] = h.event;
    }
}

// Compares each live particle with the trigger colliders and acts on the change since the last
// step. Shapes are taken anew every step, so moved or replaced colliders are picked up.
void ParticleSystem::Triggers() {
    triggerColliders_.clear();
    for (const Ref<Collider2D>& c : trigger.colliders)
        if (Collider2D* col = c.get()) triggerColliders_.push_back(col);
    triggerSnapshot_.TakeColliders(triggerColliders_);
    const Transform* t = simulationTransform();
    Matrix4x4 toWorld = t ? t->localToWorldMatrix() : Matrix4x4::identity();
    int pieces = triggerSnapshot_.pieceCount();
    auto act = [&](ParticleSystemOverlapAction action, ParticleSystemTriggerEventType type, Particle& p, size_t i) {
        if (action == ParticleSystemOverlapAction::Kill) {
            p.remainingLifetime = 0.0f;
        } else if (action == ParticleSystemOverlapAction::Callback) {
            std::vector<int>& indices = triggerLists_[static_cast<int>(type)].indices;
            // Reserves for the case that every particle lands in one list, so later steps rarely
            // allocate.
            if (indices.capacity() < particles_.capacity()) indices.reserve(particles_.capacity());
            indices.push_back(static_cast<int>(i));
            triggerCallback_ = true;
        }
    };
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (!(p.remainingLifetime > 0.0f)) continue;
        Vector3 w = t ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        Vector2 at(w.x, w.y);
        float radius = trigger.radiusScale > 0.0f ? p.GetCurrentSize(*this) * 0.5f * trigger.radiusScale : 0.0f;
        bool inside = false;
        for (int k = 0; k < pieces && !inside; ++k) inside = triggerSnapshot_.Near(k, at, radius);
        bool was = p.insideTrigger;
        // Stored for the next step, so that enter and exit fire on the change alone. Newborns
        // start as outside, and one born inside a collider therefore counts as entering.
        p.insideTrigger = inside;
        if (inside && !was) act(trigger.enter, ParticleSystemTriggerEventType::Enter, p, i);
        if (!inside && was) act(trigger.exit, ParticleSystemTriggerEventType::Exit, p, i);
        // A particle killed on entering or leaving gets no further action. One that survives is
        // also handled as inside or outside in the same step, so it can appear in both the enter
        // and the inside list.
        if (!(p.remainingLifetime > 0.0f)) continue;
        if (inside)
            act(trigger.inside, ParticleSystemTriggerEventType::Inside, p, i);
        else
            act(trigger.outside, ParticleSystemTriggerEventType::Outside, p, i);
    }
}

void ParticleSystem::RemoveDead() {
    // The survivors keep their order but move up, so indices taken earlier may point at other
    // particles afterwards. The negated test removes NaN lifetimes too.
    std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });
}

// ---------------------------------------------------------------- reports

void ParticleSystem::DeliverReports() {
    if (reportCount_ == 0 && !triggerCallback_) return;
    // Receivers and listeners run outside code that may destroy this system. The reference then
    // tests false, which is checked after the calls before members are used again.
    Ref<ParticleSystem> self(this);
    auto each = [](GameObject& object, auto&& fn) {
        if (!object.activeInHierarchy()) return;
        const auto& list = object.components();
        // Goes by index and reads the size anew each time, because a receiver may add or remove
        // components while the list is being walked.
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!c || !c->enabled()) continue;
            fn(*c);
        }
    };
    // Fixed before the first call, so a listener added from within a callback waits for the next
    // delivery.
    size_t listenerCount = listeners_.size();
    for (size_t r = 0; r < reportCount_ && self; ++r) {
        GameObject* other = reports_[r].object.get();
        if (!other) continue;
        each(gameObject(), [&](Component& c) {
            if (auto* rc = dynamic_cast<ParticleCollisionReceiver*>(&c)) rc->OnParticleCollision(*other);
        });
        if (!self) return;
        // When the particles hit a collider on their own object, that object has already been told
        // above. The second test matters because a receiver may have destroyed the other object in
        // the meantime.
        if (other != &gameObject() && reports_[r].object) {
            GameObject& mine = gameObject();
            each(*other, [&](Component& c) {
                if (auto* rc = dynamic_cast<ParticleCollisionReceiver*>(&c)) rc->OnParticleCollision(mine);
            });
        }
        for (size_t l = 0; l < listenerCount && l < listeners_.size() && self; ++l) {
            // The copy keeps the entry alive during its own call, even if the callback adds
            // listeners and the vector moves its contents.
            std::shared_ptr<Listener> entry = listeners_[l];
            if (entry->removed || !entry->collision || !reports_[r].object) continue;
            entry->collision(*reports_[r].object);
        }
    }
    if (triggerCallback_ && self) {
        each(gameObject(), [&](Component& c) {
            if (auto* rc = dynamic_cast<ParticleTriggerReceiver*>(&c)) rc->OnParticleTrigger();
        });
        for (size_t l = 0; l < listenerCount && l < listeners_.size() && self; ++l) {
            std::shared_ptr<Listener> entry = listeners_[l];
            if (entry->removed || !entry->trigger) continue;
            entry->trigger();
        }
    }
    if (!self) return;
    // Entries are erased here, after the loops, so that the indices above stay valid. Handlers
    // that report themselves dead go along with those marked as removed.
    std::erase_if(listeners_, [](const std::shared_ptr<Listener>& e) {
        return e->removed || (e->collision ? e->collision.dead() : e->trigger.dead());
    });
}

// Collision and trigger listeners draw their ids from the same counter, so RemoveListener needs no
// more than the id.
ParticleSystem::ListenerId ParticleSystem::AddCollisionListener(LiveHandler<void(GameObject&)> listener) {
    auto entry = std::make_shared<Listener>();
    entry->id = nextListener_++;
    entry->collision = std::move(listener);
    listeners_.push_back(entry);
    return entry->id;
}

ParticleSystem::ListenerId ParticleSystem::AddTriggerListener(LiveHandler<void()> listener) {
    auto entry = std::make_shared<Listener>();
    entry->id = nextListener_++;
    entry->trigger = std::move(listener);
    listeners_.push_back(entry);
    return entry->id;
}

// Marks the entry instead of erasing it, which lets a listener remove itself while it is being
// called. A marked entry is no longer called and goes at the end of a later delivery.
void ParticleSystem::RemoveListener(ListenerId id) {
    for (auto& e : listeners_)
        if (e->id == id) e->removed = true;
}

// Appends to out without clearing it and returns how many were added. An object with several
// colliders has one report per collider, and the events of all of them are gathered.
int ParticleSystem::GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
    int count = 0;
    for (size_t r = 0; r < reportCount_; ++r) {
        if (reports_[r].object.get() != &other) continue;
        auto begin = events_.begin() + reports_[r].first;
        out.insert(out.end(), begin, begin + reports_[r].count);
        count += static_cast<int>(reports_[r].count);
    }
    return count;
}

// ---------------------------------------------------------------- particles in and out

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    // Copies as many as fit into the span, from the front, and returns that number.
    size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int count) {
    // A negative count means the whole span; a larger one is cut to it. Existing particles are
    // overwritten from the front and extras are appended up to maxParticles. Given 3 particles for
    // 5 live ones, the last 2 stay as they are.
    size_t n = count < 0 ? particles.size() : std::min(particles.size(), static_cast<size_t>(count));
    size_t limit = static_cast<size_t>(std::max(main.maxParticles, 0));
    for (size_t i = 0; i < n; ++i) {
        if (i < particles_.size())
            particles_[i] = particles[i];
        else if (particles_.size() < limit)
            particles_.push_back(particles[i]);
    }
}

int ParticleSystem::GetTriggerParticles(ParticleSystemTriggerEventType type, std::vector<Particle>& out) const {
    const TriggerList& list = triggerLists_[static_cast<int>(type)];
    out.clear();
    // The bounds check covers particles_ having shrunk since the list was made. Here out is
    // replaced, unlike in GetCollisionEvents.
    for (int i : list.indices)
        if (static_cast<size_t>(i) < particles_.size()) out.push_back(particles_[static_cast<size_t>(i)]);
    return static_cast<int>(out.size());
}

// Expects the particles in the order GetTriggerParticles returned them, as they are written back
// by position in the list. On a size mismatch the error is logged and the part both have in common
// is still written.
void ParticleSystem::SetTriggerParticles(ParticleSystemTriggerEventType type, std::span<const Particle> particles) {
    const TriggerList& list = triggerLists_[static_cast<int>(type)];
    if (particles.size() != list.indices.size()) {
        Log::Error("ParticleSystem.SetTriggerParticles on \"" + gameObject().name() + "\": " +
                   std::to_string(particles.size()) + " particles given for the " +
                   std::to_string(list.indices.size()) + " of this frame's list");
    }
    size_t n = std::min(particles.size(), list.indices.size());
    for (size_t k = 0; k < n; ++k) {
        size_t i = static_cast<size_t>(list.indices[k]);
        if (i < particles_.size()) particles_[i] = particles[k];
    }
}

// ---------------------------------------------------------------- components

ParticleSystemRenderer& ParticleSystem::renderer() {
    // Adds the component if it is missing, so the returned reference can be used directly even
    // before Awake or after its removal.
    if (auto* r = gameObject().GetComponent<ParticleSystemRenderer>()) return *r;
    return gameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::Awake() {
    if (!gameObject().GetComponent<ParticleSystemRenderer>()) gameObject().AddComponent<ParticleSystemRenderer>();
}

// Runs each time the component is enabled, not just the first. As OnDisable clears everything, the
// system then starts from an empty state.
void ParticleSystem::OnEnable() {
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { StopAndClearSelf(); }

void ParticleSystem::Update() { Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

namespace {
// A static inside a function is created on first use, so a force field can register no matter how
// early it is constructed.
std::vector<ParticleSystemForceField*>& Fields() {
    static std::vector<ParticleSystemForceField*> fields;
    return fields;
}
}  // namespace

ParticleSystemForceField::ParticleSystemForceField() { Fields().push_back(this); }
// The list holds plain pointers, so a field has to take itself out before it is gone, or Integrate
// would follow a dangling one.
ParticleSystemForceField::~ParticleSystemForceField() { std::erase(Fields(), this); }
const std::vector<ParticleSystemForceField*>& ParticleSystemForceField::All() { return Fields(); }

}  // namespace engine
