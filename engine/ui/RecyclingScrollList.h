#pragma once
// A recycling list on a scroll view: it asks its data source how many cells there are, how
// long each is along the scroll axis and, only for the cells inside the viewport, which view
// shows each one. Views leaving the viewport are deactivated and kept for reuse; a view is
// asked of GetCellView(template), which hands out a kept view made from that template, or
// makes a new one under the content.
//
// Layout: cells follow one another from the content's start (top for a vertical list, left for
// a horizontal one) after paddingStart, `spacing` apart, stretched across the content (a view
// whose root has a plain transform, as template roots do, gets its origin at the cell's centre
// instead); the
// content's length becomes paddingStart + the cells + the spacings + paddingEnd. scrollPosition
// is the distance from the start to the viewport's start (0 to scrollSize()).
//
// The list follows its ScrollRect (on the same object unless set): every move of the content
// shows the cells now in view. The data source is a component implementing
// IScrollListDataSource; it is not called once it is gone.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Prefab;
class RectTransform;
class RecyclingScrollList;
class ScrollRect;

// The base of the views a list shows (put it, or a subclass, on the template's root).
class ScrollListCellView : public Component {
public:
    ENGINE_TYPE_NAME(ScrollListCellView)
    // The template's name, set when the list makes the view.
    std::string cellIdentifier;
    int dataIndex = -1;
    bool active = false;
    // Called by RefreshActiveCellViews.
    virtual void RefreshCellView() {}
};

class IScrollListDataSource {
public:
    virtual ~IScrollListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingScrollList& list) = 0;
    virtual float GetCellViewSize(RecyclingScrollList& list, int dataIndex) = 0;
    // The view for a cell, usually list.GetCellView(template) filled with the cell's data.
    virtual ScrollListCellView* GetCellView(RecyclingScrollList& list, int dataIndex) = 0;
};

class RecyclingScrollList : public Component {
public:
    ENGINE_TYPE_NAME(RecyclingScrollList)
    enum class ScrollDirection { Vertical, Horizontal };

    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    float spacing = 0.0f;
    float paddingStart = 0.0f;
    float paddingEnd = 0.0f;
    Ref<ScrollRect> scrollRect;

    IScrollListDataSource* dataSource() const { return dataSource_.get(); }
    void SetDataSource(IScrollListDataSource* source) { dataSource_ = source; }

    // A kept view of that template (activated), or a new one under the content; null (with an
    // error) when the template's root has no ScrollListCellView.
    ScrollListCellView* GetCellView(const Prefab& cellTemplate);

    // Asks the data source again for everything and scrolls to scrollPositionFactor (0 the
    // start, 1 the end) of the scroll size.
    void ReloadData(float scrollPositionFactor = 0.0f);
    // RefreshCellView on every view in use.
    void RefreshActiveCellViews();
    // Scrolls at once so that the point `cellOffset` (0 its start, 1 its end) of the cell lies
    // `scrollerOffset` (0 the start, 1 the end) into the viewport. With useSpacing the cell is
    // taken with the spacing on both sides, so an offset of 1 keeps one spacing after it.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f, bool useSpacing = true);

    int numberOfCells() const { return static_cast<int>(sizes_.size()); }
    // The first and last cell shown by a view; -1 when none is.
    int startDataIndex() const;
    int endDataIndex() const;
    float scrollPosition() const;
    void SetScrollPosition(float position);
    float scrollSize() const;
    float viewportSize() const;
    // Where a cell starts, from the content's start.
    float GetCellPosition(int dataIndex) const;
    const std::vector<Ref<ScrollListCellView>>& activeCellViews() const { return active_; }
    // Views made so far (used and kept).
    int createdCellViewCount() const { return created_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    RectTransform* ContentRect() const;
    void ShowVisible();
    void Recycle(ScrollListCellView& view);
    void PlaceContent(float length);

    Ref<IScrollListDataSource> dataSource_;
    std::vector<float> sizes_;
    std::vector<float> starts_;
    float contentLength_ = 0.0f;
    std::vector<Ref<ScrollListCellView>> active_;
    std::vector<Ref<ScrollListCellView>> kept_;
    int created_ = 0;
    bool showing_ = false;
    Ref<ScrollRect> boundTo_;
};

}  // namespace engine
