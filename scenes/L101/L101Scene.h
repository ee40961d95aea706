#pragma once
// The layout of "L101", the credit roll (world units). Adam walks right along y 0 past the strip
// of credit units (x 14 to 156, each unit a role line 0.45 above its row and a name line 0.45
// below); his walk area keeps him between y -3.2 and 2.8, so at the bottom he passes under every
// row. The rock lies on his line at x 40, its end trigger at x 150; the light-up check stands at
// x 160 and the end trigger at x 170.
#include "engine/math/Vector3.h"

namespace Scenes::L101 {

inline constexpr float kIntroductionTime = 2.0f;
inline constexpr float kEndToExit = 3.0f;
inline constexpr float kCameraSize = 4.5f;
inline const engine::Vector3 kAdamStart{-4.0f, 0, 0};
inline constexpr float kWalkBottom = -3.2f, kWalkTop = 2.8f;
// The heights the following camera keeps to (its view is 9 high).
inline constexpr float kFollowBottomY = -1.0f, kFollowTopY = 1.5f;
inline constexpr float kLineOffset = 0.45f;
inline constexpr float kLetterPoints = 8.0f;
inline constexpr float kLetterDepth = -0.1f;
inline const engine::Vector3 kRockAt{40.0f, 0, 0};
inline constexpr float kRockEndX = 150.0f, kCheckX = 160.0f, kEndX = 170.0f;
inline const engine::Vector3 kPasserBy0At{66.0f, 3.3f, 0};
inline const engine::Vector3 kPasserBy1At{122.0f, 3.3f, 0};
inline constexpr float kPasserByWalkSpeed = 2.5f;

}  // namespace Scenes::L101
