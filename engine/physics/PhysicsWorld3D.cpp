// The 3D physics world itself: its lifetime, the pair filters, the layer matrix, poses and wake-ups.
#include "engine/physics/PhysicsWorld3D.h"

#include "engine/physics/PhysicsWorld3DInternal.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Changes when the collider's object or one of its ancestors is another one (a new parent).
uintptr_t ChainKey(const Transform& t) {
    uintptr_t k = 0;
    for (const Transform* p = &t; p; p = p->parent()) k = (k * 1000003u) ^ reinterpret_cast<uintptr_t>(p);
    return k;
}

// The slot of the collider a (possibly nested) wrapper belongs to.
int SlotOf(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent) {
        int s = w->getCollisionShape()->getUserIndex();
        if (s >= 0) return s;
    }
    return -1;
}

// Every new or refreshed contact point learns its two colliders.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
    cp.m_partId0 = SlotOf(w0);
    cp.m_partId1 = SlotOf(w1);
    return false;
}

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

// Bullet's world looks for a removed body through its whole list of moving bodies, so removing
// many in a row costs their number squared. This one keeps each body's place in that list (in
// the body's third user index, which nothing else uses) and takes it out as the list's own
// removal does, the last body taking its place: the list ends the same, found at once.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override {
        int before = m_nonStaticRigidBodies.size();
        btDiscreteDynamicsWorld::addRigidBody(body);
        KeepPlace(body, before);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        int before = m_nonStaticRigidBodies.size();
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        KeepPlace(body, before);
    }
    void removeRigidBody(btRigidBody* body) override {
        int at = body->getUserIndex3();
        int last = m_nonStaticRigidBodies.size() - 1;
        if (at < 0 || at > last || m_nonStaticRigidBodies[at] != body) {
            btDiscreteDynamicsWorld::removeRigidBody(body);  // not at its kept place: the library's search
            return;
        }
        m_nonStaticRigidBodies.swap(at, last);
        m_nonStaticRigidBodies[at]->setUserIndex3(at);
        m_nonStaticRigidBodies.pop_back();
        body->setUserIndex3(-1);
        btCollisionWorld::removeCollisionObject(body);
    }

private:
    void KeepPlace(btRigidBody* body, int before) {
        int size = m_nonStaticRigidBodies.size();
        if (size == before + 1 && m_nonStaticRigidBodies[size - 1] == body) body->setUserIndex3(size - 1);
    }
};

}  // namespace

btTransform WorldPoseOf(const Transform& t) {
    btTransform x;
    x.setOrigin(ToBt(t.position()));
    x.setRotation(ToBt(t.rotation()));
    return x;
}

btTransform LeafPoseOf(const Collider& c) {
    const Transform& t = c.transform();
    btTransform x;
    x.setOrigin(ToBt(t.TransformPoint(c.shapeCenter())));
    x.setRotation(ToBt(t.rotation()));
    return x;
}

// ---------------------------------------------------------------- filters

class PhysicsWorld3D::Filter : public btOverlapFilterCallback {
public:
    explicit Filter(PhysicsWorld3D& w) : w_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
        auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
        if (!t0 || !t1 || !w_.PairAllowed(*t0, *t1)) return false;
        // Bodies joined by a joint that keeps them from colliding.
        return o0->checkCollideWith(o1) && o1->checkCollideWith(o0);
    }

private:
    PhysicsWorld3D& w_;
};

// The layers of two colliders inside compounds (the broadphase only sees whole bodies).
bool PhysicsWorld3D::ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb || !ca->world_ || !ca->state_ || !cb->state_) return true;
    return ca->world_->LayersCollide(ca->state_->builtLayer, cb->state_->builtLayer);
}

bool PhysicsWorld3D::PairAllowed(const ObjectTag& a, const ObjectTag& b) const {
    if (!a.body && !b.body) return false;  // two static colliders
    if (a.body && a.body == b.body) return false;
    if (a.kind == ObjectTag::Body && a.body->state_->solids.empty()) return false;
    if (b.kind == ObjectTag::Body && b.body->state_->solids.empty()) return false;
    bool triggerA = a.kind != ObjectTag::Body && a.collider->state_->builtTrigger;
    bool triggerB = b.kind != ObjectTag::Body && b.collider->state_->builtTrigger;
    if (!triggerA && !triggerB) {
        bool dynamicA = a.kind == ObjectTag::Body && !a.body->state_->builtKinematic;
        bool dynamicB = b.kind == ObjectTag::Body && !b.body->state_->builtKinematic;
        if (!dynamicA && !dynamicB) return false;
    }
    if (a.collider && b.collider && !LayersCollide(a.collider->state_->builtLayer, b.collider->state_->builtLayer))
        return false;
    return true;
}

// ---------------------------------------------------------------- world

