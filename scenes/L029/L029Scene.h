#pragma once
// The layout of "L029" (world units), shared by the scene builder and the level's tests.
//
// The street runs along x with its ground at y 0: Jessi at -2, Adam at 0, Peter at 2 and Dylan
// at 3; the clear-view zone from x -6 to -4; the open sewer from x 6 to 7, its fall point at
// 6.5; the tower with its big screen and clock behind the crowd. The view is 32 x 18 around
// (0, 5), the frame 31 x 17.
#include "engine/math/Vector3.h"

namespace Scenes::L029 {

inline constexpr float kViewCentreY = 5.0f;
inline constexpr engine::Vector3 kAdamStart{0.0f, 0.0f, 0.0f};
inline constexpr float kJessiX = -2.0f, kPeterX = 2.0f, kDylanX = 3.0f;
inline constexpr float kClearViewFrom = -6.0f, kClearViewTo = -4.0f;
inline constexpr float kSewerFrom = 6.0f, kSewerTo = 7.0f, kSewerFallX = 6.5f;
inline constexpr engine::Vector3 kTower{-9.0f, 0.0f, 0.0f};
// The street's ends, where walls keep the walkers inside the frame (31 wide around x 0).
inline constexpr float kStreetEndX = 14.5f;
// The friends' layer and the layer of Adam's friend-adjacency trigger (it meets only friends).
inline constexpr int kFriendLayer = 8;
inline constexpr int kAdjacencyLayer = 9;
// The street's end walls, and the friends' solid cores that only they stop.
inline constexpr int kStreetEndLayer = 11;
inline constexpr int kFriendCoreLayer = 22;
// The countdown: it starts 30 s after the scene and runs 60 s, so "End" comes 87 s after the
// scene (3 s before midnight); the weak cheers come 30, 50 and 70 s after the scene.
inline constexpr float kStartCountdownDelay = 30.0f;
inline constexpr float kCountdownTime = 60.0f;
// "L029Long": a short countdown (10 s, no weak cheers after it) that starts 40 s after the scene.
inline constexpr float kShortStartCountdownDelay = 40.0f;
inline constexpr float kShortCountdownTime = 10.0f;

}  // namespace Scenes::L029
