#pragma once
// The menus' keys beside the game's key map, bound on one menu input's action set alone (the
// key map itself stays as it is): the arrows press up, down, left and right as W A S D do, Enter
// presses the interaction as Space does, and, with `east` (AddMenuKeys' second argument), the
// gamepad's east button goes back as Escape and Select do. The d-pad and the south button already
// serve these actions in the key map. A menu whose input is also the toy key's (the pause menu's)
// leaves east to the toy.
//
// AddPauseMenuStartButton: the gamepad's Start opens and closes the pause menu as Select does,
// bound on the UI system's own input alone.
namespace Codes::Modules::InputSystem {
class PlayerInputActions;
}

namespace Codes::Modules::UISystem {

enum class EMenuBackButton { KeysOnly, AlsoGamepadEast };

void AddMenuKeys(InputSystem::PlayerInputActions& actions, EMenuBackButton back);
void AddPauseMenuStartButton(InputSystem::PlayerInputActions& actions);

}  // namespace Codes::Modules::UISystem
