/*
 * Runs the New Year clock and the crowd and rockets that respond to it. The countdown sends weak
 * cheers from a chain of timers and one strong cheer at zero; figures and the launcher hear both
 * through the same event and tell them apart by its flag. On the strong cheer the launcher steps
 * through its bursts by timer and calls rockets by number, and each rocket flies and explodes by
 * itself. The parts share no pointers to one another, only commands and events.
 */
#include "Codes/Levels/L029/Container/ViewController/CountdownControllers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L029::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- the countdown

void CountdownController::Start() {
    // The full time is loaded here, but Tick returns at once until StartCountdown sets the flag,
    // so the text stays empty during the delay.
    tick = false;
    remainingTime = countdownTime;
    if (auto* text = countdownText.get()) text->SetText("");
    RxTimerExtension::AttachRxTimer(*this, startCountdownDelay, [this] { StartCountdown(); });
    ScheduleCheers();
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void CountdownController::OnIntroductionEnter() {
    if (auto* screen = screenAnimator.get()) screen->SetTrigger(kStartAd);
}

void CountdownController::StartCountdown() {
    tick = true;
    if (auto* screen = screenAnimator.get()) screen->SetTrigger(kStartCountdown);
}

void CountdownController::ScheduleCheers() {
    // The first interval is read by index below, so an empty list has to leave here.
    if (cheerIntervals.empty()) return;
    auto cheer = [this] { SendWhileLive(Command::StartCheerCommand(false)); };
    auto info = RxTimerExtension::AttachRxTimer(*this, cheerIntervals[0], cheer);
    // Each timer is appended to the one before it, so changing one interval shifts all the cheers
    // after it.
    for (size_t i = 1; i < cheerIntervals.size(); ++i) info = RxTimerExtension::AppendTimer(info, cheerIntervals[i], cheer);
}

void CountdownController::Update() { Tick(engine::Time::deltaTime()); }

void CountdownController::ShowRemaining() {
    // Rounding up shows 60 for 59.98 and 1 for 0.02, so 0 is reached only when the time has run
    // out.
    const int digits = static_cast<int>(std::ceil(remainingTime));
    // The text is written only when the number changes, not in every frame. The starting value of
    // -1 lets the first positive number through.
    if (digits == shownDigits_) return;
    shownDigits_ = digits;
    // Sixteen characters hold any 32-bit int with its sign. to_chars adds no terminating zero, so
    // the length is passed along with the buffer.
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, digits);
    if (auto* text = countdownText.get()) text->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void CountdownController::Tick(float dt) {
    if (!tick) return;
    remainingTime -= dt;
    // This comes before the zero test, so a final "0" is replaced by the empty text within the
    // same call.
    ShowRemaining();
    if (remainingTime <= 0) {
        if (auto* text = countdownText.get()) text->SetText("");
        for (auto& ps : endingParticles)
            if (auto* p = ps.get()) p->Play();
        // Clearing the flag makes the midnight step run once, since later frames return at the
        // top.
        tick = false;
        ended_ = true;
        // A frame step longer than triggerEndTime passed over the end window: the level is
        // told to end now, or it would never end by itself.
        if (!sendCommandOnce) {
            sendCommandOnce = true;
            SendWhileLive(Command::FinishCountdownCommand());
        }
        SendWhileLive(Command::StartCheerCommand(true));
        if (auto* light = lightAnimator.get()) light->SetTrigger(kShow);
        if (auto* screen = screenAnimator.get()) screen->SetTrigger(kNewYear);
        if (auto* hand = minuteHandPivot.get()) hand->SetLocalRotation(engine::Quaternion::identity());
    } else if (remainingTime <= triggerEndTime && !sendCommandOnce) {
        sendCommandOnce = true;
        SendWhileLive(Command::FinishCountdownCommand());
    }
}

// ---- the crowd

void CrowdFigureController::Start() {
    // The swing is held off with a multiplier of 0, so a figure that starts later grows from rest
    // instead of jumping to full swing.
    if (auto* swing = swingControl.get()) {
        swing->SetEnabled(false);
        swing->multiply = 0.0f;
    }
    cheerDelay = engine::Random::Range(cheerDelayRange.Min, cheerDelayRange.Max);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyStartCheerArgs>::Create(
                   this, [this](Sender, const Event::NotifyStartCheerArgs& e) { OnStartCheer(e.strong); }));
}

void CrowdFigureController::StartSwing() {
    cheering = true;
    if (auto* swing = swingControl.get()) {
        swing->rotateFrequency = engine::Random::Range(swingFreqRange.Min, swingFreqRange.Max);
        swing->SetEnabled(true);
    }
}

