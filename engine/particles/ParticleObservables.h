#pragma once
// The particle calls of an object as streams, as the contact streams of engine/rx are:
//
//   OnParticleTriggerAsObservable(*this).Subscribe([this](Unit) { Shorten(); }).AddTo(*this);
//   OnParticleCollisionAsObservable(water).Subscribe([](GameObject* hit) { ... });
//
// The first use on an object adds an ObservableParticleTrigger to it, which hears the particle
// system calls its object gets (see ParticleSystem.h: the trigger callback of a system on the
// object, the collision reports of a system on it or of one whose particles hit it) and passes
// them on. The GameObject pointer is valid during the call only. Every stream ends when the
// object is destroyed; asked for on a component, also when that component is.
#include "engine/particles/ParticleSystem.h"
#include "engine/rx/Observable.h"

namespace engine {

class ObservableParticleTrigger : public Component, public ParticleTriggerReceiver, public ParticleCollisionReceiver {
public:
    ENGINE_TYPE_NAME(ObservableParticleTrigger)
    ObservableParticleTrigger();
    void OnParticleTrigger() override { trigger_.OnNext(Unit{}); }
    void OnParticleCollision(GameObject& other) override { collision_.OnNext(&other); }
    Observable<Unit> OnParticleTriggerAsObservable() const { return trigger_.AsObservable(); }
    Observable<GameObject*> OnParticleCollisionAsObservable() const { return collision_.AsObservable(); }

private:
    Subject<Unit> trigger_;
    Subject<GameObject*> collision_;
};

Observable<Unit> OnParticleTriggerAsObservable(GameObject& object);
Observable<Unit> OnParticleTriggerAsObservable(Component& component);
Observable<GameObject*> OnParticleCollisionAsObservable(GameObject& object);
Observable<GameObject*> OnParticleCollisionAsObservable(Component& component);

}  // namespace engine
