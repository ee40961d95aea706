#include "Codes/Levels/Common/Transition/MangaTransitionControl.h"

#include <stdexcept>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Transition/TransitionCameraControl.h"
#include "Codes/Modules/Transition/MangaTransitionLoader.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/async/EngineTasks.h"
#include "engine/scene/StartAgain.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/core/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTasks.h"
#include "engine/tween/Tweens.h"

using Brinvale::Constants::LayerMaskOf;
using Brinvale::Constants::NameToLayer;
using Codes::Modules::Transition::MangaTransitionLoader;
using MorvLib::Core::Logger::D;

namespace {

constexpr engine::Color kYellow(1, 0.92f, 0.016f, 1);

template <class T>
T& Require(T* found, const std::string& what) {
    if (!found) throw std::runtime_error("MangaTransitionControl: " + what);
    return *found;
}

float Since() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

engine::Camera* MangaTransitionControl::FindSceneMainCamera(const std::string& sceneId) {
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        engine::Scene scene = camera->gameObject().scene();
        if (scene.IsValid() && scene.name() == sceneId && camera->gameObject().name() == kMainCameraName) return camera;
    }
    return nullptr;
}

engine::Task<> MangaTransitionControl::TransitScene(std::string thisSceneId, std::string nextSceneId,
                                                    std::shared_ptr<const Codes::Scriptables::MangaTransitionData> data) {
    transitionData = std::move(data);
    auto undo = std::make_shared<UndoList>();
    std::exception_ptr failure;
    try {
        co_await Run(std::move(thisSceneId), std::move(nextSceneId), undo);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        for (auto it = undo->rbegin(); it != undo->rend(); ++it) (*it)();
        std::rethrow_exception(failure);
    }
}

