#pragma once
// The layout of "L024", shared by the scene builder and the level's tests.
//
// Two places. The yard (3D, metres, drawn only by Adam's eye camera into the picture of his
// view): Adam stands at its middle with his eyes at kEye, looking along +z at the start; the
// hiding spots stand round him kSpotDistance away at the yaws below (degrees right of the start
// view), none within 19 degrees of it, each behind a bush; a tree (the blocker) stands near him
// on the left. The page (2D, world units around the level camera): Adam's view on the left panel
// and, on the right, Adam's figure seen from outside with the countdown bubble and the friends'
// icons; before "Interaction" and after "End" the figure's panel fills the frame.
#include "engine/math/Vector3.h"

namespace Scenes::L024 {

// The yard lies far off the level camera's view (its centre), Adam's eyes above its middle.
inline constexpr engine::Vector3 kYardCentre{1000.0f, 0, 0};
inline constexpr engine::Vector3 kEye{1000.0f, 1.2f, 0};
inline constexpr float kSpotDistance = 10.0f;
// Each friend's two spots (yaw in degrees).
inline constexpr float kPeterSpots[2] = {60.0f, -100.0f};
inline constexpr float kDylanSpots[2] = {-60.0f, 140.0f};
inline constexpr float kJessiSpots[2] = {100.0f, -140.0f};
inline constexpr float kMedusaYaw = 180.0f;
// The cat behind the bin (the prop that comes out when seen), the ball behind the fence (the
// prop whose animator never gets to show it) and the tree (yaw, distance).
inline constexpr float kCatYaw = 30.0f;
inline constexpr float kBallYaw = 80.0f;
inline constexpr float kTreeYaw = -25.0f;
inline constexpr float kTreeDistance = 5.0f;
// The yard's layer (drawn by the eye camera only) and the layer whose colliders block sight.
inline constexpr int kYardLayer = 8;
inline constexpr int kBlockerLayer = 9;
// The frame (31 x 17) split at 0.72 with an upright gutter 0.5 wide: the left panel spans x -15.5
// to 6.68 (the view fills it exactly), the right panel 7.18 to 15.5; their middles.
inline constexpr float kViewWidth = 22.18f;
inline constexpr float kViewSplitX = -4.41f;
inline constexpr float kViewEndX = -31.0f;
inline constexpr float kFigureSplitX = 11.16f;
inline constexpr float kFigureEndX = 0.0f;
// Seconds in "Introduction" (the friends run off to hide) and in "End" (the hands come down).
inline constexpr float kIntroductionTime = 3.0f;
inline constexpr float kEndToExit = 4.0f;

}  // namespace Scenes::L024
