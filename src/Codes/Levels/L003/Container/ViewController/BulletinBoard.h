#pragma once
// The bulletin board of the bus-stop level.
//
// On the street: touching the board (InteractableBulletinBoard) walks Adam to it (dropping the
// bag first), keeps the bus from taking him meanwhile, and on arrival switches to the board
// view and its close-up camera. Every flyer pinned in the close-up is copied, small, onto the
// street board (BusStopController, through BulletinBoardPositionConverter's corner map) or onto
// the pug. Each printed flyer of the board (InitialFlyerController) counts itself covered once
// when a pinned flyer's cover area reaches its centre.
//
// In the close-up (BulletinBoardController): with a flyer in Adam's hands the player moves the
// hand group over the board and presses interact; a pin over no valid spot shakes the hand,
// else the other hand places and pins the flyer, the hands withdraw and the view closes.
// Empty-handed, the press only closes the view. Hand states:
//
//   (view opens)     Adam holds a flyer                   HoldingFlyer
//   (view opens)     Adam holds no flyer                  EmptyHanded
//   HoldingFlyer     press, valid spot, no shake running  PlacingFlyer
//   HoldingFlyer     press, no valid spot                 HoldingFlyer, shaking
//   PlacingFlyer     other hand at otherHandPlacePos      AffixingFlyer
//   AffixingFlyer    other hand at affixPos               WithdrawingHand (flyer pinned)
//   WithdrawingHand  main hand at withdrawPos             view closes
//   EmptyHanded      press                                view closes
//
// Five covered flyers unlock "L003_A0"; a flyer pinned on the pug's spot unlocks "L003_A1".
#include <memory>
#include <vector>

#include "Codes/Levels/Common/CinemachineExtension/LockCinemachineCamera.h"
#include "Codes/Levels/L003/Container/ViewController/FlyerControllers.h"
#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L003::Container::ViewController {

class InteractableBulletinBoard : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                  public WaitInBusStopContainerUser {
public:
    ENGINE_TYPE_NAME(InteractableBulletinBoard)

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnArrivedAtBoard();
};

// Maps a position on the close-up board to the street board by the boards' corner marks.
class BulletinBoardPositionConverter : public engine::Component {
public:
    ENGINE_TYPE_NAME(BulletinBoardPositionConverter)

    engine::Ref<engine::Transform> zoomedOutBottomLeft;
    engine::Ref<engine::Transform> zoomedOutTopRight;
    engine::Ref<engine::Transform> zoomedInBottomLeft;
    engine::Ref<engine::Transform> zoomedInTopRight;
    float xScaler = 1.0f;
    float yScaler = 1.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;

    // Reads the corners and computes the map; an axis whose close-up corners coincide cannot be
    // mapped: an error names it and that axis keeps the identity.
    void Start() override;
    engine::Vector2 ConvertToZoomedOutPos(const engine::Vector2& zoomedInPosition) const;

private:
    engine::Vector3 outBottomLeft_, outTopRight_, inBottomLeft_, inTopRight_;
};

class BusStopController : public WaitInBusStopViewController {
public:
    ENGINE_TYPE_NAME(BusStopController)

    engine::Ref<BulletinBoardPositionConverter> converter;
    std::shared_ptr<engine::Prefab> flyerSource;
    engine::Ref<engine::Transform> pug;
    // The template's sprite renderer, fetched at start: a hidden instance of the template kept
    // under this object, whose order is raised by one before each copy, so every copy takes the
    // template's order and draws above the earlier ones.
    engine::Ref<engine::SpriteRenderer> flyerSourceRenderer;

    void Start() override;
    void OnPlaceFlyer(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyPlaceFlyerArgs& args);
    // The street copies made so far, in order.
    const std::vector<engine::Ref<engine::GameObject>>& copies() const { return copies_; }

private:
    std::vector<engine::Ref<engine::GameObject>> copies_;
};

