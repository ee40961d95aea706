/*
 * Takes the glass through one drink after another: closed while the spawner pours, open while the
 * drops run out, then reset. IsAdamDrinking drives it and is also what it writes at the end:
 * EndDrink sets it to false, and that change comes back through the subscription and clears the
 * drops. Timers lead from step to step, except for the draining, which Update checks by counting
 * the children of dropsHolder. The drunk blur runs beside this as its own chain of timers and
 * tweens.
 */
#include "Codes/Levels/L046/Container/ViewController/FluidContainerController.h"

#include "Codes/Levels/L046/Container/ViewController/WineSpawner.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L046::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
float GlassTransition() {
    auto* model = PartyDrinkContainer::LiveModel();
    return model ? model->TransitionDuration : 2.0f;
}
}  // namespace

void FluidContainerController::Start() {
    containerColliders.clear();
    // Collected before the first SetContainerOpen, which reaches just the colliders in this list.
    for (auto* c : gameObject().GetComponentsInChildren<engine::CapsuleCollider2D>()) containerColliders.emplace_back(c);
    SetContainerOpen(false);
    // The subscription delivers the starting false at once, so a ResetWine also runs one
    // transition after creation.
    Container::PartyDrinkContainer::StartingModel()->IsAdamDrinking.Subscribe(*this, [this](bool d) { OnAdamDrinkingChanged(d); });
    MorvLib::MVCContainer::Listen<Event::NotifyAdamGetDrunkArgs>(*this, [this] { OnAdamGetDrunk(); });
    // Without a volume, a profile or a BoxBlur in it the pointer stays null; the strength then
    // reads as 0 and setting it does nothing.
    blurEffect = nullptr;
    if (auto* volume = postProcessingVolume.get())
        if (auto& profile = volume->profile()) blurEffect = profile->Get<engine::postfx::BoxBlur>();
    SetBlurAmount(0.0f);
}

void FluidContainerController::SetContainerOpen(bool open) {
    for (auto& ref : containerColliders) {
        if (auto* c = ref.get()) c->SetSize({c->size().x, open ? openContainerColliderHeight : closeContainerColliderHeight});
    }
}

void FluidContainerController::OnAdamDrinkingChanged(bool drinking) {
    RxTimerExtension::AttachRxTimer(*this, GlassTransition(), [this, drinking] {
        if (drinking)
            StartPouring();
        else
            ResetWine();
    });
}

void FluidContainerController::StartPouring() {
    if (auto* s = wineSpawner.get()) s->StartSpawning();
    SetContainerOpen(false);
    auto* model = PartyDrinkContainer::LiveModel();
    // WinePercent is read once, as the pouring begins, so a later change does not alter this
    // drink. With pouringTimeMax at 4 and the cup half full, the glass opens after 2 s.
    const float pour = pouringTimeMax * (model ? model->WinePercent : 0.0f);
    D::Info(engine::Format("L046: the glass pours for {0:F2} s", pour));
    RxTimerExtension::AttachRxTimer(*this, pour, [this] { OpenContainer(); });
}

void FluidContainerController::OpenContainer() {
    isDraining = true;
    // Set to zero at each opening, so every drink has the whole of drainTimeOut.
    drainTime_ = 0.0f;
    SetContainerOpen(true);
    if (auto* s = wineSpawner.get()) s->StopSpawning();
    D::Info("L046: the glass opens");
}

void FluidContainerController::CheckDrained() {
    if (!isDraining) return;
    auto* holder = dropsHolder.get();
    // A missing holder counts as no drops, which ends the drink on the first draining frame.
    const int left = holder ? holder->childCount() : 0;
    if (left <= kDrainedDrops) {
        D::Info(engine::Format("L046: the glass has drained, {0} drops left", left));
        EndDrink();
        return;
    }
    drainTime_ += engine::Time::deltaTime();
    if (drainTime_ >= drainTimeOut) {
        D::Warning(engine::Format("L046: the glass still holds {0} drops {1} s after it opened; the drink ends", left, drainTimeOut));
        EndDrink();
    }
}

void FluidContainerController::EndDrink() {
    // Cleared before the send, because the listeners run inside it, and so that the next frame's
    // CheckDrained does not end the same drink again.
    isDraining = false;
    Send<Command::ChangeAdamDrinkingCommand>(false);
}

void FluidContainerController::ResetWine() {
    auto* holder = dropsHolder.get();
    // Counted before the spawner's reset, for the log line below.
    const int left = holder ? holder->childCount() : 0;
    if (auto* s = wineSpawner.get()) s->Reset();
    D::Info(engine::Format("L046: the glass is reset, {0} drops cleared", left));
}

float FluidContainerController::GetBlurAmount() const { return blurEffect ? blurEffect->amount : 0.0f; }

void FluidContainerController::SetBlurAmount(float amount) {
    if (blurEffect) blurEffect->amount = amount;
}

void FluidContainerController::OnAdamGetDrunk() { ScheduleBlurPulse(GlassTransition()); }

void FluidContainerController::ScheduleBlurPulse(float delay) {
    RxTimerExtension::AttachRxTimer(*this, delay, [this] { PlayBlurPulse(); });
}

void FluidContainerController::PlayBlurPulse() {
    ++pulses_;
    auto seq = tween::NewSequence();
    seq.Append(tween::To([this] { return GetBlurAmount(); }, [this](float v) { SetBlurAmount(v); }, blurAmount, 1.0f));
    seq.AppendCallback(*this, [this] { D::Info(engine::Format("L046: the blur reaches {0}", GetBlurAmount())); });
    seq.Append(tween::To([this] { return GetBlurAmount(); }, [this](float v) { SetBlurAmount(v); }, 0.0f, 1.0f));
    seq.AppendCallback(*this, [this] {
        D::Info(engine::Format("L046: the blur is back to {0}", GetBlurAmount()));
        // The next pulse is scheduled from the end of this one, so the pulses of one chain do not
        // overlap. With 2 s of blur and a pause of 3 to 10 s, they start about 5 to 12 s apart.
        ScheduleNextBlurPulse();
    });
    seq.SetTarget(*this);
}

void FluidContainerController::ScheduleNextBlurPulse() { ScheduleBlurPulse(engine::Random::Range(3.0f, 10.0f)); }

}  // namespace Codes::Levels::L046::Container::ViewController
