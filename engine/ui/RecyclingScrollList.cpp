/*
 * Shows a long list using views only for the cells that overlap the viewport. ReloadData asks the
 * data source for the count and sizes, records each cell's start, sizes the content and sets the
 * scroll position. Scrolling, by the user or by code, leads to ShowVisible, which moves views out
 * of range from active_ to the pool kept_ and asks the source for the missing ones. The source can
 * call GetCellView to reuse a pooled view or make a new one. Cell positions stay as recorded until
 * the next ReloadData.
 */
#include "engine/ui/RecyclingScrollList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void RecyclingScrollList::Awake() { Bind(); }

// Runs on Awake and again on each reload, so a scroll rect assigned later is still picked up.
// boundTo_ prevents a second listener on the same one, and a listener left on an earlier scroll
// rect does nothing because its sr no longer matches.
void RecyclingScrollList::Bind() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
    ScrollRect* sr = scrollRect.get();
    if (!sr || boundTo_.get() == sr) return;
    boundTo_ = sr;
    sr->onValueChanged.AddListener(*this, [this, sr](Vector2) {
        if (!showing_ && boundTo_.get() == sr) ShowVisible();
    });
}

void RecyclingScrollList::OnDestroy() {
    active_.clear();
    kept_.clear();
}

RectTransform* RecyclingScrollList::ContentRect() const {
    ScrollRect* sr = scrollRect.get();
    return sr ? sr->content.get() : nullptr;
}

float RecyclingScrollList::viewportSize() const {
    ScrollRect* sr = scrollRect.get();
    RectTransform* v = sr ? sr->viewRect() : nullptr;
    if (!v) return 0.0f;
    return scrollDirection == ScrollDirection::Vertical ? v->rect().height : v->rect().width;
}

float RecyclingScrollList::scrollSize() const { return std::max(0.0f, contentLength_ - viewportSize()); }

float RecyclingScrollList::scrollPosition() const {
    RectTransform* c = ContentRect();
    if (!c) return 0.0f;
    // Scrolling on moves the content up or left, so a position of 150 is y = 150 in a vertical
    // list and x = -150 in a horizontal one.
    return scrollDirection == ScrollDirection::Vertical ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void RecyclingScrollList::SetScrollPosition(float position) {
    RectTransform* c = ContentRect();
    if (!c) return;
    position = std::clamp(position, 0.0f, scrollSize());
    Vector2 p = c->anchoredPosition();
    if (scrollDirection == ScrollDirection::Vertical) p.y = position;
    else p.x = -position;
    // Mutes the scroll listener while the content moves. ShowVisible is then called once below,
    // even if the position did not change, which a reload relies on to fill the list.
    showing_ = true;
    if (ScrollRect* sr = scrollRect.get()) sr->SetContentAnchoredPosition(p);
    else c->SetAnchoredPosition(p);
    showing_ = false;
    ShowVisible();
}

float RecyclingScrollList::GetCellPosition(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= numberOfCells()) return 0.0f;
    return starts_[dataIndex];
}

// Pins the content to the top edge (or the left one) and stretches it across the other axis.
// scrollPosition reads the anchored position against these anchors and this pivot, so ReloadData
// calls this before it scrolls.
void RecyclingScrollList::PlaceContent(float length) {
    RectTransform* c = ContentRect();
    if (!c) return;
    if (scrollDirection == ScrollDirection::Vertical) {
        if (c->anchorMin() != Vector2(0, 1)) c->SetAnchorMin({0, 1});
        if (c->anchorMax() != Vector2(1, 1)) c->SetAnchorMax({1, 1});
        if (c->pivot() != Vector2(0.5f, 1)) c->SetPivot({0.5f, 1});
        if (c->sizeDelta() != Vector2(0, length)) c->SetSizeDelta({0, length});
    } else {
        if (c->anchorMin() != Vector2(0, 0)) c->SetAnchorMin({0, 0});
        if (c->anchorMax() != Vector2(0, 1)) c->SetAnchorMax({0, 1});
        if (c->pivot() != Vector2(0, 0.5f)) c->SetPivot({0, 0.5f});
        if (c->sizeDelta() != Vector2(length, 0)) c->SetSizeDelta({length, 0});
    }
}

