#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIInputModule.h"
#include "UiTestFixture.h"

using namespace engine;
using namespace ui_test;

namespace {

using Lines = std::vector<std::string>;

// What the probes heard, kept outside the tests: the engine's teardown can still deselect.
Lines& TheLog() {
    static Lines lines;
    return lines;
}

// Logs the UI events it gets as "<object> <Kind>".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IDragHandler,
              public IBeginDragHandler,
              public IEndDragHandler,
              public ISelectHandler,
              public IDeselectHandler,
              public ICancelHandler {
public:
    ENGINE_TYPE_NAME(Probe)
    void Note(const char* kind) { TheLog().push_back(name() + " " + kind); }
    void OnPointerDown(PointerEvent&) override { Note("Down"); }
    void OnPointerUp(PointerEvent&) override { Note("Up"); }
    void OnPointerClick(PointerEvent&) override { Note("Click"); }
    void OnDrag(PointerEvent&) override { Note("Drag"); }
    void OnBeginDrag(PointerEvent&) override { Note("BeginDrag"); }
    void OnEndDrag(PointerEvent&) override { Note("EndDrag"); }
    void OnSelect(BaseEventData&) override { Note("Select"); }
    void OnDeselect(BaseEventData&) override { Note("Deselect"); }
    void OnCancel(BaseEventData&) override { Note("Cancel"); }
};

struct UiEvents : UiTest {
    Lines& log = TheLog();
    void SetUp() override {
        UiTest::SetUp();
        log.clear();
    }
};

}  // namespace

TEST_F(UiEvents, AClickReachesTheButtonUnderThePointerAndNotOneBelowABlockingGroup) {
    Button& left = MakeWidget<Button>("Left", {100, 50}, {-200, 0});
    Button& right = MakeWidget<Button>("Right", {100, 50}, {200, 0});
    int leftClicks = 0, rightClicks = 0;
    left.onClick.AddListener([&] { ++leftClicks; });
    right.onClick.AddListener([&] { ++rightClicks; });
    // A panel drawn over the right button, in a group that blocks raycasts.
    auto& panel = MakeUi("Panel", nullptr, {300, 300}, {200, 0});
    panel.AddComponent<Image>();
    auto& group = panel.AddComponent<CanvasGroup>();

    Click(200, 300);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
    Click(600, 300);
    EXPECT_EQ(rightClicks, 0);  // the panel took it
    group.blocksRaycasts = false;
    Click(600, 300);
    EXPECT_EQ(rightClicks, 1);  // through the panel now
    // A group that makes its buttons not interactable stops clicks too.
    auto& leftGroup = left.gameObject().AddComponent<CanvasGroup>();
    leftGroup.interactable = false;
    Click(200, 300);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_FALSE(left.IsInteractable());
    // Releasing elsewhere than where the press went down is no click.
    leftGroup.interactable = true;
    Move(200, 300);
    Down(200, 300);
    Up(600, 300);
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(UiEvents, RunTimeListenersAreRemovableWhileSceneBoundOnesStay) {
    Button& button = MakeWidget<Button>("Button", {100, 50});
    button.onClick.AddPersistentListener([&] { log.push_back("scene"); });
    int id = button.onClick.AddListener([&] { log.push_back("runtime 1"); });
    button.onClick.AddListener([&] { log.push_back("runtime 2"); });
    auto& owner = GameObject::Create("Owner");
    button.onClick.AddListener(owner, [&] { log.push_back("owned"); });
    Click(400, 300);
    EXPECT_EQ(log, (Lines{"scene", "runtime 1", "runtime 2", "owned"}));
    log.clear();
    button.onClick.RemoveListener(id);
    Destroy(owner);
    e.step();  // the owner goes at the end of the frame: its listener is never called again
    Click(400, 300);
    EXPECT_EQ(log, (Lines{"scene", "runtime 2"}));
    log.clear();
    button.onClick.RemoveAllListeners();
    EXPECT_EQ(button.onClick.persistentListenerCount(), 1);
    EXPECT_EQ(button.onClick.runtimeListenerCount(), 0);
    Click(400, 300);
    EXPECT_EQ(log, (Lines{"scene"}));
    // A listener that throws is logged; the others still run.
    log.clear();
    button.onClick.AddListener([] { throw std::runtime_error("listener broke"); });
    button.onClick.AddListener([&] { log.push_back("after"); });
    LogCapture capture;
    Click(400, 300);
    EXPECT_EQ(log, (Lines{"scene", "after"}));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "listener broke"));
}

