#pragma once
// Automatic layout of UI rectangles: layout groups place and size their children, content
// size fitters size their own rectangle, and layout elements say how large things want to be.
//
// Sizes. Each rectangle has a minimum, a preferred and a flexible size per axis, taken from the
// ILayoutElement components on its object (UIText, Image, RawImage, layout groups,
// LayoutElement): the highest layoutPriority that gives a value (>= 0) wins, ties by the larger
// value; LayoutElement has priority 1, the others 0. Preferred is at least minimum.
//
// Groups. A horizontal or vertical group lays its active children (those not ignoring layout)
// in a row or column from its padding's start, `spacing` apart. When it controls the children's
// size on an axis, a child gets its minimum, grows towards its preferred size as room allows,
// and shares what is left over by its flexible size (force-expand counts every child as
// flexible 1); otherwise a child keeps its size. childAlignment places the block (or, across
// the axis, each child) within the padding. A grid lays fixed-size cells in rows from the top
// left, as many columns as fit the width (or a fixed count of columns or rows).
//
// Fitters set their rectangle's size to its minimum or preferred size.
//
// When: every frame after the components' LateUpdate (the AfterLateUpdate phase), on
// Canvas::ForceUpdateCanvases(), and on LayoutRebuilder::ForceRebuildLayoutImmediate(rect).
// Sizes are worked out from the children up and applied from the top down: widths first, then
// heights (so wrapped text knows its width).
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // A negative value gives nothing.
    virtual float minWidth() const { return 0.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return 0.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers (fitters) size their own rectangle; they run before the groups on their object.
    virtual bool isSelfController() const { return false; }
};

// Overrides the sizes of its object, or takes it out of its parent's layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    ENGINE_TYPE_NAME(LayoutElement)
    bool ignoreLayout = false;
    float minWidthValue = -1.0f, preferredWidthValue = -1.0f, flexibleWidthValue = -1.0f;
    float minHeightValue = -1.0f, preferredHeightValue = -1.0f, flexibleHeightValue = -1.0f;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return total_[0][0]; }
    float preferredWidth() const override { return total_[0][1]; }
    float flexibleWidth() const override { return total_[0][2]; }
    float minHeight() const override { return total_[1][0]; }
    float preferredHeight() const override { return total_[1][1]; }
    float flexibleHeight() const override { return total_[1][2]; }

    RectTransform* rectTransform() const;
    // The children it lays out: active, with a rect transform, not ignoring layout.
    std::vector<RectTransform*> rectChildren() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float alignmentOnAxis(int axis) const;
    // Anchors the child to the top-left corner and places it `pos` from that edge, `size` long.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    void SetTotals(int axis, float min, float preferred, float flexible);

private:
    float total_[2][3] = {{0, 0, 0}, {0, 0, 0}};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                    float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_TYPE_NAME(HorizontalLayoutGroup)
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_TYPE_NAME(VerticalLayoutGroup)
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    ENGINE_TYPE_NAME(GridLayoutGroup)
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    int Columns(int childCount) const;
    void SetCells(int axis);
};

class ContentSizeFitter : public Component, public ILayoutController {
public:
    ENGINE_TYPE_NAME(ContentSizeFitter)
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool isSelfController() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

struct LayoutRebuilder {
    // Works out and applies the layout of `rect` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Rebuilds every active layout root of the running engine (what the frame does).
    static void RebuildAll();
};

}  // namespace engine
