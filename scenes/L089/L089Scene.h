#pragma once
// Places of the kitchen (world units; each camera's view is 32 x 18).
//
// A counter runs across the kitchen with the soup pot sunk into its middle. The food lies on
// the counter left of the pot (chocolate nearest it, then the two peppers, a plain piece and the
// soluble one); three plain pieces stand right of the pot by the tower base. The pieces stand 2
// apart, so the open tongs come down round one without landing on the next. The left, middle and
// right cameras look at x -14, 0 and 14; the camera zones split the kitchen at x -8 and 8.
#include "engine/math/Vector3.h"

namespace Scenes::L089 {

inline constexpr float kCounterTop = -1.0f;
inline constexpr float kKitchenLeft = -30.0f;
inline constexpr float kKitchenRight = 30.0f;
// The pot's inside, from x -3 to 3, its floor at y -7.5.
inline constexpr float kPotHalfWidth = 3.0f;
inline constexpr float kPotFloor = -7.5f;
// The soup: a box of 6 x 4 whose object stands at local y -3.89 (full) to -7.25 (empty).
inline constexpr float kSoupWidth = 6.0f;
inline constexpr float kSoupHeight = 4.0f;
inline constexpr float kPieceSize = 1.0f;
inline constexpr float kPieceY = kCounterTop + kPieceSize / 2;
inline constexpr engine::Vector3 kChocolate{-5.0f, kPieceY, 0};
inline constexpr engine::Vector3 kPepper1{-7.0f, kPieceY, 0};
inline constexpr engine::Vector3 kPepper2{-9.0f, kPieceY, 0};
inline constexpr engine::Vector3 kBasic4{-11.0f, kPieceY, 0};
inline constexpr engine::Vector3 kSoluble{-13.0f, kPieceY, 0};
inline constexpr engine::Vector3 kBasic1{5.5f, kPieceY, 0};
inline constexpr engine::Vector3 kBasic2{7.5f, kPieceY, 0};
inline constexpr engine::Vector3 kBasic3{9.5f, kPieceY, 0};
// The tower's base on the counter and its height zone, one piece high, over the third piece of a
// pile: its lower edge stands 0.3 above a two-piece pile's top, which would touch it otherwise.
inline constexpr engine::Vector3 kTowerBase{12.0f, kCounterTop + 0.5f, 0};
inline constexpr float kTowerBaseWidth = 3.0f;
inline constexpr engine::Vector3 kTowerZone{12.0f, kCounterTop + 2.8f * kPieceSize, 0};
// The tongs hang above the counter left of the pot.
inline constexpr engine::Vector3 kTongs{-5.0f, 3.5f, 0};
inline constexpr float kArmLength = 3.0f;
inline constexpr float kArmGap = 0.75f;
inline constexpr engine::Vector3 kLeftCamera{-14.0f, 0, -10};
inline constexpr engine::Vector3 kMiddleCamera{0, 0, -10};
inline constexpr engine::Vector3 kRightCamera{14.0f, 0, -10};
inline constexpr float kZoneEdge = 8.0f;

// The graph's authored moves.
inline constexpr float kIntroductionTime = 3.0f;
inline constexpr float kEndToExit = 4.0f;

}  // namespace Scenes::L089
