#pragma once
// Where the fishing level's things are (world units; the camera shows about 32 x 18 around the
// origin, the lake's surface at y 0).
#include "engine/math/Vector3.h"

namespace Scenes::L076 {

constexpr float kIntroductionSeconds = 1.0f;
constexpr float kInteractionSeconds = 90.0f;
constexpr float kEndToExit = 3.0f;

// Adam sits on the jetty's end at the left.
inline const engine::Vector3 kAdam{-13.0f, 0.5f, 0};
// The rod moves in a rig scaled to a tenth: heights 26 (rest) to 70 (the top of a pull), 5 more
// for the forced pull-up's rise, so its range goes to 76.
constexpr float kRodScale = 0.1f;
constexpr float kRodStartX = 0.0f;
constexpr float kRodRestHeight = 26.0f;
constexpr float kRodMaxHeight = 76.0f;
constexpr float kRodMinX = -80.0f;
constexpr float kRodMaxX = 80.0f;
// The line hangs this far below the rod's tip; the hook, on its last link, hangs in the water.
constexpr float kLineLength = 5.5f;
constexpr float kHookSize = 1.0f;
// The tentacle rises from the lake bed at the left, its tip about level with the resting hook.
inline const engine::Vector3 kTentacleRoot{-6.0f, -8.2f, 0};
inline const engine::Vector3 kTentacleHide{-6.0f, -14.0f, 0};
constexpr int kTentaclePieces = 5;
constexpr float kTentaclePieceLength = 1.15f;
// The lake's surface and the top of its sandy bed: a fish swims between them.
constexpr float kWaterSurfaceY = 0.0f;
constexpr float kLakeBedY = -8.0f;
// Fish and rubbish come in from beyond either edge in a band about the resting hook's depth.
inline const engine::Vector3 kSpawner{0, -2.6f, 0};
constexpr float kSpawnX = 17.0f;
constexpr float kKillX = 19.0f;
constexpr float kSpawnBand = 1.0f;
// The other side: the far bank, high above the lake, filmed by its own camera and shown in a
// picture at the right of the view (centre and size in the level camera's space). Its x lies
// inside the spawner's kill bounds: a piece thrown from the far hook is a root object, tested
// at its world x, so it flies off the picture before the bounds take it.
inline const engine::Vector3 kOtherSide{0, 60.0f, 0};
constexpr float kOtherSideView = 6.0f;
constexpr int kOtherSidePixels = 160;
inline const engine::Vector3 kOtherSidePanel{12.5f, -2.5f, 0};
constexpr float kOtherSidePanelSize = 4.5f;
// The stencil region the other side's view is (what the items' "_StencilRef" becomes there).
constexpr int kOtherSideStencil = 2;
// Sorting orders.
constexpr int kItemOrder = 10;
constexpr int kFishOrder = 8;
constexpr int kTentacleOrder = -10;

}  // namespace Scenes::L076
