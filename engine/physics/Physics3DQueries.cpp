/*
 * Forwards the static Physics calls to the current PhysicsWorld3D, which holds the settings and
 * runs the ray and overlap tests. What is added here is the order of ray hits, the choice of the
 * nearest one, and the Bullet shapes for overlap queries, with sizes kept above zero. The world is
 * looked up anew on each call, so settings belong to the engine that is current at that moment.
 */
#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

PhysicsWorld3D& World() { return PhysicsWorld3D::Current(); }

// std::sort may reorder equal elements, so ties need the ID comparison to come out the same each
// time: at equal distance, ID 7 precedes ID 9.
void ByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
}

// Takes negative half extents by size and lifts zero to 1e-5. Bullet counts a box's margin inside
// its half extents, so the margin may not exceed the thinnest one: (1, 0.01, 1) gets 0.01 instead
// of 0.04.
btBoxShape QueryBox(const Vector3& halfExtents) {
    btVector3 h(std::max(std::fabs(halfExtents.x), 1e-5f), std::max(std::fabs(halfExtents.y), 1e-5f),
                std::max(std::fabs(halfExtents.z), 1e-5f));
    btBoxShape box(h);
    box.setMargin(std::min({0.04f, h.x(), h.y(), h.z()}));
    return box;
}

btTransform At(const Vector3& center, const Quaternion& orientation = Quaternion::identity()) {
    return btTransform(ToBt(orientation), ToBt(center));
}

}  // namespace

Vector3 Physics::gravity() { return World().gravity; }

void Physics::SetGravity(const Vector3& g) {
    World().gravity = g;
    // Sleeping bodies are not simulated, so without this they would stay at rest under the new
    // gravity.
    World().WakeAll();
}

bool Physics::queriesHitTriggers() { return World().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { World().hitTriggers = hit; }
bool Physics::queriesHitBackfaces() { return World().hitBackfaces; }
void Physics::SetQueriesHitBackfaces(bool hit) { World().hitBackfaces = hit; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !World().LayersCollide(layer1, layer2); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    World().RaycastAll(ray, maxDistance, layerMask, hits);
    ByDistance(hits);
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // The hits gather in a list kept for the thread, so a ray cast every frame allocates nothing
    // once the list has grown (the query calls no game code, so it is never entered twice).
    static thread_local std::vector<RaycastHit> hits;
    hits.clear();
    World().RaycastAll(ray, maxDistance, layerMask, hits);
    ByDistance(hits);
    const bool found = !hits.empty();
    if (found) hit = hits.front();
    // The nearest hit is already copied out; clearing now leaves no collider pointers in the list
    // between calls.
    hits.clear();
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    // Too short to give a usable direction: the limit is on the squared length, so it stands for a
    // length of 1e-6.
    if (direction.sqrMagnitude() < 1e-12f) return false;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
    std::vector<Collider*> out;
    // A zero or negative radius becomes a tiny sphere, which makes the query nearly a point test.
    btSphereShape sphere(std::max(radius, 1e-5f));
    World().Overlap(sphere, At(center), layerMask, out);
    return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask) {
    std::vector<Collider*> out;
    btBoxShape box = QueryBox(halfExtents);
    World().Overlap(box, At(center, orientation), layerMask, out);
    return out;
}

void Physics::SyncTransforms() { World().Sync(); }

}  // namespace engine
