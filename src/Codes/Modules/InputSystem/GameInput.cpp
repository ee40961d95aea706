/*
 * Turns input actions into calls on registered actors. RegisterCommand makes one shared record per
 * registration and binds handlers that call the actor through it, the button ones first writing
 * the component's flag. Three reactive switches (state, game, pause) decide whether the action set
 * is enabled; Start subscribes them to OnGameInputStatusChanged, so before Start a switch only
 * holds its value. Clean, or the destructor, disposes the set the handlers are bound to.
 */
#include "Codes/Modules/InputSystem/GameInput.h"

#include "engine/core/LiveHandler.h"
#include "engine/math/Vector2.h"

namespace Codes::Modules::InputSystem {

using namespace Actor::Base;
using Context = engine::InputAction::CallbackContext;

// What the handlers of one registration share: the component and the actor seen as each of
// the interfaces it implements.
struct GameInput::ActorRecord {
    // Not owned: the handlers write the component's flags through it, so the action set they are
    // bound to is disposed when the component is cleaned or destroyed.
    GameInput* input = nullptr;
    // The actor as a liveness target (engine/core/LiveHandler.h): when it is an engine object,
    // the handlers stop calling it once it is gone.
    engine::LiveTarget actor;
    // Null unless the actor implements the interface, like the pointers below. A handler uses its
    // pointer unchecked because it is bound only when the cast succeeded.
    IInputMoveActor* move = nullptr;
    IInputInteractionActor* interaction = nullptr;
    IInputPressRightActor* pressRight = nullptr;
    IInputPressLeftActor* pressLeft = nullptr;
    IInputPressUpActor* pressUp = nullptr;
    IInputPressDownActor* pressDown = nullptr;
    IInputHoldDownActor* holdDown = nullptr;
    IInputHoldXActor* holdX = nullptr;
    IInputHoldUpActor* holdUp = nullptr;
    IInputMenuActor* menu = nullptr;
    IInputToyTapActor* toyTap = nullptr;
    IInputDebugActor* debug = nullptr;

