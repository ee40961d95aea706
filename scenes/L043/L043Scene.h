#pragma once
// The places of the cup-noodle scene (world units; the page is 32 x 18 about the origin). Tests
// and routes read them.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::L043 {

// The cup seen from above, its lid's centre and radius.
inline constexpr engine::Vector3 kCupCentre{-3.0f, -0.8f, 0.0f};
inline constexpr float kLidRadius = 4.6f;
inline constexpr int kLidSegmentCount = 18;
// The cup's rim (the fork is blocked there), just outside the lid's segments.
inline constexpr float kCupRimRadius = 5.0f;
// The left hand's range over the cup (local to its parent: the table's, or the lid's tab while it
// holds the tab, where the hand then rests at the range's right end).
inline constexpr float kLeftHandReach = 6.0f;
// The open lid's back (the peeled paper) and the hand that holds its tab reach x 8.3 at most:
// the table's things the player looks at or jabs while the fork has control lie right of that,
// or below the lid (the watch), and the fork comes in over the watch's button.
inline constexpr float kOpenLidRightEdge = 8.3f;
// The fork hand: hidden off the frame's right edge, shown on the table over the watch's button; the
// trigger that sends it away stands at the right edge.
inline constexpr engine::Vector3 kForkHide{18.5f, -2.0f, 0.0f};
inline constexpr engine::Vector3 kForkShow{5.4f, -7.7f, 0.0f};
inline constexpr float kHideForkTriggerX = 14.6f;
// The golf game in the cup (about the cup's centre): the hole and the number of balls.
inline constexpr engine::Vector3 kGolfHole{2.2f, 2.2f, 0.0f};
inline constexpr int kGolfBallCount = 10;
// The cup's wall about the balls: its inner face's radius (inside the rim), its thickness and
// its blocks.
inline constexpr float kGolfWallInnerRadius = 4.0f;
inline constexpr float kGolfWallThickness = 0.6f;
inline constexpr int kGolfWallBlocks = 24;
// The noodle block in the cup (about the cup's centre) and its size.
inline constexpr engine::Vector3 kNoodleBlockInCup{-2.0f, 2.4f, 0.0f};
inline constexpr engine::Vector2 kNoodleBlockSize{2.6f, 2.0f};
// The phone with the delivery app, on the table at the right, below the tablet and the bowl.
inline constexpr engine::Vector3 kPhone{11.8f, -4.3f, 0.0f};
// Adam's tablet at the top right, beside the bowl.
inline constexpr engine::Vector3 kTablet{9.7f, 2.9f, 0.0f};
inline constexpr int kInitialLeakIndex = 3;
// The left hand starts below the cup.
inline constexpr engine::Vector3 kLeftHandStart{-3.0f, -5.0f, 0.0f};
// The watch on the table below the cup's right side (below the open lid), its add-time button
// below its face.
inline constexpr engine::Vector3 kWatch{5.4f, -6.2f, 0.0f};
// The bowl at the top right, the pizza box and the napkin at the left.
inline constexpr engine::Vector3 kBowl{12.35f, 2.9f, 0.0f};
inline constexpr float kBowlDiameter = 2.8f;
inline constexpr engine::Vector3 kPizzaBox{-12.5f, 1.0f, 0.0f};
inline constexpr engine::Vector3 kNapkin{-12.5f, -5.2f, 0.0f};

}  // namespace Scenes::L043
