// The 2D physics world's sync: bodies, colliders (their Box2D fixtures) and joints brought in line with the scene.
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Shapes and maps are floats worked out afresh in each sync, so they are compared with this
// tolerance. An exact test would rebuild fixtures, and lose their contacts, over rounding alone.
constexpr float kShapeTolerance = 1e-4f;
constexpr float kMinSize = b2_linearSlop;  // shapes thinner than this leave the world

// Brings an angle into (-pi, pi], so that the difference of two angles comes out as the shorter
// way round.
float WrapAngle(float a) {
    while (a > b2_pi) a -= 2.0f * b2_pi;
    while (a <= -b2_pi) a += 2.0f * b2_pi;
    return a;
}

// The tolerance is absolute up to a size of 1 and relative above it: near 0.5 two values may
// differ by 0.0001, near 100 by 0.01. NaN is near nothing, itself included, so it reads as a
// change.
bool Near(float x, float y) { return std::fabs(x - y) <= kShapeTolerance * std::max({1.0f, std::fabs(x), std::fabs(y)}); }

bool SameMap(const Affine2D& x, const Affine2D& y) {
    return Near(x.a, y.a) && Near(x.b, y.b) && Near(x.c, y.c) && Near(x.d, y.d) && Near(x.tx, y.tx) && Near(x.ty, y.ty);
}

// Order counts: the same primitives or points listed differently are a change, and SyncCollider
// then rebuilds the fixtures.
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
    // Holds only the points kept. Welded ones are dropped before the count is checked, so nine
    // points of which two coincide still fit in the eight places.
    b2Vec2 pts[b2_maxPolygonVertices];
    size_t count = 0;
    for (const Vector2& p : s.points) {
        b2Vec2 v = ToB2(p);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        bool welded = false;
        // Compared with every point kept so far, not just the previous one, so an outline that
        // repeats its first point at the end loses the repeat.
        for (size_t k = 0; k < count; ++k)
            if (b2DistanceSquared(v, pts[k]) < kMinSize * kMinSize) welded = true;
        if (welded) continue;
        if (count == b2_maxPolygonVertices) return false;  // more than Box2D takes
        pts[count++] = v;
    }
    if (count < 3) return false;
    // The shoelace sum over the closed outline. Its sign depends on the winding, which fabs
    // removes, so both windings pass.
    float area = 0.0f;
    for (size_t i = 0; i < count; ++i) area += b2Cross(pts[i], pts[(i + 1) % count]);
    area = std::fabs(area) * 0.5f;
    // Thin slivers (a scale near zero on one axis) count as degenerate.
    float longest = 0.0f;
    for (size_t i = 0; i < count; ++i) longest = std::max(longest, b2Distance(pts[i], pts[(i + 1) % count]));
    // A triangle's area is half its base times its height, so the second test refuses a triangle
    // whose height over its longest side is under kMinSize. The first catches outlines that are
    // tiny all round.
    if (area < 1e-6f || area < longest * kMinSize * 0.5f) return false;
    out.Set(pts, static_cast<int32>(count));
    if (out.m_count < 3) return false;
    // A radius of zero leaves the skin Box2D gives a polygon by itself.
    if (s.radius > 0.0f) out.m_radius = s.radius;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- sync

Pose2D PoseOf(const Transform& t) {
    Pose2D pose;
    Vector3 p = t.position();
    pose.position = Vector2(p.x, p.y);
    // The 2D angle is the direction of the object's x axis as seen in the xy plane, whatever its
    // tilt out of it. Turned 30 degrees about z, the axis is (0.87, 0.5) and atan2 gives 0.52
    // radians.
    Vector3 right = t.rotation() * Vector3(1.0f, 0.0f, 0.0f);
    // An x axis pointing straight along z has no direction in the plane; the pose then keeps its
    // default angle.
    if (right.x * right.x + right.y * right.y > 1e-10f) pose.angle = std::atan2(right.y, right.x);
    return pose;
}

// Maps the collider's local points into a body's frame. The frame holds only a turn and a place,
// so the object's scale stays in the map and ends up in the shapes. With the body at (5, 0) turned
// 90 degrees and the collider at (5, 2), t - p is (0, 2) and the result is tx = 2, ty = 0: two
// units along the body's own x axis.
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

// Sleeping neighbours would not notice that this body moved or went. Call it before the body is
// disabled or destroyed or loses its fixtures, as Box2D drops the contacts, and with them this
// list, at that point.
void PhysicsWorld2D::WakeContacts(b2Body* body) {
    if (!body) return;
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next)
        if (ce->other->GetType() != b2_staticBody) ce->other->SetAwake(true);
}

