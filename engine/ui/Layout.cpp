/*
 * Measures and places UI rectangles. Enabled controllers register in a list held per engine, and a
 * hook after late update turns that list into the topmost rectangles to rebuild. Each rebuild runs
 * four walks in a fixed order: measure widths, set widths, measure heights, set heights. Measuring
 * goes from children to parents, because a parent's totals are built from its children; setting
 * goes from parents to children, because a child's space comes from its parent. The groups share
 * SetChildAlongAxis, which writes a rectangle only if it differs.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {

// Throughout these functions axis 0 is horizontal and axis 1 vertical.
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The controllers are held by Ref, so destroyed ones read empty and can be swept out. The roots
// are plain pointers, refilled at the start of each RebuildAll and not meant to be kept between
// frames.
struct LayoutState {
    std::vector<Ref<Component>> controllers;
    std::vector<RectTransform*> roots;  // reused every frame
    Engine::HookId hook = 0;
};

LayoutState* State() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    auto& state = engine->ModuleState<LayoutState>();
    // The stored id doubles as the "already added" flag, giving one hook per engine however many
    // controllers register.
    if (!state.hook) state.hook = engine->AddHook(FramePhase::AfterLateUpdate, [] { LayoutRebuilder::RebuildAll(); });
    return &state;
}

void Register(Component& c) {
    if (auto* s = State()) {
        // A component is listed once, even if it registers again.
        for (auto& r : s->controllers)
            if (r.get() == &c) return;
        s->controllers.emplace_back(&c);
    }
}

// Reads the module state directly rather than through State(), so that removing a controller does
// not install the hook. Entries whose component is gone are dropped on the way.
void Unregister(Component& c) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    auto& list = engine->ModuleState<LayoutState>().controllers;
    std::erase_if(list, [&](const Ref<Component>& r) { return !r || r.get() == &c; });
}

bool HasController(const GameObject& go) {
    for (Component* c : go.components())
        if (c->isActiveAndEnabled() && dynamic_cast<ILayoutController*>(c)) return true;
    return false;
}

bool IgnoresLayout(const GameObject& go) {
    for (Component* c : go.components())
        if (auto* e = dynamic_cast<LayoutElement*>(c); e && e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}

// Picks one value from all the layout elements on an object: the highest priority wins, and the
// largest value among equals. With 50 and 80 at priority 0 and 30 at priority 1 the result is 30.
template <class Getter>
float LayoutProperty(const RectTransform& rect, Getter get, float fallback) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (Component* c : rect.gameObject().components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e || !c->isActiveAndEnabled()) continue;
        float v = get(*e);
        // A negative value means the element has no say, and NaN fails the test too. Skipping
        // before the priority check lets a lower priority answer instead.
        if (!(v >= 0.0f)) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

// Children come first because a group adds up its children's sizes, and a nested group must have
// its own totals ready by then.
void CalculateInputs(RectTransform& rect, bool vertical) {
    for (Transform* child : rect.children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt && rt->gameObject().activeInHierarchy()) CalculateInputs(*rt, vertical);
    }
    for (Component* c : rect.gameObject().components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e || !c->isActiveAndEnabled()) continue;
        if (vertical) e->CalculateLayoutInputVertical();
        else e->CalculateLayoutInputHorizontal();
    }
}

void ApplyLayout(RectTransform& rect, bool vertical) {
    // Controllers that size their own object run in the first pass, the others in the second, so a
    // group places its children inside the rectangle's final size. Only then does the walk go down
    // to the children.
    for (int pass = 0; pass < 2; ++pass) {
        for (Component* c : rect.gameObject().components()) {
            auto* ctl = dynamic_cast<ILayoutController*>(c);
            if (!ctl || !c->isActiveAndEnabled() || ctl->isSelfController() != (pass == 0)) continue;
            if (vertical) ctl->SetLayoutVertical();
            else ctl->SetLayoutHorizontal();
        }
    }
    for (Transform* child : rect.children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt && rt->gameObject().activeInHierarchy()) ApplyLayout(*rt, vertical);
    }
}

}  // namespace

// ---------------------------------------------------------------- utility and rebuilds

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                                : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // An element asking for less than its minimum is raised to it: minimum 100 and preferred 60
    // give 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// The order matters: heights are measured after widths are set because they may depend on them, as
// in a grid whose column count comes from its width.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) return;
    CalculateInputs(rect, false);
    ApplyLayout(rect, false);
    CalculateInputs(rect, true);
    ApplyLayout(rect, true);
}

void LayoutRebuilder::RebuildAll() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    auto& state = engine->ModuleState<LayoutState>();
    std::erase_if(state.controllers, [](const Ref<Component>& r) { return !r; });
    state.roots.clear();
    for (auto& ref : state.controllers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* rt = dynamic_cast<RectTransform*>(&c->transform());
        if (!rt) continue;
        RectTransform* root = rt;
        // Climbs while each parent also has an active controller, so a chain of nested groups is
        // rebuilt once from its top. The first parent without one ends the climb, even if another
        // group sits higher up.
        for (Transform* p = rt->parent(); p; p = p->parent()) {
            auto* prt = dynamic_cast<RectTransform*>(p);
            if (!prt || !HasController(prt->gameObject())) break;
            root = prt;
        }
        // Several controllers often lead to the same root; listing it once avoids repeating the
        // whole rebuild.
        if (std::find(state.roots.begin(), state.roots.end(), root) == state.roots.end()) state.roots.push_back(root);
    }
    // Rebuilding may enable or disable controllers; work on the roots found now.
    for (size_t i = 0; i < state.roots.size(); ++i) ForceRebuildLayoutImmediate(*state.roots[i]);
}

// ---------------------------------------------------------------- LayoutGroup

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

// Measuring and placing both use this list, so they must see the same children in the same sibling
// order for totals and positions to agree.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !rt->gameObject().activeInHierarchy() || IgnoresLayout(rt->gameObject())) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::OnEnable() { Register(*this); }
void LayoutGroup::OnDisable() { Unregister(*this); }

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    total_[axis][0] = min;
    total_[axis][1] = preferred;
    total_[axis][2] = flexible;
}

// Reads the alignment as a cell of a three by three table, column from the remainder and row from
// the quotient. Value 5 gives 1.0 horizontally and 0.5 vertically.
float LayoutGroup::alignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// The required space is passed without padding, which is added here. With 200 available, 100
// required, padding of 10 on each side and alignment 0.5, the surplus is 80 and the start 10 + 40
// = 50. A negative surplus shifts the start back the same way, so centred content overflows both
// sides equally.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float available = rt ? At(rt->rect().size(), axis) : 0.0f;
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

// `pos` runs inward from the parent's left or top edge.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    using Edge = RectTransform::Edge;
    Edge edge = axis == 0 ? Edge::Left : Edge::Top;
    // Only touch the rectangle when something changes.
    Vector2 lo = child.anchorMin(), hi = child.anchorMax(), delta = child.sizeDelta();
    float anchor = axis == 0 ? 0.0f : 1.0f;
    float pivot = axis == 0 ? child.pivot().x : child.pivot().y;
    // The anchored position this placement should give. Vertical positions grow upwards while
    // `pos` grows downwards, hence the signs: pos 10, size 40 and pivot 0.5 give -10 - 20 = -30.
    float wantPos = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    Vector2 anchored = child.anchoredPosition();
    // Rebuilds run every frame, so an unchanged child is left untouched. The position gets a small
    // tolerance because it is computed; anchors and size must match exactly.
    bool same = At(lo, axis) == anchor && At(hi, axis) == anchor && At(delta, axis) == size &&
                std::fabs(At(anchored, axis) - wantPos) < 1e-4f;
    if (!same) child.SetInsetAndSizeFromParentEdge(edge, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, At(child.rect().size(), axis));
}

// ---------------------------------------------------------------- horizontal and vertical

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool control, bool expand,
                                                 float& min, float& preferred, float& flexible) const {
    if (!control) {
        // An uncontrolled child counts with its present size as both minimum and preferred, so the
        // group reserves room for it without resizing it.
        min = At(child.rect().size(), axis);
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives each child a share of at least 1 without lowering larger ones: shares
    // 0 and 3 become 1 and 3, splitting the surplus one to three.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    // True when the axis runs across the stacking direction, such as the width of a vertical
    // group. Across, the largest child decides the totals; along, the children add up.
    bool across = isVertical != (axis == 1);
    auto children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after every child, one too many. Three children of 50 with spacing
    // 10 and padding 20 give 200, less 10 is 190. An empty group must skip this or fall below its
    // padding.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = At(rt->rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = alignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    auto children = rectChildren();
    if (across) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            float required = std::clamp(inner, min, flexible > 0.0f ? size : std::max(min, preferred));
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float inCell = (required - At(child->rect().size(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float totalMin = axis == 0 ? minWidth() : minHeight();
    float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    float flexibleUnit = 0.0f;
    float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        // Surplus either moves the whole row by the alignment or, if some child is flexible, is
        // shared out by weight. GetStartOffset adds the padding itself, so it is taken off here.
        // Size 300, preferred 200 and total flexible 4 give 25 per unit.
        if (totalFlexible == 0.0f) pos = GetStartOffset(axis, totalPreferred - pad);
        else flexibleUnit = surplus / totalFlexible;
    }
    // How far every child grows from minimum to preferred. Totals of 100 and 200 in a size of 150
    // give 0.5, so a child with 20 and 60 gets 40. Below the total minimum it stays 0 and the
    // children overflow. Equal totals skip the division by zero.
    float lerp = 0.0f;
    if (totalMin != totalPreferred) lerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = min + (preferred - min) * lerp + flexible * flexibleUnit;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // An uncontrolled child keeps its size and is aligned within its cell: a child of 60
            // in a cell of 100 at alignment 0.5 moves by 20.
            float inCell = (childSize - At(child->rect().size(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + inCell);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children still follow
        // the computed spacing.
        pos += childSize + spacing;
    }
}

// ---------------------------------------------------------------- grid

int GridLayoutGroup::Columns(int count) const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    // Rounds up so that the last children still get a column: 7 children in 3 rows need 3 columns.
    if (constraint == Constraint::FixedRowCount)
        return std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0.0f;
    // A row has one spacing fewer than columns, so one is added before dividing: width 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing
    // a column on an exact fit.
    int fit = static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::max(1, fit);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = Columns(n);
    } else {
        // Without a fixed count the grid prefers a roughly square shape, 4 columns for 10
        // children, yet can shrink to the single column of its minimum.
        preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    auto width = [&](int columns) {
        return padding.horizontal() + cellSize.x * columns + spacing.x * static_cast<float>(columns - 1);
    };
    // The negative flexible size makes LayoutProperty pass over the grid, so it claims no share of
    // surplus space.
    SetTotals(0, width(minColumns), width(preferredColumns), -1.0f);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    // With no fixed count this reads the current width, so it relies on the horizontal pass having
    // been applied.
    int columns = Columns(n);
    int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    float height = padding.vertical() + cellSize.y * rows + spacing.y * static_cast<float>(std::max(0, rows - 1));
    SetTotals(1, height, height, -1.0f);
}

void GridLayoutGroup::SetCells(int axis) {
    auto children = rectChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = Columns(n);
    int rows = (n + columns - 1) / columns;
    // A single row that is not full is aligned by the columns it really uses: 2 children in 4
    // columns of 100 with spacing 10 count as 210 wide.
    int usedColumns = std::min(columns, n);
    float required = axis == 0 ? cellSize.x * usedColumns + spacing.x * (usedColumns - 1)
                               : cellSize.y * rows + spacing.y * (rows - 1);
    float start = GetStartOffset(axis, required);
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row: with 3 columns, child 5 lands in column 2 of row 1, both counted
        // from 0.
        int cell = axis == 0 ? i % columns : i / columns;
        float step = axis == 0 ? cellSize.x + spacing.x : cellSize.y + spacing.y;
        SetChildAlongAxis(*children[i], axis, start + step * static_cast<float>(cell), axis == 0 ? cellSize.x : cellSize.y);
    }
}

// ---------------------------------------------------------------- ContentSizeFitter

void ContentSizeFitter::OnEnable() { Register(*this); }
void ContentSizeFitter::OnDisable() { Unregister(*this); }

// Sizes the object from the layout elements on it, so a group on the same object must already be
// measured for this axis. The tolerance avoids rewriting an unchanged size each frame.
void ContentSizeFitter::Fit(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    float current = At(rt->rect().size(), axis);
    if (std::fabs(current - size) > 1e-4f)
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
