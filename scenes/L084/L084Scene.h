#pragma once
// Where the midlife crisis's things are (world units; the camera shows about 32 x 18 around the
// origin). The bedroom's floor runs along the bottom: the bed at the left, the window with its
// curtain in the middle of the back wall, the desk at the right. Adam's thought bubbles rise from
// his head on the pillow over the upper half of the room.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::L084 {

constexpr float kEndToExit = 3.0f;

constexpr float kGroundY = -7.0f;
inline const engine::Vector3 kBed{-10.5f, -5.8f, 0};
inline const engine::Vector3 kPillowHead{-13.2f, -4.6f, 0};
inline const engine::Vector3 kAdamStart{-7.0f, kGroundY, 0};
// The three touch areas and where Adam stands at each.
constexpr float kBedSpotX = -7.0f;
constexpr float kCurtainX = 1.0f;
constexpr float kDeskX = 10.0f;
constexpr float kCurtainSpotX = 1.0f;
constexpr float kDeskSpotX = 8.0f;

// The thought bubbles' main bubbles (centre, size) and the places of their chains' sub-bubbles.
struct BubblePlace {
    engine::Vector3 main;
    engine::Vector2 size;
    engine::Vector3 sub0;
    engine::Vector3 sub1;
};
inline const BubblePlace kSheepBubble{{-8.5f, 2.2f, 0}, {8.0f, 6.2f}, {-12.6f, -3.0f, 0}, {-11.6f, -1.6f, 0}};
inline const BubblePlace kTightropeBubble{{0.0f, 3.2f, 0}, {6.4f, 5.0f}, {-11.2f, -3.2f, 0}, {-9.0f, -0.4f, 0}};
inline const BubblePlace kSnailBubble{{8.4f, 1.4f, 0}, {7.2f, 4.6f}, {-10.8f, -3.6f, 0}, {-4.0f, -0.6f, 0}};
inline const BubblePlace kBabyBubble{{-0.6f, -2.6f, 0}, {6.2f, 3.8f}, {-11.6f, -4.2f, 0}, {-6.0f, -3.8f, 0}};

// The sheep game, in the field's own units (the field is scaled into its bubble): sheep run from
// x -6 to +6 in 2 s and jump 4 high over the fence at x 0; the fence's hit area stands on the
// ground, 3.2 to 10 high; the count trigger at x 3.
constexpr float kSheepFieldScale = 0.42f;
inline const engine::Vector3 kSheepField{0, -2.6f, 0};
constexpr float kSheepRunX = 6.0f;
constexpr float kSheepJump = 4.0f;
constexpr float kPassedFenceX = 3.0f;
constexpr float kFenceWidth = 0.5f;
constexpr int kSheepCount = 3;

}  // namespace Scenes::L084