// Spreads the body's set mass over its fixtures. They are built with density 1, so their summed
// masses are areas that give the centre and the inertia's proportions, which are then scaled. A 2
// by 1 box centred at (1, 0) has m0 = 2 and i0 = 2.83, so 0.83 about its centre; with mass 6 that
// becomes 2.5, and md.I = 2.5 + 6 * 1 = 8.5.
void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    float m0 = 0.0f, i0 = 0.0f;
    b2Vec2 c0(0.0f, 0.0f);
    // Box2D gives each fixture's inertia about the body's origin, so the values can simply be
    // added; the shift to the common centre comes after. Triggers' fixtures count too.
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
    // Box2D turns a mass of zero or less into 1, so a tiny mass is passed instead.
    float mass = std::max(rb.mass_, 1e-4f);
    b2MassData md;
    md.mass = mass;
    md.center = rb.hasCenterOfMass_ ? ToB2(rb.centerOfMass_) : c0;
    float ic = rb.hasInertia_ ? rb.inertia_ : (m0 > 0.0f ? centroidInertia * mass / m0 : 0.0f);
    // SetMassData expects the inertia about the body's origin, not about the centre of mass, hence
    // the parallel axis term.
    md.I = ic + mass * b2Dot(md.center, md.center);
    body->SetMassData(&md);
    Touched();
}

// Leaves a hole instead of erasing, so the other colliders' slots stay right and Sync can call
// this through SyncCollider while it walks the list. The collider must hold a slot.
void PhysicsWorld2D::LeaveMaterialList(Collider2D& c) {
    materialColliders_[static_cast<size_t>(c.materialSlot_)] = nullptr;
    c.materialSlot_ = -1;
    ++materialHoles_;
}

// Closes the holes once they are at least half the list, so that the renumbering is rare: 3 holes
// in 7 places stay, 4 are closed.
void PhysicsWorld2D::CloseMaterialList() {
    if (materialHoles_ == 0 || materialHoles_ * 2 < materialColliders_.size()) return;
    std::erase(materialColliders_, nullptr);
    for (size_t i = 0; i < materialColliders_.size(); ++i) materialColliders_[i]->materialSlot_ = static_cast<int>(i);
    materialHoles_ = 0;
}

// Compares counters with those of the last full pass to tell whether the scene changed at all. If
// so, it goes over bodies, then colliders; if not, over material values at most. Masses and joints
// follow in both cases, since they depend on the bodies and fixtures as they then stand.
void PhysicsWorld2D::Sync() {
    SettleRegistry();
    // Reached from a callback inside Box2D's step: the world is locked then, and bodies or
    // fixtures can't be made or destroyed.
    if (stepping_) return;
    CloseMaterialList();
    uint64_t edits = GameObject::edits(), structure = StructureStamp();
    uint64_t changes = Transform::changes();
    // Changes made by WriteBack to childless transforms are counted in ownTransformChanges_ and
    // don't end the quiet. With 100 seen and 3 written back, 103 is still quiet, while one more
    // move from elsewhere makes 104 and brings a full pass.
    bool quiet = !resync_ && edits == seenEdits_ && structure == seenStructure_ &&
                 changes == seenTransformChanges_ + ownTransformChanges_;
    if (!quiet) {
        // Bodies before colliders (the colliders' shapes are placed in their bodies' frames).
        // Nothing here calls out of the physics module, so the registries stay as they are.
        resync_ = false;
        // resync_ is cleared before these loops, not after: SyncCollider sets it again for a
        // collider waiting for its body, and that request must last until the next sync.
        for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
        for (Collider2D* c : colliders_)
            if (NeedsSync(*c, structure)) SyncCollider(*c, structure);
        seenEdits_ = edits;
        seenStructure_ = structure;
        seenTransformChanges_ = Transform::changes();
        ownTransformChanges_ = 0;
        SeeMaterials();
    } else if (!materialsSeenValid_ || MaterialsChanged()) {
        // Editing a material's values moves none of the counters above, so colliders are compared
        // with what they were built with. SyncCollider may leave holes here but does not shrink
        // the list, which keeps the index valid.
        for (size_t i = 0; i < materialColliders_.size(); ++i) {
            Collider2D* c = materialColliders_[i];
            if (c && (c->friction() != c->builtFriction_ || c->bounciness() != c->builtBounciness_))
                SyncCollider(*c, structure);
        }
        SeeMaterials();
    }
    // After the colliders, because Box2D works the mass out again from densities when fixtures
    // come or go, overwriting what ApplyMass had set.
    if (massDirty_) {
        massDirty_ = false;
        for (Rigidbody2D* rb : bodies_)
            if (rb->massDirty_) ApplyMass(*rb);
    }
    for (Joint2D* j : joints_) SyncJoint(*j);
}

