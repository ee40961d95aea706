#pragma once
// Streams of an object's engine calls: every frame, every fixed step, late, enable, disable,
// destruction, and the 2D and 3D trigger and collision contacts.
//
//   UpdateAsObservable(*this).Where([this](Unit) { return open_; })
//       .Subscribe([this] { Tick(); }).AddTo(*this);
//   OnTriggerEnter2DAsObservable(sensor).Subscribe([](Collider2D* other) { ... });
//
// The first use on an object adds a small trigger component to it that turns its engine calls
// into the stream (one component per kind of call, shared by every stream of that kind). So:
// - the frame stream fires in the Update phase, the fixed-step stream in the fixed step's
//   FixedUpdate pass, the late stream in the LateUpdate pass, from the frame after the first
//   use (the trigger component starts then);
// - while the object is inactive these three do not fire; they go on when it is active again
//   (an inactive object keeps its subscriptions);
// - the contact streams fire when the physics step reports a contact to the object's
//   components; the Collider2D / Collision2D (Collider / Collision) pointer is valid during
//   the call only;
// - every stream ends (subscribers hear the end and are dropped) when the object is
//   destroyed. A stream asked for on a component also ends when that component is destroyed.
#include "engine/rx/Observable.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// ---------------------------------------------------------------- trigger components

class ObservableUpdateTrigger : public Component {
public:
    ENGINE_TYPE_NAME(ObservableUpdateTrigger)
    ObservableUpdateTrigger();
    void Update() override { update_.OnNext(Unit{}); }
    Observable<Unit> UpdateAsObservable() const { return update_.AsObservable(); }

private:
    Subject<Unit> update_;
};

class ObservableFixedUpdateTrigger : public Component {
public:
    ENGINE_TYPE_NAME(ObservableFixedUpdateTrigger)
    ObservableFixedUpdateTrigger();
    void FixedUpdate() override { fixedUpdate_.OnNext(Unit{}); }
    Observable<Unit> FixedUpdateAsObservable() const { return fixedUpdate_.AsObservable(); }

private:
    Subject<Unit> fixedUpdate_;
};

class ObservableLateUpdateTrigger : public Component {
public:
    ENGINE_TYPE_NAME(ObservableLateUpdateTrigger)
    ObservableLateUpdateTrigger();
    void LateUpdate() override { lateUpdate_.OnNext(Unit{}); }
    Observable<Unit> LateUpdateAsObservable() const { return lateUpdate_.AsObservable(); }

private:
    Subject<Unit> lateUpdate_;
};

class ObservableEnableTrigger : public Component {
public:
    ENGINE_TYPE_NAME(ObservableEnableTrigger)
    ObservableEnableTrigger();
    void OnEnable() override { enable_.OnNext(Unit{}); }
    void OnDisable() override { disable_.OnNext(Unit{}); }
    Observable<Unit> OnEnableAsObservable() const { return enable_.AsObservable(); }
    Observable<Unit> OnDisableAsObservable() const { return disable_.AsObservable(); }

private:
    Subject<Unit> enable_, disable_;
};

class ObservableTrigger2D : public Component {
public:
    ENGINE_TYPE_NAME(ObservableTrigger2D)
    ObservableTrigger2D();
    void OnTriggerEnter2D(Collider2D& other) override { enter_.OnNext(&other); }
    void OnTriggerStay2D(Collider2D& other) override { stay_.OnNext(&other); }
    void OnTriggerExit2D(Collider2D& other) override { exit_.OnNext(&other); }
    Observable<Collider2D*> OnTriggerEnter2DAsObservable() const { return enter_.AsObservable(); }
    Observable<Collider2D*> OnTriggerStay2DAsObservable() const { return stay_.AsObservable(); }
    Observable<Collider2D*> OnTriggerExit2DAsObservable() const { return exit_.AsObservable(); }

private:
    Subject<Collider2D*> enter_, stay_, exit_;
};

class ObservableCollision2D : public Component {
public:
    ENGINE_TYPE_NAME(ObservableCollision2D)
    ObservableCollision2D();
    void OnCollisionEnter2D(Collision2D& c) override { enter_.OnNext(&c); }
    void OnCollisionStay2D(Collision2D& c) override { stay_.OnNext(&c); }
    void OnCollisionExit2D(Collision2D& c) override { exit_.OnNext(&c); }
    Observable<Collision2D*> OnCollisionEnter2DAsObservable() const { return enter_.AsObservable(); }
    Observable<Collision2D*> OnCollisionStay2DAsObservable() const { return stay_.AsObservable(); }
    Observable<Collision2D*> OnCollisionExit2DAsObservable() const { return exit_.AsObservable(); }

private:
    Subject<Collision2D*> enter_, stay_, exit_;
};

