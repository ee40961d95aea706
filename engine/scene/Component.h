#pragma once
// Components: behaviour attached to a scene object, called by the engine through its lifecycle:
// Awake, OnEnable, Start (once, before the first Update), Update, LateUpdate, FixedUpdate,
// OnDisable, OnDestroy. Override what you need; a subclass's Start replaces its base's.
#include <cstdint>
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = true) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // The name used in logs and messages ("GameInit"); mangled type names never reach a log.
    virtual const char* TypeName() const { return "Component"; }

    // Lifecycle. Public so the engine can tell which ones a type overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // 2D physics contacts, delivered after the physics step.
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(Collision2D& collision) {}
    virtual void OnCollisionStay2D(Collision2D& collision) {}
    virtual void OnCollisionExit2D(Collision2D& collision) {}
    // 3D physics contacts, delivered after the physics step.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnCollisionStay(Collision& collision) {}
    virtual void OnCollisionExit(Collision& collision) {}

    // Which per-frame calls a type overrides (set by AddComponent).
    enum CallbackBits : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class SceneRuntime;
    friend class Engine;
    friend struct ComponentSlots;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;      // OnEnable delivered without its OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    uint8_t callbacks_ = 0;
    int slots_[3] = {-1, -1, -1};  // positions in the engine's per-frame lists
};

// Tells which of the per-frame calls T overrides.
template <class T>
constexpr uint8_t ComponentCallbacks() {
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        mask |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        mask |= Component::kFixedUpdate;
    return mask;
}

}  // namespace engine

// Gives a component class its plain name for logs: put ENGINE_TYPE_NAME(GameInit) in the class body.
#define ENGINE_TYPE_NAME(Name) \
    const char* TypeName() const override { return #Name; } \
    static constexpr const char* StaticTypeName() { return #Name; }
