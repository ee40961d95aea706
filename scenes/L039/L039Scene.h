#pragma once
// The layout of "L039" (world units), shared by the scene builder and the level's tests.
//
// The lawn seen from the front: the professor at her lectern at the left, the paper hanging from
// it, her bubble above her; three bench rows below (the first, nearest her, highest on screen), seven slots each,
// SlotSpacing apart from kRowLeftX; the ice-cream cart left of the third row, Adam fetching from
// it on its right (clear of the seller and the ice cream she holds out), the trash bin up at the
// left edge; a tree with its shade at the right, below the sticker bar. The left view is 32 x 18 around the origin; the right
// view, 32 units further right, shows the rest of the lawn with a bench of its own.
#include "engine/math/Vector3.h"

namespace Scenes::L039 {

inline constexpr float kRowLeftX = -4.0f;
inline constexpr float kRowY[3] = {1.8f, -0.5f, -3.5f};
inline constexpr int kSlotsPerRow = 7;
// Her head and her bubble stay below the goal title's band, at "Introduction" and "End" too.
inline constexpr engine::Vector3 kProfessor{-11.5f, -0.2f, 0.0f};
inline constexpr engine::Vector3 kCart{-10.0f, -5.6f, 0.0f};
inline constexpr engine::Vector3 kTrashBin{-13.4f, -3.2f, 0.0f};
inline constexpr engine::Vector3 kTree{10.5f, -1.6f, 0.0f};
inline constexpr engine::Vector3 kAdamStart{0.0f, -6.5f, 0.0f};
inline constexpr float kRightViewX = 32.0f;
// The lawn Adam walks on.
inline constexpr float kLawnLeft = -14.5f, kLawnRight = 46.0f, kLawnFront = -8.0f, kLawnBack = 3.0f;
// The paper: 60 units to unroll at 1 a second, drawn at a twentieth of its length.
inline constexpr float kPaperTailTargetX = 60.0f;
inline constexpr float kPaperTailSpeed = 1.0f;
inline constexpr float kPaperDrawScale = 0.05f;

}  // namespace Scenes::L039
