#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "engine/scene/EngineInternals.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kShapeTolerance = 1e-4f;
constexpr float kMinSize = b2_linearSlop;  // shapes thinner than this leave the world

float WrapAngle(float a) {
    while (a > b2_pi) a -= 2.0f * b2_pi;
    while (a <= -b2_pi) a += 2.0f * b2_pi;
    return a;
}

bool Near(float x, float y) { return std::fabs(x - y) <= kShapeTolerance * std::max({1.0f, std::fabs(x), std::fabs(y)}); }

bool SameShapes(const std::vector<ShapePrimitive2D>& a, const std::vector<ShapePrimitive2D>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].points.size() != b[i].points.size() || !Near(a[i].radius, b[i].radius))
            return false;
        for (size_t k = 0; k < a[i].points.size(); ++k)
            if (!Near(a[i].points[k].x, b[i].points[k].x) || !Near(a[i].points[k].y, b[i].points[k].y)) return false;
    }
    return true;
}

// A convex polygon Box2D accepts: no welded points, a real area, at most 8 points.
bool MakePolygon(const ShapePrimitive2D& s, b2PolygonShape& out) {
    b2Vec2 pts[b2_maxPolygonVertices];
    size_t count = 0;
    for (const Vector2& p : s.points) {
        b2Vec2 v = ToB2(p);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        bool welded = false;
        for (size_t k = 0; k < count; ++k)
            if (b2DistanceSquared(v, pts[k]) < kMinSize * kMinSize) welded = true;
        if (welded) continue;
        if (count == b2_maxPolygonVertices) return false;  // more than Box2D takes
        pts[count++] = v;
    }
    if (count < 3) return false;
    float area = 0.0f;
    for (size_t i = 0; i < count; ++i) area += b2Cross(pts[i], pts[(i + 1) % count]);
    area = std::fabs(area) * 0.5f;
    // Thin slivers (a scale near zero on one axis) count as degenerate.
    float longest = 0.0f;
    for (size_t i = 0; i < count; ++i) longest = std::max(longest, b2Distance(pts[i], pts[(i + 1) % count]));
    if (area < 1e-6f || area < longest * kMinSize * 0.5f) return false;
    out.Set(pts, static_cast<int32>(count));
    if (out.m_count < 3) return false;
    if (s.radius > 0.0f) out.m_radius = s.radius;
    return true;
}

// Creation order: the registries and pair sets are sorted by instance id.
template <class T>
void InsertById(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    if (at == list.end() || *at != item) list.insert(at, item);
}

template <class T>
void EraseById(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    if (at != list.end() && *at == item) list.erase(at);
}

uint8_t CallBit(ContactEvent2D event) {
    switch (event) {
        case ContactEvent2D::TriggerEnter: return Component::kTriggerEnter2D;
        case ContactEvent2D::TriggerStay: return Component::kTriggerStay2D;
        case ContactEvent2D::TriggerExit: return Component::kTriggerExit2D;
        case ContactEvent2D::CollisionEnter: return Component::kCollisionEnter2D;
        case ContactEvent2D::CollisionStay: return Component::kCollisionStay2D;
        case ContactEvent2D::CollisionExit: return Component::kCollisionExit2D;
    }
    return 0;
}

}  // namespace

bool ShapesOverlap(const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB) {
    b2DistanceInput in;
    in.proxyA.Set(a, 0);
    in.proxyB.Set(b, 0);
    auto unskin = [](const b2Shape* s, b2DistanceProxy& p) {
        bool skinned = s->GetType() == b2Shape::e_polygon || s->GetType() == b2Shape::e_edge;
        if (skinned && s->m_radius == b2_polygonRadius) p.m_radius = 0.0f;
    };
    unskin(a, in.proxyA);
    unskin(b, in.proxyB);
    in.transformA = xfA;
    in.transformB = xfB;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < 10.0f * b2_epsilon;
}


// ---------------------------------------------------------------- Box2D callbacks

class PhysicsWorld2D::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld2D& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return true;
        return w_.LayersCollide(a->gameObject().layer(), b->gameObject().layer());
    }

private:
    PhysicsWorld2D& w_;
};

class PhysicsWorld2D::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld2D& w) : w_(w) {}
    void BeginContact(b2Contact* contact) override { w_.ContactChanged(contact, true); }
    void EndContact(b2Contact* contact) override { w_.ContactChanged(contact, false); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // The velocities before the solver changes them: what the impact is measured with. Only
        // for pairs someone may hear (the others are told to nobody; drops in a pile are many).
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        if (ca && cb && !MayHearCollision(*ca) && !MayHearCollision(*cb)) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Body* a = contact->GetFixtureA()->GetBody();
        b2Body* b = contact->GetFixtureB()->GetBody();
        b2Vec2 p = contact->GetManifold()->pointCount > 0 ? wm.points[0] : a->GetWorldCenter();
        w_.preSolve_.Put(contact, a->GetLinearVelocityFromWorldPoint(p), b->GetLinearVelocityFromWorldPoint(p));
    }

private:
    PhysicsWorld2D& w_;
};

// Fixtures and joints that Box2D frees with a destroyed body.
class PhysicsWorld2D::Goodbye : public b2DestructionListener {
public:
    explicit Goodbye(PhysicsWorld2D& w) : w_(w) {}
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
            j->joint_ = nullptr;
            j->builtA_ = j->builtB_ = nullptr;
        }
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) {
            std::erase(c->fixtures_, fixture);
            w_.MarkPairs(*c);
            w_.Unsynced(*c);
            if (c->fixtures_.empty()) {
                c->body_ = nullptr;
                c->shapes_.clear();
            }
        }
    }

private:
    PhysicsWorld2D& w_;
};

// ---------------------------------------------------------------- contact velocities

size_t PhysicsWorld2D::ContactVelocities::Home(const b2Contact* contact) const {
    auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(contact));
    return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & (slots_.size() - 1);
}

void PhysicsWorld2D::ContactVelocities::Clear() {
    if (used_ == 0) return;
    used_ = 0;
    if (++stamp_ == 0) {  // the stamps wrapped: start them again
        for (Slot& s : slots_) s.stamp = 0;
        stamp_ = 1;
    }
}

void PhysicsWorld2D::ContactVelocities::Grow() {
    std::vector<Slot> old = std::move(slots_);
    uint32_t live = stamp_;
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    used_ = 0;
    stamp_ = 1;
    for (const Slot& s : old)
        if (s.stamp == live) Put(s.contact, s.vA, s.vB);
}

void PhysicsWorld2D::ContactVelocities::Put(const b2Contact* contact, const b2Vec2& vA, const b2Vec2& vB) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = Home(contact);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.stamp != stamp_) {
            s = Slot{contact, stamp_, vA, vB};
            ++used_;
            return;
        }
        if (s.contact == contact) {
            s.vA = vA;
            s.vB = vB;
            return;
        }
    }
}

const PhysicsWorld2D::ContactVelocities::Slot* PhysicsWorld2D::ContactVelocities::Find(const b2Contact* contact) const {
    if (used_ == 0) return nullptr;
    size_t mask = slots_.size() - 1;
    for (size_t i = Home(contact);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.stamp != stamp_) return nullptr;
        if (s.contact == contact) return &s;
    }
}

// ---------------------------------------------------------------- world

PhysicsWorld2D::PhysicsWorld2D() {
    for (auto& m : layerMasks_) m = 0xFFFFFFFFu;
}

PhysicsWorld2D::~PhysicsWorld2D() {
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->fixtures_.clear();
        c->body_ = c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->synced_ = false;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->attached_.clear();
    }
    for (Joint2D* j : joints_) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
    if (world_) {
        world_->SetDestructionListener(nullptr);
        world_->SetContactListener(nullptr);
    }
}

