#pragma once
// Particle systems simulated on the CPU, and their force fields.
//
// A ParticleSystem emits, moves, ages and kills its particles each frame in its Update (on
// scaled time, or unscaled with `main.useUnscaledTime`, times `main.simulationSpeed`); headless
// runs simulate exactly as windowed ones. What it draws is drawn by the ParticleSystemRenderer on
// its object (added with the system when the system wakes, or by `renderer()`).
//
// Modules (plain fields, read at every step):
//   main        duration, loop, start delay, start lifetime / speed / size / rotation / colour,
//               gravity modifier (times Physics2D::gravity()), simulation space, simulation
//               speed, unscaled time, play on awake, max particles, the random seed;
//   emission    rate over time (over the cycle's normalised time), rate over distance (the
//               emitter's world movement), bursts (time, count, cycles, interval, probability);
//   shape       where particles start and which way they go: cone (along the shape's +z, opening
//               by `angle`), box, circle (in the xy plane, outwards), edge (along x, emitting
//               +y), rectangle (in the xy plane, +z), mesh (only on the edges of a run-time
//               Mesh's triangles and the segments of its line sub-meshes, each edge once,
//               weighted by length, aimed across the edge in its plane), or
//               none (disabled: a point emitting +z);
//   velocityOverLifetime, forceOverLifetime, colorOverLifetime, sizeOverLifetime,
//   rotationOverLifetime   over the particle's normalised age;
//   collision   against the 2D physics world's solid colliders on `collidesWith` (through the
//               physics module's queries: no second world): bounce, dampen, lifetime loss, kill
//               speeds; one report per collider hit per frame (see "Reports"). Each step a
//               particle's path is a segment from where it was (or was born) to where it
//               got, reaching on by its radius (size / 2 x radiusScale); the first surface it
//               enters bounces it back to that radius off the surface. A particle that starts
//               a step inside a collider leaves it unhindered;
//   trigger     particles inside, outside, entering or leaving any collider of a list: ignore,
//               kill, or a callback that may change those particles (GetTriggerParticles /
//               SetTriggerParticles);
//   externalForces   whether ParticleSystemForceFields act on the system.
//
// Playing: from Play until Stop, or until a cycle that does not loop has ended and its last
// particle has died. Stopped and paused systems keep their particles (paused ones frozen,
// stopped ones living out their lives) unless cleared.
//
// Randomness: every system has its own generator. `main.useAutoRandomSeed` (on by default)
// takes a seed from the engine's shared generator when the system starts (so `--seed` repeats a
// run); with it off, `main.randomSeed` is used, and every Play from stopped repeats exactly.
//
// Reports. After a step with collisions, each collider hit in the frame is reported once: to
// the enabled components of the system's object that derive from ParticleCollisionReceiver
// (with the hit collider's object), to those of the collider's object (with the system's
// object), and to the collision listeners; GetCollisionEvents gives the hits on one object
// (positions, normals, velocities). A frame with trigger particles calls OnParticleTrigger on the
// system's ParticleTriggerReceiver components and the trigger listeners once. Receivers run
// after the frame's simulation of the system.
//
// A steady frame allocates nothing: particles, reports and query results keep their storage.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderSnapshot2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;
class GameObject;
class Mesh;
class ParticleSystem;
class ParticleSystemRenderer;
class Sprite;
class Transform;

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemSimulationSpace { Local, World, Custom };
enum class ParticleSystemCurveMode { Constant, Curve, TwoCurves, TwoConstants };
enum class ParticleSystemGradientMode { Color, Gradient, TwoColors, TwoGradients };
enum class ParticleSystemShapeType { Cone, Box, Circle, SingleSidedEdge, Rectangle, Mesh };
enum class ParticleSystemTriggerEventType { Inside, Outside, Enter, Exit };
enum class ParticleSystemOverlapAction { Ignore, Kill, Callback };
enum class ParticleSystemRenderMode { Billboard, Mesh };

// A colour over [0, 1]: colour keys and alpha keys, each blended linearly, ends held.
struct ParticleGradient {
    struct ColorKey {
        Color color;
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };
    std::vector<ColorKey> colorKeys;  // sorted by time; none: white
    std::vector<AlphaKey> alphaKeys;  // sorted by time; none: 1
    Color Evaluate(float t) const;
};

