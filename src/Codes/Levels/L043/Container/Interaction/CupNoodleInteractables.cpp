/*
 * Turns touches on the cup-noodle table into level commands and short animations. The lid's rim
 * segments get their index, angle and leak state from SealLidController; a press sends a command,
 * and the picture changes only when that controller calls back through SetIsLeaking. The other
 * props answer a touch on the spot with tweens, and the watch button also calls its
 * WatchController. Props that return to a saved pose record it in OnInitialize, so that must run
 * before the first touch.
 */
#include "Codes/Levels/L043/Container/Interaction/CupNoodleInteractables.h"

#include <cmath>

#include "Codes/Levels/L043/Container/ViewController/CupNoodleControllers.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L043::Container::Interaction {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Each angle brought into 0 to 360 degrees.
engine::Vector3 WrappedAngles(const engine::Vector3& e) {
    auto wrap = [](float a) {
        // fmod keeps the sign of its input, hence the added turn: -30 stays -30 and becomes 330,
        // while 725 becomes 5.
        float w = std::fmod(a, 360.0f);
        return w < 0.0f ? w + 360.0f : w;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}
// The touch wobble of the watch's body and the cup's side.
void CupNoodleWobble(engine::Transform& t, const engine::Vector3& startAngles) {
    // Killing a shake leaves the transform at whatever angle it had reached, so fixed angles are
    // set before the next shake; otherwise quick touches would add up their offsets.
    tween::Kill(t);
    t.SetEulerAngles(startAngles);
    tween::ShakeRotation(t, 0.2f, engine::Vector3{0, 0, 2.0f}, {.vibrato = 10, .randomness = 90.0f, .fadeOut = true}).SetTarget(t);
}
}  // namespace

// ---- the lid's segments

void InteractableLidSealUnit::InitializeRotation(int index, float rotationIncrease) {
    transform().SetLocalEulerAngles({0, 0, static_cast<float>(index) * rotationIncrease});
    if (auto* r = spriteRenderer.get()) {
        // The segment itself turns, but its sprite is set back to the rotation of the lid two
        // levels up. The visible slice is chosen by the material's start degree instead: with
        // index 2 and an increase of 30, the segment stands at 60 and the degree is 3 * 30 - 80 =
        // 10.
        if (auto* parent = transform().parent())
            if (auto* lid = parent->parent()) r->transform().SetRotation(lid->rotation());
        if (auto m = r->material()) m->SetFloat(initialDegreePropertyName, static_cast<float>(index + 1) * rotationIncrease - 80.0f);
    }
}

void InteractableLidSealUnit::SetIsLeaking(bool leaking) {
    isLeaking = leaking;
    if (auto* r = spriteRenderer.get()) r->SetSprite(leaking ? leakSprite : sealSprite);
    // Forced because isLeaking has already changed: on sealing it is false by now, and an unforced
    // call would return early and leave the steam running.
    SetVapor(leaking, true);
}

void InteractableLidSealUnit::SetVapor(bool enabled, bool force) {
    // Unforced calls reach leaking segments only, so the lid can switch steam for the whole rim
    // without starting it on sealed ones.
    if (!isLeaking && !force) return;
    if (auto* p = vaporParticle.get()) {
        p->emission.enabled = enabled;
        if (enabled && !p->isPlaying()) p->Play();
    }
}

bool InteractableLidSealUnit::VaporOn() const {
    auto* p = vaporParticle.get();
    return p && p->emission.enabled;
}

void InteractableLidSealUnit::SetSliderFillProperty(float value) {
    if (auto* r = spriteRenderer.get())
        if (auto m = r->material()) m->SetFloat(fillPropertyName, value);
}

