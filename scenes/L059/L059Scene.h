#pragma once
// The layout of "L059", the conveyor-belt sushi bar, in world units (the belt camera looks at the
// origin at size 9). The belt is a loop: its near run passes right to left under the diners at
// kBeltNearY, its far run comes back at kBeltFarY. Along the near run, from the right: the
// spawner, the two guests, Adam (with "AdamPlace" before him on the belt) and Vickey at his left.
namespace Scenes::L059 {

inline constexpr float kCameraSize = 9.0f;
inline constexpr float kBeltLeftX = -14.0f;
inline constexpr float kBeltRightX = 14.0f;
inline constexpr float kBeltNearY = -3.0f;
inline constexpr float kBeltFarY = -6.2f;
inline constexpr float kBeltSpeed = 1.5f;
inline constexpr int kSlotCount = 18;
inline constexpr float kSpawnerX = 12.0f;
inline constexpr float kGuestXs[] = {8.0f, 3.5f};
inline constexpr float kAdamX = -2.0f;
inline constexpr float kVickeyX = -7.0f;
inline constexpr float kSeatY = 0.0f;
// The view of Adam turned to Vickey: between the two, a little closer.
inline constexpr float kVickeyCameraX = -4.5f;
inline constexpr float kVickeyCameraSize = 7.0f;
// Seconds of "Interaction" after which the level ends when the end sushi has not come.
inline constexpr float kInteractionTimeOut = 120.0f;

}  // namespace Scenes::L059
