#pragma once
// Places of the bus stop in winter (world units; the level camera's view is 32 x 18).
//
// The stop lies along a snowy pavement: the shelter and the log at the left, Adam between them
// and the icy patch with the suitcase and the snowman at the right; further right, past the
// camera field's edge, the road where the bus comes. The left camera looks at x 0, the right
// one at x 24; Adam's walk right into the field (from x 16) makes the right one live.
//
// The fire-making close-up is a panel hanging under the level camera: the frame splits at 0.5
// and the panel's left edge runs with the right panel's line (kCloseUpSplitX while split,
// kCloseUpEndX past the right edge else).
#include "engine/math/Vector3.h"

namespace Scenes::L087 {

inline constexpr float kGroundY = -5.0f;
inline constexpr engine::Vector3 kAdamStart{-3.0f, kGroundY, 0};
inline constexpr engine::Vector3 kShelter{-11.5f, kGroundY, 0};
inline constexpr engine::Vector3 kLog{-7.5f, kGroundY + 0.1f, 0};
inline constexpr engine::Vector3 kLogSpot{-5.8f, kGroundY, 0};
// The ice from x 3 to 13; the suitcase stands on its right part, the snowman on its left part.
inline constexpr float kIceLeft = 3.0f;
inline constexpr float kIceRight = 13.0f;
inline constexpr engine::Vector3 kSuitcase{11.0f, kGroundY + 0.6f, 0};
inline constexpr engine::Vector3 kSnowman{6.0f, kGroundY, 0};
inline constexpr float kFloorLeft = -15.0f;
inline constexpr float kFloorRight = 38.0f;
inline constexpr engine::Vector3 kLeftCamera{0, 0, -10};
inline constexpr engine::Vector3 kRightCamera{24.0f, 0, -10};
inline constexpr float kCameraFieldLeft = 16.0f;
inline constexpr float kCameraFieldRight = 44.0f;

// The hands' rig is drawn this much larger than its local units.
inline constexpr float kHandsScale = 2.5f;
inline constexpr float kSplit = 0.5f;
inline constexpr float kCloseUpLeft = -15.5f + kSplit * 31.5f;
inline constexpr float kCloseUpWidth = 15.5f - kCloseUpLeft;
inline constexpr float kCloseUpHeight = 17.0f;
inline constexpr float kCloseUpSplitX = kCloseUpLeft + kCloseUpWidth / 2;
inline constexpr float kCloseUpEndX = kCloseUpSplitX + (1.0f - kSplit) * 31.5f;

// The graph's authored moves.
inline constexpr float kIntroductionTime = 3.0f;
// The bus comes this long after the fire burns with the screen joined again.
inline constexpr float kBusComesAfter = 5.0f;
// The bus on the road (its wheels on the kerb's line): parked right of both cameras' views, and
// at the stop with its door by the sign.
inline constexpr float kBusLength = 11.0f;
inline constexpr engine::Vector3 kBusParked{48.0f, -3.0f, 0};
inline constexpr engine::Vector3 kBusAtStop{-9.5f, -3.0f, 0};
inline constexpr float kEndToExit = 3.0f;

}  // namespace Scenes::L087