PhysicsWorld3D::PhysicsWorld3D() {
    for (auto& m : layerMasks_) m = 0xFFFFFFFFu;
}

PhysicsWorld3D::~PhysicsWorld3D() {
    // Normally every component is gone by now; let the rest forget this world.
    for (auto& [id, j] : joints_) {
        if (j->state_ && j->state_->constraint) world_->removeConstraint(j->state_->constraint.get());
        if (j->state_) j->state_->constraint.reset();
        j->world_ = nullptr;
    }
    for (auto& [id, c] : colliders_) {
        if (c->state_ && c->state_->object && c->state_->object->getBroadphaseHandle())
            world_->removeCollisionObject(c->state_->object.get());
        c->world_ = nullptr;
    }
    for (auto& [id, rb] : bodies_) {
        if (rb->state_ && rb->state_->inWorld) world_->removeRigidBody(rb->state_->body.get());
        if (rb->state_) rb->state_->inWorld = false;
        rb->world_ = nullptr;
    }
}

void PhysicsWorld3D::Init(Engine& engine) {
    engine_ = &engine;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, 0, 0));  // the engine adds gravity itself
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<Filter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Stateless: they read the colliders through the shapes.
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &PhysicsWorld3D::ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld3D::ChildPairAllowed;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    // In the fixed-step phase, before the 2D world and the fixed-update routines.
    engine.AddHook(
        FramePhase::FixedStep, [this] { Step(static_cast<float>(engine_->time().fixedDeltaTime)); }, 999);
}

PhysicsWorld3D& PhysicsWorld3D::Of(Engine& engine) {
    auto& w = engine.ModuleState<PhysicsWorld3D>();
    if (!w.engine_) w.Init(engine);
    return w;
}

PhysicsWorld3D& PhysicsWorld3D::Current() { return Of(Engine::Current()); }

void PhysicsWorld3D::SetLayersCollide(int a, int b, bool collide) {
    a &= 31;
    b &= 31;
    uint32_t before[2] = {layerMasks_[a], layerMasks_[b]};
    if (collide) {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    } else {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    }
    if (before[0] == layerMasks_[a] && before[1] == layerMasks_[b]) return;
    // Every pair is looked at again.
    for (auto& [id, c] : colliders_)
        if (c->state_->object && c->state_->object->getBroadphaseHandle())
            world_->refreshBroadphaseProxy(c->state_->object.get());
    for (auto& [id, rb] : bodies_)
        if (rb->state_->inWorld) world_->refreshBroadphaseProxy(rb->state_->body.get());
    WakeAll();
}

void PhysicsWorld3D::WakeAll() {
    for (auto& [id, rb] : bodies_)
        if (rb->state_->inWorld && !rb->state_->builtKinematic) rb->state_->body->activate(true);
}

// ---------------------------------------------------------------- helpers

Rigidbody* PhysicsWorld3D::BodyOf(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

Rigidbody* PhysicsWorld3D::ResolveBody(Collider& c) {
    ColliderState& s = *c.state_;
    uintptr_t key = ChainKey(c.transform());
    if (key != s.chainKey || s.bodiesVersion != bodiesVersion_) {
        s.chainKey = key;
        s.bodiesVersion = bodiesVersion_;
        s.resolved = BodyOf(c);
    }
    return s.resolved;
}

bool PhysicsWorld3D::InWorld(const Collider& c) {
    Sync();
    const ColliderState& s = *c.state_;
    switch (s.place) {
        case ColliderState::Place::Static:
        case ColliderState::Place::Trigger: return s.object && s.object->getBroadphaseHandle();
        case ColliderState::Place::Child: return s.body && s.body->state_->inWorld;
        default: return false;
    }
}

btTransform PhysicsWorld3D::LeafWorldPose(const Collider& c) const {
    const ColliderState& s = *c.state_;
    if (s.object) return s.object->getWorldTransform();
    if (s.place == ColliderState::Place::Child && s.body) return s.body->state_->body->getWorldTransform() * s.local;
    return LeafPoseOf(c);
}

void PhysicsWorld3D::WakeBodiesIn(const btVector3& lo, const btVector3& hi) {
    struct Callback : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
            if (tag && tag->kind == ObjectTag::Body && !tag->body->state_->builtKinematic) o->activate(true);
            return true;
        }
    } cb;
    btVector3 pad(kContactOffset, kContactOffset, kContactOffset);
    broadphase_->aabbTest(lo - pad, hi + pad, cb);
}

void PhysicsWorld3D::WakeAround(btCollisionObject& object) {
    if (!object.getCollisionShape()) return;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    WakeBodiesIn(lo, hi);
}

void PhysicsWorld3D::WakeUp(Rigidbody& rb) {
    if (rb.state_ && rb.state_->inWorld && !rb.state_->builtKinematic) rb.state_->body->activate(true);
}

}  // namespace engine
