#pragma once
// The layout of "L065" (world units), shared by the scene builder and the level's tests.
//
// The office lobby seen from the front: the working lift at the right end of the back wall, its
// floor screen above the doors, the lobby's side wall just past it; the broken lift to its left;
// the coworkers' crowd before the lift. Adam comes in from the left and stops in the zone before
// the doors, which covers the floor's whole depth there, to the side wall. The basement B3 lies 40
// units below with its own lift front and screen; its view and the lobby's are each 31 x 17.
#include "engine/math/Vector3.h"

namespace Scenes::L065 {

inline constexpr float kFloorY = -5.5f;
inline constexpr engine::Vector3 kLift{10.0f, -1.5f, 0.0f};
inline constexpr float kDoorWidth = 2.0f;
inline constexpr engine::Vector3 kBrokenLift{3.5f, -1.5f, 0.0f};
inline constexpr engine::Vector3 kAdamStart{-13.0f, kFloorY, 0.0f};
inline constexpr engine::Vector3 kIntroWalk{kLift.x - 1.2f, kFloorY, 0.0f};
inline constexpr engine::Vector3 kInsideLift{kLift.x, -3.6f, 0.0f};
inline constexpr engine::Vector3 kInsideLiftCrowd{kLift.x + 0.8f, -3.6f, 0.0f};
inline constexpr float kB3Y = -40.0f;
// The broken lift is stepped into at the very back of the lobby floor, under its doorway, so a
// walk along the floor passes it by.
inline constexpr float kBrokenLiftStepY = -4.7f;
inline constexpr float kStairsX = 60.0f;
inline constexpr float kLobbyLeft = -14.5f, kLobbyRight = 12.3f, kLobbyFront = -7.0f, kLobbyBack = -4.6f;
// The stairwell: five floors one above the other, kFloorSpacing apart (B3, B2, 1F, 2F, 3F from
// the bottom; the stairwell has no door at B1). Each floor is a landing like the lobby's floor
// band and, at its right, the shaft of its flight, which climbs to the next landing. The doors to
// the lobby are on 1F (at y 0), those to B3 on the lowest floor.
inline constexpr float kFloorSpacing = 24.0f;
inline constexpr float kStairsB3Y = -2 * kFloorSpacing;
inline constexpr float kStairsDoorX = -9.0f;
inline constexpr float kShaftLeft = 9.5f, kShaftRight = 13.5f;

}  // namespace Scenes::L065
