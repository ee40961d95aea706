#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIText.h"
#include "UiTestFixture.h"

using namespace engine;
using namespace ui_test;

namespace {

using UiWidgets = UiTest;

RectTransform& Rt(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

}  // namespace

TEST_F(UiWidgets, SliderValuesStepAndClamp) {
    Slider& slider = MakeWidget<Slider>("Slider", {200, 20});
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    struct Case {
        float min, max;
        bool whole;
        float set, expect;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},  {0, 1, false, 1.5f, 1.0f},  {0, 1, false, -3.0f, 0.0f},
        {0, 10, true, 3.4f, 3.0f},    {0, 10, true, 3.6f, 4.0f},  {0, 10, true, 12.0f, 10.0f},
        {-5, 5, false, -7.0f, -5.0f}, {2, 4, false, 3.0f, 3.0f},
    };
    for (const auto& c : cases) {
        slider.SetWholeNumbers(c.whole);
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expect) << c.min << ".." << c.max << " set " << c.set;
    }
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
    // Notified on every change, from code too, and not for a value it already has.
    changes.clear();
    slider.SetValue(3.5f);
    slider.SetValue(3.5f);
    slider.SetValueWithoutNotify(2.5f);
    EXPECT_EQ(changes, (std::vector<float>{3.5f}));
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    // A new range that moves the value tells it.
    slider.SetMinValue(2.8f);
    EXPECT_EQ(changes.back(), 2.8f);
    // Navigation steps: a tenth of the range, or 1 with whole numbers.
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetValue(0.5f);
    AxisEventData right;
    right.moveDir = MoveDirection::Right;
    slider.OnMove(right);
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    slider.SetDirection(Slider::Direction::RightToLeft);
    slider.OnMove(right);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST_F(UiWidgets, SliderFollowsThePointerAndMovesItsFillAndHandle) {
    Slider& slider = MakeWidget<Slider>("Slider", {200, 20});
    auto& area = MakeUi("Area", &slider.transform(), {200, 20});
    auto& fill = MakeUi("Fill", &area.transform(), {0, 0});
    auto& handle = MakeUi("Handle", &area.transform(), {20, 20});
    handle.AddComponent<Image>();
    slider.fillRect = &Rt(fill);
    slider.handleRect = &Rt(handle);
    slider.SetValue(0.5f);
    EXPECT_FLOAT_EQ(Rt(fill).anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(Rt(handle).anchorMin().x, 0.5f);
    // The slider spans x 300..500 on screen. A press at 350 jumps there; a drag follows.
    Move(350, 300);
    Down(350, 300);
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
    Move(450, 300);
    Move(480, 300);
    EXPECT_NEAR(slider.value(), 0.9f, 1e-3f);
    Move(700, 300);  // past the end: clamped
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    Up(700, 300);
    EXPECT_FLOAT_EQ(Rt(handle).anchorMax().x, 1.0f);
    // Pressing on the handle keeps the grip: no jump.
    float before = slider.value();
    Move(495, 300);
    Down(495, 300);
    EXPECT_FLOAT_EQ(slider.value(), before);
    Up(495, 300);
    slider.SetWholeNumbers(true);
    slider.SetMaxValue(4);
    Move(390, 300);
    Down(390, 300);
    EXPECT_FLOAT_EQ(slider.value(), 2.0f);  // 0.45 of 0..4, rounded
    Up(390, 300);
}

TEST_F(UiWidgets, TogglesAndToggleGroups) {
    auto& groupGo = MakeUi("Group", nullptr, {10, 10});
    auto& group = groupGo.AddComponent<ToggleGroup>();
    Toggle& a = MakeWidget<Toggle>("A", {50, 50}, {-100, 0});
    Toggle& b = MakeWidget<Toggle>("B", {50, 50}, {0, 0});
    Toggle& c = MakeWidget<Toggle>("C", {50, 50}, {100, 0});
    auto& mark = MakeUi("Check", &b.transform(), {20, 20});
    b.graphic = mark.AddComponent<Image>();
    b.toggleTransition = Toggle::ToggleTransition::None;
    std::vector<std::string> log;
    for (Toggle* t : {&a, &b, &c}) {
        t->SetGroup(&group);
        t->onValueChanged.AddListener([&, t](bool on) { log.push_back(t->name() + (on ? " on" : " off")); });
    }
    e.step();  // the group starts: without switch-off one toggle is on
    EXPECT_TRUE(a.isOn());
    Click(400, 300);  // B
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    EXPECT_EQ(b.graphic->canvasRendererColor().a, 1.0f);
    Click(400, 300);  // B again: the last one on stays on
    EXPECT_TRUE(b.isOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&b}));
    group.allowSwitchOff = true;
    Click(400, 300);
    EXPECT_FALSE(b.isOn());
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(b.graphic->canvasRendererColor().a, 0.0f);
    c.SetIsOnWithoutNotify(true);
    EXPECT_EQ(log, (std::vector<std::string>{"A on", "A off", "B on", "B off"}));
    group.SetAllTogglesOff();
    EXPECT_EQ(group.GetFirstActiveToggle(), nullptr);
}

