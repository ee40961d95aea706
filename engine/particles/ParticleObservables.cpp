/*
 * Gives an object's particle calls as streams. Each GameObject function finds or adds an
 * ObservableParticleTrigger and returns its stream, and the Component versions cut that stream off
 * with the component.
 */
#include "engine/particles/ParticleObservables.h"

#include "engine/scene/GameObject.h"

namespace engine {

// The listener takes its own copies of the subjects rather than this, so it does not reach into a
// component being destroyed.
ObservableParticleTrigger::ObservableParticleTrigger() {
    Subject<Unit> trigger = trigger_;
    Subject<GameObject*> collision = collision_;
    // Ends the streams when the component goes, whether it woke or not.
    AddDestroyListener([trigger, collision] {
        trigger.OnCompleted();
        collision.OnCompleted();
    });
}

Observable<Unit> OnParticleTriggerAsObservable(GameObject& object) {
    return object.GetOrAddComponent<ObservableParticleTrigger>().OnParticleTriggerAsObservable();
}

Observable<Unit> OnParticleTriggerAsObservable(Component& component) {
    return OnParticleTriggerAsObservable(component.gameObject()).TakeUntilDestroy(component);
}

Observable<GameObject*> OnParticleCollisionAsObservable(GameObject& object) {
    return object.GetOrAddComponent<ObservableParticleTrigger>().OnParticleCollisionAsObservable();
}

Observable<GameObject*> OnParticleCollisionAsObservable(Component& component) {
    return OnParticleCollisionAsObservable(component.gameObject()).TakeUntilDestroy(component);
}

}  // namespace engine
