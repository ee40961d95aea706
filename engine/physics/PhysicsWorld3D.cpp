#include "engine/physics/PhysicsWorld3D.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/scene/EngineInternals.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"  // ContactsWhileDisabled
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kContactOffset = 0.01f;  // solid pairs touch within this gap
constexpr float kTriggerOverlap = 0.0f;  // trigger pairs overlap at or below this separation
constexpr float kFriction = 0.6f;
constexpr float kFar = 1e6f;  // how far an unlimited ray reaches
constexpr float kScaleTolerance = 1e-5f;
constexpr float kSleepLinear = 0.2f;   // metres per second, held for 2 s   // metres per second   // metres per second   // metres per second   // metres per second   // metres per second
constexpr float kSleepAngular = 0.2f;  // radians per second  // radians per second  // radians per second  // radians per second  // radians per second  // radians per second
constexpr float kOverlapTolerance = 1e-4f;

bool NearScale(const Vector3& a, const Vector3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i] - b[i]) > kScaleTolerance * std::max(1.0f, std::fabs(a[i]))) return false;
    return true;
}

int Depth(const Transform& t) {
    int d = 0;
    for (Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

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

btScalar ShapeVolume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * SIMD_PI * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            btScalar r = c.getRadius();
            return SIMD_PI * r * r * 2.0f * c.getHalfHeight() + 4.0f / 3.0f * SIMD_PI * r * r * r;
        }
        default: {
            btVector3 lo, hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 e = hi - lo;
            return std::max(0.0f, e.x() * e.y() * e.z());
        }
    }
}

// Principal moments of a shape about its own origin (a box for what Bullet cannot weigh).
btVector3 LocalInertia(const btCollisionShape& shape, btScalar mass) {
    if (shape.isConcave() || shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
        btVector3 lo, hi;
        shape.getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        return mass / 12.0f *
               btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y());
    }
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f);
}

template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("contact listener: unknown exception");
    }
}

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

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
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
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

// ---------------------------------------------------------------- registration

void PhysicsWorld3D::AddBody(Rigidbody& rb) {
    rb.world_ = this;
    if (!rb.state_) rb.state_ = std::make_unique<BodyState>();
    BodyState& s = *rb.state_;
    s.tag.kind = ObjectTag::Body;
    s.tag.body = &rb;
    if (!s.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &s.empty, btVector3(1, 1, 1));
        info.m_friction = kFriction;
        info.m_restitution = 0.0f;
        info.m_linearSleepingThreshold = kSleepLinear;
        info.m_angularSleepingThreshold = kSleepAngular;
        s.body = std::make_unique<btRigidBody>(info);
        s.body->setUserPointer(&s.tag);
        s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        s.body->setGravity(btVector3(0, 0, 0));
        s.body->setLinearVelocity(ToBt(rb.velocity_));
        s.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    bodies_[rb.GetInstanceID()] = &rb;
    ++bodiesVersion_;
    s.rebuild = true;
    s.syncedVersion = ~0ull;
    orderDirty_ = true;
}

void PhysicsWorld3D::RemoveBody(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    s.leaving = true;
    RemoveFromWorld(rb);
    DropJointsOf(rb);
    for (Collider* c : s.triggers) RemoveOwnObject(*c);
    for (Collider* c : s.solids) {
        c->state_->place = ColliderState::Place::None;
        c->state_->body = nullptr;
    }
    for (Collider* c : s.triggers) {
        c->state_->place = ColliderState::Place::None;
        c->state_->body = nullptr;
    }
    s.solids.clear();
    s.triggers.clear();
    for (auto& [id, c] : colliders_)
        if (c->state_->resolved == &rb) {
            c->state_->resolved = nullptr;
            c->state_->bodiesVersion = ~0ull;
        }
    for (auto& [id, j] : joints_) {
        JointState& js = *j->state_;
        if (js.framesConnected == &rb || js.framesOwn == &rb) {
            js.haveFrames = false;
            js.framesOwn = js.framesConnected = nullptr;
        }
    }
    bodies_.erase(rb.GetInstanceID());
    std::erase(writeOrder_, &rb);
    ++bodiesVersion_;
    rb.world_ = nullptr;
}

void PhysicsWorld3D::AddCollider(Collider& c) {
    c.world_ = this;
    if (!c.state_) c.state_ = std::make_unique<ColliderState>();
    ColliderState& s = *c.state_;
    if (s.slot < 0) {
        if (!freeSlots_.empty()) {
            s.slot = freeSlots_.back();
            freeSlots_.pop_back();
            slots_[static_cast<size_t>(s.slot)] = &c;
        } else {
            s.slot = static_cast<int>(slots_.size());
            slots_.push_back(&c);
        }
    }
    s.tag.collider = &c;
    colliders_[c.GetInstanceID()] = &c;
}

void PhysicsWorld3D::RemoveCollider(Collider& c) {
    ColliderState& s = *c.state_;
    s.leaving = true;
    ForgetPairsOf(c);
    Detach(c);
    if (s.shape) {
        s.shape.reset();
        s.builtShapeVersion = ~0ull;
    }
    if (s.slot >= 0) {
        slots_[static_cast<size_t>(s.slot)] = nullptr;
        freeSlots_.push_back(s.slot);
        s.slot = -1;
    }
    colliders_.erase(c.GetInstanceID());
    c.world_ = nullptr;
}