// A value of a module: a constant, a random pick between two constants, a curve times
// `curveMultiplier`, or a random pick between two curves. Curves are read at the particle's
// normalised age (or the cycle's normalised time for system values).
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)), curveMultiplier(multiplier) {}
    // The constant (the upper one of two).
    float constant() const { return constantMax; }
    // At normalised time `t`, `lerp` in [0, 1] choosing between the two ends.
    float Evaluate(float t, float lerp = 1.0f) const;
};

struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::white();
    Color colorMax = Color::white();
    ParticleGradient gradientMin;
    ParticleGradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(const Color& a, const Color& b) : mode(ParticleSystemGradientMode::TwoColors), colorMin(a), colorMax(b) {}
    MinMaxGradient(ParticleGradient g) : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(g)) {}
    // The single colour (the upper one of two).
    const Color& color() const { return colorMax; }
    Color Evaluate(float t, float lerp = 1.0f) const;
};

// One particle as GetParticles hands it out and SetParticles takes it back.
struct Particle {
    Vector3 position;             // in the system's simulation space
    Vector3 velocity;             // units per second (start speed, gravity, forces, bounces)
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;  // the particle dies when it reaches 0
    float startSize = 1.0f;
    float rotation = 0.0f;         // degrees about z
    float angularVelocity = 0.0f;  // degrees per second
    Color startColor = Color::white();
    uint32_t randomSeed = 0;       // picks this particle's point between two curves or colours
    bool insideTrigger = false;    // the trigger module's record of the last step

    // 0 at birth, 1 at death.
    float normalizedAge() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
    float GetCurrentSize(const ParticleSystem& system) const;
    Color GetCurrentColor(const ParticleSystem& system) const;
};

struct ParticleCollisionEvent {
    Vector3 intersection;  // world position of the hit
    Vector3 normal;        // the surface normal there
    Vector3 velocity;      // the particle's world velocity as it hit
    Collider2D* collider = nullptr;  // valid in the frame of the report
};

// Components on a particle system's object (or on an object its particles hit) that hear the
// system's collision reports: once per frame per collider hit.
class ParticleCollisionReceiver {
public:
    virtual ~ParticleCollisionReceiver() = default;
    virtual void OnParticleCollision(GameObject& other) = 0;
};

// Components on a particle system's object that hear its trigger module: once per frame in
// which some particle is in a list whose action is Callback.
class ParticleTriggerReceiver {
public:
    virtual ~ParticleTriggerReceiver() = default;
    virtual void OnParticleTrigger() = 0;
};

