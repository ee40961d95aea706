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

// The graph's authored moves.
inline constexpr float kIntroductionTime = 2.0f;
inline constexpr float kEndToExit = 3.0f;

}  // namespace Scenes::L093
