#pragma once
// The states of the fighters' machines (ids: EActorState). Each acts on its owner only through
// FightActorController's operations; its timers are attached to the owner (they end with it).
//
// Base states: Idle plays "Idle". Move walks by its stored input at the property's moveSpeed
// each frame and goes back to Idle on a zero input (after one ExecuteMove); leaving it stops the
// fighter. ItemInteraction plays "PickUp" (switching the skin to the weapon's at its "PickUp"
// event) and returns to Idle when the clip is over; its timer is cancelled when it is left. The
// weapon states hold until another switch. Die stops the machine, switches every box off, lays
// the fighter down (90 degrees, now and again after 0.35 s) and hides it after 1.5 s.
//
// Attack states (ActorAttackState): the clip's events arm the attack box ("Hit_Start", unless the
// owner is dead: the state's id and its damage), disarm it ("Hit_End") and push the body between
// "Step_Start" and "Step_End" (isStepping survives an interrupted clip). The light attack chains
// punches by the releases inside the combo window and ends the chain with the finisher (when the
// fighter has one: an enemy's chain starts a new punch instead); the heavy charge walks at
// chargeMoveSpeed and fires BoxHeavyAttack on the release, whose damage, box height and lunge
// grow with the hold time. Hit states: HitStun faces the blow, reels and recovers; a further
// light hit restarts the stun (the machine re-enters with no arguments, so the turn is kept);
// HitHardKnockdown throws the fighter away from the attack box, lets it lie 1 to 2 s and gets it
// up. Every timer of a state is cancelled when the state is left, and the heavy attack's box is
// disarmed then, so no stale timer switches a fighter out of a later state.
#include <string>

#include "Codes/Levels/L044/Fight/FightActors.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Codes::Levels::L044::Fight {

using Common::Fight::State::IActorState;
using TesskUtil::Core::FluentExt::RxTimerInfo;

class ActorState : public IActorState {
public:
    FightActorController* actor = nullptr;
    std::shared_ptr<FightCharacterConfig> characterConfig;
    std::shared_ptr<ActorProperty> actorProperty;

    void Initialize(const StateArgs& args) override;
    void Enter(int, const StateArgs&) override {}
    void Exit(int, const StateArgs&) override {}
    void Reenter(const StateArgs&) override {}
    void Tick(float) override {}
    void OnInputMove(const engine::Vector2&) override {}
    void OnInputInteractionUp(const PlayerInputInfo&) override {}

protected:
    // The states die with their machine's table (a new set-up clears it without exits): each
    // cancels what it started, so nothing calls back into a state that is gone.
    static void Cancel(RxTimerInfo& timer);
    // A handler on the owner's skeleton events, and its removal.
    int ListenAnimationEvents(std::function<void(const std::string&)> handler);
    void StopListeningAnimationEvents(int& handlerId);
    engine::Ref<engine::SkeletonAnimation> eventSource_;
    // A one-shot timer on the owner (scaled game time).
    RxTimerInfo After(float seconds, std::function<void()> fn);
    void EndInto();  // Die when the owner is dead, else Idle
};

class IdleState : public ActorState {
public:
    int StateId() const override { return static_cast<int>(EActorState::Idle); }
    void Enter(int, const StateArgs&) override;
};

class MoveState : public ActorState {
public:
    engine::Vector2 moveInput;
    int StateId() const override { return static_cast<int>(EActorState::Move); }
    void OnInputMove(const engine::Vector2& move) override { moveInput = move; }
    void Tick(float) override;
    void Exit(int, const StateArgs&) override;
};

class ItemInteractionState : public ActorState {
public:
    bool isWeaponPickUp = false;
    std::string weaponName;
    int StateId() const override { return static_cast<int>(EActorState::ItemInteraction); }
    ~ItemInteractionState() override;
    void Enter(int, const StateArgs& args) override;
    void Exit(int, const StateArgs&) override;

private:
    int eventHandler_ = -1;
    RxTimerInfo endTimer_;
};

class WeaponLightAttackState : public ActorState {
public:
    std::string animationName;
    int StateId() const override { return static_cast<int>(EActorState::WeaponLightAttack); }
    void Initialize(const StateArgs& args) override;
};

class WeaponHeavyAttackState : public ActorState {
public:
    std::string animationName;
    int StateId() const override { return static_cast<int>(EActorState::WeaponHeavyAttack); }
    void Initialize(const StateArgs& args) override;
};

class DieState : public ActorState {
public:
    ~DieState() override;
    int StateId() const override { return static_cast<int>(EActorState::Die); }
    void Enter(int, const StateArgs&) override;

private:
    RxTimerInfo layTimer_;
    RxTimerInfo hideTimer_;
};

class ActorAttackState : public ActorState {
public:
    bool isStepping = false;
    bool useOtherHandBox = false;
    engine::Vector2 stepForce;

