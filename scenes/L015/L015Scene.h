#pragma once
// The layout of "L015" (world units; the view is 32 x 18 around the origin, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// The classroom is seen from the back, the blackboard at the top, below the band of the level's
// title (the view's top 3.5 units) so the teacher walking the front stays clear of it. Two rows
// of four desks: row 1 at y -1.5, row 2 at y -5.5; columns 1 to 4 at x -9.5, -2.5, 2.5, 9.5. The
// left aisle (x -6) runs between columns 1 and 2, the right one (x 6) between 3 and 4. Adam sits
// at row 2, column 2. The teacher starts at the front (0, 1.6) and walks the route: across the front to the left
// aisle, down to row 1, back up and across to the right aisle, down to row 1 and row 2, round
// the back of the room and up the left aisle to row 2.
#include "engine/math/Vector3.h"

namespace Scenes::L015 {

inline constexpr float kRowY[2] = {-1.5f, -5.5f};
inline constexpr float kColumnX[4] = {-9.5f, -2.5f, 2.5f, 9.5f};
inline constexpr float kLeftAisleX = -6.0f;
inline constexpr float kRightAisleX = 6.0f;
inline constexpr float kFrontY = 1.6f;
inline constexpr float kBackY = -8.0f;
// Adam's chair, just below his desk.
inline constexpr engine::Vector3 kAdamSeat{-2.5f, -6.8f, 0.0f};
inline constexpr engine::Vector3 kTeacherStart{0.0f, kFrontY, 0.0f};
// The physics layer of the teacher's sight: it meets only the player's layer.
inline constexpr int kTeacherSightLayer = 22;
// Seconds from the scold to "End", and from "End" to "Exit".
inline constexpr float kScoldEndDelay = 3.0f;
inline constexpr float kEndToExit = 2.0f;

}  // namespace Scenes::L015
