#pragma once
// The layout of "L036" (world units; the camera at the origin, half-height 10).
//
// The room: Adam's bedroom wall with its window on the right, where the time-passing stages
// show (afternoon, sunset, night), a shelf and the bed on the left, and the phone left of the
// middle (clear of the sticker bar), held in Adam's right hand at its lower right; its top edge
// lies under the title band, its bottom below the frame. The phone is drawn at kPhoneScale: its feed scrolls in the phone's own units
// (one post every 9.4), its bezels hide the neighbouring cards, and the refresh spinner sits in
// the gap a pull-down opens under the status bar (clock and battery). The captcha page opens
// over the feed; the left hand slides up from below the frame to work it.
//
// The imagination area lies to the right, out of the room's view: the thinking bubble with
// the photo and its one difference, the two compared photos side by side under it, the aim.
#include "engine/math/Vector3.h"

namespace Scenes::L036 {

inline constexpr float kPhoneScale = 1.3f;
// Low enough that its top stays under the goal title at "Introduction" and "End", where the
// title stands lower (the frame narrows then).
inline constexpr engine::Vector3 kPhoneAt{-1.5f, -2.8f, 0};
// The card (phone units).
inline constexpr float kCardWidth = 6.2f;
inline constexpr float kCardHeight = 9.0f;
inline constexpr float kScreenHalfHeight = 4.5f;
// The captcha grid (phone units): cell spacing, the grid's centre and the verify button.
inline constexpr float kCaptchaCell = 1.8f;
inline constexpr engine::Vector3 kCaptchaGridCentre{0, 0.2f, 0};
inline constexpr engine::Vector3 kCaptchaVerify{1.8f, -3.3f, 0};
// The left hand (world): waiting below the frame; its mover's speed (6 units a second at the
// 0.02 s physics step, so a grid cell of 2.34 takes 0.39 s).
inline constexpr engine::Vector3 kLeftHandHidden{-2.0f, -16.0f, 0};
inline constexpr float kLeftHandMoveSpeed = 300.0f;
// The imagination area (world).
inline constexpr engine::Vector3 kImagination{60.0f, 0, 0};
inline constexpr engine::Vector3 kSpotAt{63.0f, 2.5f, 0};
inline constexpr engine::Vector3 kAimStart{60.0f, 2.5f, 0};
inline constexpr float kAimMoveSpeed = 200.0f;

}  // namespace Scenes::L036
