/*
 * Adds extra bindings to the actions of the set passed in, skipping an action that is null.
 * Nothing here checks for bindings added earlier, so call each function once per set.
 */
#include "Codes/Modules/UISystem/Navigation/MenuKeys.h"

#include <utility>

#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "engine/input/InputAction.h"

namespace Codes::Modules::UISystem {

void AddMenuKeys(InputSystem::PlayerInputActions& actions, EMenuBackButton back) {
    const std::pair<engine::InputAction*, const char*> arrows[] = {{actions.m_Player_PressUp, "<Keyboard>/upArrow"},
                                                                   {actions.m_Player_PressDown, "<Keyboard>/downArrow"},
                                                                   {actions.m_Player_PressLeft, "<Keyboard>/leftArrow"},
                                                                   {actions.m_Player_PressRight, "<Keyboard>/rightArrow"}};
    // Each arrow joins the action already there for its direction, so menu code reading that
    // action needs no separate arrow handling.
    for (const auto& [action, path] : arrows)
        if (action) action->AddBinding(path, "Press(behavior=2)");
    if (actions.m_Player_Interact) actions.m_Player_Interact->AddBinding("<Keyboard>/enter");
    // East and Start (below) both go onto the Menu action, so its listeners can't tell them apart
    // by action.
    if (back == EMenuBackButton::AlsoGamepadEast && actions.m_Player_Menu) actions.m_Player_Menu->AddBinding("<Gamepad>/buttonEast");
}

void AddPauseMenuStartButton(InputSystem::PlayerInputActions& actions) {
    if (actions.m_Player_Menu) actions.m_Player_Menu->AddBinding("<Gamepad>/start");
}

}  // namespace Codes::Modules::UISystem
