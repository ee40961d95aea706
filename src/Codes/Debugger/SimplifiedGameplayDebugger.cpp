#include "Codes/Debugger/SimplifiedGameplayDebugger.h"

#include "Codes/Debugger/SimplifiedGameplayDebuggerButtons.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Debugger {

using MorvLib::Core::Logger::D;

void SimplifiedGameplayDebugger::FindButtons() {
    buttons = gameObject().GetComponentInChildren<SimplifiedGameplayDebuggerButtons>(true);
}

void SimplifiedGameplayDebugger::Start() {
    inputString.clear();
    FindButtons();
    auto& input = gameObject().AddComponent<Modules::InputSystem::DebugInput>();
    debugInput = &input;
    input.RegisterCommand(*this);
    input.SwitchInputEnabled(true);
    input.SetInputInternalState(true);
}

void SimplifiedGameplayDebugger::Update() {
    // A level switches every input's state off during its "Entry" and "Introduction" (the start
    // menu rests in "Introduction"); the debugger's own input stays live through them. Setting
    // the switch it already has changes nothing.
    if (debugInput) debugInput->SetInputInternalState(true);
    if (timeLeft > 0.0f) timeLeft -= engine::Time::unscaledDeltaTime();
}

void SimplifiedGameplayDebugger::OnPerformTap(bool pressed) {
    if (pressed && timeLeft > 0.0f) inputString += "Tap";
}

void SimplifiedGameplayDebugger::OnPerformMenu(bool isPressed) {
    if (isPressed && timeLeft > 0.0f) inputString += "Menu";
}

void SimplifiedGameplayDebugger::OnPerformDebugButton(bool) {
    if (inputString == kAccessSequence && timeLeft > 0.0f) {
        if (!buttons) FindButtons();
        D::Log("Opening pause menu");
        if (buttons) MorvLib::Core::Base::FluentExtension::Engine::ComponentExtensions::Show(*buttons);
        return;
    }
    inputString.clear();
    timeLeft = inputTime;
}

}  // namespace Codes::Debugger
