/*
 * Drives Adam by a loop through the model's adamState: checks, tweens and timers here request a
 * state, the queue rearranges itself and has the model changed, and OnAdamStateChanged then fits
 * body, collider, shadow and picture to the new state. A fall runs from OnBridge through Falling
 * to InWater, and an arc in ThrownUp or ResetToQueue leads back to the bridge. InitActor must run
 * first, since it gathers the references and subscribes to the state.
 */
#include "Codes/Levels/L001/BirthMainActorController.h"

#include "Codes/Levels/L001/Container/ViewController/SlotUnitController.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L001 {

using Container::Model::EAdamState;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;
namespace tween = engine::tween;

// Without a model Adam counts as standing on the bridge. The const_cast is there because Model()
// is called on a non-const object.
EAdamState BirthMainActorController::State() const {
    auto* model = const_cast<BirthMainActorController*>(this)->Model();
    return model ? model->adamState.Value() : EAdamState::OnBridge;
}

void BirthMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    adamCollider = gameObject().GetComponent<engine::Collider2D>();
    // The scale and the collider are fetched before the subscription below, because the OnBridge
    // handler uses both; a later capture could also pick up a shadow already shrunk by a fall.
    if (auto* s = shadow.get()) shadowInitialScale = s->localScale();
    animator = gameObject().GetComponent<engine::Animator>();
    if (auto* a = animator.get()) a->SetEnabled(false);
    if (auto* model = Model()) model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyAdamFinalJumpEventArgs>::Create(this, &BirthMainActorController::OnAdamFinalJump));
}

// Performed and cancelled moves both come through here. In the water or falling only the sideways
// part is passed on, so input cannot lift Adam; during an arc input is dropped, because tweens set
// his position then.
void BirthMainActorController::RouteMove(engine::Vector2 v) {
    auto* m = mover.get();
    if (!m) return;
    switch (State()) {
        case EAdamState::OnBridge: m->Move(v); break;
        case EAdamState::InWater:
        case EAdamState::Falling: m->Move({v.x, 0}); break;
        case EAdamState::ThrownUp:
        case EAdamState::ResetToQueue: break;
    }
}

void BirthMainActorController::OnStartPerformInteraction(bool pressed) {
    if (pressed && canHop && State() == EAdamState::OnBridge) Hop();
}

void BirthMainActorController::Hop() {
    auto* picture = adamSpriteRenderer.get();
    if (!picture) return;
    canHop = false;
    // The picture jumps and comes back to its local zero in 0.3 s, and further presses are ignored
    // until then. The drop check reads the actor's own transform, not the picture's.
    tween::LocalJump(picture->transform(), engine::Vector3::zero(), 1.0f, 1, 0.3f).SetTarget(*this).OnComplete([this] { canHop = true; });
}

// The band is measured in local height, relative to Adam's slot: with the defaults, -1.2 is a fall
// to the front and 1.2 a fall to the back. The check goes off after one fall because the queue
// detaches Adam during it, which gives his local position another meaning; OnBridge turns it on
// again.
void BirthMainActorController::Update() {
    if (!isDropCheckEnabled) return;
    const float y = transform().localPosition().y;
    if (y < lowLimitY) {
        DropFromBridge(true);
        isDropCheckEnabled = false;
    } else if (y > highLimitY) {
        DropFromBridge(false);
        isDropCheckEnabled = false;
    }
}

void BirthMainActorController::DropFromBridge(bool isFront) {
    D::Log("Adam Drop");
    Send<Command::TellQueueChangeAdamStateCommand>(EAdamState::Falling);
    // A front fall draws Adam above the other pictures of lower order, a back fall behind those of
    // higher order; the OnBridge handler sets the order back to 0.
    if (auto* picture = adamSpriteRenderer.get()) picture->SetSortingOrder(isFront ? frontDropSortingOrder : backDropSortingOrder);
    if (auto* s = shadow.get()) tween::Scale(*s, 0.0f, 0.1f);
}

void BirthMainActorController::FixedUpdate() {
    // The state changes within the send, so the next physics step no longer finds Falling and the
    // request is made once per fall.
    if (State() == EAdamState::Falling && transform().position().y < adamSinkMinWorldY) {
        Send<Command::TellQueueChangeAdamStateCommand>(EAdamState::InWater);
        if (auto* picture = adamSpriteRenderer.get()) picture->SetSortingOrder(inWaterSortingOrder);
    }
}

void BirthMainActorController::OnCollisionStay2D(engine::Collision2D& collision) {
    if (!collision.gameObject || State() != EAdamState::OnBridge) return;
    auto* bubble = collision.gameObject->GetComponent<Container::ViewController::BubbleUnitController>();
    if (!bubble) return;
    const float worldX = transform().position().x;
    const float localX = transform().localPosition().x;
    // Both world and local limits count: with the defaults, a local x of 5.5 is past the line even
    // when the world x is only 3.
    if (!(worldX > adamCutLineMaxWorldX || localX > adamCutLineMaxLocalX || worldX < adamCutLineMinWorldX ||
          localX < adamCutLineMinLocalX))
        return;
    bubble->PushAdam(transform());
    // This callback repeats while the contact lasts, so the old timer is disposed and a new one
    // started. The check therefore runs 0.6 s (by default) after the last push, and the
    // achievement is unlocked only if Adam is falling at that moment.
    pushedOffCheckTimer.DisposableTimer.Dispose();
    pushedOffCheckTimer = RxTimerExtension::AttachRxTimer(*this, pushedOffCheckDelay, [this] {
        if (State() == EAdamState::Falling) UnlockAchievement("L001_A1");
    });
}

