#pragma once
// The layout of "L019" (world units; the view is 32 x 18 around the origin, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// An evening in the amusement park seen from the side: the castle on the skyline at the top
// middle, the paved square below it. The bench stands in the middle of the square (Mom on its
// left, Adam's seat in the middle; Dad stands at its right end); the hot-dog stand on the left, the pug's platform beside it, the balloon bear on the right; coins lie
// about the square; the crowd walks in from both sides to its places behind the bench. The
// purse lies in the frame's right panel, shown only while the frame is split for it.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::L019 {

inline constexpr float kFloorY = -3.0f;
inline constexpr engine::Vector3 kBench{0.0f, -4.5f, 0.0f};
inline constexpr engine::Vector3 kAdamSeat{0.0f, -4.3f, 0.0f};
inline constexpr engine::Vector3 kDad{5.3f, -4.6f, 0.0f};
inline constexpr engine::Vector3 kMomLeft{-2.4f, -4.3f, 0.0f};
inline constexpr engine::Vector3 kHotDogStand{-10.5f, -2.5f, 0.0f};
inline constexpr engine::Vector3 kCastle{0.0f, 4.0f, 0.0f};
// The raised platform with the pug, between the stand and the bench.
inline constexpr engine::Vector3 kPlatform{-6.2f, -3.4f, 0.0f};
// The balloon bear with its stock, on the right of the square.
inline constexpr engine::Vector3 kBalloonBear{9.0f, -2.6f, 0.0f};
// The coins on the square.
inline constexpr engine::Vector3 kFloorCoins[7] = {{-4.5f, -6.8f, 0}, {-7.0f, -5.5f, 0}, {-6.0f, -7.5f, 0}, {4.5f, -6.8f, 0},
                                                   {7.0f, -5.8f, 0},  {9.0f, -7.2f, 0},  {-9.0f, -6.5f, 0}};
// The crowd's batches: seconds before each, from "Interaction" and then from the one before.
inline constexpr float kCrowdBatchIntervals[3] = {30.0f, 30.0f, 30.0f};
// The sky's seagull zones, bands of world height (from, to) as wide as kSkyZoneWidth: Adam's
// floating body crosses the thin diving band on his way up; flying seagulls come higher up; the
// balloons are aimed at anywhere above the bear's stock.
inline constexpr float kSkyZoneWidth = 400.0f;
inline constexpr engine::Vector2 kDivingSeagullZoneY{5.0f, 7.0f};
inline constexpr engine::Vector2 kFlyingSeagullZoneY{22.0f, 200.0f};
inline constexpr engine::Vector2 kAimZoneY{3.5f, 220.0f};
// Seconds from "End" to "Exit": every firework has burst by then.
inline constexpr float kEndToExit = 6.0f;

}  // namespace Scenes::L019
