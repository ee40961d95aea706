#pragma once
// The interactables of the drive to the airport.
//
// WindowButtonInteractable: a window button. The car hand's interaction presses it (its button
// part moves to pressedPosition in 0.1 s, in-cubic; a press while pressed does nothing, not
// even the base interaction); it comes up (to releasedPosition in 0.1 s, out-sine) on every
// change of IsMainActorInteracted while pressed, or when an interactable actor's trigger
// leaves it. The car hand sends the interact flag before it interacts, so a press over a held
// button first lets it up and then presses it again: a button is down exactly while the input
// is held with the hand on it.
//
// SuitcaseItemInteractable: a loose item in the suitcase, a 2D body with a trigger collider
// (made a trigger when it wakes). A grab tells the level (PickItemCommand, which the search hand
// takes and tests before anything else), then makes it solid with angular drag 10 and lifts it
// above every other item (order = the tracker's top + 1; local depth -0.000001 x order, its
// name "<name>, order: <n>"). An item right of local x 0.97 also punches its scale. A release
// makes it a lying trigger again (drag 2, still) with a small punch.
//
// SuitcaseItemsTracker: deals the orders when it starts: the named items (shuffled) get 1..k
// under the filler items (shuffled) k+1..n. A grab that would give an order above 40 renumbers
// every item to 1..n in the current stacking order.
#include <string>
#include <vector>

#include "Codes/Levels/L032/Container/DriveToAirportContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L032::Container::Interaction {

class SuitcaseItemsTracker;

class WindowButtonInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                 public DriveToAirportContainerUser {
public:
    ENGINE_TYPE_NAME(WindowButtonInteractable)
    engine::Ref<engine::GameObject> button;
    engine::Vector3 releasedPosition{0, 0, 0};
    engine::Vector3 pressedPosition{0.106f, 0.1f, 0};
    bool isPressed = false;

    bool IsPressed() const { return isPressed; }
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnInitialize() override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Release();
};

class SuitcaseItemInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                 public DriveToAirportContainerUser {
public:
    ENGINE_TYPE_NAME(SuitcaseItemInteractable)
    static constexpr float kDepthPerOrder = -0.000001f;
    EItemType itemType = EItemType::Normal;
    bool isPicked = false;
    std::string baseName;
    engine::Ref<engine::Collider2D> itemCollider;
    engine::Ref<engine::Rigidbody2D> itemRigidbody;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // The word on the item (a stand-in picture is one flat colour): drawn at the item's own
    // sorting order, so an item lying over it covers it as it covers the picture.
    engine::Ref<engine::Renderer> nameRenderer;
    engine::Ref<SuitcaseItemsTracker> tracker;

    void Awake() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    EItemType GetItemType() const { return itemType; }
    int GetSortingOrder() const;
    void SetSortingOrder(int order);
    void SetTracker(SuitcaseItemsTracker* t) { tracker = t; }
    void BeReleased();

private:
    void UpdateDepth(int order);
    void UpdateOrderName(int order);
};

class SuitcaseItemsTracker : public engine::Component {
public:
    ENGINE_TYPE_NAME(SuitcaseItemsTracker)
    static constexpr int kMaxSortingOrder = 40;
    int highestSortingOrder = 0;
    std::vector<engine::Ref<SuitcaseItemInteractable>> items;

    void Start() override;
    int GetHighestOrder() const { return highestSortingOrder; }
    void SetHighestOrder(int order);

private:
    void RepackSortingOrders();
};

}  // namespace Codes::Levels::L032::Container::Interaction
