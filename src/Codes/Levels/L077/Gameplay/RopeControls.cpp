/*
 * Moves the rope's knots from input through the model, and builds, draws and loads the hanging
 * rope. A move event changes only the model's knot height; the subscription to that height then
 * sets the pivot, so the model decides where a knot is. The rope is built at start, and its
 * segment list doubles as the sign that it stands: the line drawing and the clothes both wait for
 * a filled list. The clothes are then hinged on in a single pass.
 */
#include "Codes/Levels/L077/Gameplay/RopeControls.h"

#include <algorithm>
#include <cstdio>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Rope/HingedChain.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/physics/Rigidbody2D.h"

namespace Codes::Levels::L077::Gameplay {

namespace Rope = Common::Rope;
using MorvLib::Core::Logger::D;

void RopeController::Start() {
    auto* left = leftKnotPivot.get();
    auto* right = rightKnotPivot.get();
    if (!left || !right) {
        D::Err(gameObject().name() + ": the rope needs its leftKnotPivot and rightKnotPivot; the knots do not move");
        return;
    }
    initialLeftKnotY = left->localPosition().y;
    initialRightKnotY = right->localPosition().y;
    auto* model = Model();
    if (!model) return;
    // Seeded before the subscriptions, so the handlers start from the heights placed in the scene.
    model->SetKnotPositions(initialLeftKnotY, initialRightKnotY);
    MorvLib::MVCContainer::Listen<Container::Event::MoveRopeKnotEventArgs>(
        *this, [this](const Container::Event::MoveRopeKnotEventArgs& args) { OnMoveRopeKnot(args); });
    model->LeftKnotY.Subscribe(*this, [this](float y) { OnLeftKnotYChanged(y); });
    model->RightKnotY.Subscribe(*this, [this](float y) { OnRightKnotYChanged(y); });
}

void RopeController::OnMoveRopeKnot(const Container::Event::MoveRopeKnotEventArgs& args) {
    auto* model = Model();
    if (!model || !model->IsInRopeControl()) return;
    const bool left = model->StandLocation.Value() == EStandLocation::Left;
    auto& knot = left ? model->LeftKnotY : model->RightKnotY;
    // With a speed of 1 and a top of 9, a knot at 8.5 given deltaY 1 would reach 9.5 and is held
    // at 9; the next push gives 9 again, and the exact comparison below ends it without a write or
    // a log line. moveRopeMinY must not exceed moveRopeMaxY, or std::clamp is undefined.
    const float y = std::clamp(knot.Value() + args.deltaY * moveRopeSpeed, moveRopeMinY, moveRopeMaxY);
    if (y == knot.Value()) return;
    knot.SetValue(y);
    char text[64];
    std::snprintf(text, sizeof text, "L077: the %s knot goes to %g", left ? "left" : "right", static_cast<double>(y));
    D::Log(std::string(text));
}

void RopeController::OnLeftKnotYChanged(float y) {
    if (auto* t = leftKnotPivot.get()) {
        auto p = t->localPosition();
        t->SetLocalPosition({p.x, y, p.z});
    }
}

void RopeController::OnRightKnotYChanged(float y) {
    if (auto* t = rightKnotPivot.get()) {
        auto p = t->localPosition();
        t->SetLocalPosition({p.x, y, p.z});
    }
}

void HangingRopeController::Start() { BuildRopeSegments(); }

void HangingRopeController::BuildRopeSegments() {
    lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
    const std::string problem = Rope::CheckLinkCount(lineSegNumber, kLeastSegments, gameObject().name(), "lineSegNumber");
    // A refusal leaves segments empty, so IsBuilt stays false, and clears the line's points so
    // that none set in the scene are drawn.
    auto refuse = [this](const std::string& why) {
        D::Err(why);
        if (auto* line = lineRenderer.get()) line->SetPositionCount(0);
    };
    if (!problem.empty()) return refuse(problem);
    auto* start = startPoint.get();
    auto* end = endPoint.get();
    auto* startBody = start ? start->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    auto* endBody = end ? end->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!startBody || !endBody)
        return refuse(gameObject().name() + ": the rope needs a startPoint and an endPoint with a 2D rigid body each; the rope is not built");
    const int layer = Brinvale::Constants::NameToLayer(ropeLayerName);
    if (layer < 0) return refuse(gameObject().name() + ": ropeLayerName \"" + ropeLayerName + "\" names no layer; the rope is not built");
    Rope::ChainSettings settings;
    settings.count = lineSegNumber;
    settings.spacing = Rope::ChainSpacing::EndToEnd;
    settings.gravityScale = segRigidbodyGravity;
    settings.linearDrag = segRigidbodyLinearDrag;
    settings.colliderRadius = segColliderRadius;
    settings.layer = layer;
    segments = Rope::BuildHingedChain(transform(), start->localPosition(), end->localPosition(), startBody, settings);
    auto& last = *segments.back();
    auto& endHinge = last.AddComponent<engine::HingeJoint2D>();
    endHinge.SetConnectedBody(endBody);
    // Turned off before the anchor is set, so the joint keeps the end body's own origin as its
    // anchor.
    endHinge.SetAutoConfigureConnectedAnchor(false);
    endHinge.SetConnectedAnchor({0, 0});
    UpdateLinePositions();
}

void HangingRopeController::Update() {
    if (!segments.empty()) UpdateLinePositions();
}

void HangingRopeController::UpdateLinePositions() {
    if (auto* line = lineRenderer.get()) Rope::DrawChainLine(*line, startPoint.get(), segments, endPoint.get(), lineZ);
}

void ClothPegs::Update() {
    if (hung) return;
    auto* r = rope.get();
    if (!r || !r->IsBuilt()) return;
    // Set before the loop, so hanging is tried once and a missing hinge is not retried.
    hung = true;
    for (auto& ref : clothHinges) {
        auto* hinge = ref.get();
        if (!hinge) continue;
        const auto at = hinge->transform().position();
        engine::GameObject* nearest = nullptr;
        float best = 0.0f;
        for (auto* seg : r->Segments()) {
            const auto p = seg->transform().position();
            // Squared distance in x and y ranks segments as the real one would: offsets (3, 4)
            // give 25 and lose to (2, 2) with 8. The first segment is taken whatever best holds,
            // and a tie keeps the earlier one.
            const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
            if (!nearest || d < best) {
                nearest = seg;
                best = d;
            }
        }
        hinge->SetConnectedBody(nearest->GetComponent<engine::Rigidbody2D>());
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetConnectedAnchor({0, 0});
        // Switched on last, once body and anchor are set, so the hinge does not start pulling
        // towards an unset connection.
        hinge->SetEnabled(true);
    }
}

}  // namespace Codes::Levels::L077::Gameplay
