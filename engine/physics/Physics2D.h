#pragma once
// 2D physics of the running engine, over Box2D: settings, the layer collision matrix and queries.
//
// The world. Each engine has its own, made on first use. It advances in the FixedStep phase
// (after the components' FixedUpdate) by the fixed step, 0.02 s unless Time::SetFixedDeltaTime
// changed it; Time::deltaTime() reads the step meanwhile. One step: the world takes what changed
// since the last one (transforms written, colliders enabled, shown, hidden, resized, made
// triggers, bodies switched), then Box2D steps, the poses go back to the transforms, and the
// contacts of the step are reported. Queries take the changes first too.
//
// Contacts. A pair of colliders is reported when at least one of them belongs to a Rigidbody2D
// (of any type: kinematic against static and trigger against trigger included), their layers
// may touch, and they do not belong to the same body. A pair with a trigger is a trigger
// contact; a pair of solid colliders whose Box2D contact touches (one side dynamic) is a
// collision. The engine keeps the set of touching pairs itself and compares it after each step:
// Enter for a pair new in this step, Stay for a pair that goes on (every step, not in the step
// of its Enter), Exit for a pair that ended, also because a collider was disabled, hidden,
// scaled to nothing, made a trigger or solid, or its body unsimulated; so enabling or showing a
// collider inside another reports Enter at the next step. Order in a step: trigger exits,
// trigger enters, trigger stays, then the same for collisions; within each group the pairs in
// the order of their colliders' creation. Each pair is told to the first collider's side, then
// the other's. A side is the collider's object and, when its body is on another object, that
// object too: every enabled component of an active object hears it (components that derive
// from ContactsWhileDisabled also while disabled), then the collider's own contact listeners.
// Contacts are told after the step, outside Box2D, so handlers may move, hide and destroy bodies.
// A destroyed collider leaves its pairs at once, with an Exit to the other sides (during the
// destruction at the end of the frame, while it still exists).
//
// Query order ("the engine's order"): overlap results by the collider's world z, nearest to the
// camera (smallest z) first, then by creation; ray and shape casts by distance, then the same.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;      // empty when nothing was hit
    Ref<Rigidbody2D> rigidbody;    // the hit collider's body, if any
    Ref<Transform> transform;      // the body's transform, else the collider's
    Vector2 point;                 // where the ray or shape touched
    Vector2 normal;                // the surface normal there
    Vector2 centroid;              // the cast shape's centre at the hit
    float distance = 0.0f;
    float fraction = 0.0f;         // distance / the cast's length

    explicit operator bool() const { return collider.get() != nullptr; }
};

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Every layer but layer 2 ("Ignore Raycast"), the mask value -5.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    static Vector2 gravity();  // (0, -9.81) by default
    static void SetGravity(const Vector2& g);
    // Whether queries report trigger colliders (on by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Whether a ray or cast that starts inside a collider reports it at distance 0 (on by default).
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool hit);

    // The collision matrix: which layers touch (all by default). Changes apply at the next step.
    // A pair set while a scene is being built (by its builder, or a prefab instantiated into it;
    // a pair already in the state asked for too) is that scene's: when it unloads, each pair it
    // set goes back to the state it had before, unless a scene loaded after it set the pair too
    // (that one then puts the earlier state back when it goes). So a level loaded beside the one before it, or after it, meets
    // the matrix as it was before that level was built. Changes made at other times stay.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);

    // Colliders (enabled, active, in the world) on layers of the mask; triggers per queriesHitTriggers.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = DefaultRaycastLayers);
    // The same into a caller's buffer: at most `capacity` colliders, the first ones in the
    // engine's order; returns the count written. Allocates nothing (the world's scratch list, once
    // grown, is reused), so a per-frame pick can use it.
    static int OverlapPointAll(const Vector2& point, int layerMask, Collider2D** results, int capacity);
    static Collider2D* OverlapCircle(const Vector2& center, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& center, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    // The same into a caller's buffer: at most `capacity` colliders, the first ones in
    // OverlapCircleAll's order; returns the count written. Allocates nothing once the world's
    // scratch list has grown to the largest answer (a per-step probe, such as a platformer's
    // feet, stays free of allocations).
    static int OverlapCircleNonAlloc(const Vector2& center, float radius, Collider2D** results, int capacity,
                                     int layerMask = DefaultRaycastLayers);
    // A box of `size` centred at `point`, turned by `angle` degrees.
    static Collider2D* OverlapBox(const Vector2& point, const Vector2& size, float angle,
                                  int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(const Vector2& point, const Vector2& size, float angle,
                                                  int layerMask = DefaultRaycastLayers);
    // The axis-aligned box with corners a and b.
    static Collider2D* OverlapArea(const Vector2& a, const Vector2& b, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapAreaAll(const Vector2& a, const Vector2& b,
                                                   int layerMask = DefaultRaycastLayers);
    // Every other collider overlapping `collider` under the filter, in the engine's order.
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter);
    // The same into a caller's buffer: at most `capacity` colliders, the first ones in the
    // engine's order; returns the count written. Allocates nothing.
    static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, Collider2D** results,
                               int capacity);

    // A ray from `origin` along `direction` (normalised here) for `distance` world units.
    // A zero direction is a point test: it reports the colliders that contain `origin`.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = Mathf::Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = Mathf::Infinity,
                                                int layerMask = DefaultRaycastLayers);
    static RaycastHit2D Linecast(const Vector2& start, const Vector2& end, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> LinecastAll(const Vector2& start, const Vector2& end,
                                                 int layerMask = DefaultRaycastLayers);
    // Shape casts; a zero direction or distance is an overlap of the shape at `origin`.
    static RaycastHit2D CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                                   float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(const Vector2& origin, float radius, const Vector2& direction,
                                                   float distance = Mathf::Infinity,
                                                   int layerMask = DefaultRaycastLayers);
    static RaycastHit2D BoxCast(const Vector2& origin, const Vector2& size, float angle, const Vector2& direction,
                                float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(const Vector2& origin, const Vector2& size, float angle,
                                                const Vector2& direction, float distance = Mathf::Infinity,
                                                int layerMask = DefaultRaycastLayers);

    // Brings the world up to date with the transforms and colliders now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace engine
