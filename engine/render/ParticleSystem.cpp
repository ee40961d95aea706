#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::ForEach(bool withChildren, void (ParticleSystem::*fn)()) {
    if (!withChildren) {
        (this->*fn)();
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) (ps->*fn)();
}

void ParticleSystem::Play(bool withChildren) { ForEach(withChildren, &ParticleSystem::PlaySelf); }
void ParticleSystem::Pause(bool withChildren) { ForEach(withChildren, &ParticleSystem::PauseSelf); }
void ParticleSystem::Clear(bool withChildren) { ForEach(withChildren, &ParticleSystem::ClearSelf); }

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, behavior == ParticleSystemStopBehavior::StopEmittingAndClear
                              ? &ParticleSystem::StopAndClearSelf
                              : &ParticleSystem::StopEmittingSelf);
}

void ParticleSystem::PlaySelf() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    delayLeft_ = std::max(0.0f, main.startDelay);
}

void ParticleSystem::PauseSelf() {
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::StopEmittingSelf() {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void ParticleSystem::StopAndClearSelf() {
    StopEmittingSelf();
    particles_.clear();
}

void ParticleSystem::ClearSelf() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    int room = std::max(0, main.maxParticles - particleCount());
    int n = std::clamp(count, 0, room);
    particles_.insert(particles_.end(), static_cast<size_t>(n), main.startLifetime);
}

void ParticleSystem::Simulate(float seconds) {
    if (paused_ || !(seconds > 0.0f)) return;
    float dt = seconds * main.simulationSpeed;
    for (float& life : particles_) life -= dt;
    std::erase_if(particles_, [](float life) { return life <= 0.0f; });
    if (playing_ && emitting_) {
        float step = dt;
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= step;
            step = delayLeft_ < 0.0f ? -delayLeft_ : 0.0f;
            if (delayLeft_ < 0.0f) delayLeft_ = 0.0f;
        }
        for (int guard = 0; step > 0.0f && emitting_ && guard < 100000; ++guard) {
            float left = main.duration - time_;
            float part = std::min(step, std::max(left, 0.0f));
            if (emission.enabled && emission.rateOverTime > 0.0f) {
                emitCarry_ += emission.rateOverTime * part;
                int n = static_cast<int>(std::floor(emitCarry_));
                emitCarry_ -= static_cast<float>(n);
                Emit(n);
            }
            time_ += part;
            step -= part;
            if (time_ >= main.duration - static_cast<float>(Time::kTolerance)) {
                if (main.loop && main.duration > 0.0f) {
                    time_ = 0.0f;
                } else {
                    emitting_ = false;
                    time_ = main.duration;
                }
            }
            if (part <= 0.0f && !(main.loop && main.duration > 0.0f)) break;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Awake() {
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::Update() { Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
