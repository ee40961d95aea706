#pragma once
// Where the cradle level's things are (world units; the camera shows about 32 x 18 around the
// origin). The cradle hangs from a beam at kPivot; its basket lies kBasketDrop below, the rocker
// (what crushes the cockroach) under the basket. The cockroach runs on the floor at kRunY, just
// below the rocker at rest: a cradle at rest never touches it, one leaning about 4 degrees or more
// (a held push leans it about 6) dips a corner of the rocker onto it.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::L081 {

constexpr float kIntroductionSeconds = 1.0f;
constexpr float kEndToExit = 3.0f;

inline const engine::Vector3 kPivot{2.0f, 6.5f, 0};
constexpr float kBasketDrop = 8.0f;
constexpr float kBasketWidth = 9.0f;
constexpr float kBasketHeight = 1.8f;
// The hood over the basket, this far above its rim.
constexpr float kHoodHeight = 2.6f;
constexpr float kRockerDrop = 9.1f;
constexpr float kRockerWidth = 8.0f;
constexpr float kRockerHeight = 0.3f;
// The cradle's body: its weight and how strongly it swings back (a swing of about 1.6 s).
constexpr float kCradleMass = 1.0f;
constexpr float kCradleGravityScale = 13.0f;
constexpr float kCradleAngularDrag = 1.0f;
// Left be, a swing dies down within a few seconds.
constexpr float kCradleDrag = 0.5f;
// The baby lies in the basket, her face a little right of its middle.
constexpr float kBabyX = 0.0f;
constexpr float kFaceX = 0.8f;
constexpr float kBabyDrop = 7.6f;
constexpr float kFloorTop = -3.5f;
constexpr float kRunY = -3.1f;
// The cockroach's runs start and end just past the frame's sides (about 16 from the middle), so
// between runs it waits out of sight rather than half under the frame's edge.
constexpr float kWallLeft = -16.6f;
constexpr float kWallRight = 16.6f;
// Adam in his chair on the left, telling the stories.
inline const engine::Vector3 kAdam{-11.0f, -3.5f, 0};
// The story bubble sits above and right of his head, left of the stand: a cradle swung 30 degrees
// to the left still keeps its hood's corner right of the bubble. Its pictures are drawn at
// kStoryScale of their size.
inline const engine::Vector3 kStoryBubbleFromHead{3.4f, 2.5f, 0};
inline const engine::Vector2 kStoryBubbleSize{5.0f, 2.8f};
constexpr float kStoryScale = 0.7f;

}  // namespace Scenes::L081
