/*
 * Turns move and interaction input into what the scolding's main actor does, with adamState
 * choosing the action. InitActor subscribes to both model states and to the split, summon and
 * head-space events; after that the methods answer by sending commands, and a change of state
 * comes back through OnAdamStateChanged. The flags bowing, beingSummoned, stunActive and hasDamage
 * carry what is under way between calls. Code that takes control from the player stops the mover
 * itself, since PerformMove reaches the base only while crawling.
 */
#include "Codes/Levels/L083/WaitForScoldingMainActorController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L083/Gameplay/Locators.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L083 {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Scriptables::EActionType;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

const int WaitForScoldingMainActorController::SpinHash = engine::Animator::StringToHash("Spin");
const int WaitForScoldingMainActorController::StaggerHash = engine::Animator::StringToHash("Stagger");

// The home position is taken here, before a summon can move him. adamState skips its current value
// so that the starting state is not handled as a change, while vickeyState's handler also runs for
// the value it holds now.
void WaitForScoldingMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    homeLocalPosition = transform().localPosition();
    if (auto* spine = GetAdamSpineController()) spine->LockFacingDir(true);
    auto* model = Container::WaitForScoldingContainer::StartingModel();
    model->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->vickeyState.Subscribe(*this, [this](EVickeyState s) { OnVickeyStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFinishCutsceneSplitArgs>::Create(this, [this](Sender, const Event::NotifyFinishCutsceneSplitArgs&) {
            interactionLockout = false;
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySummonAdamArgs>::Create(this, [this](Sender, const Event::NotifySummonAdamArgs& e) { OnSummonAdam(e.instant); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFinishHeadSpaceGameArgs>::Create(this, [this](Sender, const Event::NotifyFinishHeadSpaceGameArgs&) {
            hasDamage = false;
        }));
    if (auto* body = bodyCollider.get()) {
        // The object's stream also tells the contacts of Adam's other colliders (his head, the
        // bow's impact): only the body collider's own touch counts.
        engine::OnTriggerEnter2DAsObservable(body->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            auto* own = bodyCollider.get();
            if (other && own && other->gameObject().GetComponent<Gameplay::Locators::EscapeTriggerLocator>() && own->IsTouching(*other)) Escape();
        });
    }
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    interactionLockout = false;
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

// Calls the base method by name, past the override below, which would not hand a zero input to the
// mover while he is stunned, bowing or in the head space. It tells the model nothing, so callers
// send SwitchAdamMovingCommand(false) themselves.
void WaitForScoldingMainActorController::StopMover() { BaseAdamMainActorController::PerformMove({0, 0}); }

void WaitForScoldingMainActorController::PlayClip(const char* clip) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1, true, false, true);
}

void WaitForScoldingMainActorController::Act(EActionType type) {
    if (auto* spine = GetAdamSpineController()) spine->Act(type);
}

void WaitForScoldingMainActorController::SetSkin(const char* skin) {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(skin);
}

void WaitForScoldingMainActorController::CancelGetCaughtTimer() { getCaughtTimer.DisposableTimer.Dispose(); }

void WaitForScoldingMainActorController::KillTransformTweens() {
    tween::Kill(transform());
    if (!beingSummoned) return;
    // Cleared before sending, so that a call made in answer to the command finds no walk to report
    // twice.
    beingSummoned = false;
    Send<Command::FinishSummonMovementCommand>();
}

void WaitForScoldingMainActorController::PerformMove(engine::Vector2 input) {
    auto* model = Model();
    if (!model) return;
    switch (model->adamState.Value()) {
        case EAdamState::Crawling:
            // Bow and OnSummonAdam stop the mover themselves, so even a zero input can be dropped
            // here.
            if (bowing || beingSummoned) return;
            BaseAdamMainActorController::PerformMove(input);
            if (input.x == 0.0f && input.y == 0.0f) {
                CancelGetCaughtTimer();
                Send<Command::SwitchAdamMovingCommand>(false);
            } else {
                Send<Command::SwitchAdamMovingCommand>(true);
                // Sent for each non-zero move call while she watches, not once per crawl.
                if (model->vickeyState.Value() == EVickeyState::WatchingAdam) Send<Command::IncreaseVickeyAngerCommand>();
            }
            break;
        case EAdamState::Stunned: KillTransformTweens(); break;
        case EAdamState::InHeadSpace: Send<Command::MoveHeadSpaceCursorCommand>(input); break;
        case EAdamState::Escaping: break;
    }
}

void WaitForScoldingMainActorController::PerformInteraction() {
    if (interactionLockout) return;
    auto* model = Model();
    if (!model) return;
    switch (model->adamState.Value()) {
        case EAdamState::Crawling:
            if (!beingSummoned) Bow();
            break;
        case EAdamState::InHeadSpace: Send<Command::ClickHeadSpaceCursorCommand>(); break;
        case EAdamState::Stunned:
        case EAdamState::Escaping: break;
    }
}

engine::Vector3 WaitForScoldingMainActorController::GetHeadPos() const {
    if (auto* bone = headBone.get()) return bone->position();
    return transform().position();
}

void WaitForScoldingMainActorController::OnEndEnter() {
    // While a bow runs, the look is only noted in chainLook; Bow's last timer then plays it.
    if (bowing) {
        chainLook = true;
    } else {
        PlayEndLook();
    }
}

void WaitForScoldingMainActorController::OnAdamStateChanged(EAdamState state) {
    interactionLockout = true;
    switch (CheckedAdamState(state)) {
        case EAdamState::InHeadSpace:
            // The stun has already stopped him, so its flag is just used up. Another way in, such
            // as a bow with damage, may find him still crawling and has to stop him.
            if (stunActive) {
                stunActive = false;
            } else {
                StopMover();
                Send<Command::SwitchAdamMovingCommand>(false);
            }
            break;
        case EAdamState::Stunned:
            StopMover();
            Send<Command::SwitchAdamMovingCommand>(false);
            stunActive = true;
            PlayStun();
            break;
        case EAdamState::Crawling:
            SetSkin("Normal");
            Act(EActionType::Idle);
            break;
        case EAdamState::Escaping: break;
    }
}

// Both timers count from the start of the stun: with the defaults the idle clip starts at 1 s and
// the switch to the head space is sent at 2 s. stunTransitionAnimTime must stay below stunTime, or
// the idle clip would start after that switch.
void WaitForScoldingMainActorController::PlayStun() {
    if (auto* ring = stunRingAnimator.get()) ring->SetTrigger(SpinHash);
    if (auto* stagger = staggerAnimator.get()) stagger->SetTrigger(StaggerHash);
    hasDamage = true;
    PlayClip("Stunned_Transition");
    RxTimerExtension::AttachRxTimer(*this, stunTransitionAnimTime, [this] { PlayClip("Stunned_Idle"); });
    RxTimerExtension::AttachRxTimer(*this, stunTime, [this] { Send<Command::SwitchAdamStateCommand>(EAdamState::InHeadSpace); });
}

void WaitForScoldingMainActorController::Bow() {
    if (bowing) return;
    // Damage only adds the switch to the head space; the bow itself still goes on below, with its
    // clip and both timers.
    if (hasDamage) {
        SetSkin("Swirl");
        Send<Command::SwitchAdamStateCommand>(EAdamState::InHeadSpace);
    }
    bowing = true;
    StopMover();
    Send<Command::SwitchAdamMovingCommand>(false);
    PlayClip("Bow");
    // With bowTime 1 the impact object is active from 0.5 s to 1 s, while bowing, which blocks
    // crawling and a second bow, lasts the full second.
    const float half = bowTime * 0.5f;
    RxTimerExtension::AttachRxTimer(*this, half, [this] {
        if (auto* impact = impactCollider.get()) impact->gameObject().SetActive(true);
    });
    RxTimerExtension::AttachRxTimer(*this, bowTime, [this] {
        if (auto* impact = impactCollider.get()) impact->gameObject().SetActive(false);
        Act(EActionType::Idle);
        bowing = false;
        if (chainLook) PlayEndLook();
    });
}

void WaitForScoldingMainActorController::OnVickeyStateChanged(EVickeyState state) {
    switch (state) {
        case EVickeyState::WatchingJulia: CancelGetCaughtTimer(); break;
        case EVickeyState::WatchingAdam: {
            auto* body = adamRigidBody.get();
            // The speed is read once, as she turns; at the default threshold a body at exactly 0.5
            // counts. A crawl begun later is caught by PerformMove instead.
            if (body && body->velocity().magnitude() >= catchVelocityThreshold) StartGetCaughtTimer();
            break;
        }
    }
}

void WaitForScoldingMainActorController::StartGetCaughtTimer() {
    getCaughtTimer = RxTimerExtension::AttachRxTimer(*this, getCaughtDelay, [this] { Send<Command::IncreaseVickeyAngerCommand>(); });
}

void WaitForScoldingMainActorController::OnSummonAdam(bool instant) {
    StopMover();
    Send<Command::SwitchAdamMovingCommand>(false);
    // Must come before beingSummoned is set below: it ends an older walk and reports it, and would
    // otherwise report the new one before it began.
    KillTransformTweens();
    if (instant) {
        transform().SetLocalPosition(homeLocalPosition);
        Act(EActionType::Idle);
        return;
    }
    beingSummoned = true;
    Act(EActionType::Walk);
    // Speed-based, so summonMoveSpeed is units per second and not a duration: from 30 units away
    // the walk takes 2 s at the default 15. KillTransformTweens finds the tween by the target set
    // here.
    tween::LocalMove(transform(), homeLocalPosition, summonMoveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetTarget(transform())
        .OnComplete(*this, [this] { EndSummonWalk(); });
}

void WaitForScoldingMainActorController::EndSummonWalk() {
    Act(EActionType::Idle);
    beingSummoned = false;
    Send<Command::FinishSummonMovementCommand>();
}

void WaitForScoldingMainActorController::Escape() {
    // The mover has to stop before the switch: once the state is Escaping, PerformMove ignores
    // input, so a later zero input could not stop him.
    StopMover();
    Send<Command::SwitchAdamMovingCommand>(false);
    Send<Command::SwitchAdamStateCommand>(EAdamState::Escaping);
}

void WaitForScoldingMainActorController::PlayEndLook() {
    auto* bone = headBoneOverride.get();
    if (!bone) return;
    tween::LocalRotate(*bone, {0, 0, lookRot}, lookTime).SetEase(engine::Ease::InOutQuad).SetTarget(*bone);
}

}  // namespace Codes::Levels::L083
