#pragma once
// MonoSingleton<T>: a component singleton. `Instance()` finds an active T among the loaded scenes,
// or creates an object "[T]" with one. The base never fills its slot by itself when a component
// starts; a subclass that must stay unique checks that itself.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace MorvLib::Core::Singleton {

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!instance_) {
            instance_ = engine::FindObjectOfType<T>();
            if (!instance_) {
                engine::GameObject& go = engine::GameObject::Create(std::string("[") + T::StaticTypeName() + "]");
                instance_ = &go.AddComponent<T>();
            }
        }
        return instance_.get();
    }
    static bool Exists() { return static_cast<bool>(instance_); }
    // The slot as it is (may be empty or hold a destroyed object's empty Ref).
    static T* Held() { return instance_.get(); }

protected:
    static inline engine::Ref<T> instance_;
};

// ScriptableObjectSingleton<T>: a settings asset singleton: the first loaded asset of type T, or a
// new one kept in the slot. No game class derives from it.
template <class T>
class ScriptableObjectSingleton {
public:
    template <class Loader>
    static T* InstanceFrom(Loader&& loadedOfType) {
        if (instance_) return instance_.get();
        auto loaded = loadedOfType();
        if (!loaded.empty()) return loaded.front().get();
        instance_ = std::make_shared<T>();
        return instance_.get();
    }
    static void OnDisable() { instance_.reset(); }

private:
    static inline std::shared_ptr<T> instance_;
};

}  // namespace MorvLib::Core::Singleton
