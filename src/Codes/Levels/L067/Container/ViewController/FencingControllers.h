#pragma once
// The finger duel across the desks: two hands, each an index finger held like a blade.
//
// FencingFinger: one hand and the whole rule set. Three guards (Low, Mid, High); a guard switch
// (switchTime, the hurt box hidden meanwhile, a wrist flick); a lunge (out, hold, back) that a
// switch cancels within lungeCancelWindow; each frame, in this order: a clash (lunging, the
// opponent Ready, Lunging or in Recovery, the tip on a blade: Recovery, the effect spawned by the
// opponent), a deflect (switching, the opponent lunging, at least deflectThreshold blade contacts:
// the opponent staggers) and a wound (lunging with the tip on the opponent's hand: both fall back
// to their disengage points for disengageHoldTime, the wounded one Hurt and blinking red for
// hurtTime). Only Ready accepts a switch or a lunge. A state's timed end is dropped once a later
// move has set the state (a hand wounded during its recovery stays away, not Ready at once),
// though a switch or a lunge cut short by EnterGame or ExitGame shows its hurt box again or pulls
// its finger back. EnterGame comes in from the out-of-game point to Mid; ExitGame falls back to
// the disengage point and stays Withdrawn. The duel keeps no score.
// BladeLocator and HandLocator mark the colliders of the blades and of the hand that can be hit.
//
// AdamFencingFinger: the player's hand; registers with its input component at its start: a move
// with y != 0 is one guard step (up for y > 0), an interaction press a lunge.
// TaylorFencingFinger: the opponent; it takes no input at all (the keyboard back door of its
// first design is left out: it bypassed the input switches and answered the debug key).
// Attack steps away from the opponent's guard and lunges switchTime + attackDelayRange later;
// Wander follows the opponent's guard (wanderTrackChance) or leaves it, over and over, one step
// pending at a time; Defend follows it.
//
// FencingGameController: opens the duel (EnterGame on both hands, Adam's first) when the level
// state becomes Fencing, again while open; closes it (ExitGame on both) on Main or TaylorComputer
// while open. No operation of the level sets Fencing today.
#include <memory>
#include <vector>

#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L067::Container::ViewController {

enum class EFencerState { Ready = 0, Switching = 1, Lunging = 2, Recovery = 3, Staggered = 4, Hurt = 5, Withdrawn = 6 };
ENGINE_ENUM_NAMES(EFencerState, "Ready", "Switching", "Lunging", "Recovery", "Staggered", "Hurt", "Withdrawn")

class BladeLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(BladeLocator)
};

class HandLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(HandLocator)
};

class FencingFinger : public engine::Component {
public:
    ENGINE_TYPE_NAME(FencingFinger)
    enum class EPosition { Low = 0, Mid = 1, High = 2 };

