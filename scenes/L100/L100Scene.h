#pragma once
// Places of the gallery of a whole life (world units; the level camera's view is 32 x 18).
//
// The gallery is one long hall: the glass door at its left end, where old Adam waits outside at
// the start and is walked in; then the paintings of the middle-aged Adam's life along the wall,
// the mirror at the far right. The interaction camera follows Adam along the hall, its x held
// between kCameraMinX and kCameraMaxX; before "Interaction" the door camera looks at the door.
#include "engine/math/Vector3.h"

namespace Scenes::L100 {

inline constexpr float kGroundY = -5.0f;
inline constexpr engine::Vector3 kAdamStart{-14.5f, kGroundY, 0};
inline constexpr engine::Vector3 kDoor{-11.0f, kGroundY, 0};
inline constexpr engine::Vector3 kIntroWalkSpot{-6.0f, kGroundY, 0};
inline constexpr float kFloorLeft = -16.0f;
inline constexpr float kFloorRight = 44.0f;
inline constexpr engine::Vector3 kDoorCamera{-4.0f, 0, -10};
inline constexpr float kCameraMinX = -4.0f;
inline constexpr float kCameraMaxX = 30.0f;
// The paintings hang at these x along the wall.
inline constexpr float kPaintingX[] = {0.0f, 9.0f, 18.0f, 27.0f};
inline constexpr float kPaintingY = 1.5f;
inline constexpr float kMirrorX = 37.0f;
// The reflection stands this far from Adam, over the mirror's glass.
inline constexpr engine::Vector3 kReflectionOffset{0, 1.2f, 0};

// The close-up views (under the close-up mover, which takes the interaction camera's x; local
// units, the view 32 x 18 about their origin). The hand waits below the view, rises to its home
// and leaves through the exit zone along the bottom; walls keep it in the view.
inline constexpr engine::Vector3 kHandHome{0, -3.0f, 0};
inline constexpr float kHandOutY = -14.0f;
inline constexpr engine::Vector3 kExitZone{0, -8.3f, 0};
// On the MiddleAge painting's close-up: the sticker lies at its lower left, its target zone at the
// upper right, the blocking zone at the upper left.
inline constexpr engine::Vector3 kStickerHome{-4.5f, -2.5f, 0};
inline constexpr engine::Vector3 kTargetZone{4.0f, 2.0f, 0};
inline constexpr engine::Vector3 kBlockZone{-4.0f, 2.0f, 0};

// The close-up view hangs under the level camera; with the gallery's whole frame it waits past
// the frame's right edge.
inline constexpr float kCloseUpEndX = 32.0f;

// The level's shipped values.
inline constexpr float kSplitTime = 2.0f;
inline constexpr float kLevelLength = 120.0f;

}  // namespace Scenes::L100
