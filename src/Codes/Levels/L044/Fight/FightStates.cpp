/*
 * Runs a fighter's behaviour state by state, from standing and moving to attacking, being hit and
 * dying. Initialize takes the FightActorController from the first argument and copies its config
 * and property, which later calls rely on. Timed states play a clip on Enter and turn its length
 * into a timer, whose callback starts the next phase or leaves the state. States built on
 * ActorAttackState arm their attack boxes from events in the clip, while the box heavy attack arms
 * its box directly. Many callbacks capture the state object, so their timers and listeners must
 * end before it does.
 */
#include "Codes/Levels/L044/Fight/FightStates.h"

#include <cmath>

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L044::Fight {

using MorvLib::Core::Logger::D;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// The result points into args, so it is valid only as long as args is. An empty list or a first
// argument of another type gives null.
const FightBox::AttackFrame* FrameArgument(const StateArgs& args) {
    if (args.empty()) return nullptr;
    return std::any_cast<FightBox::AttackFrame>(&args[0]);
}

// ---------------------------------------------------------------- ActorState

void ActorState::Initialize(const StateArgs& args) {
    // The argument must hold exactly a FightActorController*; a pointer to a derived class does
    // not match the any_cast and leaves actor null.
    actor = nullptr;
    if (!args.empty())
        if (auto* const* owner = std::any_cast<FightActorController*>(&args[0])) actor = *owner;
    if (actor) {
        characterConfig = actor->config;
        actorProperty = actor->property;
    }
}

// The timer is attached to the actor, not to this state, so a callback that captures the state has
// to be cancelled by the state itself. Requires a non-null actor.
RxTimerInfo ActorState::After(float seconds, std::function<void()> fn) {
    return RxTimerExtension::AttachRxTimer(*actor, seconds, std::move(fn));
}

// The handle is reset after disposal, so it no longer refers to the ended timer.
void ActorState::Cancel(RxTimerInfo& timer) {
    timer.DisposableTimer.Dispose();
    timer = RxTimerInfo{};
}

// Returns the handler's id, or -1 when there is no animation to listen to. The animation is
// remembered in eventSource_ so that the handler is later removed from the same one it was added
// to.
int ActorState::ListenAnimationEvents(std::function<void(const std::string&)> handler) {
    eventSource_ = actor ? actor->ExecuteGetSkeletonAnimation() : nullptr;
    auto* animation = eventSource_.get();
    if (!animation) return -1;
    return animation->state().onEvent.Add(
        *actor, [handler = std::move(handler)](engine::TrackEntry&, const engine::SkeletonEvent& e) { handler(e.stringValue); });
}

// Setting the id to -1 makes a repeated call do nothing, which matters because Enter, Exit and the
// destructors may call this in turn.
void ActorState::StopListeningAnimationEvents(int& handlerId) {
    if (handlerId >= 0)
        if (auto* animation = eventSource_.get()) animation->state().onEvent.Remove(handlerId);
    handlerId = -1;
}

// A fighter that died while the state was running goes on to Die instead of standing up in Idle.
void ActorState::EndInto() { actor->SwitchState(actor->isDead ? EActorState::Die : EActorState::Idle); }

// ---------------------------------------------------------------- base states

void IdleState::Enter(int, const StateArgs&) {
    if (actor) actor->PlayDefaultAnimation("Idle", 1, true, false);
}

void MoveState::Tick(float) {
    if (!actor || !actorProperty) return;
    actor->ExecuteMove(moveInput, static_cast<float>(actorProperty->moveSpeed.Value()));
    // Compares the squared length, so 1e-10 means an input shorter than 0.00001. The move is
    // applied first, so ExecuteMove still receives the near-zero input before the switch to Idle.
    if (moveInput.x * moveInput.x + moveInput.y * moveInput.y < 1e-10f) actor->SwitchState(EActorState::Idle);
}

// Replaces the last direction given to ExecuteMove with zero input when the state is left.
void MoveState::Exit(int, const StateArgs&) {
    if (actor && actorProperty) actor->ExecuteMove({0, 0}, static_cast<float>(actorProperty->moveSpeed.Value()));
}

// Expects a bool and then a std::string. The types must match exactly: a string literal passed as
// const char* would be ignored. An argument that is missing or of another type leaves the earlier
// value in place.
void ItemInteractionState::Enter(int, const StateArgs& args) {
    if (!actor) return;
    if (args.size() > 0)
        if (const bool* weapon = std::any_cast<bool>(&args[0])) isWeaponPickUp = *weapon;
    if (args.size() > 1)
        if (const std::string* name = std::any_cast<std::string>(&args[1])) weaponName = *name;
    StopListeningAnimationEvents(eventHandler_);
    // The skin changes at the clip's "PickUp" event, not at the start, and only for weapons. A
    // weaponName of "Bat" would ask for the skin action "_Bat".
    eventHandler_ = ListenAnimationEvents([this](const std::string& value) {
        if (value == "PickUp" && isWeaponPickUp) actor->SetSkinAction("_" + weaponName);
    });
    const float length = actor->PlayDefaultAnimation("PickUp", 1, false, false);
    // Not cancelled when the state is left: it switches the fighter to Idle from the state it is
    // in once the clip's time has passed.
    endTimer_ = After(length, [this] { actor->SwitchState(EActorState::Idle); });
}

void ItemInteractionState::Exit(int, const StateArgs&) { StopListeningAnimationEvents(eventHandler_); }

// Exit leaves endTimer_ running, and its callback uses this object, so the timer must be cancelled
// here.
ItemInteractionState::~ItemInteractionState() {
    StopListeningAnimationEvents(eventHandler_);
    Cancel(endTimer_);
}

// The base call comes first because it fills in characterConfig, from which the clip name is read.
void WeaponLightAttackState::Initialize(const StateArgs& args) {
    ActorState::Initialize(args);
    if (characterConfig) animationName = characterConfig->weaponLightAtkName;
}

void WeaponHeavyAttackState::Initialize(const StateArgs& args) {
    ActorState::Initialize(args);
    if (characterConfig) animationName = characterConfig->weaponHeavyAtkName;
}

void DieState::Enter(int, const StateArgs&) {
    if (!actor) return;
    // The state machine is stopped and the three kinds of boxes are switched off before the timers
    // start, so what remains of the death runs on these two timers.
    actor->StopStateMachine();
    actor->SetAllInteractableBox(false);
    actor->SetAllAttackBox(false);
    actor->SetAllHitBox(false);
    engine::Transform& t = actor->transform();
    t.SetLocalEulerAngles({0, 0, 90});
    // The callbacks capture the controller rather than this state. The 90-degree rotation is set
    // at once and again after 0.35 seconds, overwriting a rotation applied in between; the fighter
    // is hidden after 1.5 seconds.
    FightActorController* owner = actor;
    layTimer_ = After(0.35f, [owner] { owner->transform().SetLocalEulerAngles({0, 0, 90}); });
    hideTimer_ = After(1.5f, [owner] { owner->ExecuteHide(); });
}

// A fighter set up anew (the hero at the next fight) is not hidden by its last death.
DieState::~DieState() {
    Cancel(layTimer_);
    Cancel(hideTimer_);
}

// ---------------------------------------------------------------- ActorAttackState

void ActorAttackState::Initialize(const StateArgs& args) {
    ActorState::Initialize(args);
    // With no force set, step events push nothing. A state that should step forward sets stepForce
    // after this, as the finisher does in Enter.
    stepForce = {0, 0};
}

void ActorAttackState::Enter(int, const StateArgs&) {
    if (!actor) return;
    // Drops a listener left from an earlier entry, so one clip event is not handled twice.
    StopListeningAnimationEvents(eventHandler_);
    eventHandler_ = ListenAnimationEvents([this](const std::string& value) { OnAttackAnimationEvent(value); });
    actor->SetScaleAttackBoxes(1, 1, useOtherHandBox);
}

// Step events open and close the period in which FixedTick pushes the body; hit events arm and
// disarm the attack box. The power is computed at each Hit_Start, so a clip with two such events
// rolls twice. A dead fighter does not arm its box, but Hit_End disarms regardless.
void ActorAttackState::OnAttackAnimationEvent(const std::string& value) {
    if (value == "Step_Start") {
        isStepping = true;
    } else if (value == "Step_End") {
        isStepping = false;
    } else if (value == "Hit_Start") {
        if (!actor->isDead) actor->SetAttackBoxes(true, static_cast<EActorState>(StateId()), GetAttackPower(), useOtherHandBox);
    } else if (value == "Hit_End") {
        actor->SetAttackBoxes(false, EActorState::None, 0, useOtherHandBox);
    }
}

void ActorAttackState::FixedTick(float) {
    if (!isStepping || !actor) return;
    if (auto* body = actor->ExecuteGetRigidBody()) body->AddForce(stepForce);
}

void ActorAttackState::Exit(int, const StateArgs&) {
    if (!actor) return;
    StopListeningAnimationEvents(eventHandler_);
    // An attack cut short may never reach its Hit_End event, so the box is disarmed here too.
    actor->SetAttackBoxes(false, EActorState::None, 0, useOtherHandBox);
}

ActorAttackState::~ActorAttackState() { StopListeningAnimationEvents(eventHandler_); }

// ---------------------------------------------------------------- light attack

void BoxLightAttackState::Initialize(const StateArgs& args) {
    ActorAttackState::Initialize(args);
    if (characterConfig) animationName = characterConfig->boxLightAtkName;
}

// Entering throws no punch and starts no timer: the first punch comes from OnInputInteractionUp.
// With comboCount at 0, that punch skips the combo window test.
void BoxLightAttackState::Enter(int from, const StateArgs& args) {
    ActorAttackState::Enter(from, args);
    lastAttackTime = 0;
    hasBufferedInput = false;
    comboCount = 0;
    attackEndTimer = RxTimerInfo{};
    comboExitTimer = RxTimerInfo{};
}

// A disposed end timer means no punch is in progress. During a punch the press is kept in a single
// flag, so several presses still give one follow-up, tried in OnAttackEnd.
void BoxLightAttackState::OnInputInteractionUp(const PlayerInputInfo&) {
    if (attackEndTimer.DisposableTimer.IsDisposed())
        TryNextAttack();
    else
        hasBufferedInput = true;
}

void BoxLightAttackState::TryNextAttack() {
    if (comboCount != 0) {
        const float since = engine::Time::time() - lastAttackTime;
        // The time is measured from the start of the last punch. With the default window of 0.4 to
        // 1.0, a press 0.3 seconds after that start is refused and changes nothing.
        if (!MinMaxExtensions::IsInRange(characterConfig->lightAttackComboWindow, since)) return;
        // With the default maximum of 3, the first two presses punch and make comboCount 2, so the
        // third accepted press meets 2 >= 2 and becomes the finisher.
        if (comboCount >= characterConfig->lightAttackComboMaxCount - 1) {
            // A fighter without a finisher (an enemy) punches on instead of switching to a state
            // it never registered.
            if (actor->stateMachine.HasState(static_cast<int>(EActorState::BoxLightAttackFinisher))) {
                actor->SwitchState(EActorState::BoxLightAttackFinisher);
                comboCount += 1;
                return;
            }
        }
        hasBufferedInput = false;
    }
    StartAttack();
    comboCount += 1;
}

void BoxLightAttackState::StartAttack() {
    lastAttackTime = engine::Time::time();
    const float scale = characterConfig->lightAttackTimeScale;
    const float length = actor->PlayAttackAnimation(animationName, scale);
    // The returned length is divided by the playback scale to get real time: a 0.6 second clip at
    // scale 2 lasts 0.3 seconds. The scale must therefore not be zero.
    attackDuration = length * (1.0f / scale);
    const float windowMax = characterConfig->lightAttackComboWindow.Max;
    // Takes the longer of punch and window, so the state ends neither during the punch nor before
    // the window closes. A 0.3 second punch with a window up to 1.0 waits 1.0 second.
    comboExitDelay = attackDuration > windowMax ? attackDuration : windowMax;
    attackEndTimer = After(attackDuration, [this] { OnAttackEnd(); });
    // The previous punch's expiry is still pending in a combo and would otherwise end the state in
    // the middle of this punch.
    Cancel(comboExitTimer);
    comboExitTimer = After(comboExitDelay, [this] { OnComboExpired(); });
}

// The handle is cleared first, so a press from now on is tried at once instead of being buffered.
// The box is disarmed here even if the clip sent no Hit_End.
void BoxLightAttackState::OnAttackEnd() {
    attackEndTimer = RxTimerInfo{};
    actor->PlayDefaultAnimation("Idle", 1, true, false);
    actor->SetAttackBoxes(false, EActorState::None, 0, false);
    if (hasBufferedInput) TryNextAttack();
}

void BoxLightAttackState::OnComboExpired() {
    comboExitTimer = RxTimerInfo{};
    EndInto();
}

BoxLightAttackState::~BoxLightAttackState() {
    Cancel(attackEndTimer);
    Cancel(comboExitTimer);
}

// Without cancelling both timers, a late callback would play Idle or switch state while another
// state is active.
void BoxLightAttackState::Exit(int next, const StateArgs& args) {
    ActorAttackState::Exit(next, args);
    Cancel(attackEndTimer);
    Cancel(comboExitTimer);
}

// A roll of 2 with attack power 10 and base power 0 gives 12.
int BoxLightAttackState::GetAttackPower() {
    return MinMaxExtensions::RandomInRange(characterConfig->lightAttackPowerAddRange) + actorProperty->attackPower.Value() +
           characterConfig->lightAttackBasePower;
}

void BoxLightAttackFinisherState::Initialize(const StateArgs& args) {
    ActorAttackState::Initialize(args);
    if (characterConfig) {
        animationName = characterConfig->boxLightAtkFinisherName;
        recoveryAnimationName = characterConfig->boxLightAtkFinisherRecoveryName;
    }
    // Makes the inherited Enter, event handling and Exit scale, arm and disarm the other hand's
    // box.
    useOtherHandBox = true;
}

void BoxLightAttackFinisherState::Enter(int from, const StateArgs& args) {
    ActorAttackState::Enter(from, args);
    const float force = static_cast<float>(characterConfig->lightAttackFinisherForceMoveX);
    stepForce = {force, 0};
    // The configured force points right, so it is negated for a fighter facing left. FixedTick
    // applies it only between the clip's step events.
    if (actor->ExecuteGetDirection() == EFightDirection::Left) stepForce = {-stepForce.x, -stepForce.y};
    const float scale = characterConfig->lightAttackFinisherTimeScale;
    attackDuration = actor->PlayAttackAnimation(animationName, scale) * (1.0f / scale);
    // One handle serves both phases: when the strike ends, the callback replaces it with the
    // recovery timer. Exit thus cancels whichever phase is pending.
    phaseTimer = After(attackDuration, [this] {
        const float recoveryScale = characterConfig->lightAttackFinisherRecoveryTimeScale;
        recoveryDuration = actor->PlayAttackAnimation(recoveryAnimationName, recoveryScale) * (1.0f / recoveryScale);
        phaseTimer = After(recoveryDuration, [this] { EndInto(); });
    });
}

void BoxLightAttackFinisherState::Exit(int next, const StateArgs& args) {
    ActorAttackState::Exit(next, args);
    Cancel(phaseTimer);
}

int BoxLightAttackFinisherState::GetAttackPower() {
    return MinMaxExtensions::RandomInRange(characterConfig->lightAttackFinisherPowerAddRange) +
           actorProperty->attackPower.Value() + characterConfig->lightAttackFinisherBasePower;
}

// ---------------------------------------------------------------- heavy attack

void BoxHeavyAttackChargeState::Enter(int, const StateArgs& args) {
    // Cleared first, so an entry without a Vector2 charges on the spot instead of reusing the last
    // direction.
    moveInput = {0, 0};
    if (!args.empty())
        if (const auto* move = std::any_cast<engine::Vector2>(&args[0])) moveInput = *move;
}

void BoxHeavyAttackChargeState::Tick(float) {
    if (actor && actorProperty) actor->ExecuteMove(moveInput, static_cast<float>(actorProperty->chargeMoveSpeed.Value()));
}

// Hands over the release information because BoxHeavyAttackState derives its charge from
// pressedDuration.
void BoxHeavyAttackChargeState::OnInputInteractionUp(const PlayerInputInfo& info) {
    actor->SwitchState(EActorState::BoxHeavyAttack, {info});
}

void BoxHeavyAttackChargeState::Exit(int, const StateArgs&) {
    if (actor && actorProperty) actor->ExecuteMove({0, 0}, static_cast<float>(actorProperty->chargeMoveSpeed.Value()));
}

// Limits the charge to 0.3 through 1. With a full charge time of 3.5 seconds, a 0.5 second press
// gives about 0.14 and is raised to 0.3, 1.75 seconds gives 0.5, and 7 seconds is cut to 1.
// fullChargeTime must be above zero.
float BoxHeavyAttackState::ChargeRatio(float pressedDuration, float fullChargeTime) {
    float ratio = pressedDuration / fullChargeTime;
    if (ratio < 0.3f) ratio = 0.3f;
    if (ratio > 1.0f) ratio = 1.0f;
    return ratio;
}

// With the defaults and ratio 0.5, the charge adds 15 * 0.5 = 7.5, rounded to 8. A roll of 2 then
// gives 2 + 8 + 10 + 10 = 30.
int BoxHeavyAttackState::GetHeavyAttackPower(float ratio) const {
    const float gaze = static_cast<float>(characterConfig->heavyAttackGazePowerAdd) * ratio;
    // Halves go to the even neighbour (the default rounding mode).
    const int extra = static_cast<int>(std::nearbyint(gaze));
    return MinMaxExtensions::RandomInRange(characterConfig->heavyAttackPowerAddRange) + extra +
           actorProperty->attackPower.Value() + characterConfig->heavyAttackPowerAdd;
}

void BoxHeavyAttackState::Initialize(const StateArgs& args) {
    ActorState::Initialize(args);
    if (characterConfig) animationName = characterConfig->boxHeavyAtkName;
    if (actor) actorRigidbody = actor->ExecuteGetRigidBody();
}

void BoxHeavyAttackState::Enter(int, const StateArgs& args) {
    isLunging = false;
    actor->SetScaleAttackBoxes(1, 1, false);
    // Without a PlayerInputInfo argument the default one is used, and ChargeRatio still yields at
    // least 0.3.
    PlayerInputInfo info;
    if (!args.empty())
        if (const auto* given = std::any_cast<PlayerInputInfo>(&args[0])) info = *given;
    StartHeavyAttack(info);
}

void BoxHeavyAttackState::StartHeavyAttack(const PlayerInputInfo& info) {
    const float ratio = ChargeRatio(info.pressedDuration, characterConfig->heavyAttackGazeDurationTime);
    PerformHeavyAttack(ratio);
    // At the default force of 1500 the weakest charge gives 450 and a full one 1500. A configured
    // force of zero returns before isLunging is set, so the attack stays in place.
    lungeForce = {ratio * characterConfig->heavyAttackGazeForceMoveX, 0};
    if (lungeForce.x * lungeForce.x + lungeForce.y * lungeForce.y < 1e-10f) return;
    if (actor->ExecuteGetDirection() == EFightDirection::Left) lungeForce = {-lungeForce.x, -lungeForce.y};
    isLunging = true;
}

void BoxHeavyAttackState::PerformHeavyAttack(float ratio) {
    // The extra 0.05 seconds lets the state outlast its clip slightly.
    attackDuration = actor->PlayAttackAnimation(animationName, 1) + 0.05f;
    // Only the second scale grows with the charge: 3.6 at ratio 0.3 and 8.5 at ratio 1.
    actor->SetScaleAttackBoxes(1.5f, 1.5f + 7.0f * ratio, false);
    actor->SetAttackBoxes(true, EActorState::BoxHeavyAttack, GetHeavyAttackPower(ratio), false);
    // The box is armed from the start and disarmed halfway, when the lunge stops too. A 0.75
    // second clip makes 0.8 seconds in all, with the hit active for the first 0.4.
    halfTimer_ = After(0.5f * attackDuration, [this] {
        if (actor->isDead) return;
        isLunging = false;
        actor->SetAttackBoxes(false, EActorState::None, 0, false);
    });
    endTimer_ = After(attackDuration, [this] { EndInto(); });
}

void BoxHeavyAttackState::FixedTick(float) {
    if (isLunging && actorRigidbody) actorRigidbody->AddForce(lungeForce);
}

BoxHeavyAttackState::~BoxHeavyAttackState() {
    Cancel(halfTimer_);
    Cancel(endTimer_);
}

void BoxHeavyAttackState::Exit(int, const StateArgs&) {
    // Leaving early (a knockdown) ends both timers and the armed box with the state.
    Cancel(halfTimer_);
    Cancel(endTimer_);
    isLunging = false;
    actor->SetAttackBoxes(false, EActorState::None, 0, false);
    // Undoes the enlargement made by PerformHeavyAttack.
    actor->SetScaleAttackBoxes(1, 1, false);
}

// ---------------------------------------------------------------- hit reactions

void HitStunState::Enter(int, const StateArgs& args) {
    const FightBox::AttackFrame* frame = FrameArgument(args);
    if (!frame) {
        D::Err("Hit stun entered without providing attack frame.");
        return;
    }
    FaceAttacker(frame->attackBoxPosition);
    StartStun();
}

// The machine re-enters with no arguments: the stun starts again, facing as it was.
void HitStunState::Reenter(const StateArgs& args) {
    if (const FightBox::AttackFrame* frame = FrameArgument(args)) FaceAttacker(frame->attackBoxPosition);
    StartStun();
}

// The fighter turns toward the attack box; a box at exactly the same x counts as being on the
// right.
void HitStunState::FaceAttacker(const engine::Vector3& position) {
    actor->SetSpineFaceDirection(position.x >= actor->transform().position().x ? EFightDirection::Right : EFightDirection::Left);
}

// Cancelling first lets a new hit replace a running stun or recovery, since both use stunTimer. A
// 0.4 second clip at scale 2 with 0.5 seconds of stun time lasts 0.7 seconds.
void HitStunState::StartStun() {
    Cancel(stunTimer);
    const float scale = characterConfig->hitStunTimeScale;
    const float length = actor->PlayDefaultAnimation("Stun", scale, false, true);
    stunTimer = After(length * (1.0f / scale) + characterConfig->hitStunTime, [this] { OnStunEnd(); });
}

// Recovery lasts just as long as its scaled clip; hitStunTime is not added again.
void HitStunState::OnStunEnd() {
    const float scale = characterConfig->hitStunTimeScale;
    const float length = actor->PlayDefaultAnimation("Stun_Recover", scale, false, true);
    stunTimer = After(length * (1.0f / scale), [this] { EndInto(); });
}

void HitHardKnockdownState::Initialize(const StateArgs& args) {
    ActorState::Initialize(args);
    if (actor) actorRigidbody = actor->ExecuteGetRigidBody();
}

void HitHardKnockdownState::Enter(int, const StateArgs& args) {
    const FightBox::AttackFrame* frame = FrameArgument(args);
    if (!frame) {
        D::Err("Hit stun entered without providing attack frame.");
        return;
    }
    StartKnockdown();
    // The launch goes away from the attack box while the fighter faces it. A box at the same x
    // launches the fighter to the left.
    if (frame->attackBoxPosition.x < actor->transform().position().x) {
        launchDirection = {1, 0, 0};
        actor->SetSpineFaceDirection(EFightDirection::Left);
    } else {
        launchDirection = {-1, 0, 0};
        actor->SetSpineFaceDirection(EFightDirection::Right);
    }
}

// Launch force is added on each FixedTick until the clip has played out, so a longer clip or a
// smaller time scale also pushes the fighter for longer.
void HitHardKnockdownState::StartKnockdown() {
    isLaunching = true;
    const float scale = characterConfig->hardKnockdownTimeScale;
    const float length = actor->PlayDefaultAnimation("KnockDown", scale, false, true);
    landTimer_ = After(length * (1.0f / scale), [this] { OnKnockdownLanded(); });
}

void HitHardKnockdownState::FixedTick(float) {
    if (!isLaunching || !actorRigidbody) return;
    const float f = characterConfig->hardKnockdownLaunchForce;
    actorRigidbody->AddForce({f * launchDirection.x, f * launchDirection.y});
}

// Ends the push and lets the fighter lie for a random time from hardKnockdownTimeRange, 1 to 2
// seconds by default, before OnGetUp.
void HitHardKnockdownState::OnKnockdownLanded() {
    landTimer_ = RxTimerInfo{};
    isLaunching = false;
    Cancel(phaseTimer);
    phaseTimer = After(MinMaxExtensions::RandomInRange(characterConfig->hardKnockdownTimeRange), [this] { OnGetUp(); });
}

void HitHardKnockdownState::OnGetUp() {
    const float scale = characterConfig->hardKnockdownTimeScale;
    const float length = actor->PlayDefaultAnimation("KnockDown_Recover", scale, false, true);
    Cancel(phaseTimer);
    // Getting up reuses phaseTimer, so Exit can stop the fighter while lying or rising.
    phaseTimer = After(length * (1.0f / scale), [this] { EndInto(); });
}

// Both callbacks use this object, so neither may outlive it.
HitHardKnockdownState::~HitHardKnockdownState() {
    Cancel(landTimer_);
    Cancel(phaseTimer);
}

void HitHardKnockdownState::Exit(int, const StateArgs&) {
    // The landing timer ends with the state too, so the lying and getting up never run later.
    Cancel(landTimer_);
    Cancel(phaseTimer);
    isLaunching = false;
}

}  // namespace Codes::Levels::L044::Fight
