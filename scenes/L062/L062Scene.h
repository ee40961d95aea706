/*
 * Compile-time positions for a tower whose rows count up from zero at the bottom.
 */
#pragma once
// Where L062's authored objects stand (world units).
namespace Scenes::L062 {

inline constexpr float kTowerX = 60.0f;
inline constexpr float kLadderX[2] = {58.0f, 62.0f};
inline constexpr int kRows = 8;
inline constexpr float kRowStep = 2.0f;
inline constexpr float kRowBottomY = -7.0f;
inline constexpr int kBlockRow = 6;
inline constexpr int kSwitchRow = 5;
// Top row 7 sits at -7 + 14 = 7, so this gives 17.
inline constexpr float kRoofY = kRowBottomY + (kRows - 1) * kRowStep + 4.0f * 4.0f - 6.0f;

constexpr float RowY(int row) { return kRowBottomY + row * kRowStep; }

}  // namespace Scenes::L062
