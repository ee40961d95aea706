#pragma once
// The goods on the store's rack and the hand that picks them. They stand apart from the level's
// model and commands.
//
// RackGoodItem: a good on a rack. A touch by an actor whose main controller is a ShoppingMartHand
// (among the actor's parents, then on the actor itself) knocks it off (it grows to 1.1 in 0.5 s,
// its collider turns solid, its body dynamic with a jump of (0, 10), its picture to sorting order
// 0) and adds its price to TotalInChartPrice, the running total of every knock-off since the
// program started (never reset). A touch by any other actor does only the base interaction. A
// good touched again is knocked off again, wherever it lies, and its price counts again.
//
// ShoppingMartHand: a hand actor kept inside the rectangle downLeftCorner..topRightCorner (its
// local x and y, clamped after every frame's updates; z is left alone). It moves and touches as
// the base hand actor once something registers it with its input; it does not register itself.
// IsExitPickingItems: the hand lies within 0.05 of the rectangle's bottom-left corner on both axes.
//
// ShoppingMartSpine: an Adam main actor with nothing of its own.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L045::Container::Interaction {

class RackGoodItem : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(RackGoodItem)
    engine::Ref<engine::Rigidbody2D> itemBody;
    engine::Ref<engine::Collider2D> itemCollider;
    engine::Ref<engine::SpriteRenderer> itemRenderer;
    float price = 9.99f;

    static float TotalInChartPrice() { return totalInChartPrice_; }

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void KnockOff();
    static inline float totalInChartPrice_ = 0.0f;
};

class ShoppingMartHand : public Common::Characters::Base::AbstractHandMainActorController {
public:
    ENGINE_TYPE_NAME(ShoppingMartHand)
    engine::Vector2 topRightCorner;
    engine::Vector2 downLeftCorner;

    // The hand's interactable actor touches what it detects now.
    void HandleInteraction();
    bool IsExitPickingItems() const;
    void LateUpdate() override;
    void OnEnable() override {}
};

class ShoppingMartSpine : public Common::Characters::Base::BaseAdamMainActorController {
public:
    ENGINE_TYPE_NAME(ShoppingMartSpine)
    void OnEnable() override {}
};

}  // namespace Codes::Levels::L045::Container::Interaction
