#pragma once
// Places of the spooky night's bedroom (world units; the eyes' view at rest is centred on the
// origin, 32 x 18 units at orthographic size 9). The vision strip at rest spans x -14.5..14.5 and
// y -0.5..0.5, so every spooky thing stands outside it until the eyes turn.
#include "engine/math/Vector3.h"

namespace Scenes::L010 {

inline constexpr float kViewSize = 9.0f;
// The spooky things, in the order the timetable shows them, and when (seconds of "Interaction"
// with the light off).
inline const engine::Vector3 kCoat{-20.0f, 0.0f, 0};
inline const engine::Vector3 kWindowGhost{20.0f, 0.0f, 0};
inline const engine::Vector3 kShelfToy{4.0f, 4.0f, 0};
inline const engine::Vector3 kHugeBear{-8.0f, -4.0f, 0};
inline constexpr float kCoatAt = 3.0f, kWindowGhostAt = 10.0f, kShelfToyAt = 17.0f, kHugeBearAt = 24.0f;
// The hand, in the eyes' view (units from its centre): out of view below the bed's right side,
// reaching up to the bedside. While shown it keeps its finger inside the view, clear of the top
// bands; the return zone is the view's bottom edge, over its whole width, so the hand moved down
// out of the picture always withdraws.
inline const engine::Vector3 kHandHide{11.0f, -14.0f, 0};
inline const engine::Vector3 kHandShow{8.0f, -2.5f, 0};
inline const engine::Vector2 kHandScreenX{-14.0f, 14.0f};
inline const engine::Vector2 kHandScreenY{-14.0f, 4.0f};
inline const engine::Vector3 kHandBackZone{0.0f, -10.25f, 0};
inline const engine::Vector2 kHandBackZoneSize{34.0f, 3.5f};
// The light-switch game levels on the bedside wall.
inline const engine::Vector3 kSimpleSwitch{8.0f, -2.5f, 0};  // where the hand stops
inline const engine::Vector3 kHauntedSwitch{4.0f, -2.5f, 0};
inline const engine::Vector3 kPairsBoard{3.0f, -2.5f, 0};
// Dad: outside the door, and at the door's wall switch.
inline const engine::Vector3 kDoor{-12.0f, -1.0f, 0};  // the door's centre, 10 units high
inline const engine::Vector3 kDadHide{-12.0f, -6.0f, 0};
inline const engine::Vector3 kDadAtSwitch{-7.6f, -6.0f, 0};

}  // namespace Scenes::L010
