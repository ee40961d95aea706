/*
 * Works out UI rectangles from anchors, pivot and size, going up through the parents on each query
 * with nothing cached. Setters that alter the shape go through ChangeShape, which notes the
 * anchored positions of the subtree, applies the change and writes them back as new local
 * positions. The offset, size and edge helpers reduce to a new size and anchored position.
 */
#include "engine/scene/RectTransform.h"

#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// A child that is no rect transform ends the walk on its branch. Rect transforms below it see a
// zero-sized parent, so a change above can't shift their anchor reference.
void CollectShapes(RectTransform& rt, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    out.emplace_back(&rt, rt.anchoredPosition());
    for (Transform* child : rt.children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) CollectShapes(*r, out);
}
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// The places of the shapes a change of shape keeps, on one list kept between changes (main
// thread): a change made while children are put back (a layout answering a move) adds its own
// above them and takes them off again.
namespace {
std::vector<std::pair<RectTransform*, Vector2>>& KeptShapes() {
    static std::vector<std::pair<RectTransform*, Vector2>> kept;
    return kept;
}
}  // namespace

template <class F>
void RectTransform::ChangeShape(F&& change) {
    auto& kept = KeptShapes();
    const size_t from = kept.size();
    // Must run before the change, since anchored positions are computed from the current shape.
    // Example on x: the parent is 200 wide, pivots are 0.5, anchors 0.5 and the anchored position
    // 10, so local is 10. Moving anchorMin to 0 puts the reference at -50, and local becomes -40.
    CollectShapes(*this, kept);
    const size_t to = kept.size();
    change();
    for (size_t i = from; i < to; ++i) {
        const auto [rt, pos] = kept[i];  // a copy: the list may grow meanwhile
        rt->SetAnchoredPosition(pos);
    }
    // Cuts back to `from`, not to zero, because an outer change may still be going through its
    // entries below.
    kept.resize(from);
}

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parent()); }

Vector2 RectTransform::ParentSize() const {
    if (RectTransform* p = parentRectTransform()) return p->rect().size();
    return Vector2::zero();
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRectTransform();
    Rect parentRect = p ? p->rect() : Rect();
    // Unclamped, so anchors and pivots outside 0 to 1 count in full. Anchors 0 and 1 with pivot
    // 0.25 give 0.25, which is -50 in a parent reaching from -100 to 100.
    Vector2 anchor(Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                   Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y));
    return parentRect.min() + parentRect.size() * anchor;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    ChangeShape([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    ChangeShape([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(const Vector2& v) {
    ChangeShape([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    ChangeShape([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::anchoredPosition() const { return ToVector2(localPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    Vector2 local = AnchorReference() + p;
    SetLocalPosition(Vector3(local.x, local.y, localPosition().z));
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
    Vector2 local = AnchorReference() + Vector2(p.x, p.y);
    SetLocalPosition(Vector3(local.x, local.y, p.z));
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2::one() - pivot_); }

// Moves the lower-left corner and holds the upper-right one. With size 100, pivot 0.5 and position
// 0, going from -50 to -30 gives size 80 and position 10, so the far side stays at 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 offset = v - offsetMin();
    Vector2 newSize = sizeDelta_ - offset;
    Vector2 newPos = anchoredPosition() + offset * (Vector2::one() - pivot_);
    SetSizeDelta(newSize);
    SetAnchoredPosition(newPos);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 offset = v - offsetMax();
    Vector2 newSize = sizeDelta_ + offset;
    Vector2 newPos = anchoredPosition() + offset * pivot_;
    SetSizeDelta(newSize);
    SetAnchoredPosition(newPos);
}

// The anchors' share of the parent plus sizeDelta: a parent 200 wide, anchors 0 and 1 and
// sizeDelta -20 give 180, from -90 to 90 with a centred pivot.
Rect RectTransform::rect() const {
    Vector2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = axis == Axis::Horizontal ? 0 : 1;
    Vector2 delta = sizeDelta_;
    // Solves rect() for sizeDelta: for 130 in a parent 200 wide with anchors 0.25 and 0.75, it is
    // 130 - 100 = 30.
    At(delta, a) = size - At(ParentSize(), a) * (At(anchorMax_, a) - At(anchorMin_, a));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchorValue = end ? 1.0f : 0.0f;
    Vector2 lo = anchorMin_, hi = anchorMax_, delta = sizeDelta_;
    At(lo, a) = anchorValue;
    At(hi, a) = anchorValue;
    At(delta, a) = size;
    // One change for all three fields, so the subtree is put back once. With both anchors on the
    // edge, sizeDelta is the whole length.
    ChangeShape([&] {
        anchorMin_ = lo;
        anchorMax_ = hi;
        sizeDelta_ = delta;
    });
    Vector2 pos = anchoredPosition();
    // The pivot's distance from the edge, negative at the top and right. Inset 10, size 50 and
    // pivot 0.5 give 35 from the left or -35 from the right. The other axis keeps its position.
    At(pos, a) = end ? -inset - size * (1.0f - At(pivot_, a)) : inset + size * At(pivot_, a);
    SetAnchoredPosition(pos);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = TransformPoint(c);
    return corners;
}

}  // namespace engine