// Looks for a pooled view whose identifier equals the template's name, so templates sharing a name
// share views. Destroyed views are dropped first, since the loop dereferences every entry. The
// returned view is in neither list until ShowVisible adds it to active_.
ScrollListCellView* RecyclingScrollList::GetCellView(const Prefab& cellTemplate) {
    std::erase_if(kept_, [](const Ref<ScrollListCellView>& v) { return !v; });
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        ScrollListCellView* view = it->get();
        if (view->cellIdentifier != cellTemplate.name()) continue;
        kept_.erase(it);
        view->gameObject().SetActive(true);
        return view;
    }
    RectTransform* c = ContentRect();
    GameObject& made = Instantiate(cellTemplate, c ? static_cast<Transform*>(c) : &transform(), false);
    auto* view = made.GetComponent<ScrollListCellView>();
    if (!view) {
        Log::Error("Cell template \"" + cellTemplate.name() + "\" of list '" + gameObject().name() +
                   "' has no ScrollListCellView on its root");
        Destroy(made);
        return nullptr;
    }
    // Stamps the name that the pool search compares, whatever identifier the template carried.
    view->cellIdentifier = cellTemplate.name();
    ++created_;
    return view;
}

// Handles only the pool side; the caller must take the view out of active_.
void RecyclingScrollList::Recycle(ScrollListCellView& view) {
    view.active = false;
    view.dataIndex = -1;
    view.gameObject().SetActive(false);
    kept_.emplace_back(&view);
}

void RecyclingScrollList::ReloadData(float scrollPositionFactor) {
    Bind();
    // All views go back to the pool, even those still in view, so every visible cell is asked from
    // the source again.
    auto active = active_;
    active_.clear();
    for (auto& v : active)
        if (ScrollListCellView* view = v.get()) Recycle(*view);
    sizes_.clear();
    starts_.clear();
    IScrollListDataSource* source = dataSource_.get();
    int count = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
    float pos = paddingStart;
    for (int i = 0; i < count; ++i) {
        float size = std::max(0.0f, source->GetCellViewSize(*this, i));
        starts_.push_back(pos);
        sizes_.push_back(size);
        // Spacing goes between cells but not after the last. With padding 10 at both ends, spacing
        // 5 and sizes 50 and 30, the starts are 10 and 65 and the content length is 105.
        pos += size + (i + 1 < count ? spacing : 0.0f);
    }
    contentLength_ = pos + paddingEnd;
    PlaceContent(contentLength_);
    SetScrollPosition(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * scrollSize());
}

