#pragma once
// The places and scene values of the wait for Julia (world units; the page is 32 x 18 about the
// origin). Tests and routes read them.
#include "MorvLib/Types/MinMax.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::L097 {

// The window: its opening on the left of the room, the road outside, the car and the ambulance.
// Its top keeps below the goal title's band, at its large size too.
inline constexpr float kWindowLeft = -16.0f, kWindowRight = -4.0f, kWindowBottom = 0.0f, kWindowTop = 5.5f;
inline constexpr float kRoadY = 1.4f;
inline constexpr float kCarStartX = -21.0f, kJuliaCarTargetX = -12.5f;
inline constexpr float kAmbulanceStartX = -21.0f, kAmbulanceTargetX = 3.0f;
inline constexpr float kSeasonTimerMax = 10.0f;
inline constexpr float kClipValue = 0.5f;
// Adam's table and what stands on it.
inline constexpr float kTableTopY = -4.0f;
inline constexpr engine::Vector3 kNewspaperOnTable{-1.0f, -3.5f, 0.0f};
// The eight table things stand left of where the fallen photo board lies (kBoardOnDesk).
inline constexpr float kFirstItemX = 1.5f, kItemStepX = 1.3f;
// Adam's hand and the range it moves in.
inline constexpr engine::Vector3 kHandHome{2.0f, 1.0f, 0.0f};
inline constexpr float kHandMinX = -14.0f, kHandMaxX = 14.0f, kHandMinY = -6.5f, kHandMaxY = 6.0f;
inline constexpr float kChangeNewspaperY = -7.5f, kReadNewspaperX = -8.0f, kPutBackNewspaperX = -1.0f;
// The right panel's close-ups (under the camera, in the right half of the view).
inline constexpr float kRightPanelX = 8.0f;
// The sudoku close-up (in its group): the two empty cells in the page's block, the pen's home, the
// quit zone beside the page and the number bubble.
inline constexpr float kSudokuCellSize = 1.7f;
inline constexpr engine::Vector3 kSudokuCell0{0.0f, 1.7f, 0.0f}, kSudokuCell1{0.0f, -1.7f, 0.0f};
inline constexpr engine::Vector3 kPenHome{-3.0f, -5.5f, 0.0f};
inline constexpr float kQuitZoneX = 6.6f;
inline constexpr engine::Vector3 kBubbleAt{-4.2f, 4.6f, 0.0f};
// The family photo under its dust, the duster's place on the floor below the window, and the photo board on the wall
// and where it lands on the desk.
inline constexpr engine::Vector3 kFamilyPhoto{5.0f, 4.5f, 0.0f};
inline constexpr engine::Vector3 kDusterPlace{-8.0f, -5.8f, 0.0f};
inline constexpr engine::Vector3 kBoardOnWall{12.6f, 4.5f, 0.0f};
inline constexpr engine::Vector3 kBoardOnDesk{12.6f, -3.1f, 0.0f};
// The photo board's close-up (in its group): the keepsakes' places on the cork, where the
// keepsakes lie loose, their size, and the close-up hand's home and its lowest reach (which leaves).
inline constexpr engine::Vector2 kKeepsakeSize{1.8f, 1.3f}, kKeepsakeTouch{1.0f, 0.7f};
inline constexpr engine::Vector3 kBoardSlots[3] = {{-3.5f, 3.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, {3.5f, 3.0f, 0.0f}};
inline constexpr engine::Vector3 kBoardLoose[3] = {{3.0f, -3.5f, 0.0f}, {-3.5f, -3.0f, 0.0f}, {0.0f, -4.0f, 0.0f}};
inline constexpr engine::Vector3 kBoardHandHome{0.0f, -1.0f, 0.0f};
inline constexpr float kBoardHandMinX = -6.5f, kBoardHandMaxX = 6.5f, kBoardHandMinY = -7.0f;
inline constexpr MorvLib::Types::MinMaxFloat kBoardArmTilt{-15.0f, 15.0f};

}  // namespace Scenes::L097
