#pragma once
// The places and scene values of the wine party (world units; the page is 32 x 18 about the
// origin). Tests and routes read them.
#include "engine/math/Vector3.h"

namespace Scenes::L046 {

// Adam at the table on the left, holding his cup out to the right; the range his hand moves in.
inline constexpr engine::Vector3 kAdamStart{-9.0f, -7.2f, 0.0f};
inline constexpr engine::Vector3 kCupOnAdam{2.2f, 4.4f, 0.0f};
inline constexpr float kAdamMinX = -12.0f, kAdamMaxX = -2.0f, kAdamMinY = -8.0f, kAdamMaxY = -6.4f;
// Johnny on the right with the bottle; he walks off to the right.
inline constexpr engine::Vector3 kJohnnyStart{6.0f, -7.2f, 0.0f};
inline constexpr float kJohnnyWalkAwayX = 24.0f;
inline constexpr int kRedFaceDrinkNumber = 2;
inline constexpr int kMaxDrinkingNumber = 3;
inline constexpr int kNotGoodDrinkingNumber = 2;
// The drinking view, hung before the camera: in the left panel while Adam drinks, far left
// otherwise.
inline constexpr float kDrinkingViewSplitX = -5.5f;
inline constexpr float kDrinkingViewEndX = -40.0f;
inline constexpr float kPouringTimeMax = 2.0f;
inline constexpr float kBlurAmount = 1.0f;
inline constexpr int kDropsCount = 60;
inline constexpr float kResetPercent = 0.3f;

}  // namespace Scenes::L046
