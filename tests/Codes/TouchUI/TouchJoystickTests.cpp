/*
 * Plays scripted touches and mouse moves against an on-screen joystick and checks its axes, active
 * pointer, return to the centre and colour. BuildPad makes the canvas, pad, centre and stick; Play
 * hands a script to the input system, and stepping the engine delivers its events frame by frame.
 * Pointer events reach the pad only through an event system, so tests that press it add one first.
 * The joystick's fields must be set before the first step, because it checks its stick and canvas
 * when it starts. The last tests cover the touch position helper and the input component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/TouchUI/TouchJoystick.h"
#include "Codes/TouchUI/TouchJoystickInput.h"
#include "Codes/TouchUI/TouchUtil.h"
#include "engine/core/Log.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"

using Codes::TouchUI::TouchJoystick;
using Codes::TouchUI::TouchJoystickInput;
using Codes::TouchUI::TouchUtil;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;

namespace {

// An enabled event system hands the UI graphics under a pointer to the pointer events.
void AddEventSystem() { GameObject::Create("EventSystem").AddComponent<engine::EventSystem>(); }

// Plain pointers into objects of the current engine, valid only as long as that engine lives.
// canvas stays null when the pad is built without one.
struct Pad {
    engine::Canvas* canvas = nullptr;
    TouchJoystick* joystick = nullptr;
    RectTransform* stick = nullptr;
    RectTransform* center = nullptr;
    engine::Image* background = nullptr;
};

// The cast is unchecked, so it may only be used on objects created with a RectTransform.
RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

// An overlay canvas with a 100 x 100 pad at (300, 200); the stick and the centre sit on it.
Pad BuildPad(bool withStick = true, bool withCanvas = true) {
    Pad p;
    auto& root = GameObject::CreateWith<RectTransform>("Canvas");
    if (withCanvas) p.canvas = &root.AddComponent<engine::Canvas>();
    // The canvas is updated before the pad is given its world position, so (300, 200) is set under
    // a root that is already laid out.
    engine::Canvas::ForceUpdateCanvases();
    auto& pad = GameObject::CreateWith<RectTransform>("Joystick", &root.transform());
    Rect(pad).SetSizeDelta({100, 100});
    pad.transform().SetPosition(Vector3(300, 200, 0));
    p.background = &pad.AddComponent<engine::Image>();
    auto& center = GameObject::CreateWith<RectTransform>("Center", &pad.transform());
    center.transform().SetLocalPosition(Vector3::zero());
    p.center = &Rect(center);
    auto& stick = GameObject::CreateWith<RectTransform>("Stick", &pad.transform());
    Rect(stick).SetSizeDelta({40, 40});
    stick.transform().SetLocalPosition(Vector3::zero());
    stick.AddComponent<engine::Image>();
    p.stick = &Rect(stick);
    // The component exists before its fields are filled. That works because the stick and the
    // canvas are checked in the first frame, not while the component is added.
    p.joystick = &pad.AddComponent<TouchJoystick>();
    if (withStick) p.joystick->StickRect = p.stick;
    p.joystick->CenterReference = p.center;
    p.joystick->PressColor = engine::Color::red();
    return p;
}

// Each script line starts with the frame it belongs to, counted from the engine's start and not
// from this call: after one step, an event for frame 3 arrives with the second step that follows.
// Play it before the first frame it names.
void Play(const std::string& script) {
    engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(script, "touch script"));
}

}  // namespace

TEST(TouchJoystick, DragReachesFiveAtTheRimAndIgnoresASecondFinger) {
    engine::HeadlessEngine e;
    AddEventSystem();
    Pad p = BuildPad();
    e.step(1);
    // The press and the moves are laid out around this centre, so offsets can be read off
    // directly: a touch at x 320 is 20 units to the right.
    const Vector3 c = p.joystick->centerPosition();
    ASSERT_NEAR(c.x, 300, 1e-3);
    ASSERT_NEAR(c.y, 200, 1e-3);
    // The axes are the stick's offset divided by Radio, which is 5 here. 20 units give 4, and the
    // limit of 25 units gives 5, the largest value an axis can reach.
    EXPECT_FLOAT_EQ(p.joystick->EffectiveRadius(), 25.0f);

    Play("3 pointer 0 down 300 200\n4 pointer 0 move 320 200\n5 pointer 0 move 400 200\n"
         "6 pointer 1 down 305 205\n7 pointer 1 move 260 160\n8 pointer 1 up 260 160\n"
         "12 pointer 0 move 300 300\n14 pointer 0 up 300 300");
    e.step(2);  // frame 3
    EXPECT_EQ(p.joystick->activePointerId(), 0);
    EXPECT_NEAR(p.joystick->Horizontal(), 0.0f, 1e-4);
    e.step(1);
    EXPECT_NEAR(p.joystick->Horizontal(), 4.0f, 1e-4) << "20 units inside the circle: 20 / Radio";
    e.step(1);
    EXPECT_NEAR(p.joystick->Horizontal(), 5.0f, 1e-4) << "held at the rim, 25 units out";
    EXPECT_NEAR(p.joystick->Vertical(), 0.0f, 1e-4);
    EXPECT_GT(p.stick->localScale().x, 1.0f) << "grows while pressed";

    e.step(2);  // frames 6, 7: the second finger presses and drags
    EXPECT_EQ(p.joystick->activePointerId(), 0);
    EXPECT_NEAR(p.joystick->Horizontal(), 5.0f, 1e-4);
    EXPECT_FALSE(p.joystick->isReturning());

    // Lifting any finger starts the return, but only the active finger's release clears the active
    // pointer, so finger 0 keeps the stick and can pick it up again.
    e.step(1);  // frame 8: the second finger lifts: the stick starts back
    EXPECT_TRUE(p.joystick->isReturning());
    EXPECT_EQ(p.joystick->activePointerId(), 0);
    // Frames 9 to 11 have no events, so the axis falls only because the stick is on its way back.
    e.step(3);
    EXPECT_LT(p.joystick->Horizontal(), 5.0f);

    e.step(1);  // frame 12: the first finger drags again and takes it back
    EXPECT_FALSE(p.joystick->isReturning());
    // The finger is now 100 units straight above the centre, so the stick is held 25 units up: 0
    // across and 5 up.
    EXPECT_NEAR(p.joystick->Horizontal(), 0.0f, 1e-4);
    EXPECT_NEAR(p.joystick->Vertical(), 5.0f, 1e-4);

    e.step(2);  // frame 14: released
    EXPECT_EQ(p.joystick->activePointerId(), TouchJoystick::kNoPointer);
    EXPECT_TRUE(p.joystick->isReturning());
    // Two seconds are enough for the return to end. The axes must then be exactly zero, while the
    // scale only has to be close to 1.
    e.step(120);
    EXPECT_FALSE(p.joystick->isReturning());
    EXPECT_EQ(p.joystick->Horizontal(), 0.0f);
    EXPECT_EQ(p.joystick->Vertical(), 0.0f);
    EXPECT_NEAR(p.stick->localScale().x, 1.0f, 0.05f);
    EXPECT_EQ(p.background->canvasRendererColor(), engine::Color::white());
}

TEST(TouchJoystick, PressFadesToThePressColour) {
    engine::HeadlessEngine e;
    AddEventSystem();
    Pad p = BuildPad();
    e.step(1);
    Play("3 pointer 0 down 300 200");
    // The press arrives in frame 3, so the colour has a little over a second to fade fully.
    e.step(70);
    EXPECT_EQ(p.background->canvasRendererColor(), engine::Color::red());
}

TEST(TouchJoystick, AMouseDoesNotMoveTheStick) {
    engine::HeadlessEngine e;
    AddEventSystem();
    Pad p = BuildPad();
    e.step(1);
    // The mouse ends well outside the circle; a finger there would push the stick to its limit.
    Play("3 pointer mouse down 300 200\n4 pointer mouse move 350 200\n5 pointer mouse move 380 230");
    e.step(5);
    // The mouse does become the active pointer, but the stick follows touches and no touch belongs
    // to it, hence the id -1 and the zero axis.
    EXPECT_EQ(p.joystick->activePointerId(), engine::Mouse::kPointerId);
    EXPECT_EQ(p.joystick->Horizontal(), 0.0f);
    EXPECT_EQ(p.joystick->GetTouchID(), -1);
}

TEST(TouchJoystick, TheCentreFollowsItsReferenceAndWidensTheCircle) {
    engine::HeadlessEngine e;
    Pad p = BuildPad();
    e.step(1);
    const float start = Vector3(300, 200, 0).magnitude();
    p.center->SetPosition(Vector3(330, 200, 0));
    e.step(1);
    EXPECT_NEAR(p.joystick->centerPosition().x, 330.0f, 1e-3);
    // The circle grows by the change in the centre's distance from the origin, not by the 30 units
    // it moved: about 385.9 - 360.6 = 25.3, which makes a radius of about 50.3.
    EXPECT_NEAR(p.joystick->EffectiveRadius(), 25.0f + (Vector3(330, 200, 0).magnitude() - start), 1e-3);
}

TEST(TouchJoystick, StartNeedsAStickAndACanvas) {
    {
        // Each half has its own engine and log capture, so an error from one cannot satisfy the
        // other. Either missing part must also leave the component disabled.
        engine::HeadlessEngine e;
        engine::LogCapture logs;
        Pad p = BuildPad(/*withStick=*/false);
        e.step(1);
        EXPECT_TRUE(logs.Contains(engine::LogType::Error, "Please add the stick for joystick work!."));
        EXPECT_FALSE(p.joystick->enabled());
    }
    {
        engine::HeadlessEngine e;
        engine::LogCapture logs;
        Pad p = BuildPad(true, /*withCanvas=*/false);
        e.step(1);
        EXPECT_TRUE(logs.Contains(engine::LogType::Error, "Required at lest one canvas for joystick work.!"));
        EXPECT_FALSE(p.joystick->enabled());
    }
}

TEST(TouchUtil, TouchPositionByRenderMode) {
    engine::HeadlessEngine e;
    auto& root = GameObject::CreateWith<RectTransform>("Canvas");
    auto& canvas = root.AddComponent<engine::Canvas>();
    Play("2 pointer 4 down 120 80");
    e.step(3);
    // The second argument is a place in the list of current touches, not a pointer id: pointer 4
    // is the only touch and so has index 0.
    EXPECT_EQ(TouchUtil::TouchPosition(canvas, 0), Vector3(120, 80, 0));
    EXPECT_EQ(TouchUtil::TouchPosition(canvas, 1), Vector3::zero()) << "no second touch";
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    EXPECT_EQ(TouchUtil::TouchPosition(canvas, 0), Vector3::zero());
}

TEST(TouchJoystickInput, MarksItselfInitialised) {
    engine::HeadlessEngine e;
    auto& input = GameObject::Create("Input").AddComponent<TouchJoystickInput>();
    // The flag is already set when AddComponent returns. Clearing it shows that the first frame
    // sets it again.
    EXPECT_TRUE(input.isInitialized);
    input.isInitialized = false;
    e.step(1);
    EXPECT_TRUE(input.isInitialized);
}
