#pragma once
// The layout of "L018" (world units; the view is 32 x 18 around the origin, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// An amusement park seen from the side, the ground's top at y = kGroundTop. Adam stands on the
// left (his hips at kAdamHips), the soda can lies before his right foot, the rubbish bin stands
// to his right on the ground; the carousel turns in the middle right with the crowd beyond it and
// the repairman's place beside it; the ferris wheel turns in the background on the left. The
// sky zone that catches a kicked can hangs beyond the bin, over the carousel's near side.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::L018 {

inline constexpr float kGroundTop = -6.0f;
inline constexpr engine::Vector3 kAdamHips{-8.0f, -4.05f, 0.0f};
inline constexpr engine::Vector3 kCanStart{-6.9f, -5.8f, 0.0f};
inline constexpr float kCanRadius = 0.28f;
// The bin: its centre on the ground, its inner width and wall height.
inline constexpr engine::Vector3 kBin{-3.6f, kGroundTop, 0.0f};
inline constexpr float kBinWidth = 1.6f;
inline constexpr float kBinHeight = 1.3f;
// The bin's near lip: a slope rising to the inside.
inline constexpr float kBinLipHeight = 0.35f;
inline constexpr float kBinLipRun = 0.6f;
inline constexpr engine::Vector3 kCarousel{5.5f, kGroundTop, 0.0f};
// The sky zone: its centre and size. It reaches down to 2.4 units above the ground beyond the bin,
// so a can rammed hard up the bin's slanted back flies into it (a gentle push leaves it in the
// bin).
inline constexpr engine::Vector3 kSkyZone{0.75f, 2.2f, 0.0f};
inline constexpr engine::Vector2 kSkyZoneSize{6.5f, 11.6f};
inline constexpr engine::Vector3 kFerrisWheel{-10.0f, 2.0f, 0.0f};
// Seconds the repairman works; seconds from "End" to "Exit" (the goal title is ticked and its
// melody starts before the page turns).
inline constexpr float kRepairManWorkingTime = 5.0f;
inline constexpr float kEndToExit = 2.0f;

}  // namespace Scenes::L018
