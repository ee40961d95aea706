#pragma once
// The throw-up stream at the end of the wine party: a row of parallel vertical lines hanging from
// the start point (Adam's mouth) down to the end point's height. Line i stands at world x
// start.x + i x lineDifferenceX and runs from (x, start.y, 0) to (x, end.y, 0), every frame from
// the first frame the object is active; the lines' holder is hidden until DropEndPoint, which
// shows it and lets the end point fall (dynamic, gravity scale 5).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Codes::Levels::L046 {

class ThrowUpLineControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(ThrowUpLineControl)
    // Scene data.
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Rigidbody2D> endPoint;
    engine::Ref<engine::Transform> linesHolder;
    float lineDifferenceX = 0.2f;
    // Filled at start: the line renderers under the holder, in hierarchy order.
    std::vector<engine::Ref<engine::LineRenderer>> lines;

    void DropEndPoint();
    void UpdateLines();

    void Start() override;
    void Update() override { UpdateLines(); }

private:
    bool started_ = false;
};

}  // namespace Codes::Levels::L046
