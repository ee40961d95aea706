#pragma once
// The layout of "L064" (world units), shared by the scene builder and the level's tests.
//
// A corridor seen from the side: the bench at the left with the two candidates and Adam on it
// (Adam at the left end, the last to be called), the office door right of it (its doorway at
// kDoorX, 3 wide, left of the middle so that the corridor's panel still shows it when the frame
// splits), the floor's top at kFloorY. The candidates walk right along the floor to the door and
// into the office, and out to the left edge along the corridor's front, below the bench. (The
// figures' art faces left and turning Right mirrors it: they face right walking in, left walking
// out.) The papers' panel hangs before the camera, off to the right until Adam looks down; the thoughts'
// bubble is over Adam, where the camera looks when he looks up.
#include "engine/math/Vector3.h"

namespace Scenes::L064 {

inline constexpr float kFloorY = -5.0f;
inline constexpr float kDoorX = -3.0f, kDoorWidth = 3.0f, kDoorHeight = 5.5f;
inline constexpr float kSeatTopY = -3.2f;
// A figure's root, seated (hip on the seat) or standing on the floor.
inline constexpr float kSeatedRootY = kSeatTopY - 1.9f;
inline constexpr float kSeatX[3] = {-8.0f, -10.5f, -13.0f};  // candidates 1, 2, Adam
inline constexpr engine::Vector3 kReadyByDoor{-5.8f, kSeatedRootY, 0}, kByDoor{-4.8f, kSeatedRootY, 0}, kWalkIn{kDoorX, kSeatedRootY, 0};
// Leaving, a figure steps from the door down to the corridor's front and walks out along it, its
// head below the seat: it passes before the bench's legs, not over the seated figures.
inline constexpr float kLeaveRootY = kFloorY - 2.6f;
inline constexpr engine::Vector3 kReadyLeave{-5.4f, kLeaveRootY, 0}, kLeave{-21.0f, kLeaveRootY, 0};
inline constexpr float kPapersSplitX = 8.4f, kPapersEndX = 26.0f;
inline constexpr float kCameraLookUpY = 3.0f;
inline constexpr engine::Vector3 kBubble{-11.0f, 5.2f, 0};

}  // namespace Scenes::L064
