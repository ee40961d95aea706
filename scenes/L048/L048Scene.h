#pragma once
// The laundromat's layout (world units): the row of machines along the back wall, the floor
// Adam walks on, the crouch zones' and hamper places' trigger strips below his feet (the
// downward ray from his ray point finds them), and the close-ups far below.
#include "engine/math/Vector3.h"

namespace Scenes::L048 {

inline constexpr float kMachineX[5] = {0.0f, 4.0f, 8.0f, 12.0f, 16.0f};
inline constexpr float kSpareSlotX = 18.0f;
inline constexpr float kMachineWidth = 3.0f;
inline constexpr float kMachineHeight = 3.6f;
inline constexpr float kMachineY = -2.3f;
inline constexpr float kFloorY = -5.6f;
inline constexpr float kZoneY = -6.6f;
inline constexpr float kSlotY = -7.4f;
inline constexpr float kZoneWidth = 1.9f;
inline constexpr float kAdamStartX = -2.0f;
inline constexpr float kLeftWallX = -8.0f;
inline constexpr float kRightWallX = 20.5f;
// The close-ups, beyond the reach of the page around the level camera's frame (200 units).
inline constexpr float kCloseUpY = -300.0f;
inline constexpr float kCloseUpSpacing = 24.0f;
// The split: the frame's left panel keeps 70 % of its width (the laundromat), the right panel
// shows the close-up's picture.
inline constexpr float kSplit = 0.7f;
inline constexpr float kCloseUpPictureLeft = -15.5f + kSplit * 31.5f;
inline constexpr float kCloseUpPictureWidth = 15.5f - kCloseUpPictureLeft;
inline constexpr float kCloseUpPictureSplitX = kCloseUpPictureLeft + kCloseUpPictureWidth / 2;
inline constexpr float kCloseUpPictureEndX = kCloseUpPictureSplitX + (1.0f - kSplit) * 31.5f;

}  // namespace Scenes::L048
