#pragma once
// The fishing line: a chain of fishLineSegNumber small bodies hinged one to the next, hung
// between startPoint (which follows the rod tip) and endPoint, with the hook on its last link,
// drawn every frame by the line renderer through the links (see Common/Rope/HingedChain.h).
//
// At start the links are laid strictly between the two points ((i + 1) / (N + 1) of the way),
// link 0 pinned to the start point's origin, the end point's hinge joined to the last link, and
// the hook made a child of the last link at its origin. A count the line cannot be built with (no
// link, or fewer than two with a hook, which turns along the last two) is an error line naming
// the line and the count, and no line is built or drawn.
//
// Every frame: the line is drawn (at the rod tip's depth, the start point first with
// drawStartSeg), then the start point goes to the rod tip (followFishingRodTip), then the hook's
// up axis points from the last link towards the one before it.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L076::Gameplay {

class FishingLineControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(FishingLineControl)

    // Scene data.
    engine::Ref<engine::Transform> fishingRodTip;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    engine::Ref<engine::Transform> hook;
    bool drawStartSeg = false;
    bool followFishingRodTip = true;
    int fishLineSegNumber = 10;
    float segRigidbodyLinearDrag = 0.0f;
    float segRigidbodyGravity = 5.0f;
    // Run time.
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::GameObject*> lineSegments;
    float lineDepth = 0.0f;

    // The least link count of this line: 1, or 2 with a hook.
    int LeastSegmentCount() const { return hook ? 2 : 1; }
    bool isBuilt() const { return !lineSegments.empty(); }

    void Start() override;
    void Update() override;

private:
    void DrawLine();
    void AlignHook();
};

}  // namespace Codes::Levels::L076::Gameplay