class ObservableTrigger3D : public Component {
public:
    ENGINE_TYPE_NAME(ObservableTrigger3D)
    ObservableTrigger3D();
    void OnTriggerEnter(Collider& other) override { enter_.OnNext(&other); }
    void OnTriggerStay(Collider& other) override { stay_.OnNext(&other); }
    void OnTriggerExit(Collider& other) override { exit_.OnNext(&other); }
    Observable<Collider*> OnTriggerEnterAsObservable() const { return enter_.AsObservable(); }
    Observable<Collider*> OnTriggerStayAsObservable() const { return stay_.AsObservable(); }
    Observable<Collider*> OnTriggerExitAsObservable() const { return exit_.AsObservable(); }

private:
    Subject<Collider*> enter_, stay_, exit_;
};

class ObservableCollision3D : public Component {
public:
    ENGINE_TYPE_NAME(ObservableCollision3D)
    ObservableCollision3D();
    void OnCollisionEnter(Collision& c) override { enter_.OnNext(&c); }
    void OnCollisionStay(Collision& c) override { stay_.OnNext(&c); }
    void OnCollisionExit(Collision& c) override { exit_.OnNext(&c); }
    Observable<Collision*> OnCollisionEnterAsObservable() const { return enter_.AsObservable(); }
    Observable<Collision*> OnCollisionStayAsObservable() const { return stay_.AsObservable(); }
    Observable<Collision*> OnCollisionExitAsObservable() const { return exit_.AsObservable(); }

private:
    Subject<Collision*> enter_, stay_, exit_;
};

// ---------------------------------------------------------------- streams

Observable<Unit> UpdateAsObservable(GameObject& object);
Observable<Unit> UpdateAsObservable(Component& component);
// The same as UpdateAsObservable: a value every frame the object is active.
inline Observable<Unit> EveryUpdate(GameObject& object) { return UpdateAsObservable(object); }
inline Observable<Unit> EveryUpdate(Component& component) { return UpdateAsObservable(component); }
Observable<Unit> FixedUpdateAsObservable(GameObject& object);
Observable<Unit> FixedUpdateAsObservable(Component& component);
Observable<Unit> LateUpdateAsObservable(GameObject& object);
Observable<Unit> LateUpdateAsObservable(Component& component);
Observable<Unit> OnEnableAsObservable(GameObject& object);
Observable<Unit> OnEnableAsObservable(Component& component);
Observable<Unit> OnDisableAsObservable(GameObject& object);
Observable<Unit> OnDisableAsObservable(Component& component);

// One value when the object (or component) is destroyed, then the end. Subscribing once it
// is gone delivers the value at once.
Observable<Unit> OnDestroyAsObservable(Object& object);

Observable<Collider2D*> OnTriggerEnter2DAsObservable(GameObject& object);
Observable<Collider2D*> OnTriggerEnter2DAsObservable(Component& component);
Observable<Collider2D*> OnTriggerStay2DAsObservable(GameObject& object);
Observable<Collider2D*> OnTriggerStay2DAsObservable(Component& component);
Observable<Collider2D*> OnTriggerExit2DAsObservable(GameObject& object);
Observable<Collider2D*> OnTriggerExit2DAsObservable(Component& component);
Observable<Collision2D*> OnCollisionEnter2DAsObservable(GameObject& object);
Observable<Collision2D*> OnCollisionEnter2DAsObservable(Component& component);
Observable<Collision2D*> OnCollisionStay2DAsObservable(GameObject& object);
Observable<Collision2D*> OnCollisionStay2DAsObservable(Component& component);
Observable<Collision2D*> OnCollisionExit2DAsObservable(GameObject& object);
Observable<Collision2D*> OnCollisionExit2DAsObservable(Component& component);
Observable<Collider*> OnTriggerEnterAsObservable(GameObject& object);
Observable<Collider*> OnTriggerEnterAsObservable(Component& component);
Observable<Collider*> OnTriggerStayAsObservable(GameObject& object);
Observable<Collider*> OnTriggerStayAsObservable(Component& component);
Observable<Collider*> OnTriggerExitAsObservable(GameObject& object);
Observable<Collider*> OnTriggerExitAsObservable(Component& component);
Observable<Collision*> OnCollisionEnterAsObservable(GameObject& object);
Observable<Collision*> OnCollisionEnterAsObservable(Component& component);
Observable<Collision*> OnCollisionStayAsObservable(GameObject& object);
Observable<Collision*> OnCollisionStayAsObservable(Component& component);
Observable<Collision*> OnCollisionExitAsObservable(GameObject& object);
Observable<Collision*> OnCollisionExitAsObservable(Component& component);

}  // namespace engine
