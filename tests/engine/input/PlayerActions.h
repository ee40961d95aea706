/*
 * Supplies the input tests with an action asset built from JSON text, a stick processor that this
 * text names, and a recorder that turns action callbacks into comparable strings. BuildPlayer
 * registers the processor and then creates the asset; a Recorder is subscribed to the asset's
 * actions; Play hands a script to the current input system. The recorder then gathers one text
 * line per callback as the test steps the engine. The number formatter is shared with the pointer
 * tests, which write positions in the same form.
 */
#pragma once
// The "Player" action map of the game as a description, and a recorder of action callbacks:
// the fixture of the input tests.
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputProcessor.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"

namespace input_test {

// Bindings point at actions by name, so renaming an action means changing each binding that
// carries the name. One control may feed several actions: <Keyboard>/w is the "up" part of Move
// and also drives PressUp and HoldUp, so a single key press can put lines of three actions in a
// recording. The four parts of the 2D Vector follow their composite entry directly and are marked
// isPartOfComposite. Interactions may sit on the action, on the binding or on both: Menu has Press
// on the action, HoldUp has Hold on its bindings, and HoldLeft has Hold in both places.
inline const char* kPlayerActions = R"json({
  "name": "PlayerInputActions",
  "maps": [
    {
      "name": "Player",
      "id": "0d6f1d59-8a2b-4b8e-9d4a-3f2c1a000001",
      "actions": [
        {"name": "Move", "type": "Value", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "PressUp", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "PressDown", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "PressLeft", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "PressRight", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "HoldUp", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "HoldDown", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "HoldLeft", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "Hold", "initialStateCheck": false},
        {"name": "HoldRight", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "Hold", "initialStateCheck": false},
        {"name": "Menu", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "Press", "initialStateCheck": false},
        {"name": "HoldX", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Interact", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "FigidContol", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "Press", "initialStateCheck": false},
        {"name": "DebugMenu", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "2D Vector", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
        {"name": "up", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "", "path": "<Gamepad>/leftStick", "interactions": "", "processors": "StickMove(deadZoneValue=0.2)", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/dpad", "interactions": "", "processors": "NormalizeVector2", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/w", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressUp", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/leftStick/up", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressUp", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/dpad/up", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressUp", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/s", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressDown", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/leftStick/down", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressDown", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/dpad/down", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressDown", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/a", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/leftStick/left", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/dpad/left", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/d", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/leftStick/right", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/dpad/right", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "PressRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/w", "interactions": "Hold", "processors": "", "groups": "", "action": "HoldUp", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/leftStick/up", "interactions": "Hold", "processors": "", "groups": "", "action": "HoldUp", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/s", "interactions": "Hold", "processors": "", "groups": "", "action": "HoldDown", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/leftStick/down", "interactions": "Hold", "processors": "", "groups": "", "action": "HoldDown", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/d", "interactions": "Hold", "processors": "", "groups": "", "action": "HoldRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/leftStick/right", "interactions": "Hold", "processors": "", "groups": "", "action": "HoldRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/a", "interactions": "Hold", "processors": "", "groups": "", "action": "HoldLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/leftStick/left", "interactions": "Hold", "processors": "", "groups": "", "action": "HoldLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/x", "interactions": "Hold", "processors": "", "groups": "", "action": "HoldX", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/buttonWest", "interactions": "Hold", "processors": "", "groups": "", "action": "HoldX", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/escape", "interactions": "", "processors": "", "groups": "", "action": "Menu", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/select", "interactions": "", "processors": "", "groups": "", "action": "Menu", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/tab", "interactions": "", "processors": "", "groups": "", "action": "FigidContol", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/buttonEast", "interactions": "", "processors": "", "groups": "", "action": "FigidContol", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "", "action": "Interact", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "", "groups": "", "action": "Interact", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Keyboard>/backslash", "interactions": "", "processors": "", "groups": "", "action": "DebugMenu", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "path": "<Gamepad>/rightStickPress", "interactions": "", "processors": "", "groups": "", "action": "DebugMenu", "isComposite": false, "isPartOfComposite": false}
      ]
    }
  ],
  "controlSchemes": []
})json";

// A stick processor like the game's: a unit direction beyond the dead zone, nothing inside it.
struct TestStickMove : engine::InputProcessor {
    // Applies when a binding gives no parameter. The left stick binding of Move writes
    // deadZoneValue=0.2, so 0.1 is not the limit to reckon with there.
    float deadZoneValue = 0.1f;
    ValueType valueType() const override { return ValueType::Vector2; }
    // Keeps the direction and drops the strength. With a dead zone of 0.2, (0.3, 0.4) has
    // magnitude 0.5 and gives (0.6, 0.8), while (0.1, 0.1) has magnitude of about 0.14 and gives
    // zero. The output therefore has length 0 or about 1, and nothing in between.
    engine::Vector2 Process(engine::Vector2 v, const engine::InputControl*) override {
        float m = v.magnitude();
        // The comparison is strict, so a magnitude exactly equal to the dead zone still yields a
        // direction. The separate test for 0 covers a dead zone of 0, where a resting stick would
        // not count as below the limit.
        if (m == 0.0f || m < deadZoneValue) return engine::Vector2::zero();
        // Matters when the dead zone is set below 0.00001: a vector that short gives zero instead
        // of being divided by a tiny length.
        return m > 0.00001f ? v / m : engine::Vector2::zero();
    }
    // The string has to match the parameter name in the binding text,
    // "StickMove(deadZoneValue=0.2)"; changing one without the other breaks the link between the
    // text and the member.
    void DescribeParameters(engine::InputParameters& p) override { p.Field("deadZoneValue", deadZoneValue); }
};

// Registers the processor before the text is read, so the name StickMove is known by the time the
// asset that uses it is built. The result is a shared pointer, and the caller keeps it for as long
// as it uses the actions.
inline std::shared_ptr<engine::InputActionAsset> BuildPlayer() {
    engine::InputProcessors::Register<TestStickMove>("StickMove");
    return engine::InputActionAsset::FromJson(kPlayerActions, "PlayerInputActions");
}

// Gives at most four significant digits, so expected strings do not depend on the last bits of a
// float: 0.70710678 becomes "0.7071" and 150 stays "150". Larger numbers lose digits and switch to
// an exponent: 123456 becomes "1.235e+05".
inline std::string Num(float v) {
    // Rounding noise near zero would otherwise print as something like "-4.371e-08". Replacing it
    // with a positive zero also removes the sign of -0.0, which would print as "-0".
    if (std::fabs(v) < 5e-5f) v = 0.0f;
    char buf[32];
    // The longest finite result, such as "-1.234e-38", takes far less than 32 characters, so
    // nothing is cut off.
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// Records every callback of the actions it listens to: "<frame> <action> <phase> <value>".
class Recorder {
public:
    // The stored callback holds this recorder's address, and nothing here unsubscribes it. The
    // recorder must therefore stay in place, neither moved nor destroyed, while the action can
    // still fire. Listening to the same action twice writes each of its callbacks twice.
    void Listen(engine::InputAction& action) {
        // One callable serves all three events; the phase taken from the context tells them apart
        // in the text.
        auto record = [this](engine::InputAction::CallbackContext& c) {
            std::string value;
            // Reading a Vector2 is right only while every Value action listened to has that
            // control type. Move, the one Value action in the map above, does. A Value action of
            // another type would need a branch of its own.
            if (c.action().type() == engine::InputActionType::Value) {
                auto v = c.ReadValue<engine::Vector2>();
                value = "(" + Num(v.x) + "," + Num(v.y) + ")";
            } else {
                // Button actions are written as their pressed state rather than as a number, so a
                // test need not know how far a trigger or stick was moved.
                value = c.ReadValueAsButton() ? "true" : "false";
            }
            // The frame is read when the callback runs, so it tells when the action reacted, not
            // when the input was queued. Single spaces part the fields, as in "3 Move Started
            // (0,1)", and WithoutStarted relies on them.
            lines.push_back(std::to_string(engine::Time::frameCount()) + " " + c.action().name() + " " +
                            engine::PhaseName(c.phase()) + " " + value);
        };
        action.started += record;
        action.performed += record;
        action.canceled += record;
    }
    // Goes through every map, so a map added to the asset is recorded without changes here.
    // Combining this with Listen on one of the same actions doubles that action's lines.
    void ListenAll(engine::InputActionAsset& asset) {
        for (auto& map : asset.actionMaps())
            for (auto& a : map->actions()) Listen(*a);
    }
    // Lines without the started ones (the game binds performed and canceled only).
    std::vector<std::string> WithoutStarted() const {
        // Builds a filtered copy in the original order and leaves the full record as it was, so a
        // test can compare both. The spaces around the word make it match the phase field alone:
        // an action whose name merely contains "Started" keeps its other lines.
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.find(" Started ") == std::string::npos) out.push_back(l);
        return out;
    }
    // Filled in callback order and not emptied by any method here, so a later comparison also sees
    // the lines of earlier frames unless the test clears them.
    std::vector<std::string> lines;
};

// Needs a current input system, so the engine has to exist first. The call itself advances no
// frame: script lines begin with a frame number and take effect as the caller steps the engine.
inline void Play(const std::string& script) {
    engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(script, "test script"));
}

}  // namespace input_test
