#pragma once
// The layout of "L041" (world units; the view is 32 x 18 around the origin, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// The school cafeteria seen from the front: two serving counters along the back wall, the left
// one and the right one, each with its cook behind it and its queue running slantwise down the
// floor in front of it, towards its side wall (slot 0 at the counter). The orange crates stand on the floor between the queues,
// the tray table by the left wall, the trash can by the right wall, and the burger counter's
// side door at the right counter's end. The burger kitchen (the minigame) lies far below, out of
// the level camera's sight; its own camera draws it into the panel that slides in when the frame
// splits.
#include "engine/math/Vector3.h"

namespace Scenes::L041 {

inline constexpr float kQueueX[2] = {-8.0f, 8.0f};  // by EQueueSide
inline constexpr float kSlot0Y = 0.2f;
inline constexpr float kSlotSpacing = 1.3f;
// Each slot behind the first stands this much further towards the floor's side wall, so the line
// runs slantwise down the floor and every student in it shows beside the one ahead (a student is
// about 0.6 wide), not hidden behind him in one column; the right queue stays inside the split
// frame's left panel (world x 0.5 to 17) and clear of the trash can, the left one clear of the
// tray table.
inline constexpr float kSlotStepX = 0.65f;
inline constexpr int kSlotCount = 6;
// Slot i of a queue (side 0 the left one, 1 the right one).
inline constexpr engine::Vector3 QueueSlot(int side, int i) {
    const float outward = side == 0 ? -1.0f : 1.0f;
    return {kQueueX[side] + outward * kSlotStepX * static_cast<float>(i), kSlot0Y - kSlotSpacing * static_cast<float>(i), 0};
}
// The counters stand low on the back wall and the cooks low behind them, and a student at a
// counter stands just in front of it (a figure is 3.3 high): their heads keep below y 4, clear
// of what lies over the top of the view, the sticker bar at the right (down to about y 4.1) and
// the goal title at the left (down to y 5.8).
inline constexpr float kServeY = 0.6f;
inline constexpr float kCounterY = 1.6f;  // the counters' middle (each 1.6 high)
inline constexpr float kCookY = kCounterY - 1.0f;  // a cook's feet: his head shows above his counter
inline constexpr float kMenuBoardX = -3.5f;  // the board is 6 wide
inline constexpr float kFloorTop = 1.0f;  // Adam's feet stay below this, and
inline constexpr float kFloorBottom = -7.4f;
inline constexpr float kSideWallX = 15.0f;  // the side walls' inner faces (the view reaches 15.5)
inline constexpr float kFloorLeft = -14.6f;
inline constexpr float kFloorRight = 14.6f;
inline constexpr engine::Vector3 kAdamStart{0.0f, -4.5f, 0};
inline constexpr engine::Vector3 kAdamIntroTarget{0.0f, -3.2f, 0};
// Johnny starts as far from his place in the left queue (its slot 1) as ever: his walk there ends
// "Introduction" at the same time.
inline constexpr engine::Vector3 kJohnnyStart{-6.05f, -1.4f, 0};
inline constexpr engine::Vector3 kCrates{3.6f, -1.4f, 0};
inline constexpr engine::Vector3 kBurgerDoorSpot{13.0f, 0.4f, 0};
inline constexpr engine::Vector3 kBurgerReturnSpot{12.0f, -2.2f, 0};
// The burger kitchen, beyond the reach of the page around the level camera's frame (200 units),
// so that its camera films the kitchen and not the page.
inline constexpr engine::Vector3 kKitchen{0.0f, -300.0f, 0};
inline constexpr float kBinY = kKitchen.y - 1.0f;
inline constexpr float kColumnX[6] = {-3.0f, -0.5f, 2.0f, 4.5f, 7.0f, 9.5f};
inline constexpr engine::Vector3 kPlate{-7.0f, kKitchen.y - 6.0f, 0};
inline constexpr engine::Vector3 kDropHome{-7.0f, kKitchen.y - 0.5f, 0};
// The split: the frame's left panel keeps about half of its width (the cafeteria's right counter, its
// queue and the burger counter's door, and the goal title over the back wall, clear of the
// gutter), the right panel shows the kitchen's picture.
inline constexpr float kSplit = 0.53f;
inline constexpr float kKitchenPictureLeft = -15.5f + kSplit * 31.5f;
inline constexpr float kKitchenPictureWidth = 15.5f - kKitchenPictureLeft;
inline constexpr float kKitchenPictureSplitX = kKitchenPictureLeft + kKitchenPictureWidth / 2;
inline constexpr float kKitchenPictureEndX = kKitchenPictureSplitX + (1.0f - kSplit) * 31.5f;
// The kitchen's camera films the whole width the tongs reach (their drops from x -11 to 11, the
// plate at the left, the holder at the right) into that picture; it sees as far up and down as
// the picture's shape gives, and the kitchen's walls and counter reach that far.
inline constexpr float kKitchenHalfWidth = 12.6f;
inline constexpr float kKitchenHalfHeight = kKitchenHalfWidth * 17.0f / kKitchenPictureWidth;
// Where the hall's camera stands while the frame is split: the left panel shows world x 0.5 to 17.
inline constexpr float kCafeteriaCameraSplitX = 16.0f;

}  // namespace Scenes::L041
