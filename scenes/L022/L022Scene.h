#pragma once
// The layout of "L022" (world units; the view is 32 x 18 around the origin, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// Adam's room on Christmas night, seen from the side: the door on the left wall, the window
// with the night sky beside it, the bed in the middle of the floor, the fireplace with the sock
// on its mantel, and the Christmas tree on the right with its nine nails. The hand at the tree
// comes in from the right edge (its rig is mirrored, so its local x grows to the left).
#include "engine/math/Vector3.h"

namespace Scenes::L022 {

// Adam's walking line on the floor (in front of the bed, so walking past it does not put him
// to bed: its trigger lies on the bed).
inline constexpr float kFloorY = -6.0f;
inline constexpr engine::Vector3 kDoor{-13.0f, -1.8f, 0};
inline constexpr engine::Vector3 kWindow{-7.0f, -0.9f, 0};
inline constexpr engine::Vector3 kBed{-1.5f, -5.6f, 0};
inline constexpr engine::Vector3 kFireplace{4.2f, -3.2f, 0};
inline constexpr engine::Vector3 kSock{7.0f, -0.3f, 0};
inline constexpr engine::Vector3 kTree{11.2f, -1.2f, 0};
// The floor Adam walks on: his feet (his position) stay within x kRoomLeft..kRoomRight and y
// kFloorBack..kFloorFront, held there by walls that only his feet meet. The floor is drawn from
// the skirting (y -4.75) down, so he always stands on it, below the fireplace's hearth. Every
// touch area reaches down past kFloorY, so walking along the floor line reaches it.
// The room as drawn (the wall from y -5 up, the floor below y -4.7): the views keep inside it.
inline constexpr float kRoomViewHalfWidth = 16.0f;
inline constexpr float kRoomViewTop = 9.0f;
inline constexpr float kRoomViewBottom = -9.3f;
inline constexpr float kRoomLeft = -14.8f;
inline constexpr float kRoomRight = 14.8f;
inline constexpr float kFloorBack = -4.4f;
inline constexpr float kFloorFront = -7.2f;
// Adam starts on the floor beside the bed; his bed spot and where he stands after getting up.
inline constexpr engine::Vector3 kAdamStart{1.8f, kFloorY, 0};
inline constexpr engine::Vector3 kOnBed{-1.5f, -4.8f, 0};
inline constexpr engine::Vector3 kOffBed{1.8f, kFloorY, 0};
// The hand's rig: world x of its local origin (mirrored), so local hideX 4.8 is beyond the
// right edge and showX 13.76 lies over the tree.
inline constexpr float kHandRigX = 22.0f;
// The split at the tree: the frame (31 wide, its upright gutter 0.5 wide) splits at kTreeSplit;
// its right panel shows the tree's close-up, a camera of orthographic size kTreeCloseUpSize over
// kTreeCloseUp whose picture (kTreePictureWidth x 17) hangs under the level camera: its left
// edge runs with the right panel's line, at local x kTreePictureSplitX while split and
// kTreePictureEndX (beyond the right edge) otherwise. The room's camera slides right by
// kRoomCameraSplitX so that the left panel keeps Adam and the tree.
inline constexpr float kTreeSplit = 0.66f;
inline constexpr float kTreePictureLeft = -15.5f + kTreeSplit * 31.5f;
inline constexpr float kTreePictureWidth = 15.5f - kTreePictureLeft;
inline constexpr float kTreePictureSplitX = kTreePictureLeft + kTreePictureWidth / 2;
inline constexpr float kTreePictureEndX = kTreePictureSplitX + (1.0f - kTreeSplit) * 31.5f;
inline constexpr engine::Vector3 kTreeCloseUp{11.8f, -0.2f, 0};
inline constexpr float kTreeCloseUpSize = 6.5f;
inline constexpr float kRoomCameraSplitX = 9.0f;
// The nails, nail i at kNails[i] (world).
inline constexpr engine::Vector3 kNails[9] = {{10.0f, 1.6f, 0},  {12.4f, 1.6f, 0}, {9.4f, -0.4f, 0},
                                              {11.2f, -0.2f, 0}, {13.0f, -0.4f, 0}, {8.8f, -2.4f, 0},
                                              {10.6f, -2.3f, 0}, {12.0f, -2.5f, 0}, {13.6f, -2.4f, 0}};
// Where the free ornament (child 0, due on nail 4) lies at the start: at the tree's foot.
inline constexpr engine::Vector3 kFreeOrnament{9.6f, -4.6f, 0};
// The top of the floor the ornaments fall onto.
inline constexpr float kOrnamentFloorTop = -4.9f;
// Santa Claus's counts (seconds from his first frame): the first try, the watch.
inline constexpr float kSantaFirstTry = 30.0f;
inline constexpr float kSantaWatch = 5.0f;
// The authored graph's short introduction.
inline constexpr float kIntroductionTime = 1.0f;

}  // namespace Scenes::L022
