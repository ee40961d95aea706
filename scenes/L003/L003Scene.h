#pragma once
// Parts of the "L003" builder: the templates it instantiates, the close-up of the bulletin
// board, and the numbers its layout and the tests share.
#include <memory>

#include "Codes/Levels/L003/Container/ViewController/BulletinBoard.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Prefab.h"

namespace Scenes::L003 {

// The street (world units): the sidewalk at y -3 (Adam's feet), the road below it. From left to
// right: the money bag (x -14), Adam's start (-8), the bus stop (-3; its zone spans -6 to 0),
// the flyer man (5), the bulletin board (10) and the pug (14). The left camera looks at x -12,
// the right one (live at the start) at x 4, both 1.5 below the sidewalk's middle. The bus comes from the right and stops at the
// bus stop (its lane's origin is at x 24, so its local stop -27 is the world's -3).
inline constexpr float kSidewalkY = -3.0f;
inline constexpr float kMoneyBagX = -14.0f;
inline constexpr float kAdamStartX = -8.0f;
inline constexpr float kBusStopX = -3.0f;
inline constexpr float kBusStopHalfWidth = 3.0f;
inline constexpr float kFlyerManX = 5.0f;
inline constexpr float kBoardX = 10.0f;
inline constexpr float kPugX = 14.0f;
inline constexpr float kBusLaneX = 24.0f;
// Where Adam walks: his middle (1 above his feet) between these, so his figure (1.2 wide) lies
// inside the frame of the left and the right view and his feet on the sidewalk; walls stop his
// feet there.
inline constexpr float kStreetLeftX = -21.4f;
inline constexpr float kStreetRightX = 13.4f;
inline constexpr float kWalkLowY = kSidewalkY + 0.4f;
inline constexpr float kWalkHighY = kSidewalkY + 1.6f;
inline constexpr float kAdamFeetRadius = 0.25f;
// The close-up of the board lies far above the street: the board's centre.
inline constexpr engine::Vector3 kCloseUpCentre{0.0f, 100.0f, 0.0f};
// Printed flyers on the close-up board, in the board's own units.
inline constexpr engine::Vector3 kInitialFlyers[5] = {{-5.0f, 2.2f, 0}, {-1.5f, -1.8f, 0}, {1.8f, 2.0f, 0}, {5.0f, -1.6f, 0}, {-4.6f, -2.6f, 0}};
// The pug's pin spot, in the board's units (right of the board).
inline constexpr engine::Vector3 kPugSpot{10.0f, -2.0f, 0.0f};

// The flyer Adam lets go of (tumbles away in the wind).
std::shared_ptr<engine::Prefab> FlyingFlyerTemplate();
// Adam's flyer in the close-up: a pin trigger at its top, a cover area over its face.
std::shared_ptr<engine::Prefab> AdamFlyerTemplate();
// The small copy of a pinned flyer on the street board (or on the pug).
std::shared_ptr<engine::Prefab> StreetFlyerTemplate();

// The close-up of the bulletin board with its printed flyers, the pug's spot, the two hands and
// their pan zones; returns the board game.
Codes::Levels::L003::Container::ViewController::BulletinBoardController& BuildBoardCloseUp();

}  // namespace Scenes::L003