void PhysicsWorld3D::AddJoint(Joint& j) {
    j.world_ = this;
    if (!j.state_) j.state_ = std::make_unique<JointState>();
    joints_[j.GetInstanceID()] = &j;
}

void PhysicsWorld3D::RemoveJoint(Joint& j) {
    RemoveConstraint(j);
    joints_.erase(j.GetInstanceID());
    j.world_ = nullptr;
}

void PhysicsWorld3D::JointDestroyed(Joint& j) {
    j.state_->leaving = true;
    RemoveConstraint(j);
}

void PhysicsWorld3D::ForgetPairsOf(const Collider& c) {
    auto involves = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    std::erase_if(triggers_, involves);
    std::erase_if(collisions_, involves);
}

void PhysicsWorld3D::ColliderDestroyed(Collider& c) {
    c.state_->leaving = true;
    bool quiet = engine_->quitRequested() || engine_->isShutDown();
    struct Gone {
        bool trigger;
        Ref<Collider> other;
    };
    std::vector<Gone> gone;
    for (const Pair& p : triggers_)
        if (p.a == &c || p.b == &c) gone.push_back({true, Ref<Collider>(p.a == &c ? p.b : p.a)});
    for (const Pair& p : collisions_)
        if (p.a == &c || p.b == &c) gone.push_back({false, Ref<Collider>(p.a == &c ? p.b : p.a)});
    ForgetPairsOf(c);
    Detach(c);
    if (quiet) return;
    Ref<Collider> self(&c);
    for (auto& g : gone) {
        Collider* other = g.other.get();
        if (!other || !self) continue;
        bool otherIsA = other->GetInstanceID() < c.GetInstanceID();
        Deliver(g.trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit, *other, c, nullptr, otherIsA, true);
    }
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

// ---------------------------------------------------------------- sync

void PhysicsWorld3D::Sync() {
    if (stepping_ || !world_) return;
    // Bodies first: their presence and the transforms written from outside.
    for (auto& [id, rb] : bodies_) SyncBodyPresence(*rb);
    for (auto& [id, c] : colliders_) SyncCollider(*c);
    for (auto& [id, rb] : bodies_) SyncBodyShape(*rb);
    for (auto& [id, j] : joints_) SyncJoint(*j);
    if (orderDirty_) RebuildOrder();
}

void PhysicsWorld3D::RebuildOrder() {
    writeOrder_.clear();
    for (auto& [id, rb] : bodies_) writeOrder_.push_back(rb);
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->state_->depth < b->state_->depth; });
    orderDirty_ = false;
}

void PhysicsWorld3D::SyncBodyPresence(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    s.moved = false;
    s.want = !s.leaving && rb.awoken() && rb.gameObject().activeInHierarchy();
    if (!s.want) {
        if (s.inWorld) RemoveFromWorld(rb);
        return;
    }
    Transform& t = rb.transform();
    uint64_t version = t.hierarchyVersion();
    if (version == s.syncedVersion) return;
    s.syncedVersion = version;
    s.moved = true;
    int depth = Depth(t);
    if (depth != s.depth) {
        s.depth = depth;
        orderDirty_ = true;
    }
    if (!s.inWorld || s.rebuild) return;  // placed when it is built
    // Written directly (or a parent moved): teleport, keeping the velocity.
    btRigidBody& b = *s.body;
    WakeAround(b);
    btTransform x = WorldPoseOf(t) * s.com;
    b.setWorldTransform(x);
    b.setInterpolationWorldTransform(x);
    b.updateInertiaTensor();
    if (!s.builtKinematic) b.activate(true);
    world_->updateSingleAabb(&b);
    WakeAround(b);
    PlaceTriggers(rb);
}

void PhysicsWorld3D::TeleportNow(Rigidbody& rb) {
    if (stepping_ || !rb.state_) return;
    SyncBodyPresence(rb);
}

void PhysicsWorld3D::SyncCollider(Collider& c) {
    using Place = ColliderState::Place;
    ColliderState& s = *c.state_;
    bool want = !s.leaving && c.awoken() && c.isActiveAndEnabled();
    Rigidbody* rb = nullptr;
    if (want) {
        rb = ResolveBody(c);
        if (rb && (!rb->state_ || !rb->state_->want)) want = false;  // its body wakes later in this build
    }
    if (!want) {
        if (s.place != Place::None) Detach(c);
        return;
    }
    Place place = !rb ? Place::Static : (c.isTrigger() ? Place::Trigger : Place::Child);
    Transform& t = c.transform();
    uint64_t version = t.hierarchyVersion();
    if (rb) version -= rb->transform().hierarchyVersion();
    bool placed = s.place != Place::None;
    bool moved = !placed || version != s.version || place != s.place || rb != s.body || (rb && rb->state_->moved);
    bool reshape = s.builtShapeVersion != c.shapeVersion_;
    Vector3 scale = s.builtScale;
    if (moved || reshape || !s.scaleKnown) {
        scale = t.lossyScale();
        if (!s.scaleKnown || !NearScale(scale, s.builtScale)) reshape = true;
    }
    if (reshape) {
        std::unique_ptr<btCollisionShape> shape(c.CreateShape(scale));
        if (placed) Detach(c);
        placed = false;
        s.shape = std::move(shape);
        if (s.shape) {
            s.shape->setUserPointer(&c);
            s.shape->setUserIndex(s.slot);
        }
        s.builtShapeVersion = c.shapeVersion_;
        s.builtScale = scale;
        s.scaleKnown = true;
    }
    if (!s.shape) {
        if (placed) Detach(c);
        return;
    }
    int layer = c.gameObject().layer();
    if (placed && (place != s.place || rb != s.body || layer != s.builtLayer || c.isTrigger() != s.builtTrigger)) {
        Detach(c);
        placed = false;
    }
    if (!placed) {
        s.builtLayer = layer;
        s.builtTrigger = c.isTrigger();
        s.version = version;
        Attach(c, place, rb);
        return;
    }
    if (version == s.version) return;
    s.version = version;
    switch (place) {
        case Place::Static:
            WakeAround(*s.object);
            s.object->setWorldTransform(LeafPoseOf(c));
            world_->updateSingleAabb(s.object.get());
            WakeAround(*s.object);
            break;
        case Place::Trigger:
            s.relPose = WorldPoseOf(rb->transform()).inverse() * LeafPoseOf(c);
            s.local = rb->state_->com.inverse() * s.relPose;
            PlaceTriggers(*rb);
            break;
        case Place::Child:
            rb->state_->rebuild = true;  // the shape moved inside its body
            break;
        default: break;
    }
}

