/*
 * Runs Adam's countdown to sleep and the things he can act on: bed, window and snorer. The types
 * do not call each other; they share the container's model, send commands to change it and
 * subscribe to its values. In bed, sleepingTimer falls each frame and selects the sleep state,
 * which sets the face and finally ends the level. Lying down sets the timer by the noise on show,
 * and moving the blanket or a finished snore wait refills it. The window's bubbles and rattle are
 * tween loops that restart themselves on completion, so killing the tween is what ends them.
 */
#include "Codes/Levels/L037/Container/Interaction/InsomniaInteractables.h"

#include <algorithm>
#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L037/InsomniaMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L037::Container::Interaction {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
namespace Actors = Modules::InteractableSystem::Actors;

namespace {
// The waits of a snore are compared with this margin, wider than the drift of a sum of frame times.
constexpr float kWaitMargin = 1e-4f;

float TransitionDuration() {
    auto* model = WaitInsomniaContainer::LiveModel();
    return model ? model->TransitionDuration : 2.0f;
}
void SetActive(engine::Transform* t, bool active) {
    if (t) t->gameObject().SetActive(active);
}
bool ActiveSelf(const engine::Transform* t) { return t && t->gameObject().activeSelf(); }
}  // namespace

// ---- OnBedController

void OnBedController::Start() {
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputPressUpActor*>(this)));
    }
    SwitchInputEnabled(true);
    // The resting height has to be read before the subscriptions below, since OnStatusChanged
    // computes the blanket's start and end from it.
    if (auto* b = blanket.get()) blanketRestY = b->localPosition().y;
    if (auto* p = snoringParticle.get()) p->gameObject().SetActive(false);
    pendingSnores_.reserve(4);
    WaitInsomniaContainer::StartingModel()->OnBedStatus.Subscribe(*this, [this](EStatus s) { OnStatusChanged(s); });
    sleepState.Subscribe(*this, [this](ESleepState s) { OnSleepStateChanged(s); });
    sleepState.SetValue(ESleepState::OpenEyes);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBubblePunchArgs>::Create(
                   this, [this](Sender, const Event::NotifyBubblePunchArgs& e) { OnBubblePunch(e.ShowBubble); }));
}

// Decides whether the blanket and hands obey. Once the eyes are closed, which is the last 10 s of
// the timer, the player's moves no longer count and only a pending snore can still refill it.
bool OnBedController::Responds() const {
    auto* model = WaitInsomniaContainer::LiveModel();
    if (!model || model->OnBedStatus.Value() != EStatus::OnBed) return false;
    const ESleepState s = sleepState.Value();
    return s != ESleepState::CloseEyes && s != ESleepState::Sleep;
}

void OnBedController::Update() {
    const float dt = engine::Time::deltaTime();
    // Snore waits go on outside the bed and after morning has come, unlike the sleep countdown
    // below, which stands still then.
    StepSnores(dt);
    auto* model = WaitInsomniaContainer::LiveModel();
    if (model && model->OnBedStatus.Value() == EStatus::OnBed && !model->IsMorning.Value()) {
        sleepingTimer -= dt;
        EvaluateSleepTimer();
    }
    if (auto* input = GetInputController()) {
        if (input->IsPressingDown()) MoveBlanket(-1.0f);
        if (input->IsPressingUp()) MoveBlanket(1.0f);
    }
}

// The bounds belong to the sleepier state: 70.5 gives OpenEyes, 70 SquintEyes, 10 CloseEyes.
// Exactly 0 is still CloseEyes; only a value below zero means Sleep.
void OnBedController::EvaluateSleepTimer() {
    if (sleepingTimer < 0.0f)
        sleepState.SetValue(ESleepState::Sleep);
    else if (sleepingTimer <= 10.0f)
        sleepState.SetValue(ESleepState::CloseEyes);
    else if (sleepingTimer <= 70.0f)
        sleepState.SetValue(ESleepState::SquintEyes);
    else
        sleepState.SetValue(ESleepState::OpenEyes);
}