void PhysicsWorld2D::Init(Engine& engine) {
    engine_ = &engine;
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    filter_ = std::make_unique<Filter>(*this);
    listener_ = std::make_unique<Listener>(*this);
    goodbye_ = std::make_unique<Goodbye>(*this);
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(goodbye_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    // Late in the fixed-step phase: other fixed-step hooks (per-step streams) run before the physics.
    engine.AddHook(
        FramePhase::FixedStep, [this] { Step(static_cast<float>(engine_->time().fixedDeltaTime)); }, 1000);
}

PhysicsWorld2D& PhysicsWorld2D::Of(Engine& engine) {
    auto& w = engine.ModuleState<PhysicsWorld2D>();
    if (!w.engine_) w.Init(engine);
    return w;
}

PhysicsWorld2D& PhysicsWorld2D::Current() { return Of(Engine::Current()); }

bool PhysicsWorld2D::LayersCollide(int a, int b) const {
    return ((layerMasks_[a & 31] >> (b & 31)) & 1u) != 0;
}

void PhysicsWorld2D::SetLayerMask(int layer, uint32_t mask) {
    layer &= 31;
    if (layerMasks_[layer] == mask) return;
    layerMasks_[layer] = mask;
    // Keep the matrix symmetric.
    for (int other = 0; other < 32; ++other) {
        bool on = ((mask >> other) & 1u) != 0;
        if (on)
            layerMasks_[other] |= (1u << layer);
        else
            layerMasks_[other] &= ~(1u << layer);
    }
    RefilterAll();
}

void PhysicsWorld2D::RefilterAll() {
    Touched();
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    triggersStale_ = true;
}

uint64_t PhysicsWorld2D::StructureStamp() { return Rigidbody2D::generation_ + Transform::parentChanges(); }

uint64_t PhysicsWorld2D::HearsStamp() { return StructureStamp() + GameObject::edits(); }

bool PhysicsWorld2D::MayHearCollision(const Collider2D& c) {
    constexpr uint8_t bits = Component::kCollisionEnter2D | Component::kCollisionStay2D;
    return (c.hears_ & bits) || c.hearsStamp_ != HearsStamp() || !c.listeners_.empty();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    rb.world_ = this;
    InsertById(bodies_, &rb);
    if (rb.body_) return;
    ++Rigidbody2D::generation_;  // colliders waiting for this body can be built now
    Pose2D pose = PoseOf(rb.transform());
    b2BodyDef def;
    def.type = rb.type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody;
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation();
    def.bullet = rb.detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb.simulated_ && rb.gameObject().activeInHierarchy();
    Touched();
    rb.body_ = world_->CreateBody(&def);
    rb.syncedVersion_ = rb.transform().hierarchyVersion();
    rb.syncedAngle_ = pose.angle;
    rb.syncedPosition_ = FromB2(rb.body_->GetPosition());
    ApplyMass(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    ++Rigidbody2D::generation_;
    EraseById(bodies_, &rb);
    for (Collider2D* c : rb.attached_) {
        c->rigidbody_ = nullptr;
        Unsynced(*c);
        MarkPairs(*c);
    }
    rb.attached_.clear();
    if (rb.body_) {
        WakeContacts(rb.body_);
        Touched();
        world_->DestroyBody(rb.body_);  // its fixtures and joints say goodbye
        rb.body_ = nullptr;
    }
    rb.world_ = nullptr;
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
    c.world_ = this;
    InsertById(colliders_, &c);
    Unsynced(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
    EraseById(colliders_, &c);
    ++colliderRemovals_;
    if (c.changedInReport_ == reportSerial_ + 1) std::erase(marked_, &c);
    if (c.inMaterialList_) {
        std::erase(materialColliders_, &c);
        materialsSeenValid_ = false;  // its material may go with it
    }
    Touched();
    if (c.reportedInWorld_ && c.reportedTrigger_) --triggersInWorld_;
    c.reportedInWorld_ = false;
    if (delivering_) {
        for (Event& e : events_) {
            if (e.a == &c) e.a = nullptr;
            if (e.b == &c) e.b = nullptr;
        }
        for (std::vector<Pair>* told : {&nextTriggers_, &nextCollisions_}) {
            for (Pair& p : *told) {
                if (p.a == &c) p.a = nullptr;
                if (p.b == &c) p.b = nullptr;
            }
        }
    }
    auto involves = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    std::erase_if(triggers_, involves);
    std::erase_if(collisions_, involves);
    DestroyFixtures(c);
    DestroyOwnBody(c);
    Attach(c, nullptr);
    c.world_ = nullptr;
}

void PhysicsWorld2D::AddJoint(Joint2D& j) {
    j.world_ = this;
    InsertById(joints_, &j);
}

void PhysicsWorld2D::RemoveJoint(Joint2D& j) {
    EraseById(joints_, &j);
    if (j.joint_) {
        Touched();
        world_->DestroyJoint(j.joint_);
    }
    j.joint_ = nullptr;
    j.world_ = nullptr;
}

void PhysicsWorld2D::JointDestroyed(Joint2D& j) {
    j.leaving_ = true;
    if (j.joint_) {
        Touched();
        world_->DestroyJoint(j.joint_);
    }
    j.joint_ = nullptr;
}

void PhysicsWorld2D::ColliderDestroyed(Collider2D& c) {
    c.leaving_ = true;
    Touched();
    Unsynced(c);
    bool quiet = engine_->quitRequested() || engine_->isShutDown();
    struct Gone {
        bool trigger;
        Ref<Collider2D> other;
    };
    std::vector<Gone> gone;
    auto take = [&](std::vector<Pair>& set, bool trigger) {
        std::erase_if(set, [&](const Pair& p) {
            if (p.a != &c && p.b != &c) return false;
            gone.push_back({trigger, Ref<Collider2D>(p.a == &c ? p.b : p.a)});
            return true;
        });
    };
    take(triggers_, true);
    take(collisions_, false);
    DestroyFixtures(c);
    DestroyOwnBody(c);
    if (quiet) return;
    CollisionData empty;
    Ref<Collider2D> self(&c);
    for (auto& g : gone) {
        Collider2D* other = g.other.get();
        if (!other || !self) continue;
        bool otherIsA = other->GetInstanceID() < c.GetInstanceID();
        Deliver(g.trigger ? ContactEvent2D::TriggerExit : ContactEvent2D::CollisionExit, *other, c,
                g.trigger ? nullptr : &empty, otherIsA, true);
    }
}

// ---------------------------------------------------------------- sync

Pose2D PoseOf(const Transform& t) {
    Pose2D pose;
    Vector3 p = t.position();
    pose.position = Vector2(p.x, p.y);
    Vector3 right = t.rotation() * Vector3(1.0f, 0.0f, 0.0f);
    if (right.x * right.x + right.y * right.y > 1e-10f) pose.angle = std::atan2(right.y, right.x);
    return pose;
}

Affine2D MapInto(const Transform& t, const b2Transform& frame) {
    Matrix4x4 m = t.localToWorldMatrix();
    float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    float tx = m(0, 3) - frame.p.x, ty = m(1, 3) - frame.p.y;
    float cs = frame.q.c, sn = frame.q.s;
    // R^T * [A | t - p]
    Affine2D out;
    out.a = cs * a + sn * c;
    out.b = cs * b + sn * d;
    out.c = -sn * a + cs * c;
    out.d = -sn * b + cs * d;
    out.tx = cs * tx + sn * ty;
    out.ty = -sn * tx + cs * ty;
    return out;
}

void PhysicsWorld2D::WakeContacts(b2Body* body) {
    if (!body) return;
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next)
        if (ce->other->GetType() != b2_staticBody) ce->other->SetAwake(true);
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    float m0 = 0.0f, i0 = 0.0f;
    b2Vec2 c0(0.0f, 0.0f);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        m0 += md.mass;
        c0 += md.mass * md.center;
        i0 += md.I;
    }
    float centroidInertia = 0.0f;
    if (m0 > 0.0f) {
        c0 *= 1.0f / m0;
        centroidInertia = std::max(0.0f, i0 - m0 * b2Dot(c0, c0));
    }
    float mass = std::max(rb.mass_, 1e-4f);
    b2MassData md;
    md.mass = mass;
    md.center = rb.hasCenterOfMass_ ? ToB2(rb.centerOfMass_) : c0;
    float ic = rb.hasInertia_ ? rb.inertia_ : (m0 > 0.0f ? centroidInertia * mass / m0 : 0.0f);
    md.I = ic + mass * b2Dot(md.center, md.center);
    body->SetMassData(&md);
    Touched();
}

void PhysicsWorld2D::Sync() {
    if (stepping_) return;
    uint64_t edits = GameObject::edits(), structure = StructureStamp();
    uint64_t changes = Transform::changes();
    bool quiet = !resync_ && edits == seenEdits_ && structure == seenStructure_ &&
                 changes == seenTransformChanges_ + ownTransformChanges_;
    if (!quiet) {
        // Bodies before colliders (the colliders' shapes are placed in their bodies' frames).
        // Nothing here calls out of the physics module, so the registries stay as they are.
        resync_ = false;
        for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
        for (Collider2D* c : colliders_)
            if (NeedsSync(*c, structure)) SyncCollider(*c, structure);
        seenEdits_ = edits;
        seenStructure_ = structure;
        seenTransformChanges_ = Transform::changes();
        ownTransformChanges_ = 0;
        SeeMaterials();
    } else if (!materialsSeenValid_ || MaterialsChanged()) {
        for (size_t i = 0; i < materialColliders_.size(); ++i) {
            Collider2D* c = materialColliders_[i];
            if (c->friction() != c->builtFriction_ || c->bounciness() != c->builtBounciness_)
                SyncCollider(*c, structure);
        }
        SeeMaterials();
    }
    if (massDirty_) {
        massDirty_ = false;
        for (Rigidbody2D* rb : bodies_)
            if (rb->massDirty_) ApplyMass(*rb);
    }
    for (Joint2D* j : joints_) SyncJoint(*j);
}

void PhysicsWorld2D::SeeMaterials() {
    constexpr size_t kMostMaterials = 8;
    materialsSeen_.clear();
    materialsSeenValid_ = true;
    for (Collider2D* c : materialColliders_) {
        const PhysicsMaterial2D* m = c->material();
        bool known = false;
        for (const MaterialSeen& seen : materialsSeen_) known = known || seen.material == m;
        if (known) continue;
        if (!m || materialsSeen_.size() == kMostMaterials) {
            materialsSeenValid_ = false;
            return;
        }
        materialsSeen_.push_back({m, m->friction, m->bounciness});
    }
}

bool PhysicsWorld2D::MaterialsChanged() const {
    for (const MaterialSeen& seen : materialsSeen_)
        if (seen.material->friction != seen.friction || seen.material->bounciness != seen.bounciness) return true;
    return false;
}

void PhysicsWorld2D::SyncBody(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    bool want = rb.simulated_ && rb.gameObject().activeInHierarchy();
    if (body->IsEnabled() != want) {
        if (!want) WakeContacts(body);
        body->SetEnabled(want);
        Touched();
        BodyMoved(rb);
    }
    Transform& t = rb.transform();
    uint64_t version = t.hierarchyVersion();
    if (version != rb.syncedVersion_) {
        BodyMoved(rb);
        // Written directly (or a parent moved): teleport, keeping the velocity.
        Pose2D pose = PoseOf(t);
        float angle = rb.syncedAngle_ + WrapAngle(pose.angle - rb.syncedAngle_);
        body->SetTransform(ToB2(pose.position), angle);
        Touched();
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        WakeContacts(body);
        rb.syncedVersion_ = version;
        rb.syncedAngle_ = angle;
        rb.syncedPosition_ = FromB2(body->GetPosition());
    }
}

// Whether a full SyncCollider could change anything: it depends on the collider's flags, the body
// it belongs to, its transforms (against its body: write-backs keep `syncedVersion_` in step), its
// shape values, layer and material.
bool PhysicsWorld2D::NeedsSync(const Collider2D& c, uint64_t stamp) const {
    bool want = !c.leaving_ && c.awoken() && c.isActiveAndEnabled();
    if (!want) return c.body_ || c.ownBody_ || c.rigidbody_ || !c.fixtures_.empty() || c.synced_;
    if (!c.synced_ || c.shapeChanged_ || c.syncedStructure_ != stamp) return true;
    b2Body* target = c.rigidbody_ ? c.rigidbody_->body_ : c.ownBody_;
    if (!target || target != c.body_) return true;
    if (c.transform().hierarchyVersion() != c.syncedVersion_) return true;
    if (c.gameObject().layer() != c.builtLayer_) return true;
    return c.friction() != c.builtFriction_ || c.bounciness() != c.builtBounciness_;
}

void PhysicsWorld2D::Attach(Collider2D& c, Rigidbody2D* rb) {
    if (c.rigidbody_ == rb) return;
    if (c.rigidbody_) EraseById(c.rigidbody_->attached_, &c);
    c.rigidbody_ = rb;
    if (rb) InsertById(rb->attached_, &c);
}

void PhysicsWorld2D::MarkPairs(Collider2D& c) {
    uint64_t next = reportSerial_ + 1;
    if (c.changedInReport_ == next) return;
    c.changedInReport_ = next;
    marked_.push_back(&c);
}

void PhysicsWorld2D::Unsynced(Collider2D& c) {
    c.synced_ = false;
    resync_ = true;
}

void PhysicsWorld2D::ColliderChanged(Collider2D& c) {
    Unsynced(c);
    materialsSeenValid_ = false;  // its material may have been replaced (and the old one freed)
}

void PhysicsWorld2D::BodyMaterialChanged(Rigidbody2D& rb) {
    materialsSeenValid_ = false;  // also for colliders using it that are not attached now
    for (Collider2D* c : rb.attached_) {
        c->shapeChanged_ = true;
        Unsynced(*c);
    }
}

void PhysicsWorld2D::BodyMoved(Rigidbody2D& rb) {
    for (Collider2D* c : rb.attached_) MarkPairs(*c);
}

void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
    if (c.body_ && !c.fixtures_.empty()) {
        WakeContacts(c.body_);
        Touched();
        for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
        if (c.rigidbody_) c.rigidbody_->massDirty_ = massDirty_ = true;
    }
    c.fixtures_.clear();
    c.shapes_.clear();
    c.body_ = nullptr;
    c.synced_ = false;
    MarkPairs(c);
}

