/*
 * Runs a particle system and works out the values its modules give. Update passes the frame's time
 * through Simulate to Step, which moves the particles present, adds new ones, collides them, tests
 * triggers, calls listeners and drops the dead, in that order. particles_ is in simulation space,
 * and simulationTransform leads from there to world space, null meaning they are the same.
 * playing_, emitting_ and paused_ are separate: a system whose cycle has run out still plays until
 * its last particle goes. Births draw from one seeded sequence, and values over a particle's life
 * from its own seed.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleInternal.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

using namespace particle_detail;

// ---------------------------------------------------------------- values

Color ParticleGradient::Evaluate(float t) const {
    // Colour and alpha have separate keys, each list in ascending time. Outside the keys the end
    // value holds, and an empty list gives white or full alpha.
    Color c = Color::white();
    if (!colorKeys.empty()) {
        if (t <= colorKeys.front().time) {
            c = colorKeys.front().color;
        } else if (t >= colorKeys.back().time) {
            c = colorKeys.back().color;
        } else {
            for (size_t i = 1; i < colorKeys.size(); ++i) {
                // The first key not before t closes the span: between keys at 0.2 and 0.6, t = 0.3
                // is a quarter of the way.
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
    c.a = alpha;
    return c;
}

// t is the place in time and lerp the place between the two ends. Only the curve modes use t and
// curveMultiplier, and only the two-ended modes use lerp: constants 2 and 6 at 0.25 give 3.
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

// ---------------------------------------------------------------- playing

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// With children this covers every ParticleSystem on the object and below it, including others on
// the same object, with no check for active or enabled; without, just this one.
void ParticleSystem::ForEach(bool withChildren, void (ParticleSystem::*fn)()) {
    if (!withChildren) {
        (this->*fn)();
        return;
    }
    // Walked in place (no list of the systems made): playing, pausing, stopping or clearing a
    // system changes no object or component.
    struct Walk {
        static void Visit(GameObject& go, void (ParticleSystem::*f)()) {
            for (Component* c : go.components())
                if (auto* ps = dynamic_cast<ParticleSystem*>(c)) (ps->*f)();
            for (Transform* child : go.transform().children()) Visit(child->gameObject(), f);
        }
    };
    Walk::Visit(gameObject(), fn);
}

void ParticleSystem::Play(bool withChildren) { ForEach(withChildren, &ParticleSystem::PlaySelf); }
void ParticleSystem::Pause(bool withChildren) { ForEach(withChildren, &ParticleSystem::PauseSelf); }
void ParticleSystem::Clear(bool withChildren) { ForEach(withChildren, &ParticleSystem::ClearSelf); }

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, behavior == ParticleSystemStopBehavior::StopEmittingAndClear
                              ? &ParticleSystem::StopAndClearSelf
                              : &ParticleSystem::StopEmittingSelf);
}

// SplitMix stretches one seed to the two state words, advancing s between them. Both words zero
// would make NextU32 give zero for good, hence the 1.
void ParticleSystem::Reseed() {
    uint64_t seed = main.useAutoRandomSeed ? Random::NextUInt32() : main.randomSeed;
    uint64_t s = seed;
    rng_[0] = SplitMix(s);
    rng_[1] = SplitMix(s);
    if (rng_[0] == 0 && rng_[1] == 0) rng_[1] = 1;
    seeded_ = true;
}

// After a pause this only resumes and resets nothing; while emitting it does nothing. Otherwise a
// new cycle begins, and particles still alive stay.
void ParticleSystem::PlaySelf() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_ && emitting_) return;
    // A system still playing out its last particles goes on with its random sequence; one at rest
    // takes its seed again, so a fixed seed repeats the same draws.
    if (!playing_) Reseed();
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    distanceCarry_ = 0.0f;
    // Movement made while stopped must not count for rateOverDistance.
    hasLastEmitterPosition_ = false;
    burstCyclesDone_.assign(emission.bursts.size(), 0);
    burstNextTime_.resize(emission.bursts.size());
    for (size_t i = 0; i < emission.bursts.size(); ++i) burstNextTime_[i] = emission.bursts[i].time;
    delayLeft_ = std::max(0.0f, main.startDelay.Evaluate(0.0f, Next01()));
}

void ParticleSystem::PauseSelf() {
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::StopEmittingSelf() {
    // Particles alive keep moving and ageing, as Simulate does not ask for playing_.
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

void ParticleSystem::ClearSelf() {
    particles_.clear();
    for (TriggerList& list : triggerLists_) list.indices.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Works on a stopped system as well, so the seed and the mesh edges that Play and Step would
    // prepare are seen to here.
    if (!seeded_) Reseed();
    if (shape.enabled && shape.shapeType == ParticleSystemShapeType::Mesh) PrepareMeshEdges();
    EmitAt(count, 0.0f);
}

// ---------------------------------------------------------------- random

uint32_t ParticleSystem::NextU32() {
    // The xorshift128+ generator: the two words of rng_ are the state, and the upper half of their
    // sum is the result, the low bits being the weaker ones.
    uint64_t s1 = rng_[0];
    const uint64_t s0 = rng_[1];
    rng_[0] = s0;
    s1 ^= s1 << 23;
    rng_[1] = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
    return static_cast<uint32_t>((rng_[1] + s0) >> 32);
}

// The upper 24 bits over 2 to the 24th, which a float holds exactly, so the result is at least 0
// and stays below 1.
float ParticleSystem::Next01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

// ---------------------------------------------------------------- spaces

const Transform* ParticleSystem::simulationTransform() const {
    // Null means world space, where no conversion is needed. A custom space whose transform is
    // unset or gone falls back to the system's own.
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

// ---------------------------------------------------------------- the step

void ParticleSystem::Simulate(float seconds) {
    if (paused_ || !(seconds > 0.0f)) return;
    float dt = seconds * main.simulationSpeed;
    if (!(dt > 0.0f)) return;
    Step(dt);
}

// The order matters throughout: start positions are saved before Integrate, births come after it
// since they make up their own time, collisions come before triggers, and callbacks before the
// final RemoveDead, while the trigger indices still fit.
void ParticleSystem::Step(float dt) {
    RemoveDead();
    reportCount_ = 0;
    triggerCallback_ = false;
    for (TriggerList& list : triggerLists_) list.indices.clear();

    bool colliding = collision.enabled;
    size_t existing = particles_.size();
    if (colliding) {
        // Saved in world space under the present transform, so a segment holds the particle's own
        // motion and not a move of the simulation space between steps.
        previous_.resize(existing);
        const Transform* t = simulationTransform();
        for (size_t i = 0; i < existing; ++i)
            previous_[i] = t ? t->TransformPoint(particles_[i].position) : particles_[i].position;
    }
    Integrate(dt);
    birthSegments_ = colliding;
    if (colliding && previous_.capacity() < static_cast<size_t>(std::max(main.maxParticles, 0)))
        previous_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));

    // Emission over the step: the delay, then the cycle (looping as often as the step spans).
    if (playing_ && emitting_) {
        if (shape.enabled && shape.shapeType == ParticleSystemShapeType::Mesh) PrepareMeshEdges();
        float step = dt;
        // Time left over after the delay goes to emission: a delay of 0.03 in a step of 0.05
        // leaves 0.02, and done starts at 0.03.
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= step;
            step = delayLeft_ < 0.0f ? -delayLeft_ : 0.0f;
            if (delayLeft_ < 0.0f) delayLeft_ = 0.0f;
        }
        bool looping = main.loop && main.duration > 0.0f;
        float done = dt - step;  // of the step, before this part
        for (int guard = 0; step > 0.0f && emitting_ && guard < 100000; ++guard) {
            float left = main.duration - time_;
            float part = std::min(step, std::max(left, 0.0f));
            bool reachesEnd = part >= left;
            if (emission.enabled) {
                float t = main.duration > 0.0f ? Mathf::Clamp01(time_ / main.duration) : 0.0f;
                float rate = emission.rateOverTime.Evaluate(t, Next01());
                if (rate > 0.0f && part > 0.0f) {
                    // Fractions carry over to later steps: rate 10 over 0.25 seconds makes 2.5, so
                    // 2 are born and 0.5 waits.
                    emitCarry_ += rate * part;
                    int n = static_cast<int>(std::floor(emitCarry_));
                    emitCarry_ -= static_cast<float>(n);
                    for (int k = 0; k < n; ++k) {
                        // Births are spread over the part, each in the middle of its share: 2 in a
                        // part of 0.25 come at 0.0625 and 0.1875 and are aged to the step's end.
                        float at = done + part * (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
                        EmitAt(1, std::max(0.0f, dt - at));
                    }
                }
                for (size_t b = 0; b < emission.bursts.size() && b < burstNextTime_.size(); ++b) {
                    const Burst& burst = emission.bursts[b];
                    // The window takes in its start but not its end, so a burst on the border of
                    // two parts fires once. The cycle's own end is taken in, as the clock goes
                    // back to 0 or emission stops there. More than one repeat can fall in a part.
                    while (burstNextTime_[b] >= time_ &&
                           (burstNextTime_[b] < time_ + part || (reachesEnd && burstNextTime_[b] <= main.duration))) {
                        float at = done + (burstNextTime_[b] - time_);
                        // A burst that loses the draw still uses up one of its cycles.
                        if (burst.probability >= 1.0f || Next01() < burst.probability) {
                            int count = static_cast<int>(std::lround(burst.count.Evaluate(t, Next01())));
                            EmitAt(count, std::max(0.0f, dt - at));
                        }
                        ++burstCyclesDone_[b];
                        if (burst.cycleCount > 0 && burstCyclesDone_[b] >= burst.cycleCount) {
                            burstNextTime_[b] = std::numeric_limits<float>::infinity();
                        } else {
                            // The least interval keeps this loop moving forward when
                            // repeatInterval is 0.
                            burstNextTime_[b] += std::max(burst.repeatInterval, 1e-4f);
                        }
                    }
                }
            }
            time_ += part;
            step -= part;
            done += part;
            // The tolerance takes up rounding in the summed parts. A looping system spends the
            // rest of the step in the next cycle: duration 1 at time 0.95 with a step of 0.1
            // restarts with 0.05 to go.
            if (time_ >= main.duration - static_cast<float>(Time::kTolerance)) {
                if (looping) {
                    time_ = 0.0f;
                    for (size_t b = 0; b < emission.bursts.size() && b < burstNextTime_.size(); ++b) {
                        burstNextTime_[b] = emission.bursts[b].time;
                        burstCyclesDone_[b] = 0;
                    }
                } else {
                    emitting_ = false;
                    time_ = main.duration;
                }
            }
            if (part <= 0.0f && !looping) break;
        }
        // Over distance: the emitter's world movement since the last step.
        Vector3 here = transform().position();
        // The first step after a fresh Play only notes the position. Movement then adds up as time
        // does above: 0.75 units at rate 2 make 1.5, so 1 is born here and 0.5 waits.
        if (emitting_ && emission.enabled && hasLastEmitterPosition_) {
            float rate = emission.rateOverDistance.Evaluate(0.0f, Next01());
            if (rate > 0.0f) {
                distanceCarry_ += Vector3::Distance(here, lastEmitterPosition_) * rate;
                int n = static_cast<int>(std::floor(distanceCarry_));
                distanceCarry_ -= static_cast<float>(n);
                EmitAt(n, 0.0f);
            }
        }
        lastEmitterPosition_ = here;
        hasLastEmitterPosition_ = true;
    }

    birthSegments_ = false;
    if (colliding) Collide(dt);
    if (trigger.enabled) Triggers();
    DeliverReports();
    RemoveDead();
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Moves particles in simulation space, so world vectors such as gravity and the fields' pull are
// converted first. Velocity changes before position, so a force acts on the move of the same step.
void ParticleSystem::Integrate(float dt) {
    if (particles_.empty()) return;
    const Transform* t = simulationTransform();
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
        p.remainingLifetime -= dt;
        float age = p.normalizedAge();
        float g = gravityConstant ? gravityScale : main.gravityModifier.Evaluate(age, SeedLerp(p.randomSeed, kSaltGravity));
        if (g != 0.0f) p.velocity = p.velocity + gravity * (g * dt);
        if (fol.enabled) {
            Vector3 f(fol.x.Evaluate(age, SeedLerp(p.randomSeed, kSaltForceX)),
                      fol.y.Evaluate(age, SeedLerp(p.randomSeed, kSaltForceY)),
                      fol.z.Evaluate(age, SeedLerp(p.randomSeed, kSaltForceZ)));
            if (fol.worldSpace && t) f = toSim.MultiplyVector(f);
            p.velocity = p.velocity + f * dt;
        }
        if (forces) {
            Vector3 world = t ? toWorld.MultiplyPoint3x4(p.position) : p.position;
            Vector3 pull;
            for (const ParticleSystemForceField* field : fields) {
                if (!IsLive(*field)) continue;
                if (((static_cast<uint32_t>(externalForces.influenceMask) >> (field->gameObject().layer() & 31)) & 1u) == 0)
                    continue;
                Vector3 d = field->transform().position() - world;
                d.z = 0.0f;
                float r = field->radius;
                float dist2 = d.sqrMagnitude();
                // Beyond the radius there is no pull, and at the very centre there is no direction
                // to divide out.
                if (dist2 > r * r || !(dist2 > 1e-12f)) continue;
                // The strength is the same all over the circle, as d is brought to length 1: d =
                // (3, 4) with strength 10 pulls by (6, 8).
                pull = pull + d * (field->strength / std::sqrt(dist2));
            }
            if (pull.sqrMagnitude() > 0.0f) {
                if (t) pull = toSim.MultiplyVector(pull);
                p.velocity = p.velocity + pull * (externalForces.multiplier * dt);
            }
        }
        // velocityOverLifetime goes into this step's move only. Added to p.velocity it would pile
        // up from step to step.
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

// Keeps the order but closes the gaps, so indices into particles_ taken before may no longer fit.
void ParticleSystem::RemoveDead() {
    std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });
}

// ---------------------------------------------------------------- particles in and out

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return static_cast<int>(out.size());
}

// Overwrites from the front and appends up to main.maxParticles; particles past count stay as they
// are. A negative count means the whole span. Positions and velocities are in simulation space.
void ParticleSystem::SetParticles(std::span<const Particle> particles, int count) {
    size_t n = count < 0 ? particles.size() : std::min(particles.size(), static_cast<size_t>(count));
    size_t limit = static_cast<size_t>(std::max(main.maxParticles, 0));
    for (size_t i = 0; i < n; ++i) {
        if (i < particles_.size())
            particles_[i] = particles[i];
        else if (particles_.size() < limit)
            particles_.push_back(particles[i]);
    }
}

// The indices fit particles_ from Triggers until Step's RemoveDead, which is while
// OnParticleTrigger and the trigger listeners run.
int ParticleSystem::GetTriggerParticles(ParticleSystemTriggerEventType type, std::vector<Particle>& out) const {
    const TriggerList& list = triggerLists_[static_cast<int>(type)];
    out.clear();
    for (int i : list.indices)
        if (static_cast<size_t>(i) < particles_.size()) out.push_back(particles_[static_cast<size_t>(i)]);
    return static_cast<int>(out.size());
}

// Writes back in the order GetTriggerParticles gave. A different number is logged, and the part
// both have in common is still written. A lifetime set to 0 during the callback removes the
// particle at the end of the same step.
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
    if (auto* r = gameObject().GetComponent<ParticleSystemRenderer>()) return *r;
    return gameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::Awake() {
    if (!gameObject().GetComponent<ParticleSystemRenderer>()) gameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    // Plays at every enabling, not just the first; OnDisable has cleared everything, so it starts
    // afresh.
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { StopAndClearSelf(); }

void ParticleSystem::Update() { Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

namespace {
// Made on first use, so a field built during static start-up finds it ready.
std::vector<ParticleSystemForceField*>& Fields() {
    static std::vector<ParticleSystemForceField*> fields;
    return fields;
}
}  // namespace

// Every existing field is listed, enabled or not; Integrate asks IsLive for each.
ParticleSystemForceField::ParticleSystemForceField() { Fields().push_back(this); }
ParticleSystemForceField::~ParticleSystemForceField() { std::erase(Fields(), this); }
const std::vector<ParticleSystemForceField*>& ParticleSystemForceField::All() { return Fields(); }

}  // namespace engine
