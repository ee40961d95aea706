// The 3D physics world's sync: bodies and colliders (Bullet's objects, shapes and mass) brought in line with the scene.
#include "engine/physics/PhysicsWorld3D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld3DInternal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The tolerance is relative above 1 and absolute below it: a component of 200 may differ by 0.002,
// one of 0.5 by 0.00001. This keeps rounding noise in a scale recomputed from the hierarchy from
// forcing a new shape.
constexpr float kScaleTolerance = 1e-5f;
bool NearScale(const Vector3& a, const Vector3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i] - b[i]) > kScaleTolerance * std::max(1.0f, std::fabs(a[i]))) return false;
    return true;
}

// Counts the ancestors, so a root gives 0. RebuildOrder sorts by this number.
int Depth(const Transform& t) {
    int d = 0;
    for (Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// Serves only as a weight for sharing a body's mass among its colliders, so the ratio between
// shapes matters rather than the exact figure.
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
            // Cylinder plus the two half-sphere caps. With radius 0.5 and half height 0.5 that is
            // about 0.785 + 0.524 = 1.309.
            return SIMD_PI * r * r * 2.0f * c.getHalfHeight() + 4.0f / 3.0f * SIMD_PI * r * r * r;
        }
        // Any other shape counts as its bounding box in its own frame, so a hull or a mesh weighs
        // in at more than its true volume unless it fills that box.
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
        // The 12 goes with full extents, which hi - lo gives. A 2 x 4 x 6 box of mass 1 has (16 +
        // 36) / 12 = 4.33 about x.
        return mass / 12.0f *
               btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y());
    }
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

// Bullet multiplies what it applies to a body by these factors, so 0 locks a world axis and 1
// leaves it free.
btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f);
}

}  // namespace

// ---------------------------------------------------------------- sync

void PhysicsWorld3D::Sync() {
    // Objects must not be added or removed while Bullet is stepping, as its contact lists still
    // point to them.
    if (stepping_ || !world_) return;
    // Bodies first: their presence and the transforms written from outside.
    for (auto& [id, rb] : bodies_) SyncBodyPresence(*rb);
    // The order of the passes matters. Colliders read the want and moved flags that the body pass
    // has just set, and they raise the rebuild flags that the shape pass then acts on. Joints come
    // last because a rebuild drops the joints of its body.
    for (auto& [id, c] : colliders_) SyncCollider(*c);
    for (auto& [id, rb] : bodies_) SyncBodyShape(*rb);
    for (auto& [id, j] : joints_) SyncJoint(*j);
    if (orderDirty_) RebuildOrder();
}

// Shallow bodies come before deep ones, so a body is listed after the bodies above it in the
// hierarchy. The stable sort keeps the order of bodies_ among equal depths, and orderSlot lets a
// body find its own entry.
void PhysicsWorld3D::RebuildOrder() {
    writeOrder_.clear();
    for (auto& [id, rb] : bodies_) writeOrder_.push_back(rb);
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->state_->depth < b->state_->depth; });
    for (size_t i = 0; i < writeOrder_.size(); ++i) writeOrder_[i]->state_->orderSlot = static_cast<int>(i);
    orderDirty_ = false;
}

// Decides whether the body belongs in the world and carries an outside transform write to Bullet.
// It only takes bodies out; putting one in is left to RebuildBody, once its colliders are known.
void PhysicsWorld3D::SyncBodyPresence(Rigidbody& rb, bool teleport) {
    BodyState& s = *rb.state_;
    // Cleared on each call, since SyncCollider takes a set flag to mean that the transform changed
    // in this pass.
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
    // RebuildBody reads the transform itself, so moving the old body first would be wasted.
    if (!s.inWorld || s.rebuild) return;  // placed when it is built
    // Written directly (or a parent moved): a dynamic body is teleported, keeping its velocity. A
    // kinematic body moves there through the next step, as by MovePosition: Bullet takes its
    // velocity from the pose it held after the last step to this one, so what it sweeps through is
    // pushed at its speed. A pose set through the body (TeleportNow) is a teleport for both.
    btRigidBody& b = *s.body;
    // Called at the old pose and again at the new one, so that sleepers around either place react
    // to the change.
    WakeAround(b);
    // Bullet's body pose is that of the mass frame, not of the object. With an unrotated object at
    // (5, 0, 0) and a centre of mass at (0, 1, 0), the Bullet body sits at (5, 1, 0).
    btTransform x = WorldPoseOf(t) * s.com;
    b.setWorldTransform(x);
    if (!s.builtKinematic || teleport) b.setInterpolationWorldTransform(x);
    // The world-space inertia depends on the rotation, and setWorldTransform does not refresh it.
    b.updateInertiaTensor();
    if (!s.builtKinematic) b.activate(true);
    world_->updateSingleAabb(&b);
    WakeAround(b);
    PlaceTriggers(rb);
}

