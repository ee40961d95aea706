#pragma once
// The layout of "L064" (world units), shared by the scene builder and the level's tests.
//
// A corridor seen from the side: the office door at the left (its doorway kDoorX wide 3), the
// bench in the middle with the two candidates and Adam on it (Adam at the right end), the floor's
// top at kFloorY. The candidates walk along the floor to the door and into the office, and out
// to the left edge. The papers' panel hangs before the camera, off to the right until Adam looks
// down; the thoughts' bubble is over Adam, where the camera looks when he looks up.
#include "engine/math/Vector3.h"

namespace Scenes::L064 {

inline constexpr float kFloorY = -5.0f;
inline constexpr float kDoorX = -12.0f, kDoorWidth = 3.0f, kDoorHeight = 5.5f;
inline constexpr float kSeatTopY = -3.2f;
// A figure's root, seated (hip on the seat) or standing on the floor.
inline constexpr float kSeatedRootY = kSeatTopY - 1.9f;
inline constexpr float kSeatX[3] = {-6.5f, -4.0f, -1.0f};  // candidates 1, 2, Adam
inline constexpr engine::Vector3 kReadyByDoor{-8.8f, kSeatedRootY, 0}, kByDoor{-10.0f, kSeatedRootY, 0}, kWalkIn{kDoorX, kSeatedRootY, 0};
inline constexpr engine::Vector3 kReadyLeave{-10.5f, kSeatedRootY - 0.5f, 0}, kLeave{-21.0f, kSeatedRootY - 0.5f, 0};
inline constexpr float kPapersSplitX = 8.4f, kPapersEndX = 26.0f;
inline constexpr float kCameraLookUpY = 3.0f;
inline constexpr engine::Vector3 kBubble{-1.0f, 5.2f, 0};

}  // namespace Scenes::L064
