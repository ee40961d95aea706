#pragma once
// The layout of "L016" (world units; the view is 32 x 18 around the origin, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// The left panel shows the calendars. Their content root ("CalendarsView", the flow's
// cutscene1) stands at x 32 while the hand is at the left calendar and at x 15 while it is at the
// right one; in its local space the left calendar's centre is at x kLeftCalendarX and the right
// one's 17 units further right, so either calendar shows centred at world x kCalendarViewX. Boxes
// are kBoxPitch apart, rows at kRowY (row 1 on top), columns from left to right. Under the
// calendars, three shelves (world, not panned) take the toys of rows 1, 2 and 3; each shelf's
// floor and toys are on their own physics layer (kRowLayers), which meets only itself and the
// player's hand.
//
// The hand turns to the other calendar at the edges of the left panel: the left side marker
// covers x < kLeftMarkerEdge, the right one x > kRightMarkerEdge.
//
// The right panel ("WindowView", the flow's cutscene2, hung under the camera) holds the window
// with the sky, the sun and the moon, the view of the home, and the tear-off calendar below it;
// it waits off to the right and slides to x 17.4 when the first day has passed.
#include "engine/math/Vector3.h"

namespace Scenes::L016 {

inline constexpr float kCalendarViewX = -4.725f;
inline constexpr float kCutscene1Left = 32.0f;
inline constexpr float kLeftCalendarX = kCalendarViewX - kCutscene1Left;
inline constexpr float kRightCalendarX = kLeftCalendarX + 17.0f;
inline constexpr float kBoxPitch = 2.8f;
inline constexpr float kBoxSize = 2.5f;
// The part of a box the hand touches (smaller than the box, so a touch never reaches two).
inline constexpr float kBoxTouchSize = 2.1f;
inline constexpr float kRowY[3] = {4.3f, 1.5f, -1.3f};
inline constexpr float kColumnX[4] = {-4.2f, -1.4f, 1.4f, 4.2f};
// A calendar's board: the boxes and a margin of 0.3 round them. Narrower than the pan less the
// panel's width, so the calendar out of view never shows at the panel's edges; its top stays
// under the level's title.
inline constexpr float kBoardWidth = 3 * kBoxPitch + kBoxSize + 0.6f;
inline constexpr float kBoardHeight = 2 * kBoxPitch + kBoxSize + 0.6f;
// The month calendar between the two: narrow enough to show whole in either view.
inline constexpr float kMonthWidth = 3.8f;
inline constexpr float kMonthCellPitch = 0.5f;
inline constexpr float kShelfY[3] = {-3.4f, -5.3f, -7.2f};
inline constexpr int kRowLayers[3] = {8, 9, 11};
inline constexpr float kLeftMarkerEdge = -13.0f;
inline constexpr float kRightMarkerEdge = 4.0f;
inline constexpr engine::Vector3 kHandStart{kCalendarViewX, -3.0f, 0.0f};
inline constexpr float kWindowStartX = 40.0f;
// The tune the bells can play (one digit a note, 1 = Do to 6 = Ra).
inline constexpr const char* kMelody = "115";
// The signs of the boxes, by number (1 to 24): four of each; numbered so that no box's sign run
// can line up with the dates by itself.
inline constexpr int kBoxSigns[24] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
// Seconds from "End" to "Exit".
inline constexpr float kEndToExit = 2.0f;

// The world centre of box `number` (1 to 24) while its calendar is in view.
inline engine::Vector3 BoxInView(int number) {
    const int k = (number - 1) % 12;
    return {kCalendarViewX + kColumnX[k % 4], kRowY[k / 4], 0.0f};
}

}  // namespace Scenes::L016