TEST_F(UiWidgets, ScrollViewDragsItsContentWithinTheViewport) {
    auto& view = MakeUi("View", nullptr, {200, 200});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = MakeUi("Content", &view.transform(), {200, 1000});
    Rt(content).SetPivot({0.5f, 1.0f});
    Rt(content).SetAnchorMin({0.5f, 1.0f});
    Rt(content).SetAnchorMax({0.5f, 1.0f});
    Rt(content).SetAnchoredPosition({0, 0});
    scroll.content = &Rt(content);
    scroll.horizontal = false;
    std::vector<Vector2> positions;
    scroll.onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p); });
    e.step();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    Move(400, 300);
    Down(400, 300);
    Move(400, 330);
    Move(430, 400);  // up by 100: the content follows, not sideways
    EXPECT_TRUE(scroll.dragging());
    EXPECT_NEAR(Rt(content).anchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_NEAR(Rt(content).anchoredPosition().x, 0.0f, 1e-3f);
    Move(430, 2000);  // far past the end: clamped to the bottom
    EXPECT_NEAR(Rt(content).anchoredPosition().y, 800.0f, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
    Up(430, 2000);
    EXPECT_FALSE(scroll.dragging());
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().y, 0.0f, 1e-4f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Rt(content).anchoredPosition().y, 400.0f, 1e-3f);
}