void PhysicsWorld2D::DestroyOwnBody(Collider2D& c) {
    if (!c.ownBody_) return;
    if (c.body_ == c.ownBody_) {
        c.fixtures_.clear();
        c.shapes_.clear();
        c.body_ = nullptr;
        MarkPairs(c);
    }
    WakeContacts(c.ownBody_);
    Touched();
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    c.synced_ = false;
}

// Builds the shapes in shapes_ (which takes the collider's old ones) on `body`.
void PhysicsWorld2D::BuildFixtures(Collider2D& c, b2Body* body) {
    c.body_ = body;
    for (const ShapePrimitive2D& s : shapes_) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        b2Shape* shape = nullptr;
        switch (s.kind) {
            case ShapePrimitive2D::Circle:
                if (s.points.empty() || !(s.radius >= kMinSize * 0.5f) || !std::isfinite(s.radius)) break;
                circle.m_p = ToB2(s.points[0]);
                circle.m_radius = s.radius;
                shape = &circle;
                break;
            case ShapePrimitive2D::Polygon:
                if (MakePolygon(s, polygon)) shape = &polygon;
                break;
            case ShapePrimitive2D::Edge:
                if (s.points.size() < 2 || !(b2Distance(ToB2(s.points[0]), ToB2(s.points[1])) >= kMinSize)) break;
                edge.SetTwoSided(ToB2(s.points[0]), ToB2(s.points[1]));
                if (s.radius > 0.0f) edge.m_radius = s.radius;  // else Box2D's skin
                shape = &edge;
                break;
        }
        if (!shape) continue;
        b2FixtureDef def;
        def.shape = shape;
        def.isSensor = c.isTrigger_;
        def.friction = c.friction();
        def.restitution = c.bounciness();
        def.density = 1.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(body->CreateFixture(&def));
        Touched();
    }
    c.shapes_.swap(shapes_);
    c.builtTrigger_ = c.isTrigger_;
    c.builtLayer_ = c.gameObject().layer();
    c.builtFriction_ = c.friction();
    c.builtBounciness_ = c.bounciness();
    MarkPairs(c);
    if (c.rigidbody_) c.rigidbody_->massDirty_ = massDirty_ = true;
}

