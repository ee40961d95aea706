/*
 * Casts rays against box, sphere and triangle mesh colliders with its own geometric tests. Awake
 * enters a collider in the current engine's PhysicsWorld3D; RaycastAll walks that map, filters by
 * enabled state, trigger setting and layer, and calls Collider::Raycast, which leaves the shape
 * test to Intersect and adds the collider and transform to the hit. The tests read the transform
 * at the time of the call. Hit distances are ray parameters, and the sphere test needs a ray
 * direction of length one.
 */
#include "engine/physics/Physics3D.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/app/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// The 3D colliders of one engine, by creation.
struct PhysicsWorld3D {
    // Not owned. Iteration runs in ascending instance ID, which decides the order of equally
    // distant hits in RaycastAll.
    std::map<int, Collider*> colliders;
    bool hitTriggers = true;
    bool hitBackfaces = false;

    // Colliders may outlive the world; with world_ cleared, their destructors do not touch a map
    // that is gone.
    ~PhysicsWorld3D() {
        for (auto& [id, c] : colliders) c->world_ = nullptr;
    }
};

namespace {

PhysicsWorld3D& World() { return Engine::Current().ModuleState<PhysicsWorld3D>(); }

// A world normal from a local one (through the inverse transpose).
Vector3 NormalToWorld(const Transform& t, const Vector3& n) {
    // Reading the inverse matrix by columns keeps the normal perpendicular to its surface under
    // uneven scale. With scale (2, 1, 1), local (1, 1, 0) becomes (0.5, 1, 0) before normalizing,
    // where the plain matrix would give (2, 1, 0).
    Matrix4x4 m = t.worldToLocalMatrix();
    Vector3 w(m(0, 0) * n.x + m(1, 0) * n.y + m(2, 0) * n.z, m(0, 1) * n.x + m(1, 1) * n.y + m(2, 1) * n.z,
              m(0, 2) * n.x + m(1, 2) * n.y + m(2, 2) * n.z);
    return w.normalized();
}

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

// ---------------------------------------------------------------- Collider

Collider::~Collider() {
    if (world_) world_->colliders.erase(GetInstanceID());
}

void Collider::Awake() {
    world_ = &World();
    world_->colliders[GetInstanceID()] = this;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Filled apart from the caller's hit, which thus stays untouched on a miss and keeps no old
    // values on a hit.
    RaycastHit h;
    // The negated comparison also turns away a NaN distance.
    if (!(maxDistance >= 0.0f) || !Intersect(ray, maxDistance, h)) return false;
    h.collider = const_cast<Collider*>(this);
    h.transform = &transform();
    hit = h;
    return true;
}

// ---------------------------------------------------------------- box

Bounds BoxCollider::bounds() const {
    Bounds b(transform().TransformPoint(center_), Vector3());
    Vector3 h = size_ * 0.5f;
    // The low three bits of i pick the signs of x, y and z: i = 5 gives the corner (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
        Vector3 corner(center_.x + ((i & 1) ? h.x : -h.x), center_.y + ((i & 2) ? h.y : -h.y),
                       center_.z + ((i & 4) ? h.z : -h.z));
        b.Encapsulate(transform().TransformPoint(corner));
    }
    return b;
}

// Slab test: per axis, the ray is between the two face planes from near to far, and it hits where
// the three spans overlap. For an unscaled box of size 2 at the origin and a ray from (-5, 0, 0)
// along +x, the x span is 4 to 6, so the distance is 4 and the normal (-1, 0, 0).
bool BoxCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform& t = transform();
    // In local space the ray's parameter stays the world distance.
    Vector3 o = t.InverseTransformPoint(ray.origin);
    Vector3 d = t.InverseTransformVector(ray.direction);
    Vector3 lo = center_ - size_ * 0.5f, hi = center_ + size_ * 0.5f;
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes stays on one side of them, so the origin alone decides,
        // and the division below is avoided.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        float near = std::min(t1, t2), far = std::max(t1, t2);
        if (near > tmin) {
            tmin = near;
            axis = i;
            sign = d[i] > 0 ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, far);
        if (tmin > tmax) return false;
    }
    // axis is still -1 if the direction was near zero on all three axes; n[axis] would then write
    // out of range.
    if (axis < 0 || tmin < 0.0f || tmin > maxDistance) return false;  // starts inside, or too far
    Vector3 n;
    n[axis] = sign;
    hit.distance = tmin;
    hit.point = ray.GetPoint(tmin);
    hit.normal = NormalToWorld(t, n);
    return true;
}

// ---------------------------------------------------------------- sphere

Bounds SphereCollider::bounds() const {
    // The shape stays a sphere under uneven scale, using the largest factor: radius 0.5 with scale
    // (1, 3, -2) gives 1.5.
    float r = radius_ * MaxAbs(transform().lossyScale());
    return Bounds(transform().TransformPoint(center_), Vector3(2 * r, 2 * r, 2 * r));
}

