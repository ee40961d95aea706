/*
 * Turns the award ceremony's events into changes in the hall. Nothing here polls each frame: every
 * controller hooks itself up in Start, and from then on handlers, timers and tweens do the work.
 * One cheer event reaches the audience and the stage confetti separately, and each runs its own
 * timer of the same cheerTime, so neither depends on the other. Scene references are tested before
 * use, so a missing one skips only its own effect.
 */
#include "Codes/Levels/L013/Container/ViewController/AudienceControllers.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L013::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
constexpr float kSwingFadeTime = 0.2f;
}

// ---- the audience

void AudienceController::Start() {
    // Without a live model nothing is subscribed and the colliders keep the state the scene gave
    // them.
    if (auto* model = WaitForAwardContainer::LiveModel())
        model->AdamStandingPlace.Subscribe(*this, [this](EAdamStandingPlace p) { OnAdamStandingPlaceChanged(p); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCheerArgs>::Create(this, [this](Sender, const Event::NotifyCheerArgs& a) { OnCheer(a.cheerTime); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFoundSpecialAudienceArgs>::Create(
                   this, [this](Sender, const Event::NotifyFoundSpecialAudienceArgs&) { OnFoundSpecialAudience(); }));
}

void AudienceController::OnAdamStandingPlaceChanged(EAdamStandingPlace place) {
    const bool on = place != EAdamStandingPlace::OnCatwalk;
    for (auto& collider : colliderList)
        if (auto* c = collider.get()) c->SetEnabled(on);
}

// Each cheer starts its own timer and none cancels an earlier one. With cheers of 3 s at times 0
// and 2, EndCheer runs at 3, one second into the second cheer, and again at 5, when it repeats the
// stop and the fade-out.
void AudienceController::OnCheer(float cheerTime) {
    if (auto* confetti = confettiParticles.get()) confetti->Play();
    for (auto& swing : idleSwingList)
        if (auto* s = swing.get()) s->FadeIn(kSwingFadeTime, 0.0f);
    RxTimerExtension::AttachRxTimer(*this, cheerTime, [this] { EndCheer(); });
}

void AudienceController::EndCheer() {
    if (auto* confetti = confettiParticles.get()) confetti->Stop();
    for (auto& swing : idleSwingList)
        if (auto* s = swing.get()) s->FadeOut(kSwingFadeTime, 0.0f);
}

void AudienceController::OnFoundSpecialAudience() {
    ++specialAudienceMembersFound;
    // The test is for equality, so the unlock is requested once: with the default 4, the fourth
    // find asks for it and a fifth only raises the count.
    if (specialAudienceMembersFound == specialAudienceMembersForAchievement) UnlockAchievement("L013_A3", kUnlockAfterLine);
}

// ---- the confetti over the stage

void ConfettiController::SetEmission(bool on) {
    if (auto* confetti = confettiParticles.get()) confetti->emission.enabled = on;
}

void ConfettiController::Start() {
    // Emission goes off before the cheer handler is registered, so the confetti stays idle until
    // the first cheer.
    SetEmission(false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCheerArgs>::Create(this, [this](Sender, const Event::NotifyCheerArgs& a) { OnCheer(a.cheerTime); }));
}

void ConfettiController::OnCheer(float cheerTime) {
    SetEmission(true);
    RxTimerExtension::AttachRxTimer(*this, cheerTime, [this] { StopEmission(); });
}

void ConfettiController::StopEmission() { SetEmission(false); }

// ---- the fence

void FenceController::Start() {
    if (auto* open = fenceOpened.get()) {
        // The open picture waits at punchScale because the incoming half of PunchSwap tweens from
        // whatever scale it finds down to 1.
        open->SetLocalScale({punchScale, punchScale, punchScale});
        open->gameObject().SetActive(false);
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyToggleFenceArgs>::Create(this, [this](Sender, const Event::NotifyToggleFenceArgs&) { OnToggleFence(); }));
}

void FenceController::OnToggleFence() {
    auto* closed = fenceClosed.get();
    auto* open = fenceOpened.get();
    if (closed && open) {
        if (opened)
            PunchSwap(*open, *closed);
        else
            PunchSwap(*closed, *open);
    }
    // The flag flips even when a picture is missing and no swap runs; it counts toggles and does
    // not report a finished swap.
    opened = !opened;
}

// The outgoing picture is hidden while still at punchScale, which leaves it ready to be the
// incoming one next time. With the defaults the pictures change places 0.3 + 0.15 = 0.45 s after
// the toggle and the swap ends at 0.6 s.
void FenceController::PunchSwap(engine::Transform& outgoing, engine::Transform& incoming) {
    const float half = punchTime * 0.5f;
    // The callback runs after the delay and the first tween, so it holds Refs and tests them again
    // instead of keeping the raw references.
    engine::Ref<engine::Transform> out(&outgoing), in(&incoming);
    tween::NewSequence()
        .AppendInterval(openDelay)
        .Append(tween::Scale(outgoing, punchScale, half).SetEase(engine::Ease::OutQuad))
        .AppendCallback(*this,
                        [out, in] {
                            if (auto* o = out.get()) o->gameObject().SetActive(false);
                            if (auto* i = in.get()) i->gameObject().SetActive(true);
                        })
        .Append(tween::Scale(incoming, 1.0f, half).SetEase(engine::Ease::InQuad))
        .SetTarget(*this);
}

// ---- the celebration

void CelebrationController::SetLocalY(float y) {
    engine::Vector3 p = transform().localPosition();
    p.y = y;
    transform().SetLocalPosition(p);
}

void CelebrationController::Start() {
    if (auto* animator = celebrateAnimator.get()) animator->SetEnabled(false);
    // The scene height must be read before the next line overwrites it, since OnEndEnter returns
    // the group to this value.
    shownLocalY = transform().localPosition().y;
    // hideOffsetY is used as the local y itself, not added to the scene height: a group at 2 goes
    // to 100, not 102.
    SetLocalY(hideOffsetY);
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void CelebrationController::OnEndEnter() {
    if (auto* animator = celebrateAnimator.get()) animator->SetEnabled(true);
    SetLocalY(shownLocalY);
    if (auto* c = confetti.get()) c->Play();
}

}  // namespace Codes::Levels::L013::Container::ViewController
