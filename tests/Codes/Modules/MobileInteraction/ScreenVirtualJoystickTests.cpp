// The touch stick's value (dead zone, clamping, normalisation, snapping), the touch layer's
// forwarding to it and its panel on desktop and mobile platforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Modules/MobileInteraction/Configs/ScreenVirtualJoystickConfig.h"
#include "Codes/Modules/MobileInteraction/Joystick/ScreenVirtualJoystick.h"
#include "Codes/Modules/MobileInteraction/JoystickEventExecutor.h"
#include "Codes/Modules/MobileInteraction/MobileInteractionSystem.h"
#include "engine/scene/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"

using Codes::Modules::MobileInteraction::JoystickEventExecutor;
using Codes::Modules::MobileInteraction::MobileInteractionSystem;
using Codes::Modules::MobileInteraction::Configs::ScreenVirtualJoystickConfig;
using Codes::Modules::MobileInteraction::Joystick::ScreenVirtualJoystick;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float kDeg = 3.14159265358979323846f / 180.0f;

// A knob under a rectangle at the origin; without a camera screen points are canvas points.
ScreenVirtualJoystick& MakeStick(engine::HeadlessEngine& e, GameObject** knobOut = nullptr) {
    auto& area = GameObject::CreateWith<RectTransform>("Area");
    auto& knob = GameObject::CreateWith<RectTransform>("Knob", &area.transform());
    knob.AddComponent<engine::Image>();
    auto& stick = knob.AddComponent<ScreenVirtualJoystick>();
    e.step();  // start: rest position, direction table
    if (knobOut) *knobOut = &knob;
    return stick;
}

Vector2 Knob(GameObject& knob) { return dynamic_cast<RectTransform&>(knob.transform()).anchoredPosition(); }

}  // namespace

