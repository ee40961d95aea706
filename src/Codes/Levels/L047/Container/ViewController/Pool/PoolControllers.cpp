/*
 * Carries Adam through the water in stages that meet in the shared AdamState and the ladder
 * notification. Swimming swaps the pool's colliders, turns the swim input on and, after a delay,
 * raises the head. The ladder notification starts two timer chains side by side: one sinks and
 * hides the head, the other shows the climbing figure. The climbing chain ends by sending Walking,
 * and that change swaps the colliders back and clears what is left of the head. Scene references
 * are tested before use, so a missing one skips its part.
 */
#include "Codes/Levels/L047/Container/ViewController/Pool/PoolControllers.h"

#include "Codes/Levels/L047/InSwimPartyMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/render/Shader.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L047::Container::ViewController::Pool {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Cmd = Command;
namespace tween = engine::tween;

namespace {
// Switches the whole game object, not just the component: a collider passed here stops taking
// contacts, and a group takes its children with it. A null component is skipped.
void L047ShowObject(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- PoolController

void PoolController::Start() {
    InSwimPartyContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    if (auto* trigger = poolTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Other bodies that touch the water are ignored; the actor component must sit on the
            // same object as the collider. The handler below turns this trigger off as soon as the
            // state is Swimming.
            if (other && other->gameObject().GetComponent<InSwimPartyMainActorController>())
                SendWhileLive(Cmd::SwitchAdamStateCommand(EAdamState::Swimming));
        });
}

// Grilling matches neither branch, so the colliders keep the setting they had.
void PoolController::OnAdamStateChanged(EAdamState state) {
    if (state == EAdamState::Swimming) {
        L047ShowObject(poolEdge.get(), true);
        L047ShowObject(poolTrigger.get(), false);
    } else if (state == EAdamState::Walking) {
        L047ShowObject(poolTrigger.get(), true);
        L047ShowObject(poolEdge.get(), false);
    }
}

// ---------------------------------------------------------------- AdamInPoolController

int AdamInPoolController::SplashTriggerHash() {
    static const int id = engine::Animator::StringToHash("Splash");
    return id;
}
int AdamInPoolController::ClipYPropertyId() {
    static const int id = engine::Shader::PropertyToID("_ClipY");
    return id;
}

// This is the renderer's shared material, so a "_ClipY" written through it shows on everything
// else drawn with that material. Null without a renderer or a material; ClipY then reads 0 and
// SetClipY does nothing.
engine::Material* AdamInPoolController::HeadMaterial() const {
    auto* r = headRenderer.get();
    return r ? r->sharedMaterial().get() : nullptr;
}

float AdamInPoolController::ClipY() const {
    auto* m = HeadMaterial();
    return m ? m->GetFloat(ClipYPropertyId()) : 0.0f;
}

void AdamInPoolController::SetClipY(float value) {
    if (auto* m = HeadMaterial()) m->SetFloat(ClipYPropertyId(), value);
}

void AdamInPoolController::SetSwimInput(bool on) {
    if (auto* input = swimInput.get()) input->SwitchInputEnabled(on);
}

void AdamInPoolController::Start() {
    // Armed here, as the field starts out false; the first AppearInPool that finds a head renderer
    // uses it up.
    firstSwim = true;
    InSwimPartyContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifySplashArgs>(*this, [this](const Event::NotifySplashArgs& a) { OnSplash(a.SplashPosition); });
    Listen<Event::NotifyStartLadderClimbNotification>(*this, [this] { OnStartLadderClimb(); });
    // The cast through IInputMoveActor names one path to IGameInputActor, which keeps the
    // conversion unambiguous even if the interaction interface brings that base too.
    if (auto* input = swimInput.get())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
}

void AdamInPoolController::OnAdamStateChanged(EAdamState state) {
    // Each known state returns from its own case, so only a value outside the enum reaches the
    // error line. A new state needs a case that returns as well.
    switch (state) {
        case EAdamState::Grilling: return;
        case EAdamState::Swimming:
            // Input is live at once while the head waits for appearDelay, so Adam can already
            // steer before he is seen.
            RxTimerExtension::AttachRxTimer(*this, appearDelay, [this] { AppearInPool(); });
            SetSwimInput(true);
            return;
        case EAdamState::Walking:
            L047ShowObject(headGroup.get(), false);
            if (auto* p = rippleParticles.get()) p->Stop();
            SetSwimInput(false);
            return;
    }
    D::Err("AdamInPoolController: adamState out of range: " + std::to_string(static_cast<int>(state)) + "; the change is skipped");
}

void AdamInPoolController::AppearInPool() {
    L047ShowObject(headGroup.get(), true);
    if (auto* p = rippleParticles.get()) p->Play();
    if (auto* ripple = rippleScalePoint.get()) {
        ripple->SetLocalScale({0, 0, 0});
        tween::Scale(*ripple, 1.0f, appearTweenTime).SetEase(engine::Ease::InOutQuad);
    }
    // Clip line and head move in opposite directions with the same time and ease, so their sum
    // stays at clipYOffset. With the defaults "_ClipY" runs from 5.5 to 0.5 while the head's y
    // runs from -5 to 0: 0.5 at both ends and in between. Change distance, time or ease on both or
    // the waterline drifts over the head.
    SetClipY(clipYOffset + appearTweenDist);
    tween::Float(clipYOffset + appearTweenDist, clipYOffset, appearTweenTime, [this](float v) { SetClipY(v); })
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*this);
    auto* head = headRenderer.get();
    if (!head) return;
    const engine::Vector3 p = head->transform().localPosition();
    head->transform().SetLocalPosition({p.x, -appearTweenDist, p.z});
    auto rise = tween::LocalMoveY(head->transform(), 0.0f, appearTweenTime).SetEase(engine::Ease::InOutQuad);
    if (firstSwim) {
        // Cleared when the rise starts, not when it ends, so a later swim can't attach the unlock
        // a second time.
        firstSwim = false;
        rise.OnComplete(*this, [] { Common::Kit::UnlockAchievement("L047_A1"); });
    }
}

