/*
 * Isolates one scene's render-to-texture effects by moving its cameras, source objects and
 * materials over to transition layers and private texture copies, and later reverts them. Swap
 * gathers the cameras first, which also fills the list of textures to copy, and makes the copies
 * before it repoints a camera or material, because both look up their replacement in the copy map.
 * What was changed is kept in lists of liveness references, which ResetChanges walks through and
 * empties. Awake has to resolve the layer numbers before Swap compares against them.
 */
#include "Codes/Modules/Transition/RenderTextureTransitionManager.h"

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/TagName.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::Transition {

using Brinvale::Constants::NameToLayer;
using Brinvale::Constants::TagName;
using MorvLib::Core::Logger::D;

namespace {

// The validity test comes first, so an object without a valid scene counts as outside the named
// one and no name is read from it.
bool InScene(const engine::GameObject& go, const std::string& sceneName) {
    engine::Scene scene = go.scene();
    return scene.IsValid() && scene.name() == sceneName;
}

// Active objects with the tag in the scene, in search order.
std::vector<engine::GameObject*> Tagged(const char* tag, const std::string& sceneName) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(false)) {
        engine::GameObject& go = t->gameObject();
        if (go.CompareTag(tag) && InScene(go, sceneName)) out.push_back(&go);
    }
    return out;
}

int Bit(int layer) { return Brinvale::Constants::LayerMaskOf(layer); }

}  // namespace

RenderTextureTransitionManager::RenderTextureTransitionManager()
    : renderTexPropertyId(engine::Shader::PropertyToID("_RenderTex")) {}

// Until this runs the layer numbers are -1, so Swap must not be called earlier.
void RenderTextureTransitionManager::Awake() {
    renderTextureLayerA = NameToLayer("RenderTextureLayerA");
    renderTextureLayerB = NameToLayer("RenderTextureLayerB");
    renderTextureLayerATransition = NameToLayer("RenderTextureLayerA_Transition");
    renderTextureLayerBTransition = NameToLayer("RenderTextureLayerB_Transition");
}

// Besides returning the cameras, this appends each one's target texture to foundRenderTextures,
// from which Swap makes the copies. Two cameras sharing a texture add it twice; CopyRenderTexture
// skips the repeat.
std::vector<engine::Camera*> RenderTextureTransitionManager::FindRenderTextureCameras(const std::string& sceneName) {
    std::vector<engine::Camera*> out;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        if (!camera->CompareTag(TagName::SubCamera) || !InScene(camera->gameObject(), sceneName)) continue;
        if (!camera->targetTexture()) continue;
        out.push_back(camera);
        foundRenderTextures.push_back(camera->targetTexture());
    }
    return out;
}

std::vector<engine::Renderer*> RenderTextureTransitionManager::FindRenderTextureUsers(const std::string& sceneName) {
    std::vector<engine::Renderer*> out;
    for (engine::GameObject* go : Tagged(TagName::RenderTextureUser, sceneName)) {
        auto* renderer = go->GetComponent<engine::Renderer>();
        // A tagged object without a renderer costs only a warning; the remaining users are still
        // collected.
        if (!renderer) {
            D::Warning("RT user " + go->name() + " has no renderer.");
            continue;
        }
        out.push_back(renderer);
    }
    return out;
}

std::vector<engine::GameObject*> RenderTextureTransitionManager::FindRenderTextureSources(const std::string& sceneName) {
    return Tagged(TagName::RenderTextureSource, sceneName);
}

void RenderTextureTransitionManager::Swap(const std::string& sceneName) {
    std::vector<engine::Camera*> cameras = FindRenderTextureCameras(sceneName);
    std::vector<engine::Renderer*> users = FindRenderTextureUsers(sceneName);
    for (engine::GameObject* source : FindRenderTextureSources(sceneName)) SwapSourceLayer(*source);
    for (engine::Camera* camera : cameras) SwapCameraMask(*camera);
    for (const auto& texture : foundRenderTextures) CopyRenderTexture(texture);
    for (engine::Camera* camera : cameras) SwapCameraTexture(*camera);
    for (engine::Renderer* user : users) SwapUserTexture(*user);
}

// Objects on neither source layer are left alone and not recorded. The old layer needs no record,
// since each transition layer maps back to one source layer.
void RenderTextureTransitionManager::SwapSourceLayer(engine::GameObject& source) {
    if (source.layer() == renderTextureLayerA) {
        source.SetLayer(renderTextureLayerATransition);
    } else if (source.layer() == renderTextureLayerB) {
        source.SetLayer(renderTextureLayerBTransition);
    } else {
        return;
    }
    gameObjectsWithSwappedLayers.emplace_back(&source);
}

