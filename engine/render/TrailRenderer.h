#pragma once
// Trail renderers: while emitting, the object's world position is recorded once per frame (in
// the AfterLateUpdate phase, after every move of the frame) whenever it lies at least
// minVertexDistance from the last recorded point. Each point lives `time` seconds of scaled
// game time and then drops off; along its life its width goes from startWidth to endWidth
// and its colour from startColor to endColor (by default white fading to clear). Switched off
// (emitting false, or the component disabled), nothing is added and what is there ages on.
// The points are the trail's state (headless runs read them); they draw as a strip like a
// line renderer's.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME(TrailRenderer)
    TrailRenderer();

    // Seconds a point lives (0 or more).
    float time() const { return time_; }
    void SetTime(float seconds);
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance);
    bool emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& c) { endColor_ = c; }

    // The recorded points in world space, the oldest first.
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Out-of-range indices log an error and give the origin.
    Vector3 GetPosition(int index) const;
    // Fills `out` (cleared first) with the points; returns their count.
    int GetPositions(std::vector<Vector3>& out) const;
    // Seconds the point has lived.
    float AgeOf(int index) const;
    // Forgets every point.
    void Clear() { points_.clear(); }

    // The box around the points, grown by half the widest width.
    Bounds bounds() const override;
    Bounds localBounds() const override;
    void Draw(DrawContext& context) const override;

    void OnEnable() override;
    void OnDestroy() override;

    // The per-frame step: drops expired points, then records the position when emitting.
    void Step(double now);

private:
    void Unregister();

    struct Point {
        Vector3 position;
        double born = 0;
    };
    std::vector<Point> points_;
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color(1, 1, 1, 0);
    bool registered_ = false;
    double lastStep_ = 0;
    mutable std::vector<RasterVertex> scratchVertices_;
    mutable std::vector<int> scratchIndices_;
};

}  // namespace engine
