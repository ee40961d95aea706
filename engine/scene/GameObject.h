#pragma once
// Scene objects: a name, an own active flag, a layer, a tag, a transform and ordered components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    // Creates an object in the scene being built, else the active scene; under `parent` when given
    // (keeping `parent`'s scene). Objects are owned by their scene and freed by destruction.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Same, with a transform of a derived type (UI rect transforms).
    template <class TTransform>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // A hint to fetch ahead what the passes over many objects read of this one: its head, from
    // its id to whether it is active, its layer, transform and components (the lines up to them).
    [[gnu::always_inline]] void PrefetchHead() const {
        __builtin_prefetch(this);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
        __builtin_prefetch(&componentsVersion_);
    }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene scene() const { return Scene(sceneHandle_); }

    // Components in order (the transform first).
    const std::vector<Component*>& components() const { return components_; }
    // Changes whenever a component is attached to or removed from this object (for caches of
    // per-object component lists, such as the physics contact receivers).
    uint32_t componentsVersion() const { return componentsVersion_; }
    // Counts the edits of any object: components attached or removed, components enabled or
    // disabled, activity in the hierarchy, layers and parents. While it (and
    // Transform::changes()) holds, caches of such state stay true without looking again.
    static uint64_t edits() { return edits_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T& GetOrAddComponent();
    // Own object, then the ancestors, nearest first.
    template <class T>
    T* GetComponentInParent(bool includeInactive = true) const;
    // Own object, then the descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = true) const;

    // The first active object of this name among the loaded scenes, or null.
    static GameObject* Find(std::string_view name);

    // Activity changes of this object in the hierarchy (true when it became active).
    using ListenerId = Object::ListenerId;
    ListenerId AddActiveListener(std::function<void(bool)> listener);
    void RemoveActiveListener(ListenerId id);

    ~GameObject() override;

private:
    friend class SceneRuntime;
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    friend void DontDestroyOnLoad(GameObject& object);
    friend void Destroy(Object* object, float delaySeconds);
    static GameObject& Place(GameObject* object, Transform* parent);
    void MarkDestroyRequested();
    bool dying_ = false;
    void AttachComponent(Component* component, uint8_t callbacks);

    // What the passes of every frame read of many objects (whether they are active, their
    // layer, transform and components) first, in the lines of the object's head; its name and
    // tag after them.
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int sceneHandle_ = 0;
    Transform* transform_ = nullptr;
    std::vector<Component*> components_;  // owned
    uint32_t componentsVersion_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    static inline uint64_t edits_ = 0;
    struct ActiveListener {
        ListenerId id;
        std::function<void(bool)> fn;
    };
    std::vector<ActiveListener> activeListeners_;
    ListenerId nextActiveListener_ = 1;
};

// Destroys an object or component at the end of this frame, or `delaySeconds` of scaled time later.
void Destroy(Object* object, float delaySeconds = 0.0f);
inline void Destroy(Object& object, float delaySeconds = 0.0f) { Destroy(&object, delaySeconds); }
// Keeps a root object (or the root of the object's hierarchy) across single scene loads.
void DontDestroyOnLoad(GameObject& object);

// All components of type T among the loaded scenes (the kept objects included), root by root
// in scene order, depth first. "Active" means on an object that is active in the hierarchy: a
// disabled component on an active object is found; with includeInactive, those on inactive
// objects too.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);
// The same search, keeping only components that are enabled on active objects (what draws,
// updates or takes events).
template <class T>
std::vector<T*> FindEnabledObjectsOfType();

// ---- implementation ----

namespace detail {
void ForEachLoadedRoot(const std::function<bool(GameObject&)>& visit);  // returns false to stop
template <class T>
bool CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>* out, T** first) {
    if (!includeInactive && !go.activeInHierarchy()) return true;
    for (Component* c : go.components()) {
        if (auto* t = dynamic_cast<T*>(c)) {
            if (first) {
                *first = t;
                return false;
            }
            out->push_back(t);
        }
    }
    for (Transform* child : go.transform().children()) {
        if (!CollectInChildren<T>(child->gameObject(), includeInactive, out, first)) return false;
    }
    return true;
}
}  // namespace detail

template <class TTransform>
GameObject& GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    auto* object = new GameObject(std::move(name), std::make_unique<TTransform>());
    return Place(object, parent);
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    T* component = new T(std::forward<Args>(args)...);
    component->contactCalls_ = ComponentContactCalls<T>();
    AttachComponent(component, ComponentCallbacks<T>());
    return *component;
}

template <class T>
T* GameObject::GetComponent() const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
T& GameObject::GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return *t;
    return AddComponent<T>();
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        for (T* c : go.GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* first = nullptr;
    detail::CollectInChildren<T>(*this, includeInactive, nullptr, &first);
    return first;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::CollectInChildren<T>(*this, includeInactive, &out, nullptr);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    detail::ForEachLoadedRoot([&](GameObject& root) {
        detail::CollectInChildren<T>(root, includeInactive, &out, nullptr);
        return true;
    });
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* first = nullptr;
    detail::ForEachLoadedRoot([&](GameObject& root) {
        detail::CollectInChildren<T>(root, includeInactive, nullptr, &first);
        return first == nullptr;
    });
    return first;
}

template <class T>
std::vector<T*> FindEnabledObjectsOfType() {
    std::vector<T*> out = FindObjectsOfType<T>(false);
    std::erase_if(out, [](T* t) {
        auto* c = dynamic_cast<Component*>(t);
        return c && !c->enabled();
    });
    return out;
}

}  // namespace engine
