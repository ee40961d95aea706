#pragma once
// The layout of "L047" (world units), shared by the scene builder and the level's tests.
//
// The garden at night seen from the side: a lawn band Adam walks on (y from kLawnFront to
// kLawnBack, x from kLawnLeft to kLawnRight) before a hedge, the party's two tables at its far
// ends, the barbecue left of the middle, Vickey standing apart at the right end. The pool lies
// in front of (below) the lawn's right half: its edge zone along the lawn's front edge, its water
// below, the ladder at its right side. The grill's close-up (the grid of 14 x 6 cells of 2.52
// units, the hand and the fires) is built far above the garden, where only the grilling camera
// looks.
#include "engine/math/Vector3.h"

namespace Scenes::L047 {

inline constexpr float kLawnFront = -4.0f, kLawnBack = 2.0f;
inline constexpr float kLawnLeft = -44.0f, kLawnRight = 44.0f;
inline constexpr engine::Vector3 kAdamStart{-4.0f, -1.0f, 0};
inline constexpr engine::Vector3 kVickeyStart{40.0f, 0.0f, 0};
inline constexpr engine::Vector3 kTableLeft{-30.0f, 0.5f, 0};
inline constexpr engine::Vector3 kTableRight{30.0f, 0.5f, 0};
inline constexpr engine::Vector3 kGrill{-14.0f, 1.2f, 0};
// The pool: its edge zone on the lawn's front edge from kPoolLeft to kPoolRight; the water below.
inline constexpr float kPoolLeft = -3.0f, kPoolRight = 9.0f;
inline constexpr float kWaterTop = -6.5f, kWaterBottom = -21.0f;
inline constexpr engine::Vector3 kPoolEdgeSpot{4.0f, -4.8f, 0};
inline constexpr engine::Vector3 kLadder{5.2f, -7.8f, 0};
inline constexpr engine::Vector3 kLadderTop{5.2f, -3.0f, 0};
// The grill's close-up: cell (0, 0) at kGridOrigin; the close-up camera over kGrillView (of
// orthographic size kGrillViewSize) takes in the whole grill, the hand's reserve and its serving
// plate.
inline constexpr engine::Vector3 kGridOrigin{-16.38f, 74.0f, 0};
inline constexpr engine::Vector3 kGrillView{0.0f, 81.5f, -10.0f};
inline constexpr float kGrillViewSize = 19.5f;
// The split while Adam grills (the flow's split at 0.4): the frame (31 wide, its upright gutter
// 0.5) keeps Adam at the barbecue in its left panel, where the grilling camera over
// kGrillingView looks (the grill spot at the panel's middle); its right panel shows the grill's
// close-up, the close-up camera's picture (kGrillPictureWidth x 17) hung under the level camera:
// its left edge runs with the right panel's line, at local x kGrillPictureSplitX while split and
// kGrillPictureEndX (beyond the right edge) otherwise.
inline constexpr float kGrillSplit = 0.4f;
inline constexpr float kGrillPictureLeft = -15.5f + kGrillSplit * 31.5f;
inline constexpr float kGrillPictureWidth = 15.5f - kGrillPictureLeft;
inline constexpr float kGrillPictureSplitX = kGrillPictureLeft + kGrillPictureWidth / 2;
inline constexpr float kGrillPictureEndX = kGrillPictureSplitX + (1.0f - kGrillSplit) * 31.5f;
inline constexpr engine::Vector3 kGrillingView{kGrill.x - (-15.5f + kGrillPictureLeft) / 2, kGrill.y + 0.4f, -10.0f};
inline constexpr engine::Vector3 kPoolView{3.0f, -12.0f, -10.0f};

}  // namespace Scenes::L047
