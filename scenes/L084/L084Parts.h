#pragma once
// The thought bubbles of the midlife crisis and the minigames inside them.
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/scene/Transform.h"

namespace Scenes::L084 {

// The four bubble chains over Adam's head, their manager and the minigames in them; every
// minigame actor takes `input` (Adam's).
void BuildThoughtBubbles(Codes::Modules::InputSystem::GameInput& input);

// The minigames, each in the content of its main bubble (uniform units, origin at the bubble's
// centre).
void BuildSheepGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input);
void BuildTightropeGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input);
void BuildSnailGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input);
void BuildBabyGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input);

}  // namespace Scenes::L084
