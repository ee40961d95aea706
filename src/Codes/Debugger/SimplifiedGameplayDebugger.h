#pragma once
// SimplifiedGameplayDebugger: the light developer tool that the debug-mode setting adds to the
// start-up object (the default mode, Simplified). When it starts it adds a DebugInput to its
// object, registers itself with it and switches its in-game input on; it is the game's only menu
// actor and only debug actor, and a toy-tap actor.
//
// Its entry window: a debug-action event (press or release) that does not open the bar clears the
// recorded tokens and opens a window of `inputTime` seconds of unscaled time; while it is open,
// presses of the tap and menu actions append "Tap" and "Menu". A debug-action event while the
// window is open and the tokens equal the access sequence opens the debug button bar. The bar is
// not built yet: opening it says so once, at Warning level.
#include <string>

#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/DebugInput.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Debugger {

class SimplifiedGameplayDebugger : public engine::Component,
                                   public Modules::InputSystem::Actor::Base::IInputMenuActor,
                                   public Modules::InputSystem::Actor::Base::IInputToyTapActor,
                                   public Modules::InputSystem::Actor::Base::IInputDebugActor {
public:
    ENGINE_TYPE_NAME(SimplifiedGameplayDebugger)

    // Three presses of the tap and menu actions, as recorded.
    static constexpr const char* kAccessSequence = "TapMenuTap";

    float inputTime = 5.0f;
    std::string inputString;
    float timeLeft = 0.0f;
    engine::Ref<Modules::InputSystem::DebugInput> debugInput;

    void Start() override;
    void Update() override;

    void OnPerformMenu(bool isPressed) override;
    void OnPerformTap(bool pressed) override;
    void OnPerformDebugButton(bool isPressed) override;

    // Whether the entry window is open.
    bool IsEntryWindowOpen() const { return timeLeft > 0.0f; }

private:
    void OpenButtonBar();
};

// GameplayDebugger: the full developer window that the debug mode Full adds to the start-up
// object. The window is not built yet: the component says so once, at Warning level, when it
// starts.
class GameplayDebugger : public engine::Component {
public:
    ENGINE_TYPE_NAME(GameplayDebugger)
    void Start() override;
};

}  // namespace Codes::Debugger