void AdamInPoolController::OnStartLadderClimb() {
    SetSwimInput(false);
    DisappearFromPool();
}

void AdamInPoolController::DisappearFromPool() {
    if (auto* ripple = rippleScalePoint.get()) tween::Scale(*ripple, 0.0f, appearTweenTime).SetEase(engine::Ease::InOutQuad);
    // Starts from the present value rather than from clipYOffset, so a head that is still rising
    // sinks without a jump.
    tween::Float(ClipY(), appearTweenDist + clipYOffset, appearTweenTime, [this](float v) { SetClipY(v); })
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*this);
    auto* head = headRenderer.get();
    if (!head) return;
    tween::LocalMoveY(head->transform(), -appearTweenDist, appearTweenTime).SetEase(engine::Ease::InOutQuad).OnComplete(*this, [this] {
        if (auto* p = rippleParticles.get()) p->Stop();
        // With the defaults this fires 0.5 + 2.0 = 2.5 s after the ladder is used, just when the
        // climb ends (1.5 + 1.0 s). The Walking handler hides the same group, so whichever comes
        // second changes nothing.
        RxTimerExtension::AttachRxTimer(*this, hideDelay, [this] { L047ShowObject(headGroup.get(), false); });
    });
}

void AdamInPoolController::OnSplash(const engine::Vector3& position) {
    // The position is set at once and the animation waits, so the splash plays at the new place.
    transform().SetPosition(position);
    RxTimerExtension::AttachRxTimer(*this, splashDelay, [this] {
        if (auto* a = splashAnimator.get()) a->SetTrigger(SplashTriggerHash());
    });
}

void AdamInPoolController::OnPerformMove(engine::Vector2 direction) {
    if (auto* mover = smoothMover.get()) mover->Move(direction);
    auto* group = headGroup.get();
    // A purely vertical move keeps the last facing. Left gives x scale 1 and right gives -1, so
    // (-0.4, 0.2) faces left; the old x scale is replaced, not multiplied.
    if (!group || direction.x == 0.0f) return;
    const engine::Vector3 s = group->localScale();
    group->SetLocalScale({direction.x < 0 ? 1.0f : -1.0f, s.y, s.z});
}

void AdamInPoolController::OnCancelMove(engine::Vector2 direction) {
    if (auto* mover = smoothMover.get()) mover->Move(direction);
}

void AdamInPoolController::OnStartPerformInteraction(bool isPressed) {
    // The release of the button arrives here too and must not interact a second time.
    if (!isPressed) return;
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

// ---------------------------------------------------------------- AdamClimbingLadderController

int AdamClimbingLadderController::ClimbHash() {
    static const int id = engine::Animator::StringToHash("Climb");
    return id;
}

void AdamClimbingLadderController::Start() {
    Listen<Event::NotifyStartLadderClimbNotification>(*this, [this] { OnStartLadderClimb(); });
}

void AdamClimbingLadderController::OnStartLadderClimb() {
    RxTimerExtension::AttachRxTimer(*this, climbDelay, [this] { PlayClimbOut(); });
}

void AdamClimbingLadderController::PlayClimbOut() {
    auto* spine = spineController.get();
    if (spine) {
        // The figure is inactive between climbs, so it is switched on before its animation is
        // asked for.
        spine->gameObject().SetActive(true);
        spine->ForcePlayAnimation(ClimbOutAnimation, 1.0f, true, false, true);
    }
    if (auto* a = climbAnimator.get()) a->SetTrigger(ClimbHash());
    // Started even when spine or animator is missing: this timer leads to the Walking command,
    // without which Adam would stay in the pool.
    RxTimerExtension::AttachRxTimer(*this, climbTime, [this] { FinishClimb(); });
}

void AdamClimbingLadderController::FinishClimb() {
    // Hidden before the command goes out, because the Walking state shows the main actor's own
    // figure and the two would overlap.
    if (auto* spine = spineController.get()) spine->gameObject().SetActive(false);
    D::Info("L047: Adam is out of the pool");
    SendWhileLive(Cmd::SwitchAdamStateCommand(EAdamState::Walking));
}

}  // namespace Codes::Levels::L047::Container::ViewController::Pool