void CrowdFigureController::OnStartCheer(bool strong) {
    // A figure already swinging keeps the frequency it drew and only changes its multiplier.
    if (strong) {
        if (!cheering) StartSwing();
        TweenSwingMultiplier(strongMult);
        return;
    }
    if (cheering) return;
    // With a cheerDelay of 3 the count goes 2, 1, 0 and the figure starts on the third weak cheer.
    // Once it is cheering, the return above ignores further weak ones.
    if (--cheerDelay <= 0) {
        StartSwing();
        TweenSwingMultiplier(weakMult);
    }
}

void CrowdFigureController::TweenSwingMultiplier(float target) {
    // The earlier tween is killed first, or two would write the multiplier at once. The new one
    // reads the present value as its start: a strong cheer arriving at 0.6 climbs from 0.6 to
    // strongMult.
    swingMultTween_.Kill();
    auto* swing = swingControl.get();
    if (!swing) return;
    engine::Ref<Common::TweenAnim::IdleSwingControl> held(swing);
    const float duration = engine::Random::Range(swingMultTimeRange.Min, swingMultTimeRange.Max);
    swingMultTween_ = tween::To([held] { return held ? held->multiply : 0.0f; },
                                [held](float v) {
                                    if (auto* s = held.get()) s->multiply = v;
                                },
                                target, duration)
                          .SetEase(engine::Ease::InOutQuad)
                          .SetTarget(*this);
}

// ---- the fireworks

void FireworkLauncherController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyStartCheerArgs>::Create(
                   this, [this](Sender, const Event::NotifyStartCheerArgs& e) { OnStartCheerNotification(e.strong); }));
}

void FireworkLauncherController::OnStartCheerNotification(bool strong) {
    if (!strong) return;
    currentBurst = 0;
    LaunchCurrentBurst();
}

void FireworkLauncherController::LaunchCurrentBurst() {
    // This test ends the chain. With three bursts the timer set by the last one still fires, finds
    // index 3 and sets no further timer.
    if (currentBurst < 0 || currentBurst >= static_cast<int>(burstOrders.size())) return;
    const BurstOrder& burst = burstOrders[static_cast<size_t>(currentBurst)];
    // Without targets the modulo below would divide by zero. The burst is logged and skipped, but
    // the timer still runs, so the next burst comes on time.
    if (!burst.fireworkIds.empty() && burst.targets.empty()) {
        engine::Log::Error(name() + " : burst " + std::to_string(currentBurst) + " names rockets but has no targets");
    } else {
        for (size_t i = 0; i < burst.fireworkIds.size(); ++i) {
            // Targets are reused in turn: five rockets with two targets fly to 0, 1, 0, 1, 0. A
            // null target drops only its own rocket.
            auto* target = burst.targets[i % burst.targets.size()].get();
            if (!target) continue;
            SendWhileLive(Command::LaunchFireworkCommand(burst.fireworkIds[i], target->position()));
        }
    }
    RxTimerExtension::AttachRxTimer(*this, burstInterval, [this] { NextBurst(); });
}

void FireworkLauncherController::NextBurst() {
    ++currentBurst;
    LaunchCurrentBurst();
}

void FireworkController::Start() {
    if (auto* trail = trailParticles.get()) trail->gameObject().SetActive(false);
    if (auto* p = detonateParticles.get()) p->main.startColor = detonateColor;
    if (auto* p = trailParticles.get()) p->main.startColor = trailColor;
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyLaunchFireworkArgs>::Create(
                   this, [this](Sender, const Event::NotifyLaunchFireworkArgs& e) { OnLaunchFirework(e.fireworkId, e.position); }));
}

void FireworkController::OnLaunchFirework(int id, const engine::Vector3& position) {
    // Each rocket hears every call and picks out its own number, so two rockets with the same
    // number both launch.
    if (id == fireworkId) Launch(position);
}

void FireworkController::Launch(const engine::Vector3& position) {
    if (auto* trail = trailParticles.get()) {
        // Start hid the trail's object, so it has to be active again before the particles are
        // played.
        trail->gameObject().SetActive(true);
        trail->Play();
    }
    // A rocket called again in mid-flight drops both old moves, so they cannot pull against the
    // new ones.
    xTween_.Kill();
    yTween_.Kill();
    xTween_ = tween::MoveX(transform(), position.x, flightTime).SetEase(engine::Ease::Linear).SetTarget(*this);
    // The differing eases bend the path: from (0, 0) to (4, 10), half the time gives x 2 and y
    // 8.75, so the rocket rises fast and slows near the top. Both moves last equally long, so x
    // has arrived too when y sets off the explosion.
    yTween_ = tween::MoveY(transform(), position.y, flightTime).SetEase(engine::Ease::OutCubic).SetTarget(*this).OnComplete(*this, [this] {
        Detonate();
    });
}

void FireworkController::Detonate() {
    ++detonations_;
    if (auto* p = detonateParticles.get()) p->Play();
}

}  // namespace Codes::Levels::L029::Container::ViewController