void RecyclingScrollList::ShowVisible() {
    IScrollListDataSource* source = dataSource_.get();
    const float from = scrollPosition(), to = from + viewportSize();
    const int n = numberOfCells();
    // This empty range stays when there is no source or no cell, and then every active view is
    // recycled.
    int first = 0, last = -1;
    if (source && n > 0) {
        // Finds the last cell starting at or before the view's start, then skips it if it ends
        // there or earlier. With starts 10 and 65, sizes 50 and 30 and a view of 62..82, the
        // search gives cell 0, which ends at 60, so first and last both become 1.
        first = std::max(0, static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), from) - starts_.begin()) - 1);
        while (first < n && starts_[first] + sizes_[first] <= from) ++first;
        last = first - 1;
        while (last + 1 < n && starts_[last + 1] < to) ++last;
    }
    // Views of cells out of view go back to the pool.
    std::vector<Ref<ScrollListCellView>> keep;
    // Recycling comes before the source is asked, so a view leaving at one end can serve a cell
    // entering at the other in the same pass.
    for (auto& v : active_) {
        ScrollListCellView* view = v.get();
        if (!view) continue;
        if (view->dataIndex < first || view->dataIndex > last) Recycle(*view);
        else keep.push_back(v);
    }
    active_ = std::move(keep);
    showing_ = true;
    for (int i = first; i <= last && source; ++i) {
        bool shown = std::any_of(active_.begin(), active_.end(), [i](const Ref<ScrollListCellView>& v) {
            return v && v->dataIndex == i;
        });
        if (shown) continue;
        ScrollListCellView* view = source->GetCellView(*this, i);
        // The cell stays blank, and the source is asked again on the next pass that has it in
        // range.
        if (!view) continue;
        view->dataIndex = i;
        view->active = true;
        RectTransform* c = ContentRect();
        if (auto* rt = dynamic_cast<RectTransform*>(&view->transform())) {
            if (c && rt->parent() != c) rt->SetParent(c, false);
            if (scrollDirection == ScrollDirection::Vertical) {
                rt->SetAnchorMin({0, 1});
                rt->SetAnchorMax({1, 1});
                rt->SetPivot({0.5f, 1});
                rt->SetSizeDelta({0, sizes_[i]});
                // The y axis points up from the content's top edge, so a start of 65 becomes y =
                // -65.
                rt->SetAnchoredPosition({0, -starts_[i]});
            } else {
                rt->SetAnchorMin({0, 0});
                rt->SetAnchorMax({0, 1});
                rt->SetPivot({0, 0.5f});
                rt->SetSizeDelta({sizes_[i], 0});
                rt->SetAnchoredPosition({starts_[i], 0});
            }
        } else if (c) {
            // A template root with a plain transform: its origin goes to the cell's centre.
            Rect cr = c->rect();
            Vector3 centre = scrollDirection == ScrollDirection::Vertical
                                 ? Vector3(cr.center().x, cr.yMax() - starts_[i] - sizes_[i] * 0.5f, 0.0f)
                                 : Vector3(cr.xMin() + starts_[i] + sizes_[i] * 0.5f, cr.center().y, 0.0f);
            if (view->transform().parent() != c) view->transform().SetParent(c, false);
            view->transform().SetLocalPosition(centre);
        }
        view->gameObject().SetActive(true);
        active_.emplace_back(view);
    }
    showing_ = false;
    // New views were appended at the end; sorting restores data order.
    std::sort(active_.begin(), active_.end(), [](const Ref<ScrollListCellView>& a, const Ref<ScrollListCellView>& b) {
        return a->dataIndex < b->dataIndex;
    });
}

void RecyclingScrollList::RefreshActiveCellViews() {
    // Walks a copy, so a RefreshCellView that scrolls or reloads the list cannot upset the loop.
    auto views = active_;
    for (auto& v : views)
        if (ScrollListCellView* view = v.get()) view->RefreshCellView();
}

int RecyclingScrollList::startDataIndex() const {
    int best = -1;
    for (auto& v : active_)
        if (v && (best < 0 || v->dataIndex < best)) best = v->dataIndex;
    return best;
}

int RecyclingScrollList::endDataIndex() const {
    int best = -1;
    for (auto& v : active_)
        if (v && v->dataIndex > best) best = v->dataIndex;
    return best;
}

void RecyclingScrollList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing) {
    const int n = numberOfCells();
    if (n == 0) return;
    dataIndex = std::clamp(dataIndex, 0, n - 1);
    float s = useSpacing ? spacing : 0.0f;
    // cellOffset picks a point along the cell and scrollerOffset the point of the viewport it
    // should meet. A cell at 300 of size 50 in a viewport of 200, with both at 0.5 and no spacing,
    // gives 300 + 25 - 100 = 225, which centres it. Spacing widens the cell on both sides, and
    // SetScrollPosition clamps targets near the ends.
    float target = (starts_[dataIndex] - s) + cellOffset * (sizes_[dataIndex] + 2.0f * s) - scrollerOffset * viewportSize();
    SetScrollPosition(target);
}

}  // namespace engine
