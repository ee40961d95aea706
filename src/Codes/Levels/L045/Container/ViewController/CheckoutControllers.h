#pragma once
// The self-checkout of the supermarket checkout: the counter Adam uses from the self lane
// (SelfCounterInteractable, whose light blinks red while the checkout needs help), the item
// feeder that puts the items on the counter in turn and passes the player's input to the one
// there (ItemMovementSubActorController), the items (ItemUnitController) with their speed-line
// trails (RotateSpeedLineControl), the bag (BagController), the terminal's screen with its rows
// (ScreenController, ItemOnScreen) and the cashier who walks over to help
// (CashierFullBodyController).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L045/Container/ShoppingContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/routine/Routine.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L045::Container::ViewController {

// The price as the screen writes it: the float's shortest form, no currency, no fixed decimals
// (2.5 reads "2.5", 3 reads "3").
std::string PriceText(float price);
// Where the diamond joins a list of `count` items: the middle, rounded down.
int DiamondInsertIndex(int count);

class SelfCounterInteractable : public ShoppingInteractable {
public:
    ENGINE_TYPE_NAME(SelfCounterInteractable)
    engine::Ref<engine::SpriteRenderer> lightRenderer;
    std::shared_ptr<engine::Sprite> redLightSprite;
    std::shared_ptr<engine::Sprite> defaultLightSprite;
    float blinkTimer = 0;
    void OnInitialize() override;
    void Update() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnSelfCheckoutStateChanged(ESelfCheckoutState state);
};

// One speed-line arc, drawn by its line renderer from the points sampled at its start and shrunk
// away point by point (about trailStayTime in all).
class RotateSpeedLineControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(RotateSpeedLineControl)
    engine::Ref<engine::Transform> linePivot;
    engine::Ref<engine::Transform> lineMark;
    MorvLib::Types::MinMaxFloat rotateRange{-100, 60};
    int segmentCount = 20;
    float trailStayTime = 0.1f;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Vector3> trailPoints;
    // The run in progress (a routine stepped once a frame, stopped with the component).
    engine::RoutineHandle trailRoutine;

    void Start() override;
    // Stops a running trail and starts it again in the given direction.
    void RenderTrailAnimation(bool isReversed);
    bool IsRunning() const { return trailRoutine.IsRunning(); }

private:
    engine::Routine TrailRoutine(bool isReversed);
    void Draw(int step, bool isReversed);
};

class ItemUnitController : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(ItemUnitController)
    enum class EItemType { Default = 0, CoveredBarcode = 1, DynamicBarcode = 2, Diamond = 3 };
    enum class ELockShadowType { Free = 0, LockToDefaultY = 1, LockToFinishY = 2 };

    // Scene data.
    engine::Ref<engine::Transform> item;
    engine::Ref<engine::Transform> itemFlip;
    engine::Ref<engine::Transform> itemShadow;
    engine::Ref<engine::Transform> itemFlipShadow;
    engine::Ref<engine::SpriteRenderer> itemSpriteRenderer;
    engine::Ref<engine::Transform> barcodeMark;
    std::vector<engine::Ref<RotateSpeedLineControl>> speedLines;
    engine::Ref<engine::deform::Stretch> itemStretch;
    engine::Ref<engine::deform::Stretch> itemFlipStretch;
    engine::Ref<Common::Characters::Mover::AbstractMoverController> mover;
    std::shared_ptr<engine::Sprite> itemSprite;
    float itemPrice = 0;
    float scanProbability = 0.5f;
    bool forceDoubleScan = false;
    float rotateDuration = 0.1f;
    float itemThrowHeight = 1;
    float itemStretchAmount = -0.06f;
    float itemStretchDuration = 0.1f;
    float showLocalPosX = -9.12f;
    float showLocalPosY = 1.75f;
    float showLocalPosMiddleY = 3;
    float showDuration = 1;
    float showToMaxHeightPercentage = 0.6f;
    float endLocalPosX = 2;
    float endLocalPosY = -5;
    float endLocalPosMiddleY = 5;
    float endDuration = 1;
    float endToMaxHeightPercentage = 0.4f;
    EItemType itemType = EItemType::Default;
    engine::Ref<engine::Transform> coverItem;
    int flipCountToUncover = 4;
    float flipMaxDuration = 0.5f;
    engine::Ref<engine::Transform> barcode;
    std::vector<engine::Ref<engine::Transform>> barcodeSlotList;
    std::vector<engine::Ref<engine::Transform>> barcodeSlotMarkList;
    // Own.
    bool isBarcodeVisible = true;
    float itemBaseY = 0, itemFlipBaseY = 0;
    int scanCount = 0;
    bool isLocked = true;
    engine::Ref<engine::Collider2D> itemCollider;
    engine::Ref<engine::Rigidbody2D> itemRigidbody;
    ELockShadowType lockShadowType = ELockShadowType::LockToDefaultY;
    int bagSortingOrder = 1;
    bool isFlipWindowOpen = false;
    float flipWindowTime = 0;
    int flipCount = 0;
    int barcodeSlotIndex = 0;

    void Start() override;
    void Update() override;
    void ShowOnCounter(std::function<void()> onComplete);
    void Move(engine::Vector2 direction);
    void Flip(bool toBackSide);
    void ThrowInToBag();
    // The scanner met the barcode mark.
    void OnBarcodeTriggerEnter(engine::Collider2D* other);
    void OnItemTriggerEnter(engine::Collider2D* other);