// Scrollbars in a scroll view's slots: each drives its own axis, follows the content as it
// moves (value and size, without running its listeners), and stops driving once it leaves the
// slot or the scroll view is gone.
TEST_F(UiWidgets, ScrollbarsInTheSlotsDriveAndFollowTheirAxis) {
    auto& view = MakeUi("View", nullptr, {200, 200});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = MakeUi("Content", &view.transform(), {800, 1000});
    Rt(content).SetPivot({0.0f, 1.0f});
    Rt(content).SetAnchorMin({0.0f, 1.0f});
    Rt(content).SetAnchorMax({0.0f, 1.0f});
    Rt(content).SetAnchoredPosition({0, 0});  // the top-left end
    scroll.content = &Rt(content);
    auto& hObject = MakeUi("Horizontal", &view.transform(), {200, 10});
    auto& handle = MakeUi("Handle", &hObject.transform(), {0, 0});
    auto& horizontal = hObject.AddComponent<Scrollbar>();
    horizontal.handleRect = &Rt(handle);
    auto& vertical = MakeUi("Vertical", &view.transform(), {10, 200}).AddComponent<Scrollbar>();
    vertical.SetDirection(Scrollbar::Direction::BottomToTop);
    EXPECT_EQ(vertical.axis(), 1);
    std::vector<float> heard;
    horizontal.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // Values are clamped to 0..1 and only a change is heard.
    const std::pair<float, float> values[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {0.0f, 0.0f}, {NAN, 0.0f}};
    for (auto [set, expect] : values) {
        horizontal.SetValue(set);
        EXPECT_FLOAT_EQ(horizontal.value(), expect) << set;
    }
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    heard.clear();

    // A bar put in its slot takes the content's place (it moves nothing) and the part in view as
    // its size.
    horizontal.SetValue(0.5f);
    heard.clear();
    scroll.SetHorizontalScrollbar(&horizontal);
    scroll.SetVerticalScrollbar(&vertical);
    EXPECT_NEAR(Rt(content).anchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(horizontal.value(), 0.0f, 1e-4f);
    EXPECT_NEAR(vertical.value(), 1.0f, 1e-4f) << "at the top";
    EXPECT_TRUE(heard.empty());
    EXPECT_NEAR(horizontal.size(), 200.0f / 800.0f, 1e-5f);
    EXPECT_NEAR(vertical.size(), 200.0f / 1000.0f, 1e-5f);
    // The handle spans its size along the axis, placed by the value.
    EXPECT_NEAR(Rt(handle).anchorMin().x, 0.0f, 1e-5f);
    EXPECT_NEAR(Rt(handle).anchorMax().x, 0.25f, 1e-5f);
    horizontal.SetValue(0.5f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_NEAR(Rt(content).anchoredPosition().x, -300.0f, 1e-3f);
    EXPECT_NEAR(Rt(handle).anchorMin().x, 0.5f * 0.75f, 1e-5f);
    EXPECT_NEAR(Rt(handle).anchorMax().x, 0.5f * 0.75f + 0.25f, 1e-5f);

    // A bar's value moves its own axis only.
    horizontal.SetValue(1.0f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);
    vertical.SetValue(0.0f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1.0f, 1e-4f);

    // The content moved by other means: the bars follow without running their listeners.
    heard.clear();
    scroll.SetNormalizedPosition({0.2f, 0.6f});
    EXPECT_NEAR(horizontal.value(), 0.2f, 1e-4f);
    EXPECT_NEAR(vertical.value(), 0.6f, 1e-4f);
    EXPECT_TRUE(heard.empty());

    // Out of the slot, a bar drives nothing; an empty slot stays empty.
    scroll.SetHorizontalScrollbar(nullptr);
    EXPECT_EQ(scroll.horizontalScrollbar(), nullptr);
    horizontal.SetValue(0.9f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.2f, 1e-4f);

    // Once the scroll view is gone its bar moves nothing.
    const Vector2 before = Rt(content).anchoredPosition();
    Destroy(scroll);
    e.step();
    vertical.SetValue(1.0f);
    EXPECT_EQ(Rt(content).anchoredPosition(), before);
    EXPECT_FLOAT_EQ(vertical.value(), 1.0f);
}

namespace {

class Row : public ScrollListCellView {
public:
    ENGINE_TYPE_NAME(Row)
    int refreshed = 0;
    void RefreshCellView() override { ++refreshed; }
};

class Rows : public Component, public IScrollListDataSource {
public:
    int count = 100;
    std::shared_ptr<Prefab> prefab;
    std::vector<int> asked;
    int GetNumberOfCells(RecyclingScrollList&) override { return count; }
    float GetCellViewSize(RecyclingScrollList&, int) override { return 50.0f; }
    ScrollListCellView* GetCellView(RecyclingScrollList& list, int index) override {
        asked.push_back(index);
        auto* view = list.GetCellView(*prefab);
        if (view) view->gameObject().SetName("Row " + std::to_string(index));
        return view;
    }
};

}  // namespace

TEST_F(UiWidgets, RecyclingListMakesViewsOnlyForTheVisibleCells) {
    auto rowPrefab = std::make_shared<Prefab>("RowTemplate", [](GameObject& root) {
        root.AddComponent<Row>();
        auto& body = GameObject::CreateWith<RectTransform>("Body", &root.transform());
        static_cast<RectTransform&>(body.transform()).SetSizeDelta({300, 50});
        body.AddComponent<Image>();
    });
    auto& view = MakeUi("List", nullptr, {300, 200});
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = MakeUi("Content", &view.transform(), {300, 0});
    scroll.content = &Rt(content);
    scroll.horizontal = false;
    auto& list = view.AddComponent<RecyclingScrollList>();
    auto& rows = view.AddComponent<Rows>();
    rows.prefab = rowPrefab;
    list.spacing = 10.0f;
    list.SetDataSource(&rows);
    list.ReloadData();
    // 200 high, rows 50 + 10: rows 0..3 are in view.
    EXPECT_EQ(list.startDataIndex(), 0);
    EXPECT_EQ(list.endDataIndex(), 3);
    EXPECT_EQ(list.createdCellViewCount(), 4);
    EXPECT_FLOAT_EQ(list.scrollSize(), 100 * 50 + 99 * 10 - 200.0f);
    EXPECT_EQ(list.activeCellViews()[1]->gameObject().name(), "Row 1");
    // Rows hang from the content's top edge, each at its cell's centre.
    EXPECT_NEAR(list.activeCellViews()[1]->transform().localPosition().y, -60.0f - 25.0f, 1e-3f);
    // Scrolling far reuses the views instead of making more.
    list.SetScrollPosition(3000.0f);
    EXPECT_EQ(list.startDataIndex(), 50);  // 3000 = 50 rows of 60
    EXPECT_EQ(list.endDataIndex(), 53);
    EXPECT_LE(list.createdCellViewCount(), 5);
    for (int i = 0; i < 40; ++i) list.SetScrollPosition(3000.0f + i * 17.0f);
    EXPECT_LE(list.createdCellViewCount(), 5);
    // A jump with both offsets 1 puts the row's end (and one spacing) at the viewport's end.
    list.JumpToDataIndex(20, 1.0f, 1.0f);
    EXPECT_NEAR(list.scrollPosition(), 20 * 60 + 50 + 10 - 200.0f, 1e-3f);
    EXPECT_EQ(list.endDataIndex(), 20);
    list.JumpToDataIndex(20, 0.0f, 0.0f, false);
    EXPECT_NEAR(list.scrollPosition(), 20 * 60.0f, 1e-3f);
    EXPECT_EQ(list.startDataIndex(), 20);
    list.JumpToDataIndex(1000);  // clamped to the last row, and to the end
    EXPECT_FLOAT_EQ(list.scrollPosition(), list.scrollSize());
    // Refresh reaches only the views in use; a reload starts again at the top.
    list.RefreshActiveCellViews();
    int refreshed = 0;
    for (auto& v : list.activeCellViews()) refreshed += static_cast<Row*>(v.get())->refreshed;
    EXPECT_EQ(refreshed, static_cast<int>(list.activeCellViews().size()));
    rows.count = 2;
    list.ReloadData();
    EXPECT_EQ(list.endDataIndex(), 1);
    EXPECT_FLOAT_EQ(list.scrollPosition(), 0.0f);
    // Dragging the scroll view moves the list.
    rows.count = 100;
    list.ReloadData();
    Move(400, 300);
    Down(400, 300);
    Move(400, 320);
    Move(400, 420);
    Up(400, 420);
    EXPECT_NEAR(list.scrollPosition(), 120.0f, 1e-3f);
    EXPECT_EQ(list.startDataIndex(), 2);
}

TEST_F(UiWidgets, LayoutGroupsAndFittersPlaceTheirChildren) {
    auto& column = MakeUi("Column", nullptr, {200, 400});
    auto& vertical = column.AddComponent<VerticalLayoutGroup>();
    vertical.padding = {10, 10, 20, 20};
    vertical.spacing = 5;
    vertical.childForceExpandHeight = false;
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        auto& item = MakeUi("Item" + std::to_string(i), &column.transform(), {50, 50});
        auto& element = item.AddComponent<LayoutElement>();
        element.preferredHeightValue = 30.0f + 10.0f * i;
        items.push_back(&item);
    }
    e.step();
    // Stacked from the top padding, `spacing` apart, stretched across the inner width.
    float y = 200.0f - 20.0f;
    for (int i = 0; i < 3; ++i) {
        Rect r = Rt(*items[i]).rect();
        Vector3 top = Rt(*items[i]).localPosition() + Vector3(0, r.yMax(), 0);
        EXPECT_NEAR(top.y, y, 1e-3f) << i;
        EXPECT_NEAR(r.height, 30.0f + 10.0f * i, 1e-3f);
        EXPECT_NEAR(r.width, 180.0f, 1e-3f);
        y -= r.height + 5.0f;
    }
    EXPECT_NEAR(vertical.preferredHeight(), 40 + 30 + 40 + 50 + 10, 1e-3f);
    // A fitter sizes a text to its preferred size; a taken-out child is not laid out.
    auto& label = MakeUi("Label", nullptr, {10, 10});
    auto& text = label.AddComponent<UIText>();
    text.SetFontSize(20);
    text.SetText("fits its words");
    auto& fitter = label.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    items[1]->GetComponent<LayoutElement>()->ignoreLayout = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(Rt(label).rect().width, text.GetPreferredValues(0.0f).x, 1e-3f);
    EXPECT_GT(Rt(label).rect().height, 20.0f);
    Vector3 second = Rt(*items[2]).localPosition() + Vector3(0, Rt(*items[2]).rect().yMax(), 0);
    EXPECT_NEAR(second.y, 200.0f - 20.0f - 30.0f - 5.0f, 1e-3f);
    // A grid of three columns.
    auto& grid = MakeUi("Grid", nullptr, {320, 320});
    auto& cells = grid.AddComponent<GridLayoutGroup>();
    cells.cellSize = {100, 50};
    cells.spacing = {10, 10};
    cells.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    cells.constraintCount = 3;
    std::vector<GameObject*> gridItems;
    for (int i = 0; i < 5; ++i) gridItems.push_back(&MakeUi("Cell" + std::to_string(i), &grid.transform(), {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(grid));
    auto corner = [&](int i) {
        Rect r = Rt(*gridItems[i]).rect();
        return ToVector2(Rt(*gridItems[i]).localPosition()) + Vector2(r.xMin(), r.yMax());
    };
    EXPECT_EQ(corner(0), Vector2(-160, 160));
    EXPECT_EQ(corner(2), Vector2(-160 + 220, 160));
    EXPECT_EQ(corner(4), Vector2(-160 + 110, 160 - 60));
    EXPECT_EQ(Rt(*gridItems[4]).rect().size(), Vector2(100, 50));
    EXPECT_NEAR(cells.preferredHeight(), 110.0f, 1e-3f);
}

TEST_F(UiWidgets, RawImagesAndImagesGiveTheirPictureSizes) {
    auto& go = MakeUi("Raw", nullptr, {10, 10});
    auto& raw = go.AddComponent<RawImage>();
    raw.SetTexture(std::make_shared<Texture2D>(64, 32));
    raw.SetUVRect(Rect(0, 0, 0.5f, 1));
    raw.SetNativeSize();
    EXPECT_EQ(Rt(go).rect().size(), Vector2(32, 32));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(Rt(go), 0), 32.0f);
    auto& imageGo = MakeUi("Image", nullptr, {10, 10});
    auto& image = imageGo.AddComponent<Image>();
    image.SetSprite(Sprite::Create(std::make_shared<Texture2D>(40, 20), Rect(0, 0, 40, 20)));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(Rt(imageGo), 1), 20.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(Rt(imageGo), 1), 0.0f);
}