TEST_F(UiEvents, ColourTransitionsShowTheButtonsState) {
    Button& button = MakeWidget<Button>("Button", {100, 50});
    button.colors.normalColor = Color(1, 1, 1, 1);
    button.colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    button.colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button.colors.selectedColor = Color(0.8f, 0.8f, 1, 1);
    button.colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    button.colors.fadeDuration = 0.0f;
    auto* image = button.GetComponent<Image>();
    ASSERT_EQ(button.targetGraphic.get(), image);
    auto shown = [&] { return image->canvasRendererColor(); };
    e.step();
    EXPECT_EQ(shown(), button.colors.normalColor);
    Move(400, 300);
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(shown(), button.colors.highlightedColor);
    Down(400, 300);
    EXPECT_EQ(shown(), button.colors.pressedColor);
    Up(400, 300);
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Selected);  // pressing selected it
    EXPECT_EQ(shown(), button.colors.selectedColor);
    Click(50, 50);  // pressing on nothing clears the selection
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(shown(), button.colors.normalColor);
    button.SetInteractable(false);
    EXPECT_EQ(shown(), button.colors.disabledColor);
    // With a fade the colour gets there over the fade duration, on unscaled time.
    button.colors.fadeDuration = 0.2f;
    Time::SetTimeScale(0.0f);
    button.SetInteractable(true);
    e.step();
    EXPECT_NE(shown(), button.colors.normalColor);
    e.step(15);
    EXPECT_EQ(shown(), button.colors.normalColor);
    Time::SetTimeScale(1.0f);
}

TEST_F(UiEvents, PressesSelectAndTheSelectionTellsItsHandlers) {
    Button& a = MakeWidget<Button>("A", {100, 50}, {-200, 0});
    Button& b = MakeWidget<Button>("B", {100, 50}, {200, 0});
    a.gameObject().AddComponent<Probe>();
    b.gameObject().AddComponent<Probe>();
    Click(200, 300);
    EXPECT_EQ(events->currentSelectedGameObject(), &a.gameObject());
    Click(600, 300);
    EXPECT_EQ(events->currentSelectedGameObject(), &b.gameObject());
    EXPECT_EQ(log, (Lines{"A Select", "A Down", "A Up", "A Click", "A Deselect", "B Select", "B Down", "B Up",
                          "B Click"}));
    // Selecting from inside a selection handler is refused.
    class Greedy : public Component, public ISelectHandler {
    public:
        GameObject* other = nullptr;
        void OnSelect(BaseEventData&) override { PointerEventSystem::Current().SetSelectedGameObject(other); }
    };
    auto& greedy = a.gameObject().AddComponent<Greedy>();
    greedy.other = &b.gameObject();
    LogCapture capture;
    events->SetSelectedGameObject(&a.gameObject());
    EXPECT_EQ(events->currentSelectedGameObject(), &a.gameObject());
    EXPECT_TRUE(capture.Contains(LogType::Error, "another selection is being made"));
    // A selection that stops being interactable (here through a canvas group) is given up.
    greedy.SetEnabled(false);
    auto& group = a.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    e.step();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    events->SetSelectedGameObject(&b.gameObject());
    // A destroyed selection reads as none.
    Destroy(b.gameObject());
    e.step();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UiEvents, NavigationMovesTheSelectionBetweenButtons) {
    Button& top = MakeWidget<Button>("Top", {100, 40}, {0, 100});
    Button& middle = MakeWidget<Button>("Middle", {100, 40}, {0, 0});
    Button& bottom = MakeWidget<Button>("Bottom", {100, 40}, {0, -100});
    Button& side = MakeWidget<Button>("Side", {100, 40}, {250, 10});
    auto& module = events->gameObject().AddComponent<UIInputModule>();
    events->firstSelectedGameObject = &top.gameObject();
    auto selected = [&] {
        GameObject* go = events->currentSelectedGameObject();
        return go ? go->name() : std::string("none");
    };
    Tap(Key::DownArrow);  // nothing selected yet: the first move selects the first object
    EXPECT_EQ(selected(), "Top");
    Tap(Key::DownArrow);
    EXPECT_EQ(selected(), "Middle");
    Tap(Key::RightArrow);
    EXPECT_EQ(selected(), "Side");
    Tap(Key::LeftArrow);
    EXPECT_EQ(selected(), "Middle");
    Tap(Key::DownArrow);
    Tap(Key::DownArrow);  // nothing further down
    EXPECT_EQ(selected(), "Bottom");
    // Explicit navigation follows its references.
    bottom.navigation.mode = Navigation::Mode::Explicit;
    bottom.navigation.selectOnUp = &side;
    Tap(Key::UpArrow);
    EXPECT_EQ(selected(), "Side");
    // Held, a move repeats after the delay, then at the repeat rate.
    events->SetSelectedGameObject(&top.gameObject());
    module.moveRepeatDelay = 0.5f;
    module.moveRepeatRate = 0.1f;
    Key(Key::DownArrow, true);
    EXPECT_EQ(selected(), "Middle");
    e.step(20);  // 1/3 s
    EXPECT_EQ(selected(), "Middle");
    e.step(12);  // past 0.5 s
    EXPECT_EQ(selected(), "Bottom");
    Key(Key::DownArrow, false);
    // Submit presses the selected button; cancel goes to its cancel handler.
    bottom.gameObject().AddComponent<Probe>();
    int clicks = 0;
    bottom.onClick.AddListener([&] { ++clicks; });
    Tap(Key::Enter);
    EXPECT_EQ(clicks, 1);
    Tap(Key::Escape);
    EXPECT_EQ(log, (Lines{"Bottom Cancel"}));
    // No navigation while the event system does not send it.
    events->sendNavigationEvents = false;
    Tap(Key::UpArrow);
    EXPECT_EQ(selected(), "Bottom");
    (void)middle;
}

