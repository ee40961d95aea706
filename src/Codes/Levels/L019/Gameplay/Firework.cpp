/*
 * Takes one rocket through a chain of steps in which each starts the next: a timer leads from
 * Launch to LiftOff, and the end of the vertical tween leads to Detonate. Start only prepares the
 * two particle systems, so nothing flies until Launch is called.
 */
#include "Codes/Levels/L019/Gameplay/Firework.h"

#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L019::Gameplay {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void Firework::Start() {
    if (auto* trail = trailParticles.get()) {
        trail->gameObject().SetActive(false);
        trail->main.startColor = trailColor;
    }
    if (auto* burst = detonateParticles.get()) burst->main.startColor = detonateColor;
}

void Firework::Launch() { RxTimerExtension::AttachRxTimer(*this, launchDelay, [this] { LiftOff(); }); }

void Firework::LiftOff() {
    if (auto* trail = trailParticles.get()) trail->gameObject().SetActive(true);
    auto* rocket = fireworkRoot.get();
    auto* target = launchTarget.get();
    if (!rocket || !target) return;
    const auto to = target->localPosition();
    // Equal durations with different easing bend the path: halfway through flightTime x has
    // covered 0.5 of its way and y already 0.875.
    tween::LocalMoveX(*rocket, to.x, flightTime).SetEase(engine::Ease::Linear);
    tween::LocalMoveY(*rocket, to.y, flightTime)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(engine::LiveHandler<void()>::Bind(this, [this] { Detonate(); }));
}

void Firework::Detonate() {
    ++bursts_;
    MorvLib::Core::Logger::D::Log("Firework " + gameObject().name() + " bursts");
    if (auto* burst = detonateParticles.get()) burst->Play();
}

}  // namespace Codes::Levels::L019::Gameplay
