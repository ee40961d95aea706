#pragma once
// The fight game of "L044": the handheld console on the First car's floor, and the fight itself
// in the Third car (hidden until the console is used): the hero, the stage spawner with its
// spawn places, the flow, and the templates of the thugs, the bat and the bun it spawns.
#include "engine/math/Vector3.h"

namespace Codes::Levels::L044 {
class WaitInSubwayMainActorController;
}

namespace Scenes::L044 {

inline constexpr engine::Vector3 kFightConsole{-10.6f, -6.2f, 0};
inline constexpr engine::Vector3 kFightHeroStart{12.6f, -5.0f, 0};
inline constexpr float kFightEnemySpawnX = 6.4f;

void BuildFightGame(Codes::Levels::L044::WaitInSubwayMainActorController& adam);

}  // namespace Scenes::L044