// One table over the stick's value: range 50, dead zone 0.3, with and without normalisation and
// 45-degree snapping (copied from the settings asset after the stick started).
TEST(ScreenVirtualJoystick, ValueTable) {
    struct Case {
        const char* name;
        bool normalised;
        int angle;
        Vector2 drag;
        Vector2 expected;
        float knobDistance;  // from the rest position
    };
    auto polar = [](float degrees, float length) {
        return Vector2(std::cos(degrees * kDeg) * length, std::sin(degrees * kDeg) * length);
    };
    const Case cases[] = {
        {"10 units: inside the dead zone", true, 0, {10, 0}, {0, 0}, 10},
        {"20 units right", true, 0, {20, 0}, {1, 0}, 20},
        {"200 units: clamped to the range", true, 0, {200, 0}, {1, 0}, 50},
        {"exactly at the threshold passes", false, 0, {15, 0}, {0.3f, 0}, 15},
        {"40 right 30 up, unnormalised", false, 0, {40, 30}, {0.8f, 0.6f}, 50},
        {"100 right, unnormalised, clamped", false, 0, {100, 0}, {1, 0}, 50},
        {"20 degrees snaps to 0", true, 45, polar(20, 40), {1, 0}, 40},
        {"70 degrees snaps to 90", true, 45, polar(70, 40), {0, 1}, 40},
        {"-100 degrees snaps to -90", true, 45, polar(-100, 40), {0, -1}, 40},
        {"snapping without normalisation is unit length", false, 45, polar(20, 20), {1, 0}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::HeadlessEngine e;
        GameObject* knob = nullptr;
        ScreenVirtualJoystick& stick = MakeStick(e, &knob);
        ScreenVirtualJoystickConfig config;
        config.angleThreshold = c.angle;
        config.isMoveNormalizedValue = c.normalised;
        stick.ApplyConfig(config);
        const Vector2 at(300, 200);
        stick.PressStick(at, nullptr);
        stick.DragStick(at + c.drag, nullptr);
        Vector2 v = stick.lastSentValue();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(Knob(*knob).magnitude(), c.knobDistance, 1e-3f);
        stick.ReleaseStick();
        EXPECT_EQ(stick.lastSentValue(), Vector2(0, 0));
        EXPECT_EQ(Knob(*knob), Vector2(0, 0));
    }
}

// The -90 direction is cached under its key on first use; the table grows by one entry.
TEST(ScreenVirtualJoystick, NegativeKeysJoinTheCacheOnce) {
    engine::HeadlessEngine e;
    ScreenVirtualJoystick& stick = MakeStick(e);
    ScreenVirtualJoystickConfig config;
    config.angleThreshold = 45;
    stick.ApplyConfig(config);
    EXPECT_EQ(stick.m_DirectionTable.size(), 8u);
    EXPECT_FLOAT_EQ(stick.m_AngleStep, 45.0f);
    stick.SnapToDirection(45, std::cos(-100 * kDeg), std::sin(-100 * kDeg));
    stick.SnapToDirection(45, std::cos(-95 * kDeg), std::sin(-95 * kDeg));
    EXPECT_EQ(stick.m_DirectionTable.size(), 9u);
    EXPECT_EQ(stick.m_DirectionTable.count(-90.0f), 1u);
    // Threshold 7: 51 directions of 360/51 degrees; out-of-range thresholds do not snap.
    config.angleThreshold = 7;
    stick.ApplyConfig(config);
    EXPECT_EQ(stick.m_DirectionTable.size(), 51u);
    EXPECT_NEAR(stick.m_AngleStep, 7.0588235f, 1e-5f);
    for (int off : {0, -5, 360, 400}) {
        Vector2 v = stick.SnapToDirection(off, 0.6f, 0.8f);
        EXPECT_EQ(v, Vector2(0.6f, 0.8f)) << off;
    }
}

// The settings asset copied into a stick that started with snapping off: the direction table is
// rebuilt with the copy, so snapping gives a direction and never divides by a zero step.
TEST(ScreenVirtualJoystick, ConfigCopyAfterStartSnapsWithoutNaN) {
    engine::HeadlessEngine e;
    auto& area = GameObject::CreateWith<RectTransform>("Area");
    auto& executorObject = GameObject::CreateWith<RectTransform>("Executor", &area.transform());
    auto& knob = GameObject::CreateWith<RectTransform>("Knob", &executorObject.transform());
    knob.AddComponent<engine::Image>();
    auto& stick = knob.AddComponent<ScreenVirtualJoystick>();
    e.step();  // the stick starts first: step 0, empty table
    ASSERT_EQ(stick.m_AngleStep, 0.0f);

    auto& systemObject = GameObject::Create("Mobile");
    systemObject.SetActive(false);
    auto& system = systemObject.AddComponent<MobileInteractionSystem>();
    auto& executor = executorObject.AddComponent<JoystickEventExecutor>();
    system.joystickEventExecutor = &executor;
    auto config = std::make_shared<ScreenVirtualJoystickConfig>();
    config->angleThreshold = 90;
    config->moveThreshold = 0.1f;
    config->isMoveNormalizedValue = false;
    system.joystickConfig = config;
    systemObject.SetActive(true);
    e.step();
    EXPECT_EQ(stick.m_AngleThreshold, 90);
    EXPECT_FLOAT_EQ(stick.m_MoveThreshold, 0.1f);
    EXPECT_FALSE(stick.m_IsSendNormalizedValue);
    EXPECT_FLOAT_EQ(stick.m_AngleStep, 90.0f);
    stick.PressStick({0, 0}, nullptr);
    stick.DragStick({30, 35}, nullptr);
    Vector2 v = stick.lastSentValue();
    EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 1.0f, 1e-5f);
}

// Pointer handlers: a missing event is an invalid argument naming "eventData".
TEST(ScreenVirtualJoystick, MissingEventDataIsRefused) {
    engine::HeadlessEngine e;
    ScreenVirtualJoystick& stick = MakeStick(e);
    try {
        stick.OnPointerDown(static_cast<engine::PointerEvent*>(nullptr));
        FAIL() << "no exception";
    } catch (const std::invalid_argument& ex) {
        EXPECT_STREQ(ex.what(), "eventData");
    }
    EXPECT_THROW(stick.OnDrag(static_cast<engine::PointerEvent*>(nullptr)), std::invalid_argument);
}

// A knob without a rectangle above it logs an error on every press and drag and sends nothing.
TEST(ScreenVirtualJoystick, NoRectangleAboveIsAnErrorPerCall) {
    engine::HeadlessEngine e;
    auto& root = GameObject::Create("Plain");
    auto& knob = GameObject::CreateWith<RectTransform>("Knob", &root.transform());
    auto& stick = knob.AddComponent<ScreenVirtualJoystick>();
    e.step();
    engine::LogCapture logs;
    stick.PressStick({0, 0}, nullptr);
    stick.DragStick({40, 0}, nullptr);
    EXPECT_EQ(logs.Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "child of a UI canvas"));
    EXPECT_EQ(stick.lastSentValue(), Vector2(0, 0));
}

