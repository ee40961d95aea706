#pragma once
// The places and scene values of the photo shoot on the hike (world units; the page is 32 x 18
// about the origin). Tests and routes read them.
#include "engine/math/Vector3.h"

namespace Scenes::L075 {

// The framing box: where it starts, its size and the range it moves in.
inline constexpr engine::Vector3 kBoxStart{0.0f, 0.0f, 0.0f};
inline constexpr float kBoxWidth = 4.0f, kBoxHeight = 3.0f;
inline constexpr float kBoxMinX = -13.0f, kBoxMaxX = 13.0f, kBoxMinY = -5.5f, kBoxMaxY = 4.0f;
// The five sights.
inline constexpr engine::Vector3 kCabin{-11.0f, 0.8f, 0.0f};
inline constexpr engine::Vector3 kCastle{-4.0f, 3.2f, 0.0f};
inline constexpr engine::Vector3 kPortal{4.0f, 2.8f, 0.0f};
inline constexpr engine::Vector3 kOtter{11.0f, -1.0f, 0.0f};
inline constexpr engine::Vector3 kLoneTree{11.0f, 3.4f, 0.0f};
// The crime scene, in the woods at the lower left; the bear comes from the right.
inline constexpr engine::Vector3 kCrimeScene{-9.0f, -4.5f, 0.0f};
inline constexpr engine::Vector3 kBearHome{20.0f, -5.5f, 0.0f};
inline constexpr float kBearWalkX = -2.0f;
// The introduction's split page: the frame's clip value and Vickey's panel at the right.
inline constexpr float kIntroClipValue = 0.66f;
inline constexpr float kIntroPanelX = 11.0f;
// The bear sign the introduction opens on, below the landscape.
inline constexpr engine::Vector3 kBearSign{0.0f, -30.0f, 0.0f};

}  // namespace Scenes::L075
