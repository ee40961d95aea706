/*
 * Carries joint settings to Box2D by two routes. Changes to bodies, anchors or the collision flag
 * set dirty_ and wait for a rebuild through Create, while motor, limit, length and spring setters
 * store the value and call Apply on the existing joint. Apply rewrites its settings from the
 * fields and does nothing without a joint, so those setters may be called before it is built.
 * Create passes on only the frame and the rest length or angle, so Apply must follow it for the
 * other settings to take effect.
 */
#include "engine/physics/Joint2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Fixed steps per second: a step of 0.02, also the fallback without an engine, gives 50. A step
// that is not positive gives 0, which makes the reaction readings zero instead of dividing by it.
float InverseStep() {
    Engine* e = Engine::CurrentOrNull();
    double dt = e ? e->time().fixedDeltaTime : 0.02;
    return dt > 0 ? static_cast<float>(1.0 / dt) : 0.0f;
}
}  // namespace

Joint2D::~Joint2D() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint2D::Awake() { PhysicsWorld2D::Of(Engine::Current()).AddJoint(*this); }

void Joint2D::OnDestroy() {
    if (world_) world_->JointDestroyed(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    // A reference whose body is gone can compare equal to null, so the expired test still lets a
    // call with null replace it.
    if (connected_.get() == body && !connected_.expired()) return;
    connected_ = body;
    dirty_ = true;
}

void Joint2D::SetEnableCollision(bool enable) {
    if (enableCollision_ == enable) return;
    enableCollision_ = enable;
    dirty_ = true;
}

void Joint2D::SetAnchor(const Vector2& anchor) {
    anchor_ = anchor;
    dirty_ = true;
}

void Joint2D::SetConnectedAnchor(const Vector2& anchor) {
    connectedAnchor_ = anchor;
    autoConfigure_ = false;  // an anchor set by hand stays
    dirty_ = true;
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    if (autoConfigure_ == autoConfigure) return;
    autoConfigure_ = autoConfigure;
    dirty_ = true;
}

Vector2 Joint2D::reactionForce() const { return joint_ ? FromB2(joint_->GetReactionForce(InverseStep())) : Vector2(); }

float Joint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(InverseStep()) : 0.0f; }

Vector2 Joint2D::GetReactionForce(float timeStep) const {
    if (!joint_ || !(timeStep > 0.0f)) return Vector2();
    // Box2D multiplies the last step's impulse by the inverse step: an impulse of 2 over 0.02
    // seconds reads as a force of 100.
    return FromB2(joint_->GetReactionForce(1.0f / timeStep));
}

float Joint2D::GetReactionTorque(float timeStep) const {
    if (!joint_ || !(timeStep > 0.0f)) return 0.0f;
    return joint_->GetReactionTorque(1.0f / timeStep);
}

// Box2D measures body B relative to body A, so putting the own body in B gives the angles their
// sign. The world anchors are converted with the transforms the bodies have at this moment.
template <class Def>
void Joint2D::FillDef(Def& def, const Frame& f) const {
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA = f.connected->GetLocalPoint(ToB2(f.worldConnectedAnchor));
    def.localAnchorB = f.own->GetLocalPoint(ToB2(f.worldAnchor));
    def.collideConnected = enableCollision();
}

// Needs a built joint, since joint_ is not checked here; each Apply returns early without one.
// Box2D does not solve sleeping bodies, so a new setting would otherwise wait until something else
// woke them.
void Joint2D::WakeBodies() const {
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

// ---------------------------------------------------------------- hinge

b2Joint* HingeJoint2D::Create(PhysicsWorld2D& world, const Frame& f) {
    b2RevoluteJointDef def;
    FillDef(def, f);
    // Makes the joint angle start at 0. With the own body at 50 degrees and the connected one at
    // 20 the reference is 30, and turning the own body to 65 then reads as 15.
    def.referenceAngle = f.own->GetAngle() - f.connected->GetAngle();
    return world.world().CreateJoint(&def);
}

void HingeJoint2D::Apply() {
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * Mathf::Deg2Rad);
    j->SetMaxMotorTorque(std::max(motor_.maxMotorTorque, 0.0f));
    float lo = limits_.min * Mathf::Deg2Rad, hi = limits_.max * Mathf::Deg2Rad;
    // Box2D asserts that the lower limit is not above the upper one, so reversed limits are
    // swapped: min 90 and max -30 become -30 to 90.
    j->SetLimits(std::min(lo, hi), std::max(lo, hi));
    j->EnableLimit(useLimits_);
    WakeBodies();
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    Apply();
}
void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
    // Must be compared before motor_ is overwritten. Setting an equal motor again leaves the
    // limit's impulse alone.
    const bool changed = motor.motorSpeed != motor_.motorSpeed || motor.maxMotorTorque != motor_.maxMotorTorque;
    motor_ = motor;
    // A new motor starts the limits afresh: the limit's impulse gathered while the old motor
    // pressed the body against it (for a long time under a moving connected body) would
    // otherwise hold the body at that limit against the new motor.
    if (changed && joint_ && useLimits_) static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(false);
    // Switches the limit back on. Box2D clears the limit impulses only when the flag really
    // changes, hence the step through off.
    Apply();
}
void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    Apply();
}
void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
    limits_ = limits;
    Apply();
}

