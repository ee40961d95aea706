#pragma once
// The photo board of the wait for Julia: it hangs on the wall until the ambulance shakes the house,
// falls onto the desk (PhotoBoardOnWallController: Shake -> 1 s -> Dropped -> the 3 s fall ->
// OnDesk), and lies there (PhotoBoardInteractable, invisible until it lands) until a touch with an
// empty hand opens its close-up (HandState PhotoBoard).
//
// In the close-up a second hand (PhotoBoardHandController) reaches down on a press, takes hold of
// the loose keepsake under its fingertip by a hinge added at run time, drags it under 2D physics
// and lets it go on the release (a keepsake takes touches only while the close-up is open). Each
// keepsake (PhotoBoardItemInteractable) has one place (PhotoBoardItemSlot); let go nearer than 1
// unit to it and turned less than 3 degrees off upright, it slides in and stays. The tracker
// (PhotoBoardItemsTracker) keeps the loose keepsakes and their drawing order (a touched keepsake
// comes to the front; past order 40 all are renumbered from 1).
// When the last keepsake has arrived the board is Repaired and the hand back in the room.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L097::Gameplay {

class PhotoBoardItemsTracker;

class PhotoBoardItemInteractable : public Common::Kit::LevelInteractable<Container::WaitJuliaVisitContainer> {
public:
    ENGINE_TYPE_NAME(PhotoBoardItemInteractable)
    enum class EItemState { Free = 0, Picked = 1, InSlot = 2 };
    static constexpr float kPickPunchMinX = 0.97f;
    static constexpr float kMoveToSlot = 0.3f;

    // Scene data.
    EPhotoBoardItem itemType = EPhotoBoardItem::MovieTicket;
    // Run time.
    EItemState currentState = EItemState::Free;
    float depthPerOrder = -0.000001f;
    engine::Ref<engine::Collider2D> itemCollider;
    engine::Ref<engine::Rigidbody2D> itemBody;
    engine::Ref<engine::SpriteRenderer> itemRenderer;
    engine::Ref<PhotoBoardItemsTracker> tracker;

    void Awake() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void BeReleased();
    void MoveToSlot(engine::Transform& slot);
    void SetSortingOrder(int order);
    int GetSortingOrder() const;
    EPhotoBoardItem GetItemType() const { return itemType; }
    bool IsFree() const { return currentState == EItemState::Free; }
    void SetTracker(PhotoBoardItemsTracker* value) { tracker = value; }

    void BringToFront();
    void ApplyDepthFromOrder();
    void RefreshObjectName();
    void ResetScale();
    void OnArrivedInSlot();
};

class PhotoBoardItemSlot : public engine::Component {
public:
    ENGINE_TYPE_NAME(PhotoBoardItemSlot)
    static constexpr float kSnapDistance = 1.0f, kSnapAngle = 3.0f, kOutlineFade = 0.3f;

    // Scene data.
    EPhotoBoardItem itemType = EPhotoBoardItem::MovieTicket;
    // Run time.
    engine::Ref<PhotoBoardItemInteractable> targetItem;
    std::vector<engine::Ref<PhotoBoardItemInteractable>> currentItems;
    bool isDistanceValid = false;
    bool isRotationValid = false;
    engine::Ref<PhotoBoardItemsTracker> tracker;
    engine::Ref<engine::SpriteRenderer> slotRenderer;

    void Start() override;
    void Update() override { CheckTargetItem(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnItemEnter(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { OnItemExit(other); }
    void OnItemEnter(engine::Collider2D& other);
    void OnItemExit(engine::Collider2D& other);
    void CheckTargetItem();
};

class PhotoBoardItemsTracker : public engine::Component {
public:
    ENGINE_TYPE_NAME(PhotoBoardItemsTracker)

    int highestSortingOrder = 0;
    std::vector<engine::Ref<PhotoBoardItemInteractable>> itemList;
    int sortingOrderLimit = 40;

    void Start() override;
    bool IsListEmpty() const { return itemList.empty(); }
    int GetHighestOrder() const { return highestSortingOrder; }
    void SetHighestOrder(int order);
    void RemoveItemFromList(PhotoBoardItemInteractable* item);
    void NormaliseSortingOrders();
};

class PhotoBoardHandController : public Common::Characters::Base::AbstractHandMainActorController,
                                 public Container::WaitJuliaVisitContainerUser {
public:
    ENGINE_TYPE_NAME(PhotoBoardHandController)
    static constexpr float kReach = 0.2f, kQuitMargin = 0.1f;

    // Scene data.
    engine::Ref<engine::Transform> hand;
    engine::Vector3 handPickRotation{0, 0, 0};
    MorvLib::Types::MinMaxFloat armRotateRange{-10.0f, 10.0f};
    // How far a held keepsake may turn against the hand (degrees, about its angle when taken).
    engine::JointAngleLimits2D holdJointLimits{0.0f, 0.0f};
    // Run time.
    engine::Ref<engine::Rigidbody2D> handBody;
    engine::Vector3 startLocalPosition{0, 0, 0};
    engine::Ref<PhotoBoardItemInteractable> heldItem;
    engine::Ref<engine::HingeJoint2D> holdJoint;

    void PerformInteraction(bool pressed) override;
    void Update() override;
    void OnFrame();
    void OnItemPicked(PhotoBoardItemInteractable* item);
    void OnHandStateChanged(EHandState state);
    void EnableInput();
    void TiltArm();
    void CheckQuitBoard();
    void TryPickAfterReach();
    void AttachHeldItem();
    void ReleaseHeldItem();
    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void SwitchInput(bool on);
    bool inputOn_ = false;
};

class PhotoBoardOnWallController : public Container::WaitJuliaVisitViewController {
public:
    ENGINE_TYPE_NAME(PhotoBoardOnWallController)
    static constexpr float kShakeToDropped = 1.0f;

    // Scene data.
    engine::Ref<engine::Transform> photoBoardPivot;
    float photoBoardTargetY = 0.0f;
    engine::Vector3 photoBoardTargetRotation{0, 0, 0};

    void Start() override;
    void OnConditionChanged(EPhotoBoardCondition condition);
    void SendDropped();
    void SendOnDesk();
};

class PhotoBoardInteractable : public Common::Kit::LevelInteractable<Container::WaitJuliaVisitContainer> {
public:
    ENGINE_TYPE_NAME(PhotoBoardInteractable)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> photoBoardRenderer;
    std::shared_ptr<engine::Sprite> photoBoardRepairedSprite;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnConditionChanged(EPhotoBoardCondition condition);
};

}  // namespace Codes::Levels::L097::Gameplay