void OnBedController::StepSnores(float dt) {
    for (size_t i = 0; i < pendingSnores_.size();) {
        PendingSnore& p = pendingSnores_[i];
        p.elapsed += dt;
        // A sum of frame times can land just under the wait; the margin lets it count on that
        // frame instead of one frame later.
        if (!p.snoring && p.elapsed >= kSnoreStartDelay - kWaitMargin) {
            p.snoring = true;
            StartSnoring();
        }
        // Not an else branch: one long frame may pass both limits, and then the snoring starts and
        // the timer is refilled in the same step.
        if (p.snoring && p.elapsed >= kSnoreStartDelay + kSnoreResetDelay - kWaitMargin) {
            sleepingTimer = kAwakeTimer;
            pendingSnores_.erase(pendingSnores_.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing moves the next entry into slot i, so the index must stay where it is or that
            // entry would miss this frame.
            continue;
        }
        ++i;
    }
}

void OnBedController::StartSnoring() {
    SendWhileLive(Command::ChangeJohnySnoringCommand());
    if (auto* p = snoringParticle.get()) p->gameObject().SetActive(true);
}

void OnBedController::OnSleepStateChanged(ESleepState state) {
    std::shared_ptr<engine::Sprite> face;
    switch (state) {
        case ESleepState::OpenEyes: face = openEyeFace; break;
        case ESleepState::CloseEyes: face = closeEyeFace; break;
        case ESleepState::SquintEyes: face = squintEyeFace; break;
        case ESleepState::Sleep:
            engine::Log::Info("L037: Adam falls asleep");
            // Falling asleep changes no face: this case returns before the sprite is set, so the
            // last one stays for the 2 s until the end is triggered. The current flow is looked up
            // when the timer fires, not now.
            RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] {
                auto* manager = Modules::GameManager::InstanceOrNull();
                SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                              manager ? manager->GetCurrentFlow() : nullptr));
            });
            return;
    }
    if (auto* r = adamFace.get()) {
        r->SetSprite(face);
        tween::PunchScale(r->transform(), {0, 0.07f, 0}, 0.2f, 10, 1.0f);
    }
}

void OnBedController::MoveBlanket(float direction) {
    auto* b = blanket.get();
    if (!b || !Responds()) return;
    engine::Vector3 p = b->localPosition();
    // The two limits may be entered in either order; std::clamp needs the lower one first, or its
    // behaviour is undefined.
    const float lo = std::min(blanketMoveAreaY.Min, blanketMoveAreaY.Max);
    const float hi = std::max(blanketMoveAreaY.Min, blanketMoveAreaY.Max);
    // At a speed of 3 and a frame of 0.02 s, pressing down lowers the blanket by 0.06.
    p.y = std::clamp(p.y + engine::Time::deltaTime() * direction * blankedMoveSpeed, lo, hi);
    b->SetLocalPosition(p);
    // Pressing is enough to refill the timer, even at the upper limit where the clamp leaves the
    // blanket in place.
    sleepingTimer = kAwakeTimer;
    if (p.y <= blanketMoveAreaY.Min) {
        SendWhileLive(Command::ChangeOnBedStatusCommand(EStatus::OnGround));
        RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] {
            if (auto* bl = blanket.get()) tween::LocalMoveY(*bl, blanketMoveAreaY.Min - 2.0f, 1.0f);
        });
    }
}

void OnBedController::SqueezeHands(bool pressed) {
    if (!Responds()) return;
    for (engine::Transform* hand : {leftHand.get(), rightHand.get()}) {
        if (!hand) continue;
        // Killing the old tween and setting the start scale by hand makes each squeeze run the
        // full way, 1 to 0.9 on a press and 0.9 to 1 on a release, however quickly they follow
        // each other.
        tween::Kill(*hand);
        engine::Vector3 s = hand->localScale();
        s.y = pressed ? 1.0f : 0.9f;
        hand->SetLocalScale(s);
        tween::ScaleY(*hand, pressed ? 0.9f : 1.0f, 0.1f);
    }
}

void OnBedController::OnBubblePunch(bool show) {
    auto* b = bubble.get();
    if (!b) return;
    if (show) {
        if (!b->gameObject().activeSelf()) {
            // Hiding ends at scale 0, so the bubble needs its full size back before it is shown; a
            // punch only swings around the present scale.
            b->SetLocalScale({1, 1, 1});
            b->gameObject().SetActive(true);
        }
        // This also drops a shrink still running, whose completion would switch the bubble off
        // again.
        tween::Kill(*b);
        tween::PunchScale(*b, {-0.1f, -0.1f, -0.1f}, 0.4f, 10, 1.0f);
    } else {
        tween::Kill(*b);
        tween::Scale(*b, 0.0f, 0.2f).OnComplete(*this, [this] { SetActive(bubble.get(), false); });
    }
}

