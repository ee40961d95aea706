// The 3D physics world's ray casts and shape overlaps, behind Physics's queries.
#include "engine/physics/PhysicsWorld3D.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr float kFar = 1e6f;  // how far an unlimited ray reaches
constexpr float kOverlapTolerance = 1e-4f;
constexpr float kLead = 0.05f;  // how far behind a ray's origin a convex shape's cast starts

// Bullet's nearest hit on one shape. Every triangle of a mesh at the nearest fraction comes
// through (the callback answers a fraction just past the best), so a tie goes to the triangle
// that comes first (Bullet numbers a mesh's triangles in the mesh's order).
struct NearestHit : btCollisionWorld::RayResultCallback {
    bool found = false;
    btScalar fraction = 1.0f;
    btVector3 normal{0, 0, 0};
    int triangle = -1;  // triangle meshes: Bullet's number of the triangle

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
        int t = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        if (!found || result.m_hitFraction < fraction || (result.m_hitFraction == fraction && t < triangle)) {
            found = true;
            fraction = result.m_hitFraction;
            normal = result.m_hitNormalLocal;
            triangle = t;
        }
        m_closestHitFraction = std::nextafter(fraction, btScalar(2));
        return m_closestHitFraction;
    }
};

// Whether a point lies inside a convex shape, by Bullet's GJK (a point is a sphere of no size).
bool Contains(const btConvexShape& shape, const btTransform& pose, const btVector3& point) {
    btSphereShape dot(0.0f);
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Penetration(&shape, pose, &dot, btTransform(btQuaternion::getIdentity(), point),
                                     btVector3(1, 0, 0), result))
        return true;
    // GJK found the point inside even when EPA could not measure how deep.
    return result.status == btGjkEpaSolver2::sResults::EPA_Failed;
}

// A hull's margin is a skin for contacts only: rays and the inside test meet the hull itself.
class BareHull {
public:
    explicit BareHull(const btCollisionShape& shape) {
        if (shape.getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE) return;
        hull_ = const_cast<btConvexHullShape*>(static_cast<const btConvexHullShape*>(&shape));
        margin_ = hull_->getMargin();
        hull_->setMargin(0.0f);
    }
    ~BareHull() {
        if (hull_) hull_->setMargin(margin_);
    }
    BareHull(const BareHull&) = delete;
    BareHull& operator=(const BareHull&) = delete;

private:
    btConvexHullShape* hull_ = nullptr;
    btScalar margin_ = 0.0f;
};

}  // namespace

// ---------------------------------------------------------------- queries

bool PhysicsWorld3D::Accept(const Collider& c, int layerMask) const {
    if (c.state_->builtTrigger && !hitTriggers) return false;
    return ((static_cast<uint32_t>(layerMask) >> (c.state_->builtLayer & 31)) & 1u) != 0;
}