void PhysicsWorld3D::Attach(Collider& c, ColliderState::Place place, Rigidbody* rb) {
    using Place = ColliderState::Place;
    ColliderState& s = *c.state_;
    s.place = place;
    s.body = rb;
    auto byCreation = [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); };
    switch (place) {
        case Place::Static:
            s.tag.kind = ObjectTag::StaticCollider;
            s.tag.body = nullptr;
            AddOwnObject(c, false);
            break;
        case Place::Trigger: {
            s.tag.kind = ObjectTag::BodyTrigger;
            s.tag.body = rb;
            auto& list = rb->state_->triggers;
            list.insert(std::upper_bound(list.begin(), list.end(), &c, byCreation), &c);
            s.relPose = WorldPoseOf(rb->transform()).inverse() * LeafPoseOf(c);
            s.local = rb->state_->com.inverse() * s.relPose;
            if (rb->state_->inWorld && !rb->state_->rebuild) AddOwnObject(c, true);
            break;
        }
        case Place::Child: {
            auto& list = rb->state_->solids;
            list.insert(std::upper_bound(list.begin(), list.end(), &c, byCreation), &c);
            s.relPose = WorldPoseOf(rb->transform()).inverse() * LeafPoseOf(c);
            rb->state_->rebuild = true;
            break;
        }
        default: break;
    }
}

void PhysicsWorld3D::Detach(Collider& c) {
    using Place = ColliderState::Place;
    ColliderState& s = *c.state_;
    switch (s.place) {
        case Place::Static: RemoveOwnObject(c); break;
        case Place::Trigger:
            RemoveOwnObject(c);
            if (s.body) std::erase(s.body->state_->triggers, &c);
            break;
        case Place::Child:
            if (s.body) {
                std::erase(s.body->state_->solids, &c);
                // Its shape is part of the body's: out of the world until the body is built again.
                RemoveFromWorld(*s.body);
                s.body->state_->rebuild = true;
            }
            break;
        default: break;
    }
    s.place = Place::None;
    s.body = nullptr;
}

void PhysicsWorld3D::AddOwnObject(Collider& c, bool followsBody) {
    ColliderState& s = *c.state_;
    RemoveOwnObject(c);
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&s.tag);
    o.setFriction(kFriction);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= followsBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    if (followsBody)
        o.setWorldTransform(s.body->state_->body->getWorldTransform() * s.local);
    else
        o.setWorldTransform(LeafPoseOf(c));
    world_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Triggers look at sleeping bodies too; a static solid sleeps until something touches it.
    o.forceActivationState(s.builtTrigger || followsBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (!s.builtTrigger) WakeAround(o);
}

void PhysicsWorld3D::RemoveOwnObject(Collider& c) {
    ColliderState& s = *c.state_;
    if (!s.object) return;
    if (s.object->getBroadphaseHandle()) {
        if (!s.builtTrigger) WakeAround(*s.object);
        world_->removeCollisionObject(s.object.get());
    }
    s.object.reset();
}

void PhysicsWorld3D::PlaceTriggers(Rigidbody& rb) {
    BodyState& bs = *rb.state_;
    if (!bs.inWorld) return;
    const btTransform& x = bs.body->getWorldTransform();
    for (Collider* c : bs.triggers) {
        ColliderState& s = *c->state_;
        if (!s.object) {
            AddOwnObject(*c, true);
            continue;
        }
        s.object->setWorldTransform(x * s.local);
    }
}

void PhysicsWorld3D::RemoveFromWorld(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    if (!s.inWorld) return;
    DropJointsOf(rb);
    for (Collider* c : s.triggers) RemoveOwnObject(*c);
    WakeAround(*s.body);
    world_->removeRigidBody(s.body.get());
    s.inWorld = false;
}

void PhysicsWorld3D::SyncBodyShape(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    if (!s.want) return;
    if (s.rebuild || !s.inWorld) {
        RebuildBody(rb);
    } else if (s.massDirty) {
        btRigidBody& b = *s.body;
        if (!s.builtKinematic) {
            b.setMassProps(rb.mass_, s.unitInertia * rb.mass_);
            b.updateInertiaTensor();
        }
        s.massDirty = false;
    }
}