// Applies a pose already written to the transform. Because syncedVersion is updated here, the next
// Sync does not see the same write again and sweep a kinematic body through it. During a step
// nothing happens, and the write is found by the next Sync.
void PhysicsWorld3D::TeleportNow(Rigidbody& rb) {
    if (stepping_ || !rb.state_) return;
    SyncBodyPresence(rb, true);
}

// Gives the collider one of three places: an object of its own that stands still, an object of its
// own that rides on a body, or a part of the body's shape. It is attached again when something
// fixed at that time has changed, and merely moved when only its pose has.
void PhysicsWorld3D::SyncCollider(Collider& c) {
    using Place = ColliderState::Place;
    ColliderState& s = *c.state_;
    bool want = !s.leaving && c.awoken() && c.isActiveAndEnabled();
    Rigidbody* rb = nullptr;
    if (want) {
        rb = ResolveBody(c);
        // A collider whose body is not in play is left out altogether; it does not fall back to
        // being static.
        if (rb && (!rb->state_ || !rb->state_->want)) want = false;  // its body wakes later in this build
    }
    if (!want) {
        if (s.place != Place::None) Detach(c);
        return;
    }
    Place place = !rb ? Place::Static : (c.isTrigger() ? Place::Trigger : Place::Child);
    Transform& t = c.transform();
    uint64_t version = t.hierarchyVersion();
    // Leaves only the changes between the body and the collider, provided a change at or above the
    // body adds the same to both. From 12 - 9 to 13 - 10 the result stays 3, so a moving body does
    // not force its own rebuild.
    if (rb) version -= rb->transform().hierarchyVersion();
    bool placed = s.place != Place::None;
    // A move of the body leaves the relative version as it was but may have changed the scale, so
    // it too makes the scale be read again.
    bool moved = !placed || version != s.version || place != s.place || rb != s.body || (rb && rb->state_->moved);
    bool reshape = s.builtShapeVersion != c.shapeVersion_;
    Vector3 scale = s.builtScale;
    if (moved || reshape || !s.scaleKnown) {
        scale = t.lossyScale();
        if (!s.scaleKnown || !NearScale(scale, s.builtScale)) reshape = true;
    }
    if (reshape) {
        std::unique_ptr<btCollisionShape> shape(c.CreateShape(scale));
        std::shared_ptr<const void> source = shape ? c.shapeSource() : nullptr;
        if (placed) Detach(c);  // the old shape and what it points into are still whole here
        placed = false;
        // The shape is replaced before its source, so the old shape is destroyed while the data it
        // may point into is still held.
        s.shape = std::move(shape);
        s.shapeSource = std::move(source);
        if (s.shape) {
            s.shape->setUserPointer(&c);
            s.shape->setUserIndex(s.slot);
        }
        // Recorded even when no shape came out, so a failed build is not tried again on each sync,
        // only after the shape version or the scale changes.
        s.builtShapeVersion = c.shapeVersion_;
        s.builtScale = scale;
        s.scaleKnown = true;
    }
    if (!s.shape) {
        if (placed) Detach(c);
        return;
    }
    int layer = c.gameObject().layer();
    // These are fixed when the collider is attached. The trigger flag needs its own test because a
    // collider without a body stays Static whether it is a trigger or not.
    if (placed && (place != s.place || rb != s.body || layer != s.builtLayer || c.isTrigger() != s.builtTrigger)) {
        Detach(c);
        placed = false;
    }
    if (!placed) {
        // Set after Detach and before Attach: RemoveOwnObject needs the old trigger flag to decide
        // on waking, and AddOwnObject needs the new one for its collision flags.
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
            // relPose is the collider in the object's frame and local is the same pose in the mass
            // frame, which is what Bullet's body pose must be multiplied by. With the centre at
            // (0, 1, 0) and no rotation, a trigger at (0, 3, 0) gets local (0, 2, 0).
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

// Expects a detached collider with its shape and built flags already set. A solid only joins the
// list and flags the body, as mass and shape have to be worked out from all solids together.
void PhysicsWorld3D::Attach(Collider& c, ColliderState::Place place, Rigidbody* rb) {
    using Place = ColliderState::Place;
    ColliderState& s = *c.state_;
    s.place = place;
    s.body = rb;
    // Sorting by instance ID keeps the lists, and so the child order of the compound, independent
    // of the order in which colliders were attached.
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
            // If the body is not built yet there is no valid pose to follow; PlaceTriggers creates
            // the object at the end of RebuildBody.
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
                // The Bullet body still points to the old shape, so it may only return to the
                // world through RebuildBody, which sets a new one.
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
    // Makes a repeated call harmless: an object left from before leaves the world before it is
    // replaced.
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
        // Waking comes before removal, while the object is still in the world, so that what rested
        // on it can fall.
        if (!s.builtTrigger) WakeAround(*s.object);
        world_->removeCollisionObject(s.object.get());
    }
    s.object.reset();
}

// Follows Bullet's pose, not the transform. It also creates the objects of triggers that were
// attached while the body was out of the world.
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

// Joints go first, since a Bullet constraint must not outlive its bodies' stay in the world. The
// triggers stay in the list and the btRigidBody is kept, so a later rebuild can restore both.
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
            // The stored inertia is per unit of mass, so a new mass needs no new shape: 0.4 at
            // mass 5 gives 2. A kinematic body keeps its mass of 0, and RebuildBody reads mass_
            // when it turns dynamic.
            b.setMassProps(rb.mass_, s.unitInertia * rb.mass_);
            b.updateInertiaTensor();
        }
        s.massDirty = false;
    }
}

