#pragma once
// UIInput: the input component of menus and UI panels. It behaves as GameInput; its type tells
// the level flow's clean-up, the group switch and the activation commands apart.
#include "Codes/Modules/InputSystem/GameInput.h"

namespace Codes::Modules::InputSystem {

class UIInput : public GameInput {
public:
    ENGINE_TYPE_NAME(UIInput)
};

}  // namespace Codes::Modules::InputSystem
