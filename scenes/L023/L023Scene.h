#pragma once
// The layout of "L023" (world units; the view is 32 x 18 around its camera, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// The card table seen from above, its middle at the origin: Jessi at its left side, Dylan at its
// far side (the top), Peter at its right side, Adam's left hand coming in from the near side (the
// bottom; Dylan sits at its far right corner, clear of the level's title). Each friend has a body showing the face, a fan of small cards before it, a thought
// bubble over it and a dealing hand that rests between the friend and the table and reaches to a
// fixed deal point (the random box is collapsed to that point). The table view follows the
// panner, which shifts a little towards whoever plays; the table is drawn left of the view's
// middle so that it fills the left part of the split frame. Adam's panel (his fan of cards and
// his arm) hangs under the camera on the right: it slides into the split's right part as
// "Interaction" begins and, on "End", fills the whole frame.
#include "engine/math/Vector3.h"

namespace Scenes::L023 {

// The graph's timers: "Introduction" to "Interaction", "End" to "Exit".
inline constexpr float kIntroductionSeconds = 2.5f;
inline constexpr float kEndToExit = 3.0f;

// The panner (the table view's target) at each player.
inline constexpr engine::Vector3 kPannerStart{4.4f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kJessiPan{3.4f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kDylanPan{4.4f, 0.6f, 0.0f};
inline constexpr engine::Vector3 kPeterPan{5.4f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kAdamPan{4.4f, -0.6f, 0.0f};

// The scatter area of the table's loose cards (the table's local space).
inline constexpr float kScatterLeft = -6.0f;
inline constexpr float kScatterRight = 6.0f;
inline constexpr float kScatterTop = 2.6f;
inline constexpr float kScatterDown = -4.4f;
// The small table's three cards lie in a box too small for the face-down one to lie clear of
// the others by itself (its diagonal is below the 1 unit the first check asks for).
inline constexpr float kSmallScatterHalfWidth = 0.5f;
inline constexpr float kSmallScatterHalfHeight = 0.85f;
// The face-down cards of the full table's 40.
inline constexpr int kBackCards[] = {4, 13, 22, 31};

// Each friend: the body, the hand at rest and its deal point, the mark Adam throws a caught
// cheater's cards to (all in the table's space).
struct FriendPlace {
    engine::Vector3 body;
    engine::Vector3 handWait;
    float handWaitZ;
    engine::Vector3 dealPoint;
    float dealZ;
    engine::Vector3 mark;
};
inline constexpr FriendPlace kJessi{{-9.2f, -0.5f, 0}, {-7.4f, -2.4f, 0}, -70.0f, {-3.6f, -1.4f, 0}, -90.0f, {-8.8f, -0.6f, 0}};
inline constexpr FriendPlace kDylan{{5.6f, 6.2f, 0}, {3.4f, 4.6f, 0}, 150.0f, {1.6f, 1.4f, 0}, 140.0f, {6.2f, 4.6f, 0}};
inline constexpr FriendPlace kPeter{{9.2f, -0.5f, 0}, {7.4f, 1.0f, 0}, 70.0f, {3.6f, 0.0f, 0}, 90.0f, {8.8f, -0.6f, 0}};

// Adam's left hand at the start.
inline constexpr engine::Vector3 kAdamHand{1.6f, -5.5f, 0.0f};
// Where Adam's hand moves (its middle; walls stop its palm there, and it starts on the near
// edge): its pictures (about 2.2 x 2.5, reaching 2.3 below its middle) inside the frame however
// the panner has moved the view (up to 0.6 up, towards Dylan), and the friends' marks (x -8.8
// and 8.8) within reach.
inline constexpr float kHandMinX = -9.1f, kHandMaxX = 9.1f, kHandMinY = -5.5f, kHandMaxY = 7.5f;
inline constexpr float kHandPalmRadius = 0.25f;

// Adam's panel: its root under the camera (where it slides to as the frame splits, and where it
// waits before), and the ending view inside it (at the split, and moved to on "End").
inline constexpr float kAdamPanelSplitX = 17.0f;
inline constexpr float kAdamPanelStartX = 40.0f;
inline constexpr float kCutscene3X = 5.6f;
inline constexpr float kCutscene3EndX = -17.0f;

}  // namespace Scenes::L023
