// The debug tools a debug mode opens, installed into the settings when the program starts
// (before main). The game library asks the linker to keep this file in every program
// (src/CMakeLists.txt: --undefined=codes_debugger_slot_installed).
#include "Codes/Debugger/GameplayDebugger.h"
#include "Codes/Debugger/SimplifiedGameplayDebugger.h"
#include "Codes/Modules/GameSettingManager.h"
#include "engine/scene/GameObject.h"

extern "C" {
extern const bool codes_debugger_slot_installed;
const bool codes_debugger_slot_installed = [] {
    using Codes::Modules::GameSettingManager;
    GameSettingManager::SetDebuggerOpener([](engine::GameObject& host, GameSettingManager::EDebugMode mode) {
        if (mode == GameSettingManager::EDebugMode::Full) {
            host.AddComponent<Codes::Debugger::GameplayDebugger>();
        } else {
            host.AddComponent<Codes::Debugger::SimplifiedGameplayDebugger>();
        }
    });
    return true;
}();
}
