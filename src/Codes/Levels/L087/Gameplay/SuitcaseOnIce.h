#pragma once
// The suitcase on the ice and the snowman in its way.
// - SuitcaseDetector marks the suitcase's collider: the ice field and the snowman know the
//   suitcase by it.
// - ForceFieldOnIceController, a trigger over the ice: the suitcase entering sends
//   ChangeSuitcaseStateCommand(OnIce), leaving sends NotOnIce; other colliders are ignored.
// - SuitcaseForceController, on the suitcase: each frame (ApplyIcePush) off the ice its body gets
//   its start drag back; on the ice, once slower than suitcaseMinVelocity, it is pushed towards
//   its own left by pushingForce x dt and loses its drag; faster, nothing changes.
// - HitSnowman: the first three times the suitcase enters its trigger it plays animatorNames at
//   2, 1 and 0; later hits do nothing.
#include <string>
#include <vector>

#include "Codes/Levels/L087/Container/WaitingForBusContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L087::Gameplay {

class SuitcaseDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(SuitcaseDetector)
};

class ForceFieldOnIceController : public Container::WaitingForBusViewController {
public:
    ENGINE_TYPE_NAME(ForceFieldOnIceController)
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

class SuitcaseForceController : public Container::WaitingForBusViewController {
public:
    ENGINE_TYPE_NAME(SuitcaseForceController)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> rb2d;
    float pushingForce = 0.0f;
    float suitcaseMinVelocity = 0.0f;

    void Start() override;
    // The handlers (public for tests).
    void OnSuitcaseStateChanged(ESuitCaseState state);
    // Each frame (not each physics step): ApplyIcePush with the frame time.
    void OnEveryFrame();
    void ApplyIcePush(float deltaTime);

    bool IsOnIce() const { return onIce_; }
    float StartDrag() const { return startDrag_; }

private:
    bool onIce_ = false;
    float startDrag_ = 0.0f;
};

class HitSnowman : public engine::Component {
public:
    ENGINE_TYPE_NAME(HitSnowman)
    static constexpr int kHits = 3;

    // Scene data.
    engine::Ref<engine::Animator> hitEffectAnimator;
    std::vector<std::string> animatorNames;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    int HitsLeft() const { return hitsLeft_; }

private:
    int hitsLeft_ = kHits;
};

}  // namespace Codes::Levels::L087::Gameplay
