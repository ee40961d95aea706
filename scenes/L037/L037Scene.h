#pragma once
// The layout of "L037" (world units), shared by the scene builder and the level's tests.
//
// The room is seen from the side, its floor from y kFloorFront to kFloorBack: Adam's bed on the
// left (its touch area at its foot), the desk left of the middle, the window in the back wall
// right of the middle (its touch area on the floor below it), Johnny's bed on the right (his touch
// area and the spot Adam slaps him from at its foot). The music notes come in through the window
// and fly left over the wall to their targets at x kNoteTargetX. The view is 32 x 18 around the
// origin, the frame 31 x 17.
#include "engine/math/Vector3.h"

namespace Scenes::L037 {

inline constexpr float kFloorFront = -7.6f, kFloorBack = -3.4f;
inline constexpr float kRoomLeft = -14.0f, kRoomRight = 14.0f;
inline constexpr engine::Vector3 kAdamStart{-5.5f, -6.2f, 0.0f};
inline constexpr engine::Vector3 kAdamBed{-11.0f, -5.0f, 0.0f};
// The window's centre and its touch area's x on the floor below it. While Adam lies in bed the
// frame splits and the room's panel begins at world x 1.7 + 0.25 y (its edge slants with the
// frame's tilt): the window, its sill and its music bubbles lie right of that edge, below the top
// sticker bar's reach (down to y 4.5), and its touch area clear of Johnny's.
inline constexpr engine::Vector3 kWindow{5.3f, 0.9f, 0.0f};
inline constexpr float kWindowTouchX = 4.0f;
inline constexpr float kWindowWidth = 3.8f, kWindowHeight = 3.8f;
// The music bubbles' places over the window's top edge.
inline constexpr engine::Vector3 kMusicBubble1{-1.0f, 0.8f, 0.0f}, kMusicBubble2{1.2f, 0.6f, 0.0f};
inline constexpr engine::Vector3 kDesk{-3.5f, -3.2f, 0.0f};
inline constexpr engine::Vector3 kJohnnyBed{11.0f, -5.0f, 0.0f};
inline constexpr engine::Vector3 kJohnnyTouch{7.6f, -5.5f, 0.0f};
inline constexpr engine::Vector3 kJohnnySpot{8.0f, -5.5f, 0.0f};
// The notes appear in the window (3 units right of their targets), fly out at its left edge and
// on to their targets just left of it, their four lanes across the window's height.
inline constexpr float kNoteTargetX = 2.8f;
inline constexpr float kNoteLaneY[4] = {-0.4f, 0.5f, 1.4f, 2.3f};
// The notes and the layer-change zone meet only each other.
inline constexpr int kNoteLayer = 11;
// The bed's panel: cutscene2's local x in the split, once Johnny snores, and off screen.
inline constexpr float kBedViewSplitX = -8.0f, kBedViewSnoringX = -13.0f, kBedViewEndX = -26.0f;
// The scene's night: 60 s of Adam's time out of bed.
inline constexpr float kNightTimerMax = 60.0f;

}  // namespace Scenes::L037