    bool ActorAlive() const { return actor.alive(); }
};

GameInput::~GameInput() {
    if (_playerInputActions) _playerInputActions->Dispose();
}

// Nothing looks for an earlier registration: the same actor handed in twice gets two records, and
// one press then calls it twice.
void GameInput::RegisterCommand(IGameInputActor* inputActor) {
    if (_isCleaned) return;
    if (!_playerInputActions) _playerInputActions = std::make_shared<::Codes::Modules::InputSystem::PlayerInputActions>();
    if (!inputActor) return;

    auto rec = std::make_shared<ActorRecord>();
    rec->input = this;
    rec->actor = engine::LiveTarget(inputActor);
    auto& a = *_playerInputActions;

    // A button read stored in a pressing flag, then handed to the actor.
    auto pressHandler = [rec](bool GameInput::*flag, auto call) {
        return [rec, flag, call](Context& c) {
            // Written before the call, so an actor that asks the component from inside its
            // operation (IsPressingUp, say) reads the new state.
            rec->input->*flag = c.ReadValueAsButton();
            if (rec->ActorAlive()) call(*rec, rec->input->*flag);
        };
    };
    // A hold or press-only button: true on performed, false on canceled; the value is not read.
    auto holdHandlers = [rec](engine::InputAction& action, bool GameInput::*flag, auto call) {
        action.performed += [rec, flag, call](Context&) {
            rec->input->*flag = true;
            if (rec->ActorAlive()) call(*rec, true);
        };
        action.canceled += [rec, flag, call](Context&) {
            // Nothing checks for an earlier performed, so an actor must bear a false that follows
            // no true.
            rec->input->*flag = false;
            if (rec->ActorAlive()) call(*rec, false);
        };
    };

    if ((rec->move = dynamic_cast<IInputMoveActor*>(inputActor))) {
        // Listed here as well because ResumeHeldMove calls the move actors without an action
        // event.
        _moveActors.push_back(rec);
        a.m_Player_Move->performed += [rec](Context& c) {
            if (rec->ActorAlive()) rec->move->OnPerformMove(c.ReadValue<engine::Vector2>());
        };
        a.m_Player_Move->canceled += [rec](Context& c) {
            if (rec->ActorAlive()) rec->move->OnCancelMove(c.ReadValue<engine::Vector2>());
        };
    }
    if ((rec->interaction = dynamic_cast<IInputInteractionActor*>(inputActor))) {
        // One handler serves both events, since it takes the state from the button's value and not
        // from which event came.
        auto h = pressHandler(&GameInput::_isPressingInteraction,
                              [](ActorRecord& r, bool v) { r.interaction->OnStartPerformInteraction(v); });
        a.m_Player_Interact->performed += h;
        a.m_Player_Interact->canceled += h;
    }
    if ((rec->pressRight = dynamic_cast<IInputPressRightActor*>(inputActor))) {
        // Performed only: press and release both perform, a disable gives no call.
        a.m_Player_PressRight->performed +=
            pressHandler(&GameInput::_isPressingRight, [](ActorRecord& r, bool v) { r.pressRight->OnStartPerformRight(v); });
    }
    if ((rec->pressLeft = dynamic_cast<IInputPressLeftActor*>(inputActor))) {
        auto h = pressHandler(&GameInput::_isPressingLeft, [](ActorRecord& r, bool v) { r.pressLeft->OnStartPerformLeft(v); });
        a.m_Player_PressLeft->performed += h;
        a.m_Player_PressLeft->canceled += h;
    }
    if ((rec->pressUp = dynamic_cast<IInputPressUpActor*>(inputActor))) {
        auto h = pressHandler(&GameInput::_isPressingUp, [](ActorRecord& r, bool v) { r.pressUp->OnStartPerformUp(v); });
        a.m_Player_PressUp->performed += h;
        a.m_Player_PressUp->canceled += h;
    }
    if ((rec->pressDown = dynamic_cast<IInputPressDownActor*>(inputActor))) {
        auto h = pressHandler(&GameInput::_isPressingDown, [](ActorRecord& r, bool v) { r.pressDown->OnStartPerformDown(v); });
        a.m_Player_PressDown->performed += h;
        a.m_Player_PressDown->canceled += h;
    }
    if ((rec->holdDown = dynamic_cast<IInputHoldDownActor*>(inputActor))) {
        holdHandlers(*a.m_Player_HoldDown, &GameInput::_isHoldingDownDown,
                     [](ActorRecord& r, bool v) { r.holdDown->OnPerformHoldingDown(v); });
    }
    if ((rec->holdX = dynamic_cast<IInputHoldXActor*>(inputActor))) {
        holdHandlers(*a.m_Player_HoldX, &GameInput::_isHoldingX, [](ActorRecord& r, bool v) { r.holdX->OnPerformHoldingX(v); });
    }
    if ((rec->holdUp = dynamic_cast<IInputHoldUpActor*>(inputActor))) {
        holdHandlers(*a.m_Player_HoldUp, &GameInput::_isHoldingUp, [](ActorRecord& r, bool v) { r.holdUp->OnPerformHoldingUp(v); });
    }
    if ((rec->menu = dynamic_cast<IInputMenuActor*>(inputActor))) {
        holdHandlers(*a.m_Player_Menu, &GameInput::_isPressingMenu, [](ActorRecord& r, bool v) { r.menu->OnPerformMenu(v); });
    }
    if ((rec->toyTap = dynamic_cast<IInputToyTapActor*>(inputActor))) {
        holdHandlers(*a.m_Player_FigidContol, &GameInput::_isPressingToyTap,
                     [](ActorRecord& r, bool v) { r.toyTap->OnPerformTap(v); });
    }
    if ((rec->debug = dynamic_cast<IInputDebugActor*>(inputActor))) {
        holdHandlers(*a.m_Player_DebugMenu, &GameInput::_isPressingDebug,
                     [](ActorRecord& r, bool v) { r.debug->OnPerformDebugButton(v); });
    }
}

engine::Vector2 GameInput::HeldMove() const {
    // Three cases end in zero: no action set, a set already disposed (its Move pointer is null)
    // and a Move action that is not enabled.
    engine::InputAction* move = _playerInputActions ? _playerInputActions->m_Player_Move : nullptr;
    return move && move->enabled() ? move->ReadValue<engine::Vector2>() : engine::Vector2::zero();
}

void GameInput::ResumeHeldMove() {
    const engine::Vector2 held = HeldMove();
    if (held == engine::Vector2::zero()) return;
    // (A copy: an actor's move may register another.)
    auto records = _moveActors;
    // An actor registered during the loop is not in the copy and gets no move this time. Liveness
    // is asked per record, because one actor's move may destroy a later actor.
    for (auto& rec : records)
        if (rec->ActorAlive()) rec->move->OnPerformMove(held);
}

void GameInput::SwitchInputEnabled(bool isEnable) { _isInGameInputEnabled.SetValue(isEnable); }

void GameInput::SetInputInternalState(bool isEnable) { _isInStateEnable.SetValue(isEnable); }

void GameInput::OnGamePauseValueChange(bool value) { _isGamePaused.SetValue(value); }

void GameInput::OnGameInputStatusChanged() {
    // Held here: a handler run by the disable may clean the component.
    std::shared_ptr<::Codes::Modules::InputSystem::PlayerInputActions> actions = _playerInputActions;
    // A switch changed before the first RegisterCommand ends here: its value is held, but the set
    // built later stays disabled until a switch changes again.
    if (!actions) return;
    if (_isInStateEnable.Value() && _isInGameInputEnabled.Value() && !_isGamePaused.Value()) {
        // Cleared first, so a flag that a handler sets while the set is being enabled is kept.
        ClearPressingFlags();
        actions->Enable();
    } else {
        // Disabled first: a handler run by the disable may still write a flag, and the clearing
        // after it has the last word.
        actions->Disable();
        ClearPressingFlags();
    }
}

void GameInput::ResetPressingStatus() { ClearPressingFlags(); }

void GameInput::ClearPressingFlags() {
    _isPressingInteraction = false;
    _isPressingUp = false;
    _isPressingDown = false;
    _isPressingLeft = false;
    _isPressingRight = false;
    _isHoldingDownDown = false;
    _isHoldingUp = false;
    _isPressingMenu = false;
    _isPressingToyTap = false;
}

void GameInput::Clean() {
    // Set before the disposal, so an actor called back during it cannot register and build a new
    // set.
    _isCleaned = true;
    _moveActors.clear();
    // The move empties the member before Dispose runs: a callback that comes back into the
    // component finds no set, and a second Clean skips this step.
    if (auto actions = std::move(_playerInputActions)) actions->Dispose();
    _isInStateEnable.Dispose();
    _isInGameInputEnabled.Dispose();
}

void GameInput::Start() {
    // The report made on subscribing evaluates all three switches as they stand, so values set
    // before Start are not lost.
    _isInStateEnable.Subscribe([this](bool) { OnGameInputStatusChanged(); });
    _isInGameInputEnabled.Subscribe([this](bool) { OnGameInputStatusChanged(); });
    _isGamePaused.Subscribe([this](bool) { OnGameInputStatusChanged(); });
    AddDestroyListener([this] { Clean(); });
}

}  // namespace Codes::Modules::InputSystem
