#pragma once
// The actor interfaces of the input layer. An object implements the ones it needs and hands
// itself to GameInput::RegisterCommand, which binds the matching actions to its operations.
#include "engine/math/Vector2.h"

namespace Codes::Modules::InputSystem::Actor::Base {

// What RegisterCommand takes; no operations.
class IGameInputActor {
public:
    virtual ~IGameInputActor() = default;
};

// "Move": performed and canceled, with the action's 2D value.
class IInputMoveActor : public virtual IGameInputActor {
public:
    virtual void OnPerformMove(engine::Vector2 direction) = 0;
    virtual void OnCancelMove(engine::Vector2 direction) = 0;
};

// "Interact": performed and canceled, with the button value.
class IInputInteractionActor : public virtual IGameInputActor {
public:
    virtual void OnStartPerformInteraction(bool isPressed) = 0;
};

// "PressRight": performed only (press and release both perform).
class IInputPressRightActor : public virtual IGameInputActor {
public:
    virtual void OnStartPerformRight(bool isPressed) = 0;
};

// "PressLeft": performed and canceled.
class IInputPressLeftActor : public virtual IGameInputActor {
public:
    virtual void OnStartPerformLeft(bool isPressed) = 0;
};

// "PressUp": performed and canceled.
class IInputPressUpActor : public virtual IGameInputActor {
public:
    virtual void OnStartPerformUp(bool isPressed) = 0;
};

// "PressDown": performed and canceled.
class IInputPressDownActor : public virtual IGameInputActor {
public:
    virtual void OnStartPerformDown(bool isPressed) = 0;
};

// "HoldDown": true once held, false on the release.
class IInputHoldDownActor : public virtual IGameInputActor {
public:
    virtual void OnPerformHoldingDown(bool isHolding) = 0;
};

// "HoldX": true once held, false on the release.
class IInputHoldXActor : public virtual IGameInputActor {
public:
    virtual void OnPerformHoldingX(bool isHolding) = 0;
};

// "HoldUp": true once held, false on the release.
class IInputHoldUpActor : public virtual IGameInputActor {
public:
    virtual void OnPerformHoldingUp(bool isHolding) = 0;
};

// "Menu": true on the press, false on the release.
class IInputMenuActor : public virtual IGameInputActor {
public:
    virtual void OnPerformMenu(bool isPressed) = 0;
};

// "FigidContol" (the toy tap): true on the press, false on the release.
class IInputToyTapActor : public virtual IGameInputActor {
public:
    virtual void OnPerformTap(bool pressed) = 0;
};

// "DebugMenu": true on the press, false on the release.
class IInputDebugActor : public virtual IGameInputActor {
public:
    virtual void OnPerformDebugButton(bool isPressed) = 0;
};

// The four press interfaces together; no operations of its own.
class IInputPressControlActor : public virtual IInputPressUpActor,
                                public virtual IInputPressDownActor,
                                public virtual IInputPressLeftActor,
                                public virtual IInputPressRightActor {};

}  // namespace Codes::Modules::InputSystem::Actor::Base