void InteractableLidSealUnit::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* model = Model();
    if (!model || model->PlayerControlType.Value() != EPlayerControlType::LeftHand) return;
    if (unitIndex != 0) {
        if (isLeaking) {
            // isLeaking is not cleared here; the segment goes on leaking until SealLidController
            // handles the seal event.
            WaitForCupNoodleInteractable::InteractWith(hit, actor);
            Send<Command::SealLidCommand>(unitIndex);
        }
        if (actor) Send<Command::ShakeBowlCommand>(actor->transform().position());
        return;
    }
    WaitForCupNoodleInteractable::InteractWith(hit, actor);
    Send<Command::ChangePlayerControlTypeCommand>(EPlayerControlType::RightHand);
    Send<Command::TryEnteringEndCommand>();
    // The hand may be gone when the timer fires, so it is held by a Ref and checked then. Its
    // position is also read at that moment, not at the press.
    engine::Ref<InteractableActor> pressing(actor);
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this, pressing] {
        if (auto* a = pressing.get()) SendWhileLive(Command::ShakeBowlCommand(a->transform().position()));
    });
}

// ---- the watch

void InteractableWatchButton::OnInitialize() {
    WaitForCupNoodleInteractable::OnInitialize();
    // The resting place is saved once; reading it at a press could catch the cap halfway through a
    // dip and make that its new rest.
    if (auto* top = buttonTop.get()) buttonTopStartLocalPosition = top->localPosition();
}

void InteractableWatchButton::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {
    if (auto* top = buttonTop.get()) {
        tween::Kill(*top);
        tween::LocalMove(*top, {0, 0, 0}, 0.1f).SetTarget(*top);
        tween::LocalMove(*top, buttonTopStartLocalPosition, 0.1f).SetDelay(0.1f).SetTarget(*top);
    }
    if (auto* watch = watchController.get()) watch->AddTime();
}

void InteractableWatch::OnInitialize() {
    WaitForCupNoodleInteractable::OnInitialize();
    startEulerAngles = WrappedAngles(transform().localEulerAngles());
}

void InteractableWatch::InteractWith(const engine::RaycastHit2D&, InteractableActor*) { CupNoodleWobble(transform(), startEulerAngles); }

// ---- the table props

void InteractableCupNoodleSide::OnInitialize() {
    WaitForCupNoodleInteractable::OnInitialize();
    startEulerAngles = WrappedAngles(transform().localEulerAngles());
}

void InteractableCupNoodleSide::InteractWith(const engine::RaycastHit2D&, InteractableActor*) { CupNoodleWobble(transform(), startEulerAngles); }

void InteractableNapkin::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {
    for (auto* stretch : {napkinStretch.get(), napkinBrokenStretch.get()}) {
        if (!stretch) continue;
        // The tween callbacks outlive this call, so they hold the modifier by Ref: once it is
        // gone, reads give 0 and writes do nothing.
        engine::Ref<engine::deform::Stretch> held(stretch);
        auto get = [held] { return held ? held->amount() : 0.0f; };
        auto set = [held](float v) {
            if (held) held->SetAmount(v);
        };
        tween::To(get, set, stretchAmount, stretchDuration).SetTarget(*stretch);
        // The delay equals the first tween's duration, so the spring back starts as the stretch
        // peaks; OutBack overshoots 0 before settling.
        tween::To(get, set, 0.0f, stretchDuration).SetDelay(stretchDuration).SetEase(engine::Ease::OutBack).SetTarget(*stretch);
    }
}

void InteractablePizzaBox::OnInitialize() {
    WaitForCupNoodleInteractable::OnInitialize();
    if (auto* l = lid.get()) lidStartLocalPosition = l->localPosition();
}

void InteractablePizzaBox::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {
    auto* l = lid.get();
    if (!l) return;
    // A new touch drops the running bounce, and both moves aim at places counted from the saved
    // rest, so repeated touches cannot shift the lid for good.
    tween::Kill(*l);
    tween::LocalMove(*l, lidStartLocalPosition + engine::Vector3{0, -0.2f, 0}, 0.1f).SetTarget(*l);
    tween::LocalMove(*l, lidStartLocalPosition, 0.2f).SetDelay(0.1f).SetEase(engine::Ease::OutBack).SetTarget(*l);
}

}  // namespace Codes::Levels::L043::Container::Interaction