TEST_F(UiEvents, EventTriggersRunTheirEntriesAndForwardToAnotherObject) {
    auto& area = MakeUi("Area", nullptr, {400, 400});
    area.AddComponent<Image>();
    auto& trigger = area.AddComponent<EventTrigger>();
    auto& stick = GameObject::Create("Stick");
    stick.AddComponent<Probe>();
    auto forward = [&](UIEventKind kind) {
        return [&, kind](BaseEventData& data) {
            auto* pointer = dynamic_cast<PointerEvent*>(&data);
            if (!pointer) return;  // only pointer events go on
            log.push_back("forward");
            PointerEvents::Execute(stick, *pointer, kind);
        };
    };
    trigger.AddEntry(EventTriggerType::PointerDown, forward(UIEventKind::Down));
    trigger.AddEntry(EventTriggerType::Drag, forward(UIEventKind::Drag));
    trigger.AddEntry(EventTriggerType::PointerUp, forward(UIEventKind::Up));
    auto& owner = GameObject::Create("Owner");
    trigger.AddEntry(EventTriggerType::PointerUp, owner, [this](BaseEventData&) { log.push_back("owned"); });
    Destroy(owner);
    Move(400, 300);
    Down(400, 300);
    Move(440, 300);  // past the drag threshold
    Up(440, 300);
    EXPECT_EQ(log, (Lines{"forward", "Stick Down", "forward", "Stick Drag", "forward", "Stick Up"}));
    // A non-pointer event reaching the trigger is handed over as it is.
    log.clear();
    BaseEventData submit;
    trigger.AddEntry(EventTriggerType::Submit, forward(UIEventKind::Submit));
    PointerEvents::Execute(area, submit, UIEventKind::Submit);
    EXPECT_TRUE(log.empty());
    // The wrong event type for a pointer kind is refused.
    EXPECT_THROW(PointerEvents::Execute(area, submit, UIEventKind::Down), std::invalid_argument);
}