class InitialFlyerController : public WaitInBusStopViewController {
public:
    ENGINE_TYPE_NAME(InitialFlyerController)

    engine::Ref<engine::CircleCollider2D> centerCollider;
    bool covered = false;

    void Start() override;
    void Cover();
};

class BulletinBoardController : public WaitInBusStopViewController, public Modules::InputSystem::Actor::Base::IInputMoveActor {
public:
    ENGINE_TYPE_NAME(BulletinBoardController)

    // Scene data.
    std::shared_ptr<engine::Prefab> flyerSource;
    engine::Ref<engine::Transform> handGroup;
    engine::Ref<engine::Transform> mainHand;
    engine::Ref<engine::Transform> otherHand;
    engine::Ref<engine::Transform> bulletinBoard;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    engine::Ref<Modules::InputSystem::GameInput> gameInput;
    engine::Ref<engine::Transform> emptyHandedBasePos;
    engine::Ref<Common::CinemachineExtension::LockCinemachineCamera> camLock;
    MorvLib::Types::MinMaxFloat xBounds;
    MorvLib::Types::MinMaxFloat yBounds;
    float panSpeed = 0.0f;
    engine::Vector3 flyerSpawnPos;
    engine::Vector3 otherHandPlacePos;
    float placeTime = 2.0f;
    engine::Vector3 affixPos;
    float affixTime = 1.0f;
    engine::Vector3 withdrawPos;
    float withdrawTime = 1.5f;
    float timeBetweenShakes = 0.025f;
    int shakeCount = 20;
    float shakeIntensity = 0.2f;
    float flyerSwingTime = 2.0f;
    float flyerSwingIntensity = 10.0f;
    float flyerSwingIntensityDecay = 5.0f;
    float otherHandSwingTime = 1.0f;
    float otherHandSwingIntensity = 7.0f;
    int numSwings = 2;
    float emptyHandMoveMag = 2.0f;
    int numFlyersToCover = 5;

    // State.
    EBulletinHandState handState = EBulletinHandState::EmptyHanded;
    engine::Vector2 moveVec;
    int curLayer = 0;
    float shakeTimer = 0.0f;
    int shakesLeft = 0;
    float swingTimer = 0.0f;
    int numFlyersCovered = 0;
    engine::Ref<engine::GameObject> heldFlyer;
    engine::Ref<AdamFlyerController> heldFlyerController;
    engine::Ref<engine::SpriteRenderer> heldFlyerRenderer;
    engine::Vector3 handGroupStartPosition;
    engine::Vector3 mainHandStartPosition;
    engine::Vector3 otherHandStartPosition;
    engine::Vector3 otherHandReturnPosition;

    void Start() override;
    void OnPerformMove(engine::Vector2 direction) override { moveVec = direction; }
    void OnCancelMove(engine::Vector2 direction) override { moveVec = direction; }

    void OnViewStateChanged(EViewState state);
    void Reset();
    void TryPlaceFlyer();
    void OnOtherHandPlaced();
    void OnFlyerAffixed();
    void OnHandWithdrawn();
    void ApplyFlyerLayer();
    void CloseBulletinBoard();
    void RaiseRendererOrders();
    void OnInteractOnBulletin(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyInteractOnBulletinArgs& args);
    void OnCoverFlyer(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyCoverFlyerArgs& args);
    void OnFrameUpdate(float deltaTime);
    void UpdateHandMovement(float deltaTime);
    void UpdateShake(float deltaTime);
    void UpdateFlyerSwing(float deltaTime);
    void UpdateOtherHandSwing();
    // The swing's progress p of the last frame step (1 once the swing has run out).
    float swingProgress() const { return swingProgress_; }

private:
    // The flyer's resting place in the hand group: flyerSpawnPos less this component's local position.
    engine::Vector3 FlyerRestPosition() const;
    bool IsBoardView();
    float swingProgress_ = 1.0f;
};

}  // namespace Codes::Levels::L003::Container::ViewController
