#pragma once
// The layout of "L040" (world units), shared by the scene builder and the level's tests.
//
// Adam's room seen from the front, the view 32 x 18 around the origin: the wall with the window
// at the upper right (the sky, its clouds, the cloud cover and the birds behind it, a curtain set
// on each side), the floor below. At the left Adam paints on his stool at the canvas, the trash
// can beside it; his thought bubble rises to the right of his head and, enlarged, fills the
// middle of the wall, where the inspirations' puzzles turn. The picture easel stands in the
// middle of the floor, the plant at the right edge, the curtain's touch area under the window.
#include "engine/math/Vector3.h"

namespace Scenes::L040 {

inline constexpr engine::Vector3 kStool{-6.5f, -5.2f, 0.0f};
inline constexpr engine::Vector3 kStoolSpot{-6.5f, -5.0f, 0.0f};
inline constexpr engine::Vector3 kCanvas{-9.8f, -5.2f, 0.0f};
inline constexpr engine::Vector3 kTrashCan{-12.8f, -5.8f, 0.0f};
inline constexpr engine::Vector3 kBubbleEnlarged{2.0f, 1.8f, 0.0f};
inline constexpr engine::Vector3 kWindow{7.0f, 2.3f, 0.0f};
inline constexpr float kWindowWidth = 6.4f, kWindowHeight = 4.0f;
inline constexpr engine::Vector3 kCurtainTouch{7.0f, -4.0f, 0.0f};
inline constexpr engine::Vector3 kCurtainSpot{7.0f, -4.6f, 0.0f};
inline constexpr engine::Vector3 kPictureEasel{-1.0f, -3.6f, 0.0f};
inline constexpr engine::Vector3 kPictureEaselTouch{-1.0f, -4.6f, 0.0f};
inline constexpr engine::Vector3 kPlant{13.0f, -4.2f, 0.0f};
inline constexpr engine::Vector3 kLeftEnd{-3.0f, -5.0f, 0.0f};
inline constexpr engine::Vector3 kRightEnd{3.0f, -5.0f, 0.0f};
// The render camera the perspective lines are drawn for, far in front of the picture.
inline constexpr engine::Vector3 kLineCamera{2.0f, 1.8f, -40.0f};
// The floor Adam walks on.
inline constexpr float kFloorLeft = -14.5f, kFloorRight = 14.5f, kFloorFront = -7.6f, kFloorBack = -3.4f;

}  // namespace Scenes::L040
