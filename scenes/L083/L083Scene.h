#pragma once
// The places and scene values of the scolding (world units; the page is 32 x 18 about the
// origin). Tests and routes read them.
#include "engine/math/Vector3.h"

namespace Scenes::L083 {

// The room's floor band Adam crawls on (front and back edges) and its sides.
inline constexpr float kFloorLeft = -14.5f, kFloorRight = 14.5f, kFloorFront = -7.6f, kFloorBack = -4.6f;
// Adam's home, where Vickey summons him back to.
inline constexpr engine::Vector3 kAdamHome{-3.0f, -6.2f, 0.0f};
inline constexpr float kAdamCrawlSpeed = 150.0f;  // the mover's speed (3 units a second)
// The escape: a doorway in the back wall left of home, its trigger on the floor in front of it.
inline constexpr engine::Vector3 kEscapeTrigger{-5.6f, -6.1f, 0.0f};
// The wine cabinet right of home, its bump trigger on the floor before it, the item on its top.
inline constexpr float kCabinetX = 0.4f;
inline constexpr engine::Vector3 kBumpTrigger{-1.4f, -6.1f, 0.0f};
inline constexpr engine::Vector3 kFallingItem{0.4f, 1.9f, 0.0f};
// The line the item shatters on when it misses Adam's head.
inline constexpr float kFloorStopY = -8.4f;
// The crack zone under the impact of Adam's bow at home (his impact area, ahead of his head).
inline constexpr engine::Vector3 kImpactOffset{-1.1f, -0.5f, 0.0f};
// Vickey right of the room's middle, Julia on her mat at the right.
inline constexpr engine::Vector3 kVickey{7.0f, -4.9f, 0.0f};
inline constexpr engine::Vector3 kJulia{10.8f, -5.4f, 0.0f};
// The cameras: the room, and the ending's closer look at Vickey and the children.
inline constexpr engine::Vector3 kRoomCamera{0.0f, 0.0f, -10.0f};
inline constexpr engine::Vector3 kEndingCamera{3.0f, -1.4f, -10.0f};
inline constexpr float kRoomCameraSize = 9.0f, kEndingCameraSize = 6.6f;

// The head space, in its panel's own units (the panel at rest lies on the room camera's place):
// the blabbering mouth's word source, the two nodes of its level, the right ear, the brain, the
// skull's inside, the cursor's start (over N1) and the exit in the lower right corner.
inline constexpr engine::Vector3 kWordSource{0.0f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kNode0{3.0f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kNode1{3.0f, -3.0f, 0.0f};
inline constexpr float kNode1MirrorAngle = 45.0f;
inline constexpr engine::Vector3 kRightEar{6.0f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kBrain{3.0f, 4.0f, 0.0f};
inline constexpr float kSkullHalfWidth = 8.0f, kSkullHalfHeight = 5.4f;
// The head's inside sits this far below the panel's middle: the skull's top rim stays clear of
// the sticker bar over the frame's top right, its bottom rim above the frame's bottom line.
inline constexpr float kHeadSpaceDrop = 1.7f;
inline constexpr engine::Vector3 kFigureStorage{-6.0f, -4.3f, 0.0f};
inline constexpr engine::Vector3 kHeadSpaceExit{6.6f, -4.3f, 0.0f};
inline constexpr float kCursorSpeed = 200.0f;  // the smooth mover's speed (4 units a second)

}  // namespace Scenes::L083