    ~ActorAttackState() override;
    void Initialize(const StateArgs& args) override;
    void Enter(int, const StateArgs&) override;
    void Exit(int, const StateArgs&) override;
    void FixedTick(float) override;
    int StateId() const override { return static_cast<int>(EActorState::BoxLightAttack); }
    virtual int GetAttackPower() { return 0; }
    void OnAttackAnimationEvent(const std::string& value);

private:
    int eventHandler_ = -1;
};

class BoxLightAttackState : public ActorAttackState {
public:
    std::string animationName;
    float lastAttackTime = 0;
    bool hasBufferedInput = false;
    int comboCount = 0;
    RxTimerInfo attackEndTimer;
    RxTimerInfo comboExitTimer;
    float attackDuration = 0;
    float comboExitDelay = 0;

    ~BoxLightAttackState() override;
    void Initialize(const StateArgs& args) override;
    void Enter(int from, const StateArgs& args) override;
    void Exit(int next, const StateArgs& args) override;
    void OnInputInteractionUp(const PlayerInputInfo& info) override;
    int GetAttackPower() override;
    int StateId() const override { return static_cast<int>(EActorState::BoxLightAttack); }

private:
    void TryNextAttack();
    void StartAttack();
    void OnAttackEnd();
    void OnComboExpired();
};

class BoxLightAttackFinisherState : public ActorAttackState {
public:
    std::string animationName;
    std::string recoveryAnimationName;
    float attackDuration = 0;
    float recoveryDuration = 0;
    RxTimerInfo phaseTimer;

    ~BoxLightAttackFinisherState() override { Cancel(phaseTimer); }
    void Initialize(const StateArgs& args) override;
    void Enter(int from, const StateArgs& args) override;
    void Exit(int next, const StateArgs& args) override;
    int GetAttackPower() override;
    int StateId() const override { return static_cast<int>(EActorState::BoxLightAttackFinisher); }
};

class BoxHeavyAttackChargeState : public ActorState {
public:
    engine::Vector2 moveInput;
    int StateId() const override { return static_cast<int>(EActorState::BoxHeavyAttackCharge); }
    void Enter(int, const StateArgs& args) override;
    void OnInputMove(const engine::Vector2& move) override { moveInput = move; }
    void Tick(float) override;
    void OnInputInteractionUp(const PlayerInputInfo& info) override;
    void Exit(int, const StateArgs&) override;
};

class BoxHeavyAttackState : public ActorState {
public:
    std::string animationName;
    engine::Rigidbody2D* actorRigidbody = nullptr;
    float attackDuration = 0;
    bool isLunging = false;
    engine::Vector2 lungeForce;
    // Damage, box and lunge of a charge ratio (public for the fight's tests).
    int GetHeavyAttackPower(float ratio) const;
    static float ChargeRatio(float pressedDuration, float fullChargeTime);

    ~BoxHeavyAttackState() override;
    int StateId() const override { return static_cast<int>(EActorState::BoxHeavyAttack); }
    void Initialize(const StateArgs& args) override;
    void Enter(int, const StateArgs& args) override;
    void Exit(int, const StateArgs&) override;
    void FixedTick(float) override;

private:
    void StartHeavyAttack(const PlayerInputInfo& info);
    void PerformHeavyAttack(float ratio);
    RxTimerInfo halfTimer_;
    RxTimerInfo endTimer_;
};

class HitStunState : public ActorState {
public:
    RxTimerInfo stunTimer;
    ~HitStunState() override { Cancel(stunTimer); }
    int StateId() const override { return static_cast<int>(EActorState::HitStun); }
    void Enter(int, const StateArgs& args) override;
    void Reenter(const StateArgs& args) override;
    void Exit(int, const StateArgs&) override { Cancel(stunTimer); }

private:
    void FaceAttacker(const engine::Vector3& position);
    void StartStun();
    void OnStunEnd();
};

class HitHardKnockdownState : public ActorState {
public:
    RxTimerInfo phaseTimer;
    engine::Rigidbody2D* actorRigidbody = nullptr;
    engine::Vector3 launchDirection;
    bool isLaunching = false;
    ~HitHardKnockdownState() override;
    int StateId() const override { return static_cast<int>(EActorState::HitHardKnockdown); }
    void Initialize(const StateArgs& args) override;
    void Enter(int, const StateArgs& args) override;
    void Exit(int, const StateArgs&) override;
    void FixedTick(float) override;

private:
    void StartKnockdown();
    void OnKnockdownLanded();
    void OnGetUp();
    RxTimerInfo landTimer_;
};

// The frame a hit switch carries, when its first argument is one.
const FightBox::AttackFrame* FrameArgument(const StateArgs& args);

}  // namespace Codes::Levels::L044::Fight
