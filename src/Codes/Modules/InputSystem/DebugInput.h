#pragma once
// DebugInput: the input component of the gameplay debugger. A UIInput for the group switch and
// the activation commands; the pause manager leaves it alone (neither paused nor held).
#include "Codes/Modules/InputSystem/UIInput.h"

namespace Codes::Modules::InputSystem {

class DebugInput : public UIInput {
public:
    ENGINE_TYPE_NAME(DebugInput)
};

}  // namespace Codes::Modules::InputSystem
