#pragma once
// The thought bubbles of the midlife crisis and the minigames inside them.
#include "Codes/Modules/InputSystem/GameInput.h"
#include <functional>
#include <memory>
#include <string>

#include "engine/animator/AnimationClip.h"
#include "engine/animator/AnimatorController.h"
#include "engine/scene/Transform.h"

namespace Scenes::L084 {

// The four bubble chains over Adam's head, their manager and the minigames in them; every
// minigame actor takes `input` (Adam's).
void BuildThoughtBubbles(Codes::Modules::InputSystem::GameInput& input);

// A minigame's field in the content of its bubble: a new object `name` at the content's centre,
// scaled by `scale` (the game's own units).
engine::Transform* GameField(engine::Transform& content, const std::string& name, float scale);

// An animator controller of two states, `offState` (the default) and `onState`, between which
// the bool parameter `boolName` moves at once; `setUpOnState` may add to the on state.
std::shared_ptr<engine::AnimatorController> BoolStates(const std::string& name, const std::string& boolName, const char* offState,
                                                       std::shared_ptr<engine::AnimationClip> offClip, const char* onState,
                                                       std::shared_ptr<engine::AnimationClip> onClip,
                                                       const std::function<void(engine::AnimatorState&)>& setUpOnState = {});

// The minigames, each in the content of its main bubble (uniform units, origin at the bubble's
// centre).
void BuildSheepGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input);
void BuildTightropeGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input);
void BuildSnailGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input);
void BuildBabyGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input);

}  // namespace Scenes::L084
