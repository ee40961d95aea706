#pragma once
// The layout of "L038" (world units; the main view centred on the origin, half-height 9, the
// frame 31 x 17; the left camera frames the car's left part).
//
// The car: its back wall with the windows, the ceiling bar with its hanging handles, the bench
// seat along the left of the wall, the floor. Adam stands right of the middle holding the right
// handle (HeldByRight, his left one HeldByLeft beside it); a third handle (NotHeld) hangs over
// the bench's right end. The hanging rig starts with its hands on that handle and on Adam's left
// one, its body between them straight over the seat's trigger, so a release with no input drops
// him onto the seat; a throw to the left lands him on the floor, which is lava while he hangs.
// The passenger who wants the seat stands at the car's left end.
#include "engine/math/Vector3.h"

namespace Scenes::L038 {

inline constexpr float kFloorY = -6.5f;  // where feet stand
inline constexpr float kHandleY = 0.0f;  // the handles' grab points
inline constexpr float kFigureScale = 2.2f;

// Standing Adam: his place (feet), his crotch bone (local to his place), his handles.
inline constexpr engine::Vector3 kAdamPlace{4.5f, kFloorY, 0};
inline constexpr engine::Vector3 kCrotchLocal{0, 2.1f, 0};
inline constexpr engine::Vector3 kLeftHandle{3.5f, kHandleY, 0};
inline constexpr engine::Vector3 kRightHandle{5.5f, kHandleY, 0};
inline constexpr engine::Vector3 kFreeHandle{-1.5f, kHandleY, 0};

// The hanging rig (its body hangs between the free handle and Adam's left one) and the seat.
inline constexpr engine::Vector3 kRigBody{1.0f, -2.6f, 0};
inline constexpr engine::Vector3 kSeat{1.0f, -5.0f, 0};
inline constexpr engine::Vector3 kSitTriggerLocal{0, 0.2f, 0};
inline constexpr float kSitTriggerWidth = 2.0f;
inline constexpr float kSitTriggerHeight = 1.2f;

// The floor's trigger (its top under a standing crotch's rest) and the pan triggers.
inline constexpr float kFloorTriggerTop = -5.8f;
inline constexpr float kPanLeftRight = -8.0f;

// The passenger and its walk targets.
inline constexpr engine::Vector3 kPassengerStart{-7.0f, kFloorY, 0};
inline constexpr engine::Vector3 kSeekTarget{-0.4f, kFloorY, 0};
inline constexpr engine::Vector3 kTakingTarget{1.0f, kFloorY, 0};
inline constexpr engine::Vector3 kLeavingTarget{-9.5f, kFloorY, 0};

// The cameras.
inline constexpr engine::Vector3 kMainView{0, 0, -10};
inline constexpr engine::Vector3 kLeftView{-5.0f, 0, -10};

}  // namespace Scenes::L038
