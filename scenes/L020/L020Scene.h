#pragma once
// The layout of "L020" (world units; the view is 32 x 18 around the origin, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// Two panels. The left one ("Cutscene1") shows the bathroom: the tub across the middle with
// Adam sitting in it, the spout over its left end pouring to the right, the duck and the cat
// floating at its right end. The right one ("Cutscene2") is a close-up of the faucet handle with
// Adam's hand on it. Out of split mode the bathroom fills the frame and the close-up waits past
// the right edge; in split mode the bathroom slides left and the close-up slides into the right
// part of the frame.
#include "engine/math/Vector3.h"

namespace Scenes::L020 {

inline constexpr float kCutscene1X = 0.0f;
inline constexpr float kCutscene1SplitX = -4.0f;
inline constexpr float kCutscene2X = 30.0f;
inline constexpr float kCutscene2SplitX = 9.6f;
inline constexpr float kTransitionTime = 1.0f;
// The graph's timers: "Introduction" to "Interaction", "End" to "Exit".
inline constexpr float kIntroductionSeconds = 2.0f;
inline constexpr float kEndToExit = 3.0f;
// Adam's timers.
inline constexpr float kEndingTimerMax = 6.0f;
inline constexpr float kFreezeTimerMax = 5.0f;
// In the bathroom's space: the water's surface (its top edge), the spout's mouth, the toys.
inline constexpr float kWaterTopY = -2.0f;
inline constexpr engine::Vector3 kSpout{-6.6f, 1.6f, 0.0f};
inline constexpr engine::Vector3 kAdam{-2.0f, -1.0f, 0.0f};
inline constexpr engine::Vector3 kDuck{0.6f, -1.55f, 0.0f};
inline constexpr engine::Vector3 kCat{1.6f, -1.5f, 0.0f};
// The toys' swing.
inline constexpr float kSwingAmount = 15.0f;
inline constexpr float kSwingTime = 0.4f;
inline constexpr float kSwingIndexMax = 3.0f;
// In the close-up's space: the handle's marks, hot where the lever points at +90 degrees (up),
// cold where it points at -90 (down).
inline constexpr engine::Vector3 kFaucetHotMark{-3.2f, 3.2f, 0.0f};
inline constexpr engine::Vector3 kFaucetColdMark{3.2f, 3.2f, 0.0f};
// The water's fall: gravity times this.
inline constexpr float kWaterGravity = 3.0f;

}  // namespace Scenes::L020
