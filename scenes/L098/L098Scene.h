#pragma once
// Places of sunset on a bench (world units; the level camera's view is 32 x 18 around the origin).
//
// The bench with Adam and Vickey fills the left part of the page, which the split on
// "Interaction" frames (0.35 of the width); the city lies right of it, wider than the view, on a
// layer the two pan zones at the edges of the city's part push sideways. Witness line 0 runs
// straight across the city in two segments; the memories of Peter and of the hospital stand above
// it.
#include "engine/math/Vector3.h"

namespace Scenes::L098 {

inline constexpr float kCameraSize = 9.0f;
inline constexpr float kTitleFontSize = 7.0f;
inline constexpr engine::Vector3 kCityAt{5.5f, 0, 0};
// The city layer's allowed local x, and the pan zones' x (world) and width.
inline constexpr float kCityXMin = 0.5f, kCityXMax = 10.5f;
inline constexpr float kPanLeftX = -3.6f, kPanRightX = 14.2f, kPanZoneWidth = 1.0f;
// Line 0: segment A from kLineStart to kLineMiddle, segment B on to kLineEnd (world, at the start).
inline constexpr engine::Vector3 kLineStart{1.0f, 0.5f, 0};
inline constexpr engine::Vector3 kLineMiddle{5.0f, 0.5f, 0};
inline constexpr engine::Vector3 kLineEnd{9.0f, 0.5f, 0};
inline constexpr engine::Vector3 kPeterAt{2.0f, 4.5f, 0};
inline constexpr engine::Vector3 kHospitalAt{10.0f, 4.5f, 0};
// The hand's start, its screen range and the finger's collapse point. At its right limit the
// hand's fingertip lies over the right pan zone's middle and its palm and sleeve (1 unit right of the tip
// at most) stay inside the frame (its inner edge at x 15.5); at its left limit the tip lies in
// the left pan zone and the palm and sleeve stay right of the split's gutter (at x -4.8 to -4.3).
inline constexpr engine::Vector3 kHandStart{5.5f, -3.0f, 0};
inline constexpr float kHandXMin = -3.5f, kHandXMax = 14.3f, kHandYMin = -6.5f, kHandYMax = 6.5f;
inline constexpr engine::Vector3 kCollapsePoint{3.0f, -8.0f, 0};
// The bench figures.
inline constexpr engine::Vector3 kAdamAt{-12.0f, -4.0f, 0};
inline constexpr engine::Vector3 kVickeyAt{-8.0f, -4.0f, 0};

// The graph's authored moves: no code of the level moves the flow to "End".
inline constexpr float kIntroductionTime = 2.0f;
inline constexpr float kInteractionTime = 60.0f;
inline constexpr float kEndToExit = 3.0f;

}  // namespace Scenes::L098