class ParticleSystem : public Component {
public:
    ENGINE_TYPE_NAME(ParticleSystem)
    ParticleSystem();
    ~ParticleSystem() override;

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMaxCurve startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        MinMaxCurve startRotation = 0.0f;  // degrees
        MinMaxGradient startColor = Color::white();
        MinMaxCurve gravityModifier = 0.0f;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        Ref<Transform> customSimulationSpace;
        bool useAutoRandomSeed = true;
        uint32_t randomSeed = 0;
    };
    struct Burst {
        float time = 0.0f;        // seconds into the cycle
        MinMaxCurve count = 30.0f;
        int cycleCount = 1;       // 0: every interval for the rest of the cycle
        float repeatInterval = 0.01f;
        float probability = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;
        MinMaxCurve rateOverDistance = 0.0f;
        std::vector<Burst> bursts;
        int burstCount() const { return static_cast<int>(bursts.size()); }
        void SetBursts(std::vector<Burst> list) { bursts = std::move(list); }
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float radiusThickness = 1.0f;  // 1: the whole area, 0: the rim
        float angle = 25.0f;           // the cone's half opening, degrees
        float arc = 360.0f;            // the part of the circle or cone used, degrees
        Vector3 position;
        Vector3 rotation;              // Euler degrees
        Vector3 scale = Vector3(1, 1, 1);
        float randomDirectionAmount = 0.0f;
        std::shared_ptr<Mesh> mesh;    // for Mesh: emits on its edges and lines
    };
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve x, y, z;
        bool worldSpace = false;       // else in the system's space
        MinMaxCurve speedModifier = 1.0f;
    };
    struct ForceOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve x, y, z;
        bool worldSpace = false;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size = 1.0f;
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve z = 0.0f;  // degrees per second
    };
    struct CollisionModule {
        bool enabled = false;
        int collidesWith = -1;  // layer mask
        MinMaxCurve bounce = 1.0f;
        MinMaxCurve dampen = 0.0f;        // share of speed lost per hit
        MinMaxCurve lifetimeLoss = 0.0f;  // share of the start lifetime lost per hit
        float minKillSpeed = 0.0f;
        float maxKillSpeed = 10000.0f;
        float radiusScale = 1.0f;         // the particle's radius = size / 2 x this
        bool enableDynamicColliders = true;  // also colliders of bodies (not only static ones)
        bool sendCollisionMessages = true;
    };
    struct TriggerModule {
        bool enabled = false;
        ParticleSystemOverlapAction inside = ParticleSystemOverlapAction::Kill;
        ParticleSystemOverlapAction outside = ParticleSystemOverlapAction::Ignore;
        ParticleSystemOverlapAction enter = ParticleSystemOverlapAction::Ignore;
        ParticleSystemOverlapAction exit = ParticleSystemOverlapAction::Ignore;
        float radiusScale = 1.0f;  // 0: particles are points
        std::vector<Ref<Collider2D>> colliders;
        int colliderCount() const { return static_cast<int>(colliders.size()); }
        void AddCollider(Collider2D& c) { colliders.emplace_back(&c); }
        void SetCollider(int index, Collider2D* c);
        Collider2D* GetCollider(int index) const;
    };
    struct ExternalForcesModule {
        bool enabled = true;
        float multiplier = 1.0f;
        int influenceMask = -1;  // layers of the force fields' objects that act
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    ForceOverLifetimeModule forceOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    CollisionModule collision;
    TriggerModule trigger;
    ExternalForcesModule externalForces;

    // Playing and stopping reach the particle systems on child objects too unless told not to.
    // Play from stopped restarts the cycle (and the delay); Play while paused resumes.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once from the shape (up to maxParticles), playing or not.
    void Emit(int count);
    // Advances the system by `seconds` of its time (before simulationSpeed); what each frame
    // does with the frame's delta. Paused systems do not move.
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isEmitting() const { return emitting_ && !paused_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Living particles, oldest first: copies up to out.size() (a span) or all (a vector
    // resized to fit); returns the count copied.
    int GetParticles(std::span<Particle> out) const;
    // The living particles in place (valid until the next step or change).
    std::span<const Particle> particles() const { return particles_; }
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the first `count` living particles (all of `particles` when -1); particles given
    // past the living ones are added (up to maxParticles). A particle whose remaining lifetime
    // is 0 or less dies at the next step.
    void SetParticles(std::span<const Particle> particles, int count = -1);

    // The particles of this frame's trigger list of `type` (filled only for lists whose action
    // is Callback); SetTriggerParticles writes them back (same count and order).
    int GetTriggerParticles(ParticleSystemTriggerEventType type, std::vector<Particle>& out) const;
    void SetTriggerParticles(ParticleSystemTriggerEventType type, std::span<const Particle> particles);

    // This frame's hits on colliders of `other` (appended to `out`); returns their count.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;
    // Colliders hit this frame (in the order of their first hit).
    int collisionReportCount() const { return static_cast<int>(reportCount_); }

    // Listeners, called only while their target lives, after the component receivers.
    using ListenerId = int;
    ListenerId AddCollisionListener(LiveHandler<void(GameObject&)> listener);
    ListenerId AddTriggerListener(LiveHandler<void()> listener);
    void RemoveListener(ListenerId id);

    // The renderer on this object (added when there is none).
    ParticleSystemRenderer& renderer();

    // The transform that the simulation space stands for (null for World).
    const Transform* simulationTransform() const;

    void Awake() override;
    // Showing the object starts a system that plays on awake; hiding it stops the system and
    // clears its particles (shown again, it starts afresh).
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct TriggerList {
        std::vector<int> indices;  // into particles_
        std::vector<Particle> scratch;
    };
    struct Report {
        Collider2D* collider = nullptr;
        Ref<GameObject> object;
        uint32_t first = 0, count = 0;  // its events in events_
    };
    struct Hit {
        int report = 0;
        ParticleCollisionEvent event;
    };
    struct Listener {
        ListenerId id = 0;
        LiveHandler<void(GameObject&)> collision;
        LiveHandler<void()> trigger;
        bool removed = false;
    };

    void ForEach(bool withChildren, void (ParticleSystem::*fn)());
    void PlaySelf();
    void PauseSelf();
    void StopEmittingSelf();
    void StopAndClearSelf();
    void ClearSelf();
    void Reseed();

    // Simulation.
    void Step(float dt);
    void EmitAt(int count, float age);
    void InitParticle(Particle& p, float age);
    void ShapePoint(Vector3& position, Vector3& direction);
    void PrepareMeshEdges();
    void Integrate(float dt);
    void Collide(float dt);
    void Triggers();
    void RemoveDead();
    void DeliverReports();
    Vector3 ToSimulation(const Vector3& worldPoint) const;
    Vector3 ToSimulationVector(const Vector3& worldVector) const;

    // The system's generator (xorshift128+ style, 32-bit outputs).
    uint32_t NextU32();
    float Next01();  // [0, 1)

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
    float distanceCarry_ = 0.0f;
    bool hasLastEmitterPosition_ = false;
    Vector3 lastEmitterPosition_;
    std::vector<int> burstCyclesDone_;
    std::vector<float> burstNextTime_;
    uint64_t rng_[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};
    bool seeded_ = false;

    // Per step, kept for their capacity.
    struct Edge {
        Vector3 a, b;
        float cumulative = 0.0f;
    };
    std::vector<Edge> meshEdges_;
    std::vector<std::pair<int, int>> edgePairs_;
    bool warnedMeshShape_ = false;
    ColliderSnapshot2D snapshot_;
    ColliderSnapshot2D triggerSnapshot_;
    std::vector<Collider2D*> triggerColliders_;
    std::vector<Vector3> previous_;  // world positions before the move (collision)
    bool birthSegments_ = false;     // emission inside a colliding step records births in previous_
    std::vector<int> gridStart_, gridItems_;
    TriggerList triggerLists_[4];
    bool triggerCallback_ = false;
    std::vector<Report> reports_;
    std::vector<Hit> hits_;                       // this step's hits in particle order
    std::vector<ParticleCollisionEvent> events_;  // the same, grouped by report
    size_t reportCount_ = 0;
    std::vector<int> reportOfCollider_;  // snapshot collider index -> report index or -1
    std::vector<std::shared_ptr<Listener>> listeners_;
    ListenerId nextListener_ = 1;
};

// Draws the particles of the ParticleSystem on its object: billboards (quads in the xy plane,
// turned by the particle's rotation) with the material's "_MainTex" or `sprite`, or the given
// mesh per particle. Sorted as any renderer.
class ParticleSystemRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME(ParticleSystemRenderer)

    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    std::shared_ptr<Mesh> mesh;      // for Mesh mode (a text's mesh draws each particle as a word)
    std::shared_ptr<Sprite> sprite;  // for billboards: its picture (else the material's texture)

    Bounds bounds() const override;
    Bounds localBounds() const override;
    void Draw(DrawContext& context) const override;

protected:
    std::shared_ptr<Material> FallbackMaterial() const override;

private:
    mutable std::vector<RasterVertex> vertices_;
    mutable std::vector<int> indices_;
};

// A force field: pulls particles within `radius` of its position towards it with `strength`
// units per second squared (a negative strength pushes), while its component is enabled and its
// object active. Acts on every particle system whose external forces are on and whose
// influence mask takes the field's layer.
class ParticleSystemForceField : public Component {
public:
    ENGINE_TYPE_NAME(ParticleSystemForceField)
    ParticleSystemForceField();
    ~ParticleSystemForceField() override;

    float radius = 1.0f;
    float strength = 1.0f;

    // Every field that exists, in creation order (the systems check which are active).
    static const std::vector<ParticleSystemForceField*>& All();
};

}  // namespace engine
