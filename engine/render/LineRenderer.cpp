/*
 * Turns a list of points into a ribbon of flat quads, one per segment, and draws them in a single
 * call. Points are first brought to world space, then measured, so that width follows the distance
 * travelled while colour follows the segment number. The vertices are already in world space when
 * they reach the context, so no object matrix is applied there. Drawing reuses mutable scratch
 * vectors, so one renderer must not be drawn from two threads at once.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The two starting points differ only in z, so the line shows nothing until points that differ in
// x or y are set.
LineRenderer::LineRenderer() : positions_{Vector3(0, 0, 0), Vector3(0, 0, 1)} {}

// A negative count is taken as zero and empties the line.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds (" +
                   std::to_string(positionCount()) + " positions)");
        return Vector3::zero();
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds (" +
                   std::to_string(positionCount()) + " positions)");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

// With widths 1 and 3 and a multiplier of 0.5, the middle (t = 0.5) is 2 * 0.5 = 1 wide.
float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth_, endWidth_, t) * widthMultiplier_; }

std::vector<Vector3> LineRenderer::WorldPositions() const {
    std::vector<Vector3> out;
    WorldPositionsInto(out);
    return out;
}

void LineRenderer::WorldPositionsInto(std::vector<Vector3>& out) const {
    if (useWorldSpace_) {
        out.assign(positions_.begin(), positions_.end());
        return;
    }
    out.clear();
    for (const Vector3& p : positions_) out.push_back(transform().TransformPoint(p));
}

Bounds LineRenderer::bounds() const {
    // A line without points gives an empty box at the object's position.
    if (positions_.empty()) return Bounds(transform().position(), Vector3::zero());
    auto world = [&](const Vector3& p) { return useWorldSpace_ ? p : transform().TransformPoint(p); };
    // Starts from the first point rather than the origin, which would otherwise stretch the box.
    // Absolute values below make negative widths grow the box too.
    Bounds b(world(positions_[0]), Vector3::zero());
    for (const Vector3& p : positions_) b.Encapsulate(world(p));
    b.Expand(std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * std::fabs(widthMultiplier_));
    return b;
}

Bounds LineRenderer::localBounds() const { return LocalBoundsFromWorld(bounds()); }

void LineRenderer::Draw(DrawContext& context) const {
    auto& points = scratchPoints_;  // kept between draws, like the vertices
    WorldPositionsInto(points);
    if (points.size() < 2) return;
    // Repeating the first point closes the line; doing it before measuring makes the closing
    // segment count in the length.
    if (loop_) points.push_back(points.front());
    auto& along = scratchAlong_;
    along.assign(points.size(), 0.0f);
    // Running distance to each point: (0,0), (3,0), (3,4) give 0, 3, 7, so the middle point takes
    // the width at 3/7.
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    float total = along.back();
    auto& verts = scratchVertices_;
    auto& indices = scratchIndices_;
    verts.clear();
    indices.clear();
    size_t segments = points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vector3 a = points[i], b = points[i + 1];
        Vector2 dir = ToVector2(b - a).normalized();
        // A segment with no extent in x and y has no side to widen towards. It is skipped, but
        // still counts in the segment number and any z length in the total.
        if (dir == Vector2::zero()) continue;
        Vector2 side = Vector2::Perpendicular(dir);
        float ta = total > 0 ? along[i] / total : 0.0f, tb = total > 0 ? along[i + 1] / total : 1.0f;
        // Colours step evenly by segment, whatever the lengths: of three segments, the middle one
        // runs from 1/3 to 2/3 of the gradient.
        float ca = static_cast<float>(i) / static_cast<float>(segments);
        float cb = static_cast<float>(i + 1) / static_cast<float>(segments);
        Color colA = Color::Lerp(startColor_, endColor_, ca), colB = Color::Lerp(startColor_, endColor_, cb);
        // Half the width goes to either side of the line, so a width of 2 reaches 1 unit each way.
        Vector3 offA = Vector3(side * (WidthAt(ta) * 0.5f)), offB = Vector3(side * (WidthAt(tb) * 0.5f));
        int base = static_cast<int>(verts.size());
        verts.push_back({a - offA, {ta, 0}, colA});
        verts.push_back({a + offA, {ta, 1}, colA});
        verts.push_back({b + offB, {tb, 1}, colB});
        verts.push_back({b - offB, {tb, 0}, colB});
        for (int k : {0, 1, 2, 2, 3, 0}) indices.push_back(base + k);
    }
    // Held in a local until the draw is done, because the state below keeps only raw pointers into
    // the material.
    auto material = DrawMaterial();
    if (!material) material = SpriteRenderer::DefaultMaterial();
    DrawState state = Graphics::StateOf(*material);
    state.alongLine = true;
    context.DrawTriangles(verts, indices, Matrix4x4::identity(), state);
}

}  // namespace engine
