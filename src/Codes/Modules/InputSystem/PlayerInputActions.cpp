/*
 * Holds the game's input layout as JSON text and builds action sets from it. The text is parsed
 * once per run by ReadOnce; each PlayerInputActions then makes its asset from that shared
 * description and looks up the "Player" map and its actions as plain pointers, which callers such
 * as GameInput bind to directly. The asset owns what those pointers refer to, so they last only
 * until Dispose, which clears them and lets the asset go. After that the set cannot be revived:
 * the other methods test for the missing asset or map and answer as for an empty set.
 */
#include "Codes/Modules/InputSystem/PlayerInputActions.h"

#include <stdexcept>

#include "Codes/Modules/InputSystem/StickMoveProcessor.h"

namespace Codes::Modules::InputSystem {

namespace {

// Bindings name their action by text, and the constructor looks the actions up by the same names,
// so a rename must be made in both places. One key may feed several actions: W is the up part of
// Move, a press for PressUp and a hold for HoldUp. "Press(behavior=2)" performs on press and on
// release, so one tap of W performs PressUp twice, and the button value tells the two apart. The
// d-pad feeds Move and the four presses but no hold action. Its NormalizeVector2 gives a diagonal
// unit length: (1, 1) becomes about (0.71, 0.71).
constexpr const char* kDescription = R"json({
  "name": "PlayerInputActions",
  "maps": [
    {
      "name": "Player",
      "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e01",
      "actions": [
        {"name": "Move", "type": "Value", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e10", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "PressUp", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e11", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "PressDown", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e12", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "PressLeft", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e13", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "PressRight", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e14", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "HoldUp", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e15", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "HoldDown", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e16", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "HoldLeft", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e17", "expectedControlType": "Button", "processors": "", "interactions": "Hold", "initialStateCheck": false},
        {"name": "HoldRight", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e18", "expectedControlType": "Button", "processors": "", "interactions": "Hold", "initialStateCheck": false},
        {"name": "Menu", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e19", "expectedControlType": "Button", "processors": "", "interactions": "Press", "initialStateCheck": false},
        {"name": "HoldX", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e1a", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Interact", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e1b", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "FigidContol", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e1c", "expectedControlType": "Button", "processors": "", "interactions": "Press", "initialStateCheck": false},
        {"name": "DebugMenu", "type": "Button", "id": "5f0c2a71-3d1e-4b7a-9c55-0a1b2c3d4e1d", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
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

// The function-local static is set on the first call, even when several threads make it at once,
// and later calls reuse it. If ReadJson throws, the static stays unset and the next call reads
// again.
const engine::InputActionAsset::Description& ReadOnce() {
    static const std::shared_ptr<const engine::InputActionAsset::Description> read =
        engine::InputActionAsset::ReadJson(kDescription, "PlayerInputActions");
    // The static shares ownership of the description, so the reference stays good until the
    // statics are destroyed at program exit.
    return *read;
}

}  // namespace

// Gives the text as written, not the parsed form. The view points into a string literal, so the
// caller may keep it for the whole run.
std::string_view PlayerInputActions::Description() { return kDescription; }

// The result is dropped on purpose: the call fills ReadOnce's static, so a caller can have the
// parsing done ahead of the first PlayerInputActions. It may run before any constructor, and so
// before StickMoveProcessor is registered; reading the text must therefore not need that
// processor.
void PlayerInputActions::ReadDescription() { ReadOnce(); }

// Leaves the set complete or throws: every lookup below asks for an exception on a missing name,
// so no action pointer is null after construction. GameInput::RegisterCommand relies on this and
// dereferences them without a check.
PlayerInputActions::PlayerInputActions() {
    // Done before the asset is built, because the left stick's Move binding names the StickMove
    // processor.
    StickMoveProcessor::RegisterOnce();
    // Only the parsed description is shared between sets; the asset is made anew for each one, at
    // the cost of building but not of parsing.
    asset = engine::InputActionAsset::FromDescription(ReadOnce());
    m_Player = asset->FindActionMap("Player", true);
    // Borrowed pointers: the asset keeps the actions alive, and Dispose must null every pointer
    // set here. A new action needs a line here, one there and an entry in the JSON.
    m_Player_Move = m_Player->FindAction("Move", true);
    m_Player_PressUp = m_Player->FindAction("PressUp", true);
    m_Player_PressDown = m_Player->FindAction("PressDown", true);
    m_Player_PressLeft = m_Player->FindAction("PressLeft", true);
    m_Player_PressRight = m_Player->FindAction("PressRight", true);
    m_Player_HoldUp = m_Player->FindAction("HoldUp", true);
    m_Player_HoldDown = m_Player->FindAction("HoldDown", true);
    m_Player_HoldLeft = m_Player->FindAction("HoldLeft", true);
    m_Player_HoldRight = m_Player->FindAction("HoldRight", true);
    m_Player_Menu = m_Player->FindAction("Menu", true);
    m_Player_HoldX = m_Player->FindAction("HoldX", true);
    m_Player_Interact = m_Player->FindAction("Interact", true);
    // The odd spelling is the action's name in the JSON and must stay the same in both places.
    m_Player_FigidContol = m_Player->FindAction("FigidContol", true);
    m_Player_DebugMenu = m_Player->FindAction("DebugMenu", true);
}

// After an explicit Dispose, such as the one in GameInput::Clean, this second call finds no asset
// and returns.
PlayerInputActions::~PlayerInputActions() { Dispose(); }

// Final for this object, since only the constructor makes an asset. Callers may repeat it freely.
void PlayerInputActions::Dispose() {
    if (!asset) return;
    // The pointers are cleared before the asset is let go, so code that runs while it is torn
    // down, or later, finds null and not a dangling action. GameInput::HeldMove tests Move for
    // this.
    m_Player = nullptr;
    m_Player_Move = m_Player_PressUp = m_Player_PressDown = m_Player_PressLeft = m_Player_PressRight = nullptr;
    m_Player_HoldUp = m_Player_HoldDown = m_Player_HoldLeft = m_Player_HoldRight = nullptr;
    m_Player_Menu = m_Player_HoldX = m_Player_Interact = m_Player_FigidContol = m_Player_DebugMenu = nullptr;
    // The asset may still be running a callback of its own; it stays alive until that returns.
    asset.reset();
}

// Does nothing once disposed, so a caller that still holds the object after a Dispose need not ask
// first; Disable and enabled follow the same rule.
void PlayerInputActions::Enable() {
    if (asset) asset->Enable();
}

void PlayerInputActions::Disable() {
    if (asset) asset->Disable();
}

bool PlayerInputActions::enabled() const { return asset && asset->enabled(); }

// Looks the action up in the asset on each call, unlike the stored pointers. A disposed set counts
// as not found: null, or std::out_of_range when throwIfNotFound is set.
engine::InputAction* PlayerInputActions::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    if (!asset) {
        if (throwIfNotFound) throw std::out_of_range("PlayerInputActions: the action set is disposed");
        return nullptr;
    }
    return asset->FindAction(nameOrId, throwIfNotFound);
}

// False for every action once disposed, even for one that belonged to this set.
bool PlayerInputActions::Contains(const engine::InputAction& action) const { return asset && asset->Contains(action); }

// A new list on each call, in the order the map keeps its actions: 14 entries with the description
// above. The list may be changed freely, but its pointers are borrowed and must not be used after
// Dispose.
std::vector<engine::InputAction*> PlayerInputActions::actions() const {
    std::vector<engine::InputAction*> out;
    // The map pointer is null only after Dispose, and the list is then empty.
    if (!m_Player) return out;
    for (const auto& a : m_Player->actions()) out.push_back(a.get());
    return out;
}

}  // namespace Codes::Modules::InputSystem
