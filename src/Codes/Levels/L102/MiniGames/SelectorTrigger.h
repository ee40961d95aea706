#pragma once
// A choice area of a minigame that hears only the selector: entering or leaving `trigger` with a
// collider whose own object carries a SelectorLocator calls onEnter or onExit, for as long as
// `owner` lives (the listener stays on the collider but does nothing once the owner is gone).
#include <functional>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L102::MiniGames {

void BindSelectorTrigger(engine::Component& owner, engine::Collider2D* trigger, std::function<void()> onEnter,
                         std::function<void()> onExit);

}  // namespace Codes::Levels::L102::MiniGames
