#pragma once
// The desk of the studio: the props Adam's shakes push about, the gravity areas past the desk's
// edge and the trash can that counts what falls into it.
//
// ShakePropController: frozen (not simulated) until "Interaction"; each shake pushes the prop
// along the shake (an impulse drawn from forceMagnitude, times intoDeskMultiplier when the shake
// points more left than up or down, turned by up to degreeVariance), and each time Adam dozes off
// (Sleeping, ForcedSleeping; the value current at subscription skipped) a push of majorMultiplier
// times that at a random angle. Once in a gravity area it is pushed no more.
// GravityTrigger: a prop entering gets gravity scale grav, a free rotation and a spin of torque.
// TrashCanController: every prop entering scoreTrigger counts; the scoreForAchievement-th entry
// unlocks "L091_A1".
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L091/AdamInStudioMainActorController.h"
#include "Codes/Levels/L091/Container/WaitInStudioContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Codes::Levels::L091::Container::ViewController {

class ShakePropController : public WaitInStudioViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(ShakePropController)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> rb2d;
    MinMaxFloat degreeVariance{0.0f, 0.0f};
    MinMaxFloat forceMagnitude{0.0f, 0.0f};
    float majorMultiplier = 3.0f;
    float intoDeskMultiplier = 1.4f;
    bool disableShake = false;

    void Start() override;
    void OnInteractionEnter() override;
    void OnShake(const Event::NotifyShakeArgs& e);
    void OnAdamStateChanged(EAdamState adamState);
    void DisableShake() { disableShake = true; }
    // The impulse of a shake along `direction` with magnitude m.
    engine::Vector2 GetShakeForce(engine::Vector2 direction, float m) const;
    void ShakeMajor();
};

class GravityTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(GravityTrigger)

    float grav = 1.0f;
    float torque = 1.0f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class TrashCanController : public WaitInStudioViewController {
public:
    ENGINE_TYPE_NAME(TrashCanController)

    engine::Ref<engine::Collider2D> scoreTrigger;
    int scoreForAchievement = 4;
    int score = 0;

    void Start() override;
    static bool IsShakeProp(engine::Collider2D* other);
    void AddScore();
};

}  // namespace Codes::Levels::L091::Container::ViewController