// Notes the values of the distinct materials in use, so that a quiet sync compares a few materials
// instead of every collider. With a ninth material, or a collider whose material is now null, the
// notes are marked invalid and Sync compares collider by collider.
void PhysicsWorld2D::SeeMaterials() {
    constexpr size_t kMostMaterials = 8;
    materialsSeen_.clear();
    materialsSeenValid_ = true;
    for (Collider2D* c : materialColliders_) {
        if (!c) continue;  // left the list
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

// Follows the noted pointers, so it may be called only while materialsSeenValid_ holds; Sync tests
// that first.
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
        // Keeps the body's count of full turns, as the transform's angle lies within one turn.
        // With 6.2 synced and a pose at 0.1, the difference -6.1 wraps to 0.183 and the body goes
        // to 6.383, not back to 0.1.
        float angle = rb.syncedAngle_ + WrapAngle(pose.angle - rb.syncedAngle_);
        body->SetTransform(ToB2(pose.position), angle);
        Touched();
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        WakeContacts(body);
        rb.syncedVersion_ = version;
        rb.syncedAngle_ = angle;
        // Read back from the body, as PostStep compares it exactly to tell whether the step moved
        // the body.
        rb.syncedPosition_ = FromB2(body->GetPosition());
    }
}

// Whether a full SyncCollider could change anything: it depends on the collider's flags, the body
// it belongs to, its transforms (against its body: write-backs keep `syncedVersion_` in step), its
// shape values, layer and material.
bool PhysicsWorld2D::NeedsSync(const Collider2D& c, uint64_t stamp) const {
    bool want = !c.leaving_ && c.awoken() && c.isActiveAndEnabled();
    // An unwanted collider needs a sync only while something of it is left to take down; after
    // that it costs just this test.
    if (!want) return c.body_ || c.ownBody_ || c.rigidbody_ || !c.fixtures_.empty() || c.synced_;
    if (!c.synced_ || c.shapeChanged_ || c.syncedStructure_ != stamp) return true;
    b2Body* target = c.rigidbody_ ? c.rigidbody_->body_ : c.ownBody_;
    if (!target || target != c.body_) return true;
    if (c.transform().hierarchyVersion() != c.syncedVersion_) {
        // Moved: only a change of its place within its body's frame (the body itself is
        // teleported first) asks for new shapes.
        if (!c.rigidbody_ || !c.hasBuiltMap_ || !SameMap(MapInto(c.transform(), target->GetTransform()), c.builtMap_)) return true;
    }
    if (c.gameObject().layer() != c.builtLayer_) return true;
    return c.friction() != c.builtFriction_ || c.bounciness() != c.builtBounciness_;
}

// Keeps rigidbody_ and the body's attached_ list in agreement; a null `rb` only detaches.
// BodyMoved and WriteBack reach colliders through that list alone.
void PhysicsWorld2D::Attach(Collider2D& c, Rigidbody2D* rb) {
    if (c.rigidbody_ == rb) return;
    if (c.rigidbody_) EraseById(c.rigidbody_->attached_, &c);
    c.rigidbody_ = rb;
    if (rb) InsertById(rb->attached_, &c);
}

// Lists the collider once for the coming report, however often it changes before it. With
// reportSerial_ at 41 the first call stamps 42 and notes its slot; later calls return until the
// serial moves on.
void PhysicsWorld2D::MarkPairs(Collider2D& c) {
    uint64_t next = reportSerial_ + 1;
    if (c.changedInReport_ == next) return;
    c.changedInReport_ = next;
    c.markedSlot_ = static_cast<uint32_t>(marked_.size());
    marked_.push_back(&c);
}

// Both flags are needed: synced_ makes NeedsSync pick the collider, and resync_ makes Sync ask at
// all.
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

