/*
 * Moves and draws four separate props from scene Transforms, checking references for null so that
 * an unassigned part drops out instead of stopping the rest. The hanger polls the model's
 * HasLostElectric flag, while the lift switch subscribes to it at start and drives its lift only
 * through SetActivated. Drawing happens in the late step, after the frame's updates have moved the
 * objects, so wire, cable and rope show current positions. The rope must be built at start before
 * it is drawn; its segments then move by physics.
 */
#include "Codes/Levels/L051/Container/ViewController/SetPieces.h"

#include <algorithm>
#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L051/WaitFilmingMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L051::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

namespace {
// With no live model the answer is false, so the hanger then behaves as if the set had power.
bool L051SetPowerLost() {
    auto* m = WaitFilmingContainer::LiveModel();
    return m && m->HasLostElectric.Value();
}
}  // namespace

// ---------------------------------------------------------------- the hanger

void HeartWireHangerController::Start() {
    // LateStep writes indices 0 (heart) and 1 (hanger), so both points must exist before its first
    // run.
    if (auto* line = hangingLine.get()) line->SetPositionCount(2);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    // Without this seed the first LateStep would compare the heart with x = 0 and spin the wheels
    // although nothing moved.
    if (auto* h = heart.get()) lastHeartX = h->position().x;
}

// Runs in Update, ahead of LateStep. Only x is copied, so the hanger keeps its own height and
// depth; once it stops, LateStep still stretches the wire to wherever the heart goes.
void HeartWireHangerController::FollowHeart() {
    auto* h = heart.get();
    if (!h || L051SetPowerLost() || hasEnded) return;
    auto p = transform().position();
    p.x = h->position().x;
    transform().SetPosition(p);
}

// The sign of the heart's x change since the last late step picks the direction; the distance does
// not matter. With the default speed 500 and dt = 0.02, a move to the right gives a spin of -10
// and a move to the left +10.
void HeartWireHangerController::LateStep(float dt) {
    auto* h = heart.get();
    if (!h) return;
    const float x = h->position().x;
    float spin = 0.0f;
    if (!L051SetPowerLost() && !hasEnded) {
        if (x > lastHeartX)
            spin = -wheelSpinSpeed * dt;
        else if (x < lastHeartX)
            spin = wheelSpinSpeed * dt;
    }
    for (auto* wheel : {wheelLeft.get(), wheelRight.get()})
        if (wheel) wheel->Rotate({0, 0, spin}, true);
    // Stored even without power, so that when power returns the wheels react to the latest move
    // and not to the whole drift in between.
    lastHeartX = x;
    if (auto* line = hangingLine.get()) {
        line->SetPosition(0, h->position());
        line->SetPosition(1, transform().position());
    }
}

// ---------------------------------------------------------------- the sagging cable

void CurveLineDrawer::LateStep(float dt) {
    // The midpoint moves first, so the curve is drawn with this frame's sag.
    SagMidPoint(dt);
    if (startPoint.get() && midPoint.get() && endPoint.get()) DrawCurve(startPoint->position(), midPoint->position(), endPoint->position());
}

// Moves the midpoint towards its target at limited speed. For ends at (0, 5) and (8, 2) the target
// is (4, -1); from (4, 4) with dt = 0.02 the step is 0.2 and the midpoint goes to (4, 3.8).
void CurveLineDrawer::SagMidPoint(float dt) {
    auto *s = startPoint.get(), *m = midPoint.get(), *e = endPoint.get();
    if (!s || !m || !e) return;
    const engine::Vector3 a = s->position(), b = e->position(), mid = m->position();
    const float tx = std::min(a.x, b.x) + std::fabs(a.x - b.x) * 0.5f;
    const float ty = std::min(a.y, b.y) - 3.0f;
    const float dx = tx - mid.x, dy = ty - mid.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = 10.0f * dt;
    float nx = tx, ny = ty;
    // Within one step of the target the midpoint lands exactly on it, which prevents overshoot and
    // jitter. The second test keeps a zero distance out of the division.
    if (distance > step && distance > 0.0f) {
        nx = mid.x + dx / distance * step;
        ny = mid.y + dy / distance * step;
    }
    m->SetPosition({nx, ny, 0});
}