// Exchanges the bit of each source layer for that of its transition layer and leaves the other
// bits alone. If layer A has the mask 1024 and its transition layer 4096, a culling mask of 1025
// becomes 4097. The old mask is saved whole, because the new one does not tell whether the
// transition bit was set before.
void RenderTextureTransitionManager::SwapCameraMask(engine::Camera& camera) {
    const int before = camera.cullingMask();
    int mask = before;
    if (mask & Bit(renderTextureLayerA)) mask = (mask & ~Bit(renderTextureLayerA)) | Bit(renderTextureLayerATransition);
    if (mask & Bit(renderTextureLayerB)) mask = (mask & ~Bit(renderTextureLayerB)) | Bit(renderTextureLayerBTransition);
    if (mask == before) return;
    camsWithSwappedMasks.push_back({&camera, before});
    camera.SetCullingMask(mask);
}

// Only width, height and depth are taken over, not the pixels, so the copy has nothing of the
// level to show until a camera renders into it.
void RenderTextureTransitionManager::CopyRenderTexture(const std::shared_ptr<engine::RenderTexture>& texture) {
    if (textureCopies.contains(texture)) return;
    auto copy = std::make_shared<engine::RenderTexture>(texture->width(), texture->height(), texture->depth());
    copy->name = texture->name + " (transition copy)";
    textureCopies.emplace(texture, std::move(copy));
    D::Info("Cloning render texture: " + texture->name);
}

void RenderTextureTransitionManager::SwapCameraTexture(engine::Camera& camera) {
    // The saved shared pointer also keeps the original texture alive while the camera renders
    // elsewhere.
    camsWithSwappedTextures.push_back({&camera, camera.targetTexture()});
    auto it = textureCopies.find(camera.targetTexture());
    if (it != textureCopies.end()) camera.SetTargetTexture(it->second);
}

void RenderTextureTransitionManager::SwapUserTexture(engine::Renderer& user) {
    const std::shared_ptr<engine::Material>& material = user.material();
    std::shared_ptr<engine::Texture> shown = material ? material->GetTexture(renderTexPropertyId) : nullptr;
    // Casting an empty pointer gives an empty one, so a missing material, an unset texture and a
    // texture of another kind all end in the error below.
    auto asRenderTexture = std::dynamic_pointer_cast<engine::RenderTexture>(shown);
    if (!asRenderTexture) {
        D::Err("Failed to cast render texture for user " + user.gameObject().name() + ".");
        return;
    }
    // A texture that none of the collected cameras draws into has no copy; its user keeps showing
    // the original.
    auto it = textureCopies.find(asRenderTexture);
    if (it == textureCopies.end()) {
        D::Err("Render texture user (" + user.gameObject().name() +
               ") is using non cloned render texture: " + asRenderTexture->name);
        return;
    }
    // Recorded only once a copy is known to exist, so the restore does not touch users that were
    // left as they were.
    usersWithSwappedTextures.push_back({&user, shown});
    material->SetTexture(renderTexPropertyId, it->second);
}

// An object that was moved to some other layer during the transition keeps that layer.
void RenderTextureTransitionManager::RestoreSourceLayer(engine::GameObject& source) {
    if (source.layer() == renderTextureLayerATransition) source.SetLayer(renderTextureLayerA);
    else if (source.layer() == renderTextureLayerBTransition) source.SetLayer(renderTextureLayerB);
}

void RenderTextureTransitionManager::RestoreUserTexture(const SaveUserTexture& saved) {
    if (engine::Renderer* user = saved.saveUser.get()) {
        if (const auto& material = user->material()) material->SetTexture(renderTexPropertyId, saved.renderTexture);
    }
}

void RenderTextureTransitionManager::ResetChanges() {
    // Objects of a scene unloaded meanwhile read empty and are skipped.
    for (auto& source : gameObjectsWithSwappedLayers)
        if (engine::GameObject* go = source.get()) RestoreSourceLayer(*go);
    gameObjectsWithSwappedLayers.clear();
    for (auto& saved : camsWithSwappedMasks)
        if (engine::Camera* camera = saved.saveCam.get()) camera->SetCullingMask(saved.cullingMask);
    camsWithSwappedMasks.clear();
    for (auto& saved : camsWithSwappedTextures)
        if (engine::Camera* camera = saved.saveCam.get()) camera->SetTargetTexture(saved.targetTexture);
    camsWithSwappedTextures.clear();
    for (auto& saved : usersWithSwappedTextures) RestoreUserTexture(saved);
    usersWithSwappedTextures.clear();
    // The copies are released only now, when the surviving cameras and materials point at their
    // originals again; earlier they would still be in use as targets.
    for (auto& [source, copy] : textureCopies) copy->Release();
    textureCopies.clear();
    D::Info("Released and destroyed all cloned render textures.");
    foundRenderTextures.clear();
}

// Textures gathered by a direct call of FindRenderTextureCameras count too, even when nothing has
// been swapped.
bool RenderTextureTransitionManager::HasChanges() const {
    return !foundRenderTextures.empty() || !gameObjectsWithSwappedLayers.empty() || !camsWithSwappedMasks.empty() ||
           !camsWithSwappedTextures.empty() || !usersWithSwappedTextures.empty() || !textureCopies.empty();
}

}  // namespace Codes::Modules::Transition
