#pragma once
// The layout of "L056" (world units), shared by the scene builder and the level's tests.
//
// The gate scene seen from the side around the origin (the view 31 x 17): the popcorn stand at
// the left (the popcorn machine, then the butter machine), the three signs of the photo shoot on
// the pavement in the middle, the theatre's gate at the right with the claw machine before it.
// The claw game is built far to the right (x 100), the popcorn games further (x 200), each with
// its own camera.
#include "engine/math/Vector3.h"

namespace Scenes::L056 {

inline constexpr float kFloorY = -5.0f;
inline constexpr engine::Vector3 kAdamStart{-4.0f, kFloorY, 0};
inline constexpr float kPopcornMachineX = -11.0f;
inline constexpr float kButterMachineX = -7.5f;
inline constexpr float kClawMachineX = 8.3f;
inline constexpr float kSignX[3] = {-2.0f, 1.5f, 5.0f};
inline constexpr float kWallLeftX = -14.5f, kWallRightX = 14.5f;
inline constexpr engine::Vector3 kVickeyStart{-17.5f, kFloorY, 0};
inline constexpr engine::Vector3 kVickeyAtEntrance{3.0f, kFloorY, 0};
inline constexpr engine::Vector3 kMeetPosition{4.5f, kFloorY, 0};
inline constexpr float kGateX = 12.5f;
inline constexpr engine::Vector3 kProjectionRoom{kGateX - 0.6f, kFloorY + 1.0f, 0};
inline constexpr engine::Vector3 kClawGameOrigin{100.0f, 0, 0};
inline constexpr engine::Vector3 kPopcornGameOrigin{200.0f, 0, 0};
inline constexpr float kCameraSize = 9.0f;
// The popcorn games in the split frame: the middle of the right panel (the left panel's is at
// minus this), and how far the bucket goes each way in the catching game, its cup whole inside
// that panel at either end.
inline constexpr float kPopcornGamePanelX = 7.8f;
inline constexpr float kBucketTravel = 5.0f;

}  // namespace Scenes::L056