// Dynamic origin: the knob jumps to the press point and moves within the range around it; the
// release puts it back; the clickable circle follows a new range and ignores the same one.
TEST(ScreenVirtualJoystick, DynamicOrigin) {
    engine::HeadlessEngine e;
    auto& area = GameObject::CreateWith<RectTransform>("Area");
    auto& knob = GameObject::CreateWith<RectTransform>("Knob", &area.transform());
    auto& stick = knob.AddComponent<ScreenVirtualJoystick>();
    stick.m_Behaviour = ScreenVirtualJoystick::Behaviour::ExactPositionWithDynamicOrigin;
    e.step();
    ASSERT_EQ(knob.transform().childCount(), 1);
    auto& circle = dynamic_cast<RectTransform&>(*knob.transform().GetChild(0));
    EXPECT_EQ(circle.gameObject().name(), "DynamicOriginClickable");
    EXPECT_EQ(circle.sizeDelta(), Vector2(200, 200));
    stick.PressStick({80, 60}, nullptr);
    EXPECT_EQ(Knob(knob), Vector2(80, 60));
    stick.DragStick({80 + 300, 60}, nullptr);
    EXPECT_NEAR(Knob(knob).x, 130.0f, 1e-3f);
    stick.ReleaseStick();
    EXPECT_EQ(Knob(knob), Vector2(0, 0));
    stick.SetDynamicOriginRange(30);
    EXPECT_EQ(circle.sizeDelta(), Vector2(60, 60));
}

namespace {

struct TouchRig {
    GameObject* panel = nullptr;
    GameObject* knob = nullptr;
    ScreenVirtualJoystick* stick = nullptr;
    JoystickEventExecutor* executor = nullptr;
    MobileInteractionSystem* system = nullptr;
};

TouchRig MakeTouchRig(engine::HeadlessEngine& e) {
    TouchRig r;
    r.panel = &GameObject::CreateWith<RectTransform>("Panel");
    auto& base = GameObject::CreateWith<RectTransform>("Base", &r.panel->transform());
    r.knob = &GameObject::CreateWith<RectTransform>("Knob", &base.transform());
    r.knob->AddComponent<engine::Image>();
    r.stick = &r.knob->AddComponent<ScreenVirtualJoystick>();
    auto& execObject = GameObject::Create("Executor", &r.panel->transform());
    execObject.SetActive(false);
    r.executor = &execObject.AddComponent<JoystickEventExecutor>();
    r.executor->uiRoot = &dynamic_cast<RectTransform&>(base.transform());
    r.executor->uiStick = &dynamic_cast<RectTransform&>(r.knob->transform());
    execObject.SetActive(true);
    auto& systemObject = GameObject::Create("Mobile");
    systemObject.SetActive(false);
    r.system = &systemObject.AddComponent<MobileInteractionSystem>();
    r.system->uiPanel = r.panel;
    r.system->joystickEventExecutor = r.executor;
    systemObject.SetActive(true);
    e.step();
    return r;
}

engine::PointerEvent At(float x, float y) {
    engine::PointerEvent p;
    p.position = Vector2(x, y);
    return p;
}

}  // namespace

// The executor shows the knob on a press, forwards drags while touching and hides it on the
// release; a drag or release with no finger down is dropped.
TEST(JoystickEventExecutor, ForwardsPressDragAndRelease) {
    engine::HeadlessEngine e;
    TouchRig r = MakeTouchRig(e);
    r.panel->SetActive(true);  // hidden on a desktop platform
    auto* image = r.knob->GetComponent<engine::Image>();
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(image->raycastTarget());
    auto drag = At(140, 100);
    r.executor->ExecuteDragging(drag);
    EXPECT_EQ(r.stick->lastSentValue(), Vector2(0, 0));

    auto down = At(100, 100);
    r.executor->ExecutePointerDown(down, 12, 34);
    EXPECT_TRUE(r.executor->isTouching);
    EXPECT_EQ(r.executor->uiRoot->localPosition(), engine::Vector3(12, 34, 0));
    EXPECT_EQ(image->color().a, 1.0f);
    EXPECT_TRUE(image->raycastTarget());
    r.executor->ExecuteDragging(drag);
    EXPECT_EQ(r.stick->lastSentValue(), Vector2(1, 0));
    auto up = At(140, 100);
    r.executor->ExecutePointerUp(up);
    EXPECT_FALSE(r.executor->isTouching);
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_EQ(r.stick->lastSentValue(), Vector2(0, 0));
    r.executor->ExecuteDragging(drag);
    EXPECT_EQ(r.stick->lastSentValue(), Vector2(0, 0));
}