// Must run before Attach changes rigidbody_, since the body losing the fixtures is the one whose
// mass has to be worked out again.
void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
    if (c.body_ && !c.fixtures_.empty()) {
        WakeContacts(c.body_);
        Touched();
        for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
        // Sets both flags: Sync looks at the bodies' own only when the world's is set.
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
    // These fixtures are destroyed along with their Box2D body below, so the pointers are just
    // dropped.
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
                // Written as a negated >= so that a NaN radius is refused as well.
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
        // A refused primitive is skipped and the others are still built. It stays in the
        // collider's shapes_, so the next sync finds the same shapes and does not rebuild for it.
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
    // A swap, so both vectors keep their memory for later syncs. The built values below are what
    // NeedsSync and SyncCollider compare with.
    c.shapes_.swap(shapes_);
    c.builtTrigger_ = c.isTrigger_;
    c.builtLayer_ = c.gameObject().layer();
    c.builtFriction_ = c.friction();
    c.builtBounciness_ = c.bounciness();
    MarkPairs(c);
    if (c.rigidbody_) c.rigidbody_->massDirty_ = massDirty_ = true;
}

// Finds the Box2D body the collider belongs on (its Rigidbody2D's, or a static one of its own),
// builds its shapes in that body's frame, and then either replaces the fixtures or updates layer
// and material on those it has.
void PhysicsWorld2D::SyncCollider(Collider2D& c, uint64_t stamp) {
    bool want = !c.leaving_ && c.awoken() && c.isActiveAndEnabled();
    Rigidbody2D* rb = nullptr;
    if (want) {
        rb = BodyOf(c);
        if (rb && !rb->body_) want = false;  // its body wakes later in this build
    }
    // The fixtures go first, while body_ and rigidbody_ still name their owners.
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
    // Needs the target's pose to be current: SyncBody ran before for a Rigidbody2D, and the
    // collider's own body was placed just above.
    const Affine2D map = MapInto(t, target->GetTransform());
    c.BuildShapes(map, shapes_);
    c.builtMap_ = map;
    c.hasBuiltMap_ = true;
    // Fixtures are kept when nothing here differs, because new ones would start without the old
    // contacts.
    bool rebuild = target != c.body_ || c.isTrigger_ != c.builtTrigger_ || rb != c.rigidbody_ ||
                   !SameShapes(shapes_, c.shapes_) || (c.fixtures_.empty() && !shapes_.empty() && c.body_ == nullptr);
    if (rebuild) {
        DestroyFixtures(c);
        Attach(c, rb);
        BuildFixtures(c, target);
        // The lists of the two objects' contact receivers get their room here, with the
        // fixtures, so that the collider's first contact (any frame later) allocates nothing.
        c.ownReceivers_.entries.reserve(c.gameObject().components().size());
        if (rb && &rb->gameObject() != &c.gameObject()) c.bodyReceivers_.entries.reserve(rb->gameObject().components().size());
    } else {
        int layer = c.gameObject().layer();
        if (layer != c.builtLayer_) {
            c.builtLayer_ = layer;
            MarkPairs(c);
            // Refilter makes Box2D test the existing contacts against the filter again and look
            // for pairs the old layer ruled out.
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
            // A contact keeps the mixed friction and restitution from when it was made, so
            // touching pairs would go on with the old values.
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
    if (hasMaterial && c.materialSlot_ < 0) {
        c.materialSlot_ = static_cast<int>(materialColliders_.size());
        materialColliders_.push_back(&c);
    } else if (!hasMaterial && c.materialSlot_ >= 0) {
        LeaveMaterialList(c);
    }
}

// Destroys the Box2D joint when it is unwanted, marked dirty or between other bodies than before,
// as a b2Joint can't be given new ones, and then builds it if wanted. An unchanged joint returns
// early, so calling this in every sync is cheap.
void PhysicsWorld2D::SyncJoint(Joint2D& j) {
    Rigidbody2D* own = j.leaving_ ? nullptr : j.gameObject().GetComponent<Rigidbody2D>();
    Rigidbody2D* connected = j.connected_.get();
    b2Body* a = connected ? connected->body_ : ground_;
    // A joint between two bodies of which neither is dynamic has nothing to move: it is left out
    // of the world (solved, it would divide by their zero masses and send both to NaN).
    bool want = own && own->body_ && a && a != own->body_ && j.awoken() && j.isActiveAndEnabled() &&
                (own->body_->GetType() == b2_dynamicBody || a->GetType() == b2_dynamicBody);
    // own may be null here; `!want` comes first and keeps own->body_ from being read then.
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
            // The connected anchor is kept in the connected object's local space, or in world
            // space when there is none. With the own object at (2, 0), anchor (0, 1) and the
            // connected one at (5, 0), both unturned and unscaled, the world anchor is (2, 1) and
            // this gives (-3, 1).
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
    // With no joint made, joint_ stays null and the next sync tries again.
    if (!j.joint_) return;
    j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    j.builtA_ = a;
    j.builtB_ = own->body_;
    j.dirty_ = false;
    j.Apply();
}

}  // namespace engine