void PhysicsWorld2D::SyncCollider(Collider2D& c, uint64_t stamp) {
    bool want = !c.leaving_ && c.awoken() && c.isActiveAndEnabled();
    Rigidbody2D* rb = nullptr;
    if (want) {
        rb = BodyOf(c);
        if (rb && !rb->body_) want = false;  // its body wakes later in this build
    }
    if (!want) {
        DestroyFixtures(c);
        DestroyOwnBody(c);
        Attach(c, nullptr);
        c.synced_ = false;
        if (!c.leaving_ && c.awoken() && c.isActiveAndEnabled()) resync_ = true;  // waits for its body
        return;
    }
    b2Body* target = nullptr;
    Transform& t = c.transform();
    uint64_t version = t.hierarchyVersion();
    if (rb) {
        if (c.ownBody_) DestroyOwnBody(c);
        target = rb->body_;
    } else {
        if (!c.ownBody_) {
            if (c.body_) DestroyFixtures(c);  // it left its body
            Pose2D pose = PoseOf(t);
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(pose.position);
            def.angle = pose.angle;
            c.ownBody_ = world_->CreateBody(&def);
            Touched();
            c.ownBodyVersion_ = version;
        } else if (version != c.ownBodyVersion_) {
            Pose2D pose = PoseOf(t);
            c.ownBody_->SetTransform(ToB2(pose.position), pose.angle);
            Touched();
            WakeContacts(c.ownBody_);
            c.ownBodyVersion_ = version;
            MarkPairs(c);
        }
        target = c.ownBody_;
    }
    shapes_.clear();
    c.BuildShapes(MapInto(t, target->GetTransform()), shapes_);
    bool rebuild = target != c.body_ || c.isTrigger_ != c.builtTrigger_ || rb != c.rigidbody_ ||
                   !SameShapes(shapes_, c.shapes_) || (c.fixtures_.empty() && !shapes_.empty() && c.body_ == nullptr);
    if (rebuild) {
        DestroyFixtures(c);
        Attach(c, rb);
        BuildFixtures(c, target);
    } else {
        int layer = c.gameObject().layer();
        if (layer != c.builtLayer_) {
            c.builtLayer_ = layer;
            MarkPairs(c);
            for (b2Fixture* f : c.fixtures_) f->Refilter();
            Touched();
        }
        float friction = c.friction(), bounciness = c.bounciness();
        if (friction != c.builtFriction_ || bounciness != c.builtBounciness_) {
            c.builtFriction_ = friction;
            c.builtBounciness_ = bounciness;
            Touched();
            for (b2Fixture* f : c.fixtures_) {
                f->SetFriction(friction);
                f->SetRestitution(bounciness);
            }
            for (b2ContactEdge* ce = target->GetContactList(); ce; ce = ce->next) {
                ce->contact->ResetFriction();
                ce->contact->ResetRestitution();
            }
        }
    }
    c.synced_ = true;
    c.shapeChanged_ = false;
    c.syncedVersion_ = version;
    c.syncedStructure_ = stamp;
    bool hasMaterial = c.material() != nullptr;
    if (hasMaterial && !c.inMaterialList_) {
        c.inMaterialList_ = true;
        materialColliders_.push_back(&c);
    } else if (!hasMaterial && c.inMaterialList_) {
        c.inMaterialList_ = false;
        std::erase(materialColliders_, &c);
    }
}

void PhysicsWorld2D::SyncJoint(Joint2D& j) {
    Rigidbody2D* own = j.leaving_ ? nullptr : j.gameObject().GetComponent<Rigidbody2D>();
    Rigidbody2D* connected = j.connected_.get();
    b2Body* a = connected ? connected->body_ : ground_;
    bool want = own && own->body_ && a && a != own->body_ && j.awoken() && j.isActiveAndEnabled();
    if (j.joint_ && (!want || j.dirty_ || j.builtA_ != a || j.builtB_ != own->body_)) {
        Touched();
        world_->DestroyJoint(j.joint_);
        j.joint_ = nullptr;
    }
    if (!want || j.joint_) return;
    Joint2D::Frame frame;
    frame.connected = a;
    frame.own = own->body_;
    Vector3 wa = own->transform().TransformPoint(Vector3(j.anchor_.x, j.anchor_.y, 0.0f));
    frame.worldAnchor = Vector2(wa.x, wa.y);
    if (j.autoConfigure_) {
        frame.worldConnectedAnchor = frame.worldAnchor;
        if (connected) {
            Vector3 local = connected->transform().InverseTransformPoint(wa);
            j.connectedAnchor_ = Vector2(local.x, local.y);
        } else {
            j.connectedAnchor_ = frame.worldAnchor;
        }
    } else if (connected) {
        Vector3 w = connected->transform().TransformPoint(Vector3(j.connectedAnchor_.x, j.connectedAnchor_.y, 0.0f));
        frame.worldConnectedAnchor = Vector2(w.x, w.y);
    } else {
        frame.worldConnectedAnchor = j.connectedAnchor_;
    }
    Touched();
    j.joint_ = j.Create(*this, frame);
    if (!j.joint_) return;
    j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    j.builtA_ = a;
    j.builtB_ = own->body_;
    j.dirty_ = false;
    j.Apply();
}

// ---------------------------------------------------------------- step

void PhysicsWorld2D::PreStep(float dt) {
    awake_ = false;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) {
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
            continue;
        }
        if (rb->hasMoveTarget_ || rb->hasMoveRotation_) {
            // Box2D moves a body at most b2_maxTranslation per step: farther moves are teleports.
            b2Vec2 to = rb->hasMoveTarget_ ? ToB2(rb->movePosition_) : body->GetPosition();
            bool near = b2Distance(to, body->GetPosition()) < b2_maxTranslation * 0.9f;
            if (body->GetType() == b2_kinematicBody && dt > 0.0f && near) {
                rb->savedVelocity_ = FromB2(body->GetLinearVelocity());
                rb->savedAngularVelocity_ = body->GetAngularVelocity();
                if (rb->hasMoveTarget_)
                    body->SetLinearVelocity(ToB2((rb->movePosition_ - FromB2(body->GetPosition())) / dt));
                if (rb->hasMoveRotation_) body->SetAngularVelocity((rb->moveRotation_ - body->GetAngle()) / dt);
            } else {
                b2Vec2 p = rb->hasMoveTarget_ ? ToB2(rb->movePosition_) : body->GetPosition();
                float angle = rb->hasMoveRotation_ ? rb->moveRotation_ : body->GetAngle();
                body->SetTransform(p, angle);
                body->SetAwake(true);
                Touched();
                rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
            }
        }
        if (body->GetType() == b2_dynamicBody &&
            HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePosition)) {
            b2Vec2 v = body->GetLinearVelocity();
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
            body->SetLinearVelocity(v);
            rb->frozenPosition_ = FromB2(body->GetPosition());
        }
        if (body->GetType() != b2_staticBody && body->IsAwake()) awake_ = true;
    }
}

