/*
 * Drives the view outside the window from the model's season. Each season change picks one of four
 * picture sets and fades all four towards shown or hidden; Summer2 also arms a per-frame wait for
 * the ambulance, and Winter3 starts the car. Both vehicles report back by command: the ambulance
 * changes the photo board's condition, the car's arrival triggers the flow's end. A picture set
 * fades only what its Awake has collected, so Awake has to run before the first fade.
 */
#include "Codes/Levels/L097/Container/ViewController/WindowOutsideController.h"

#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L097::Container::ViewController {

using MorvLib::Core::Logger::D;

namespace tween = engine::tween;
using namespace Container::Command;

// The lists are a snapshot of the children at this moment: a renderer or particle system added
// later takes no part in the fades. Clearing first keeps a second run from listing them twice.
void SeasonalSpritesFade::Awake() {
    spriteRenderers.clear();
    particleSystems.clear();
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) spriteRenderers.emplace_back(r);
    for (auto* p : gameObject().GetComponentsInChildren<engine::ParticleSystem>()) particleSystems.emplace_back(p);
}

void SeasonalSpritesFade::FadeSprites(float alpha, float duration) {
    for (auto& ref : spriteRenderers) {
        auto* r = ref.get();
        if (!r) continue;
        // Seasons can change while a fade still runs; without the kill, two tweens would write the
        // same sprite's alpha.
        tween::Kill(*r);
        if (duration <= 0.0f) {
            auto c = r->color();
            c.a = alpha;
            r->SetColor(c);
        } else {
            tween::Fade(*r, alpha, duration);
        }
    }
    // The particle fades are not killed: a later fade runs beside an earlier one.
    for (auto& ref : particleSystems) {
        auto* p = ref.get();
        if (!p) continue;
        // Read once per fade: red, green and blue stay fixed for its whole length, and its alpha
        // is where the tween begins.
        const engine::Color c = p->main.startColor.color();
        engine::ParticleSystem* system = p;
        auto apply = [this, system, c](float v) { ApplyParticleAlpha(*system, c, v); };
        if (duration <= 0.0f) {
            apply(alpha);
        } else {
            tween::Float(c.a, alpha, duration, apply).SetTarget(*system);
        }
    }
}

// The start colour reaches only particles born from now on; those already alive are rewritten one
// by one through SetParticlesAlpha.
void SeasonalSpritesFade::ApplyParticleAlpha(engine::ParticleSystem& system, const engine::Color& c, float v) {
    system.main.startColor = engine::Color(c.r, c.g, c.b, v);
    SetParticlesAlpha(system, v);
}

void SeasonalSpritesFade::SetParticlesAlpha(engine::ParticleSystem& system, float v) {
    // A fixed buffer: the fade writes every frame, and a steady frame allocates nothing.
    static thread_local std::vector<engine::Particle> particles;
    const int max = system.main.maxParticles;
    if (static_cast<int>(particles.size()) < max) particles.resize(static_cast<std::size_t>(max));
    const int count = system.GetParticles(std::span<engine::Particle>(particles.data(), static_cast<std::size_t>(max)));
    // Rounding up keeps a faint value visible: 0.5 gives 127.5, so 128, and 0.001 gives 0.255, so
    // 1. The min below caps values above 1 at 255.
    const float alphaByte = std::ceil(v * kParticleAlphaScale);
    for (int i = 0; i < count; ++i) {
        auto& particle = particles[static_cast<std::size_t>(i)];
        const engine::Color now = particle.GetCurrentColor(system);
        auto byte = [](float f) { return std::round(std::clamp(f, 0.0f, 1.0f) * 255.0f) / 255.0f; };
        // Alpha is replaced, not multiplied, so living particles all end up with the same start
        // alpha; the other channels keep their current colour, rounded to steps of 1/255.
        particle.startColor = engine::Color(byte(now.r), byte(now.g), byte(now.b), std::min(alphaByte, 255.0f) / 255.0f);
    }
    // Only the first count entries belong to this system; the rest of the shared buffer may be
    // left over from a larger one.
    system.SetParticles(std::span<const engine::Particle>(particles.data(), static_cast<std::size_t>(count)), count);
}

