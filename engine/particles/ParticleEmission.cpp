// Emission: where particles are born (the shape module) and what they start with.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleInternal.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace particle_detail;

// ---------------------------------------------------------------- emission

void ParticleSystem::PrepareMeshEdges() {
    // Rebuilds the edge list that ShapePoint picks from, each edge with the running sum of
    // lengths. Step and Emit call this before births from a mesh shape, so a changed mesh is taken
    // up. No mesh leaves the list empty.
    meshEdges_.clear();
    edgePairs_.clear();
    const Mesh* m = shape.mesh.get();
    if (!m) return;
    const auto& v = m->vertices();
    int count = static_cast<int>(v.size());
    // Stores the smaller index first, so an edge that two triangles run through in opposite
    // directions becomes the same pair. Indices out of range and edges from a vertex to itself are
    // dropped.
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
        // Two vertices may share a place; such an edge has no direction and no share of the
        // length.
        if (!(len > 0.0f)) continue;
        total += len;
        meshEdges_.push_back({pa, pb, total});
    }
}

// Draws a start place and a direction in the emitter's space, the origin and +z when the shape is
// off. The number and order of Next01 calls are part of the result: one more draw changes
// everything a fixed seed produces after it.
void ParticleSystem::ShapePoint(Vector3& position, Vector3& direction) {
    position = Vector3::zero();
    direction = Vector3(0, 0, 1);
    if (!shape.enabled) return;
    auto radial = [&](float& r01) {
        // A radius in [radius x (1 - thickness), radius], even over the area.
        float inner = Mathf::Clamp01(1.0f - shape.radiusThickness);
        float u = Next01();
        // The root spreads points evenly over the area: with thickness 1, u = 0.25 gives half the
        // radius, whose disc is a quarter of the whole. Thickness 0 makes inner 1 and puts all
        // points on the rim.
        r01 = std::sqrt(inner * inner + (1.0f - inner * inner) * u);
        return r01 * shape.radius;
    };
    switch (shape.shapeType) {
        case ParticleSystemShapeType::Cone: {
            float theta = Next01() * shape.arc * Mathf::Deg2Rad;
            float r01 = 0.0f;
            float r = radial(r01);
            // A cone that starts from a single point has no rim for the tilt to follow, so the
            // tilt's share is drawn on its own, without the thickness.
            if (!(shape.radius > 0.0f)) r01 = std::sqrt(Next01());
            // The direction opens with the distance from the axis: angle 30 gives 15 degrees
            // halfway out and 30 at the rim.
            float tilt = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * r01;
            position = Vector3(std::cos(theta) * r, std::sin(theta) * r, 0.0f);
            direction = Vector3(std::cos(theta) * std::sin(tilt), std::sin(theta) * std::sin(tilt), std::cos(tilt));
            break;
        }
        case ParticleSystemShapeType::Box:
            position = Vector3(Next01() - 0.5f, Next01() - 0.5f, Next01() - 0.5f);
            break;
        case ParticleSystemShapeType::Circle: {
            float theta = Next01() * shape.arc * Mathf::Deg2Rad;
            float r01 = 0.0f;
            float r = radial(r01);
            position = Vector3(std::cos(theta) * r, std::sin(theta) * r, 0.0f);
            direction = Vector3(std::cos(theta), std::sin(theta), 0.0f);
            break;
        }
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
            // Picks by length: edges of 3 and 1 have sums 3 and 4, so a pick of 3.5 lands on the
            // second, and the first gets about three quarters of the particles.
            float pick = Next01() * meshEdges_.back().cumulative;
            auto it = std::lower_bound(meshEdges_.begin(), meshEdges_.end(), pick,
                                       [](const Edge& e, float v) { return e.cumulative < v; });
            if (it == meshEdges_.end()) it = meshEdges_.end() - 1;
            float t = Next01();
            position = it->a + (it->b - it->a) * t;
            Vector3 along = it->b - it->a;
            // At right angles to the edge within the xy plane. An edge along z has no such side
            // and uses z itself.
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
        if (direction.sqrMagnitude() > 0.0f) direction = direction.normalized();
    }
    Quaternion rot = Quaternion::Euler(shape.rotation);
    bool scaled = shape.shapeType != ParticleSystemShapeType::Mesh;
    Vector3 s = scaled ? shape.scale : Vector3(1, 1, 1);
    // Scale first, then rotation, then offset. A mesh keeps its own size, and the direction is
    // turned but not scaled.
    position = shape.position + rot * Vector3(position.x * s.x, position.y * s.y, position.z * s.z);
    direction = rot * direction;
}

// Fills a new particle from the system's place in its cycle. age is how long before the step's end
// it was born; EmitAt drops the particle if that uses up its lifetime.
void ParticleSystem::InitParticle(Particle& p, float age) {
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
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) {
        p.position = local;
        p.velocity = dir * speed;
    } else {
        Vector3 world = self.TransformPoint(local);
        Vector3 worldVel = self.TransformDirection(dir) * speed;
        p.position = ToSimulation(world);
        p.velocity = ToSimulationVector(worldVel);
    }
    if (age > 0.0f) {
        // Integrate has already run for this step, so the particle makes up its own time here, by
        // start velocity alone. Born 0.01 seconds before the end at speed 5, it moves 0.05.
        p.position = p.position + p.velocity * age;
        p.remainingLifetime -= age;
    }
}

void ParticleSystem::EmitAt(int count, float age) {
    // Births over main.maxParticles are dropped, not put off. The outer max covers a limit lowered
    // below the present count.
    int room = std::max(0, main.maxParticles - particleCount());
    int n = std::min(count, room);
    if (particles_.capacity() < static_cast<size_t>(std::max(main.maxParticles, 0)))
        particles_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
    const Transform* t = simulationTransform();
    for (int i = 0; i < n; ++i) {
        Particle p;
        InitParticle(p, age);
        // Left out before either list is touched, so previous_ and particles_ keep matching
        // indices.
        if (!(p.remainingLifetime > 0.0f)) continue;
        if (birthSegments_) {
            // A particle born during a colliding step tests its way from where it was born.
            Vector3 born = p.position - p.velocity * age;
            previous_.push_back(t ? t->TransformPoint(born) : born);
        }
        particles_.push_back(p);
    }
}

}  // namespace engine