void PhysicsWorld2D::PostStep() {
    writeOrder_.clear();
    bool anyMoved = false;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) continue;
        if (rb->hasMoveTarget_ || rb->hasMoveRotation_) {
            // A kinematic move lasts one step.
            body->SetLinearVelocity(ToB2(rb->savedVelocity_));
            body->SetAngularVelocity(rb->savedAngularVelocity_);
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
        }
        if (body->GetType() == b2_dynamicBody &&
            HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePosition)) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) {
                p.x = rb->frozenPosition_.x;
                v.x = 0.0f;
            }
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) {
                p.y = rb->frozenPosition_.y;
                v.y = 0.0f;
            }
            if (p != body->GetPosition()) Touched();  // the same pose moves no proxy
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        if (body->GetType() == b2_staticBody) continue;
        uint64_t parents = Transform::parentChanges();
        if (rb->depthStamp_ != parents) {
            rb->depth_ = 0;
            for (Transform* t = rb->transform().parent(); t; t = t->parent()) ++rb->depth_;
            rb->depthStamp_ = parents;
        }
        // Its colliders' trigger pairs are worked out again if it moved. A root body that did not
        // move leaves its transform as it is (no other write-back reaches a root, and the sync
        // before the step made the two agree).
        const b2Vec2& p = body->GetPosition();
        bool moved =
            p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y || body->GetAngle() != rb->syncedAngle_;
        if (moved) {
            BodyMoved(*rb);
            anyMoved = true;
        }
        if (!moved && rb->depth_ == 0) continue;
        writeOrder_.push_back({rb->depth_, moved, rb});
    }
    if (!anyMoved) return;  // no write-back: every transform stands as the sync left it
    // Parents first, so a child's world pose is written under its parent's new one. A child body
    // that did not move is written only when a write-back above it moved its transforms (the
    // sync before the step made the two agree).
    auto byDepth = [](const WriteEntry& x, const WriteEntry& y) { return x.depth < y.depth; };
    if (!std::is_sorted(writeOrder_.begin(), writeOrder_.end(), byDepth))
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(), byDepth);
    for (WriteEntry& w : writeOrder_) {
        if (!w.moved && w.rb->transform().hierarchyVersion() == w.rb->syncedVersion_) continue;
        WriteBack(*w.rb);
        w.moved = true;  // written
    }
    for (const WriteEntry& w : writeOrder_)
        if (w.moved) w.rb->syncedVersion_ = w.rb->transform().hierarchyVersion();
}

void PhysicsWorld2D::WriteBack(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    Transform& t = rb.transform();
    uint64_t before = t.version();
    b2Vec2 p = body->GetPosition();
    Vector3 current = t.position();
    if (current.x != p.x || current.y != p.y) t.SetPosition(Vector3(p.x, p.y, current.z));
    float angle = body->GetAngle();
    if (angle != rb.syncedAngle_) {
        // A turn about z alone (the usual case, told without working out the Euler angles) or
        // one whose x and y angles are about zero is set afresh.
        Quaternion q = t.rotation();
        auto flat = [](float deg) { return std::fabs(std::remainder(deg, 360.0f)) < 1e-3f; };
        Vector3 e = q.x == 0.0f && q.y == 0.0f ? Vector3() : t.eulerAngles();
        if (flat(e.x) && flat(e.y)) {
            t.SetRotation(Quaternion::Euler(0.0f, 0.0f, angle * Mathf::Rad2Deg));
        } else {
            float delta = (angle - rb.syncedAngle_) * Mathf::Rad2Deg;
            t.SetRotation(Quaternion::Normalize(Quaternion::AngleAxis(delta, Vector3(0, 0, 1)) * t.rotation()));
        }
        rb.syncedAngle_ = angle;
    }
    rb.syncedVersion_ = t.hierarchyVersion();
    rb.syncedPosition_ = FromB2(p);
    // The body and its transforms moved together: its colliders' shapes in the body's frame stay
    // as built. A collider that was in step before this write stays in step.
    uint64_t moved = t.version() - before;
    if (moved == 0) return;
    for (Collider2D* c : rb.attached_)
        if (c->syncedVersion_ + moved == c->transform().hierarchyVersion()) c->syncedVersion_ += moved;
    // Without children nothing else moved with it: the next sync needs nothing from this write.
    if (t.childCount() == 0) ownTransformChanges_ += moved;
}

std::vector<Collider2D*> PhysicsWorld2D::CollidersOf(const Rigidbody2D& rb) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : rb.attached_)
        if (!c->fixtures_.empty()) out.push_back(c);
    return out;
}

Rigidbody2D* PhysicsWorld2D::BodyOf(const Collider2D& c) {
    uint64_t stamp = StructureStamp();
    if (c.bodyOfStamp_ == stamp) return c.bodyOf_;
    Rigidbody2D* found = nullptr;
    for (const Transform* t = &c.transform(); t && !found; t = t->parent())
        found = t->gameObject().GetComponent<Rigidbody2D>();
    c.bodyOf_ = found;
    c.bodyOfStamp_ = stamp;
    return found;
}

void PhysicsWorld2D::Step(float dt) {
    if (dt <= 0.0f) return;
    Sync();
    PreStep(dt);
    preSolve_.Clear();
    // Every body asleep and the Box2D world untouched since its last step of the same length:
    // that step would solve no island, update no contact and find no pair, so it is left out.
    bool idle = !awake_ && box2dEdits_ == steppedEdits_ && dt == steppedDt_;
    if (!idle) {
        stepping_ = true;
        world_->Step(dt, 8, 3);
        stepping_ = false;
        steppedEdits_ = box2dEdits_;
        steppedDt_ = dt;
    }
    PostStep();
    Report();
}

// ---------------------------------------------------------------- contacts

PhysicsWorld2D::Key PhysicsWorld2D::KeyOf(const Collider2D& a, const Collider2D& b) {
    auto x = static_cast<uint32_t>(a.GetInstanceID()), y = static_cast<uint32_t>(b.GetInstanceID());
    if (y < x) std::swap(x, y);
    return (static_cast<Key>(x) << 32) | y;
}

const PhysicsWorld2D::Pair* PhysicsWorld2D::FindPair(const std::vector<Pair>& set, Key key) {
    auto it = std::lower_bound(set.begin(), set.end(), key, [](const Pair& p, Key k) { return p.key < k; });
    return it != set.end() && it->key == key ? &*it : nullptr;
}

bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    Key k = KeyOf(a, b);
    return FindPair(triggers_, k) || FindPair(collisions_, k);
}

bool PhysicsWorld2D::IsTouchingLayers(const Collider2D& c, int mask) const {
    auto check = [&](const std::vector<Pair>& set) {
        for (const Pair& p : set) {
            const Collider2D* other = p.a == &c ? p.b : (p.b == &c ? p.a : nullptr);
            if (other && ((static_cast<uint32_t>(mask) >> (other->gameObject().layer() & 31)) & 1u)) return true;
        }
        return false;
    };
    return check(triggers_) || check(collisions_);
}

const b2AABB& PhysicsWorld2D::FatAABB(const b2Fixture* f) const {
    // A fixture's AABB is the first member of its broad-phase proxy, next to the proxy's id.
    const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(0));
    return world_->GetContactManager().m_broadPhase.GetFatAABB(proxy->proxyId);
}

// Whether two colliders in the world may form a trigger pair (their shapes aside).
bool PhysicsWorld2D::PairCounts(const Collider2D& x, const Collider2D& y) const {
    if (&x == &y || !x.reportedInWorld_ || !y.reportedInWorld_) return false;
    if (!x.builtTrigger_ && !y.builtTrigger_) return false;
    if (x.body_ == y.body_ || (!x.rigidbody_ && !y.rigidbody_)) return false;
    return LayersCollide(x.gameObject().layer(), y.gameObject().layer());
}

// Whether the shapes of a trigger pair overlap: a trigger's fixture against a fixture of the other
// whose broad-phase box it meets, the trigger created first tried first.
bool PhysicsWorld2D::PairOverlaps(const Collider2D& x, const Collider2D& y) const {
    auto test = [&](const Collider2D& t, const Collider2D& o) {
        for (b2Fixture* f : t.fixtures_) {
            const b2AABB& box = f->GetAABB(0);
            for (b2Fixture* g : o.fixtures_) {
                if (!b2TestOverlap(FatAABB(g), box)) continue;
                if (ShapesOverlap(f->GetShape(), f->GetBody()->GetTransform(), g->GetShape(),
                                  g->GetBody()->GetTransform()))
                    return true;
            }
        }
        return false;
    };
    const Collider2D& lo = x.GetInstanceID() < y.GetInstanceID() ? x : y;
    const Collider2D& hi = &lo == &x ? y : x;
    return (lo.builtTrigger_ && test(lo, hi)) || (hi.builtTrigger_ && test(hi, lo));
}

