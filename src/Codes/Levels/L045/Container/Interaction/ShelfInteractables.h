#pragma once
// The shelf of the supermarket checkout: the aisle shelf Adam turns to from the cashier lane
// (ShelfInteractable), its close-up (ShelfController) with the player's hand (ShelfHandController),
// the goods the falling diamond bumps (ShelfObstacleDetector), the exit zone (QuitShelfDetector),
// the diamond itself (DiamondInteractable) and Johnny's hand that tries to catch it
// (JohnnyHandController). The diamond's states: Idle on the shelf (two touches push it, the third
// drops it), Dropping, JohnnyGrab (Johnny carries it back), InCart (final: it goes on with the
// self-checkout's items).
#include <memory>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L045/Container/ShoppingContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L045::Container::Interaction {

class ShelfObstacleDetector;

class ShelfInteractable : public ShoppingInteractable {
public:
    ENGINE_TYPE_NAME(ShelfInteractable)
    engine::Ref<engine::Transform> diamond;
    engine::Ref<engine::Collider2D> shelfCollider;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

// Marks the close-up's exit zone.
class QuitShelfDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(QuitShelfDetector)
};

class ShelfObstacleDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(ShelfObstacleDetector)
    engine::Ref<engine::Collider2D> obstacleCollider;
    void Start() override;
    // Switches the collider on again (nothing without one).
    void EnableCollider();
};

class ShelfController : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(ShelfController)
    engine::Ref<engine::Collider2D> topEdge;
    engine::Ref<engine::Transform> johnnyShockPivot;
    std::vector<engine::Ref<ShelfObstacleDetector>> obstacleDetectors;
    void Start() override;

private:
    void OnJohnnyShock();
};

// The player's hand in the shelf close-up. It is not the game's main actor: its start registers
// it with its own input, switched off; the input comes on 2 s after Adam turns to the shelf and
// whenever the diamond lies still again, and goes off while it drops.
class ShelfHandController : public Common::Characters::Base::AbstractHandMainActorController, public ShoppingContainerUser {
public:
    ENGINE_TYPE_NAME(ShelfHandController)
    engine::Vector3 startLocalPosition;
    ShelfHandController() { isSetMainActor = false; }
    void Start() override;
    bool InputOn() const;

private:
    void OnAdamStateChanged(EAdamState s);
    void OnDiamondStateChanged(EDiamondState s);
    void SetInput(bool on);
};

class DiamondInteractable : public ShoppingInteractable {
public:
    ENGINE_TYPE_NAME(DiamondInteractable)
    engine::Ref<engine::SpriteRenderer> diamondSprite;
    MorvLib::Types::MinMaxFloat idleMoveRange;
    MorvLib::Types::MinMaxFloat angularVelRange;
    MorvLib::Types::MinMaxFloat xVelRange;
    int pushCount = 0;
    engine::Ref<engine::Rigidbody2D> diamondBody;
    bool isResting = true;

    void OnInitialize() override;
    void Update() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    // The push's direction at a local x: +1 at the shelf's left end, -1 at its right end (the
    // left end wins when both are near), 0 where either way may come.
    static int PushDirection(float localX, const MorvLib::Types::MinMaxFloat& range);
    // The spin for a horizontal speed: vx mapped from xVelRange onto angularVelRange, negated.
    float SpinFor(float vx) const;

private:
    void OnDiamondStateChanged(EDiamondState s);
    void OnDiamondContact(engine::Collision2D* c);
    void UpdateDiamondMotion();
};

// Johnny's hand: 3 s after a drop from rest it chases the falling diamond (25 units a second,
// caught within 0.1); after the first catch it guards the cart, sweeping over it at 10 units a
// second and catching a falling diamond by touch. A caught diamond is carried back to the shelf.
class JohnnyHandController : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(JohnnyHandController)
    enum class EHandState { Idle = 0, FollowDiamond = 1, PutDiamondBack = 2, HoverShoppingCart = 3 };
    engine::Ref<DiamondInteractable> diamondInteractable;
    engine::Vector3 putDiamondPosition;
    MorvLib::Types::MinMaxFloat hoverShoppingCartRangeX;
    engine::Vector3 startLocalPosition;
    bool isHoverMovingLeft = false;
    EHandState handState = EHandState::Idle;

    void Start() override;
    void Update() override;

private:
    void OnDiamondStateChanged(EDiamondState s);
    void OnAdamStateChanged(EAdamState s);
    void StartFollowDiamond();
    void GrabAndPutDiamondBack();
    void UpdateHand();
    void SweepOverShoppingCart();
    void MoveTowardsDiamond();
    void LiftToPutHeight();
    void ReleaseDiamond();
    void FinishPutDiamondBack();
};

}  // namespace Codes::Levels::L045::Container::Interaction
