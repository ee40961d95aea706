#pragma once
// The layout of "L021" (world units; the view is 32 x 18, the frame 31 x 17), shared by the
// scene builder and the level's tests.
//
// The car park, seen from above, around the origin: two driving lanes (y = +-3.5) that leave and
// enter past the frame's right edge (x = 18), a top row of spaces (cars parked facing up at y =
// 6.5) right of the title's corner, and a bottom row (facing down at y = -6.5). The title and the
// page number read on bare asphalt. The player's car waits in the middle, facing
// up; the zone that starts the race lies on the top lane in front of it. The race's road runs up
// from (200, 0), far from the car park.
#include "engine/math/Vector3.h"

namespace Scenes::L021 {

// The graph's timers: "Introduction" to "Interaction", "End" to "Exit".
inline constexpr float kIntroductionSeconds = 2.0f;
inline constexpr float kEndToExit = 2.0f;

// The car park.
inline constexpr engine::Vector3 kPlayerStart{0.0f, -1.0f, 0.0f};
// The physics layers of the race road's verges and of the chasing car, which passes them.
inline constexpr int kVergeLayer = 3;
inline constexpr int kChaserLayer = 22;
// The lot: 32 x 18 round the origin, one view; its walls stand on the frame's edges (31 x 17).
inline constexpr float kLotHalfWidth = 15.5f;
inline constexpr float kLotHalfHeight = 8.5f;
inline constexpr engine::Vector3 kRaceZone{0.0f, 4.0f, 0.0f};
inline constexpr float kTopLaneY = 3.5f;
inline constexpr float kBottomLaneY = -3.5f;
inline constexpr float kTopRowY = 6.5f;
inline constexpr float kBottomRowY = -6.5f;
inline constexpr float kLaneEndX = 18.0f;
inline constexpr float kAICarSpeed = 4.0f;
inline constexpr float kDockingTime = 10.0f;
// The ending's corners and the space it parks the player's car in (the right-top path's space,
// which its car leaves when the ending starts with the player's car on the left half). The top
// row keeps clear of the title's corner (x < -5): that space lies in the bottom row, at the far
// left, and the ending reaches it from above.
inline constexpr engine::Vector3 kLeftTop{-12.0f, 1.5f, 0.0f};
inline constexpr engine::Vector3 kLeftBottom{-12.5f, -4.5f, 0.0f};
inline constexpr engine::Vector3 kRightTop{12.5f, 4.5f, 0.0f};
inline constexpr engine::Vector3 kRightBottom{9.0f, -1.5f, 0.0f};
inline constexpr engine::Vector3 kLeftSpace{9.0f, kBottomRowY, 0.0f};
inline constexpr engine::Vector3 kRightSpace{-12.0f, kBottomRowY, 0.0f};
// The police car's corners (the top ones below the title's band; the left ones beside the
// bottom row's far-left space).
inline constexpr engine::Vector3 kPoliceLeftTop{-14.3f, 5.0f, 0.0f};
inline constexpr engine::Vector3 kPoliceRightTop{13.0f, 5.0f, 0.0f};
inline constexpr engine::Vector3 kPoliceLeftBottom{-14.3f, -7.0f, 0.0f};
inline constexpr engine::Vector3 kPoliceRightBottom{13.0f, -7.0f, 0.0f};
inline constexpr engine::Vector3 kPoliceWaiting{-13.0f, -14.0f, 0.0f};

// The race.
inline constexpr engine::Vector3 kRoad{200.0f, 0.0f, 0.0f};
inline constexpr float kTileLength = 12.0f;
inline constexpr engine::Vector3 kRacingCarStart{200.0f, -1.0f, 0.0f};
inline constexpr engine::Vector3 kChaserStart{200.0f, -7.0f, 0.0f};
inline constexpr float kExitProbability = 0.1f;
inline constexpr int kStraightTiles = 4;

}  // namespace Scenes::L021
