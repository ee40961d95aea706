#pragma once
// Templates (prefabs): a named builder that fills a new root object. Instantiating builds a
// fresh copy; its components get Awake and OnEnable once the whole copy exists.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"

namespace engine {

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    // The name it is registered under (an address such as "Assets/Props/Cup.prefab", or a plain name).
    const std::string& name() const { return name_; }
    // The asset's own name, which its copies take: the last part of an address without its
    // extension ("Cup"); a plain name as it is.
    std::string objectName() const;
    const Builder& builder() const { return builder_; }

    static std::shared_ptr<Prefab> Register(std::string name, Builder builder);
    static std::shared_ptr<Prefab> Find(std::string_view name);
    static void Unregister(std::string_view name);

private:
    std::string name_;
    Builder builder_;
};

// Builds a copy named "<the template's own name>(Clone)" ("Cup(Clone)"). Under a parent, the copy keeps the world position
// its builder gave it unless worldPositionStays is false (then that position is taken as local).
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = true);
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Looks the template up by name; null (with an error line) when there is none.
GameObject* Instantiate(std::string_view prefabName, Transform* parent = nullptr, bool worldPositionStays = true);

}  // namespace engine
