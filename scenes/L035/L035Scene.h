#pragma once
// The layout of "L035" (world units; the view is 32 x 18 around its camera, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// The left panel is the street corner: the crossing light's pole with its signal head (the red
// and the green man) at the top, the head's cover panel held by three screws below the lights,
// the pedestrian push button lower on the pole, and a wire hanging from the head to a bracket on
// the next building. Adam's hand, pointing, starts over the button. The right panel, slid in
// when "Interaction" splits the frame at 0.6, is the road: two cars waiting at the crossing
// that leave to the right on the cars' timetable, and a third that comes out from behind the
// kiosk at the road's left end later and passes.
#include "engine/math/Vector3.h"

namespace Scenes::L035 {

// The graph: "Introduction" to "Interaction" after kIntroductionSeconds; "Interaction" to "End"
// once the cars' sequence has completed and kInteractionSeconds have passed in "Interaction";
// "End" to "Exit" after kEndToExit.
inline constexpr float kIntroductionSeconds = 0.5f;
inline constexpr float kInteractionSeconds = 30.0f;
inline constexpr float kEndToExit = 2.0f;

// The cars' timetable: the start delay, then each car's wait (from the previous step) and drive.
inline constexpr float kCarsStartDelay = 1.0f;
inline constexpr float kFirstCarWait = 2.0f;
inline constexpr float kSecondCarWait = 0.0f;
inline constexpr float kCarDriveSeconds = 4.0f;
// A third car waits out of sight behind the kiosk and passes later.
inline constexpr float kThirdCarWait = 9.0f;
inline constexpr float kThirdCarDriveSeconds = 5.0f;

// The pole and what hangs on it (world).
inline constexpr float kPoleX = -4.0f;
inline constexpr engine::Vector3 kSignalHead{kPoleX, 2.2f, 0};
inline constexpr engine::Vector3 kLightBoxPanel{kPoleX, 0.4f, 0};
// The screws in the panel's space, in the order of the panel's joints (and of the route): the
// bottom-left, the bottom-right, then the top-left one. With the two bottom ones out the panel
// hangs by its top-left corner and swings down; the last one out, it falls.
inline constexpr engine::Vector3 kScrews[] = {{-1.0f, -0.65f, 0}, {1.0f, -0.65f, 0}, {-1.0f, 0.65f, 0}};
inline constexpr engine::Vector3 kButton{kPoleX, -3.8f, 0};
// The button's cap at rest, in the housing's space (its pressed-in place is the origin).
inline constexpr engine::Vector3 kButtonCapRest{0.12f, 0.12f, 0};

// The wire, from the signal head's side to the building's bracket, in kWireNodes nodes.
inline constexpr engine::Vector3 kWireStart{-2.3f, 3.8f, 0};
inline constexpr engine::Vector3 kWireEnd{1.8f, 4.4f, 0};
inline constexpr int kWireNodes = 9;

// Adam's hand: it starts over the button and stays inside the left panel (its palm and cuff,
// 0.9 right of its point, clear of the panel's line at x 2.83 when the frame splits at 0.6).
inline constexpr engine::Vector3 kHandStart{kPoleX, -3.8f, 0};
inline constexpr float kHandMinX = -14.0f;
inline constexpr float kHandMaxX = 1.7f;
// (The lowest place keeps the hand, to its cuff, inside the frame.)
inline constexpr float kHandMinY = -4.6f;
inline constexpr float kHandMaxY = 6.0f;

// The road panel: its root under the camera (local x while split, and away before).
inline constexpr float kRoadSplitX = 9.5f;
inline constexpr float kRoadAwayX = 34.0f;
// The two cars at the crossing, the third behind the kiosk at the panel's left end, and how far
// they drive (the road panel's space): out past the frame's right edge.
inline constexpr engine::Vector3 kFirstCar{2.4f, -4.3f, 0};
inline constexpr engine::Vector3 kSecondCar{-1.1f, -4.3f, 0};
inline constexpr engine::Vector3 kThirdCar{-4.4f, -4.3f, 0};
inline constexpr engine::Vector3 kKiosk{-4.4f, -3.0f, 0};
inline constexpr float kCarsDriveBy = 13.0f;

}  // namespace Scenes::L035