void WindowOutsideController::Start() {
    // Must be filled before the subscription, which calls OnSeasonChanged at once, and that walks
    // this array.
    seasonFades = {springSprites, summerSprites, fallSprites, winterSprites};
    Container::WaitJuliaVisitContainer::StartingModel()->Season.Subscribe(*this, [this](ESeason s) { OnSeasonChanged(s); });
    // Comes after the subscription so that the zero duration kills the one-second sprite fades its
    // first call started and sets the sprites directly.
    ShowSeasonSprites(springSprites.get(), 0.0f);
}

void WindowOutsideController::Update() {
    if (ambulanceWatch_) OnAmbulanceFrame();
}

void WindowOutsideController::OnSeasonChanged(ESeason season) {
    // Matching on part of the name ignores the year: Fall1, Fall2 and Fall3 all contain "Fall".
    // The last branch takes the winters, and also a value outside the enum, whose name is empty.
    const auto name = SeasonName(season);
    if (name.find("Spring") != std::string_view::npos) {
        ShowSeasonSprites(springSprites.get(), kSeasonFade);
    } else if (name.find("Summer") != std::string_view::npos) {
        ShowSeasonSprites(summerSprites.get(), kSeasonFade);
        if (season == ESeason::Summer2) ambulanceWatch_ = true;
    } else if (name.find("Fall") != std::string_view::npos) {
        ShowSeasonSprites(fallSprites.get(), kSeasonFade);
    } else {
        ShowSeasonSprites(winterSprites.get(), kSeasonFade);
        if (season == ESeason::Winter3) DriveJuliaCar();
    }
}

void WindowOutsideController::ShowSeasonSprites(SeasonalSpritesFade* target, float duration) {
    // Every set gets a fade, whichever was visible before. A null target matches none of them, so
    // all would fade out.
    for (auto& ref : seasonFades)
        if (auto* f = ref.get()) f->FadeSprites(f == target ? 1.0f : 0.0f, duration);
}

void WindowOutsideController::OnAmbulanceFrame() { TickAmbulanceTimer(); }

void WindowOutsideController::TickAmbulanceTimer() {
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // The timer pauses here and is not reset: 2 s of free hand, a spell with the newspaper, then
    // just over 1 s more passes the 3 s limit.
    if (!model || model->HandIsBusy() || model->PhotoBoardCondition.Value() != EPhotoBoardCondition::OnWall) return;
    ambulanceTimer += engine::Time::deltaTime();
    if (ambulanceTimer > kAmbulanceWait) {
        DriveAmbulance();
        SendWhileLive(ChangePhotoBoardConditionCommand(EPhotoBoardCondition::Shake));
    }
}

void WindowOutsideController::DriveAmbulance() {
    ambulanceDriven_ = true;
    D::Log("L097: the ambulance drives past", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1));
    // Without an ambulance only the movement is dropped; TickAmbulanceTimer still sends the shake.
    if (auto* a = ambulance.get()) tween::LocalMoveX(*a, ambulanceTargetX, kAmbulanceDrive).SetEase(engine::Ease::Linear);
}

void WindowOutsideController::DriveJuliaCar() {
    D::Log("L097: Julia's car drives up", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1));
    auto* car = juliaCar.get();
    // With no car to wait for, arrival is called directly, so the level can still reach its end.
    if (!car) {
        OnJuliaCarArrived();
        return;
    }
    // Arrival comes 2 + 3 = 5 s after the season change, as the delay runs before the drive.
    tween::LocalMoveX(*car, juliaCarTargetX, kCarDrive).SetDelay(kCarDelay).SetEase(engine::Ease::OutCubic).OnComplete(*this, [this] {
        OnJuliaCarArrived();
    });
}

void WindowOutsideController::OnJuliaCarArrived() {
    for (auto& ref : juliaCarWheelRotateControls)
        if (auto* w = ref.get()) w->SetEnabled(false);
    D::Log("L097: Julia's car has arrived, the wheels stop", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1));
    // Without a game manager the trigger goes out with a null flow.
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                  manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace Codes::Levels::L097::Container::ViewController