// On a phone, Close during a touch releases the stick (value exactly zero, knob hidden) before
// the panel goes, so the actor does not walk on; Open shows the panel again.
TEST(MobileInteractionSystem, CloseDuringTouchReleasesTheStick) {
    engine::Application::SimulatePlatform(engine::RuntimePlatform::Android);
    {
        engine::HeadlessEngine e;
        TouchRig r = MakeTouchRig(e);
        EXPECT_TRUE(r.panel->activeSelf());
        auto down = At(100, 100);
        r.executor->ExecutePointerDown(down, 0, 0);
        auto drag = At(100, 160);
        r.executor->ExecuteDragging(drag);
        EXPECT_EQ(r.stick->lastSentValue(), Vector2(0, 1));
        r.system->Close();
        EXPECT_FALSE(r.panel->activeSelf());
        EXPECT_FALSE(r.executor->isTouching);
        EXPECT_EQ(r.stick->lastSentValue(), Vector2(0, 0));
        EXPECT_EQ(r.knob->GetComponent<engine::Image>()->color().a, 0.0f);
        r.system->Open();
        EXPECT_TRUE(r.panel->activeSelf());
    }
    engine::Application::ClearSimulatedPlatform();
}

// On a desktop the panel is inactive from the start and Open and Close change nothing; an
// overlay canvas (no canvas camera) never presses the stick.
TEST(MobileInteractionSystem, DesktopKeepsThePanelHidden) {
    engine::Application::ClearSimulatedPlatform();
    engine::HeadlessEngine e;
    TouchRig r = MakeTouchRig(e);
    EXPECT_FALSE(r.panel->activeSelf());
    r.system->Open();
    EXPECT_FALSE(r.panel->activeSelf());
    r.panel->SetActive(true);
    r.system->Close();
    EXPECT_TRUE(r.panel->activeSelf());
    r.system->clickJoystickRectButton = &dynamic_cast<RectTransform&>(r.panel->transform());
    auto down = At(10, 10);
    r.system->OnJoystickAreaPointerDown(down);
    EXPECT_FALSE(r.executor->isTouching);
}

// ---------------------------------------------------------------- isolated mode

namespace {

// An 800 x 600 overlay canvas with an event system, a 100 x 100 knob at its centre (screen 350..450
// x 250..350) and, when `covered`, a raycast-target image over the knob that takes the UI events.
struct IsolatedRig {
    engine::Canvas* canvas = nullptr;
    GameObject* knob = nullptr;
    ScreenVirtualJoystick* stick = nullptr;
};

IsolatedRig MakeIsolatedStick(engine::HeadlessEngine& e, bool covered) {
    engine::Screen::SetResolution(800, 600, false);
    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    IsolatedRig r;
    auto& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    r.canvas = &canvasObject.AddComponent<engine::Canvas>();
    r.knob = &GameObject::CreateWith<RectTransform>("Knob", &canvasObject.transform());
    dynamic_cast<RectTransform&>(r.knob->transform()).SetSizeDelta({100, 100});
    r.knob->AddComponent<engine::Image>();
    r.knob->SetActive(false);
    r.stick = &r.knob->AddComponent<ScreenVirtualJoystick>();
    r.stick->m_UseIsolatedInputActions = true;
    r.knob->SetActive(true);
    if (covered) {
        auto& cover = GameObject::CreateWith<RectTransform>("Cover", &canvasObject.transform());
        dynamic_cast<RectTransform&>(cover.transform()).SetSizeDelta({300, 300});
        cover.AddComponent<engine::Image>().SetColor(engine::Color(1, 1, 1, 0));
    }
    e.step();
    return r;
}

// One script of pointer lines ("<frame offset> pointer ..."), offsets counted from the frame it
// starts in: every line of a run must be in one script, since each script plays on devices of
// its own. Step(n) runs the frames up to offset n.
struct PointerScript {
    engine::HeadlessEngine& e;
    int base = engine::Time::frameCount();
    void Play(const std::vector<std::pair<int, std::string>>& lines) {
        std::string script;
        for (const auto& [offset, line] : lines) script += std::to_string(base + offset) + " pointer " + line + "\n";
        engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(script, "isolated stick"));
    }
    void Step(int offset) {
        while (engine::Time::frameCount() < base + offset) e.step();
    }
};

}  // namespace

