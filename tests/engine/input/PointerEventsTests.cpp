/*
 * Drives the pointer event system with scripted mouse and touch input and checks which objects
 * receive which events, in what order and in which frame. The fixture lays a button over its
 * parent panel and reports both through a raycaster made of plain rectangles. Probes on the two
 * objects append their events to one shared log, which the tests compare as a whole, so an extra,
 * missing or reordered event fails. Most tests play a script and then step the engine; a few call
 * the raycast or the dispatch directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "PlayerActions.h"

using namespace engine;
using namespace input_test;

namespace {

using Lines = std::vector<std::string>;

// Points at the running test's log between SetUp and TearDown and is null otherwise, in which case
// probes write nothing.
std::vector<std::string>* g_log = nullptr;

std::string Pos(Vector2 p) { return "(" + Num(p.x) + "," + Num(p.y) + ")"; }

// Logs every pointer event it gets: "<frame> <object> <Kind> <pointer id>".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IDragHandler,
              public IPointerEnterHandler,
              public IPointerOverHandler,
              public IPointerExitHandler,
              public IPointerClickHandler {
public:
    ENGINE_TYPE_NAME(Probe)
    bool logOver = false;
    // A copy of the latest logged event, so a test can look at its fields after dispatch has
    // ended. Over events change it only while logOver is set.
    PointerEvent last;
    void Log(const char* kind, PointerEvent& d) {
        last = d;
        if (g_log) g_log->push_back(std::to_string(Time::frameCount()) + " " + name() + " " + kind + " " + std::to_string(d.pointerId));
    }
    void OnPointerDown(PointerEvent& d) override { Log("Down", d); }
    void OnPointerUp(PointerEvent& d) override { Log("Up", d); }
    // The position becomes part of the kind, as in "3 panel Drag(270,250) -1". The temporary
    // string lives until the Log call returns, so the pointer from c_str() stays valid for its
    // whole use.
    void OnDrag(PointerEvent& d) override { Log(("Drag" + Pos(d.position)).c_str(), d); }
    void OnPointerEnter(PointerEvent& d) override { Log("Enter", d); }
    // Off by default so that tests about other events need not list the over events caused by each
    // move.
    void OnPointerOver(PointerEvent& d) override {
        if (logOver) Log("Over", d);
    }
    void OnPointerExit(PointerEvent& d) override { Log("Exit", d); }
    void OnPointerClick(PointerEvent& d) override { Log("Click", d); }
};

// Only a down handler: presses and releases, no click.
class DownOnly : public Component, public IPointerDownHandler {
public:
    int downs = 0;
    void OnPointerDown(PointerEvent&) override { ++downs; }
};

// Adds no behaviour; a type of its own lets the typed camera getter be checked, and having no
// handlers makes it a target that refuses events.
class FakeCamera : public Component {};

// Screen rectangles, topmost first, as a UI raycaster would report them.
class RectRaycaster : public IPointerRaycaster {
public:
    struct Target {
        Ref<GameObject> object;
        Rect rect;
    };
    std::vector<Target> targets;
    Ref<Component> camera;
    int priority = 0;
    // Appends to the results without clearing them, in target order. At (150, 150) the button
    // comes before the panel; at (50, 50) the panel is the only hit. The order of the target list
    // thus decides what counts as topmost.
    void Raycast(const PointerEvent& data, std::vector<PointerHit>& results) override {
        for (auto& t : targets) {
            GameObject* go = t.object.get();
            // A target whose object is gone or inactive is passed over, so the ones behind it can
            // be hit.
            if (!go || !go->activeInHierarchy() || !t.rect.Contains(data.position)) continue;
            PointerHit hit;
            hit.gameObject = go;
            // The touch test expects this same camera back as the press event's camera.
            hit.eventCamera = camera;
            hit.screenPosition = data.position;
            results.push_back(hit);
        }
    }
    int sortOrderPriority() const override { return priority; }
};

class PointerEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        panel = &GameObject::Create("panel");
        // Being a child of the panel matters: the pointer stays inside the panel while over the
        // button, and events the button does not handle can climb to the panel.
        button = &GameObject::Create("button", &panel->transform());
        panelProbe = &panel->AddComponent<Probe>();
        buttonProbe = &button->AddComponent<Probe>();
        camera = &GameObject::Create("camera").AddComponent<FakeCamera>();
        // The button covers 100 to 200 on both axes and the panel 0 to 300, so (150, 150) lies in
        // both, (250, 250) in the panel alone and (400, 400) in neither.
        ui.targets = {{button, Rect(100, 100, 100, 100)}, {panel, Rect(0, 0, 300, 300)}};
        ui.camera = camera;
        PointerEventSystem::Current().AddRaycaster(ui);
    }
    void TearDown() override {
        // The event system knows the raycaster by address, so it is taken out before the fixture
        // and its member are destroyed.
        PointerEventSystem::Current().RemoveRaycaster(ui);
        g_log = nullptr;
    }

    // Declared first, so it is built before the other members and destroyed after them. The log is
    // gone by the time the engine shuts down, which is why TearDown clears g_log.
    HeadlessEngine e;
    Lines log;
    GameObject* panel = nullptr;
    GameObject* button = nullptr;
    Probe* panelProbe = nullptr;
    Probe* buttonProbe = nullptr;
    FakeCamera* camera = nullptr;
    RectRaycaster ui;
};

TEST_F(PointerEventsTest, MouseHoverPressClickAndLeave) {
    Play("1 pointer mouse move 50 50\n"
         "2 pointer mouse move 150 150\n"
         "3 pointer mouse down 150 150\n"
         "4 pointer mouse move 155 150\n"  // within the drag threshold
         "5 pointer mouse up 155 150\n"
         "6 pointer mouse move 250 250\n"
         "7 pointer mouse move 400 400\n");
    e.step(7);
    EXPECT_EQ(log, (Lines{"1 panel Enter -1", "2 button Enter -1", "3 button Down -1", "5 button Up -1",
                          "5 button Click -1", "6 button Exit -1", "7 panel Exit -1"}));
    // The last event here is the exit in frame 6, yet it still carries the place of the press, not
    // the release point (155, 150).
    EXPECT_EQ(buttonProbe->last.pressPosition, Vector2(150, 150));
    EXPECT_EQ(buttonProbe->last.clickCount, 1);
    EXPECT_FALSE(PointerEventSystem::Current().IsPointerOverGameObject());
}

TEST_F(PointerEventsTest, DragPastTheThresholdThenClickOnTheSameObject) {
    Play("1 pointer mouse down 250 250\n"
         "2 pointer mouse move 255 250\n"
         "3 pointer mouse move 270 250\n"
         "4 pointer mouse move 280 260\n"
         "5 pointer mouse up 280 260\n");
    e.step(5);
    // The move to 255 is 5 units from the press and gives no drag; the one to 270 is 20 units away
    // and does. Dragging does not cancel the click, since the release is still over the panel.
    EXPECT_EQ(log, (Lines{"1 panel Enter -1", "1 panel Down -1", "3 panel Drag(270,250) -1", "4 panel Drag(280,260) -1",
                          "5 panel Up -1", "5 panel Click -1"}));
    // The release is at the position of the previous move, so the final event has no movement.
    EXPECT_EQ(panelProbe->last.delta, Vector2::zero());
}

TEST_F(PointerEventsTest, ReleaseOverAnotherObjectGivesUpButNoClick) {
    Play("1 pointer mouse down 150 150\n2 pointer mouse up 20 20\n");
    e.step(2);
    // The up event goes to the object that took the press, not to the one under the pointer. The
    // panel gets no exit because (20, 20) is still inside it.
    EXPECT_EQ(log, (Lines{"1 panel Enter -1", "1 button Enter -1", "1 button Down -1", "2 button Up -1",
                          "2 button Exit -1"}));
}

TEST_F(PointerEventsTest, ATouchEntersOnPressAndExitsOnRelease) {
    Play("1 pointer 4 move 150 150\n"  // a finger that is not down is nothing
         "2 pointer 4 down 150 150\n"
         "3 pointer 4 move 160 170\n"
         "4 pointer 4 up 160 170\n");
    // Stops after the press so its fields can be read before the drag and the release overwrite
    // them.
    e.step(2);
    EXPECT_EQ(buttonProbe->last.pointerId, 4);
    EXPECT_TRUE(buttonProbe->last.isTouch);
    EXPECT_EQ(buttonProbe->last.pressEventCamera(), camera);
    EXPECT_EQ(buttonProbe->last.pressEventCameraAs<FakeCamera>(), camera);
    EXPECT_EQ(buttonProbe->last.position, Vector2(150, 150));
    e.step(2);
    EXPECT_EQ(log, (Lines{"2 panel Enter 4", "2 button Enter 4", "2 button Down 4", "3 button Drag(160,170) 4",
                          "4 button Up 4", "4 button Click 4", "4 button Exit 4", "4 panel Exit 4"}));
    EXPECT_EQ(PointerEventSystem::Current().FindPointer(4), nullptr);  // a lifted finger is forgotten
}

TEST_F(PointerEventsTest, TwoFingersAreTwoPointers) {
    Play("1 pointer 0 down 150 150\n"
         "2 pointer 1 down 20 20\n"
         "3 pointer 0 up 150 150\n"
         "4 pointer 1 up 20 20\n");
    e.step(4);
    // Enter and exit are tracked per pointer: the panel is entered by finger 1 while finger 0 is
    // still inside it, and each finger clicks its own target.
    EXPECT_EQ(log, (Lines{"1 panel Enter 0", "1 button Enter 0", "1 button Down 0", "2 panel Enter 1", "2 panel Down 1",
                          "3 button Up 0", "3 button Click 0", "3 button Exit 0", "3 panel Exit 0", "4 panel Up 1",
                          "4 panel Click 1", "4 panel Exit 1"}));
}

TEST_F(PointerEventsTest, DownBubblesToTheNearestHandlerAndOverFollowsMoves) {
    // The button stops handling: the panel above it takes the press.
    buttonProbe->SetEnabled(false);
    panelProbe->logOver = true;
    // Added after the probe was disabled, this becomes the nearest down handler, so the press does
    // not climb to the panel's probe and no Down line appears.
    auto& down = button->AddComponent<DownOnly>();
    Play("1 pointer mouse move 150 150\n2 pointer mouse move 151 150\n3 pointer mouse down 151 150\n"
         "4 pointer mouse up 151 150\n");
    e.step(4);
    EXPECT_EQ(down.downs, 1);  // the button's down-only handler takes the press
    // no click: the press target (button, down only) is not the click target (panel)
    EXPECT_EQ(log, (Lines{"1 panel Enter -1", "2 panel Over -1"}));  // the first sighting has no delta
}

TEST_F(PointerEventsTest, HigherPriorityRaycasterComesFirst) {
    auto& overlay = GameObject::Create("overlay");
    overlay.AddComponent<Probe>();
    RectRaycaster top;
    top.priority = 10;
    top.targets = {{&overlay, Rect(0, 0, 1000, 1000)}};
    // Registered after the fixture's raycaster, so its first place in the hits comes from priority
    // 10 against 0, not from the order of adding.
    PointerEventSystem::Current().AddRaycaster(top);
    PointerEvent probe;
    probe.position = {150, 150};
    std::vector<PointerHit> hits;
    PointerEventSystem::Current().RaycastAll(probe, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.get(), &overlay);
    EXPECT_EQ(hits[1].gameObject.get(), button);
    EXPECT_EQ(hits[2].gameObject.get(), panel);
    // The index counts through the merged list: the panel is second in its own raycaster but third
    // overall.
    EXPECT_EQ(hits[2].index, 2);
    EXPECT_EQ(hits[1].module, &ui);
    // This raycaster is a local, so it has to be unregistered before the function returns.
    PointerEventSystem::Current().RemoveRaycaster(top);
}

TEST_F(PointerEventsTest, ExecuteRunsEveryHandlerOnTheTarget) {
    auto& second = button->AddComponent<Probe>();
    PointerEvent data;
    data.pointerId = 9;
    EXPECT_TRUE(PointerEvents::Execute(*button, data, UIEventKind::Down));
    // Both probes on the button answer, hence two equal lines. No step has run, so the frame is 0.
    EXPECT_EQ(log, (Lines{"0 button Down 9", "0 button Down 9"}));
    EXPECT_EQ(second.last.pointerId, 9);
    EXPECT_FALSE(PointerEvents::Execute(camera->gameObject(), data, UIEventKind::Down));
    EXPECT_EQ(PointerEvents::GetEventHandler(&camera->gameObject(), UIEventKind::Click), nullptr);
    // An inactive object no longer counts as a handler, so the search moves on to its parent.
    button->SetActive(false);
    EXPECT_EQ(PointerEvents::GetEventHandler(button, UIEventKind::Click), panel);
}

TEST_F(PointerEventsTest, DisabledDispatchSendsNothing) {
    PointerEventSystem::Current().SetEnabled(false);
    Play("1 pointer mouse down 150 150\n2 pointer mouse up 150 150\n");
    e.step(2);
    EXPECT_TRUE(log.empty());
    PointerEventSystem::Current().SetEnabled(true);
}

}  // namespace
