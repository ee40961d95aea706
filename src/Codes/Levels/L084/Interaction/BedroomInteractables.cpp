/*
 * Gives the bed, curtain and desk their effects, which begin once Adam has walked up to them. Each
 * InteractWith goes through WalkThere, which passes a member function as the arrival handler. The
 * bed then only sends a state command, the curtain swaps its two looks in the middle of a scale
 * punch, and the desk runs a timed work scene during which Adam is disabled.
 */
#include "Codes/Levels/L084/Interaction/BedroomInteractables.h"

#include "Codes/Levels/L084/MidlifeCrisisMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/LiveHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L084::Interaction {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
// The walk of every bedroom thing: the base interaction, then (with an actor) Adam walks to the
// move target and `arrive` runs once when he is there.
template <class TItem>
MidlifeCrisisMainActorController* WalkThere(TItem& item, Actor* actor, void (TItem::*arrive)()) {
    if (!actor) return nullptr;
    auto* adam = actor->GetMainController<MidlifeCrisisMainActorController>();
    if (!adam) return nullptr;
    // The handler is registered before the walk starts, so the arrival cannot come ahead of it. It
    // is bound to the item, whose member function it calls.
    if (auto* target = item.interactableMoveTarget.get())
        target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(&item, [&item, arrive] { (item.*arrive)(); }));
    adam->MoveToTarget(item.interactableMoveTarget.get(), true);
    return adam;
}

void ShowL084(engine::Ref<engine::Transform>& t, bool on) {
    if (auto* p = t.get()) p->gameObject().SetActive(on);
}
}  // namespace

void BedInteractable::InteractWith(const Hit& hit, Actor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    WalkThere(*this, actor, &BedInteractable::OnArrivedAtBed);
}

void BedInteractable::OnArrivedAtBed() { SendWhileLive(Container::Command::SwitchAdamStateCommand(EAdamState::InBed)); }

void CurtainInteractable::OnInitialize() {
    opened = initiallyOpen;
    ShowState();
}

void CurtainInteractable::ShowState() {
    ShowL084(openedCurtain, opened);
    ShowL084(closedCurtain, !opened);
}

void CurtainInteractable::InteractWith(const Hit& hit, Actor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    WalkThere(*this, actor, &CurtainInteractable::ToggleCurtain);
}

// The state flips at once, but the look changes only in SwapCurtain, at the peak of the punch. The
// trigger is off from here until the scale is back at 1, so no new interaction can start through
// it halfway. Without a punchPoint the whole chain runs within this call.
void CurtainInteractable::ToggleCurtain() {
    opened = !opened;
    if (auto* trigger = interactionTrigger.get()) trigger->SetEnabled(false);
    auto* point = punchPoint.get();
    if (!point) {
        SwapCurtain();
        return;
    }
    tween::Scale(*point, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { SwapCurtain(); });
}

void CurtainInteractable::SwapCurtain() {
    ShowState();
    auto* point = punchPoint.get();
    if (!point) {
        EnableInteractionTrigger();
        return;
    }
    tween::Scale(*point, 1.0f, punchTime * 0.5f).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] { EnableInteractionTrigger(); });
}

void CurtainInteractable::EnableInteractionTrigger() {
    if (auto* trigger = interactionTrigger.get()) trigger->SetEnabled(true);
}

void DeskInteractable::OnInitialize() {
    if (auto* filter = fadeFilter.get()) {
        auto c = filter->color();
        c.a = 0.0f;
        filter->SetColor(c);
    }
}

void DeskInteractable::InteractWith(const Hit& hit, Actor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    // Kept because the arrival handler takes no arguments, and both OnArrivedAtDesk and FinishWork
    // need Adam.
    if (auto* adam = WalkThere(*this, actor, &DeskInteractable::OnArrivedAtDesk)) mainController = adam;
}

void DeskInteractable::OnArrivedAtDesk() {
    // FinishWork enables him again from within the fade sequence, so that sequence has to get as
    // far as its callback.
    if (auto* adam = mainController.get()) adam->Disable();
    if (auto* a = deskAnimator.get()) a->SetBool(kSit, true);
    PlayWorkFade();
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation("Sit_Back_Chair", 1.0f, true, false, true);
    RxTimerExtension::AttachRxTimer(*this, workAnimDelay, [this] { PlayWorkingAnimation(); });
}

void DeskInteractable::PlayWorkingAnimation() {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation("Sit_Back_Chair_Working", 1.0f, true, false, true);
}

void DeskInteractable::PlayWorkFade() {
    auto* filter = fadeFilter.get();
    auto fade = [this](float alpha, engine::Ease ease) {
        // The tween's accessors hold their own Ref and check it on each use, so a renderer that
        // goes away during the fade is skipped.
        engine::Ref<engine::SpriteRenderer> f = fadeFilter;
        return tween::ToAlpha([f] { return f.get() ? f->color() : engine::Color(0, 0, 0, 0); },
                              [f](engine::Color c) {
                                  if (auto* r = f.get()) r->SetColor(c);
                              },
                              alpha, fadeTime)
            .SetEase(ease);
    };
    auto sequence = tween::NewSequence();
    sequence.AppendInterval(fadeDelay);
    if (filter) sequence.Append(fade(1.0f, engine::Ease::OutQuad));
    else sequence.AppendInterval(fadeTime);
    sequence.AppendInterval(fadeHoldTime);
    // Placed between the two fades, so time skips and the desk changes back while the filter is
    // opaque. With a delay of 1, a fade of 0.5 and a hold of 2, it runs at 3.5 s and the
    // achievement follows at 4 s.
    sequence.AppendCallback(*this, [this] { FinishWork(); });
    if (filter) sequence.Append(fade(0.0f, engine::Ease::InQuad));
    else sequence.AppendInterval(fadeTime);
    sequence.OnComplete(*this, [] { UnlockL084Achievement("L084_A2"); });
    sequence.SetTarget(*this);
}

void DeskInteractable::FinishWork() {
    SendWhileLive(Container::Command::SkipTimeCommand());
    if (auto* adam = mainController.get()) adam->Enable();
    if (auto* a = deskAnimator.get()) a->SetBool(kSit, false);
}

}  // namespace Codes::Levels::L084::Interaction
