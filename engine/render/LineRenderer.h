#pragma once
// Line renderers: a polyline with a width and colour running from start to end, optionally
// closed, with points in world space or in the object's space.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME(LineRenderer)
    LineRenderer();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last points.
    void SetPositionCount(int count);
    // Out-of-range indices log an error (reads give the origin).
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    // The width at a fraction (0 start, 1 end) of the line's length.
    float WidthAt(float t) const;

    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& c) { endColor_ = c; }

    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

    // The points in world space (taken through the transform unless useWorldSpace).
    std::vector<Vector3> WorldPositions() const;
    // The box around the world points, grown by half the widest width.
    Bounds bounds() const override;
    Bounds localBounds() const override;
    void Draw(DrawContext& context) const override;

private:
    std::vector<Vector3> positions_;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    bool loop_ = false;
    bool useWorldSpace_ = true;
    // The world points into `out` (its capacity kept).
    void WorldPositionsInto(std::vector<Vector3>& out) const;
    mutable std::vector<Vector3> scratchPoints_;
    mutable std::vector<float> scratchAlong_;
    mutable std::vector<RasterVertex> scratchVertices_;
    mutable std::vector<int> scratchIndices_;
};

}  // namespace engine
