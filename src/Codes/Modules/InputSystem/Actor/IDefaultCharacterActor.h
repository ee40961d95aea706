#pragma once
// The usual actor of a walking character: move and interaction input.
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"

namespace Codes::Modules::InputSystem::Actor {

class IDefaultCharacterActor : public virtual Base::IInputMoveActor, public virtual Base::IInputInteractionActor {};

}  // namespace Codes::Modules::InputSystem::Actor
