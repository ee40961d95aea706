#pragma once
// The layout of "L044" (world units), shared by the scene builder and the level's tests.
//
// The train seen from the side, the view 32 x 18 around the origin: three short cars side by
// side (First at the left, Second in the middle, Third at the right), the gangways between them.
// Each car: its back wall with a window band (the city scrolls past behind it, the station's
// platform slides in at the stations) and a pair of doors in the middle, the floor Adam walks on
// below. The route map hangs above the middle car's windows, the handle from its ceiling. Adam
// starts in the First car with the money bag and the busker; the seat is in the Second car.
#include "engine/math/Vector3.h"

namespace Scenes::L044 {

inline constexpr float kCarWidth = 9.6f;
inline constexpr float kCarX[3] = {-10.2f, 0.0f, 10.2f};
inline constexpr float kGangwayX[2] = {-5.1f, 5.1f};
// The floor band Adam walks on.
inline constexpr float kFloorFront = -6.8f, kFloorBack = -3.6f;
inline constexpr float kFloorLeft = -14.6f, kFloorRight = 14.6f;
inline constexpr float kWindowY = 1.6f, kWindowHeight = 4.2f;
inline constexpr float kDoorHeight = 6.4f, kDoorBottom = -3.4f;
// The doors' parent scale: the leaves slide the controller's 4.7 local units, 1.65 in the world.
inline constexpr float kDoorScale = 0.35f;
inline constexpr engine::Vector3 kAdamStart{-12.5f, -5.0f, 0};
inline constexpr engine::Vector3 kMoneyBag{-13.6f, -6.0f, 0};
inline constexpr engine::Vector3 kBusker{-7.2f, -4.2f, 0};
inline constexpr engine::Vector3 kSeat{3.0f, -3.9f, 0};
inline constexpr engine::Vector3 kRouteDisplay{6.0f, 4.6f, 0};
// The handle hangs low enough (its strap's top 1.4 above it) to keep clear of the goal title
// along the top of the view (down to y 5.8).
inline constexpr engine::Vector3 kHandle{-2.4f, 4.2f, 0};
// Where the station's platform halts (its root's x plus the rest x of the background).
inline constexpr float kStationRootX = 18.0f;
inline constexpr float kPlatformY = -0.6f;

}  // namespace Scenes::L044