TEST_F(UiEvents, DragsBeginAndEndAroundTheirMoves) {
    auto& go = MakeUi("List", nullptr, {400, 400});
    go.AddComponent<Image>();
    go.AddComponent<Probe>();
    Down(400, 300);
    Move(405, 300);  // within the threshold: nothing yet
    Move(430, 300);
    Move(450, 300);
    Up(450, 300);
    EXPECT_EQ(log, (Lines{"List Down", "List BeginDrag", "List Drag", "List Drag", "List Up",
                          "List Click", "List EndDrag"}));
}

TEST_F(UiEvents, CollidersUnderThePointerGetEventsThroughACameraRaycaster) {
    auto& camGo = GameObject::Create("Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(5);
    camGo.AddComponent<Physics2DRaycaster>();
    auto makeItem = [&](const char* name, Vector3 at, int order) -> GameObject& {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<BoxCollider2D>();
        box.SetSize({2, 2});
        box.SetIsTrigger(true);
        go.AddComponent<SpriteRenderer>().SetSortingOrder(order);
        go.AddComponent<Probe>();
        return go;
    };
    makeItem("Back", {2, 0, 0}, 0);
    makeItem("Front", {2.5f, 0, 1}, 5);  // farther away, but sorted in front
    Vector3 screen = cam.WorldToScreenPoint({2.2f, 0, 0});
    Click(screen.x, screen.y);
    EXPECT_EQ(log, (Lines{"Front Down", "Front Up", "Front Click"}));
    // Every hit in one list: an overlay image above the colliders, which come by sorting order.
    MakeUi("Overlay", nullptr, {50, 50}, {screen.x - 400, screen.y - 300}).AddComponent<Image>();
    PointerEvent probe;
    probe.position = {screen.x, screen.y};
    std::vector<RaycastResult> hits;
    events->RaycastAll(probe, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "Overlay");
    EXPECT_EQ(hits[1].gameObject->name(), "Front");
    EXPECT_EQ(hits[2].gameObject->name(), "Back");
    EXPECT_EQ(hits[1].eventCamera.get(), &cam);
    EXPECT_NEAR(hits[2].distance, 10.0f, 1e-3f);
    EXPECT_NE(dynamic_cast<Collider2D*>(hits[1].component.get()), nullptr);
    // The event mask leaves layers out.
    camGo.GetComponent<Physics2DRaycaster>()->eventMask = ~1;
    events->RaycastAll(probe, hits);
    EXPECT_EQ(hits.size(), 1u);
    // A perspective camera meets each collider at its own depth: past the nearer box's edge,
    // the ray still meets the farther box, which reaches further out.
    camGo.GetComponent<Physics2DRaycaster>()->eventMask = -1;
    cam.SetOrthographic(false);
    Vector3 both = cam.WorldToScreenPoint({2.2f, 0, 0});
    probe.position = {both.x, both.y};
    events->RaycastAll(probe, hits);
    EXPECT_EQ(hits.size(), 3u);
    GameObject::Find("Overlay")->GetComponent<Image>()->SetRaycastTarget(false);
    Vector3 edge = cam.WorldToScreenPoint({3.4f, 0, 1});
    probe.position = {edge.x, edge.y};
    std::vector<RaycastResult> farHits;
    events->RaycastAll(probe, farHits);
    ASSERT_EQ(farHits.size(), 1u);
    EXPECT_EQ(farHits[0].gameObject->name(), "Front");
    EXPECT_NEAR(farHits[0].worldPosition.x, 3.4f, 1e-3f);
}

TEST_F(UiEvents, RectMasksClipHitsToTheirRectangle) {
    auto& mask = MakeUi("Mask", nullptr, {100, 100});
    mask.AddComponent<RectMask2D>();
    auto& inside = MakeUi("Wide", &mask.transform(), {300, 50});
    inside.AddComponent<Image>();
    EXPECT_EQ(EventSystem::RaycastGraphics({400, 300}).size(), 1u);
    EXPECT_TRUE(EventSystem::RaycastGraphics({520, 300}).empty());  // on the image, outside the mask
    Rect clip;
    ASSERT_TRUE(RectMask2D::ScreenClipRect(*inside.GetComponent<Image>(), nullptr, clip));
    EXPECT_EQ(clip, Rect(350, 250, 100, 100));
    EXPECT_FALSE(RectMask2D::ScreenClipRect(*canvas, nullptr, clip));
}
