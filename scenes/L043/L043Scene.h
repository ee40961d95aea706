#pragma once
// The places of the cup-noodle scene (world units; the page is 32 x 18 about the origin). Tests
// and routes read them.
#include "engine/math/Vector3.h"

namespace Scenes::L043 {

// The cup seen from above, its lid's centre and radius.
inline constexpr engine::Vector3 kCupCentre{-3.0f, -0.8f, 0.0f};
inline constexpr float kLidRadius = 4.6f;
inline constexpr int kLidSegmentCount = 18;
// The cup's rim (the fork is blocked there), just outside the lid's segments.
inline constexpr float kCupRimRadius = 5.0f;
// The fork hand: hidden off the frame's right edge, shown on the table over the watch's button; the
// trigger that sends it away stands at the right edge.
inline constexpr engine::Vector3 kForkHide{18.5f, -2.0f, 0.0f};
inline constexpr engine::Vector3 kForkShow{9.0f, -5.6f, 0.0f};
inline constexpr float kHideForkTriggerX = 14.6f;
// The golf game in the cup (about the cup's centre): the hole and the number of balls.
inline constexpr engine::Vector3 kGolfHole{2.2f, 2.2f, 0.0f};
inline constexpr int kGolfBallCount = 10;
// The phone with the delivery app, on the table between the cup and the watch.
inline constexpr engine::Vector3 kPhone{4.6f, -4.0f, 0.0f};
// Adam's tablet between the cup and the bowl.
inline constexpr engine::Vector3 kTablet{4.4f, 1.9f, 0.0f};
inline constexpr int kInitialLeakIndex = 3;
// The left hand starts below the cup.
inline constexpr engine::Vector3 kLeftHandStart{-3.0f, -5.0f, 0.0f};
// The watch on the table at the right, its add-time button below its face.
inline constexpr engine::Vector3 kWatch{9.0f, -4.0f, 0.0f};
// The bowl and the pizza box at the top right, the napkin at the left.
inline constexpr engine::Vector3 kBowl{9.0f, 2.0f, 0.0f};
inline constexpr engine::Vector3 kPizzaBox{-12.5f, 1.0f, 0.0f};
inline constexpr engine::Vector3 kNapkin{-12.5f, -5.2f, 0.0f};

}  // namespace Scenes::L043