    // Scene data.
    engine::Ref<engine::Transform> indexPivotTransform;
    engine::Ref<engine::Transform> wristLocationTransform;
    engine::Ref<engine::Transform> wristPivotTransform;
    engine::Ref<engine::Transform> wristLungeTransform;
    engine::Ref<engine::Transform> lowTransform;
    engine::Ref<engine::Transform> midTransform;
    engine::Ref<engine::Transform> highTransform;
    engine::Ref<engine::Collider2D> farBladeCollider;
    engine::Ref<engine::Collider2D> midBladeCollider;
    engine::Ref<engine::Collider2D> closeBladeCollider;
    engine::Ref<FencingFinger> otherFencer;
    engine::Ref<engine::Transform> disengagePosition;
    engine::Ref<engine::Transform> outOfGamePosition;
    engine::Ref<engine::Transform> hurtBoxCollider;
    std::vector<engine::Ref<engine::SpriteRenderer>> handRenderers;
    engine::Ref<engine::Transform> particleContainer;
    std::shared_ptr<engine::Prefab> clashParticles;
    std::shared_ptr<engine::Prefab> deflectParticles;
    std::shared_ptr<engine::Prefab> hurtParticles;
    float switchTime = 0.05f;
    float rotateWristOutTime = 0.01f;
    float rotateWristHoldTime = 0.03f;
    float rotateWristInTime = 0.01f;
    float rotateWristOutAmount = 4.0f;
    float lungeOutTime = 0.1f;
    float lungeHoldTime = 0.1f;
    float lungeInTime = 0.1f;
    float lungeCancelWindow = 0.05f;
    float lungeCancelInTime = 0.1f;
    float lungeDistance = 8.0f;
    float recoveryTime = 0.05f;
    float staggerInOutTime = 0.1f;
    float staggerTime = 0.5f;
    float staggerRotation = 30.0f;
    float disengageInOutTime = 0.05f;
    float disengageHoldTime = 1.0f;
    float targetingRotation = 15.0f;
    int deflectThreshold = 2;
    float hurtTime = 0.8f;
    float hurtFlickerTime = 0.1f;
    engine::Color baseColor{1, 1, 1, 1};
    engine::Color staggerColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color hurtColor{1, 0, 0, 1};
    float entryExitTweenTime = 1.0f;
    // Run time.
    EPosition position = EPosition::Mid;
    EFencerState state = EFencerState::Ready;
    bool doWristRotation = false;
    bool cancellable = false;
    int farBladeHits = 0;
    int midBladeHits = 0;
    int closeBladeHits = 0;
    bool wounding = false;
    bool hurtFlickerOn = false;
    TesskUtil::Core::FluentExt::RxTimerInfo lungeHoldTimer;

    void Start() override;
    void Update() override;

    void EnterGame();
    void ExitGame();
    EPosition GetCurrentPosition() const { return position; }
    void SwitchGuard(bool up);
    void Lunge();
    // The steps (public for tests).
    void CheckContacts();
    void Stagger();
    void Disengage();
    void ReceiveWound();
    // The copies of effects spawned on this fencer so far.
    int spawnedEffects = 0;

protected:
    virtual void InitFencer() {}

private:
    void MoveToGuard(EPosition target);
    void FlickWrist(bool up);
    void CancelLunge();
    void RetractLunge(float time);
    void EnterRecovery();
    void Reengage();
    void FlickerHurt();
    void CutRunningMove();
    void SetHandColor(const engine::Color& c);
    void SpawnEffect(const std::shared_ptr<engine::Prefab>& effect, engine::Vector3 point, bool turned);
    engine::Transform* GuardTransform(EPosition p) const;
    static engine::Vector3 PositionOf(const engine::Collider2D* c);
    // Each move that sets the state starts a new chain; the later steps of an older chain (a
    // recovery's, a stagger's, a fall back's end) find it replaced and leave the state alone.
    unsigned NewChain() { return ++chain_; }
    unsigned chain_ = 0;
};

class AdamFencingFinger : public FencingFinger,
                          public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                          public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(AdamFencingFinger)
    engine::Ref<Modules::InputSystem::GameInput> inputController;

    void OnPerformMove(engine::Vector2 move) override;
    void OnCancelMove(engine::Vector2) override {}
    void OnStartPerformInteraction(bool pressed) override;

protected:
    void InitFencer() override;
};

class TaylorFencingFinger : public AdamFencingFinger {
public:
    ENGINE_TYPE_NAME(TaylorFencingFinger)
    MorvLib::Types::MinMaxFloat attackDelayRange{0.1f, 0.6f};
    MorvLib::Types::MinMaxFloat wanderDelayRange{0.3f, 0.6f};
    float wanderTrackChance = 0.7f;
    TesskUtil::Core::FluentExt::RxTimerInfo wanderTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo attackTimer;

    void Attack();
    void Wander();
    void Defend() { TrackOpponent(); }
    // The steps (public for tests).
    void TrackOpponent();
    void StepAwayFromOpponent();

protected:
    void InitFencer() override {}
};

class FencingGameController : public WaitInOfficeViewController {
public:
    ENGINE_TYPE_NAME(FencingGameController)
    engine::Ref<FencingFinger> adamFinger;
    engine::Ref<FencingFinger> taylorFinger;
    bool playing = false;

    void Start() override;
    void OnLevelStateChanged(ELevelState levelState);
};

}  // namespace Codes::Levels::L067::Container::ViewController
