#pragma once
// The layout of "L058" (world units), shared by the scene builder and the level's tests.
//
// Four areas stacked far apart, the camera following Adam: the upper street (y 18 to 22, its road
// divider at 18.5, the leftward lane at 17), the lower street where the level starts (y -2 to 2,
// the divider at -1.5, the rightward lane at -3; the doors of the intro at the left, the subway
// entrance at the right), the station hall around y -30 and the platform around y -60, its two
// trains running along y -58.
#include "engine/math/Vector3.h"

namespace Scenes::L058 {

inline constexpr float kBelowY = 0.5f;
inline constexpr float kDownDividerY = -1.5f;
inline constexpr float kAboveY = 20.5f;
inline constexpr float kUpDividerY = 18.5f;
inline constexpr float kHallY = -30.0f;
inline constexpr float kPlatformY = -60.0f;
inline constexpr float kTrainY = -58.0f;
inline constexpr float kStreetHalfWidth = 14.0f;
inline constexpr engine::Vector3 kAdamStart{-12.0f, kBelowY, 0};
inline constexpr float kDoorsX = -10.5f;
inline constexpr engine::Vector3 kIntroWalk{-7.5f, kBelowY, 0};
inline constexpr float kEntranceX = 12.0f;
inline constexpr float kHallToPlatformX = 9.0f;
inline constexpr float kHallToAboveX = -9.0f;
inline constexpr float kPlatformToHallX = -13.0f;
inline constexpr float kWaitingLeftX = -3.0f, kWaitingRightX = 3.0f;
inline constexpr engine::Vector3 kEndingWalk{10.0f, kAboveY, 0};
inline constexpr float kCameraSize = 9.0f;

}  // namespace Scenes::L058
