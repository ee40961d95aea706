#pragma once
// SimplifiedGameplayDebugger: the light developer tool that the debug mode Simplified adds to the
// start-up object. When it starts it finds the bar (the first SimplifiedGameplayDebuggerButtons on
// its object or below, inactive ones included), adds a DebugInput to its object, registers itself
// with it and switches it on (the game switch and the state switch). It keeps the state switch
// on every frame, so that the bar also opens while a level holds its inputs off ("Entry",
// "Introduction", where the start menu rests); it is the game's menu and debug actor, and a
// toy-tap actor.
//
// Its entry window: a debug-action event (press or release) that does not open the bar clears the
// recorded tokens and opens a window of `inputTime` seconds of unscaled time; while it is open,
// presses of the tap and menu actions append "Tap" and "Menu". A debug-action event while the
// window is open and the tokens equal the access sequence logs "Opening pause menu" and shows the
// bar. The tokens are kept, so until the window closes every further debug-action event shows the
// bar again.
#include <string>

#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/DebugInput.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Debugger {

class SimplifiedGameplayDebuggerButtons;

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
    engine::Ref<SimplifiedGameplayDebuggerButtons> buttons;

    void Start() override;
    void Update() override;

    void OnPerformMenu(bool isPressed) override;
    void OnPerformTap(bool pressed) override;
    void OnPerformDebugButton(bool isPressed) override;

    // Whether the entry window is open.
    bool IsEntryWindowOpen() const { return timeLeft > 0.0f; }

private:
    void FindButtons();
};

}  // namespace Codes::Debugger
