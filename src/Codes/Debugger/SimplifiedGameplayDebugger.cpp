#include "Codes/Debugger/SimplifiedGameplayDebugger.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Debugger {

void SimplifiedGameplayDebugger::Start() {
    inputString.clear();
    auto& input = gameObject().AddComponent<Modules::InputSystem::DebugInput>();
    debugInput = &input;
    input.RegisterCommand(*this);
    input.SwitchInputEnabled(true);
}

void SimplifiedGameplayDebugger::Update() {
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
        OpenButtonBar();
        return;
    }
    inputString.clear();
    timeLeft = inputTime;
}

void SimplifiedGameplayDebugger::OpenButtonBar() {
    static bool told = false;
    if (told) return;
    told = true;
    engine::Log::Warning("SimplifiedGameplayDebugger: the debug button bar is not built yet; nothing opens");
}

void GameplayDebugger::Start() {
    static bool told = false;
    if (told) return;
    told = true;
    engine::Log::Warning("GameplayDebugger: the debug window is not built yet; nothing is shown");
}

}  // namespace Codes::Debugger
