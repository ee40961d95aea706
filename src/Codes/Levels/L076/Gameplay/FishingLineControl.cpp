/*
 * Builds a hinged chain of bodies once at start and from then on only reads where physics has put
 * the links, to draw the line and turn the hook. The one thing it moves in the chain is the start
 * point, which pulls the links after it. An empty lineSegments marks a line that was not built,
 * and Update then does nothing.
 */
#include "Codes/Levels/L076/Gameplay/FishingLineControl.h"

#include <cmath>
#include <numbers>

#include "Codes/Levels/Common/Rope/HingedChain.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Codes::Levels::L076::Gameplay {

namespace Rope = Common::Rope;
using MorvLib::Core::Logger::D;

void FishingLineControl::Start() {
    lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
    const std::string problem = Rope::CheckLinkCount(fishLineSegNumber, LeastSegmentCount(), gameObject().name(), "fishLineSegNumber");
    if (!problem.empty()) {
        D::Err(problem);
        // With no positions the renderer has no points left to draw from the scene's own set-up.
        if (auto* line = lineRenderer.get()) line->SetPositionCount(0);
        return;
    }
    auto* start = startPoint.get();
    auto* end = endPoint.get();
    if (!start || !end) {
        D::Err(gameObject().name() + ": the fishing line needs its startPoint and endPoint; the line is not built");
        if (auto* line = lineRenderer.get()) line->SetPositionCount(0);
        return;
    }
    Rope::ChainSettings settings;
    settings.count = fishLineSegNumber;
    settings.spacing = Rope::ChainSpacing::Inside;
    settings.gravityScale = segRigidbodyGravity;
    settings.linearDrag = segRigidbodyLinearDrag;
    lineSegments = Rope::BuildHingedChain(transform(), start->localPosition(), end->localPosition(),
                                          start->gameObject().GetComponent<engine::Rigidbody2D>(), settings);
    // The count check above guarantees at least one link, so back() is valid.
    auto* lastBody = lineSegments.back()->GetComponent<engine::Rigidbody2D>();
    if (auto* endJoint = end->gameObject().GetComponent<engine::HingeJoint2D>()) endJoint->SetConnectedBody(lastBody);
    if (auto* h = hook.get()) {
        // The hook keeps its local rather than its world placement on reparenting, and the next
        // line puts it on the link's origin.
        h->SetParent(&lineSegments.back()->transform(), false);
        h->SetLocalPosition({0, 0, 0});
    }
}

void FishingLineControl::Update() {
    if (lineSegments.empty()) return;
    DrawLine();
    if (followFishingRodTip) {
        if (auto* tip = fishingRodTip.get()) {
            if (auto* start = startPoint.get()) start->SetPosition(tip->position());
        }
    }
    AlignHook();
}

void FishingLineControl::DrawLine() {
    // Without a rod tip the last known depth stays in use, 0 if there never was one.
    if (auto* tip = fishingRodTip.get()) lineDepth = tip->position().z;
    auto* line = lineRenderer.get();
    if (!line) return;
    Rope::DrawChainLine(*line, drawStartSeg ? startPoint.get() : nullptr, lineSegments, nullptr, lineDepth);
}

void FishingLineControl::AlignHook() {
    auto* h = hook.get();
    // The size test also keeps size() - 2 below from wrapping round, as the size is unsigned.
    if (!h || lineSegments.size() < 2) return;
    const engine::Vector3 last = lineSegments[lineSegments.size() - 1]->transform().position();
    const engine::Vector3 before = lineSegments[lineSegments.size() - 2]->transform().position();
    const float dx = before.x - last.x, dy = before.y - last.y;
    // Two links on the same spot give no direction, so the hook keeps its last angle instead of
    // snapping to 0.
    if (dx == 0 && dy == 0) return;
    // The up axis (0, 1) turned by a about z points at (-sin a, cos a).
    const float angle = std::atan2(-dx, dy) * 180.0f / std::numbers::pi_v<float>;
    // A previous link straight above gives 0 degrees; one straight to the right (dx = 1, dy = 0)
    // gives -90, which turns the up axis to the right.
    h->SetEulerAngles({0, 0, angle});
}

}  // namespace Codes::Levels::L076::Gameplay
