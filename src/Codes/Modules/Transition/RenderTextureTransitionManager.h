#pragma once
// RenderTextureTransitionManager: keeps the leaving level's own render-texture effects apart
// from the arriving level's while both scenes are loaded during a page transition. Levels draw
// objects of "RenderTextureLayerA"/"RenderTextureLayerB" with "SubCamera" cameras into texture
// assets that "RenderTextureUser" renderers show through their material's "_RenderTex"; two
// levels loaded at once would draw into each other's textures.
//
// Swap(scene) moves that scene's "RenderTextureSource" objects to the two transition layers,
// points its sub-cameras at those layers and at private copies of their textures (one copy per
// texture, however many cameras share it), and makes its users show the copies. ResetChanges()
// undoes every recorded change and releases the copies. Only objects of the named scene are
// touched; only active objects (and enabled cameras) are looked at.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::Transition {

struct SaveCamCullingMask {
    engine::Ref<engine::Camera> saveCam;
    int cullingMask = 0;
};
struct SaveCamTexture {
    engine::Ref<engine::Camera> saveCam;
    std::shared_ptr<engine::RenderTexture> targetTexture;
};
struct SaveUserTexture {
    engine::Ref<engine::Renderer> saveUser;
    std::shared_ptr<engine::Texture> renderTexture;
};

class RenderTextureTransitionManager : public engine::Component {
public:
    ENGINE_TYPE_NAME(RenderTextureTransitionManager)

    RenderTextureTransitionManager();

    int renderTexPropertyId = 0;
    int renderTextureLayerA = -1;
    int renderTextureLayerB = -1;
    int renderTextureLayerATransition = -1;
    int renderTextureLayerBTransition = -1;

    std::vector<std::shared_ptr<engine::RenderTexture>> foundRenderTextures;
    std::vector<engine::Ref<engine::GameObject>> gameObjectsWithSwappedLayers;
    std::vector<SaveCamCullingMask> camsWithSwappedMasks;
    std::vector<SaveCamTexture> camsWithSwappedTextures;
    std::vector<SaveUserTexture> usersWithSwappedTextures;
    // Each source texture and its copy; owns the copies.
    std::map<std::shared_ptr<engine::RenderTexture>, std::shared_ptr<engine::RenderTexture>> textureCopies;

    void Swap(const std::string& sceneName);
    void ResetChanges();
    // True between Swap and ResetChanges when anything was recorded.
    bool HasChanges() const;

    void Awake() override;

    std::vector<engine::Camera*> FindRenderTextureCameras(const std::string& sceneName);
    std::vector<engine::Renderer*> FindRenderTextureUsers(const std::string& sceneName);
    std::vector<engine::GameObject*> FindRenderTextureSources(const std::string& sceneName);

private:
    void SwapSourceLayer(engine::GameObject& source);
    void SwapCameraMask(engine::Camera& camera);
    void CopyRenderTexture(const std::shared_ptr<engine::RenderTexture>& texture);
    void SwapCameraTexture(engine::Camera& camera);
    void SwapUserTexture(engine::Renderer& user);
    void RestoreSourceLayer(engine::GameObject& source);
    void RestoreUserTexture(const SaveUserTexture& saved);
};

}  // namespace Codes::Modules::Transition
