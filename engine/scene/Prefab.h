#pragma once
// Templates (prefabs): a named builder that fills a new root object. Instantiating builds a
// fresh copy; its components get Awake and OnEnable once the whole copy exists. A UI template's
// root is a rect transform (`Root::Rect`), so that its parts can hang from the rectangle of the
// UI object it is placed under (a corner of the screen's canvas, say).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"

namespace engine {

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    // The kind of transform a copy's root has.
    enum class Root { Plain, Rect };
    Prefab(std::string name, Builder builder, Root root = Root::Plain)
        : name_(std::move(name)), builder_(std::move(builder)), root_(root) {}

    // The name it is registered under (an address such as "Assets/Props/Cup.prefab", or a plain name).
    const std::string& name() const { return name_; }
    // The asset's own name, which its copies take: the last part of an address without its
    // extension ("Cup"); a plain name as it is.
    std::string objectName() const;
    const Builder& builder() const { return builder_; }
    Root root() const { return root_; }

    static std::shared_ptr<Prefab> Register(std::string name, Builder builder, Root root = Root::Plain);
    static std::shared_ptr<Prefab> Find(std::string_view name);
    static void Unregister(std::string_view name);

private:
    std::string name_;
    Builder builder_;
    Root root_ = Root::Plain;
};

// Builds a copy named "<the template's own name>(Clone)" ("Cup(Clone)"). Under a parent, the copy keeps the world position
// its builder gave it unless worldPositionStays is false (then that position is taken as local).
// The builder fills a root without a parent, whose rectangle (for a rect root) is of no size;
// placed under a parent with worldPositionStays false, a rect root and the rect transforms below
// it keep their anchored positions, so they are laid out on the parent's rectangle as their
// anchors say.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = true);
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Looks the template up by name; null (with an error line) when there is none.
GameObject* Instantiate(std::string_view prefabName, Transform* parent = nullptr, bool worldPositionStays = true);

}  // namespace engine
