/*
 * Keeps a list of timed world positions for each trail and draws it as a strip of quads. The first
 * enable puts a trail on a per-engine list, whose single hook calls Step on the listed trails with
 * one shared time. Step drops old points and may add one; ages, bounds and drawing read the points
 * and step time it left. A disabled trail stays listed, so its points go on ageing.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The trails of one engine (from their first enable until destroyed), stepped in the AfterLateUpdate phase after the camera
// brains (order 0), so they record where everything ended the frame.
struct TrailSystem {
    std::vector<TrailRenderer*> trails;
    bool hooked = false;
    bool updating = false;
    bool holes = false;

    void Add(Engine& engine, TrailRenderer* trail) {
        if (!hooked) {
            hooked = true;
            engine.AddHook(FramePhase::AfterLateUpdate, [this] { Run(); }, 100);
        }
        trails.push_back(trail);
    }
    // During a pass the slot is only set to null, since erasing would shift the elements Run is
    // indexing; Run erases it at its end.
    void Remove(TrailRenderer* trail) {
        for (auto& t : trails)
            if (t == trail) {
                t = nullptr;
                holes = true;
            }
        if (!updating) Compact();
    }
    void Compact() {
        if (!holes) return;
        std::erase(trails, nullptr);
        holes = false;
    }
    void Run() {
        updating = true;
        double now = Time::timeAsDouble();
        // The count is fixed before the loop, so a trail added during the pass is first stepped
        // next frame. Indexing stays valid even if that addition moves the array.
        size_t count = trails.size();
        for (size_t i = 0; i < count; ++i)
            if (TrailRenderer* trail = trails[i]) {
                try {
                    trail->Step(now);
                } catch (const std::exception& e) {
                    Log::Exception(e.what());
                }
            }
        updating = false;
        Compact();
    }
};

}  // namespace

TrailRenderer::TrailRenderer() = default;

void TrailRenderer::SetTime(float seconds) { time_ = std::max(seconds, 0.0f); }

void TrailRenderer::SetMinVertexDistance(float distance) { minVertexDistance_ = std::max(distance, 0.0f); }

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("TrailRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds (" +
                   std::to_string(positionCount()) + " positions)");
        return Vector3::zero();
    }
    return points_[static_cast<size_t>(index)].position;
}

int TrailRenderer::GetPositions(std::vector<Vector3>& out) const {
    out.clear();
    for (const Point& p : points_) out.push_back(p.position);
    return positionCount();
}

float TrailRenderer::AgeOf(int index) const {
    if (index < 0 || index >= positionCount()) return 0.0f;
    return static_cast<float>(lastStep_ - points_[static_cast<size_t>(index)].born);
}

void TrailRenderer::OnEnable() {
    Engine* engine = Engine::CurrentOrNull();
    // Enabling again must not list the trail twice, or it would be stepped twice a frame.
    if (!engine || registered_) return;
    engine->ModuleState<TrailSystem>().Add(*engine, this);
    registered_ = true;
}

void TrailRenderer::Unregister() {
    if (!registered_) return;
    if (Engine* engine = Engine::CurrentOrNull()) engine->ModuleState<TrailSystem>().Remove(this);
    registered_ = false;
}

void TrailRenderer::OnDestroy() { Unregister(); }

// Points are stored in order of birth, so the expired ones form a prefix that ends at the first
// living point. With time 5 and now 12, a point born at 6.5 (age 5.5) goes and one born at 8
// stays.
void TrailRenderer::Step(double now) {
    lastStep_ = now;
    // Expired: lived `time` seconds (within the engine's time tolerance).
    auto alive = std::find_if(points_.begin(), points_.end(),
                              [&](const Point& p) { return now - p.born < static_cast<double>(time_) - Time::kTolerance; });
    points_.erase(points_.begin(), alive);
    if (!emitting_ || time_ <= 0.0f || !isActiveAndEnabled()) return;
    Vector3 here = transform().position();
    // Distance is taken from the last recorded point, so slow movement adds up: at 0.04 a frame
    // and a minimum of 0.1, the third frame (0.12) records. A minimum of 0 records even at rest.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_)
        points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Bounds(transform().position(), Vector3::zero());
    Bounds b(points_[0].position, Vector3::zero());
    for (const Point& p : points_) b.Encapsulate(p.position);
    b.Expand(std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * std::fabs(widthMultiplier_));
    return b;
}

Bounds TrailRenderer::localBounds() const { return LocalBoundsFromWorld(bounds()); }

void TrailRenderer::Draw(DrawContext& context) const {
    if (points_.size() < 2 || time_ <= 0.0f) return;
    auto& verts = scratchVertices_;
    auto& indices = scratchIndices_;
    verts.clear();
    indices.clear();
    // Gives 0 for a fresh point and 1 at the end of its life: age 2 of 5 is 0.4. The clamp covers
    // a time shortened since the last step.
    auto life = [&](const Point& p) { return std::clamp(static_cast<float>((lastStep_ - p.born) / time_), 0.0f, 1.0f); };
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Point& from = points_[i];
        const Point& to = points_[i + 1];
        Vector2 dir = ToVector2(to.position - from.position).normalized();
        // The direction uses x and y only; a segment with no movement there has no side to widen
        // towards and is left out.
        if (dir == Vector2::zero()) continue;
        Vector2 side = Vector2::Perpendicular(dir);
        float ta = life(from), tb = life(to);
        auto width = [&](float t) { return Mathf::Lerp(startWidth_, endWidth_, t) * widthMultiplier_ * 0.5f; };
        Color colA = Color::Lerp(startColor_, endColor_, ta), colB = Color::Lerp(startColor_, endColor_, tb);
        Vector3 offA(side * width(ta)), offB(side * width(tb));
        int base = static_cast<int>(verts.size());
        // The texture coordinate runs by point number, not length: with 5 points the first
        // segment, at the oldest end, spans 0 to 0.25.
        float ua = static_cast<float>(i) / static_cast<float>(points_.size() - 1);
        float ub = static_cast<float>(i + 1) / static_cast<float>(points_.size() - 1);
        verts.push_back({from.position - offA, {ua, 0}, colA});
        verts.push_back({from.position + offA, {ua, 1}, colA});
        verts.push_back({to.position + offB, {ub, 1}, colB});
        verts.push_back({to.position - offB, {ub, 0}, colB});
        // Two triangles over the segment's own four corners: base 4 gives 4 5 6 and 6 7 4.
        for (int k : {0, 1, 2, 2, 3, 0}) indices.push_back(base + k);
    }
    auto material = DrawMaterial();
    if (!material) material = SpriteRenderer::DefaultMaterial();
    context.DrawTriangles(verts, indices, Matrix4x4::identity(), Graphics::StateOf(*material));
}

}  // namespace engine