engine::Task<> MangaTransitionControl::Run(std::string thisSceneId, std::string nextSceneId, std::shared_ptr<UndoList> undo) {
    std::shared_ptr<const Codes::Scriptables::MangaTransitionData> data = transitionData;
    if (!data) throw std::runtime_error("MangaTransitionControl: no transition data");
    co_await engine::LoadSceneTask(nextSceneId, engine::LoadSceneMode::Additive);
    D::Info(engine::Format("Scene Load Time Duration : {0}", Since()), kYellow);

    auto side = [](const std::string& id, engine::Transform*& root, engine::Transform*& group, engine::Camera*& camera,
                   FrameOutlineGroupControl*& frame) {
        root = &Require(MangaTransitionLoader::FindSceneRoot(id, id), "the scene " + id + " has no root object named " + id);
        group = &Require(root->Find(MangaTransitionLoader::kVcamGroupName), "the root " + id + " has no VcamGroup");
        camera = &Require(FindSceneMainCamera(id), "the scene " + id + " has no camera named " + kMainCameraName);
        frame = &Require(camera->gameObject().GetComponentInChildren<FrameOutlineGroupControl>(false),
                         "the main camera of " + id + " has no active FrameOutlineGroupControl");
    };
    engine::Transform *thisRoot, *thisGroup, *nextRoot, *nextGroup;
    engine::Camera *thisCamera, *nextCamera;
    FrameOutlineGroupControl *thisFrame, *nextFrame;
    side(thisSceneId, thisRoot, thisGroup, thisCamera, thisFrame);
    side(nextSceneId, nextRoot, nextGroup, nextCamera, nextFrame);

    const int defaultLayer = NameToLayer(MangaTransitionLoader::kDefaultLayerName);
    const int layerA = NameToLayer(MangaTransitionLoader::kLayerNameA);
    const int layerB = NameToLayer(MangaTransitionLoader::kLayerNameB);
    // Direct children of the groups only.
    auto moveChildren = [&undo](engine::Transform& group, int layer) {
        for (int i = 0; i < group.childCount(); ++i) {
            engine::GameObject& child = group.GetChild(i)->gameObject();
            undo->push_back([ref = engine::Ref<engine::GameObject>(&child), before = child.layer()] {
                if (ref) ref->SetLayer(before);
            });
            child.SetLayer(layer);
        }
    };
    moveChildren(*thisGroup, layerA);
    moveChildren(*nextGroup, layerB);
    for (engine::Camera* camera : {thisCamera, nextCamera}) {
        undo->push_back([ref = engine::Ref<engine::Camera>(camera), mask = camera->cullingMask()] {
            if (ref) ref->SetCullingMask(mask);
        });
    }
    thisCamera->SetCullingMask(thisCamera->cullingMask() & ~LayerMaskOf(layerB));
    nextCamera->SetCullingMask(nextCamera->cullingMask() & ~LayerMaskOf(layerA));

    // The arriving level starts where it was built, before it is parked (see MangaTransitionLoader).
    engine::StartPending();
    nextRoot->SetPosition(thisRoot->position() + nextSceneParkingOffset);
    engine::Ref<engine::Transform> parked(nextRoot);
    undo->push_back([parked, offset = nextSceneParkingOffset] {
        if (parked) parked->SetPosition(parked->position() - offset);
    });
    for (auto [frame, camera] : {std::pair{thisFrame, thisCamera}, std::pair{nextFrame, nextCamera}}) {
        undo->push_back([f = engine::Ref<FrameOutlineGroupControl>(frame), p = engine::Ref<engine::Transform>(frame->transform().parent())] {
            if (f && p) f->transform().SetParent(p.get(), true);
        });
        frame->transform().SetParent(nullptr, true);
    }
    for (engine::Transform* group : {thisGroup, nextGroup}) {
        undo->push_back([g = engine::Ref<engine::Transform>(group), at = group->localPosition()] {
            if (!g) return;
            engine::tween::Kill(*g);
            g->SetLocalPosition(at);
        });
    }
    nextGroup->SetLocalPosition(data->offsetInRoots);

    auto prefab = engine::Prefab::Find(MangaTransitionLoader::kTransitionCameraResource);
    const engine::Prefab& cameraPrefab = Require(prefab.get(), "there is no transition camera template");
    engine::GameObject& cameraObject = engine::Instantiate(cameraPrefab, transitionCameraPosition, engine::Quaternion::identity());
    engine::Ref<engine::GameObject> cameraRef(&cameraObject);
    undo->push_back([cameraRef] {
        if (cameraRef) engine::Destroy(*cameraRef);
    });
    TransitionCameraControl& control = Require(cameraObject.GetComponentInChildren<TransitionCameraControl>(true),
                                               "the transition camera has no TransitionCameraControl");
    auto thisRt = MangaTransitionLoader::CreateScreenRenderTexture();
    auto nextRt = MangaTransitionLoader::CreateScreenRenderTexture();
    for (auto [camera, rt] : {std::pair{thisCamera, thisRt}, std::pair{nextCamera, nextRt}}) {
        undo->push_back([ref = engine::Ref<engine::Camera>(camera), tex = rt] {
            if (ref && ref->targetTexture() == tex) ref->SetTargetTexture(nullptr);
            tex->Release();
        });
        camera->SetTargetTexture(rt);
    }
    control.AssignRenderTexThisLevel(thisRt);
    control.AssignRenderTexNextLevel(nextRt);

    co_await PlayPageTurnAsync(*thisGroup, *nextGroup, control);
    D::Info(engine::Format("finish move! {0}", Since()));

    // Both levels back in one step.
    thisFrame->transform().SetParent(&thisCamera->transform(), true);
    nextFrame->transform().SetParent(&nextCamera->transform(), true);
    thisCamera->SetTargetTexture(nullptr);
    nextCamera->SetTargetTexture(nullptr);
    control.AssignRenderTexThisLevel(nullptr);
    control.AssignRenderTexNextLevel(nullptr);
    thisRt->Release();
    nextRt->Release();
    engine::Destroy(cameraObject);
    for (engine::Transform* group : {thisGroup, nextGroup})
        for (int i = 0; i < group->childCount(); ++i) group->GetChild(i)->gameObject().SetLayer(defaultLayer);
    thisCamera->SetCullingMask(thisCamera->cullingMask() | LayerMaskOf(layerB));
    nextCamera->SetCullingMask(nextCamera->cullingMask() | LayerMaskOf(layerA));
    undo->clear();

    co_await UnloadThisLevelAsync(thisSceneId, parked);
}

engine::Task<> MangaTransitionControl::PlayPageTurnAsync(engine::Transform& fromVcamGroup, engine::Transform& toVcamGroup,
                                                         TransitionCameraControl& transitionCameraControl) {
    const Codes::Scriptables::MangaTransitionData& data = *transitionData;
    transitionCameraControl.TweenClip(data.transitionAnimationDuration, data.xyPlaneMoveEase, data.offsetInRoots);
    engine::tween::Kill(fromVcamGroup);
    engine::tween::Kill(toVcamGroup);
    destroyToken = engine::GetCancellationTokenOnDestroy(gameObject());
    engine::Tween leaving = engine::tween::LocalMove(fromVcamGroup, -data.offsetInRoots, data.transitionAnimationDuration)
                                .SetEase(data.xyPlaneMoveEase);
    engine::Tween arriving = engine::tween::LocalMove(toVcamGroup, engine::Vector3(0, 0, 0), data.transitionAnimationDuration)
                                 .SetEase(data.xyPlaneMoveEase);
    co_await engine::WhenAll(engine::AwaitCompletion(leaving, destroyToken), engine::AwaitCompletion(arriving, destroyToken));
}

engine::Task<> MangaTransitionControl::UnloadThisLevelAsync(std::string sceneId, engine::Ref<engine::Transform> nextSceneRootObject) {
    co_await engine::UnloadSceneTask(sceneId);
    if (engine::Transform* root = nextSceneRootObject.get()) root->SetPosition(root->position() - nextSceneParkingOffset);
    D::Info(engine::Format("finish unloading scene {0}", Since()));
}
