#pragma once
// The layout of "L025" (world units; the view is 32 x 18 around the origin, the frame 31 x 17),
// shared by the scene builder and the level's tests.
//
// A browser window fills the frame: its navigation bar (back, refresh, the address field) across
// the top, the pages below it. The pages sit on the app manager ("BrowserApp", at kAppY) at
// local (0, 0) when open; closed ones are shrunk to nothing 4.5 below.
// - main page: a strip of three sets of three item cards (one set in view), the previous and
//   next arrows at its sides, three indicator dots under it;
// - item page: the item's picture on the left (the hover area), the zoom window beside it, the
//   stars, the price and the add-to-cart button on the right, the cart button at the top right,
//   three related items along the bottom;
// - cart page: two rows of items with prices, scroll buttons, the shipping choice (four
//   recipients) and the checkout button;
// - error page: a broken-page picture and its message.
#include "engine/math/Vector3.h"

namespace Scenes::L025 {

// The graph's timers: "Introduction" to "Interaction", "Interaction" to "End", "End" to "Exit".
inline constexpr float kIntroductionSeconds = 1.0f;
inline constexpr float kInteractionSeconds = 60.0f;
inline constexpr float kEndToExit = 3.0f;

inline constexpr float kAppY = -1.6f;
inline constexpr float kPageWidth = 24.0f;
inline constexpr float kPageHeight = 11.0f;
inline constexpr float kNavBarY = 6.3f;  // local to the app
// The strip: a set every kItemSetSpacing, so the sets out of view lie past the frame.
inline constexpr float kItemSetSpacing = 30.0f;
inline constexpr float kItemSetTweenTime = 0.5f;
inline constexpr float kItemCardSpacing = 6.5f;
inline constexpr engine::Vector3 kStripOrigin{0.0f, 0.6f, 0.0f};
// The previous and next arrows (at -kArrowX and kArrowX, 1.6 wide) and the strip's mask between
// them, around kStripOrigin.
inline constexpr float kArrowX = 11.0f;
inline constexpr float kStripMaskWidth = 2.0f * kArrowX - 1.6f - 0.4f;
inline constexpr float kStripMaskHeight = 7.6f;
// Item page, local to the page.
inline constexpr engine::Vector3 kHoverArea{-7.0f, 0.6f, 0.0f};
inline constexpr float kHoverAreaSize = 6.6f;
inline constexpr engine::Vector3 kZoomWindow{1.6f, 1.2f, 0.0f};
inline constexpr float kZoomWindowSize = 4.6f;
inline constexpr engine::Vector3 kAddToCart{8.0f, -1.4f, 0.0f};
inline constexpr engine::Vector3 kToCart{10.5f, 4.7f, 0.0f};
inline constexpr float kRelatedY = -4.1f;
inline constexpr float kAcceptBubbleScale = 1.3f;
// The pointer's start and its range.
inline constexpr engine::Vector3 kPointerStart{0.0f, -2.5f, 0.0f};

}  // namespace Scenes::L025