// Trigger pairs, from the final poses, for every pair kind Box2D leaves out. The colliders that
// moved or changed since the last report were marked; a pair of two unmarked colliders stands
// as it was, the marked ones are looked up in the broad phase again.
void PhysicsWorld2D::FindTriggerPairs() {
    if (triggersStale_) {
        triggersStale_ = false;
        for (Collider2D* c : colliders_) MarkPairs(*c);
    }
    uint64_t serial = ++reportSerial_;
    if (marked_.empty()) {  // nothing moved or changed: the pairs stand
        nextTriggers_ = triggers_;
        return;
    }
    changed_.clear();
    for (Collider2D* c : marked_) {
        bool in = !c->fixtures_.empty() && c->body_ && c->body_->IsEnabled();
        triggersInWorld_ += (in && c->builtTrigger_) - (c->reportedInWorld_ && c->reportedTrigger_);
        c->reportedInWorld_ = in;
        c->reportedTrigger_ = c->builtTrigger_;
        if (in) changed_.push_back(c);
    }
    marked_.clear();
    auto changed = [serial](const Collider2D* c) { return c->changedInReport_ == serial; };
    nextTriggers_.clear();
    for (const Pair& p : triggers_)
        if (!changed(p.a) && !changed(p.b)) nextTriggers_.push_back(p);
    if (changed_.empty() || triggersInWorld_ == 0) return;

    candidates_.clear();
    auto query = [&](Collider2D* c, auto&& accept) {
        for (b2Fixture* f : c->fixtures_) {
            ForEachFixture(f->GetAABB(0), [&](b2Fixture* g) {
                Collider2D* d = ColliderOf(g);
                if (d && d != c && accept(*d)) candidates_.push_back({KeyOf(*c, *d), c, d});
            });
        }
    };
    int changedSolids = 0, quietTriggers = triggersInWorld_;
    for (Collider2D* c : changed_) {
        if (c->builtTrigger_) {
            --quietTriggers;
            query(c, [](const Collider2D&) { return true; });
        } else {
            ++changedSolids;
        }
    }
    // Solid colliders that moved against the triggers that did not: from whichever side is fewer.
    if (changedSolids > 0 && quietTriggers > 0) {
        if (changedSolids <= quietTriggers) {
            for (Collider2D* c : changed_)
                if (!c->builtTrigger_) query(c, [&](const Collider2D& d) { return d.builtTrigger_ && !changed(&d); });
        } else {
            for (Collider2D* c : colliders_)
                if (c->reportedInWorld_ && c->builtTrigger_ && !changed(c))
                    query(c, [&](const Collider2D& d) { return !d.builtTrigger_ && changed(&d); });
        }
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    freshTriggers_.clear();
    for (size_t i = 0; i < candidates_.size(); ++i) {
        if (i > 0 && candidates_[i].key == candidates_[i - 1].key) continue;
        Collider2D* x = candidates_[i].a;
        Collider2D* y = candidates_[i].b;
        if (!PairCounts(*x, *y) || !PairOverlaps(*x, *y)) continue;
        if (y->GetInstanceID() < x->GetInstanceID()) std::swap(x, y);
        freshTriggers_.push_back({candidates_[i].key, x, y});
    }
    if (freshTriggers_.empty()) return;
    mergedTriggers_.clear();
    std::merge(nextTriggers_.begin(), nextTriggers_.end(), freshTriggers_.begin(), freshTriggers_.end(),
               std::back_inserter(mergedTriggers_), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    nextTriggers_.swap(mergedTriggers_);
}

// A solid contact began or stopped touching (Box2D's begin and end calls: inside the step, and
// outside it when a fixture, body or contact goes). Noted for the next report.
void PhysicsWorld2D::ContactChanged(b2Contact* contact, bool touching) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;  // trigger pairs are worked out apart
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    // Only pairs with a body count; every end is noted (one without its begin changes nothing).
    if (touching && !ca->rigidbody_ && !cb->rigidbody_) return;
    if (cb->GetInstanceID() < ca->GetInstanceID()) std::swap(ca, cb);
    touchChanges_.push_back({{KeyOf(*ca, *cb), contact, ca, cb}, touching});
}

// Solid pairs: Box2D's touching contacts (kept from its begin and end calls), with their points
// as seen from the pair's a for the pairs one side may hear.
void PhysicsWorld2D::FindCollisions() {
    if (!touchChanges_.empty()) {
        // The last change of each contact holds; merged into the sorted set.
        std::stable_sort(touchChanges_.begin(), touchChanges_.end(),
                         [](const TouchChange& x, const TouchChange& y) { return x.touch < y.touch; });
        nextTouching_.clear();
        size_t i = 0;
        for (size_t j = 0; j < touchChanges_.size();) {
            size_t group = j + 1;
            while (group < touchChanges_.size() && touchChanges_[group].touch.Same(touchChanges_[j].touch)) ++group;
            const TouchChange& last = touchChanges_[group - 1];
            while (i < touching_.size() && touching_[i] < last.touch) nextTouching_.push_back(touching_[i++]);
            if (i < touching_.size() && touching_[i].Same(last.touch)) ++i;
            if (last.touching) nextTouching_.push_back(last.touch);
            j = group;
        }
        for (; i < touching_.size(); ++i) nextTouching_.push_back(touching_[i]);
        touching_.swap(nextTouching_);
        touchChanges_.clear();
    }
    nextCollisions_.clear();
    collisionData_.clear();
    points_.clear();
    for (size_t i = 0; i < touching_.size(); ++i) {
        const Touching& t = touching_[i];
        if (i == 0 || touching_[i - 1].key != t.key) {
            nextCollisions_.push_back({t.key, t.a, t.b});
            CollisionData cd;
            cd.firstTouch = static_cast<uint32_t>(i);
            cd.ready = false;
            collisionData_.push_back(cd);
        }
        ++collisionData_.back().touches;
    }
    constexpr uint8_t stay = Component::kCollisionStay2D;
    for (size_t k = 0; k < nextCollisions_.size(); ++k) {
        Collider2D& a = *nextCollisions_[k].a;
        Collider2D& b = *nextCollisions_[k].b;
        CollisionData& cd = collisionData_[k];
        bool hearsA = HearsCollisions(a), hearsB = HearsCollisions(b);
        // As the report's own test for a stay.
        cd.staysA = (a.hears_ & stay) || a.hearsStamp_ != HearsStamp() || !a.listeners_.empty();
        cd.staysB = (b.hears_ & stay) || b.hearsStamp_ != HearsStamp() || !b.listeners_.empty();
        if (hearsA || hearsB) ComputePoints(cd);
    }
    reportHearsStamp_ = HearsStamp();
    reportListenerAdds_ = Collider2D::listenerAdds_;
}

// The points of one pair from its contacts, in Box2D's contact order. Outside the report (a
// delivery asking for the points of a pair nobody was expected to hear) a contact that ended
// since, with its fixture or body, is left out.
void PhysicsWorld2D::ComputePoints(CollisionData& cd) {
    cd.ready = true;
    cd.first = static_cast<uint32_t>(points_.size());
    cd.count = 0;
    cd.relativeVelocity = Vector2();
    auto ended = [&](const b2Contact* k) {
        for (const TouchChange& c : touchChanges_)
            if (c.touch.contact == k && !c.touching) return true;
        return false;
    };
    orderScratch_.clear();
    for (uint32_t i = 0; i < cd.touches; ++i) {
        b2Contact* k = touching_[cd.firstTouch + i].contact;
        if (touchChanges_.empty() || !ended(k)) orderScratch_.push_back(k);
    }
    if (orderScratch_.empty()) return;
    const Collider2D* pairA = touching_[cd.firstTouch].a;
    if (orderScratch_.size() > 1) {
        // Box2D's contact list and each body's list both keep the newest contact first: the
        // pair's contacts in the order of a body's list (a dynamic one: its list is the short one).
        b2Body* body = orderScratch_[0]->GetFixtureA()->GetBody();
        if (body->GetType() != b2_dynamicBody) body = orderScratch_[0]->GetFixtureB()->GetBody();
        size_t placed = 0;
        for (b2ContactEdge* ce = body->GetContactList(); ce && placed < orderScratch_.size(); ce = ce->next) {
            auto at = std::find(orderScratch_.begin() + static_cast<std::ptrdiff_t>(placed), orderScratch_.end(), ce->contact);
            if (at != orderScratch_.end()) std::iter_swap(orderScratch_.begin() + static_cast<std::ptrdiff_t>(placed++), at);
        }
    }
    for (b2Contact* k : orderScratch_) {
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        bool flipped = ColliderOf(fa) != pairA;  // Box2D's A is our b
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        const b2Manifold* manifold = k->GetManifold();
        b2Vec2 va, vb;
        if (const auto* pre = preSolve_.Find(k)) {
            va = pre->vA;
            vb = pre->vB;
        } else {
            b2Vec2 p = manifold->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
            va = fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
            vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(p);
        }
        b2Vec2 rel = flipped ? va - vb : vb - va;  // our b minus our a
        b2Vec2 normal = flipped ? -wm.normal : wm.normal;
        if (cd.count == 0) cd.relativeVelocity = FromB2(rel);
        for (int j = 0; j < manifold->pointCount; ++j) {
            ContactPoint2D cp;
            cp.point = FromB2(wm.points[j]);
            cp.normal = FromB2(normal);
            cp.separation = wm.separations[j];
            cp.normalImpulse = manifold->points[j].normalImpulse;
            cp.tangentImpulse = manifold->points[j].tangentImpulse;
            cp.relativeVelocity = FromB2(rel);
            points_.push_back(cp);
            ++cd.count;
        }
    }
}

// Exits (pairs of `before` gone from `now`), then enters (new in `now`), then stays, each in key order.
void PhysicsWorld2D::AddEvents(const std::vector<Pair>& before, const std::vector<Pair>& now, ContactEvent2D enter,
                               ContactEvent2D stay, ContactEvent2D exit, bool solid) {
    auto add = [&](ContactEvent2D kind, const Pair& p, int data) { events_.push_back({kind, p.a, p.b, data}); };
    if (before.size() == now.size() &&
        std::equal(before.begin(), before.end(), now.begin(), [](const Pair& x, const Pair& y) { return x.key == y.key; })) {
        // The same pairs as before (the usual step): stays only, told straight from `before`, which
        // nothing changes during the deliveries (unlike the live set).
        if (!now.empty()) events_.push_back({stay, nullptr, nullptr, solid ? kAllCollisionStays : kAllTriggerStays});
        return;
    }
    size_t j = 0;
    for (const Pair& p : before) {
        while (j < now.size() && now[j].key < p.key) ++j;
        if (j == now.size() || now[j].key != p.key) add(exit, p, -1);
    }
    j = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        while (j < before.size() && before[j].key < now[i].key) ++j;
        if (j == before.size() || before[j].key != now[i].key) add(enter, now[i], solid ? static_cast<int>(i) : -1);
    }
    j = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        while (j < before.size() && before[j].key < now[i].key) ++j;
        if (j < before.size() && before[j].key == now[i].key) add(stay, now[i], solid ? static_cast<int>(i) : -1);
    }
}

