#pragma once
// The layout of "L031" (world units; the view is 32 x 18 around the origin, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// Two panels. Before "Interaction" and after "End" the room (Adam between his parents on the
// sofa, their thinking bubble over them) fills the frame; at "Interaction" the frame splits at
// 0.735: the phone's mail app on the left, the room on the right. The phone (the first cutscene
// view) waits off the frame to the left until then. The mailbox list is laid out in its own units
// (a row every 4, the view 19.8 high), drawn at kListScale.
#include "engine/math/Vector3.h"

namespace Scenes::L031 {

// The graph's timers: "Introduction" to "Interaction", "End" to "Exit" (the frames join 0.5 s
// after "End", over 2 s).
inline constexpr float kIntroductionSeconds = 2.5f;
inline constexpr float kEndToExit = 3.0f;

// Arrival times of the mails, seconds after "Interaction".
inline constexpr float kGeneralMailTimes[3] = {3.0f, 6.0f, 9.0f};
inline constexpr float kPhishingMailTime = 12.0f;
inline constexpr float kCandyMailTime = 15.0f;
inline constexpr float kAdmissionMailTime = 30.0f;

// The frame split at 0.735 with an upright gutter 0.5 wide: the left panel spans x -15.5 to
// 7.04, the right one 7.54 to 15.5; their middles, and where each view waits in one frame.
inline constexpr float kPhoneSplitX = -4.23f;
inline constexpr float kPhoneEndX = -31.0f;
inline constexpr float kRoomSplitX = 11.52f;
inline constexpr float kRoomEndX = 0.0f;

// The phone's panel is drawn at kPhoneScale and kPhonePanelY lower, so the phone stands between
// the level title above it and the frame's bottom edge.
inline constexpr float kPhoneScale = 0.86f;
inline constexpr float kPhonePanelY = -1.0f;

// The phone, local to its panel; the mailbox list's view (its top-left corner) and scale.
inline constexpr float kPhoneWidth = 11.0f;
inline constexpr float kPhoneHeight = 16.2f;
inline constexpr engine::Vector3 kListOrigin{-0.5f, 4.6f, 0.0f};  // the top edge's middle
inline constexpr float kListScale = 0.55f;
inline constexpr float kTopIntervals = 2.0f;
inline constexpr float kMailListIntervals = 4.0f;
inline constexpr float kContextAreaHeight = 19.8f;
// The screen's edges, local to the panel: the top of the header strip and the bottom of the list's
// view; the phone's face (its bezel) lies around them. The pages paint between the two.
inline constexpr float kScreenTop = 6.8f;
inline constexpr float kScreenBottom = kListOrigin.y - kContextAreaHeight * kListScale;
inline constexpr float kRowWidth = 14.6f;
inline constexpr float kRowHeight = 3.7f;
// Local to the list (a row's origin is its middle): the row's delete button, the slider's top.
inline constexpr float kDeleteButtonX = 5.6f;
inline constexpr engine::Vector3 kSliderTop{8.6f, -0.1f, 0.0f};
// The pointer's start, local to nothing (it moves over the phone's panel). It is held in front of
// everything it can press (z -5), so that of the buttons under it the one in front, nearest to
// it in z, takes a press: a virus window's close button before the page beneath, a page's button
// before the rows under the page, a row's delete button before its row.
inline constexpr engine::Vector3 kPointerStart{-4.0f, -6.5f, -5.0f};

}  // namespace Scenes::L031
