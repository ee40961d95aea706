#pragma once
// The layout of "L034" (world units), shared by the scene builder and the level's tests.
//
// The belt's slot container stands at (0, -3): its front side runs along y -3 from x 0 (the left
// end, where bags are dropped) to x 81, its back side 12 higher. Adam walks on the hall's floor
// in front of it (y -9.5 to -6); he starts at (4, -8), out of the slots' reach. The claimer
// stops with his cart at the lower right, beside the passenger he talks with; Vickey waits at
// (16, -6), where the front slots brush past her. The broken display and the potted plant
// stand just above the back side, the auto-stand trigger on the front side's left part. The view
// is about 53 x 30 around (11, 5): tall enough that the back side and the plant stay below the
// title band and the sticker bar, and wide enough that the page number falls right of the passenger.
#include "engine/math/Vector3.h"

namespace Scenes::L034 {

inline constexpr engine::Vector3 kBeltOrigin{0.0f, -3.0f, 0.0f};
inline constexpr engine::Vector3 kViewCentre{11.0f, 5.0f, -10.0f};
inline constexpr float kViewHalfHeight = 15.0f;
inline constexpr engine::Vector3 kAdamStart{4.0f, -8.0f, 0.0f};
inline constexpr float kScreenMinX = -8.0f, kScreenMaxX = 30.0f;
// Where Adam's feet walk: the floor and onto the belt's front side (where he reaches the bags on
// it), his figure (up to about 3.2 wide) inside the frame (x -14.5 to 36.5, y from -9.3).
inline constexpr float kFloorMinX = -12.8f, kFloorMaxX = 34.6f, kFloorMinY = -9.0f, kFloorMaxY = -2.0f;
// Right of where he starts: the collection ending walks him off facing right, the way Vickey came.
inline constexpr engine::Vector3 kCollectionTarget{24.0f, -8.0f, 0.0f};
inline constexpr engine::Vector3 kVickeyReturnTarget{2.0f, -8.0f, 0.0f};
inline constexpr engine::Vector3 kVickeyStart{38.0f, -6.0f, 0.0f};
inline constexpr engine::Vector3 kVickeyWaitPoint{16.0f, -6.0f, 0.0f};
inline constexpr engine::Vector3 kVickeyLeavePoint{46.0f, -6.0f, 0.0f};
inline constexpr engine::Vector3 kVickeyEndingStart{-16.0f, -8.0f, 0.0f};
inline constexpr engine::Vector3 kClaimerStart{42.0f, -8.4f, 0.0f};
inline constexpr engine::Vector3 kClaimerStop{26.0f, -8.4f, 0.0f};
inline constexpr engine::Vector3 kClaimerLeave{46.0f, -8.4f, 0.0f};
inline constexpr engine::Vector3 kCartSlotOffset{-3.5f, 0.0f, 0.0f};
// The height of the cart's shelf over the cart slot's object (which stands at the cart's foot).
inline constexpr float kCartShelf = 4.0f;
inline constexpr engine::Vector3 kConversationalist{30.0f, -8.6f, 0.0f};
inline constexpr engine::Vector3 kDisplay{15.0f, 12.0f, 0.0f};
inline constexpr engine::Vector3 kPlant{6.0f, 11.5f, 0.0f};
inline constexpr engine::Vector3 kAutoStand{6.0f, -2.0f, 0.0f};
// Bag templates: four of each plain tag (two Bottom, a Middle, a Top), three Heart ones.
inline constexpr int kPlainTemplates = 16;
inline constexpr int kHeartTemplates = 3;

}  // namespace Scenes::L034