void BirthMainActorController::OnAdamStateChanged(EAdamState state) {
    engine::Rigidbody2D* body = Body();
    switch (state) {
        case EAdamState::OnBridge:
            // Undoes what a fall or an arc left behind: frozen movement, gravity, the disabled
            // collider, the shrunken shadow and the changed sorting order.
            if (auto* m = mover.get()) m->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeRotation);
            if (body) {
                body->SetVelocity(engine::Vector2::zero());
                body->SetGravityScale(0);
            }
            if (auto* c = adamCollider.get()) c->SetEnabled(true);
            if (auto* s = shadow.get()) s->SetLocalScale(shadowInitialScale);
            if (auto* picture = adamSpriteRenderer.get()) picture->SetSortingOrder(0);
            isDropCheckEnabled = true;
            break;
        case EAdamState::InWater:
            if (auto* f = adamFloater.get()) f->SetEnabled(true);
            Modules::AudioSystem::AudioKit::PlaySound(Sounds::L001_Voice_Baby, Modules::AudioSystem::EAudioPlayerType::Sound);
            break;
        case EAdamState::Falling:
            // Gravity pulls Adam down from here, and with his collider off nothing on the way
            // stops him. OnBridge restores both.
            if (body) body->SetGravityScale(5);
            if (auto* c = adamCollider.get()) c->SetEnabled(false);
            Send<Command::IncreaseDropCountCommand>();
            break;
        case EAdamState::ThrownUp:
        case EAdamState::ResetToQueue: {
            const bool thrownUp = state == EAdamState::ThrownUp;
            PlayArc(thrownUp);
            // With the defaults this is 3 + 1 - 0.1 = 3.9 s, so the bubble in Adam's slot is hit
            // just before he comes down on it.
            const float hitAt = thrownUpDuration + thrownDownDuration - hitInAdvanceTime;
            RxTimerExtension::AttachRxTimer(*this, hitAt, [this] {
                Send<Command::HitBubbleInQueueCommand>();
            });
            if (!thrownUp) {
                // A thrown Adam returns to OnBridge when his arc ends, through Land; here a
                // separate timer does it, 6 s after the start, which with the default arc of 4 s
                // leaves him frozen for 2 s more.
                RxTimerExtension::AttachRxTimer(*this, 6.0f, [this] {
                    Send<Command::TellQueueChangeAdamStateCommand>(EAdamState::OnBridge);
                });
            }
            break;
        }
    }
}

// The body is frozen and its speed and gravity cleared first, so that physics does not work
// against the tweens. The target is local zero, the place of the slot the queue made Adam's parent
// before the state changed.
void BirthMainActorController::PlayArc(bool thrownUp) {
    if (auto* f = adamFloater.get()) f->SetEnabled(false);
    if (auto* m = mover.get()) m->FreezeRigidbodySimulation(true, true, engine::RigidbodyConstraints2D::FreezeAll);
    if (engine::Rigidbody2D* body = Body()) {
        body->SetVelocity(engine::Vector2::zero());
        body->SetGravityScale(0);
    }
    tween::LocalMoveX(transform(), 0.0f, thrownUpDuration + thrownDownDuration).SetTarget(*this);
    tween::LocalMoveY(transform(), thrownHeight, thrownUpDuration).SetEase(engine::Ease::OutCubic).SetTarget(*this);
    // The delay equals the rise time, so the two height tweens follow each other: with the
    // defaults up to 4 in 3 s, then down to 0 in 1 s.
    tween::LocalMoveY(transform(), 0.0f, thrownDownDuration)
        .SetEase(engine::Ease::InCubic)
        .SetDelay(thrownUpDuration)
        .SetTarget(*this)
        .OnComplete([this, thrownUp] {
            if (thrownUp) {
                Land();
            } else if (auto* s = shadow.get()) {
                s->SetLocalScale(shadowInitialScale);
            }
        });
}

// The request goes out first, so Adam is movable again while the squeeze plays: by default down to
// 0.9 in 0.1 s and back to 1 in the next 0.1 s.
void BirthMainActorController::Land() {
    Send<Command::TellQueueChangeAdamStateCommand>(EAdamState::OnBridge);
    const float half = landingSqueezeDuration * 0.5f;
    tween::ScaleY(transform(), landingSqueezeY, half).SetEase(engine::Ease::OutCubic).SetTarget(*this);
    tween::ScaleY(transform(), 1.0f, half).SetEase(engine::Ease::OutBack).SetDelay(half).SetTarget(*this);
}

// The queue causes this event once Adam's slot has become the head. The animator, switched off in
// InitActor, is enabled only after the move to the slot's centre; with the defaults the camera
// lets go 1.5 + 4 = 5.5 s after the event.
void BirthMainActorController::OnAdamFinalJump(MorvLib::Module::SimpleEvent::Sender,
                                               const Container::Event::NotifyAdamFinalJumpEventArgs&) {
    tween::LocalMove(transform(), engine::Vector3::zero(), finalJumpMovingDuration).SetTarget(*this).OnComplete([this] {
        if (auto* a = animator.get()) {
            a->SetEnabled(true);
            a->SetTrigger(finalJumpTrigger);
        }
        RxTimerExtension::AttachRxTimer(*this, cameraUnfollowDelayAfterJump, [this] {
            Send<Command::SetCameraUnfollowCommand>();
        });
    });
}

}  // namespace Codes::Levels::L001