bool PhysicsWorld3D::RayTest(const Collider& c, const btCollisionShape& shape, const btTransform& pose, const Ray& ray,
                             float maxDistance, bool backfaces, RaycastHit& hit) {
    float length = std::min(maxDistance, kFar);
    if (!(length > 0.0f) || ray.direction.sqrMagnitude() < 1e-12f) return false;
    btVector3 from = ToBt(ray.origin);
    BareHull bare(shape);
    bool convex = shape.isConvex();
    if (convex && c.solid() && Contains(static_cast<const btConvexShape&>(shape), pose, from)) return false;
    // Bullet's casts do not see a surface nearer to their start than their tolerance, so a convex
    // shape is cast from a little behind the origin. The origin lies outside the shape, so a
    // hit behind it means the ray has already left the shape: no hit.
    float lead = convex ? kLead : 0.0f;
    btVector3 start = ToBt(ray.GetPoint(-lead)), to = ToBt(ray.GetPoint(length));
    NearestHit nearest;
    int type = shape.getShapeType();
    // Round shapes: Bullet's GJK cast, which closes in on a curved surface (its subsimplex cast
    // stops a centimetre off at a slant). Boxes and hulls: the subsimplex cast, which takes their
    // corners as they are (GJK would round a box's corners by the box's margin).
    bool round = type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
    nearest.m_flags = round ? btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest
                            : btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
    if (!backfaces) nearest.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    btCollisionObject object;  // stands for the collider in Bullet's call; nothing reads it back
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), start),
                                    btTransform(btQuaternion::getIdentity(), to), &object, &shape, pose, nearest);
    if (!nearest.found) return false;
    float distance = nearest.fraction * (length + lead) - lead;
    if (distance < 0.0f) return false;
    btVector3 normal = nearest.normal;
    if (type == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        // Bullet gives a scaled mesh's normal as the unscaled mesh has it; through the scale (by
        // the cofactors, so a flat axis needs no division) it is the normal of the scaled surface.
        const btVector3& k = static_cast<const btScaledBvhTriangleMeshShape&>(shape).getLocalScaling();
        btVector3 local = pose.getBasis().transpose() * normal;
        btVector3 scaled(local.x() * k.y() * k.z(), local.y() * k.x() * k.z(), local.z() * k.x() * k.y());
        if (scaled.length2() > 1e-24f) {
            normal = pose.getBasis() * scaled;
            if (normal.dot(to - from) > 0.0f) normal = -normal;  // it faces the ray, as Bullet's does
        }
    }
    RaycastHit h;
    h.collider = const_cast<Collider*>(&c);
    h.transform = &c.transform();
    h.rigidbody = BodyOf(c);
    h.distance = std::min(distance, maxDistance);
    h.point = ray.GetPoint(h.distance);
    h.normal = FromBt(normal).normalized();
    if (nearest.triangle >= 0) c.DescribeTriangleHit(nearest.triangle, h);
    hit = h;
    return true;
}

void PhysicsWorld3D::RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& hits) {
    Sync();
    if (!(maxDistance >= 0.0f) || ray.direction.sqrMagnitude() < 1e-12f) return;
    float length = std::min(maxDistance, kFar);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
    struct Callback : btBroadphaseRayCallback {
        PhysicsWorld3D* world;
        const Ray* ray;
        float maxDistance;
        int mask;
        std::vector<RaycastHit>* hits;
        void Test(const Collider& c) {
            if (!world->Accept(c, mask) || !c.state_->shape) return;
            RaycastHit hit;
            if (RayTest(c, *c.state_->shape, world->LeafWorldPose(c), *ray, maxDistance, world->hitBackfaces, hit))
                hits->push_back(hit);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
            if (!tag) return true;
            if (tag->kind == ObjectTag::Body) {
                for (const Collider* c : tag->body->state_->solids) Test(*c);
            } else {
                Test(*tag->collider);
            }
            return true;
        }
    } cb;
    cb.world = this;
    cb.ray = &ray;
    cb.maxDistance = maxDistance;
    cb.mask = layerMask;
    cb.hits = &hits;
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    cb.m_lambda_max = dir.dot(to - from);
    broadphase_->rayTest(from, to, cb);
}

void PhysicsWorld3D::Overlap(const btCollisionShape& shape, const btTransform& pose, int layerMask,
                             std::vector<Collider*>& out) {
    Sync();
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    struct Candidates : btBroadphaseAabbCallback {
        std::vector<const Collider*> list;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
            if (!tag) return true;
            if (tag->kind == ObjectTag::Body)
                for (const Collider* c : tag->body->state_->solids) list.push_back(c);
            else
                list.push_back(tag->collider);
            return true;
        }
    } candidates;
    broadphase_->aabbTest(lo, hi, candidates);
    std::sort(candidates.list.begin(), candidates.list.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    query.setWorldTransform(pose);
    for (const Collider* c : candidates.list) {
        if (!Accept(*c, layerMask) || !c->state_->shape) continue;
        btCollisionObject other;
        other.setCollisionShape(c->state_->shape.get());
        other.setWorldTransform(LeafWorldPose(*c));
        struct Result : btCollisionWorld::ContactResultCallback {
            bool hit = false;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                if (cp.getDistance() <= kOverlapTolerance) hit = true;
                return 0;
            }
        } result;
        world_->contactPairTest(&query, &other, result);
        if (result.hit) out.push_back(const_cast<Collider*>(c));
    }
}

}  // namespace engine
