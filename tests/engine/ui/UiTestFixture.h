/*
 * Gives each UI test a fresh engine and helpers that turn gestures into engine frames. SetUp
 * builds the canvas that MakeUi and MakeWidget hang objects under. Pointer and Key each queue one
 * event on the current input system and step a frame, so a test can check the outcome on its next
 * line. Click takes three such frames and Tap two.
 */
#pragma once
// A screen-space overlay canvas of 800 x 600 with an event system, and pointer and key input
// queued into the input system one frame at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace ui_test {

struct UiTest : ::testing::Test {
    engine::HeadlessEngine e;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;

    void SetUp() override {
        engine::Screen::SetResolution(800, 600, false);
        canvas = &engine::GameObject::CreateWith<engine::RectTransform>("Canvas").AddComponent<engine::Canvas>();
        events = &engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }

    // A UI object of that size whose centre is `at` pixels from the screen's centre.
    engine::GameObject& MakeUi(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 at = {}) {
        // A null parent means the canvas. Under another parent, `at` counts from that parent's
        // rectangle instead.
        auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : &canvas->transform());
        auto& rt = static_cast<engine::RectTransform&>(go.transform());
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return go;
    }
    template <class W>
    W& MakeWidget(const std::string& name, engine::Vector2 size, engine::Vector2 at = {},
                  engine::Transform* parent = nullptr) {
        auto& go = MakeUi(name, parent, size, at);
        // The Image goes on before W, so the widget finds a graphic on its object from the start.
        go.AddComponent<engine::Image>();
        return go.AddComponent<W>();
    }

    void Pointer(engine::InputEvent::PointerAction action, float x, float y) {
        auto& input = engine::InputSystem::Current();
        input.QueuePointer(input.mouse(), 0, action, {x, y});
        e.step();
    }
    void Move(float x, float y) { Pointer(engine::InputEvent::PointerAction::Move, x, y); }
    void Down(float x, float y) { Pointer(engine::InputEvent::PointerAction::Down, x, y); }
    void Up(float x, float y) { Pointer(engine::InputEvent::PointerAction::Up, x, y); }
    void Click(float x, float y) {
        Move(x, y);
        Down(x, y);
        Up(x, y);
    }
    // The key stays down until a call with false. This method hides the type's name inside the
    // struct, so parameters must spell out engine::Key.
    void Key(engine::Key key, bool down) {
        engine::InputSystem::Current().QueueKey(key, down);
        e.step();
    }
    void Tap(engine::Key key) {
        Key(key, true);
        Key(key, false);
    }
};

}  // namespace ui_test