void PhysicsWorld2D::Report() {
    FindTriggerPairs();
    FindCollisions();
    events_.clear();
    AddEvents(triggers_, nextTriggers_, ContactEvent2D::TriggerEnter, ContactEvent2D::TriggerStay,
              ContactEvent2D::TriggerExit, false);
    AddEvents(collisions_, nextCollisions_, ContactEvent2D::CollisionEnter, ContactEvent2D::CollisionStay,
              ContactEvent2D::CollisionExit, true);
    triggers_.swap(nextTriggers_);
    collisions_.swap(nextCollisions_);

    CollisionData none;
    delivering_ = true;
    // A side whose objects' components were seen not to hear this call, with nothing changed
    // since and no listeners, is passed over.
    auto mayHear = [](const Collider2D& c, uint8_t bit) {
        return (c.hears_ & bit) || c.hearsStamp_ != HearsStamp() || !c.listeners_.empty();
    };
    // Each pair to its first collider's side, then the other's (pointers read again: a collider
    // destroyed meanwhile reads null).
    auto tell = [&](ContactEvent2D kind, Collider2D* const& a, Collider2D* const& b, CollisionData* data) {
        uint8_t bit = CallBit(kind);
        if (!a || !b) return;
        if (mayHear(*a, bit)) Deliver(kind, *a, *b, data, true, false);
        if (!a || !b) return;
        if (mayHear(*b, bit)) Deliver(kind, *b, *a, data, false, false);
    };
    for (size_t i = 0; i < events_.size(); ++i) {
        ContactEvent2D kind = events_[i].kind;
        bool solid = kind == ContactEvent2D::CollisionEnter || kind == ContactEvent2D::CollisionStay ||
                     kind == ContactEvent2D::CollisionExit;
        int data = events_[i].data;
        if (data == kAllTriggerStays || data == kAllCollisionStays) {
            // The set did not change: its stays, from the previous set (equal to this one).
            std::vector<Pair>& told = data == kAllTriggerStays ? nextTriggers_ : nextCollisions_;
            for (size_t k = 0; k < told.size(); ++k) {
                if (solid && !collisionData_[k].staysA && !collisionData_[k].staysB &&
                    HearsStamp() == reportHearsStamp_ && Collider2D::listenerAdds_ == reportListenerAdds_)
                    continue;  // nobody heard these stays as the report began, and nothing changed since
                tell(kind, told[k].a, told[k].b, solid ? &collisionData_[k] : nullptr);
            }
            continue;
        }
        tell(kind, events_[i].a, events_[i].b,
             !solid ? nullptr : (data >= 0 ? &collisionData_[static_cast<size_t>(data)] : &none));
    }
    delivering_ = false;
    events_.clear();
}

bool PhysicsWorld2D::Registered(int colliderId) const {
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), colliderId,
                               [](const Collider2D* c, int id) { return c->GetInstanceID() < id; });
    return at != colliders_.end() && (*at)->GetInstanceID() == colliderId;
}

namespace {

// The receivers of one object, rebuilt when its components changed (unless a delivery is running
// over them; then `scratch` holds a fresh copy for this delivery). The cached object pointer is
// compared only while `structure` holds: the collider's own object, or its body's object while
// no body was made or destroyed and no parent changed (so it is still that live object).
template <class Receivers>
Receivers* FreshReceivers(Receivers& cache, GameObject& object, uint64_t structure, std::optional<Receivers>& scratch) {
    if (cache.structure == structure && cache.object == &object && cache.version == object.componentsVersion())
        return &cache;
    Receivers* out = cache.loops == 0 ? &cache : &scratch.emplace();
    out->object = &object;
    out->structure = structure;
    out->version = object.componentsVersion();
    out->calls = 0;
    out->entries.clear();
    for (Component* comp : object.components()) {
        if (comp == &object.transform() || comp->contactCalls() == 0) continue;
        bool whileDisabled = dynamic_cast<ContactsWhileDisabled*>(comp) != nullptr;
        out->entries.push_back({Ref<Component>(comp), comp->contactCalls(), whileDisabled});
        out->calls |= comp->contactCalls();
    }
    return out;
}

}  // namespace

