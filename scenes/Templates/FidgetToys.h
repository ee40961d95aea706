#pragma once
// The fidget-toy panel of the persistent UI and the toy templates it spawns.
#include "engine/scene/GameObject.h"

namespace Codes::Modules::Fidget::Core {
class FidgetSystem;
}

namespace Scenes::Templates {

// The toy panel: the system on "FidgetSystem" under `uiSystem` (where the UI system manager
// finds it) with its own UI input and the game's toys (resources "Modules/FidgetToy/Toys/"),
// and the sliding panel "FidgetToyPanel" with its light bulb as the first child of `canvas`
// (drawn under the pause menu). The panel waits below the screen's bottom-right corner.
Codes::Modules::Fidget::Core::FidgetSystem& AddFidgetSystem(engine::GameObject& uiSystem, engine::Transform& canvas);

}  // namespace Scenes::Templates
