#pragma once
// Places of the study evening's desk (world units). The desk is seen from above, as Adam sees it
// from his chair: the view is centred on kViewCentre, 32 x 18 units at orthographic size 9. The
// table's top lies between y 7.1 and 16 (the wall above it) (the left hand's drawer zone ends there), the drawer's front below
// it, at the desk's near edge.
#include "engine/math/Vector3.h"

namespace Scenes::L014 {

inline constexpr float kViewSize = 9.0f;
inline const engine::Vector3 kViewCentre{0.0f, 10.0f, 0};
// The table top (its collider) and the drawer at the near edge.
inline const engine::Vector3 kTableCentre{0.0f, 11.55f, 0};
inline const engine::Vector3 kTableSize{31.0f, 8.9f, 0};
inline const engine::Vector3 kDrawer{3.0f, 4.6f, 0};
inline constexpr float kDrawerOpenDrop = 2.4f;  // how far the open drawer slides towards Adam
// The hands at rest: the right hand (the player's) and the left one beside the books.
inline const engine::Vector3 kRightHand{8.0f, 9.0f, 0};
inline const engine::Vector3 kLeftHand{-10.0f, 9.0f, 0};
// The things on the table.
inline const engine::Vector3 kBooks{-5.0f, 14.0f, 0};
inline const engine::Vector3 kLamp{13.0f, 12.0f, 0};
inline const engine::Vector3 kCoffee{4.0f, 12.5f, 0};
inline const engine::Vector3 kBag{-13.0f, 13.8f, 0};
// The mosquito starts above the books; its landing points are bare spots of the table.
// All of them lie on the desk's left, low enough that the flying mosquito stays clear of the goal
// title's band along the frame's top and of the sticker that shows in the frame's middle.
inline const engine::Vector3 kMosquitoStart{-6.0f, 13.4f, 0};
inline const engine::Vector3 kLandings[] = {{-6.0f, 9.5f, 0}, {-9.0f, 11.0f, 0}, {-11.0f, 8.5f, 0}, {-7.0f, 13.0f, 0}};

}  // namespace Scenes::L014
