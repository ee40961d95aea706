#pragma once
// The water of the bath: the faucet, the water's hits and the frozen mask.
//
// FaucetController: works only while the flow is in "Interaction". In split mode the held up or
// down key of its own input component turns the handle (up wins when both are held) at
// degreeOffsetUnit degrees a second, clamped to -90..90; 0 is closed. The strength |a / 90|
// sets the water (start speed 15f + 2, 100f^2 + 15 particles a second; below 0.2 the water stops),
// the wrist follows the handle across wristRotationRange, and while the water runs the model's
// temperature steps by 0.5 a second towards the target Min + (Max - Min)(a + 90) / 180 (at the
// target it keeps stepping down and up around it), in split mode or not. Vapour rises while the
// water runs at 0.6 x Max or more.
//
// Angles: the handle's angle is read as a signed angle (-180..180) from its local rotation
// (from its world rotation once, at start) and written as its world rotation; a negative angle
// is written as 360 - ((-a) mod 360).
//
// WaterParticleTrigger: on the water's particle object; every collider the water hits in a frame
// is reported once: to the current main actor, whatever was hit, and to the toy hit, if any.
//
// FrozenController: fades the frozen mask over Adam in (frozen) or out over a second; each time
// he freezes, "L020_A1" is unlocked (asked again each time).
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L020/Container/WaitInBathContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L020::Container::ViewController {

class FaucetController : public WaitInBathViewController,
                         public Modules::InputSystem::Actor::Base::IInputPressUpActor,
                         public Modules::InputSystem::Actor::Base::IInputPressDownActor,
                         public FlowMachine::IOnInteractionEnter,
                         public FlowMachine::IOnInteractionExit {
public:
    ENGINE_TYPE_NAME(FaucetController)
    using MinMaxFloat = MorvLib::Types::MinMaxFloat;

    // Scene data.
    engine::Ref<engine::Transform> faucetHandler;
    engine::Ref<engine::Transform> handWrist;
    engine::Ref<engine::ParticleSystem> waterParticleSystem;
    engine::Ref<engine::ParticleSystem> vaporParticleSystem;
    engine::Ref<Modules::InputSystem::GameInput> faucetInputController;
    float degreeOffsetUnit = 100.0f;
    MinMaxFloat wristRotationRange{30.0f, 150.0f};
    float currentTemperature = 0.0f;

    // Run-time state.
    bool isWaterFlowing = false;
    bool isInInteraction = false;
    engine::ReactiveProperty<bool> isVaporOff{true};
    MinMaxFloat handleAngleRange{-90.0f, 90.0f};

    void OnInteractionEnter() override { isInInteraction = true; }
    void OnInteractionExit() override { isInInteraction = false; }
    // The faucet reads the held keys each frame instead.
    void OnStartPerformUp(bool) override {}
    void OnStartPerformDown(bool) override {}

    // An engine angle (degrees) as a signed angle in -180..180.
    static float SignedAngle(float degrees);
    // A signed angle as it is written: a negative one brought into 0..360.
    static float WrittenAngle(float degrees);
    // The handle's signed local angle.
    float HandleAngle() const;

    void SetWaterFlow(float strength);
    void UpdateWrist();
    // +1 up, -1 down.
    void TurnHandle(int direction, float dt);
    void HandleFaucetInput(float dt);
    void UpdateTemperature(float dt);
    // The temperature the water drifts to at the handle's angle now.
    float TargetTemperature();

    void Start() override;
    void Update() override;

private:
    void OnVaporOffChanged(bool off);
};

class WaterParticleTrigger : public WaitInBathViewController, public engine::ParticleCollisionReceiver {
public:
    ENGINE_TYPE_NAME(WaterParticleTrigger)
    void OnParticleCollision(engine::GameObject& other) override;
};

class FrozenController : public WaitInBathViewController {
public:
    ENGINE_TYPE_NAME(FrozenController)
    engine::Ref<engine::SpriteRenderer> frozenMask;

    void Start() override;

private:
    void OnFrozenChanged(bool frozen);
};

}  // namespace Codes::Levels::L020::Container::ViewController
