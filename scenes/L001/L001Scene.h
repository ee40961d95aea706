#pragma once
// Parts of the "L001" builder: the templates it instantiates (the queue slot with its bubble, the
// cop a sunken boat leaves) and the numbers its layout and the tests share.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Prefab.h"

namespace Scenes::L001 {

// World layout (units): the bridge runs along y 0; the queue's head is at x 40 and the slots
// follow every 5 units toward negative x, so Adam starts (slot 10) at x -10 and comes back
// (slot 17) at x -45 + 5 per jump since. The water's surface is at y -18 (Adam counts as in
// the water below y -20); it drifts things toward negative x, past the fisherman's reach
// (x -31) to the back-to-talk spot (x -70).
inline constexpr float kQueueHeadX = 40.0f;
inline constexpr float kWaterTopY = -18.0f;
inline constexpr engine::Vector3 kCatchTriggerPosition{-31.0f, -18.5f, 0.0f};
inline constexpr engine::Vector3 kBackToTalkPosition{-70.0f, -18.5f, 0.0f};
inline constexpr float kBoatLaneY = -6.0f;  // the boat's parent; the boat floats at its local y -12

// The physics layer of what lives in the water (Adam's catchable body, the boat, the cop): it
// meets only itself and the water's trigger areas.
int WaterThingsLayer();

std::shared_ptr<engine::Prefab> SlotTemplate();
std::shared_ptr<engine::Prefab> CopTemplate();

}  // namespace Scenes::L001
