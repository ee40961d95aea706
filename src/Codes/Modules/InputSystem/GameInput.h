#pragma once
// GameInput: the input component of a scene object that takes the player's input.
//
// The object implements actor interfaces (Actor/Base/InputActors.h) and hands itself to
// RegisterCommand; the component binds the matching actions of its own action set to the
// actor's operations. The actions are live only while the state switch and the game switch are
// both on and the game is not paused. Every change of one of the three switches re-evaluates
// that (clearing the pressing flags); registering, or setting a switch to the value it already
// has, does not. Handlers pile up: nothing removes them but Clean, which releases the action set
// for good.
//
// UIInput (menus) and DebugInput (the gameplay debugger) derive from it and add nothing; the
// level flow and the input commands treat them differently by their type.
#include <memory>
#include <vector>

#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/Interface/ISwitchInputControl.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "Codes/Modules/Unload/IClearOnSceneUnloaded.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::InputSystem {

class GameInput : public engine::Component,
                  public Interface::ISwitchInputControl,
                  public Unload::IClearOnSceneUnloaded {
public:
    ENGINE_TYPE_NAME(GameInput)
    GameInput() = default;
    ~GameInput() override;

    // Whether the level flow's default activation (when the level leaves "Introduction")
    // switches this component's state switch on. Scene data; true unless the scene says not.
    bool ActivatedInIntroductionState() const { return _activatedInIntroductionState; }
    void SetActivatedInIntroductionState(bool value) { _activatedInIntroductionState = value; }

    // The component's action set: null until the first RegisterCommand, and after Clean.
    ::Codes::Modules::InputSystem::PlayerInputActions* PlayerInputActions() const { return _playerInputActions.get(); }

    // Builds the action set on first use (not enabled), then binds the actor's interfaces, in
    // the order Move, Interaction, PressRight, PressLeft, PressUp, PressDown, HoldDown, HoldX,
    // HoldUp, Menu, ToyTap, Debug. A null actor, or one that implements none of them, binds
    // nothing. An actor that is an engine object gets no call once it is destroyed. After Clean
    // the component takes no registration.
    void RegisterCommand(Actor::Base::IGameInputActor* inputActor);
    void RegisterCommand(Actor::Base::IGameInputActor& inputActor) { RegisterCommand(&inputActor); }

    // The game switch.
    void SwitchInputEnabled(bool isEnable) override;
    bool IsInGameInputEnabled() const { return _isInGameInputEnabled.Value(); }
    // The state switch.
    void SetInputInternalState(bool isEnable);
    // The pause state (pushed by the pause manager).
    void OnGamePauseValueChange(bool value);
    // Enables the action set when the state and game switches are on and the game is not
    // paused (clearing the pressing flags first), else disables it (clearing them after).
    void OnGameInputStatusChanged();
    // The direction the player holds on Move now: zero while the actions are off or nothing is
    // held.
    engine::Vector2 HeldMove() const;
    // Hands the held direction (if any) to the registered move actors as a move: an actor that
    // dropped it when it came (busy, sitting) or lost it since (its body's request cleared by an
    // unfreeze) takes it up once it can move again, with no second press. The input keeps it only
    // while it lasts: Move performs again only when the direction changes.
    void ResumeHeldMove();
    // Clears the flags of interaction, up, down, left, right, holding down, holding up, menu and
    // toy tap; holding X and the debug button keep theirs.
    void ResetPressingStatus();
    // Releases the action set (every handler with it) and ends the state and game switches.
    // Final: the component takes no input afterwards; a second call changes nothing.
    void Clean();
    void ClearOnSceneUnloaded() override { Clean(); }

    bool IsPressingInteraction() const { return _isPressingInteraction; }
    bool IsPressingUp() const { return _isPressingUp; }
    bool IsPressingDown() const { return _isPressingDown; }
    bool IsPressingLeft() const { return _isPressingLeft; }
    bool IsPressingRight() const { return _isPressingRight; }
    bool IsHoldingUp() const { return _isHoldingUp; }
    bool IsHoldingDown() const { return _isHoldingDownDown; }
    bool IsPressingMenu() const { return _isPressingMenu; }
    bool IsPressingToyTap() const { return _isPressingToyTap; }
    bool IsHoldingX() const { return _isHoldingX; }

    // Subscribes the status to the three switches (each reports its value at once, so the
    // status is evaluated three times here) and cleans the component when it is destroyed.
    void Start() override;

private:
    struct ActorRecord;
    void ClearPressingFlags();

    bool _activatedInIntroductionState = true;
    std::shared_ptr<::Codes::Modules::InputSystem::PlayerInputActions> _playerInputActions;
    std::vector<std::shared_ptr<ActorRecord>> _moveActors;  // the registrations with a move actor
    engine::ReactiveProperty<bool> _isInGameInputEnabled{false};
    engine::ReactiveProperty<bool> _isInStateEnable{false};
    engine::ReactiveProperty<bool> _isGamePaused{false};
    bool _isPressingInteraction = false;
    bool _isPressingUp = false;
    bool _isPressingDown = false;
    bool _isPressingLeft = false;
    bool _isPressingRight = false;
    bool _isHoldingDownDown = false;
    bool _isHoldingUp = false;
    bool _isHoldingX = false;
    bool _isPressingMenu = false;
    bool _isPressingToyTap = false;
    bool _isPressingDebug = false;
    bool _isCleaned = false;
};

}  // namespace Codes::Modules::InputSystem
