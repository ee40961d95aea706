#pragma once
// Places of the staircase (world units; the stair-lift camera's view is 32 x 18).
//
// The stairs run down from the upper left to the lower right; the chair rides their rail from
// kChairStart to kChairEnd and stops once when it passes kStopY, half-way. The daydream's sky
// lies far above the stairs (the jet-pack camera looks at kSkyCentre): the flyer keeps to a
// band just left of the middle, and planets come in from the right edge.
#include "engine/math/Vector3.h"

namespace Scenes::L096 {

inline constexpr engine::Vector3 kChairStart{-10.0f, 4.0f, 0};
inline constexpr engine::Vector3 kChairEnd{10.0f, -5.0f, 0};
inline constexpr float kStopY = (kChairStart.y + kChairEnd.y) / 2;
// Below this the chair is too near the bottom for a daydream.
inline constexpr float kNoJetPackY = -3.5f;
inline constexpr float kRideDuration = 60.0f;
inline constexpr float kLookUpTimerMax = 2.0f;
inline constexpr float kAdamScale = 2.5f;
// The look point's rest and its range (the stair-lift view, less a margin).
inline constexpr engine::Vector3 kLookPointRest{2.0f, 3.0f, 0};
inline constexpr float kLookHalfWidth = 14.0f;
inline constexpr float kLookHalfHeight = 7.5f;

inline constexpr engine::Vector3 kSkyCentre{0, 40.0f, 0};
// The flying figure draws from 1.5 below its object to 4.5 above it: at the band's top it stays
// inside the view (y 31 to 49), and right of the goal title's corner at any height. The planets
// come at kPlanetY and up to 4 above or below it: the lowest of them at the band's bottom.
inline constexpr float kFlyerX = -1.0f;
inline constexpr float kBandBottom = 35.0f;
inline constexpr float kBandTop = 43.5f;
inline constexpr float kPlanetY = kBandBottom + 4.0f;
inline constexpr float kSpawnX = 18.0f;
inline constexpr float kMinBulletX = -20.0f;
inline constexpr float kBulletSpeed = 6.0f;
inline constexpr float kFlyerRadius = 1.0f;
inline constexpr float kPlanetRadius = 1.2f;

inline constexpr engine::Vector3 kIntroCamera{-8.0f, 4.5f, -10};
inline constexpr float kIntroSize = 6.0f;
inline constexpr engine::Vector3 kStairLiftCamera{0, 0, -10};
inline constexpr float kStairLiftSize = 9.0f;
inline constexpr engine::Vector3 kJetPackCamera{0, 40.0f, -10};
inline constexpr engine::Vector3 kEndCamera{9.0f, -2.5f, -10};
inline constexpr float kEndSize = 6.0f;

// The graph's authored moves.
inline constexpr float kIntroductionTime = 2.0f;
inline constexpr float kEndToExit = 3.0f;

}  // namespace Scenes::L096
