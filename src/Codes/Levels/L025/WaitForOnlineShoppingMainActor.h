#pragma once
// The pointer over the browser, the level's main actor: an arrow cursor that turns into a hand
// over clickable things, moved by the player.
//
// The cursor follows the pointer's trigger contacts, not a per-frame test: entering a collider
// whose object carries a browser button or any interactable shows the hand, leaving one shows
// the arrow (so leaving one of two overlapping buttons shows the arrow until the next is
// entered); other colliders change nothing.
//
// A press first clicks what the pointer is on (its interactable actor), then squashes the
// pointer: its tweens are stopped where they are, it shrinks to clickedScale (clickScale,
// clickScale, 1) over clickTime / 2 and grows back to (1, 1, 1) over clickTime / 2, with the
// tween library's default ease. A release plays nothing.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L025/Container/WaitForOnlineShoppingContainer.h"
#include "engine/math/Vector3.h"

namespace Codes::Levels::L025 {

class WaitForOnlineShoppingMainActor : public Common::Characters::Base::AbstractMouseMainActorController,
                                       public Container::WaitForOnlineShoppingContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForOnlineShoppingMainActor)

    // Scene data.
    float clickTime = 0.1f;
    float clickScale = 0.9f;
    // Computed when the actor is set up.
    engine::Vector3 clickedScale{0.9f, 0.9f, 1.0f};


    void PerformInteraction(bool isPressed) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void RestoreClickScale();
    // Kept for the level's intro: it does nothing.
    void DoIntroMove() {}
    static bool IsClickableCollider(const engine::Collider2D& collider);

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L025