namespace {
// A radian reading of a built revolute joint in degrees; 0 while the joint is not built.
float HingeDegrees(b2Joint* joint, float (b2RevoluteJoint::*read)() const) {
    // Serves angles and speeds alike, as both convert by the same factor.
    return joint ? (static_cast<b2RevoluteJoint*>(joint)->*read)() * Mathf::Rad2Deg : 0.0f;
}
}  // namespace

float HingeJoint2D::referenceAngle() const { return HingeDegrees(joint_, &b2RevoluteJoint::GetReferenceAngle); }
float HingeJoint2D::jointAngle() const { return HingeDegrees(joint_, &b2RevoluteJoint::GetJointAngle); }
float HingeJoint2D::jointSpeed() const { return HingeDegrees(joint_, &b2RevoluteJoint::GetJointSpeed); }
float HingeJoint2D::GetMotorTorque(float timeStep) const {
    if (!joint_ || timeStep <= 0.0f) return 0.0f;
    return static_cast<b2RevoluteJoint*>(joint_)->GetMotorTorque(1.0f / timeStep);
}

// ---------------------------------------------------------------- spring and distance

b2Joint* LengthJoint2D::Create(PhysicsWorld2D& world, const Frame& f) {
    // Has to run before clampedLength reads distance_. Anchors at (0,0) and (3,4) store 5, and
    // each rebuild measures anew while the flag is on.
    if (autoDistance_) distance_ = (f.worldAnchor - f.worldConnectedAnchor).magnitude();
    b2DistanceJointDef def;
    FillDef(def, f);
    def.length = clampedLength();
    return world.world().CreateJoint(&def);
}

// Only the value for Box2D is raised: with a distance of 0 the joint gets the slop, while
// distance() still reports 0.
float LengthJoint2D::clampedLength() const { return std::max(distance_, b2_linearSlop); }

void LengthJoint2D::SetDistance(float distance) {
    distance_ = std::max(distance, 0.0f);
    // Otherwise the next rebuild would measure the anchors and overwrite the distance just set.
    autoDistance_ = false;
    Apply();
}

void SpringJoint2D::Apply() {
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    if (!j) return;
    float length = clampedLength();
    j->SetLength(length);
    if (frequency_ > 0.0f) {
        float stiffness = 0.0f, damping = 0.0f;
        // The stiffness depends on the bodies' masses at this call: 1 Hz on a body of mass 1 tied
        // to a static one gives (2 * pi)^2, about 39.5. A later change of mass is not followed
        // until Apply runs again.
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
        // Opens the length range so that the spring alone acts; Box2D treats equal minimum and
        // maximum lengths as a rigid constraint.
        j->SetMinLength(0.0f);
        j->SetMaxLength(FLT_MAX);
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
    } else {
        j->SetStiffness(0.0f);
        j->SetDamping(0.0f);
        j->SetMinLength(length);
        j->SetMaxLength(length);
    }
    WakeBodies();
}

void SpringJoint2D::SetFrequency(float hz) {
    // Negative input becomes 0, which selects the branch without a spring in Apply.
    frequency_ = std::max(hz, 0.0f);
    Apply();
}
void SpringJoint2D::SetDampingRatio(float ratio) {
    // A ratio of 1 is critical damping, the most this accepts.
    dampingRatio_ = std::clamp(ratio, 0.0f, 1.0f);
    Apply();
}

void DistanceJoint2D::Apply() {
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    if (!j) return;
    float length = clampedLength();
    j->SetLength(length);
    // Without stiffness or damping only the length limits act on the anchors.
    j->SetStiffness(0.0f);
    j->SetDamping(0.0f);
    j->SetMinLength(maxDistanceOnly_ ? 0.0f : length);
    j->SetMaxLength(length);
    WakeBodies();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool value) {
    maxDistanceOnly_ = value;
    Apply();
}

// ---------------------------------------------------------------- fixed

b2Joint* FixedJoint2D::Create(PhysicsWorld2D& world, const Frame& f) {
    b2WeldJointDef def;
    FillDef(def, f);
    // The weld holds this angle difference, so a rebuild takes the bodies' angles at that moment
    // as the new rest.
    def.referenceAngle = f.own->GetAngle() - f.connected->GetAngle();
    return world.world().CreateJoint(&def);
}

void FixedJoint2D::Apply() {
    auto* j = static_cast<b2WeldJoint*>(joint_);
    if (!j) return;
    float stiffness = 0.0f, damping = 0.0f;
    // Left at zero, the two values make the weld rigid. Above 0 Hz they come from the bodies'
    // rotational inertia and soften only the angle; Box2D still holds the anchors together firmly.
    if (frequency_ > 0.0f) b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    WakeBodies();
}

void FixedJoint2D::SetFrequency(float hz) {
    frequency_ = std::max(hz, 0.0f);
    Apply();
}
void FixedJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::clamp(ratio, 0.0f, 1.0f);
    Apply();
}
float FixedJoint2D::referenceAngle() const {
    return joint_ ? static_cast<b2WeldJoint*>(joint_)->GetReferenceAngle() * Mathf::Rad2Deg : 0.0f;
}

}  // namespace engine
