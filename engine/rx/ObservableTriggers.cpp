/*
 * Turns engine callbacks on scene objects into observable streams. A stream function finds or adds
 * the matching trigger component on the object and returns that component's stream; the
 * component's overrides then push values into its subjects. The trigger constructors register a
 * destroy listener that completes those subjects, so subscribers hear the end. Destruction itself
 * needs no trigger component: its stream hooks the object directly at subscription.
 */
#include "engine/rx/ObservableTriggers.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Ends the subjects when the component is destroyed. The destroy listener fires whether the
// component woke or not (OnDestroy would not for one on an object that never became active).
template <class... S>
void EndOnDestroy(Object& self, S... subjects) {
    // The lambda captures copies of the subjects, not the component, and completes them in
    // argument order: enter, then stay, then exit for the contact triggers.
    self.AddDestroyListener([subjects...] { (subjects.OnCompleted(), ...); });
}
}  // namespace

ObservableUpdateTrigger::ObservableUpdateTrigger() { EndOnDestroy(*this, update_); }
ObservableFixedUpdateTrigger::ObservableFixedUpdateTrigger() { EndOnDestroy(*this, fixedUpdate_); }
ObservableLateUpdateTrigger::ObservableLateUpdateTrigger() { EndOnDestroy(*this, lateUpdate_); }
ObservableEnableTrigger::ObservableEnableTrigger() { EndOnDestroy(*this, enable_, disable_); }
ObservableTrigger2D::ObservableTrigger2D() { EndOnDestroy(*this, enter_, stay_, exit_); }
ObservableCollision2D::ObservableCollision2D() { EndOnDestroy(*this, enter_, stay_, exit_); }
ObservableTrigger3D::ObservableTrigger3D() { EndOnDestroy(*this, enter_, stay_, exit_); }
ObservableCollision3D::ObservableCollision3D() { EndOnDestroy(*this, enter_, stay_, exit_); }

namespace {

// Trigger and T are both deduced from the member pointer, so the stream passed in also decides
// which component is added.
template <class Trigger, class T>
Observable<T> FromTrigger(GameObject& object, Observable<T> (Trigger::*stream)() const) {
    Trigger& trigger = object.GetOrAddComponent<Trigger>();
    return (trigger.*stream)();
}

// The trigger belongs to the game object and can outlive the component that asked, so this
// overload adds a cut-off at that component's own destruction.
template <class Trigger, class T>
Observable<T> FromTrigger(Component& component, Observable<T> (Trigger::*stream)() const) {
    return FromTrigger(component.gameObject(), stream).TakeUntilDestroy(component);
}

}  // namespace

// Name must be both the free function and the trigger's member, and T must match that member's
// value type, or the expansion does not compile.
#define ENGINE_RX_TRIGGER_STREAM(Name, Trigger, T)                                                    \
    Observable<T> Name(GameObject& object) { return FromTrigger(object, &Trigger::Name); }             \
    Observable<T> Name(Component& component) { return FromTrigger(component, &Trigger::Name); }

ENGINE_RX_TRIGGER_STREAM(UpdateAsObservable, ObservableUpdateTrigger, Unit)
ENGINE_RX_TRIGGER_STREAM(FixedUpdateAsObservable, ObservableFixedUpdateTrigger, Unit)
ENGINE_RX_TRIGGER_STREAM(LateUpdateAsObservable, ObservableLateUpdateTrigger, Unit)
ENGINE_RX_TRIGGER_STREAM(OnEnableAsObservable, ObservableEnableTrigger, Unit)
ENGINE_RX_TRIGGER_STREAM(OnDisableAsObservable, ObservableEnableTrigger, Unit)
ENGINE_RX_TRIGGER_STREAM(OnTriggerEnter2DAsObservable, ObservableTrigger2D, Collider2D*)
ENGINE_RX_TRIGGER_STREAM(OnTriggerStay2DAsObservable, ObservableTrigger2D, Collider2D*)
ENGINE_RX_TRIGGER_STREAM(OnTriggerExit2DAsObservable, ObservableTrigger2D, Collider2D*)
ENGINE_RX_TRIGGER_STREAM(OnCollisionEnter2DAsObservable, ObservableCollision2D, Collision2D*)
ENGINE_RX_TRIGGER_STREAM(OnCollisionStay2DAsObservable, ObservableCollision2D, Collision2D*)
ENGINE_RX_TRIGGER_STREAM(OnCollisionExit2DAsObservable, ObservableCollision2D, Collision2D*)
ENGINE_RX_TRIGGER_STREAM(OnTriggerEnterAsObservable, ObservableTrigger3D, Collider*)
ENGINE_RX_TRIGGER_STREAM(OnTriggerStayAsObservable, ObservableTrigger3D, Collider*)
ENGINE_RX_TRIGGER_STREAM(OnTriggerExitAsObservable, ObservableTrigger3D, Collider*)
ENGINE_RX_TRIGGER_STREAM(OnCollisionEnterAsObservable, ObservableCollision3D, Collision*)
ENGINE_RX_TRIGGER_STREAM(OnCollisionStayAsObservable, ObservableCollision3D, Collision*)
ENGINE_RX_TRIGGER_STREAM(OnCollisionExitAsObservable, ObservableCollision3D, Collision*)

#undef ENGINE_RX_TRIGGER_STREAM

Observable<Unit> OnDestroyAsObservable(Object& object) {
    // Subscription may come long after this call, so the lambda holds a Ref and checks it then,
    // where a raw pointer could dangle.
    Ref<Object> owned(object);
    return Observable<Unit>([owned](Observer<Unit> down) -> Disposable {
        Object* target = owned.get();
        // Already destroyed: the value and the end are delivered inside Subscribe, leaving nothing
        // to dispose.
        if (!target) {
            down.OnNext(Unit{});
            down.OnCompleted();
            return Disposable();
        }
        return detail::WhenDestroyed(*target, [down] {
            down.OnNext(Unit{});
            down.OnCompleted();
        });
    });
}

}  // namespace engine
