#pragma once
// The layout of "L032" (world units; the camera at the origin, half-height 9, the frame 31 x 17).
//
// The car (the world, the right panel that fills the frame from "Interaction" on): the door
// with its window on the left, the street scrolling behind the glass, the two window buttons
// under the window, Adam on the back seat in the middle and the closed suitcase beside him on
// the right; the car hand starts between them.
//
// Three panels hang in front of the camera, drawn above the car: the opening (the car on the
// road, filling the frame until 2 s after "Interaction"), the suitcase (view 1: parked off the
// left edge, slid in over the left 65% while the screen is split, taller than the view so the
// hand areas show its upper or lower half) and the parents (view 2: parked off the right edge,
// slid in over the right 35% while split).
#include "engine/math/Vector3.h"

namespace Scenes::L032 {

// The window: its opening, the glass's limits and the wiping band (the glass's local y).
inline constexpr engine::Vector3 kWindowCentre{-6.0f, 3.0f, 0};
inline constexpr float kWindowWidth = 12.0f;
inline constexpr float kWindowHeight = 6.0f;
inline constexpr float kGlassTopY = 0.0f;
inline constexpr float kGlassBottomY = -6.0f;
inline constexpr float kGlassStartY = -3.0f;
inline constexpr float kSmudgeTopY = -1.0f;
inline constexpr float kSmudgeBottomY = -5.0f;
inline constexpr float kGlassSpeed = 4.0f;
inline constexpr engine::Vector3 kUpButton{-9.0f, -2.2f, 0};
inline constexpr engine::Vector3 kDownButton{-6.5f, -2.2f, 0};

// Adam, his hand and the suitcase.
inline constexpr engine::Vector3 kAdamFigure{3.0f, -1.0f, 0};
inline constexpr engine::Vector3 kHandStart{1.5f, -4.0f, 0};
inline constexpr engine::Vector3 kHandSplit{7.0f, -6.0f, 0};
inline constexpr engine::Vector3 kSuitcase{10.5f, -5.0f, 0};

// The panels (local x of view 1, local positions of view 2).
inline constexpr float kSuitcaseSplitX = -6.0f;
inline constexpr float kSuitcaseAwayX = -34.0f;
inline constexpr float kSuitcaseUpperY = -3.0f;
inline constexpr float kSuitcaseLowerY = 3.0f;
inline constexpr float kParentsSplitX = 10.75f;
inline constexpr float kParentsAwayX = 34.0f;

// The suitcase panel (local): the wallet's and the passport's places (each under fillers), and
// the search hand's start, 4 units straight above the wallet, clear of every item and area. The
// hand stands in front of the pile (a depth nearer the camera than any item's): an item's depth
// follows its stacking order, so the hand, which takes the item nearest to it in depth, takes the
// top one of those under its fingertip.
inline constexpr engine::Vector3 kWalletSpot{-5.0f, -4.0f, 0};
inline constexpr engine::Vector3 kPassportSpot{2.0f, -4.0f, 0};
inline constexpr engine::Vector3 kSearchHandStart{-5.0f, 0.0f, -0.01f};

// The clock: the tunnel comes 90 s after the scene starts, the opening lasts 2 s.
inline constexpr float kTimeToAirport = 90.0f;
inline constexpr float kIntroDuration = 2.0f;

}  // namespace Scenes::L032
