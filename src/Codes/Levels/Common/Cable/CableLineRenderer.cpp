/*
 * Reads the end points' positions, then fills the line renderer with either a Bézier curve or a
 * catenary. The catenary needs a scale that has no closed formula, so it is bracketed in fixed
 * steps and narrowed by halving before any vertex is written. A failed check or search logs and
 * returns early, leaving the renderer's earlier vertices in place.
 */
#include "Codes/Levels/Common/Cable/CableLineRenderer.h"

#include <cmath>
#include <utility>

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::Cable {

using MorvLib::Core::Logger::D;

void CableLineRenderer::SetLine() {
    if (!startPointTransform || !endPointTransform || !lineRenderer) {
        D::Err("CableLineRenderer on '" + gameObject().name() + "' needs its line renderer and both end points");
        return;
    }
    cachedStartPoint = startPointTransform->position();
    cachedEndPoint = endPointTransform->position();
    if (type == CurveType::Catenary) {
        // The catenary needs its left end first: a negative width would make the sinh in
        // IsScaleTooLarge negative, and every positive scale would pass.
        if (cachedStartPoint.x > cachedEndPoint.x) std::swap(cachedStartPoint, cachedEndPoint);
        DrawCatenary();
    } else if (type == CurveType::Quadratic) {
        if (!controlPointTransform) {
            D::Err("CableLineRenderer on '" + gameObject().name() + "' needs its control point for a quadratic cable");
            return;
        }
        cachedControlPoint = controlPointTransform->position();
        DrawQuadraticCurve();
    }
}

void CableLineRenderer::DrawQuadraticCurve() {
    const int n = linePositionCount;
    lineRenderer->SetPositionCount(n);
    const engine::Vector3 p0 = cachedStartPoint, c = cachedControlPoint, p1 = cachedEndPoint;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1.0f - t;
        lineRenderer->SetPosition(i, p0 * (u * u) + c * (2.0f * t * u) + p1 * (t * t));
    }
}

// True when a catenary of scale s spanning w is shorter than the cable needs, c being half of the
// length left after the height difference. The value falls towards w / 2 as s grows, so the answer
// changes from false to true once, which both searches rely on.
bool CableLineRenderer::IsScaleTooLarge(float c, float s, float w) {
    const float value = s * static_cast<float>(std::sinh(static_cast<double>(w) / (2.0 * static_cast<double>(s))));
    return value < c;  // false for a not-a-number value (a scale of 0)
}

void CableLineRenderer::DrawCatenary() {
    const engine::Vector3 p0 = cachedStartPoint, p1 = cachedEndPoint;
    const float L = length;
    const int n = linePositionCount;
    const float d = engine::Vector3::Distance(p0, p1);
    if (L < d) {
        D::Err("Cable length must be greater than the distance between the points: " + engine::ToText(d));
        return;
    }
    const float w = p1.x - p0.x;
    const float v = p1.y - p0.y;
    // Handled apart because the general formula would divide by tanh(0).
    if (w == 0.0f) {
        // The ends hang one above the other: the cable drops straight between them.
        lineRenderer->SetPositionCount(n);
        for (int i = 0; i < n; ++i) {
            const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            lineRenderer->SetPosition(i, {p0.x, p0.y + v * t, 0.0f});
        }
        return;
    }
    // The root is real and positive here: L is at least the distance, which exceeds the height
    // difference when w is not 0.
    const float c = std::sqrt(L * L - v * v) / 2.0f;
    float s = 0.0f;
    bool found = false;
    // Starts at s = 0, which is never accepted, so the bracket below begins at 0 or more. For
    // level ends 4 apart and a length of 6, c is 3: s = 1 gives 3.63 (false) and s = 2 gives 2.35
    // (true). With the default step and limit, the largest scale tried is 49.
    for (int i = 0; i < iterationLimit; ++i) {
        if (IsScaleTooLarge(c, s, w)) {
            found = true;
            break;
        }
        s += scaleStepValue;
    }
    if (!found) {
        D::Err("Iteration limit reached in numerical integration. Aborting...");
        return;
    }
    // The answer lies between the last rejected scale and the first accepted one. In the example,
    // 1 to 2 is halved seven times, to a width of about 0.008, before it fits the default
    // precision of 0.01.
    float low = s - scaleStepValue, high = s, a = 0.0f;
    found = false;
    for (int i = 0; i < iterationLimit; ++i) {
        const float mid = (low + high) / 2.0f;
        if (high - low <= scalePrecision) {
            a = mid;
            found = true;
            break;
        }
        if (IsScaleTooLarge(c, mid, w)) {
            high = mid;
        } else {
            low = mid;
        }
    }
    if (!found) {
        D::Err("Iteration limit reached in binary search. Aborting...");
        return;
    }
    lastScale_ = a;
    // The x of the lowest point of the full curve. Level ends give log(1) = 0, hence the midpoint;
    // a higher right end moves it left.
    const float x0 = (p0.x + p1.x - a * std::log((L + v) / (L - v))) / 2.0f;
    // Shifts the curve vertically to meet the ends; its lowest point is at y0 + a, not y0.
    const float y0 =
        (p0.y + p1.y - L / static_cast<float>(std::tanh(static_cast<double>(w) / (2.0 * static_cast<double>(a))))) / 2.0f;
    lineRenderer->SetPositionCount(n);
    if (n < 1) return;
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the first and last vertices at the two ends' x, unlike the
        // quadratic sampling.
        const float x = n > 1 ? p0.x + w * static_cast<float>(i) / static_cast<float>(n - 1) : p0.x;
        const float y = y0 + a * static_cast<float>(std::cosh(static_cast<double>((x - x0) / a)));
        lineRenderer->SetPosition(i, {x, y, 0.0f});
    }
}

}  // namespace Codes::Levels::Common::Cable
