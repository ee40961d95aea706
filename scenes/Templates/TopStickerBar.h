#pragma once
// The top sticker bar of the levels' pause menu, on the 1280 x 720 UI canvas: one sticker per
// achievement still to earn, hung from the screen's top-right corner (the last sticker's centre
// 100 units left of the right edge, each earlier one 120 further left, each tilted at random).
// Its stickers fall into place as a level shows its goal and stay there until the level exits,
// so the level's title is laid out to end before the bar (LevelScene.cpp, AddLevelTexts).
namespace Scenes::Templates {

inline constexpr float kUICanvasWidth = 1280.0f;
inline constexpr float kUICanvasHeight = 720.0f;
inline constexpr float kTopStickerSize = 110.0f;
inline constexpr float kTopStickerLastToCornerX = -100.0f;
inline constexpr float kTopStickerStepX = -120.0f;

// How far in from the screen's right edge a bar of `stickers` stickers reaches (canvas units):
// its first sticker's centre plus the most a tilted sticker reaches sideways, half its diagonal.
constexpr float TopStickerBarReach(int stickers) {
    if (stickers <= 0) return 0.0f;
    return -kTopStickerLastToCornerX - kTopStickerStepX * static_cast<float>(stickers - 1) + kTopStickerSize * 0.7072f;
}

}  // namespace Scenes::Templates
