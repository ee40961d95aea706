#pragma once
// MangaTransitionLoader: the page transition between two level scenes. The next scene is loaded
// beside the current one and made active; each scene's main camera renders into a texture of
// its own while a transition camera shows both through a clip edge that sweeps across the
// screen (TransitionCameraControl), and each level's "VcamGroup" slides along the transition's
// offset: the old page slides out, the new one slides in. While both are loaded the new scene is
// parked 9999 units away (its root and, with the same move, its other root objects, so pictures
// made beside the root are seen sliding in too, and the world points its live joints without a
// connected body hold to, so no body is pulled back across the distance). Then the leaving side
// is restored (each frame group hangs under its camera again where it hung before, even when the
// arriving camera was only placed by its virtual cameras after the frame was detached), 10
// frames later the old scene is unloaded, the new root takes the old root's place and the new
// camera renders to the screen again.
//
// Every level scene (the start menu too) provides a root object named like the scene with a
// direct child "VcamGroup" holding its virtual cameras, and a camera tagged "MainCamera" with an
// active FrameOutlineGroupControl on its object or below it.
//
// A transition that fails (a missing root, group, camera or frame group, a scene that does not
// load, the loader destroyed meanwhile) ends TransitScene with that error after putting back
// everything it had changed: layers, culling masks, target textures (the pages stay made), the
// frame groups' parents, the camera groups' positions, the parked root, the render-texture swap
// and the transition camera.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/Transition/RenderTextureTransitionManager.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class FrameOutlineGroupControl;
class TransitionCameraControl;

namespace Codes::Modules::Transition {

class MangaTransitionLoader : public engine::Component {
public:
    ENGINE_TYPE_NAME(MangaTransitionLoader)

    static constexpr const char* kTransitionCameraResource = "Modules/Transition/TransitionCamera";
    static constexpr const char* kVcamGroupName = "VcamGroup";
    static constexpr const char* kDefaultLayerName = "Default";
    static constexpr const char* kLayerNameA = "TransitionCameraRigLayerA";
    static constexpr const char* kLayerNameB = "TransitionCameraRigLayerB";

    engine::Ref<RenderTextureTransitionManager> rtManager;
    std::shared_ptr<const Scriptables::MangaTransitionData> transitionData;
    engine::Vector3 nextSceneParkingOffset{9999, 0, 0};
    engine::Vector3 transitionCameraPosition{0, 9999, 0};
    engine::CancellationToken destroyToken;

    engine::Task<> TransitScene(std::string thisSceneId, std::string nextSceneId,
                                std::shared_ptr<const Scriptables::MangaTransitionData> data);

    static engine::Transform* FindSceneRoot(const std::string& sceneName, const std::string& rootName);
    static engine::Camera* FindSceneMainCamera(const std::string& sceneId);
    // True while a page turn holds the scene of `object` parked beside the leaving level: its
    // objects then stand offset by the parking, and whatever keeps an object's place in bounds
    // must wait until it is back.
    static bool IsParked(const engine::GameObject& object);
    static std::shared_ptr<engine::RenderTexture> CreateScreenRenderTexture();
    // The two pages' textures are the engine's kept screen textures (Graphics::KeptScreenTexture):
    // made and touched ahead (the start-up makes one a frame among the opening card's idle
    // frames), so no turn allocates or first touches them (at 1080 lines each page is 8 MB on the
    // device and 8 MB on the CPU); a turn after a change of the screen's size makes them anew.
    static constexpr int kPages = 2;
    // One page's device texture (Graphics::PrepareKeptScreenTextureDevice), then the whole page.
    static void PreparePageTextureDevice(int page);
    static void PreparePageTexture(int page);
    static void PreparePageTextures();

    // The running transition's textures and camera (empty between transitions; tests).
    const std::shared_ptr<engine::RenderTexture>& thisLevelRenderTexture() const { return thisLevelRt_; }
    const std::shared_ptr<engine::RenderTexture>& nextLevelRenderTexture() const { return nextLevelRt_; }
    TransitionCameraControl* transitionCamera() const { return transitionCamera_.get(); }

    // What the running transition has changed and not yet put back; a failure restores it.
    // It holds only liveness references, so it is safe whatever was destroyed meanwhile.
    struct Changes;

private:
    engine::Task<> Run(std::string thisSceneId, std::string nextSceneId, std::shared_ptr<Changes> changes);
    engine::Task<> PlayPageTurnAsync(engine::Transform& fromVcamGroup, engine::Transform& toVcamGroup,
                                     TransitionCameraControl& transitionCameraControl);
    // A kept page for this turn, its content reset to a new texture's (transparent black).
    static std::shared_ptr<engine::RenderTexture> PageTexture(int page);
    void RestoreThisLevel(Changes& changes, int defaultLayer, int layerB);
    engine::Task<> UnloadThisLevelAsync(std::string sceneId, std::shared_ptr<Changes> changes);
    engine::Task<> RestoreNextLevelAsync(std::shared_ptr<Changes> changes, int defaultLayer, int layerA);

    std::shared_ptr<engine::RenderTexture> thisLevelRt_;
    std::shared_ptr<engine::RenderTexture> nextLevelRt_;
    engine::Ref<TransitionCameraControl> transitionCamera_;
    // The changes of the transition that parked the arriving level (IsParked).
    std::weak_ptr<Changes> parked_;
};

}  // namespace Codes::Modules::Transition
