#pragma once
// The layout of the "L006" scene that its builder, the playthroughs and the scenario tests share.
// The phone lies across the middle of the view; its screen is 16 x 9 units centred on the world
// origin, so a button's place on the screen is its world position.
#include "engine/math/Vector3.h"

namespace Scenes::L006 {

inline constexpr float kScreenWidth = 16.0f;
inline constexpr float kScreenHeight = 9.0f;
// Where the hand starts (at the screen's lower edge, right of the middle; the palm below it
// stays whole in the frame).
inline const engine::Vector3 kHandStart{4.0f, -4.2f, 0.0f};
// The hand taps the battle button from here, and moves aside after the last tap.
inline const engine::Vector3 kBattleButton{0.0f, -3.2f, 0.0f};
inline const engine::Vector3 kAfterBattle{6.0f, -4.2f, 0.0f};
// The phone's side button that switches the screen off and on.
inline const engine::Vector3 kSideButton{9.4f, 1.5f, 0.0f};
// Seconds of the authored moves: "Introduction" to "InGame" (after the third refused tap at
// 2.2 s) and "End" to "Exit" (the hand's move, its tap and the battle-end animation).
inline constexpr float kIntroductionToInGame = 2.5f;
inline constexpr float kEndToExit = 3.5f;

}  // namespace Scenes::L006