// Quadratic Bezier: p1 pulls the curve but is not on it. With both ends at y = 2 and p1 at y = -1,
// the middle lies at 0.25 * 2 + 0.5 * -1 + 0.25 * 2 = 0.5, so the visible sag is half the
// midpoint's.
void CurveLineDrawer::DrawCurve(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2) {
    auto* line = lineRenderer.get();
    if (!line) return;
    if (line->positionCount() != kPoints) line->SetPositionCount(kPoints);
    float t = 0.0f;
    for (int i = 0; i < kPoints; ++i) {
        const float u = 1.0f - t;
        line->SetPosition(i, p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t));
        t += 1.0f / kPoints;
    }
}

// ---------------------------------------------------------------- the lifts

void ScissorLift::StepLift(float dt) {
    // Order matters: the angle is advanced, then the racks take it with opposite signs to mirror
    // each other, and last the top reads the reference height they produce.
    UpdateRackRotation(dt);
    ApplyRackRotation(leftRackPivots, rackRotation);
    ApplyRackRotation(rightRackPivots, -rackRotation);
    AlignTopPart();
}

void ScissorLift::UpdateRackRotation(float dt) {
    const float d = rackRotationSpeed * dt;
    rackRotation += isDecreasing ? -d : d;
    if (rackRotation <= rackRotationRange.Min)
        isDecreasing = false;
    else if (rackRotation >= rackRotationRange.Max)
        isDecreasing = true;
}

// Neighbouring pivots get opposite angles: a first of 30 gives 30, -30, 30. The sign flips for an
// empty entry too, so the pivots after it keep their direction.
void ScissorLift::ApplyRackRotation(std::vector<engine::Ref<engine::Transform>>& pivots, float first) {
    float a = first;
    for (auto& pivot : pivots) {
        if (auto* p = pivot.get()) {
            auto e = p->eulerAngles();
            e.z = a;
            p->SetEulerAngles(e);
        }
        a = -a;
    }
}

void ScissorLift::AlignTopPart() {
    auto *top = topPart.get(), *ref = topReference.get();
    if (!top || !ref) return;
    auto p = top->position();
    p.y = ref->position().y;
    top->SetPosition(p);
}

void ScissorLiftSwitchController::Start() {
    // The subscription delivers the current value at once; the handler ignores it while
    // isSwitchedOn is false.
    if (auto* model = WaitFilmingContainer::StartingModel())
        model->HasLostElectric.Subscribe(*this, [this](bool lost) { OnLostElectricChanged(lost); });
    if (auto* lift = scissorLift.get()) lift->SetActivated(false);
}

// The tweens read the amount back from stretchAmount_, so changes go through here to keep it equal
// to what the stretch shows.
void ScissorLiftSwitchController::SetPowerBoxStretch(float amount) {
    stretchAmount_ = amount;
    if (auto* s = powerBoxStretch.get()) s->SetAmount(amount);
}

void ScissorLiftSwitchController::OnLostElectricChanged(bool lost) {
    if (!isSwitchedOn) return;
    if (auto* lift = scissorLift.get()) lift->SetActivated(!lost);
    if (auto* light = powerLight.get()) light->SetColor(lost ? powerOffLightColor : powerOnLightColor);
}