// Scripted touches and mouse presses drive the isolated stick through its own pointer actions,
// also when a graphic on top takes the UI events; a press off the stick is not taken, and the
// moves and release after it change nothing. No warning: the mode is there.
TEST(ScreenVirtualJoystick, IsolatedModeReadsScriptedPointers) {
    struct Case {
        const char* what;
        const char* pointer;
        bool covered;
        Vector2 press;
        Vector2 moveTo;
        Vector2 whileHeld;
    };
    const Case cases[] = {
        {"a finger on the stick", "0", false, {400, 300}, {440, 300}, {1, 0}},
        {"the mouse on the stick", "mouse", false, {400, 300}, {400, 260}, {0, -1}},
        {"a finger on a covered stick", "3", true, {410, 290}, {410, 340}, {0, 1}},
        {"a finger off the stick", "0", false, {100, 100}, {140, 100}, {0, 0}},
        {"a move within the dead zone", "0", false, {400, 300}, {410, 300}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::HeadlessEngine e;
        engine::LogCapture log;
        IsolatedRig r = MakeIsolatedStick(e, c.covered);
        ASSERT_NE(r.stick->pointerDownAction(), nullptr);
        EXPECT_EQ(r.stick->pointerDownAction()->bindings().at(0).path, "<Pointer>/press");
        EXPECT_EQ(r.stick->pointerMoveAction()->bindings().at(0).path, "<Pointer>/position");
        auto at = [&](Vector2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
        PointerScript script{e};
        script.Play({{1, std::string(c.pointer) + " down " + at(c.press)},
                     {2, std::string(c.pointer) + " move " + at(c.moveTo)},
                     {3, std::string(c.pointer) + " up " + at(c.moveTo)}});
        script.Step(2);
        const bool onStick = c.press.x > 350 && c.press.x < 450 && c.press.y > 250 && c.press.y < 350;
        EXPECT_EQ(r.stick->isolatedPressActive(), onStick);
        EXPECT_NEAR(r.stick->lastSentValue().x, c.whileHeld.x, 1e-5f);
        EXPECT_NEAR(r.stick->lastSentValue().y, c.whileHeld.y, 1e-5f);
        script.Step(3);
        EXPECT_FALSE(r.stick->isolatedPressActive());
        EXPECT_EQ(r.stick->lastSentValue(), Vector2(0, 0));
        EXPECT_EQ(Knob(*r.knob), Vector2(0, 0));
        EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
    }
}

// Disabling the stick under a held finger releases it (value exactly zero), and a finger still
// held when it comes back does not move it until it is pressed anew.
TEST(ScreenVirtualJoystick, IsolatedStickDisabledUnderAFingerLetsGo) {
    engine::HeadlessEngine e;
    IsolatedRig r = MakeIsolatedStick(e, false);
    PointerScript script{e};
    script.Play({{1, "0 down 400 300"}, {2, "0 move 400 350"}, {4, "0 move 450 300"},
                 {5, "0 up 450 300"}, {6, "0 down 400 300"}, {7, "0 move 350 300"}});
    script.Step(2);
    ASSERT_EQ(r.stick->lastSentValue(), Vector2(0, 1));
    r.stick->SetEnabled(false);
    EXPECT_EQ(r.stick->lastSentValue(), Vector2(0, 0));
    EXPECT_FALSE(r.stick->isolatedPressActive());
    script.Step(3);
    r.stick->SetEnabled(true);
    script.Step(4);
    EXPECT_EQ(r.stick->lastSentValue(), Vector2(0, 0));
    script.Step(7);
    EXPECT_EQ(r.stick->lastSentValue(), Vector2(-1, 0));
}

// The canvas camera: none for an overlay canvas or no canvas, the canvas's camera for a camera
// canvas, the main camera when a camera canvas names none.
TEST(ScreenVirtualJoystick, CanvasCameraFollowsTheCanvasMode) {
    engine::HeadlessEngine e;
    IsolatedRig r = MakeIsolatedStick(e, false);
    EXPECT_EQ(r.stick->GetCanvasCamera(), nullptr);
    auto& mainCamera = GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    mainCamera.gameObject().SetTag("MainCamera");
    auto& uiCamera = GameObject::Create("UI Camera").AddComponent<engine::Camera>();
    r.canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(r.stick->GetCanvasCamera(), &mainCamera);
    r.canvas->SetWorldCamera(&uiCamera);
    EXPECT_EQ(r.stick->GetCanvasCamera(), &uiCamera);
    auto& loose = GameObject::CreateWith<RectTransform>("Loose");
    auto& looseKnob = GameObject::CreateWith<RectTransform>("LooseKnob", &loose.transform());
    EXPECT_EQ(looseKnob.AddComponent<ScreenVirtualJoystick>().GetCanvasCamera(), nullptr);
}
