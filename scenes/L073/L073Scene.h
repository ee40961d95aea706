#pragma once
// The places and scene values of the clerks chatting (world units; the page is 32 x 18 about the
// origin). Tests and routes read them.
#include "engine/math/Vector3.h"

namespace Scenes::L073 {

// The counter's top edge; the clerks sit behind it.
inline constexpr float kCounterTopY = -3.0f;
inline constexpr float kLeftClerkX = -9.0f, kMidClerkX = 0.0f, kRightClerkX = 9.0f;
inline constexpr float kMidFaceLeftX = -0.6f, kMidFaceRightX = 0.6f, kMidWorkX = 0.0f;
inline constexpr float kTalkingTimerMax = 30.0f;
// Adam's hand over the counter, the range it moves in and the pen holder beside it.
inline constexpr engine::Vector3 kHandHome{-5.5f, -5.5f, 0.0f};
inline constexpr float kHandMinX = -14.0f, kHandMaxX = 14.0f, kHandMinY = -6.3f, kHandMaxY = -3.5f;
inline constexpr engine::Vector3 kPenHolder{-8.0f, -5.0f, 0.0f};
inline constexpr engine::Vector3 kPlayPenPosition{-7.0f, -5.2f, 0.0f};
// The flying pen's start, the height below which it is reset and above which a falling pen goes
// behind the clerks.
inline constexpr engine::Vector3 kPenStart{0.0f, -8.0f, 0.0f};
inline constexpr float kPenBottomY = -9.5f, kPenHighY = 0.0f;
inline constexpr float kProjectileMaxForce = 1600.0f, kPenMass = 1.0f, kPenGravityScale = 2.0f;
// The close-up of the hand with the pen, in the right panel while the view is split.
inline constexpr float kSplitValue = 0.4f;
inline constexpr float kCloseUpSplitX = 6.4f, kCloseUpEndX = 40.0f;
inline constexpr float kCloseUpHandY = -1.0f, kCloseUpPivotY = -6.5f;

}  // namespace Scenes::L073
