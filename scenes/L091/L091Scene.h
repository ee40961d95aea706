#pragma once
// Places of the studio (world units; the camera's view is 32 x 18).
//
// Adam sits at the right of a long desk under the big screen that shows the New Year's square
// with its countdown; the small props stand on the desk left of him, in the strip between the
// desk's top and the screen's lower edge, which they do not leave while on the desk (a shake up
// or Adam dozing off knocks them about that strip, never over the screen). Past the desk's left
// edge a gravity band drops what overhangs the edge into the trash can below. The tracing desk lies apart, to the
// right of the studio (x 60), seen only by the tracing camera: the reference sheets with their
// zones, the three tracing sheets over them, and Adam's hand, which waits below the sheets.
#include "engine/math/Vector3.h"

namespace Scenes::L091 {

inline constexpr float kDeskTop = -3.0f;
inline constexpr float kDeskLeft = -6.0f;
inline constexpr float kDeskRight = 12.0f;
inline constexpr engine::Vector3 kAdam{6.5f, -2.6f, 0};
inline constexpr engine::Vector3 kScreen{2.5f, 1.25f, 0};
inline constexpr engine::Vector2 kScreenSize{14.0f, 6.6f};  // its bezel
inline constexpr float kScreenBottom = kScreen.y - kScreenSize.y / 2;
inline constexpr float kPropSize = 0.8f;
inline constexpr float kPropY = kDeskTop + kPropSize / 2 + 0.05f;
inline constexpr float kPropXs[4] = {-4.6f, -3.2f, -1.8f, -0.4f};
// The props' strip ends on the right at Adam's chair.
inline constexpr float kPropsRight = kAdam.x - 1.2f;
// The band starts where a prop reaching it has its middle past the desk's left edge (so it tips
// off the desk, not rests on its corner with its pushes off); the can stands under that edge.
inline constexpr float kGravityBandRight = kDeskLeft - kPropSize / 2 - 0.05f;
inline constexpr float kGravityBandWidth = 3.0f;
inline constexpr engine::Vector3 kGravityBand{kGravityBandRight - kGravityBandWidth / 2, -1.5f, 0};
inline constexpr engine::Vector3 kTrashCan{-7.8f, -7.0f, 0};
inline constexpr engine::Vector3 kStudioCamera{0, 0, -10};
inline constexpr engine::Vector3 kSleepingCamera{3.0f, -1.0f, -10};
// The tracing desk.
inline constexpr engine::Vector3 kTracingDesk{60.0f, 0, 0};
inline constexpr engine::Vector3 kTracingCamera{60.0f, 0, -10};
inline constexpr float kSheetWidth = 18.0f;
inline constexpr float kSheetHeight = 12.0f;
// The hand rests with its pen tip at the sheet's left (local to the desk) and waits below it.
inline constexpr engine::Vector3 kHandEntry{-7.5f, 0, 0};
inline constexpr engine::Vector3 kHandExit{-7.5f, -12.0f, 0};
// Adam's head in the tracing view, at the desk's left (its middle's height; it is 3 high).
inline constexpr float kHeadY = 4.0f;
// The drawn zones lie in a row along +x from the tip's resting point.
inline constexpr float kZoneFirstX = -6.5f;
inline constexpr float kZoneStep = 0.75f;

// The graph's authored moves.
inline constexpr float kIntroductionTime = 3.0f;
inline constexpr float kEndToExit = 3.0f;

}  // namespace Scenes::L091
