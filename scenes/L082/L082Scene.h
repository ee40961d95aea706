#pragma once
// The places and scene values of the match-girl story (world units). The camera looks at
// kViewCentre (32 x 18 about it); the match's flame stays at kFlame while the story world,
// which starts at the origin, slides under it. Tests and routes read them.
#include "engine/math/Vector3.h"

namespace Scenes::L082 {

inline constexpr engine::Vector3 kViewCentre{10.0f, 20.0f, 0.0f};
inline constexpr engine::Vector3 kMatch{10.0f, 17.0f, 0.0f};
inline constexpr engine::Vector3 kFlame{10.0f, 18.0f, 0.0f};
inline constexpr float kFlameRadius = 0.5f, kMazeTriggerRadius = 0.3f;
// The world's mover: 10 units a second at full stick.
inline constexpr float kWorldMoveSpeed = 500.0f, kWorldMaxMove = 10.0f;
// Grandma waits below the view and comes to the match with her shield over the flame.
inline constexpr engine::Vector3 kGrandmaStart{11.5f, 2.0f, 0.0f};
inline constexpr engine::Vector3 kGrandmaTarget{11.5f, 16.5f, 0.0f};
inline constexpr engine::Vector3 kShieldOffset{-1.5f, 1.5f, 0.0f};
inline constexpr float kShieldRadius = 1.6f;
// Grandpa comes beside the match while the maze game runs.
inline constexpr engine::Vector3 kGrandpaTarget{13.5f, 21.0f, 0.0f};
// The maze (in the world, not wrapped): its corner, and the firework fuses high above the start.
inline constexpr engine::Vector3 kMazeCorner{44.0f, 10.0f, 0.0f};
inline constexpr engine::Vector3 kFireworkFuseEnd{10.0f, 158.0f, 0.0f};
inline constexpr engine::Vector3 kFireworkGroup{10.0f, 128.0f, 0.0f};
inline constexpr engine::Vector3 kRegenerateFuseEnd{24.0f, 158.0f, 0.0f};
inline constexpr engine::Vector3 kRegenerateGroup{24.0f, 128.0f, 0.0f};

}  // namespace Scenes::L082