void PhysicsWorld3D::RebuildBody(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    btRigidBody& b = *s.body;
    if (s.inWorld) RemoveFromWorld(rb);
    Transform& t = rb.transform();
    btTransform pose = WorldPoseOf(t);
    btTransform poseInverse = pose.inverse();
    float mass = rb.mass_;

    btCollisionShape* shape = &s.empty;
    btTransform com = btTransform::getIdentity();
    btVector3 unit(1, 1, 1);
    s.tag.collider = nullptr;
    for (Collider* c : s.solids) c->state_->relPose = poseInverse * LeafPoseOf(*c);
    if (s.solids.size() == 1 && !rb.hasCenterOfMass_) {
        ColliderState& cs = *s.solids[0]->state_;
        com = cs.relPose;
        cs.local = btTransform::getIdentity();
        shape = cs.shape.get();
        s.tag.collider = s.solids[0];
        unit = LocalInertia(*shape, 1.0f);
        s.compound.reset();
    } else if (!s.solids.empty()) {
        // Masses by volume; the mass frame on the principal axes.
        size_t n = s.solids.size();
        btScalar total = 0.0f;
        for (Collider* c : s.solids) total += ShapeVolume(*c->state_->shape);
        btVector3 centre(0, 0, 0);
        std::vector<btScalar> masses(n);
        for (size_t k = 0; k < n; ++k) {
            btScalar v = ShapeVolume(*s.solids[k]->state_->shape);
            masses[k] = total > 0.0f ? v / total : 1.0f / static_cast<btScalar>(n);
            centre += masses[k] * s.solids[k]->state_->relPose.getOrigin();
        }
        btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (size_t k = 0; k < n; ++k) {
            const ColliderState& cs = *s.solids[k]->state_;
            btVector3 i = LocalInertia(*cs.shape, masses[k]);
            const btMatrix3x3& r = cs.relPose.getBasis();
            btMatrix3x3 local = r.scaled(i) * r.transpose();
            btVector3 d = cs.relPose.getOrigin() - centre;
            btScalar d2 = d.length2();
            btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), d2 - d.y() * d.y(),
                              -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
            for (int row = 0; row < 3; ++row) tensor[row] += local[row] + shift[row] * masses[k];
        }
        btMatrix3x3 axes;
        axes.setIdentity();
        tensor.diagonalize(axes, 1e-6f, 30);
        unit = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
        com = btTransform(axes, centre);
        if (rb.hasCenterOfMass_) com.setOrigin(poseInverse * ToBt(t.TransformPoint(rb.centerOfMass_)));
        s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(n));
        btTransform comInverse = com.inverse();
        for (Collider* c : s.solids) {
            ColliderState& cs = *c->state_;
            cs.local = comInverse * cs.relPose;
            s.compound->addChildShape(cs.local, cs.shape.get());
        }
        shape = s.compound.get();
    } else {
        s.compound.reset();
        if (rb.hasCenterOfMass_) com.setOrigin(poseInverse * ToBt(t.TransformPoint(rb.centerOfMass_)));
    }
    if (rb.hasInertia_) unit = ToBt(rb.inertia_) / std::max(mass, 1e-7f);
    for (int i = 0; i < 3; ++i) unit[i] = std::max(unit[i], 1e-9f);
    s.com = com;
    s.unitInertia = unit;

    b.setCollisionShape(shape);
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    bool wasKinematic = s.builtKinematic;
    s.builtKinematic = rb.isKinematic_;
    if (s.builtKinematic) {
        b.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        b.setMassProps(mass, unit * mass);
        if (wasKinematic) {
            // A body that becomes dynamic starts at rest.
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    b.setLinearFactor(AxisFactors(rb.constraints_, RigidbodyConstraints::FreezePositionX,
                                  RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ));
    b.setAngularFactor(AxisFactors(rb.constraints_, RigidbodyConstraints::FreezeRotationX,
                                   RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ));
    btTransform x = pose * com;
    b.setWorldTransform(x);
    b.setInterpolationWorldTransform(x);
    world_->addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.updateInertiaTensor();
    if (s.builtKinematic) {
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        if (b.getActivationState() == DISABLE_DEACTIVATION || b.getActivationState() == ISLAND_SLEEPING)
            b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
        if (rb.sleepRequested_) b.forceActivationState(ISLAND_SLEEPING);
    }
    s.inWorld = true;
    s.rebuild = false;
    s.massDirty = false;
    s.syncedVersion = t.hierarchyVersion();
    ++s.stamp;
    for (Collider* c : s.triggers) {
        ColliderState& cs = *c->state_;
        cs.relPose = poseInverse * LeafPoseOf(*c);
        cs.local = com.inverse() * cs.relPose;
    }
    PlaceTriggers(rb);
    WakeAround(b);
}

// ---------------------------------------------------------------- joints

void PhysicsWorld3D::RemoveConstraint(Joint& j) {
    JointState& s = *j.state_;
    if (!s.constraint) return;
    world_->removeConstraint(s.constraint.get());
    s.constraint.reset();
    Rigidbody* sides[2] = {s.own, s.connected};
    s.own = s.connected = nullptr;
    if (j.enableCollision_) return;
    // The two bodies may collide again.
    for (Rigidbody* rb : sides)
        if (rb && rb->state_ && rb->state_->inWorld) world_->refreshBroadphaseProxy(rb->state_->body.get());
}

void PhysicsWorld3D::DropJointsOf(Rigidbody& rb) {
    for (auto& [id, j] : joints_) {
        JointState& s = *j->state_;
        if (s.constraint && (s.own == &rb || s.connected == &rb)) RemoveConstraint(*j);
    }
}

void PhysicsWorld3D::ComputeFrames(Joint& j, Rigidbody& own, Rigidbody* connected) {
    JointState& s = *j.state_;
    Transform& ot = own.transform();
    btTransform ownPose = WorldPoseOf(ot);
    Vector3 worldAnchor = ot.TransformPoint(j.anchor_);
    Vector3 worldAxis = ot.TransformDirection(j.axis_);
    if (worldAxis.sqrMagnitude() < 1e-12f) worldAxis = ot.TransformDirection(Vector3(1, 0, 0));
    btVector3 axis = ownPose.getBasis().transpose() * ToBt(worldAxis.normalized());
    axis.normalize();
    btVector3 p1, p2;
    btPlaneSpace1(axis, p1, p2);
    btMatrix3x3 basis(p1.x(), p2.x(), axis.x(), p1.y(), p2.y(), axis.y(), p1.z(), p2.z(), axis.z());
    s.frameOwn = btTransform(basis, ownPose.inverse() * ToBt(worldAnchor));
    btTransform worldFrame = ownPose * s.frameOwn;
    Vector3 worldConnected;
    if (j.autoConfigure_) {
        worldConnected = worldAnchor;
        j.connectedAnchor_ = connected ? connected->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
    } else {
        worldConnected = connected ? connected->transform().TransformPoint(j.connectedAnchor_) : j.connectedAnchor_;
    }
    btTransform connectedFrame(worldFrame.getBasis(), ToBt(worldConnected));
    s.frameConnected = connected ? WorldPoseOf(connected->transform()).inverse() * connectedFrame : connectedFrame;
    s.haveFrames = true;
    s.framesVersion = j.version_;
    s.framesOwn = &own;
    s.framesConnected = connected;
}

void PhysicsWorld3D::BuildConstraint(Joint& j, Rigidbody& own, Rigidbody* connected) {
    JointState& s = *j.state_;
    BodyState& os = *own.state_;
    btTransform frameA = os.com.inverse() * s.frameOwn;
    btRigidBody& bodyB = connected ? *connected->state_->body : btTypedConstraint::getFixedBody();
    btTransform frameB = connected ? connected->state_->com.inverse() * s.frameConnected : s.frameConnected;
    if (dynamic_cast<HingeJoint*>(&j))
        s.constraint = std::make_unique<btHingeConstraint>(*os.body, bodyB, frameA, frameB, false);
    else
        s.constraint = std::make_unique<btFixedConstraint>(*os.body, bodyB, frameA, frameB);
    world_->addConstraint(s.constraint.get(), !j.enableCollision_);
    s.own = &own;
    s.connected = connected;
    s.ownStamp = os.stamp;
    s.connectedStamp = connected ? connected->state_->stamp : 0;
    if (!j.enableCollision_) {
        // Pairs the two bodies already had end.
        world_->refreshBroadphaseProxy(os.body.get());
        if (connected) world_->refreshBroadphaseProxy(connected->state_->body.get());
    }
    WakeUp(own);
    if (connected) WakeUp(*connected);
}

void PhysicsWorld3D::SyncJoint(Joint& j) {
    JointState& s = *j.state_;
    Rigidbody* own = s.leaving ? nullptr : j.gameObject().GetComponent<Rigidbody>();
    Rigidbody* connected = j.connected_.get();
    auto ready = [](Rigidbody* rb) { return rb && rb->state_ && rb->state_->inWorld && !rb->state_->leaving; };
    bool want = j.awoken() && j.isActiveAndEnabled() && ready(own) && (!connected || ready(connected)) && connected != own;
    bool framesStale = !s.haveFrames || s.framesVersion != j.version_ || s.framesOwn != own || s.framesConnected != connected;
    if (s.constraint) {
        bool stale = !want || framesStale || s.own != own || s.connected != connected ||
                     s.ownStamp != own->state_->stamp || (connected && s.connectedStamp != connected->state_->stamp);
        if (!stale) return;
        RemoveConstraint(j);
    }
    if (!want) return;
    // Settings or bodies changed: the rest pose is the pose the bodies have now.
    if (framesStale) ComputeFrames(j, *own, connected);
    BuildConstraint(j, *own, connected);
}

// ---------------------------------------------------------------- step

void PhysicsWorld3D::Step(float dt) {
    if (dt <= 0.0f) return;
    Sync();
    PreStep(dt);
    stepping_ = true;
    world_->stepSimulation(dt, 0);
    stepping_ = false;
    PostStep();
    Report();
}

void PhysicsWorld3D::PreStep(float dt) {
    // Joints: limits, motors and springs as they are now.
    for (auto& [id, j] : joints_) {
        JointState& s = *j->state_;
        auto* hinge = dynamic_cast<HingeJoint*>(j);
        if (!s.constraint || !hinge) continue;
        auto& c = static_cast<btHingeConstraint&>(*s.constraint);
        if (hinge->useLimits_)
            c.setLimit(hinge->limits_.min * Mathf::Deg2Rad, hinge->limits_.max * Mathf::Deg2Rad, 0.9f, 0.3f, 0.0f);  // no bounce
        else
            c.setLimit(1.0f, -1.0f);
        btVector3 axis = s.own->state_->body->getWorldTransform().getBasis() * c.getFrameOffsetA().getBasis().getColumn(2);
        btVector3 relative = s.own->state_->body->getAngularVelocity();
        if (s.connected) relative -= s.connected->state_->body->getAngularVelocity();
        float speed = relative.dot(axis);
        bool drive = hinge->useMotor_;
        if (drive) {
            float target = hinge->motor_.targetVelocity * Mathf::Deg2Rad;
            if (hinge->motor_.freeSpin && (target >= 0.0f ? speed >= target : speed <= target)) drive = false;
            if (drive) c.enableAngularMotor(true, target, hinge->motor_.force * dt);
        }
        if (!drive) c.enableAngularMotor(false, 0.0f, 0.0f);
        if (hinge->useSpring_) {
            float error = hinge->spring_.targetPosition * Mathf::Deg2Rad - c.getHingeAngle();
            float torque = hinge->spring_.spring * error - hinge->spring_.damper * speed;
            Vector3 t = FromBt(axis * torque);
            s.own->torque_ += t;
            if (s.connected) s.connected->torque_ -= t;
        }
        if (hinge->useMotor_ || hinge->useSpring_) {
            WakeUp(*s.own);
            if (s.connected) WakeUp(*s.connected);
        }
    }
    for (Rigidbody* rb : writeOrder_) {
        BodyState& s = *rb->state_;
        bool hasForces = !IsZero(rb->force_) || !IsZero(rb->acceleration_) || !IsZero(rb->torque_) ||
                         !IsZero(rb->angularAcceleration_);
        auto clear = [&] {
            if (hasForces) rb->force_ = rb->acceleration_ = rb->torque_ = rb->angularAcceleration_ = Vector3();
            s.hasMovePosition = s.hasMoveRotation = false;
        };
        s.moving = false;
        s.preVelocity = s.preAngularVelocity = btVector3(0, 0, 0);
        if (!s.inWorld) {
            clear();
            continue;
        }
        btRigidBody& b = *s.body;
        if (s.hasMovePosition || s.hasMoveRotation) {
            btTransform pose = WorldPoseOf(rb->transform());
            if (s.hasMovePosition) pose.setOrigin(ToBt(s.movePosition));
            if (s.hasMoveRotation) pose.setRotation(ToBt(s.moveRotation));
            btTransform x = pose * s.com;
            b.setWorldTransform(x);
            if (!s.builtKinematic) {
                // A dynamic body is teleported.
                b.setInterpolationWorldTransform(x);
                b.activate(true);
            }
            b.updateInertiaTensor();
            s.moving = true;
            PlaceTriggers(*rb);
        }
        if (s.builtKinematic) {
            s.preVelocity = b.getLinearVelocity();
            clear();
            continue;
        }
        if (hasForces) b.activate(true);
        if (b.isActive()) rb->sleepRequested_ = false;
        if (!b.isActive()) {
            clear();
            continue;
        }
        btVector3 v = b.getLinearVelocity();
        btVector3 w = b.getAngularVelocity();
        float mass = std::max(rb->mass_, 1e-7f);
        btVector3 accel = ToBt(rb->force_ / mass + rb->acceleration_);
        if (rb->useGravity_) accel += ToBt(gravity);
        v += accel * dt;
        if (hasForces) w += (b.getInvInertiaTensorWorld() * ToBt(rb->torque_) + ToBt(rb->angularAcceleration_)) * dt;
        v /= 1.0f + rb->drag_ * dt;
        w /= 1.0f + rb->angularDrag_ * dt;
        v *= b.getLinearFactor();
        w *= b.getAngularFactor();
        float spin = w.length();
        if (spin > rb->maxAngularVelocity_ && spin > 0.0f) w *= rb->maxAngularVelocity_ / spin;
        b.setLinearVelocity(v);
        b.setAngularVelocity(w);
        s.preVelocity = v;
        s.preAngularVelocity = w;
        s.frozenOrigin = b.getWorldTransform().getOrigin();
        s.moving = true;  // active: written back after the step
        clear();
    }
}

void PhysicsWorld3D::PostStep() {
    for (Rigidbody* rb : writeOrder_) {
        BodyState& s = *rb->state_;
        if (!s.inWorld) continue;
        btRigidBody& b = *s.body;
        if (!s.builtKinematic && s.moving && (rb->constraints_ & RigidbodyConstraints::FreezePosition) != RigidbodyConstraints::None) {
            btTransform x = b.getWorldTransform();
            btVector3 p = x.getOrigin(), v = b.getLinearVelocity();
            btVector3 f = b.getLinearFactor();
            for (int i = 0; i < 3; ++i)
                if (f[i] == 0.0f) {
                    p[i] = s.frozenOrigin[i];
                    v[i] = 0.0f;
                }
            x.setOrigin(p);
            b.setWorldTransform(x);
            b.setLinearVelocity(v);
        }
        // Moved in the step, or carried off its pose by a parent body written before it.
        if (s.moving || rb->transform().hierarchyVersion() != s.syncedVersion) WriteBack(*rb);
        s.moving = false;
    }
    for (Rigidbody* rb : writeOrder_)
        if (rb->state_->inWorld) rb->state_->syncedVersion = rb->transform().hierarchyVersion();
    // Queries between steps see the new places.
    world_->updateAabbs();
}

void PhysicsWorld3D::WriteBack(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    btTransform x = s.body->getWorldTransform() * s.com.inverse();
    rb.transform().SetPositionAndRotation(FromBt(x.getOrigin()), FromBt(x.getRotation()));
    PlaceTriggers(rb);
}

// ---------------------------------------------------------------- contacts

Vector3 PhysicsWorld3D::VelocityAt(const Rigidbody* rb, const btVector3& point) const {
    if (!rb || !rb->state_ || !rb->state_->inWorld) return Vector3();
    const BodyState& s = *rb->state_;
    btVector3 r = point - s.body->getCenterOfMassPosition();
    return FromBt(s.preVelocity + s.preAngularVelocity.cross(r));
}

void PhysicsWorld3D::Report() {
    entries_.clear();
    int count = dispatcher_->getNumManifolds();
    auto colliderAt = [&](int slot) -> Collider* {
        return slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[static_cast<size_t>(slot)] : nullptr;
    };
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = colliderAt(first.m_partId0);
        Collider* c1 = colliderAt(first.m_partId1);
        if (!c0 || !c1 || c0 == c1) continue;
        bool trigger = c0->state_->builtTrigger || c1->state_->builtTrigger;
        float nearest = Mathf::Infinity;
        for (int k = 0; k < n; ++k) nearest = std::min(nearest, m->getContactPoint(k).getDistance());
        if (nearest > (trigger ? kTriggerOverlap : kContactOffset)) continue;
        bool zeroFirst = c0->GetInstanceID() < c1->GetInstanceID();
        Collider* a = zeroFirst ? c0 : c1;
        Collider* b = zeroFirst ? c1 : c0;
        entries_.push_back({a->GetInstanceID(), b->GetInstanceID(), a, b, m, zeroFirst, trigger});
    }
    std::sort(entries_.begin(), entries_.end(), [](const ManifoldEntry& x, const ManifoldEntry& y) {
        return std::tie(x.trigger, x.idA, x.idB) < std::tie(y.trigger, y.idA, y.idB);
    });
    nowTriggers_.clear();
    nowCollisions_.clear();
    points_.clear();
    for (size_t i = 0; i < entries_.size();) {
        size_t j = i;
        while (j < entries_.size() && entries_[j].trigger == entries_[i].trigger && entries_[j].idA == entries_[i].idA &&
               entries_[j].idB == entries_[i].idB)
            ++j;
        const ManifoldEntry& e = entries_[i];
        Pair pair;
        pair.idA = e.idA;
        pair.idB = e.idB;
        pair.a = e.a;
        pair.b = e.b;
        if (e.trigger) {
            nowTriggers_.push_back(pair);
            i = j;
            continue;
        }
        pair.pointBegin = static_cast<int>(points_.size());
        const Rigidbody* bodyA = e.a->state_->body;
        const Rigidbody* bodyB = e.b->state_->body;
        for (size_t k = i; k < j; ++k) {
            const ManifoldEntry& me = entries_[k];
            for (int p = 0; p < me.manifold->getNumContacts(); ++p) {
                const btManifoldPoint& mp = me.manifold->getContactPoint(p);
                btVector3 normal = me.aIsBody0 ? mp.m_normalWorldOnB : -mp.m_normalWorldOnB;  // towards a
                btVector3 at = (mp.m_positionWorldOnA + mp.m_positionWorldOnB) * 0.5f;
                if (points_.size() == static_cast<size_t>(pair.pointBegin))
                    pair.relativeVelocity = VelocityAt(bodyB, at) - VelocityAt(bodyA, at);
                ContactPoint cp;
                cp.point = FromBt(at);
                cp.normal = FromBt(normal);
                cp.separation = mp.getDistance();
                cp.thisCollider = e.a;
                cp.otherCollider = e.b;
                points_.push_back(cp);
                pair.impulse = pair.impulse + FromBt(normal * mp.getAppliedImpulse());
            }
        }
        pair.pointCount = static_cast<int>(points_.size()) - pair.pointBegin;
        nowCollisions_.push_back(pair);
        i = j;
    }

    // The differences with the last step, in the reporting order.
    events_.clear();
    auto less = [](const Pair& x, const Pair& y) { return std::tie(x.idA, x.idB) < std::tie(y.idA, y.idB); };
    auto same = [](const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; };
    auto diff = [&](const std::vector<Pair>& before, const std::vector<Pair>& now, ContactEvent enter, ContactEvent stay,
                    ContactEvent exit, bool solid) {
        // Exits: before, not now.
        for (size_t i = 0, j = 0; i < before.size(); ++i) {
            while (j < now.size() && less(now[j], before[i])) ++j;
            if (j < now.size() && same(now[j], before[i])) continue;
            events_.push_back({exit, Ref<Collider>(before[i].a), Ref<Collider>(before[i].b), -1});
        }
        // Enters and stays: now, not before / both.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t j = 0, i = 0; j < now.size(); ++j) {
                while (i < before.size() && less(before[i], now[j])) ++i;
                bool was = i < before.size() && same(before[i], now[j]);
                if (was != (pass == 1)) continue;
                events_.push_back({pass == 0 ? enter : stay, Ref<Collider>(now[j].a), Ref<Collider>(now[j].b),
                                   solid ? static_cast<int>(j) : -1});
            }
        }
    };
    diff(triggers_, nowTriggers_, ContactEvent::TriggerEnter, ContactEvent::TriggerStay, ContactEvent::TriggerExit,
         false);
    diff(collisions_, nowCollisions_, ContactEvent::CollisionEnter, ContactEvent::CollisionStay,
         ContactEvent::CollisionExit, true);
    std::swap(triggers_, nowTriggers_);
    std::swap(collisions_, nowCollisions_);

    for (size_t k = 0; k < events_.size(); ++k) {
        const Event& e = events_[k];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        const Pair* pair = e.pair >= 0 && e.pair < static_cast<int>(collisions_.size()) ? &collisions_[e.pair] : nullptr;
        Deliver(e.kind, *a, *b, pair, true, false);
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) continue;
        pair = e.pair >= 0 && e.pair < static_cast<int>(collisions_.size()) ? &collisions_[e.pair] : nullptr;
        Deliver(e.kind, *b, *a, pair, false, false);
    }
    events_.clear();
}

