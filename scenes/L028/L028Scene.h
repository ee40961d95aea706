#pragma once
// The layout of "L028" (world units), shared by the scene builder and the level's tests.
//
// The view is 32 x 18 around the origin, the frame 31 x 17. The table view (the flow's
// cutscene1, at home x 0) shows the kitchen table seen from the side: Adam on his chair at the
// left end, his feet swinging under the table top towards its near leg, Mom and Dad standing
// behind the right half. The phone panel (cutscene2) waits off the view at kPhoneHomeX; when the
// phone comes out the table view slides to -7.2, the phone panel to 12.93 and the frame splits
// at 0.634. The phone's content sits kPhoneOffsetX left of its panel's origin, so it lies in the
// right-hand panel of the split frame.
#include "engine/math/Vector3.h"

namespace Scenes::L028 {

inline constexpr float kPhoneHomeX = 40.0f;
inline constexpr float kPhoneOffsetX = -3.2f;
// The middle of the phone panel's backdrop (local): its left edge on the upright split line.
inline constexpr float kBackdropX = -2.6f;
// Adam's chair and his knees (each foot hangs 1 unit below its knee on a hinge).
inline constexpr engine::Vector3 kAdamSeat{-6.5f, -2.6f, 0};
inline constexpr engine::Vector3 kNearKnee{-5.7f, -2.4f, 0};
inline constexpr engine::Vector3 kFarKnee{-6.0f, -2.4f, 0};
// The table top and the leg the near foot kicks.
inline constexpr engine::Vector3 kTableTop{0.5f, -0.8f, 0};
inline constexpr engine::Vector3 kTableLeg{-5.0f, -3.4f, 0};
// Mom and Dad (their figures' feet), and their places outside the battle (local y).
inline constexpr engine::Vector3 kMom{2.5f, -5.0f, 0};
inline constexpr engine::Vector3 kDad{6.5f, -5.0f, 0};
inline constexpr float kMomRestY = -0.4f;
inline constexpr float kDadRestY = 0.4f;
// The phone's buttons (local to the phone), left to right: volume down, play, next, volume up.
inline constexpr float kButtonsY = -2.6f;
inline constexpr float kVolDownX = -1.95f, kPlayX = -0.65f, kNextX = 0.65f, kVolUpX = 1.95f;
// The hand's start (local to the phone).
inline constexpr engine::Vector3 kHandStart{0, -5.5f, 0};

}  // namespace Scenes::L028
