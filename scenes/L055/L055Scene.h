#pragma once
// The layout of "L055" (world units), shared by the scene builder and the level's tests.
//
// The painter's room seen from the front, the view 32 x 18 around the origin: the wall with the
// window at the upper right (the sky and its clouds behind it, the curtain beside it), the floor
// below. At the left Adam paints seated at his easel, the set-aside pictures leaning on the wall
// behind it; his thought bubble rises to the right of his head and, enlarged, fills the middle of
// the wall, where the inspirations' line puzzles show. On the floor: the paint can's stool in
// the middle, the window's stool under the window, the window's and the curtain's switches at
// the right. Vickey comes in from the left at the end.
#include "engine/math/Vector3.h"

namespace Scenes::L055 {

inline constexpr engine::Vector3 kAdamStool{-9.0f, -5.6f, 0.0f};
inline constexpr engine::Vector3 kAdamStoolSpot{-8.6f, -5.4f, 0.0f};
inline constexpr engine::Vector3 kEasel{-11.6f, -5.6f, 0.0f};
inline constexpr engine::Vector3 kSlideTarget{-2.3f, 1.3f, 0.0f};  // on the easel: where set-aside pictures rest
inline constexpr engine::Vector3 kBubbleEnlarged{1.5f, 2.4f, 0.0f};
inline constexpr engine::Vector3 kWindow{9.5f, 2.6f, 0.0f};
inline constexpr float kWindowWidth = 5.6f, kWindowHeight = 4.0f;
inline constexpr engine::Vector3 kCanStool{-1.0f, -5.6f, 0.0f};
inline constexpr engine::Vector3 kWindowStool{7.0f, -4.4f, 0.0f};
inline constexpr engine::Vector3 kWindowSwitch{10.2f, -3.9f, 0.0f};
inline constexpr engine::Vector3 kWindowSpot{10.2f, -4.1f, 0.0f};
inline constexpr engine::Vector3 kCurtainSwitch{13.3f, -4.6f, 0.0f};
inline constexpr engine::Vector3 kCurtainSpot{13.3f, -4.8f, 0.0f};
inline constexpr engine::Vector3 kDefaultEnd{-5.0f, -5.6f, 0.0f};
inline constexpr engine::Vector3 kMiddleEnd{3.0f, -5.6f, 0.0f};
inline constexpr engine::Vector3 kTopEnd{0.5f, -3.4f, 0.0f};
inline constexpr engine::Vector3 kVickeyStart{-18.5f, -5.8f, 0.0f};
inline constexpr engine::Vector3 kVickeyTarget{-12.5f, -5.8f, 0.0f};
// The ticket ending's close-up panel, hung under the camera: four fifths of the 31-unit frame,
// resting off the view at the left until the split brings it in.
inline constexpr float kCloseUpWidth = 31.0f * 0.8f;
inline constexpr float kCloseUpSplitX = -15.5f + kCloseUpWidth / 2;
inline constexpr float kCloseUpEndX = -31.0f;
// The floor Adam walks on.
inline constexpr float kFloorLeft = -14.5f, kFloorRight = 14.5f, kFloorFront = -7.6f, kFloorBack = -3.2f;

}  // namespace Scenes::L055
