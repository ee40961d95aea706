#pragma once
// PlayerInputActions: the game's action set, built from the embedded description of the map
// "Player" (fourteen actions). Every owner builds its own, so each has independent actions; the
// description's text is read once a process.
// Building it does not enable it; disposing it destroys its asset.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace Codes::Modules::InputSystem {

// One operation per action of "Player", for receivers of the whole map.
class IPlayerActions {
public:
    using Context = engine::InputAction::CallbackContext;
    virtual ~IPlayerActions() = default;
    virtual void OnMove(Context& context) = 0;
    virtual void OnPressUp(Context& context) = 0;
    virtual void OnPressDown(Context& context) = 0;
    virtual void OnPressLeft(Context& context) = 0;
    virtual void OnPressRight(Context& context) = 0;
    virtual void OnHoldUp(Context& context) = 0;
    virtual void OnHoldDown(Context& context) = 0;
    virtual void OnHoldLeft(Context& context) = 0;
    virtual void OnHoldRight(Context& context) = 0;
    virtual void OnMenu(Context& context) = 0;
    virtual void OnHoldX(Context& context) = 0;
    virtual void OnInteract(Context& context) = 0;
    virtual void OnFigidContol(Context& context) = 0;
    virtual void OnDebugMenu(Context& context) = 0;
};

class PlayerInputActions {
public:
    // The description the asset is built from (JSON; the map "Player").
    static std::string_view Description();
    // Reads the description, once a process: every set is built from what was read then. The
    // start-up reads it during the opening card, not in the first frame whose Starts make a set.
    static void ReadDescription();

    // Builds the asset and looks up the map and its actions by name; a missing one throws
    // std::out_of_range. Registers the "StickMove" processor first if nobody has.
    PlayerInputActions();
    ~PlayerInputActions();
    PlayerInputActions(const PlayerInputActions&) = delete;
    PlayerInputActions& operator=(const PlayerInputActions&) = delete;

    // Destroys the asset (its actions go silently, with every handler on them). Once disposed
    // the action fields are null.
    void Dispose();
    bool IsDisposed() const { return asset == nullptr; }

    void Enable();
    void Disable();
    bool enabled() const;
    // "Move" or "Player/Move"; null when there is none (or std::out_of_range when asked).
    engine::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    bool Contains(const engine::InputAction& action) const;
    // The actions of the map, in map order.
    std::vector<engine::InputAction*> actions() const;

    std::shared_ptr<engine::InputActionAsset> asset;
    engine::InputActionMap* m_Player = nullptr;
    engine::InputAction* m_Player_Move = nullptr;
    engine::InputAction* m_Player_PressUp = nullptr;
    engine::InputAction* m_Player_PressDown = nullptr;
    engine::InputAction* m_Player_PressLeft = nullptr;
    engine::InputAction* m_Player_PressRight = nullptr;
    engine::InputAction* m_Player_HoldUp = nullptr;
    engine::InputAction* m_Player_HoldDown = nullptr;
    engine::InputAction* m_Player_HoldLeft = nullptr;
    engine::InputAction* m_Player_HoldRight = nullptr;
    engine::InputAction* m_Player_Menu = nullptr;
    engine::InputAction* m_Player_HoldX = nullptr;
    engine::InputAction* m_Player_Interact = nullptr;
    engine::InputAction* m_Player_FigidContol = nullptr;
    engine::InputAction* m_Player_DebugMenu = nullptr;
    // Whole-map receivers; created empty and never filled by the game.
    std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
};

}  // namespace Codes::Modules::InputSystem
