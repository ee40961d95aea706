#pragma once
// The layout of "L086": the hall's run and floor, the gate, the walkway and the camera
// thresholds, shared by the scene and its tests.
#include "engine/math/Vector3.h"

namespace Scenes::L086 {

inline constexpr float kCameraSize = 9.0f;
inline constexpr float kEndToExit = 4.0f;
// Counted seconds between two boarding groups: "End" comes after four of them.
inline constexpr float kTimerMax = 20.0f;
inline constexpr float kHallLeftX = -13.0f, kHallRightX = 50.0f;
// The waiting floor's right end; the walkway's lane (below kLaneBackY) runs on past it.
inline constexpr float kWaitingRightX = 13.5f, kLaneBackY = -6.6f;
inline constexpr float kHallCentreX = (kHallLeftX + kHallRightX) / 2, kHallWidth = kHallRightX - kHallLeftX + 40.0f;
// The floor's walkable depth: its front stops Adam's feet half a unit above the frame's bottom
// edge (y -8.5), on the walkway's lane too.
inline constexpr float kFloorFront = -8.0f, kFloorBack = -3.4f;
inline constexpr engine::Vector3 kCounterAt{-10.0f, -3.6f, 0};
inline constexpr engine::Vector3 kGateAt{-4.0f, -3.2f, 0};
inline constexpr engine::Vector3 kPassengerAt{-4.0f, -4.6f, 0};
inline constexpr engine::Vector3 kAdamStart{0.0f, -6.5f, 0};
// Julia waits by the window; the information kiosk whose screen her punch shakes stands right of her.
inline constexpr engine::Vector3 kJuliaAt{3.5f, -4.6f, 0};
inline constexpr engine::Vector3 kScreenAt{9.0f, -2.6f, 0};
// The walkway: along the floor's front from x 6 to 42, running to the left: Adam walks the
// hall's length against it.
inline constexpr engine::Vector3 kWalkWayAt{24.0f, -7.6f, 0};
inline constexpr float kWalkWayLength = 36.0f;
// The teleport: the zone past the walkway's end, the point Adam is walked to beyond it, and the
// point below the hall he is placed at, from which he walks 10 up and 10 right onto the floor.
inline constexpr engine::Vector3 kTeleportZoneAt{42.0f, -7.6f, 0};
inline constexpr engine::Vector3 kPreTeleportAt{46.5f, -7.6f, 0};
inline constexpr engine::Vector3 kTeleportPointAt{-8.0f, -16.5f, 0};
inline constexpr int kWalkWayLines = 24;
inline constexpr float kWalkWayStripeSpeed = -0.05f;
inline constexpr engine::Vector3 kWalkWayPush{-1.2f, 0, 0};
inline constexpr float kTransitDefaultCameraX = 12.0f, kTransitFollowCameraX = 14.0f;
inline constexpr float kFollowCameraY = 6.5f;
// The panels: the close-up view's x while split and while one panel fills the frame.
inline constexpr float kCloseUpSplitX = 7.0f, kCloseUpEndX = 40.0f;
inline constexpr float kFocusNoodleY = 3.0f;
// The vending machine in the hall, between Julia and the kiosk, and its close-up: the cups' shelf
// heights, where the first cup sticks, where the second meets it and where both end, and the
// number pad's key (0, 0) and the step between keys.
inline constexpr engine::Vector3 kVendingAt{6.2f, -3.9f, 0};
inline constexpr float kCloseUpUpperY = 3.6f, kCloseUpLowerY = 0.8f;
inline constexpr float kCloseUpStuckY = -2.4f, kCloseUpHitY = -1.1f, kCloseUpFallY = -4.3f;
inline constexpr engine::Vector3 kNumPadZero{1.2f, -1.6f, 0}, kNumPadStep{0.8f, 0.8f, 0};

}  // namespace Scenes::L086