private:
    void RegisterScan();
    void ShowSide(bool back);
    void UncoverBarcode();
    void ShakeCover();
    void MoveBarcode();
    void Land();
    void SetPhysics(bool on);
    std::function<void()> onComplete_;
    engine::Tween itemStretchTween;
    engine::Tween itemFlipStretchTween;
};

// The feeder: a hand-type actor of its own input (on from the level's start) that moves nothing
// itself; it shows the items in turn and passes move and interaction to the item on the counter.
class ItemMovementSubActorController : public Common::Characters::Base::AbstractHandMainActorController, public ShoppingContainerUser {
public:
    ENGINE_TYPE_NAME(ItemMovementSubActorController)
    std::vector<engine::Ref<ItemUnitController>> itemList;
    engine::Ref<ItemUnitController> diamondItem;
    engine::Ref<ItemUnitController> currentItem;
    int currentIndex = 0;

    ItemMovementSubActorController() { isSetMainActor = false; }
    void PerformInteraction(bool isPressed) override;
    void PerformMove(engine::Vector2 direction) override;

protected:
    void InitActor() override;

private:
    void OnEnterSelfCheckout();
    void OnShowNextItem();
    void SetCurrentItem();
};

class BagController : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(BagController)
    engine::Ref<engine::Animator> bagAnimator;
    engine::Ref<BagTriggerDetector> bagTrigger;
    std::string waitForItemTrigger = "WaitForItem";
    std::string withItemTrigger = "WithItem";
    void Start() override;

private:
    void OnSelfCheckoutStateChanged(ESelfCheckoutState state);
    void OnShowDropBagAnimation();
    void SetTrigger(const std::string& name);
};

class ItemOnScreen : public engine::Component {
public:
    ENGINE_TYPE_NAME(ItemOnScreen)
    engine::Ref<engine::SpriteRenderer> itemSpriteRenderer;
    engine::Ref<engine::WorldText> itemPrice;
    void InitializeItem(const std::shared_ptr<engine::Sprite>& sprite, float price);
};

class ScreenController : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(ScreenController)
    std::shared_ptr<engine::Prefab> itemPrefab;  // a row with an ItemOnScreen
    engine::Ref<engine::Transform> needAssistantPanel;
    engine::Ref<engine::Transform> staffHand;
    std::vector<engine::Ref<ItemOnScreen>> items;
    float itemHeight = 0.5f;
    engine::Vector3 itemStartLocalPos;
    engine::Vector3 staffHandTargetPos;
    engine::Vector3 staffHandHomePos;
    int lastScanCount = 0;

    void Start() override;
    void RemoveTopItems(int n);

private:
    void OnAddScannedItem(const Event::NotifyAddScannedItemEventArgs& e);
    void LayoutItems();
    void OnSelfCheckoutStateChanged(ESelfCheckoutState state);
    void OnCashierScanCard(const Event::NotifyCashierScanCardArgs& e);
    void ShowNeedAssistantPanel();
    void HideNeedAssistantPanel();
    void PlayStaffHandScan();
    void RemoveExtraScans();
    void FinishStaffHandScan();
};

class CashierFullBodyController : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(CashierFullBodyController)
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Vector3 helpPosition;
    engine::Vector3 startLocalPosition;
    engine::Ref<engine::Renderer> bodyRenderer;
    std::string idleAnim = "Idle";
    std::string idleBackAnim = "Idle_Back";
    std::string walkAnim = "Walk";
    std::string walkBackAnim = "Walk_Back";
    std::string frontSkin = "CashierFull";
    std::string backSkin = "CashierFull_Back";

    void Start() override;

private:
    void OnCashierComeHelp(const Event::NotifyCashierComeHelpArgs& e);
    void OnCashierScanCard(const Event::NotifyCashierScanCardArgs& e);
    void ComeToHelp();
    void ReturnToPlace();
    void Look(const std::string* skin, const std::string& clip);
};

}  // namespace Codes::Levels::L045::Container::ViewController
