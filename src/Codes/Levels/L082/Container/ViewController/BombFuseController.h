#pragma once
// A fuse: a line whose points run from the lit end to the far end. ActivateFuse shows the spark
// and burns clampValue from where it is to 1 at burnAlongTheFuseSpeed units a second; each frame
// the line's "_Fill" is 1 - clampValue and the spark stands clampValue of the way along the
// polyline (constant speed over corners). When the burn ends the spark hides and the connected
// item is lit.
//
// A distance no segment holds logs "Out of index in BombFuseControl" and gives -1; the frame
// then places the spark on the last segment. Segments of no length are passed over, so two
// points at one place never divide by zero. A line of fewer than two points is warned about
// once and places no spark.
#include <vector>

#include "Codes/Levels/L082/Container/InStoryContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L082::Container::ViewController {

class FlammableBaseController;

class BombFuseController : public InStoryViewController {
public:
    ENGINE_TYPE_NAME(BombFuseController)

    // Scene data.
    engine::Ref<engine::Transform> sparkle;
    engine::Ref<FlammableBaseController> connectedFlammableObj;
    float burnAlongTheFuseSpeed = 5;
    float lengthToTilingRatio = 0.5f;
    // Run time.
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Vector3 clampPosition{0, 0, 0};
    float clampValue = 0;
    float fuseLength = 0;
    std::vector<float> cumulativeLengths;
    int pointCount = 0;

    void ActivateFuse();
    int FindSegmentIndex(float distance) const;
    void OnFuseBurntOut();

    void Start() override;
    void Update() override;
};

}  // namespace Codes::Levels::L082::Container::ViewController
