#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "engine/app/EngineInternals.h"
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
    std::vector<b2Vec2> pts;
    for (const Vector2& p : s.points) {
        b2Vec2 v = ToB2(p);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        bool welded = false;
        for (const b2Vec2& q : pts)
            if (b2DistanceSquared(v, q) < kMinSize * kMinSize) welded = true;
        if (!welded) pts.push_back(v);
    }
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    float area = 0.0f;
    for (size_t i = 0; i < pts.size(); ++i) area += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
    area = std::fabs(area) * 0.5f;
    // Thin slivers (a scale near zero on one axis) count as degenerate.
    float longest = 0.0f;
    for (size_t i = 0; i < pts.size(); ++i) longest = std::max(longest, b2Distance(pts[i], pts[(i + 1) % pts.size()]));
    if (area < 1e-6f || area < longest * kMinSize * 0.5f) return false;
    out.Set(pts.data(), static_cast<int32>(pts.size()));
    if (out.m_count < 3) return false;
    if (s.radius > 0.0f) out.m_radius = s.radius;
    return true;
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
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // The velocities before the solver changes them: what the impact is measured with.
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Body* a = contact->GetFixtureA()->GetBody();
        b2Body* b = contact->GetFixtureB()->GetBody();
        b2Vec2 p = contact->GetManifold()->pointCount > 0 ? wm.points[0] : a->GetWorldCenter();
        w_.preSolve_[contact] = {a->GetLinearVelocityFromWorldPoint(p), b->GetLinearVelocityFromWorldPoint(p)};
    }

private:
    PhysicsWorld2D& w_;
};

// Fixtures and joints that Box2D frees with a destroyed body.
class PhysicsWorld2D::Goodbye : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
            j->joint_ = nullptr;
            j->builtA_ = j->builtB_ = nullptr;
        }
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) {
            std::erase(c->fixtures_, fixture);
            if (c->fixtures_.empty()) {
                c->body_ = nullptr;
                c->shapes_.clear();
            }
        }
    }
};

// ---------------------------------------------------------------- world

PhysicsWorld2D::PhysicsWorld2D() {
    for (auto& m : layerMasks_) m = 0xFFFFFFFFu;
}

