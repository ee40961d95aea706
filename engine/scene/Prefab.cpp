/*
 * Keeps a table of named builders and turns a builder into a live object tree. The main
 * Instantiate opens a build in the target scene, lets the builder fill a parentless root, then
 * hangs the result under the parent. The overload with a pose wraps that call in a build of its
 * own; the one taking a name looks the template up first.
 */
#include "engine/scene/Prefab.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/scene/EngineInternals.h"
#include "engine/scene/RectTransform.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Made on the first call, so registrations during static initialisation find the table ready.
// std::less<> allows lookup by string_view without making a string.
std::map<std::string, std::shared_ptr<Prefab>, std::less<>>& Prefabs() {
    static std::map<std::string, std::shared_ptr<Prefab>, std::less<>> prefabs;
    return prefabs;
}
}  // namespace

std::shared_ptr<Prefab> Prefab::Register(std::string name, Builder builder, Root root) {
    // Copies the name, which the next line moves from, so the two can't swap. A name already
    // registered gets the new template; holders of the old pointer keep theirs.
    auto prefab = std::make_shared<Prefab>(name, std::move(builder), root);
    Prefabs()[std::move(name)] = prefab;
    return prefab;
}

std::shared_ptr<Prefab> Prefab::Find(std::string_view name) {
    auto it = Prefabs().find(name);
    return it == Prefabs().end() ? nullptr : it->second;
}

namespace {
// The anchored positions of a rect transform and of the rect transforms below it, parents first.
void CollectAnchored(RectTransform& rect, std::vector<std::pair<RectTransform*, Vector3>>& out) {
    out.emplace_back(&rect, rect.anchoredPosition3D());
    for (Transform* child : rect.children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) CollectAnchored(*r, out);
}
}  // namespace

void Prefab::Unregister(std::string_view name) {
    auto it = Prefabs().find(name);
    if (it != Prefabs().end()) Prefabs().erase(it);
}

std::string Prefab::objectName() const {
    const size_t slash = name_.find_last_of('/');
    if (slash == std::string::npos) return name_;
    std::string base = name_.substr(slash + 1);
    // The extension starts at the last dot: "UI/Cup.v2.prefab" gives "Cup.v2". A leading dot
    // stays, so "UI/.cup" gives ".cup".
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    int sceneHandle = parent ? parent->gameObject().scene().handle() : SceneRuntime::SceneForNewObject().handle;
    SceneRuntime::BeginBuild(sceneHandle);
    // Built at the root first, so the builder's positions are world positions.
    GameObject& root = prefab.root() == Prefab::Root::Rect ? GameObject::CreateWith<RectTransform>(prefab.objectName() + "(Clone)")
                                                           : GameObject::Create(prefab.objectName() + "(Clone)");
    // If the builder throws a std::exception, the partly filled root is still placed and returned,
    // and the build is still closed.
    try {
        prefab.builder()(root);
    } catch (const std::exception& e) {
        Log::Exception(std::string("building template '") + prefab.name() + "': " + e.what());
    }
    if (parent) {
        if (worldPositionStays) {
            root.transform().SetParent(parent, true);
        } else if (auto* rect = dynamic_cast<RectTransform*>(&root.transform())) {
            // Anchored positions depend on the parent's rectangle, so they are read before the
            // move. With anchors and anchored position at (1, 1) and (-10, -10), local is (-10,
            // -10) here; under a 200 by 100 parent with a centred pivot the reference is (100, 50)
            // and local becomes (90, 40).
            std::vector<std::pair<RectTransform*, Vector3>> anchored;
            CollectAnchored(*rect, anchored);
            Quaternion rot = rect->localRotation();
            Vector3 scale = rect->localScale();
            rect->SetParent(parent, false);
            rect->SetLocalRotation(rot);
            rect->SetLocalScale(scale);
            for (auto& [r, position] : anchored) r->SetAnchoredPosition3D(position);
        } else {
            Vector3 local = root.transform().localPosition();
            Quaternion rot = root.transform().localRotation();
            Vector3 scale = root.transform().localScale();
            root.transform().SetParent(parent, false);
            root.transform().SetLocalPosition(local);
            root.transform().SetLocalRotation(rot);
            root.transform().SetLocalScale(scale);
        }
    }
    SceneRuntime::EndBuild();
    return root;
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    int sceneHandle = parent ? parent->gameObject().scene().handle() : SceneRuntime::SceneForNewObject().handle;
    SceneRuntime::BeginBuild(sceneHandle);
    // The nested call ends its own build before returning. The outer one stays open until the pose
    // is set.
    GameObject& root = Instantiate(prefab, parent, true);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    SceneRuntime::EndBuild();
    return root;
}

GameObject* Instantiate(std::string_view prefabName, Transform* parent, bool worldPositionStays) {
    // The shared pointer holds the template through the call, even if its builder unregisters the
    // name.
    auto prefab = Prefab::Find(prefabName);
    if (!prefab) {
        Log::Error("The template you want to instantiate is null: " + std::string(prefabName));
        return nullptr;
    }
    return &Instantiate(*prefab, parent, worldPositionStays);
}

}  // namespace engine
