// The 3D physics world's ray casts and shape overlaps, behind Physics's queries.
#include "engine/physics/PhysicsWorld3D.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr float kFar = 1e6f;  // how far an unlimited ray reaches
constexpr float kOverlapTolerance = 1e-4f;

}  // namespace

// ---------------------------------------------------------------- queries

bool PhysicsWorld3D::Accept(const Collider& c, int layerMask) const {
    if (c.state_->builtTrigger && !hitTriggers) return false;
    return ((static_cast<uint32_t>(layerMask) >> (c.state_->builtLayer & 31)) & 1u) != 0;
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
            if (!world->Accept(c, mask)) return;
            RaycastHit hit;
            if (c.Raycast(*ray, hit, maxDistance)) hits->push_back(hit);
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