// Solves t² + 2bt + cc = 0 for a unit direction. Aimed at a centre 5 away with radius 1: b = -5,
// cc = 24, disc = 1, so t = 5 - 1 = 4.
bool SphereCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c = transform().TransformPoint(center_);
    float r = radius_ * MaxAbs(transform().lossyScale());
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction);
    float cc = Vector3::Dot(oc, oc) - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // The origin is outside here, so both roots have the same sign; a negative nearer root means
    // the sphere lies behind.
    float tHit = -b - std::sqrt(disc);
    if (tHit < 0.0f || tHit > maxDistance) return false;
    hit.distance = tHit;
    hit.point = ray.GetPoint(tHit);
    hit.normal = (hit.point - c).normalized();
    return true;
}

// ---------------------------------------------------------------- mesh

void MeshCollider::SetSharedMesh(const Mesh* mesh) {
    if (!mesh) {
        mesh_.reset();
        return;
    }
    // The collider keeps its own copy, so later edits to the Mesh show up after another
    // SetSharedMesh.
    auto copy = std::make_shared<PhysicsMesh>();
    copy->vertices = mesh->vertices();
    copy->triangles = mesh->triangles();
    copy->uv = mesh->uv();
    mesh_ = std::move(copy);
}

Bounds MeshCollider::bounds() const {
    if (!mesh_ || mesh_->vertices.empty()) return Bounds(transform().position(), Vector3());
    Bounds b(transform().TransformPoint(mesh_->vertices[0]), Vector3());
    for (const Vector3& v : mesh_->vertices) b.Encapsulate(transform().TransformPoint(v));
    return b;
}

bool MeshCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!mesh_) return false;
    const auto& vs = mesh_->vertices;
    const auto& tris = mesh_->triangles;
    bool backfaces = world_ ? world_->hitBackfaces : false;
    Matrix4x4 m = transform().localToWorldMatrix();
    bool found = false;
    // Shrinks with each accepted triangle, so the hit left at the end is the nearest.
    float best = maxDistance;
    int n = static_cast<int>(vs.size());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        int i0 = tris[i], i1 = tris[i + 1], i2 = tris[i + 2];
        // Triangles with an index outside the vertex list are skipped, not read.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        Vector3 a = m.MultiplyPoint3x4(vs[i0]), b = m.MultiplyPoint3x4(vs[i1]), c = m.MultiplyPoint3x4(vs[i2]);
        Vector3 e1 = b - a, e2 = c - a;
        Vector3 face = Vector3::Cross(e1, e2);
        float facing = Vector3::Dot(face, ray.direction);
        if (facing >= 0.0f && !backfaces) continue;  // seen from behind
        // Moller-Trumbore.
        Vector3 p = Vector3::Cross(ray.direction, e2);
        float det = Vector3::Dot(e1, p);
        // The ray runs along the triangle's plane, or the triangle has no area; dividing by det
        // would blow up.
        if (std::fabs(det) < 1e-12f) continue;
        float inv = 1.0f / det;
        Vector3 s = ray.origin - a;
        float u = Vector3::Dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        Vector3 q = Vector3::Cross(s, e1);
        float v = Vector3::Dot(ray.direction, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        float dist = Vector3::Dot(e2, q) * inv;
        // On a tie, such as a ray through a shared edge, the earlier triangle keeps the hit.
        // Testing found lets a first hit exactly at maxDistance count.
        if (dist < 0.0f || dist > best || (found && dist == best)) continue;
        found = true;
        best = dist;
        hit.distance = dist;
        hit.point = ray.GetPoint(dist);
        Vector3 normal = face.normalized();
        hit.normal = facing > 0.0f ? -normal : normal;
        hit.barycentricCoordinate = Vector3(1.0f - u - v, u, v);
        hit.triangleIndex = static_cast<int>(i / 3);
        const auto& uv = mesh_->uv;
        if (static_cast<int>(uv.size()) >= n)
            hit.textureCoord = uv[i0] * (1.0f - u - v) + uv[i1] * u + uv[i2] * v;
        else
            hit.textureCoord = Vector2();
    }
    return found;
}

// ---------------------------------------------------------------- queries

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    PhysicsWorld3D& w = World();
    std::vector<RaycastHit> hits;
    if (!(maxDistance >= 0.0f) || ray.direction == Vector3()) return hits;
    std::vector<Collider*> list;
    for (auto& [id, c] : w.colliders) list.push_back(c);
    for (Collider* c : list) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isTrigger() && !w.hitTriggers) continue;
        // The unsigned cast keeps the shift well defined for negative masks such as AllLayers.
        // DefaultRaycastLayers has bit 2 clear, so a collider on layer 2 gives 0 and is skipped.
        if (((static_cast<uint32_t>(layerMask) >> (c->gameObject().layer() & 31)) & 1u) == 0) continue;
        RaycastHit hit;
        if (c->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
    }
    // Stability keeps equal distances in the map's ID order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::queriesHitTriggers() { return World().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { World().hitTriggers = hit; }
bool Physics::queriesHitBackfaces() { return World().hitBackfaces; }
void Physics::SetQueriesHitBackfaces(bool hit) { World().hitBackfaces = hit; }

}  // namespace engine