// Works out shape, mass frame and inertia from the attached solids, then puts the same btRigidBody
// back. Since that object is reused, a dynamic body keeps its velocity.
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
    // A lone collider lends its shape directly, without a compound. The mass frame becomes the
    // collider's own pose, so the shape sits at identity in it.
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
            // The shares add up to 1, which makes the tensor below one per unit of mass. Volumes 8
            // and 4 give 2/3 and 1/3; when all volumes are zero, each solid gets an equal share.
            masses[k] = total > 0.0f ? v / total : 1.0f / static_cast<btScalar>(n);
            centre += masses[k] * s.solids[k]->state_->relPose.getOrigin();
        }
        btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (size_t k = 0; k < n; ++k) {
            const ColliderState& cs = *s.solids[k]->state_;
            btVector3 i = LocalInertia(*cs.shape, masses[k]);
            const btMatrix3x3& r = cs.relPose.getBasis();
            // Turns the moments from the collider's axes to the object's: R * diag(i) * R
            // transposed.
            btMatrix3x3 local = r.scaled(i) * r.transpose();
            btVector3 d = cs.relPose.getOrigin() - centre;
            btScalar d2 = d.length2();
            // Parallel axis term, before the mass is applied. For d = (2, 0, 0) its diagonal is
            // (0, 4, 4), so a share of 0.5 adds 2 about y and z and nothing about x.
            btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), d2 - d.y() * d.y(),
                              -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
            for (int row = 0; row < 3; ++row) tensor[row] += local[row] + shift[row] * masses[k];
        }
        btMatrix3x3 axes;
        axes.setIdentity();
        // Bullet takes only three moments per body, so the tensor is made diagonal and the
        // rotation that does it becomes the basis of the mass frame.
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
    // A given inertia is for the whole mass, so it is divided here and multiplied back below: 10
    // at mass 5 is kept as 2.
    if (rb.hasInertia_) unit = ToBt(rb.inertia_) / std::max(mass, 1e-7f);
    // Bullet reads a moment of 0 as infinite, which would lock rotation about that axis.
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
    // With both poses equal, Bullet derives no velocity from wherever a kinematic body was before
    // the rebuild.
    b.setInterpolationWorldTransform(x);
    world_->addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.updateInertiaTensor();
    if (s.builtKinematic) {
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // These states are forced because Bullet's ordinary setter does not leave
        // DISABLE_DEACTIVATION, which a formerly kinematic body still has.
        if (b.getActivationState() == DISABLE_DEACTIVATION || b.getActivationState() == ISLAND_SLEEPING)
            b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
        // Comes after activate, which would undo it.
        if (rb.sleepRequested_) b.forceActivationState(ISLAND_SLEEPING);
    }
    s.inWorld = true;
    s.rebuild = false;
    s.massDirty = false;
    s.syncedVersion = t.hierarchyVersion();
    ++s.stamp;
    // The mass frame may have changed, so each trigger's local pose is worked out again before
    // PlaceTriggers uses it.
    for (Collider* c : s.triggers) {
        ColliderState& cs = *c->state_;
        cs.relPose = poseInverse * LeafPoseOf(*c);
        cs.local = com.inverse() * cs.relPose;
    }
    PlaceTriggers(rb);
    WakeAround(b);
}

}  // namespace engine