// Whether a collision enter or stay may be told to the collider's side, with its receivers
// looked at again first when the hears stamp moved (unless a delivery runs over them).
bool PhysicsWorld2D::HearsCollisions(Collider2D& c) {
    uint64_t hearsStamp = HearsStamp();
    if (c.hearsStamp_ != hearsStamp && c.ownReceivers_.loops == 0 && c.bodyReceivers_.loops == 0) {
        Rigidbody2D* body = BodyOf(c);
        GameObject* own = &c.gameObject();
        GameObject* bodyObject = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
        std::optional<Collider2D::ContactReceivers> unused;
        uint8_t calls = FreshReceivers(c.ownReceivers_, *own, 0, unused)->calls;
        if (bodyObject) calls |= FreshReceivers(c.bodyReceivers_, *bodyObject, StructureStamp(), unused)->calls;
        c.hears_ = calls;
        c.hearsStamp_ = hearsStamp;
    }
    return MayHearCollision(c);
}

void PhysicsWorld2D::Deliver(ContactEvent2D event, Collider2D& self, Collider2D& other, CollisionData* data,
                             bool selfIsA, bool duringDestroy) {
    uint8_t bit = CallBit(event);
    bool solid = event == ContactEvent2D::CollisionEnter || event == ContactEvent2D::CollisionStay ||
                 event == ContactEvent2D::CollisionExit;
    Rigidbody2D* selfBody = BodyOf(self);
    GameObject* own = &self.gameObject();
    GameObject* bodyObject = selfBody && &selfBody->gameObject() != own ? &selfBody->gameObject() : nullptr;
    // The receivers of the two objects (a cache that must change while a delivery runs over it
    // is copied instead). The body object's are looked at again when its turn comes, after the
    // collider object's handlers.
    // While no component was attached or removed anywhere and the body stayed (the hears stamp
    // holds), the caches checked last time stand.
    uint64_t hearsStamp = HearsStamp();
    std::optional<Collider2D::ContactReceivers> ownScratch, bodyScratch;
    Collider2D::ContactReceivers* receivers[2] = {&self.ownReceivers_, bodyObject ? &self.bodyReceivers_ : nullptr};
    if (self.hearsStamp_ != hearsStamp) {
        receivers[0] = FreshReceivers(self.ownReceivers_, *own, 0, ownScratch);
        if (bodyObject) receivers[1] = FreshReceivers(self.bodyReceivers_, *bodyObject, StructureStamp(), bodyScratch);
        if (!ownScratch && !bodyScratch) {
            self.hears_ = receivers[0]->calls | (receivers[1] ? receivers[1]->calls : 0);
            self.hearsStamp_ = hearsStamp;
        }
    }
    uint8_t hears = receivers[0]->calls | (receivers[1] ? receivers[1]->calls : 0);
    if (!(hears & bit) && self.listeners_.empty()) return;

    // The collision as seen from this side, in storage of the delivery depth.
    struct Depth {
        size_t* depth = nullptr;
        ~Depth() {
            if (depth) --*depth;
        }
    } depth;
    Collision2D* collisionSlot = nullptr;
    if (solid) {
        if (deliverDepth_ == collisionPool_.size()) collisionPool_.push_back(std::make_unique<Collision2D>());
        collisionSlot = collisionPool_[deliverDepth_].get();
        ++deliverDepth_;
        depth.depth = &deliverDepth_;
        Collision2D& collision = *collisionSlot;
        Rigidbody2D* otherBody = BodyOf(other);
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.rigidbody = otherBody;
        collision.otherRigidbody = selfBody;
        collision.gameObject = otherBody ? &otherBody->gameObject() : &other.gameObject();
        collision.transform = &collision.gameObject->transform();
        collision.relativeVelocity = Vector2();
        if (data && !data->ready) ComputePoints(*data);
        collision.contacts.resize(data ? data->count : 0);
        collision.enabled = true;
        if (data) {
            // Stored as seen from a: normals from a to b, velocities b minus a.
            float sign = selfIsA ? -1.0f : 1.0f;
            collision.relativeVelocity = data->relativeVelocity * (selfIsA ? 1.0f : -1.0f);
            for (uint32_t i = 0; i < data->count; ++i) {
                ContactPoint2D& cp = collision.contacts[i];
                cp = points_[data->first + i];
                cp.normal = cp.normal * sign;
                cp.relativeVelocity = cp.relativeVelocity * (selfIsA ? 1.0f : -1.0f);
            }
        }
    }
    auto call = [&](Component& comp) {
        switch (event) {
            case ContactEvent2D::TriggerEnter:
                CallSafely(comp, "OnTriggerEnter2D", [&] { comp.OnTriggerEnter2D(other); });
                break;
            case ContactEvent2D::TriggerStay:
                CallSafely(comp, "OnTriggerStay2D", [&] { comp.OnTriggerStay2D(other); });
                break;
            case ContactEvent2D::TriggerExit:
                CallSafely(comp, "OnTriggerExit2D", [&] { comp.OnTriggerExit2D(other); });
                break;
            case ContactEvent2D::CollisionEnter:
                CallSafely(comp, "OnCollisionEnter2D", [&] { comp.OnCollisionEnter2D(*collisionSlot); });
                break;
            case ContactEvent2D::CollisionStay:
                CallSafely(comp, "OnCollisionStay2D", [&] { comp.OnCollisionStay2D(*collisionSlot); });
                break;
            case ContactEvent2D::CollisionExit:
                CallSafely(comp, "OnCollisionExit2D", [&] { comp.OnCollisionExit2D(*collisionSlot); });
                break;
        }
    };
    // Both colliders live while no collider was removed since the start (a destroyed object takes
    // its colliders, and the body object is the collider object or one of its ancestors).
    uint64_t removals = colliderRemovals_;
    int selfId = self.GetInstanceID(), otherId = other.GetInstanceID();
    auto selfAlive = [&] { return removals == colliderRemovals_ || Registered(selfId); };
    auto otherAlive = [&] { return removals == colliderRemovals_ || Registered(otherId); };
    GameObject* targets[2] = {own, bodyObject};
    for (int t = 0; t < 2; ++t) {
        GameObject* go = targets[t];
        if (!go) continue;
        // The body object's turn: its components may have changed during the collider object's calls.
        Collider2D::ContactReceivers* r =
            t == 0 || HearsStamp() == hearsStamp ? receivers[t]
                                                 : FreshReceivers(self.bodyReceivers_, *go, StructureStamp(), bodyScratch);
        if (!(r->calls & bit)) continue;
        if (!go->activeInHierarchy() || (duringDestroy && go->IsDestroyRequested())) continue;
        // The entries stay in place while loops > 0: a change of components meanwhile is seen by
        // the next delivery.
        ++r->loops;
        size_t n = r->entries.size();
        for (size_t i = 0; i < n; ++i) {
            const auto& entry = r->entries[i];
            if (!(entry.calls & bit)) continue;
            Component* comp = entry.component.get();
            if (!comp || !comp->awoken()) continue;
            if (!go->activeInHierarchy()) break;
            if (!comp->enabled() && !entry.whileDisabled) continue;
            call(*comp);
            if (removals != colliderRemovals_ && (!selfAlive() || !otherAlive())) {
                // Destroyed meanwhile: nothing more is told (and the caches went with `self`).
                if (selfAlive()) --r->loops;
                return;
            }
        }
        --r->loops;
    }
    if (self.listeners_.empty()) return;
    // Listeners present when the delivery starts hear it, also if removed meanwhile.
    uint64_t start = ++self.listenerClock_;
    ++self.listenerLoops_;
    size_t n = self.listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Collider2D::Listener> l = self.listeners_[i];  // alive through its call
        if (l->removedAt != 0 && l->removedAt < start) continue;
        try {
            l->fn(event, other, collisionSlot);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("contact listener: unknown exception");
        }
        if (removals != colliderRemovals_ && (!selfAlive() || !otherAlive())) {
            if (!selfAlive()) return;
            break;
        }
    }
    if (--self.listenerLoops_ == 0)
        std::erase_if(self.listeners_, [](const auto& l) { return l->removedAt != 0; });
}

}  // namespace engine
