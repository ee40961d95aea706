#pragma once
// The numbers of the "L002" builder that its tests share.
//
// World layout (units), the breakfast table seen from above: the toaster at the top left with its
// lever on its right side, the fruit on the right above the landing area, the tablecloth (the
// paint layer) at the bottom left, the bowl of milk and cereal in the middle of the bottom half with the spoon lying
// from its bottom out to the lower right, and the landing area of thrown cereal right of the bowl.
// Adam's arm reaches in from the bottom; the finger's touch point is the actor's origin.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::L002 {

inline constexpr engine::Vector3 kToasterPosition{-6.0f, 5.0f, 0.0f};
inline constexpr engine::Vector3 kBowlPosition{4.0f, -3.0f, 0.0f};
inline constexpr float kMilkRadius = 3.2f;
inline constexpr float kNoDrawRadius = 4.6f;
inline constexpr engine::Vector3 kTableClothPosition{-5.5f, -3.5f, 0.0f};
inline constexpr engine::Vector2 kTableClothSize{18.0f, 8.0f};
inline constexpr int kTableClothPixelsPerUnit = 20;
// The fruit stands on the right of the table, below the top sticker bar in the screen's top-right
// corner (the bar's stickers reach down to y 4.5 in the table's view) and above the landing area.
inline constexpr engine::Vector3 kFruitPosition{12.0f, 1.5f, 0.0f};
// The landing group's place: its local landing ranges (x 25.4 to 32.61, y 0.98 to 8.15) lie
// on the table right of the bowl.
inline constexpr engine::Vector3 kLandingGroupPosition{-16.4f, -7.5f, 0.0f};
inline constexpr engine::Vector3 kHandWorkPosition{0.0f, -6.0f, 0.0f};
inline constexpr engine::Vector2 kHandInitialPosition{0.0f, -16.0f};
inline constexpr float kToasterTimerMax = 10.0f;
inline constexpr float kPopOutBreadTweenDuration = 1.0f;
inline constexpr float kIntroTweenDuration = 0.8f;
inline constexpr float kEndToExitSeconds = 3.0f;

}  // namespace Scenes::L002
