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
    engine::Task<> Run(std::string thisSceneId, std::string nextSceneId, std::shared_ptr<UndoList> undo);
    engine::Task<> PlayPageTurnAsync(engine::Transform& fromVcamGroup, engine::Transform& toVcamGroup,
                                     TransitionCameraControl& transitionCameraControl);
    engine::Task<> UnloadThisLevelAsync(std::string sceneId, engine::Ref<engine::Transform> nextSceneRootObject);
};