PhysicsWorld2D::~PhysicsWorld2D() {
    for (auto& [id, c] : colliders_) {
        c->world_ = nullptr;
        c->fixtures_.clear();
        c->body_ = c->ownBody_ = nullptr;
    }
    for (auto& [id, rb] : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    for (auto& [id, j] : joints_) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
    if (world_) world_->SetDestructionListener(nullptr);
}

void PhysicsWorld2D::Init(Engine& engine) {
    engine_ = &engine;
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    filter_ = std::make_unique<Filter>(*this);
    listener_ = std::make_unique<Listener>(*this);
    goodbye_ = std::make_unique<Goodbye>();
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
    for (auto& [id, c] : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    rb.world_ = this;
    bodies_[rb.GetInstanceID()] = &rb;
    if (rb.body_) return;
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
    rb.body_ = world_->CreateBody(&def);
    rb.syncedVersion_ = rb.transform().hierarchyVersion();
    rb.syncedAngle_ = pose.angle;
    ApplyMass(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    bodies_.erase(rb.GetInstanceID());
    for (auto& [id, c] : colliders_)
        if (c->rigidbody_ == &rb) c->rigidbody_ = nullptr;
    if (rb.body_) {
        WakeContacts(rb.body_);
        world_->DestroyBody(rb.body_);  // its fixtures and joints say goodbye
        rb.body_ = nullptr;
    }
    rb.world_ = nullptr;
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
    c.world_ = this;
    colliders_[c.GetInstanceID()] = &c;
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
    colliders_.erase(c.GetInstanceID());
    std::erase_if(triggers_, [&](auto& kv) { return kv.second.a == &c || kv.second.b == &c; });
    std::erase_if(collisions_, [&](auto& kv) { return kv.second.a == &c || kv.second.b == &c; });
    DestroyFixtures(c);
    DestroyOwnBody(c);
    c.world_ = nullptr;
}

void PhysicsWorld2D::AddJoint(Joint2D& j) {
    j.world_ = this;
    joints_[j.GetInstanceID()] = &j;
}

void PhysicsWorld2D::RemoveJoint(Joint2D& j) {
    joints_.erase(j.GetInstanceID());
    if (j.joint_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.world_ = nullptr;
}

void PhysicsWorld2D::JointDestroyed(Joint2D& j) {
    j.leaving_ = true;
    if (j.joint_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
}

void PhysicsWorld2D::ColliderDestroyed(Collider2D& c) {
    c.leaving_ = true;
    bool quiet = engine_->quitRequested() || engine_->isShutDown();
    struct Gone {
        bool trigger;
        Ref<Collider2D> other;
    };
    std::vector<Gone> gone;
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            gone.push_back({true, Ref<Collider2D>(it->second.a == &c ? it->second.b : it->second.a)});
            it = triggers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = collisions_.begin(); it != collisions_.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            gone.push_back({false, Ref<Collider2D>(it->second.a == &c ? it->second.b : it->second.a)});
            collisionData_.erase(it->first);
            it = collisions_.erase(it);
        } else {
            ++it;
        }
    }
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
}

void PhysicsWorld2D::Sync() {
    if (stepping_) return;
    // Bodies before colliders (the colliders' shapes are placed in their bodies' frames).
    std::vector<Rigidbody2D*> bodies;
    bodies.reserve(bodies_.size());
    for (auto& [id, rb] : bodies_) bodies.push_back(rb);
    for (Rigidbody2D* rb : bodies) SyncBody(*rb);
    std::vector<Collider2D*> colliders;
    colliders.reserve(colliders_.size());
    for (auto& [id, c] : colliders_) colliders.push_back(c);
    for (Collider2D* c : colliders) SyncCollider(*c);
    for (Rigidbody2D* rb : bodies)
        if (rb->massDirty_) ApplyMass(*rb);
    std::vector<Joint2D*> joints;
    for (auto& [id, j] : joints_) joints.push_back(j);
    for (Joint2D* j : joints) SyncJoint(*j);
}

void PhysicsWorld2D::SyncBody(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    bool want = rb.simulated_ && rb.gameObject().activeInHierarchy();
    if (body->IsEnabled() != want) {
        if (!want) WakeContacts(body);
        body->SetEnabled(want);
    }
    Transform& t = rb.transform();
    uint64_t version = t.hierarchyVersion();
    if (version != rb.syncedVersion_) {
        // Written directly (or a parent moved): teleport, keeping the velocity.
        Pose2D pose = PoseOf(t);
        float angle = rb.syncedAngle_ + WrapAngle(pose.angle - rb.syncedAngle_);
        body->SetTransform(ToB2(pose.position), angle);
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        WakeContacts(body);
        rb.syncedVersion_ = version;
        rb.syncedAngle_ = angle;
    }
}

void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
    if (c.body_ && !c.fixtures_.empty()) {
        WakeContacts(c.body_);
        for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
        if (c.rigidbody_) c.rigidbody_->massDirty_ = true;
    }
    c.fixtures_.clear();
    c.shapes_.clear();
    c.body_ = nullptr;
}

void PhysicsWorld2D::DestroyOwnBody(Collider2D& c) {
    if (!c.ownBody_) return;
    if (c.body_ == c.ownBody_) {
        c.fixtures_.clear();
        c.shapes_.clear();
        c.body_ = nullptr;
    }
    WakeContacts(c.ownBody_);
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
}

void PhysicsWorld2D::BuildFixtures(Collider2D& c, b2Body* body, std::vector<ShapePrimitive2D> shapes) {
    c.body_ = body;
    for (const ShapePrimitive2D& s : shapes) {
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
    }
    c.shapes_ = std::move(shapes);
    c.builtTrigger_ = c.isTrigger_;
    c.builtLayer_ = c.gameObject().layer();
    c.builtFriction_ = c.friction();
    c.builtBounciness_ = c.bounciness();
    if (c.rigidbody_) c.rigidbody_->massDirty_ = true;
}

void PhysicsWorld2D::SyncCollider(Collider2D& c) {
    bool want = !c.leaving_ && c.awoken() && c.isActiveAndEnabled();
    Rigidbody2D* rb = nullptr;
    if (want) {
        for (Transform* t = &c.transform(); t; t = t->parent()) {
            if (auto* found = t->gameObject().GetComponent<Rigidbody2D>()) {
                rb = found;
                break;
            }
        }
        if (rb && !rb->body_) want = false;  // its body wakes later in this build
    }
    if (!want) {
        DestroyFixtures(c);
        DestroyOwnBody(c);
        c.rigidbody_ = nullptr;
        return;
    }
    b2Body* target = nullptr;
    if (rb) {
        if (c.ownBody_) DestroyOwnBody(c);
        target = rb->body_;
    } else {
        Transform& t = c.transform();
        uint64_t version = t.hierarchyVersion();
        if (!c.ownBody_) {
            if (c.body_) DestroyFixtures(c);  // it left its body
            Pose2D pose = PoseOf(t);
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(pose.position);
            def.angle = pose.angle;
            c.ownBody_ = world_->CreateBody(&def);
            c.ownBodyVersion_ = version;
        } else if (version != c.ownBodyVersion_) {
            Pose2D pose = PoseOf(t);
            c.ownBody_->SetTransform(ToB2(pose.position), pose.angle);
            WakeContacts(c.ownBody_);
            c.ownBodyVersion_ = version;
        }
        target = c.ownBody_;
    }
    std::vector<ShapePrimitive2D> shapes;
    c.BuildShapes(MapInto(c.transform(), target->GetTransform()), shapes);
    bool rebuild = target != c.body_ || c.isTrigger_ != c.builtTrigger_ || rb != c.rigidbody_ ||
                   !SameShapes(shapes, c.shapes_) || (c.fixtures_.empty() && !shapes.empty() && c.body_ == nullptr);
    if (rebuild) {
        DestroyFixtures(c);
        c.rigidbody_ = rb;
        BuildFixtures(c, target, std::move(shapes));
        return;
    }
    int layer = c.gameObject().layer();
    if (layer != c.builtLayer_) {
        c.builtLayer_ = layer;
        for (b2Fixture* f : c.fixtures_) f->Refilter();
    }
    float friction = c.friction(), bounciness = c.bounciness();
    if (friction != c.builtFriction_ || bounciness != c.builtBounciness_) {
        c.builtFriction_ = friction;
        c.builtBounciness_ = bounciness;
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

void PhysicsWorld2D::SyncJoint(Joint2D& j) {
    Rigidbody2D* own = j.leaving_ ? nullptr : j.gameObject().GetComponent<Rigidbody2D>();
    Rigidbody2D* connected = j.connected_.get();
    b2Body* a = connected ? connected->body_ : ground_;
    bool want = own && own->body_ && a && a != own->body_ && j.awoken() && j.isActiveAndEnabled();
    if (j.joint_ && (!want || j.dirty_ || j.builtA_ != a || j.builtB_ != own->body_)) {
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
    for (auto& [id, rb] : bodies_) {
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
    }
}

void PhysicsWorld2D::PostStep() {
    std::vector<std::pair<int, Rigidbody2D*>> order;
    for (auto& [id, rb] : bodies_) {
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
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        if (body->GetType() == b2_staticBody) continue;
        int depth = 0;
        for (Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
        order.emplace_back(depth, rb);
    }
    // Parents first, so a child's world pose is written under its parent's new one.
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, rb] : order) WriteBack(*rb);
    for (auto& [depth, rb] : order) rb->syncedVersion_ = rb->transform().hierarchyVersion();
}

void PhysicsWorld2D::WriteBack(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    Transform& t = rb.transform();
    b2Vec2 p = body->GetPosition();
    Vector3 current = t.position();
    if (current.x != p.x || current.y != p.y) t.SetPosition(Vector3(p.x, p.y, current.z));
    float angle = body->GetAngle();
    if (angle != rb.syncedAngle_) {
        Vector3 e = t.eulerAngles();
        auto flat = [](float deg) { return std::fabs(std::remainder(deg, 360.0f)) < 1e-3f; };
        if (flat(e.x) && flat(e.y)) {
            t.SetRotation(Quaternion::Euler(0.0f, 0.0f, angle * Mathf::Rad2Deg));
        } else {
            float delta = (angle - rb.syncedAngle_) * Mathf::Rad2Deg;
            t.SetRotation(Quaternion::Normalize(Quaternion::AngleAxis(delta, Vector3(0, 0, 1)) * t.rotation()));
        }
        rb.syncedAngle_ = angle;
    }
    rb.syncedVersion_ = t.hierarchyVersion();
}

std::vector<Collider2D*> PhysicsWorld2D::CollidersOf(const Rigidbody2D& rb) const {
    std::vector<Collider2D*> out;
    for (auto& [id, c] : colliders_)
        if (c->rigidbody_ == &rb && !c->fixtures_.empty()) out.push_back(c);
    return out;
}

Rigidbody2D* PhysicsWorld2D::BodyOf(const Collider2D& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void PhysicsWorld2D::Step(float dt) {
    if (dt <= 0.0f) return;
    Sync();
    PreStep(dt);
    preSolve_.clear();
    stepping_ = true;
    world_->Step(dt, 8, 3);
    stepping_ = false;
    PostStep();
    Report();
}

// ---------------------------------------------------------------- contacts

PhysicsWorld2D::Key PhysicsWorld2D::KeyOf(const Collider2D& a, const Collider2D& b) {
    int x = a.GetInstanceID(), y = b.GetInstanceID();
    return x < y ? Key{x, y} : Key{y, x};
}

bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    Key k = KeyOf(a, b);
    return triggers_.count(k) > 0 || collisions_.count(k) > 0;
}

bool PhysicsWorld2D::IsTouchingLayers(const Collider2D& c, int mask) const {
    auto check = [&](const std::map<Key, Pair>& set) {
        for (auto& [k, p] : set) {
            const Collider2D* other = p.a == &c ? p.b : (p.b == &c ? p.a : nullptr);
            if (other && ((static_cast<uint32_t>(mask) >> (other->gameObject().layer() & 31)) & 1u)) return true;
        }
        return false;
    };
    return check(triggers_) || check(collisions_);
}

void PhysicsWorld2D::Report() {
    // Trigger pairs: found here from the final poses, for every pair kind Box2D leaves out.
    std::map<Key, Pair> triggers;
    for (auto& [id, c] : colliders_) {
        if (!c->builtTrigger_ || c->fixtures_.empty() || !c->body_ || !c->body_->IsEnabled()) continue;
        for (b2Fixture* f : c->fixtures_) {
            b2Body* fb = f->GetBody();
            ForEachFixture(f->GetAABB(0), [&](b2Fixture* g) {
                Collider2D* d = ColliderOf(g);
                if (!d || d == c || g->GetBody() == fb) return;
                if (!c->rigidbody_ && !d->rigidbody_) return;
                if (!LayersCollide(c->gameObject().layer(), d->gameObject().layer())) return;
                Key key = KeyOf(*c, *d);
                if (triggers.count(key)) return;
                if (!ShapesOverlap(f->GetShape(), fb->GetTransform(), g->GetShape(), g->GetBody()->GetTransform()))
                    return;
                Pair pair;
                pair.a = c->GetInstanceID() < d->GetInstanceID() ? c : d;
                pair.b = pair.a == c ? d : c;
                triggers[key] = pair;
            });
        }
    }
    // Solid pairs: Box2D's touching contacts.
    std::map<Key, Pair> collisions;
    std::map<Key, CollisionData> data;
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        if (!ca || !cb || ca == cb) continue;
        if (!ca->rigidbody_ && !cb->rigidbody_) continue;
        Key key = KeyOf(*ca, *cb);
        Pair& pair = collisions[key];
        pair.a = ca->GetInstanceID() < cb->GetInstanceID() ? ca : cb;
        pair.b = pair.a == ca ? cb : ca;
        bool flipped = pair.a != ca;  // Box2D's A is our b
        CollisionData& cd = data[key];
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        const b2Manifold* manifold = k->GetManifold();
        auto pre = preSolve_.find(k);
        b2Vec2 va, vb;
        if (pre != preSolve_.end()) {
            va = pre->second.vA;
            vb = pre->second.vB;
        } else {
            b2Vec2 p = manifold->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
            va = fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
            vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(p);
        }
        b2Vec2 rel = flipped ? va - vb : vb - va;  // our b minus our a
        b2Vec2 normal = flipped ? -wm.normal : wm.normal;
        if (cd.points.empty()) cd.relativeVelocity = FromB2(rel);
        for (int i = 0; i < manifold->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = FromB2(wm.points[i]);
            cp.normal = FromB2(normal);
            cp.separation = wm.separations[i];
            cp.normalImpulse = manifold->points[i].normalImpulse;
            cp.tangentImpulse = manifold->points[i].tangentImpulse;
            cp.relativeVelocity = FromB2(rel);
            cd.points.push_back(cp);
        }
    }

    struct Event {
        ContactEvent2D kind;
        Ref<Collider2D> a, b;
        std::shared_ptr<CollisionData> data;
    };
    std::vector<Event> events;
    auto diff = [&](std::map<Key, Pair>& before, std::map<Key, Pair>& now, ContactEvent2D enter, ContactEvent2D stay,
                    ContactEvent2D exit, bool solid) {
        auto payload = [&](const Key& key) -> std::shared_ptr<CollisionData> {
            if (!solid) return nullptr;
            auto it = data.find(key);
            return std::make_shared<CollisionData>(it != data.end() ? it->second : CollisionData{});
        };
        for (auto& [key, pair] : before)
            if (!now.count(key)) events.push_back({exit, Ref<Collider2D>(pair.a), Ref<Collider2D>(pair.b), payload({-1, -1})});
        for (auto& [key, pair] : now)
            if (!before.count(key)) events.push_back({enter, Ref<Collider2D>(pair.a), Ref<Collider2D>(pair.b), payload(key)});
        for (auto& [key, pair] : now)
            if (before.count(key)) events.push_back({stay, Ref<Collider2D>(pair.a), Ref<Collider2D>(pair.b), payload(key)});
        before = std::move(now);
    };
    diff(triggers_, triggers, ContactEvent2D::TriggerEnter, ContactEvent2D::TriggerStay, ContactEvent2D::TriggerExit,
         false);
    diff(collisions_, collisions, ContactEvent2D::CollisionEnter, ContactEvent2D::CollisionStay,
         ContactEvent2D::CollisionExit, true);
    collisionData_ = std::move(data);

    for (Event& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        Deliver(e.kind, *a, *b, e.data.get(), true, false);
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) continue;
        Deliver(e.kind, *b, *a, e.data.get(), false, false);
    }
}

void PhysicsWorld2D::Deliver(ContactEvent2D event, Collider2D& self, Collider2D& other, const CollisionData* data,
                             bool selfIsA, bool duringDestroy) {
    Collision2D collision;
    bool solid = event == ContactEvent2D::CollisionEnter || event == ContactEvent2D::CollisionStay ||
                 event == ContactEvent2D::CollisionExit;
    Rigidbody2D* selfBody = BodyOf(self);
    Rigidbody2D* otherBody = BodyOf(other);
    if (solid) {
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.rigidbody = otherBody;
        collision.otherRigidbody = selfBody;
        collision.transform = otherBody ? &otherBody->transform() : &other.transform();
        collision.gameObject = &collision.transform->gameObject();
        if (data) {
            // Stored as seen from a: normals from a to b, velocities b minus a.
            float sign = selfIsA ? -1.0f : 1.0f;
            collision.relativeVelocity = data->relativeVelocity * (selfIsA ? 1.0f : -1.0f);
            for (ContactPoint2D cp : data->points) {
                cp.normal = cp.normal * sign;
                cp.relativeVelocity = cp.relativeVelocity * (selfIsA ? 1.0f : -1.0f);
                collision.contacts.push_back(cp);
            }
        }
    }
    Ref<Collider2D> selfRef(&self), otherRef(&other);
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
                CallSafely(comp, "OnCollisionEnter2D", [&] { comp.OnCollisionEnter2D(collision); });
                break;
            case ContactEvent2D::CollisionStay:
                CallSafely(comp, "OnCollisionStay2D", [&] { comp.OnCollisionStay2D(collision); });
                break;
            case ContactEvent2D::CollisionExit:
                CallSafely(comp, "OnCollisionExit2D", [&] { comp.OnCollisionExit2D(collision); });
                break;
        }
    };
    std::vector<Ref<GameObject>> targets;
    targets.emplace_back(&self.gameObject());
    if (selfBody && &selfBody->gameObject() != &self.gameObject()) targets.emplace_back(&selfBody->gameObject());
    for (auto& target : targets) {
        GameObject* go = target.get();
        if (!go || !go->activeInHierarchy() || (duringDestroy && go->IsDestroyRequested())) continue;
        std::vector<Ref<Component>> comps;
        for (Component* comp : go->components())
            if (comp != &go->transform()) comps.emplace_back(comp);
        for (auto& ref : comps) {
            Component* comp = ref.get();
            if (!comp || !comp->awoken() || !selfRef || !otherRef) continue;
            if (!target || !go->activeInHierarchy()) break;
            if (!comp->enabled() && !dynamic_cast<ContactsWhileDisabled*>(comp)) continue;
            call(*comp);
        }
    }
    if (!selfRef || !otherRef || self.listeners_.empty()) return;
    auto listeners = self.listeners_;
    for (auto& l : listeners) {
        if (!selfRef || !otherRef) break;
        InvokeSafely("contact listener", [&] { l.fn(event, other, solid ? &collision : nullptr); });
    }
}

}  // namespace engine
