#pragma once
// Parts of the "L005" builder shared with the tests: the layout numbers and the template of a
// rain bullet of the window game.
//
// World layout (units): the street runs along x, Adam walks between y -7 (the kerb) and y 0.5
// (the shop front). The shop's window is at x 0, its awning covers x -4 to 12, the heater stands
// at x 3 under it, the door at x 10.5 leads into the shop (x 10.5 to 15). The puddle lies at the
// kerb at x 8, in front of the shop, with its splash area on the pavement under the awning (the
// rain falls left of the awning); the left edge area is at x -18.
// The window view (what Adam sees through the window) is a second place at y 40.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Prefab.h"

namespace Scenes::L005 {

inline constexpr engine::Vector3 kAdamStart{-22.0f, -3.5f, 0.0f};
inline constexpr engine::Vector3 kHeater{3.0f, -3.5f, 0.0f};
inline constexpr float kPuddleX = 8.0f;
inline constexpr float kLeftEdgeX = -18.0f;
inline constexpr engine::Vector3 kWindowView{0.0f, 40.0f, 0.0f};
// When the cars of the street pass the puddle, in seconds of "Interaction" (their drives start
// at 35 s and 95 s and reach the puddle about 2.2 s later).
inline constexpr float kFirstCarStart = 35.0f;
inline constexpr float kSecondCarStart = 95.0f;

std::shared_ptr<engine::Prefab> RainBulletTemplate();

}  // namespace Scenes::L005