void OnBedController::OnStatusChanged(EStatus status) {
    if (status != EStatus::OnBed) return;
    const float d = TransitionDuration();
    if (auto* b = blanket.get()) {
        engine::Vector3 p = b->localPosition();
        // The blanket starts 2 units below rest, waits half the transition and rises in the other
        // half: with 2 s, 1 s of waiting and 1 s of rising.
        p.y = blanketRestY - 2.0f;
        b->SetLocalPosition(p);
        tween::NewSequence().AppendInterval(d * 0.5f).Append(tween::LocalMoveY(*b, blanketRestY, d * 0.5f));
    }
    auto* model = WaitInsomniaContainer::LiveModel();
    if (!model) return;
    // Silence makes him sleepy: 15 s falls in the squinting range, and the eyes would close 5 s
    // later. The queued snore is what can break this, by refilling the timer when its wait is
    // over.
    if (!model->IsWindowOpen && !model->IsJohnnySnoring.Value()) {
        sleepingTimer = 15.0f;
        pendingSnores_.push_back({});
        return;
    }
    auto* p = snoringParticle.get();
    // Counts the noises on show, bubble and snoring. Two give 100 s, so 30 s pass before he
    // squints at 70; one gives 80 s and so 10 s. With neither on show the timer keeps its value.
    const int shown = (ActiveSelf(bubble.get()) ? 1 : 0) + (p && p->gameObject().activeSelf() ? 1 : 0);
    if (shown == 2)
        sleepingTimer = 100.0f;
    else if (shown == 1)
        sleepingTimer = 80.0f;
}

// ---- BedInteractable

void BedInteractable::OnInitialize() {
    WaitInsomniaContainer::StartingModel()->OnBedStatus.Subscribe(*this, [this](EStatus s) { OnStatusChanged(s); });
}

void BedInteractable::InteractWith(const engine::RaycastHit2D& hit, Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    SendWhileLive(Command::ChangeOnBedStatusCommand(EStatus::OnBed));
}

void BedInteractable::OnStatusChanged(EStatus status) {
    if (status == EStatus::OnGround) {
        SetActive(beddingWithAdam.get(), false);
        SetActive(beddingWithoutAdam.get(), true);
        return;
    }
    auto* with = beddingWithAdam.get();
    // If Adam is already shown in bed nothing changes, so a repeated OnBed does not punch the bed
    // again.
    if (!with || with->gameObject().activeSelf()) return;
    with->gameObject().SetActive(true);
    SetActive(beddingWithoutAdam.get(), false);
    tween::PunchScale(transform(), {0, 0.1f, 0}, 0.2f, 10, 1.0f);
}

// ---- WindowInteractable

void WindowInteractable::OnInitialize() {
    auto* model = WaitInsomniaContainer::StartingModel();
    engine::Transform* current = isSecondBubbleCurrent ? bubble2.get() : bubble1.get();
    engine::Transform* other = isSecondBubbleCurrent ? bubble1.get() : bubble2.get();
    // A tween of no length sets its value at once.
    if (other) other->SetLocalScale({0, 0, 0});
    if (current) tween::Scale(*current, 1.0f, 1.0f);
    MusicCycleStep();
    // The pane's own scale is saved before anything animates it; PlayWindowAnimation needs it to
    // undo a rattle cut off halfway.
    if (auto* pane = windowRight.get()) windowRightScale = pane->localScale();
    model->IsMorning.Subscribe(*this, [this](bool v) { OnMorningChanged(v); });
}

// One beat of the music: one bubble grows while the other shrinks, and the growing one's
// completion calls the next beat. Closing the window or the arrival of morning ends the loop at
// this check. If the bubble due to grow is missing, no completion follows and the loop stops too.
void WindowInteractable::MusicCycleStep() {
    auto* model = WaitInsomniaContainer::LiveModel();
    if (!model || model->IsMorning.Value() || !model->IsWindowOpen) return;
    engine::Transform* current = isSecondBubbleCurrent ? bubble2.get() : bubble1.get();
    engine::Transform* other = isSecondBubbleCurrent ? bubble1.get() : bubble2.get();
    // Killing both bubbles' tweens also removes the completion of an earlier beat, so a second
    // start does not leave two loops running.
    if (current) tween::Kill(*current);
    if (other) tween::Kill(*other);
    // The pointers are already taken, so the flip only affects the next call: from false, bubble1
    // grows now and bubble2 on the next beat.
    isSecondBubbleCurrent = !isSecondBubbleCurrent;
    if (other) tween::Scale(*other, 0.0f, kPopTime).SetDelay(kPopDelay).SetEase(engine::Ease::InSine);
    if (current) {
        tween::Scale(*current, 1.0f, kPopTime)
            .SetDelay(kPopDelay)
            .SetEase(engine::Ease::OutBack)
            .OnStart(*this, [this] { SendWhileLive(Command::BubblePunchCommand(true)); })
            .OnComplete(*this, [this] { MusicCycleStep(); });
    }
}

void WindowInteractable::InteractWith(const engine::RaycastHit2D& hit, Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    // The toggle has to reach the model first, because PlayWindowAnimation reads the new
    // IsWindowOpen to choose its direction.
    SendWhileLive(Command::ChangeToggleWindowCommand());
    PlayWindowAnimation();
}

