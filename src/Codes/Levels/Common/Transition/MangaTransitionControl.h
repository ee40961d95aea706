#pragma once
// MangaTransitionControl: the page transition in a simpler form, for a scene that holds it.
// It loads the next scene beside this one (the active scene stays), finds each level's main
// camera by its name "Level Main Camera", slides the two camera groups as the loader does, then
// restores both levels in one step, unloads the leaving scene and puts the arriving root where
// the leaving root was. No render-texture isolation, no frame holds. Logs "Scene Load Time
// Duration : {0}", "finish move! {0}" and "finish unloading scene {0}" with the seconds since
// the application started. A failure ends the task with its error after putting back what the
// transition had changed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Scriptables/MangaTransitionData.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class FrameOutlineGroupControl;
class TransitionCameraControl;

class MangaTransitionControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(MangaTransitionControl)

    static constexpr const char* kMainCameraName = "Level Main Camera";

    std::shared_ptr<const Codes::Scriptables::MangaTransitionData> transitionData;
    engine::Vector3 nextSceneParkingOffset{9999, 0, 0};
    engine::Vector3 transitionCameraPosition{0, 9999, 0};
    engine::CancellationToken destroyToken;

    engine::Task<> TransitScene(std::string thisSceneId, std::string nextSceneId,
                                std::shared_ptr<const Codes::Scriptables::MangaTransitionData> data);
    // The first enabled camera of the scene named "Level Main Camera", or null.
    static engine::Camera* FindSceneMainCamera(const std::string& sceneId);

private:
    using UndoList = std::vector<std::function<void()>>;
    // One level's part in the transition: its root, its camera group, its main camera and the
    // frame outline under that camera.
    struct Side {
        engine::Transform* root = nullptr;
        engine::Transform* group = nullptr;
        engine::Camera* camera = nullptr;
        FrameOutlineGroupControl* frame = nullptr;
    };
    // The transition camera and the textures the two levels draw into while it plays.
    struct Stage {
        engine::GameObject* cameraObject = nullptr;
        TransitionCameraControl* control = nullptr;
        std::shared_ptr<engine::RenderTexture> thisRt;
        std::shared_ptr<engine::RenderTexture> nextRt;
    };
    // Each step that changes a level pushes its undoing onto the list, for a failure further on.
    engine::Task<> Run(std::string thisSceneId, std::string nextSceneId, std::shared_ptr<UndoList> undo);
    static Side FindSide(const std::string& sceneId);
    static void SeparateLayers(const Side& leaving, const Side& arriving, UndoList& undo);
    engine::Ref<engine::Transform> ParkArrivingLevel(const Side& leaving, const Side& arriving, UndoList& undo);
    static void DetachFrames(const Side& leaving, const Side& arriving, UndoList& undo);
    static void PlaceGroups(const Side& leaving, const Side& arriving, const engine::Vector3& offsetInRoots, UndoList& undo);
    Stage SetUpTransitionCamera(const Side& leaving, const Side& arriving, UndoList& undo);
    static void RestoreLevels(const Side& leaving, const Side& arriving, Stage& stage);
    engine::Task<> PlayPageTurnAsync(engine::Transform& fromVcamGroup, engine::Transform& toVcamGroup,
                                     TransitionCameraControl& transitionCameraControl);
    engine::Task<> UnloadThisLevelAsync(std::string sceneId, engine::Ref<engine::Transform> nextSceneRootObject);
};