// Needs the actor component, a mover and a body moving down; a vertical speed of exactly 0, as
// when walking in, does not press.
void ScissorLiftSwitchController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isSwitchedOn || pressing_) return;
    auto* adam = other.gameObject().GetComponent<WaitFilmingMainActorController>();
    if (!adam) return;
    auto* mover = adam->waitFilmingMoverController.get();
    auto* body = mover ? mover->GetRigidBody2D() : nullptr;
    if (!body || !(body->velocity().y < 0.0f)) return;
    // isSwitchedOn turns true only 0.25 s later; until then this flag stops another entry from
    // starting a second sequence.
    pressing_ = true;
    engine::Ref<WaitFilmingMainActorController> actor(adam);
    SetPowerBoxStretch(0.0f);
    adam->SwitchInputEnabled(false);
    auto get = [this] { return stretchAmount_; };
    auto set = [this](float v) { SetPowerBoxStretch(v); };
    // Timeline: 0 to 0.25 s button down and box squeezed to -0.1; at 0.25 s the callback, then 0.3
    // s of rebound; 0.55 to 0.65 s base and box settle at their resting values.
    auto seq = tween::NewSequence();
    if (auto* b = button.get()) seq.Insert(0.0f, tween::LocalMoveY(*b, buttonPressDownY, 0.25f).SetEase(engine::Ease::InSine));
    seq.Insert(0.0f, tween::To(get, set, -0.1f, 0.25f));
    if (auto* base = scissorListBase.get()) {
        // Read before any scaling starts, so the last scale tween returns the base to its original
        // size.
        const engine::Vector3 s0 = base->localScale();
        tween::Scale(*base, s0 + engine::Vector3{0.05f, 0.05f, 0}, 0.15f).SetTarget(*this);
        seq.Insert(0.25f, tween::PunchScale(*base, {-0.05f, -0.05f, 0}, 0.3f, 10, 1.0f));
        seq.Insert(0.55f, tween::Scale(*base, s0, 0.1f));
    }
    // The actor is looked up again through the Ref because time has passed since the press. Input
    // comes back even if he has no mover or body to bounce.
    seq.InsertCallback(*this, 0.25f, [this, actor] {
        if (auto* a = actor.get()) {
            if (auto* m = a->waitFilmingMoverController.get())
                if (auto* b = m->GetRigidBody2D()) b->AddForce({0, 1000.0f});
            a->SwitchInputEnabled(true);
        }
        isSwitchedOn = true;
        pressing_ = false;
        if (auto* lift = scissorLift.get()) lift->SetActivated(true);
        if (auto* light = powerLight.get()) light->SetColor(powerOnLightColor);
        D::Info("L051: a lift is switched on");
    });
    seq.Insert(0.25f, tween::To(get, set, 0.05f, 0.3f));
    if (auto* b = button.get()) seq.Insert(0.25f, tween::LocalMoveY(*b, buttonAfterPressY, 0.3f).SetEase(engine::Ease::OutBack));
    seq.Insert(0.55f, tween::To(get, set, 0.0f, 0.1f));
    seq.SetTarget(*this);
}

// ---------------------------------------------------------------- the rope

void PhysicalLine::Start() {
    if (!BuildJoints()) {
        SetEnabled(false);
        return;
    }
    built_ = true;
}

// The count check also protects the division by numberOfJoints and the joints.front() call below.
bool PhysicalLine::BuildJoints() {
    auto *start = startPoint.get(), *end = endPoint.get();
    if (numberOfJoints < 1 || !lineJoint || !start || !end) {
        D::Err(gameObject().name() + " : a rope needs at least one segment, a segment template and both ends; it is not built");
        return false;
    }
    const engine::Vector3 s = start->transform().position();
    // Segments are spaced along x only, at the start's height. From x = 0 to 16 with 8 joints the
    // step is 2, giving 0, 2, ... 14; an end to the left gives a negative step.
    const float step = (end->transform().position().x - s.x) / static_cast<float>(numberOfJoints);
    joints.clear();
    for (int i = 0; i < numberOfJoints; ++i) {
        auto& segment = engine::Instantiate(*lineJoint, {s.x + i * step, s.y, s.z}, engine::Quaternion::identity());
        joints.emplace_back(&segment);
        segment.transform().SetParent(jointsHolder.get(), true);
    }
    auto bodyOf = [](engine::GameObject* go) { return go ? go->GetComponent<engine::Rigidbody2D>() : nullptr; };
    if (auto* hinge = start->gameObject().GetComponent<engine::HingeJoint2D>()) hinge->SetConnectedBody(bodyOf(joints.front().get()));
    // A second pass, because each hinge links to the next segment, which must already exist. With
    // 8 joints, 0 links to 1 and so on, and 7 links to the end body.
    for (int i = 0; i < numberOfJoints; ++i) {
        auto* hinge = joints[static_cast<size_t>(i)]->GetComponent<engine::HingeJoint2D>();
        if (!hinge) continue;
        hinge->SetConnectedAnchor({step, 0});
        hinge->SetConnectedBody(i + 1 < numberOfJoints ? bodyOf(joints[static_cast<size_t>(i) + 1].get()) : end);
    }
    if (auto* line = lineRenderer.get()) line->SetPositionCount(numberOfJoints);
    return true;
}

// Point i follows segment i, matching the count set in BuildJoints; a segment that is gone leaves
// its point where it last was.
void PhysicalLine::LateUpdate() {
    auto* line = lineRenderer.get();
    if (!built_ || !line) return;
    for (size_t i = 0; i < joints.size(); ++i)
        if (auto* j = joints[i].get()) line->SetPosition(static_cast<int>(i), j->transform().position());
}

}  // namespace Codes::Levels::L051::Container::ViewController
