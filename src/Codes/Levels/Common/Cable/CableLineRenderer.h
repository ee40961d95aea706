#pragma once
// CableLineRenderer: a cable hanging between two scene points, drawn with a line renderer,
// either as a quadratic Bézier curve bent towards a control point or as a catenary of a given
// length whose scale is found by a coarse search and then a binary search. The vertices are
// computed at start and at every SetLine; moving ends are not followed by themselves.
//
// The quadratic curve samples t = i / n, so its last vertex lies at t = (n − 1) / n, just short
// of the end point, as the scenes' cables were laid out with. A catenary whose ends share the
// same x is drawn as the straight drop between them; one with fewer than two vertices gets its
// one vertex at the left end.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Cable {

class CableLineRenderer : public engine::Component {
public:
    ENGINE_TYPE_NAME(CableLineRenderer)
    enum class CurveType { Quadratic = 0, Catenary = 1 };

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Transform> startPointTransform;
    engine::Ref<engine::Transform> endPointTransform;
    engine::Ref<engine::Transform> controlPointTransform;
    CurveType type = CurveType::Quadratic;
    int linePositionCount = 200;
    float length = 0.0f;
    bool enableScaleCalcParams = false;
    float scalePrecision = 0.01f;
    float scaleStepValue = 1.0f;
    int iterationLimit = 50;

    void Start() override { SetLine(); }
    void SetLine();

    // The catenary's scale found by the last successful catenary.
    float lastScale() const { return lastScale_; }

private:
    void DrawQuadraticCurve();
    void DrawCatenary();
    static bool IsScaleTooLarge(float c, float s, float w);

    engine::Vector3 cachedStartPoint;
    engine::Vector3 cachedEndPoint;
    engine::Vector3 cachedControlPoint;
    float lastScale_ = 0.0f;
};

}  // namespace Codes::Levels::Common::Cable