void PhysicsWorld3D::Deliver(ContactEvent event, Collider& self, Collider& other, const Pair* pair, bool selfIsA,
                             bool duringDestroy) {
    if (static_cast<size_t>(depth_) >= scratch_.size()) scratch_.push_back(std::make_unique<Scratch>());
    Scratch& scratch = *scratch_[static_cast<size_t>(depth_)];
    struct DepthGuard {
        int& d;
        explicit DepthGuard(int& depth) : d(depth) { ++d; }
        ~DepthGuard() { --d; }
    } guard(depth_);

    bool solid = event == ContactEvent::CollisionEnter || event == ContactEvent::CollisionStay ||
                 event == ContactEvent::CollisionExit;
    auto bodyOf = [](const Collider& c) -> Rigidbody* {
        const ColliderState& s = *c.state_;
        if (s.place == ColliderState::Place::Child || s.place == ColliderState::Place::Trigger) return s.body;
        if (s.place == ColliderState::Place::Static) return nullptr;
        return BodyOf(c);
    };
    Rigidbody* selfBody = bodyOf(self);
    Collision collision;
    if (solid) {
        Rigidbody* otherBody = bodyOf(other);
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.transform = otherBody ? &otherBody->transform() : &other.transform();
        collision.gameObject = &collision.transform->gameObject();
        scratch.points.clear();
        if (pair) {
            float sign = selfIsA ? 1.0f : -1.0f;
            collision.relativeVelocity = pair->relativeVelocity * sign;
            collision.impulse = pair->impulse * sign;
            for (int k = 0; k < pair->pointCount; ++k) {
                ContactPoint cp = points_[static_cast<size_t>(pair->pointBegin + k)];
                if (!selfIsA) {
                    cp.normal = cp.normal * -1.0f;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
                scratch.points.push_back(cp);
            }
        }
        collision.contacts = std::span<const ContactPoint>(scratch.points.data(), scratch.points.size());
    }
    Ref<Collider> selfRef(&self), otherRef(&other);
    auto call = [&](Component& comp) {
        switch (event) {
            case ContactEvent::TriggerEnter: CallSafely(comp, "OnTriggerEnter", [&] { comp.OnTriggerEnter(other); }); break;
            case ContactEvent::TriggerStay: CallSafely(comp, "OnTriggerStay", [&] { comp.OnTriggerStay(other); }); break;
            case ContactEvent::TriggerExit: CallSafely(comp, "OnTriggerExit", [&] { comp.OnTriggerExit(other); }); break;
            case ContactEvent::CollisionEnter:
                CallSafely(comp, "OnCollisionEnter", [&] { comp.OnCollisionEnter(collision); });
                break;
            case ContactEvent::CollisionStay:
                CallSafely(comp, "OnCollisionStay", [&] { comp.OnCollisionStay(collision); });
                break;
            case ContactEvent::CollisionExit:
                CallSafely(comp, "OnCollisionExit", [&] { comp.OnCollisionExit(collision); });
                break;
        }
    };
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != &self.gameObject()) targets[1] = &selfBody->gameObject();
    for (GameObject* target : targets) {
        if (!target) continue;
        Ref<GameObject> targetRef(target);
        if (!target->activeInHierarchy() || (duringDestroy && target->IsDestroyRequested())) continue;
        scratch.components.clear();
        const Transform* own = &target->transform();
        for (Component* comp : target->components())
            if (comp != own) scratch.components.emplace_back(comp);
        for (size_t k = 0; k < scratch.components.size(); ++k) {
            Component* comp = scratch.components[k].get();
            if (!comp || !comp->awoken() || !selfRef || !otherRef) continue;
            if (!targetRef || !target->activeInHierarchy()) break;
            if (!comp->enabled() && !dynamic_cast<ContactsWhileDisabled*>(comp)) continue;
            call(*comp);
        }
        scratch.components.clear();
    }
    // The collider's own listeners, as they were when the delivery began.
    if (!selfRef || !otherRef || self.listeners_.empty()) return;
    Collider::ListenerId last = 0, newest = self.nextListener_ - 1;
    while (selfRef && otherRef) {
        auto it = std::upper_bound(self.listeners_.begin(), self.listeners_.end(), last,
                                   [](Collider::ListenerId id, const Collider::Listener& l) { return id < l.id; });
        if (it == self.listeners_.end() || it->id > newest) break;
        last = it->id;
        std::shared_ptr<const Collider::ContactListener> fn = it->fn;
        Guarded([&] { (*fn)(event, other, solid ? &collision : nullptr); });
    }
}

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
