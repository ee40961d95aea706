#pragma once
// The hook of the fishing level and what it catches.
//
// FishHookController: its trigger catches every object that carries a BaseHookableItem (on the
// collider's object or its nearest parent) while no pull is under way: the item's OnHook runs and
// the item is listed (once per catch: an item that leaves and comes back is listed twice). When
// the rod's pull-up reaches the top every listed item goes to the other side (hookOnRightSide)
// and is thrown itemLeaveHookDelay later (a timer tied to the hook); then the list is cleared.
// Items destroyed while listed (the spawner kills what swings past its bounds) are dropped
// before the hook acts, so nothing dead is moved or thrown. The hook's tip joint is how a
// tentacle holds it.
//
// BaseHookableItem: the other side (a child of the anchor at its origin, a random turn, its hinge
// off, kinematic, "_StencilRef" 2 on its own material, layer 31) and the throw (a root again,
// dynamic with gravity 10, up and to the right at 27 to 63 degrees, 40 to 60 units a second).
// HookableRubbish drifts at its drawn speed and spin until hooked, then hangs from the hook by
// the point where it was touched. HookableTentacle (a piece of the tentacle) sways on its own,
// and when hooked grabs the hook instead: it is never moved to the other side nor thrown.
//
// TentacleController: on a grab it pulls the tentacle's root in to hidePosMark (read when the
// sequence is built), stays hidden, lets go of the hook (every piece un-hooked) and comes out
// again; a new grab restarts the sequence from where the root is.
#include <string>
#include <vector>

#include "Codes/Levels/L076/Container/FishingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L076::Container::ViewController {

class FishHookController;

class BaseHookableItem : public FishingViewController {
public:
    ENGINE_TYPE_NAME(BaseHookableItem)
    // The layer an item on the other side is drawn on.
    static constexpr int kOtherSideLayer = 31;

    // Run time.
    bool isHooked = false;
    engine::Ref<engine::HingeJoint2D> itemHingeJoint;
    engine::Ref<engine::Rigidbody2D> itemRigidbody;
    // Scene data.
    std::string stencilRefProperty = "_StencilRef";
    int otherSideStencilRef = 2;
    // Run time.
    engine::Ref<FishHookController> hookController;

    virtual void ThrowInToTheAir();
    virtual void OnItemStarted() {}
    virtual void OnItemCreated() {}
    virtual void ChangeToOtherSide(engine::Transform* parent);
    virtual void OnHook(FishHookController& hook) = 0;

    void Awake() override;
    void Start() override { OnItemStarted(); }

protected:
    BaseHookableItem() = default;
};

class HookableRubbish : public BaseHookableItem {
public:
    ENGINE_TYPE_NAME(HookableRubbish)

    // Scene data.
    float rubbishSpeedMinX = 1.0f;
    float rubbishSpeedMaxX = 2.0f;
    float rubbishAngularVelocityMinX = -20.0f;
    float rubbishAngularVelocityMaxX = 20.0f;
    // Run time.
    float driftSpeedX = 0.0f;
    float driftAngularVelocity = 0.0f;

    void InitializeRubbishSpeed(bool moveRight);
    void OnHook(FishHookController& hook) override;
    void Update() override;
};

class HookableTentacle : public BaseHookableItem {
public:
    ENGINE_TYPE_NAME(HookableTentacle)

    // Scene data.
    bool useRandomPhase = true;
    float motorIntensity = 10.0f;
    float motorInitialPhase = 0.0f;
    float motorFrequency = 10.0f;
    // Run time.
    float baseAngle = 0.0f;

    void ThrowInToTheAir() override {}
    void OnItemStarted() override;
    void ChangeToOtherSide(engine::Transform*) override {}
    void OnHook(FishHookController& hook) override;
    void UnHook();
    void FixedUpdate() override;
};

class FishHookController : public FishingViewController {
public:
    ENGINE_TYPE_NAME(FishHookController)

    // Scene data.
    engine::Ref<engine::Transform> hookOnRightSide;
    engine::Ref<engine::HingeJoint2D> hookTipHingeJoint;
    float itemLeaveHookDelay = 1.2f;
    // Run time.
    engine::Ref<engine::Collider2D> hookCollider;
    std::vector<engine::Ref<BaseHookableItem>> onHookItemList;

    void AttachHookTipJointTo(engine::Rigidbody2D* body);
    void DetachHookTipJoint();
    void OnHookTriggerEnter(engine::Collider2D* other);
    void OnMoveItemsToOtherSide();

    void Start() override;
};

class TentacleController : public FishingViewController {
public:
    ENGINE_TYPE_NAME(TentacleController)

    // Scene data.
    engine::Ref<engine::Transform> spawnPoint;
    std::vector<engine::Ref<engine::HingeJoint2D>> tentacleHingeJointChain;
    engine::Ref<engine::Transform> hidePosMark;
    float moveOutDuration = 1.0f;
    float moveInDuration = 1.0f;
    float hideDuration = 1.0f;
    // Run time.
    engine::Vector3 spawnPointStartPosition;
    engine::Sequence inAndOutSequence;

    void TentacleInAndOut();
    void ReleaseHook();

    void Start() override;
};

}  // namespace Codes::Levels::L076::Container::ViewController
