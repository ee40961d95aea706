#pragma once
// Places of the mahjong table (world units; the level camera's view is 32 x 18).
//
// The table fills the view below the title's band. Peter's hand rests at its left edge, Jessi's at
// its right; the wall's twelve face-down tiles lie in a row across the table's top, dealt from the
// right end; the discard row lies across its middle. Adam's two tiles stand at the bottom middle
// with his hand above them, his turn timer to their right and his thinking bubble beyond it; his
// revealed tiles lie at the bottom left.
#include "engine/math/Vector3.h"

namespace Scenes::L093 {

inline constexpr float kTableWidth = 26.4f;
inline constexpr float kTileWidth = 1.0f;
inline constexpr float kTileHeight = 1.35f;
inline constexpr int kWallTiles = 12;
inline constexpr float kWallY = 3.4f;
inline constexpr float kWallSpacing = 1.25f;
inline constexpr float kDiscardY = 0.6f;
inline constexpr float kDiscardSpacing = 1.25f;
inline constexpr engine::Vector3 kPeterRest{-12.5f, 1.6f, 0};
inline constexpr engine::Vector3 kJessiRest{12.5f, 1.6f, 0};
inline constexpr engine::Vector3 kAdamSide{0, -5.2f, 0};
// Local to kAdamSide.
inline constexpr engine::Vector3 kLeftSlot{-0.75f, 0, 0};
inline constexpr engine::Vector3 kRightSlot{0.75f, 0, 0};
inline constexpr engine::Vector3 kHandStart{0, 2.0f, 0};
inline constexpr engine::Vector3 kTurnTimer{3.6f, -5.2f, 0};
inline constexpr engine::Vector3 kBubble{8.6f, -3.6f, 0};
inline constexpr engine::Vector3 kRevealedRow{-12.0f, -6.6f, 0};
inline constexpr float kRevealedSpacing = 1.1f;

// The domino table lies away from the mahjong table, at kDominoTable; its camera (orthographic
// size kDominoCameraSize) draws into a picture hung under the level camera that fills the frame's
// right panel while the frame is split at 0.2: its left edge runs with the split line, at local x
// kDominoPictureSplitX while split and kDominoPictureEndX (past the right edge) otherwise.
inline constexpr engine::Vector3 kDominoTable{60.0f, 0, 0};
inline constexpr float kDominoSplit = 0.2f;
inline constexpr float kDominoPictureLeft = -15.5f + kDominoSplit * 31.5f;
inline constexpr float kDominoPictureWidth = 15.5f - kDominoPictureLeft;
inline constexpr float kDominoPictureHeight = 17.0f;
inline constexpr float kDominoPictureSplitX = kDominoPictureLeft + kDominoPictureWidth / 2;
inline constexpr float kDominoPictureEndX = kDominoPictureSplitX + (1.0f - kDominoSplit) * 31.5f;
inline constexpr float kDominoCameraSize = 6.0f;
// Local to kDominoTable.
inline constexpr float kDominoFloorY = -4.0f;
inline constexpr engine::Vector2 kDominoSize{0.3f, 1.4f};
inline constexpr engine::Vector3 kFirstDomino{-5.0f, kDominoFloorY + 0.7f, 0};
inline constexpr float kPileLeft = 3.5f;
inline constexpr float kPileSpacing = 0.75f;
inline constexpr int kPileSlots = 5;
inline constexpr float kPileY = kDominoFloorY + 0.2f;
// Adam's way to the dominoes: a box on the table's right, between Jessi and the bubble, away from
// the edges a held direction runs the hand along (local to AdamSide).
inline constexpr engine::Vector3 kToDominoZone{10.5f, 6.2f, 0};

// The graph's authored moves.
inline constexpr float kIntroductionTime = 2.0f;
inline constexpr float kEndToExit = 3.0f;

}  // namespace Scenes::L093
