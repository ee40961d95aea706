#pragma once
// 3D physics of the running engine, over Bullet: settings, the layer collision matrix and queries.
//
// The world. Each engine has its own, made on first use. It advances in the FixedStep phase
// (after the components' FixedUpdate, before the 2D world) by the fixed step, the same one the
// 2D world uses. One step: the world takes what changed since the last one (transforms written,
// colliders enabled, shown, hidden, resized, made triggers, bodies switched, joints changed),
// adds the step's forces, gravity and drag to the velocities, lets Bullet solve contacts and
// joints and move the bodies, writes the poses back to the transforms, and reports the contacts
// of the step. Queries take the changes first too.
//
// Contacts. A pair of colliders is reported when at least one of them belongs to a Rigidbody
// (kinematic included), their layers may touch, and they do not belong to the same body. A pair
// with a trigger is a trigger contact while the shapes overlap; a pair of solid colliders with
// a dynamic body on one side is a collision while the shapes touch. Pairs that Bullet leaves
// alone because both sides sleep go on as they were. The engine keeps the set of touching pairs
// itself and compares it after each step: Enter for a pair new in this step, Stay for a pair that
// goes on (every step, not in the step of its Enter), Exit for a pair that ended, also because a
// collider was disabled, hidden, scaled to nothing, made a trigger or solid, or its body hidden;
// so enabling or showing a collider inside another reports Enter at the next step. Order in a
// step: trigger exits, trigger enters, trigger stays, then the same for collisions; within each
// group the pairs in the order of their colliders' creation. Each pair is told to the first
// collider's side, then the other's. A side is the collider's object and, when its body is on
// another object, that object too: every enabled component of an active object hears it
// (components that derive from ContactsWhileDisabled also while disabled), then the collider's
// own contact listeners. Contacts are told after the step, outside Bullet, so handlers may move,
// hide and destroy bodies. A destroyed collider leaves its pairs at once, with an Exit to the
// other sides (during the destruction at the end of the frame, while it still exists).
//
// Queries see the colliders in the world (enabled, active, with a shape) on the layers of the
// mask; triggers unless queriesHitTriggers is off. Bullet decides every hit: its ray test of
// each collider's shape, which meets boxes, spheres, capsules and hulls within a millimetre of
// their surface (a ray passing that close outside may hit them), triangle meshes on their
// plane. Rays report hits by distance (ties: the collider made first); a ray that starts inside
// a box, sphere, capsule or convex hull does not hit it, and a ray of no length hits nothing.
// Overlap results come in creation order.
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Every layer but layer 2 ("Ignore Raycast").
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    static Vector3 gravity();  // (0, -9.81, 0) by default
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();  // on by default
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesHitBackfaces();  // off by default
    static void SetQueriesHitBackfaces(bool hit);

    // The collision matrix: which layers touch (all by default). Changes apply at the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The nearest hit among the colliders on the mask within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);

    // Colliders whose shapes overlap the sphere, or the box of half size `halfExtents` turned by
    // `orientation` (touching counts).
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             int layerMask = AllLayers);

    // Brings the world up to date with the transforms, colliders and joints now.
    static void SyncTransforms();
};

}  // namespace engine
