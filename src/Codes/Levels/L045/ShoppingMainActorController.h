#pragma once
// Adam with his shopping cart, the level's main actor. Free in a lane (CashierLane, SelfLane) he
// rolls left and right on the horizontal part of the move input (Walk forward, Reverse backward,
// the wheels spinning at wheelRotateSpeed unless the cart is blocked by a solid obstacle) and
// uses what his interactable actor finds (the shelf, the self-checkout counter). A lane-change
// trigger backs him out of his lane to moveOutX and rolls him into the other lane at
// laneMoveSpeed; the state becomes the new lane on arrival. At the shelf and the self-checkout he
// turns his head to the close-up and his input is off.
//
// The endings: CashierLaneOver rolls him to cashierCheckoutX (after 2 s, or at once straight from
// the self lane) and sends "End" on arrival; SelfCheckoutOver swaps the loose goods for bagged
// ones after 0.1 s, sends "End" at 1.1 s and rolls him 20 units to the right over 7 s. Entering
// CashierLane once the old man has left starts the cashier ending.
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L045/Container/ShoppingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L045 {

// Marks a lane-change trigger: the state Adam's cart is sent to when it enters it.
class AdamChangeLaneDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamChangeLaneDetector)
    Container::EAdamState adamState = Container::EAdamState::CashierLaneMoveOut;
    Container::EAdamState AdamState() const { return adamState; }
};

// Marks a solid obstacle that stops the cart's wheels.
class PhysicalColliderDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PhysicalColliderDetector)
};

class ShoppingMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                    public Container::ShoppingContainerUser {
public:
    ENGINE_TYPE_NAME(ShoppingMainActorController)
    enum class EMoveAnimState { Idle = 0, Walk = 1, WalkReverse = 2 };

    // Scene data.
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> wheelGroup;
    engine::Ref<engine::Transform> looseGoodies;
    engine::Ref<engine::Transform> baggedGoodies;
    engine::Ref<engine::ParticleSystem> cartPoofParticle;
    std::vector<engine::Ref<engine::Transform>> diamondsInCart;
    float headLookLeftY = 0;
    float moveOutX = 0;
    float cashierCheckoutX = 0;
    engine::Vector2 selfLanePosition;
    // Run time.
    bool isBlocked = false;
    float headDefaultY = 0;
    engine::Vector2 cashierLanePosition;
    engine::Vector3 wheelAngularVelocity;
    engine::Ref<engine::Collider2D> cartCollider;
    Container::EAdamState lastAdamState = Container::EAdamState::CashierLane;
    std::string idleAnim = "Idle";
    std::string walkAnim = "Walk";
    std::string reverseAnim = "Reverse";
    std::string cartSkin = "Adam_Teen_ShoppingCart";
    std::string turnHeadSkin = "Adam_Teen_ShoppingCart_TurnHead";
    float laneMoveSpeed = 4;
    engine::Vector3 wheelRotateSpeed{0, 0, -300};
    engine::ReactiveProperty<EMoveAnimState> moveAnimState{EMoveAnimState::Idle};

    void PerformMove(engine::Vector2 direction) override;
    void Update() override;

protected:
    void InitActor() override;

private:
    void OnAdamStateChanged(Container::EAdamState state);
    // Each of Adam's states' entry.
    void EnterLaneMoveOut(Container::EAdamState state);
    void EnterCloseUp();
    void EnterSelfCheckoutOver();
    void EnterCashierLaneOver();
    void EnterLane(Container::EAdamState state);
    void OnDiamondStateChanged(Container::EDiamondState state);
    void OnMoveAnimStateChanged(EMoveAnimState state);
    void UpdateMoveAnimState();
    void RotateWheels();
    void OnLaneMoveOutComplete(Container::EAdamState state);
    void OnLaneReached(bool reachedSelfLane);
    void Play(const std::string& clip);
    void Skin(const std::string& skin);
    void RollTo(float x, float duration, float delay, std::function<void()> onStart, std::function<void()> onArrive);
};

}  // namespace Codes::Levels::L045
