#pragma once
// The places and scene values of the fever level (world units; the page is 32 x 18 about the
// origin). Tests and routes read them.
#include "engine/math/Vector3.h"

namespace Scenes::L078 {

// The bedroom: the bed slides between the awake split and the dreams' middle; Adam's gaze moves in
// a small rectangle about his face, the eyes kept inside its ellipse.
inline constexpr float kBedSplitX = -3.5f;
inline constexpr float kBedEndX = 0.0f;
inline constexpr engine::Vector3 kEyesStart{-3.2f, 0.9f, 0.0f};
inline constexpr float kEyesHalfX = 0.6f, kEyesHalfY = 0.3f;
// The thermometer in the right panel of the awake split: the bar's bottom and its heights. Its
// tube's top (kThermometerTopY) keeps below the top sticker bar, which hangs over the panel's top.
inline constexpr float kBarBottomY = -5.0f;
inline constexpr float kBarHeightStart = 2.0f, kBarHeightAwake2 = 4.0f, kBarHeightAwake3 = 6.4f, kBarHeightAwake4 = 8.0f;
inline constexpr float kThermometerTopY = kBarBottomY + kBarHeightAwake4 + 1.0f;
inline constexpr float kArcadeClipValue = 0.5f;
// The dreams, far from the bedroom and each other; each dream Adam's dream lasts this long in
// time not spent on its minigame.
inline constexpr float kDreamSpacing = 100.0f;
inline constexpr float kDreamTimerMax = 20.0f;
// A dream Adam's place in his dream and the machine's points (local to the dream).
inline constexpr engine::Vector3 kDreamAdamStart{-4.0f, -4.2f, 0.0f};
inline constexpr engine::Vector3 kMachinePoints[3] = {{-1.0f, -3.0f, 0.0f}, {-9.0f, -2.5f, 0.0f}, {5.0f, -3.5f, 0.0f}};
// The flappy game, in the right half of the screen when the frame is split for it.
inline constexpr float kArcadeScreenX = 8.0f;
inline constexpr int kFlappyTargetScore = 3;
inline constexpr int kFlappyMaxScore = 99;
inline constexpr float kFlappySpawnInterval = 1.5f;
inline constexpr float kFlappySpeed = -4.0f;
inline constexpr float kFlappyGapHalf = 2.6f;
// The maze: its ring of corridors (half its width and height, the corners' centres) and how long
// each ghost first waits in the room (the red, pink, cyan and orange ghost).
inline constexpr float kMazeHalfW = 6.0f;
inline constexpr float kMazeHalfH = 5.0f;
inline constexpr float kMazeRoomTimes[4] = {16.0f, 20.0f, 24.0f, 28.0f};
// The space shooter's grid: aliens in a row and rows.
inline constexpr float kSpaceColumns = 5.0f;
inline constexpr float kSpaceRows = 3.0f;

}  // namespace Scenes::L078
