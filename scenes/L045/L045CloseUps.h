#pragma once
// The close-ups of "L045" (see L045CloseUps.cpp); positions are local to their roots, which hang
// under the level camera (at kAwayX until the flow shows one at 0).
#include "Brinvale/Constants/LayerConstants.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Scenes::L045 {

inline constexpr int kCloseUpPanel = 1, kLanesPanel = 2;
inline constexpr int kShelfLayer = Brinvale::Constants::LayerId::TableTopStuffOnly;
inline constexpr int kCheckoutLayer = Brinvale::Constants::LayerId::CloseUp;
inline constexpr float kAwayX = -100.0f;
inline constexpr float kCaseLeftX = -9.6f, kCaseRightX = -6.4f;
// The diamond hangs a little over the board while it lies in the case (its height is held there), so
// only the case's sides touch it. Each push sends it from one side of the case to the other, where it
// stops: it lies at the right side at first, at the left side where Johnny puts it back.
inline constexpr float kDiamondRadius = 0.4f;
inline constexpr float kDiamondLeftX = kCaseLeftX + 0.2f + kDiamondRadius, kDiamondRightX = kCaseRightX - 0.2f - kDiamondRadius;
inline constexpr engine::Vector3 kDiamondStart{kDiamondRightX, 1.5f, 0};
// The lower board: under the case's right side it holds a dropped diamond, where Johnny's hand picks
// it up; under the left side a gap lets it through into the cart.
inline constexpr float kLowerBoardY = -2.9f, kGapLeftX = -9.9f, kGapRightX = -8.0f;
inline constexpr float kCartLeftX = -14.0f, kCartRightX = -7.6f, kCartTopY = -4.6f;
inline constexpr engine::Vector3 kShelfHandStart{-3.5f, 2.4f, 0};
// Johnny's hand waits at the right, as low as the cart's inside: guarding the cart it sweeps below the
// cart's rim, where a diamond that falls into the cart has already landed.
inline constexpr engine::Vector3 kJohnnyHandStart{-2.5f, -6.0f, 0};
inline constexpr engine::Vector3 kItemsHolder{-4.1f, -3.5f, 0};
inline constexpr engine::Vector3 kScanner{-8.0f, -1.8f, 0};
inline constexpr engine::Vector3 kBag{-2.2f, -6.4f, 0};
inline constexpr engine::Vector3 kScreen{-6.5f, 3.7f, 0};

struct CloseUps {
    engine::Transform* shelf;
    engine::Transform* checkout;
};

CloseUps BuildCloseUps(engine::Transform& camera);

}  // namespace Scenes::L045
