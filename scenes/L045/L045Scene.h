#pragma once
// The layout of "L045" (world units), shared by the scene builder and the level's tests.
//
// The checkout seen from the side, the view 31 x 17 around the origin: the staffed lane at the
// back (Adam with his cart at its left, the old man and his cart of toilet paper ahead of him,
// the cashier seated behind her counter with the pile of packs at the right), the self-checkout
// lane in front (its terminal with the shopper at it). The lane-change triggers lie at the left
// ends of the two lanes, off the path of the cashier ending's roll.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::L045 {

inline constexpr float kCashierLaneY = -0.8f;
inline constexpr float kSelfLaneY = -6.0f;
inline constexpr engine::Vector3 kAdamStart{-8.0f, kCashierLaneY, 0};
inline constexpr float kSelfLaneX = -8.0f;
inline constexpr float kMoveOutX = -13.0f;
inline constexpr float kLaneTriggerX = -12.2f;
inline constexpr float kCashierCheckoutX = -1.0f;
inline constexpr float kLaneRightWallX = 9.0f;
inline constexpr engine::Vector3 kCounter{7.0f, kCashierLaneY, 0};
inline constexpr engine::Vector3 kCashier{9.5f, kCashierLaneY + 1.4f, 0};
inline constexpr engine::Vector3 kPaperHolder{6.0f, kCashierLaneY + 1.9f, 0};
// The frame splits down its middle (x 0) while a close-up is in: the old man's cart, the
// self-checkout terminal and its shopper stand wholly right of that line, inside the lanes' panel.
inline constexpr engine::Vector3 kOldMan{3.9f, kCashierLaneY, 0};
inline constexpr engine::Vector3 kJohnnyHome{-12.0f, kCashierLaneY + 0.3f, 0};
inline constexpr engine::Vector3 kSelfCounter{1.8f, kSelfLaneY, 0};
inline constexpr engine::Vector3 kShopper{3.8f, kSelfLaneY + 0.2f, 0};
inline constexpr float kFigureScale = 1.5f;
// The old man's pile: twenty-four packs, one every 1.5 s from "Introduction" (the last put away
// 35.5 s in), as many as his cart's three slots hold. Time enough for the shelf, the diamond and
// the lane change before the cashier is done.
inline constexpr int kPackCount = 24;
// The store's back rack: its five goods in a row, its bottom board, and the rectangle the picking
// hand keeps to (the hand rests at its bottom-left corner).
inline constexpr float kRackGoodsX = -12.5f, kRackGoodsStep = 2.2f, kRackGoodsY = 4.8f, kRackBottomY = 2.7f;
inline constexpr engine::Vector2 kRackDownLeft{-13.5f, 3.2f};
inline constexpr engine::Vector2 kRackTopRight{-2.5f, 6.2f};

}  // namespace Scenes::L045
