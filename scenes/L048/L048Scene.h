#pragma once
// The laundromat's layout (world units): the row of machines along the back wall, the floor
// Adam walks on, the crouch zones' and hamper places' trigger strips below his feet (the
// downward ray from his ray point finds them), and the close-ups far below.
#include "engine/math/Vector3.h"

namespace Scenes::L048 {

// The machines stand 7 apart: crouched at a machine or in the middle of a gap, the frame splits
// with the camera 6 right of Adam and the gutter falls 12.1 to 12.6 right of him; at this spacing
// that lies in the gap between two machines (10.5 right of him a machine ends at 12.0, 14 right of
// him one starts at 12.5) wherever he crouches, so no machine is cut by the gutter. The spare
// hamper place stands clear of it the same way.
inline constexpr float kMachineX[5] = {0.0f, 7.0f, 14.0f, 21.0f, 28.0f};
inline constexpr float kSpareSlotX = 31.0f;
inline constexpr float kMachineWidth = 3.0f;
inline constexpr float kMachineHeight = 3.6f;
inline constexpr float kMachineY = -2.3f;
inline constexpr float kFloorY = -5.6f;
inline constexpr float kZoneY = -6.6f;
inline constexpr float kSlotY = -7.4f;
inline constexpr float kZoneWidth = 1.9f;
inline constexpr float kAdamStartX = -2.0f;
inline constexpr float kLeftWallX = -8.0f;
inline constexpr float kRightWallX = 33.5f;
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
