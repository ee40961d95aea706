/*
 * Logs one warning per controller when it is first opened, naming the game object and what the
 * subclass returns from WhatIsMissing().
 */
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/UnplayableMiniGames.h"

#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

void UnplayableMiniGameController::OnOpenMiniGame() {
    // The flag belongs to the instance and is not cleared here, so a second open stays silent.
    if (warned_) return;
    warned_ = true;
    MorvLib::Core::Logger::D::Warning("L071: " + gameObject().name() + " cannot be played yet (" + WhatIsMissing() +
                                      " are not built); its resolution is discarded");
}

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames
