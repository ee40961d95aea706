#pragma once
// The layout of "L088": the corridor outside the operating theatre, shared by the scene and its
// tests.
#include "engine/math/Vector3.h"

namespace Scenes::L088 {

inline constexpr float kCameraSize = 9.0f;
inline constexpr float kCorridorLeft = -14.0f, kCorridorRight = 14.0f;
inline constexpr float kFloorFront = -8.4f, kFloorBack = -3.6f;
// Adam's seat at the left; where he stands when he rises from it.
inline constexpr engine::Vector3 kSeatAt{-9.0f, -4.4f, 0};
inline constexpr engine::Vector3 kAdamStart{-9.0f, -5.6f, 0};
// The theatre's double door at the right, its window, the area in front of it and the end walk.
inline constexpr engine::Vector3 kDoorAt{7.0f, -3.6f, 0};
inline constexpr engine::Vector3 kNearDoorAreaAt{7.0f, -6.0f, 0};
inline constexpr engine::Vector3 kEndWalkAt{5.4f, -5.0f, 0};
// The doctor waits inside the left leaf; his two legs out of the theatre.
inline constexpr engine::Vector3 kDoctorStart{6.2f, -3.5f, 0};
inline constexpr engine::Vector3 kDoctorTarget1{6.2f, -5.8f, 0};
inline constexpr engine::Vector3 kDoctorTarget2{2.0f, -5.8f, 0};
// The heart monitor's trace across the upper middle of the view.
inline constexpr engine::Vector3 kMonitorAt{0.0f, 3.0f, 0};
// Adam's bag left of the seats; his mother by the seats; the couch he can push in the front of the
// floor; Vickey and Julia whispering by the wall; the mourners right of the theatre door.
// The seat's touch spans the three chairs (x -11.8 to -6.2); the bag's and the mother's touches
// stay more than Adam's width (0.8) away from it, so Adam at either end of the seat touches the
// seat alone: the nearest touch is taken by the items' places, and the seat's lies in its middle.
inline constexpr float kAdamTouchRadius = 0.4f;
inline constexpr float kSeatTouchWidth = 5.6f;
inline constexpr float kBagTouchWidth = 1.6f;
inline constexpr float kMomTouchWidth = 1.8f;
inline constexpr engine::Vector3 kBagAt{-13.5f, -5.0f, 0};
inline constexpr engine::Vector3 kBagSpot{-12.5f, -5.6f, 0};
inline constexpr engine::Vector3 kSeatSpot{-9.0f, -5.6f, 0};
inline constexpr engine::Vector3 kMomAt{-4.2f, -4.4f, 0};
inline constexpr engine::Vector3 kMomSpot{-5.4f, -5.6f, 0};
static_assert((kSeatAt.x - kSeatTouchWidth / 2) - (kBagAt.x + kBagTouchWidth / 2) > 2 * kAdamTouchRadius);
static_assert((kMomAt.x - kMomTouchWidth / 2) - (kSeatAt.x + kSeatTouchWidth / 2) > 2 * kAdamTouchRadius);
inline constexpr engine::Vector3 kCouchAt{-5.0f, -7.4f, 0};
inline constexpr engine::Vector3 kJuliaAt{1.4f, -3.9f, 0};
inline constexpr engine::Vector3 kVickeyAt{3.0f, -3.9f, 0};
inline constexpr engine::Vector3 kDoorSpot{7.6f, -4.9f, 0};
inline constexpr engine::Vector3 kMournersAt{12.0f, -4.2f, 0};
inline constexpr engine::Vector3 kMournersSpot{10.8f, -5.6f, 0};
// The lens of the memories (fixed) and the two memories: the first under it, the second two
// units and a half to its right; the field wraps inside these bounds.
inline constexpr engine::Vector3 kLensAt{0.0f, -2.0f, 0};
inline constexpr engine::Vector3 kMemory0At{0.0f, -2.0f, 0};
inline constexpr engine::Vector3 kMemory1At{3.5f, -2.0f, 0};
// The view through the door's window: a picture under the camera, centred on the frame's left
// panel while the frame is split (0.7 of its width) and wholly left of the view when it is joined.
inline constexpr float kWindowViewWidth = 28.0f;
inline constexpr float kWindowViewSplitX = -4.5f;
inline constexpr float kWindowViewEndX = kWindowViewSplitX - kWindowViewWidth - 2.0f;
// How far the corridor's camera steps left while the frame is split.
inline constexpr float kCorridorCameraSplitX = -3.0f;
inline constexpr float kMemoryXMin = -12.0f, kMemoryXMax = 12.0f, kMemoryYMin = -7.0f, kMemoryYMax = 7.0f;

}  // namespace Scenes::L088
