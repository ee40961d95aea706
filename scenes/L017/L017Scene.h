#pragma once
// The layout of "L017" shared by the scene builder and the level's tests.
//
// The page is split in two panels: the left one shows the inside of the family car (hung under
// the level camera, drawn only in the left panel), the right one the street seen from above
// (drawn only in the right panel). The frame starts on the street alone (clip 0) and turns to the
// car (clip 1) at the end of the introduction; out of the car it turns back to the street.
//
// The street is built at a quarter scale: its own units (kStreetScale world units each) are the
// ones its components count in (the family car's 35 roll-in, the 12 walk out, the drive to
// 120). Lanes, in street units: the upper lanes at y 32 and 20 (traffic to the left), the median
// at 12, the second lane at 0, the family car's lane at -14 (the jam, drives off to the right),
// the pavement with the ducks and the pond at -28.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::L017 {

inline constexpr float kStreetScale = 0.25f;
inline constexpr float kUpperLaneY[2] = {32.0f, 20.0f};
inline constexpr float kSecondLaneY = 0.0f;
inline constexpr float kFamilyLaneY = -14.0f;
inline constexpr float kPavementY = -28.0f;
inline constexpr engine::Vector3 kFamilyCar{0.0f, kFamilyLaneY, 0.0f};
// The street door, on the family car's upper flank (local to the car).
inline constexpr engine::Vector3 kFamilyDoor{0.0f, 4.0f, 0.0f};
inline constexpr engine::Vector3 kPond{-44.0f, -29.0f, 0.0f};
inline constexpr engine::Vector3 kDucks[3] = {{-8.0f, -28.0f, 0}, {-18.0f, -27.0f, 0}, {-28.0f, -28.5f, 0}};
// Where a carried Adam is set down (the upper lanes' left end) and where he is put back.
inline constexpr engine::Vector3 kRespawnZone{-52.0f, 26.0f, 0.0f};
inline constexpr engine::Vector2 kRespawnPosition{-40.0f, 8.0f};
// The jam's times (seconds) and the "End" to "Exit" delay.
inline constexpr float kTrafficWaitTime = 40.0f;
inline constexpr float kWaitAdamTime = 8.0f;
inline constexpr float kEndToExit = 2.0f;
// The inside of the car (camera-local, the panel at the camera's plane + 10).
inline constexpr engine::Vector3 kHandHome{7.0f, -5.0f, 0.0f};
inline constexpr engine::Vector3 kCrank{3.0f, -2.5f, 0.0f};
inline constexpr engine::Vector3 kDoorSwitch{10.5f, -0.5f, 0.0f};
inline constexpr engine::Vector2 kWindowTop{-4.0f, 2.4f};
inline constexpr engine::Vector2 kWindowBottom{-4.0f, -3.4f};
inline constexpr float kWindowSpeed = 2.5f;

}  // namespace Scenes::L017