void WindowInteractable::PlayWindowAnimation() {
    auto* model = WaitInsomniaContainer::LiveModel();
    const bool open = model ? model->IsWindowOpen : true;
    // Both loops live on their tweens' completions, so this ends the music beat and the rattle
    // before the new motion begins.
    for (engine::Transform* t : {bubble1.get(), bubble2.get(), windowRight.get()})
        if (t) tween::Kill(*t);
    if (open) {
        // The step checks the model again after the delay, so a window closed in the meantime
        // starts no music.
        RxTimerExtension::AttachRxTimer(*this, kOpenDelay, [this] { MusicCycleStep(); });
    } else {
        for (engine::Transform* t : {bubble1.get(), bubble2.get()})
            if (t) tween::Scale(*t, 0.0f, 0.15f).SetEase(engine::Ease::InCubic);
        SendWhileLive(Command::BubblePunchCommand(false));
    }
    if (auto* pane = windowRight.get()) {
        tween::Kill(*pane);
        // The kill may have caught a rattle in mid-swing; this brings the pane back to its saved
        // scale while it slides.
        tween::Scale(*pane, windowRightScale, closeDuration);
        auto slide = tween::LocalMoveX(*pane, open ? windowOpenX : windowCloseX, closeDuration)
                         .SetEase(open ? engine::Ease::OutCubic : engine::Ease::OutBounce);
        if (!open) slide.OnComplete(*this, [this] { Rattle(); });
    }
    MorvLib::Core::Logger::D::ToDo(open ? "music is on" : "music is off");
}

// Shakes the closed pane again and again, one round taking 0.3 s of delay plus 0.2 s of punch. It
// has no stop condition of its own and lasts until something kills the pane's tweens.
void WindowInteractable::Rattle() {
    auto* pane = windowRight.get();
    if (!pane) return;
    tween::Kill(*pane);
    tween::PunchScale(*pane, {0.05f, 0.05f, 0.05f}, 0.2f, 10, 1.0f).SetDelay(0.3f).OnComplete(*this, [this] { Rattle(); });
}

void WindowInteractable::OnMorningChanged(bool morning) {
    if (!morning) return;
    auto* model = WaitInsomniaContainer::LiveModel();
    if (!model) return;
    // By morning an open window stays open and only its bubbles shrink. A closed one is toggled
    // and animated; the music step queued by that opening then finds IsMorning set and returns.
    if (model->IsWindowOpen) {
        for (engine::Transform* t : {bubble1.get(), bubble2.get()}) {
            if (!t) continue;
            tween::Kill(*t);
            tween::Scale(*t, 0.0f, 0.15f).SetEase(engine::Ease::InCubic);
        }
        SendWhileLive(Command::BubblePunchCommand(false));
    } else {
        SendWhileLive(Command::ChangeToggleWindowCommand());
        PlayWindowAnimation();
    }
}

// ---- JonnyInteractable

void JonnyInteractable::OnInitialize() {
    if (!johnnyCollider) johnnyCollider = gameObject().GetComponent<engine::Collider2D>();
    WaitInsomniaContainer::StartingModel()->IsJohnnySnoring.Subscribe(*this, [this](bool snoring) {
        // With the collider off while he is quiet, a ray cannot find him; InteractWith tests the
        // same value again.
        if (auto* c = johnnyCollider.get()) c->SetEnabled(snoring);
    });
}

void JonnyInteractable::InteractWith(const engine::RaycastHit2D& hit, Actors::InteractableActor* actor) {
    auto* model = WaitInsomniaContainer::LiveModel();
    if (!model || !model->IsJohnnySnoring.Value()) return;
    InteractableItemStatic::InteractWith(hit, actor);
    if (!mainActor && actor) mainActor = actor->GetMainController<InsomniaMainActorController>();
    auto* adam = mainActor.get();
    auto* target = interactableMoveTarget.get();
    if (!adam) return;
    float distance = 0.0f;
    if (target) {
        // Distance is measured in x and y only, so a difference in depth does not cause a walk:
        // offsets of 3 and 4 give 5.
        const engine::Vector3 a = adam->transform().position();
        const engine::Vector3 b = target->transform().position();
        distance = std::hypot(a.x - b.x, a.y - b.y);
    }
    // Adam walks only if there is a target more than 0.01 away. Already there, or with no target
    // set, he slaps at once.
    if (target && distance > 0.01f) {
        // Both handlers are set before MoveToTarget, so even a walk that starts immediately is
        // reported. The slap is sent on arrival, ahead of the command that ends the automatic
        // movement.
        target->OnStartMovement(engine::LiveHandler<void()>::Bind(this, [this] { SendWhileLive(Command::AutoMoveCommand(true)); }));
        target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] {
            SendWhileLive(Command::SlapJohnnyCommand());
            SendWhileLive(Command::AutoMoveCommand(false));
        }));
        adam->MoveToTarget(target, true);
    } else {
        SendWhileLive(Command::SlapJohnnyCommand());
    }
}

}  // namespace Codes::Levels::L037::Container::Interaction
