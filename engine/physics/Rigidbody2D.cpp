/*
 * Carries out the body's accessors by routing each call to the live Box2D body when there is one,
 * and otherwise to fields or the transform. Setters for settings store the value first and then
 * forward it, so the fields stay readable without a body, while velocities live in Box2D once the
 * body exists. Changes that disturb the mass data end in the world's ApplyMass. Pose access
 * compares the transform's hierarchy version with the last synced one to decide which side is
 * current, and the setters for pose finish by writing back to the transform.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        default: return b2_staticBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Bumped even when no world holds the body, since the count also covers destroyed components.
    ++generation_;
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::Awake() { PhysicsWorld2D::Of(Engine::Current()).AddBody(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    // The type is already stored, so without a body there is nothing more to do, and an unchanged
    // type skips the mass work below.
    if (!body_ || body_->GetType() == ToB2(type)) return;
    body_->SetType(ToB2(type));
    world_->Touched();
    body_->SetFixedRotation(freezeRotation());
    // Last, because Box2D recomputes mass data from the fixtures both on a type change and on a
    // change of fixed rotation, which would overwrite the mass set here.
    world_->ApplyMass(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (!body_) return;
    // The stored flag is only a request: a body on an inactive object stays disabled even when
    // simulated is true.
    bool want = simulated && gameObject().activeInHierarchy();
    if (body_->IsEnabled() == want) return;
    // Must come before disabling: Box2D destroys the body's contacts when it is disabled, leaving
    // none to walk afterwards.
    if (!want) world_->WakeContacts(body_);
    body_->SetEnabled(want);
    world_->Touched();
    world_->BodyMoved(*this);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(const Vector2& v) {
    if (body_)
        body_->SetLinearVelocity(engine::ToB2(v));
    else
        velocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (freezeRotation()) degreesPerSecond = 0.0f;  // Box2D would still turn a fixed-rotation body
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    else
        angularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // A sleeping body is not integrated, so it would ignore the new gravity until something
        // else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Keeps the mass above zero: a request for 0 or -5 is stored as 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (body_) world_->ApplyMass(*this);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = std::move(material);
    if (world_) world_->BodyMaterialChanged(*this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vector2 Rigidbody2D::centerOfMass() const {
    // Box2D keeps mass data only for dynamic bodies, so other types answer with the stored value.
    if (body_ && body_->GetType() == b2_dynamicBody) return FromB2(body_->GetLocalCenter());
    return centerOfMass_;
}

void Rigidbody2D::SetCenterOfMass(const Vector2& local) {
    hasCenterOfMass_ = true;
    centerOfMass_ = local;
    if (body_) world_->ApplyMass(*this);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (body_) return FromB2(body_->GetWorldCenter());
    Vector3 p = transform().TransformPoint(Vector3(centerOfMass_.x, centerOfMass_.y, 0.0f));
    return Vector2(p.x, p.y);
}

float Rigidbody2D::inertia() const {
    if (!body_ || body_->GetType() != b2_dynamicBody) return inertia_;
    b2Vec2 c = body_->GetLocalCenter();
    // Box2D reports inertia about the body's origin, so the parallel axis term is taken off to
    // give it about the centre of mass. With mass 2, local centre (3, 0) and reported inertia 20,
    // the result is 20 - 2 * 9 = 2.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetInertia(float inertia) {
    hasInertia_ = true;
    inertia_ = std::max(inertia, 0.0f);
    if (body_) world_->ApplyMass(*this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (!body_) return;
    // Box2D resets the mass data and stops the spin when this flag changes, so mass is applied
    // again only then; changing just the position axes skips it.
    if (body_->IsFixedRotation() != freezeRotation()) {
        body_->SetFixedRotation(freezeRotation());
        world_->ApplyMass(*this);
    }
    body_->SetAwake(true);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // Only the rotation bit changes: clearing it from FreezeAll (7) leaves 3, which is
    // FreezePosition.
    SetConstraints(freeze ? (constraints_ | RigidbodyConstraints2D::FreezeRotation)
                          : (constraints_ & ~RigidbodyConstraints2D::FreezeRotation));
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::position() const {
    // A differing version means the transform was written since the last sync, so it is newer than
    // the Box2D pose.
    if (!body_ || transform().hierarchyVersion() != syncedVersion_) return PoseOf(transform()).position;
    return FromB2(body_->GetPosition());
}

float Rigidbody2D::rotation() const {
    if (!body_) return PoseOf(transform()).angle * Mathf::Rad2Deg;
    if (transform().hierarchyVersion() != syncedVersion_) {
        float a = PoseOf(transform()).angle;
        // The transform's angle may come back wrapped, so the shortest turn from the last synced
        // angle is added to it. Synced at 370 degrees with the transform reading 20, the
        // difference -350 reduces to 10 and the result is 380, not 20.
        float d = std::remainder(a - syncedAngle_, 2.0f * b2_pi);
        return (syncedAngle_ + d) * Mathf::Rad2Deg;
    }
    return body_->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetPosition(const Vector2& p) {
    if (!body_) {
        // The transform is 3D, so its z is kept.
        Vector3 cur = transform().position();
        transform().SetPosition(Vector3(p.x, p.y, cur.z));
        return;
    }
    // Read through rotation() before the body moves, so that a rotation written to the transform
    // but not yet synced survives the teleport.
    float angle = rotation() * Mathf::Deg2Rad;
    body_->SetTransform(engine::ToB2(p), angle);
    world_->Touched();
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    world_->WakeContacts(body_);
    world_->BodyMoved(*this);
    syncedAngle_ = angle;
    world_->WriteBack(*this);
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!body_) {
        Vector3 e = transform().eulerAngles();
        transform().SetRotation(Quaternion::Euler(e.x, e.y, degrees));
        return;
    }
    // Taken through position() for the same reason: a pending move of the transform is kept while
    // only the angle changes.
    Vector2 p = position();
    float current = rotation() * Mathf::Deg2Rad;
    syncedAngle_ = current;
    body_->SetTransform(engine::ToB2(p), degrees * Mathf::Deg2Rad);
    world_->Touched();
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    world_->WakeContacts(body_);
    world_->BodyMoved(*this);
    world_->WriteBack(*this);
}

void Rigidbody2D::MovePosition(const Vector2& p) {
    // Only records the target; a second call before it is consumed replaces the first.
    hasMoveTarget_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveRotation_ = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    // Without a body the force is dropped, not held for later.
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(engine::ToB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(const Vector2& relativeForce, ForceMode2D mode) {
    if (!body_) return;
    // GetWorldVector rotates without translating: on a body turned 90 degrees, (1, 0) becomes (0,
    // 1).
    AddForce(FromB2(body_->GetWorldVector(engine::ToB2(relativeForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode) {
    if (!body_) return;
    // Applied away from the centre of mass, this also changes the spin, unlike AddForce.
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
    else
        body_->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || freezeRotation()) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

Vector2 Rigidbody2D::GetPointVelocity(const Vector2& worldPoint) const {
    if (!body_) return velocity_;
    // Includes the spin: at 2 radians per second, a point 3 units right of the centre of mass
    // moves 6 units per second upward on top of the linear velocity.
    return FromB2(body_->GetLinearVelocityFromWorldPoint(engine::ToB2(worldPoint)));
}

Vector2 Rigidbody2D::GetRelativePoint(const Vector2& localPoint) const {
    if (!body_) return position() + localPoint;
    return FromB2(body_->GetWorldPoint(engine::ToB2(localPoint)));
}

Vector2 Rigidbody2D::GetPoint(const Vector2& worldPoint) const {
    if (!body_) return worldPoint - position();
    return FromB2(body_->GetLocalPoint(engine::ToB2(worldPoint)));
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    if (!world_) return {};
    world_->Sync();
    return world_->CollidersOf(*this);
}

bool Rigidbody2D::IsTouching(const Collider2D& collider) const {
    if (!world_) return false;
    // True as soon as one of the body's own colliders touches the given one.
    for (Collider2D* own : world_->CollidersOf(*this))
        if (world_->IsTouching(*own, collider)) return true;
    return false;
}

}  // namespace engine
