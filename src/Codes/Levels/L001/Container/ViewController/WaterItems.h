#pragma once
// The water under the bridge: its trigger marker, the drift of floating things, the catchable
// things (Adam after a fall, the cop a sunken boat leaves) and the fisherman's fork, which
// strikes one catchable at a time, throws it out of the water and rides along with it before it
// swings back.
#include "Codes/Levels/L001/Container/BirthContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L001::Container::ViewController {

// Marks the water's trigger area.
class WaterTriggerDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(WaterTriggerDetector)
};

// In every physics step its object stays inside the water, while the component is enabled,
// inWaterExtraForce is added to the body (contacts arrive while it is disabled too).
class FloatItemInWater : public BirthViewController, public engine::ContactsWhileDisabled {
public:
    ENGINE_TYPE_NAME(FloatItemInWater)
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Vector2 inWaterExtraForce{-10, 100};

    void OnTriggerStay2D(engine::Collider2D& other) override;
};

class CatchableItemInWater : public BirthViewController {
public:
    ENGINE_TYPE_NAME(CatchableItemInWater)
    // Called by the fisherman when the fork reaches the item; nothing here.
    virtual void ThrowAway() {}
};

// Sends TellQueueChangeAdamStateCommand(ThrownUp), then logs "Throw Adam".
class CatchableAdamInWater : public CatchableItemInWater {
public:
    ENGINE_TYPE_NAME(CatchableAdamInWater)
    void ThrowAway() override;
};

// Thrown out of the picture: no more physics or collider; its local y rises to 30 in 2 s.
class CatchableCopInWater : public CatchableItemInWater {
public:
    ENGINE_TYPE_NAME(CatchableCopInWater)
    engine::Ref<engine::Rigidbody2D> copRigidbody;
    engine::Ref<engine::Collider2D> copCollider;

    void Start() override;
    void ThrowAway() override;
};

class FishermanBubbleController : public engine::Component {
public:
    ENGINE_TYPE_NAME(FishermanBubbleController)
    // Scene data.
    engine::Ref<engine::Collider2D> catchTrigger;
    engine::Ref<engine::Transform> forkSlot;
    float forkReleaseHeight = 0.0f;
    // State.
    bool isForkFollowingItem = false;
    engine::Ref<CatchableItemInWater> heldItem;
    engine::Vector3 forkStartPosition;

    void Start() override;
    void Update() override;
    void OnCatchTriggerEntered(engine::Collider2D& other);

private:
    void OnForkReachedItem();
    void OnForkReturned();
};

}  // namespace Codes::Levels::L001::Container::ViewController
