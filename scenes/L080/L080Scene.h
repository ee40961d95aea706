#pragma once
// The places of the hospital waiting room (world units; the page is 32 x 18 about the origin).
// Tests and routes read them.
#include "engine/math/Vector3.h"

namespace Scenes::L080 {

// The floor band Adam walks on, and the back wall above it.
inline constexpr float kFloorBack = -3.6f, kFloorFront = -7.8f, kRoomLeft = -15.0f, kRoomRight = 15.0f;
// The theater door: the two leaves meet at kDoorX, each kLeafWidth wide, their feet at kDoorFootY.
inline constexpr float kDoorX = 6.0f, kLeafWidth = 1.6f, kLeafHeight = 5.2f, kDoorFootY = -3.6f;
// Adam waits before the right leaf while the patient is rolled in, and is kicked out to his spot
// (his way from the door keeps above the left leaf's swing while it swings).
inline constexpr engine::Vector3 kAdamStart{7.2f, -4.0f, 0};
inline constexpr engine::Vector3 kIntroWalk{1.0f, -5.6f, 0};
// Where he stands to look through the door, and where its swinging leaf knocks him to.
inline constexpr engine::Vector3 kDoorSpot{5.2f, -4.95f, 0};
// The left leaf's swing: the floor before it (from its hinge to the middle of the door).
inline constexpr float kSwingBottom = -5.2f, kSwingTop = -4.75f;
inline constexpr engine::Vector3 kKnockBack{3.4f, -6.4f, 0};
// The couch (its two places) and the meditation seat.
inline constexpr engine::Vector3 kCouch{-9.0f, -4.6f, 0};
inline constexpr float kCouchHalf = 1.2f;
inline constexpr engine::Vector3 kMeditationSeat{-3.0f, -4.4f, 0};
// The hidden phone, on the floor between the couch and the meditation seat.
inline constexpr engine::Vector3 kHiddenPhone{-6.0f, -6.4f, 0};
// The waiting-room stretcher and the cart it crashes into.
inline constexpr engine::Vector3 kStretcher{10.0f, -6.0f, 0};
inline constexpr engine::Vector3 kCrashCart{13.6f, -6.0f, 0};
// The intro stretcher rolls from the front edge straight up into the doorway, its door trigger
// (1.2 right of its middle) through the door's touch area.
inline constexpr engine::Vector3 kIntroStretcherStart{4.8f, -8.9f, 0};
inline constexpr engine::Vector3 kIntroStretcherEnd{4.8f, -2.6f, 0};
// The split frame: the meditation panel's view on the right, the theater's on the left.
inline constexpr float kMeditationSplitX = 9.6f, kMeditationEndX = 28.0f;
inline constexpr float kTheaterSplitX = -12.8f, kTheaterEndX = -30.0f;
// The room camera's x while Adam looks through the door (the right panel's middle is 3.2 right).
inline constexpr float kLookingCameraX = -3.2f;

}  // namespace Scenes::L080
