#pragma once
// Where the laundry level's things are (world units; the camera shows about 32 x 18 around the
// origin, the ground at y -7.5).
#include "engine/math/Vector3.h"

namespace Scenes::L077 {

constexpr float kIntroductionSeconds = 1.0f;
constexpr float kEndToExit = 3.0f;

constexpr float kGroundY = -7.5f;
inline const engine::Vector3 kAdamStart{-4.0f, kGroundY, 0};
// The fire on the ground in the middle; its rings are circles about it.
inline const engine::Vector3 kFire{0, -6.5f, 0};
constexpr float kSafeRadius = 8.5f;
constexpr float kDangerousRadius = 5.5f;
constexpr float kBurnRadius = 4.0f;
// The rope's object; its knots (the rope's ends) sit at x -/+ kKnotX, local y kKnotStartY, the
// top of the knots' travel: the laundry then hangs above every ring. Each step down lowers a knot
// by 1: three steps of both knots hang it in the safe ring, twelve in the fire.
inline const engine::Vector3 kRope{0, -4.5f, 0};
constexpr float kKnotX = 8.0f;
constexpr float kKnotStartY = 9.0f;
// The stands' posts right under the knots, Adam's spot just outside each.
constexpr float kStandX = kKnotX;
constexpr float kStandSpotX = 9.0f;
// Three pieces along the rope, each hung from its peg; the trigger sits this far below the peg.
constexpr float kClothX[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kClothTriggerDrop = 1.2f;
constexpr float kClothTriggerSize = 0.6f;

}  // namespace Scenes::L077
