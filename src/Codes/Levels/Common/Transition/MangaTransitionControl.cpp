/*
 * Turns from one level scene to the next while both are loaded. The next scene is loaded beside
 * the current one, each level gets its own layer and render texture, and both camera groups slide
 * by the same offset while a temporary transition camera is given the two textures. Afterwards the
 * levels are put back to normal and the old scene is unloaded. Each setup step records how to
 * reverse itself in a shared undo list before or right after it changes something, and a failure
 * before the levels are restored plays that list backwards and rethrows.
 */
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

// Turns a missing object into an exception that says what was missing, so callers can work with
// references; thrown inside Run, it leads to the rollback in TransitScene.
template <class T>
T& Require(T* found, const std::string& what) {
    if (!found) throw std::runtime_error("MangaTransitionControl: " + what);
    return *found;
}

float Since() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

// Matches the scene as well as the object name, because during a transition both levels are loaded
// and each has a camera of this name. Gives the first match, or null when there is none.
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
        // Newest first, because later steps build on earlier ones: the arriving frame was detached
        // after its level was parked, so it must rejoin its parent, keeping its world position,
        // before the level moves back. The other way round it would end up one parking offset away
        // from its camera.
        for (auto it = undo->rbegin(); it != undo->rend(); ++it) (*it)();
        std::rethrow_exception(failure);
    }
}

engine::Task<> MangaTransitionControl::Run(std::string thisSceneId, std::string nextSceneId, std::shared_ptr<UndoList> undo) {
    // This local copy keeps the data alive for the whole run, including the page turn, which holds
    // only a plain reference to it.
    std::shared_ptr<const Codes::Scriptables::MangaTransitionData> data = transitionData;
    if (!data) throw std::runtime_error("MangaTransitionControl: no transition data");
    co_await engine::LoadSceneTask(nextSceneId, engine::LoadSceneMode::Additive);
    D::Info(engine::Format("Scene Load Time Duration : {0}", Since()), kYellow);

    // Both sides are looked up before anything is changed, so a missing root, group, camera or
    // frame throws while the undo list is still empty. The arriving side can only be found once
    // its scene has loaded.
    const Side leaving = FindSide(thisSceneId);
    const Side arriving = FindSide(nextSceneId);
    SeparateLayers(leaving, arriving, *undo);
    engine::Ref<engine::Transform> parked = ParkArrivingLevel(leaving, arriving, *undo);
    DetachFrames(leaving, arriving, *undo);
    PlaceGroups(leaving, arriving, data->offsetInRoots, *undo);
    Stage stage = SetUpTransitionCamera(leaving, arriving, *undo);

    co_await PlayPageTurnAsync(*leaving.group, *arriving.group, *stage.control);
    D::Info(engine::Format("finish move! {0}", Since()));

    RestoreLevels(leaving, arriving, stage);
    // The levels are restored by now, so the recorded steps must not run any more: a failure while
    // unloading would otherwise release the textures a second time and put back old layers, masks
    // and positions.
    undo->clear();

    co_await UnloadThisLevelAsync(thisSceneId, parked);
}

MangaTransitionControl::Side MangaTransitionControl::FindSide(const std::string& id) {
    Side side;
    // The scene id serves twice here, as the name of the scene and as the name of its root object.
    side.root = &Require(MangaTransitionLoader::FindSceneRoot(id, id), "the scene " + id + " has no root object named " + id);
    side.group = &Require(side.root->Find(MangaTransitionLoader::kVcamGroupName), "the root " + id + " has no VcamGroup");
    side.camera = &Require(FindSceneMainCamera(id), "the scene " + id + " has no camera named " + kMainCameraName);
    side.frame = &Require(side.camera->gameObject().GetComponentInChildren<FrameOutlineGroupControl>(false),
                          "the main camera of " + id + " has no active FrameOutlineGroupControl");
    return side;
}

// The leaving group's children go to layer A, the arriving group's to layer B (direct children
// only), and each main camera stops drawing the other level's layer.
void MangaTransitionControl::SeparateLayers(const Side& leaving, const Side& arriving, UndoList& undo) {
    const int layerA = NameToLayer(MangaTransitionLoader::kLayerNameA);
    const int layerB = NameToLayer(MangaTransitionLoader::kLayerNameB);
    auto moveChildren = [&undo](engine::Transform& group, int layer) {
        for (int i = 0; i < group.childCount(); ++i) {
            engine::GameObject& child = group.GetChild(i)->gameObject();
            // The old layer is captured before the change. The object is held through a Ref and
            // tested, since it may be gone by the time the rollback runs.
            undo.push_back([ref = engine::Ref<engine::GameObject>(&child), before = child.layer()] {
                if (ref) ref->SetLayer(before);
            });
            child.SetLayer(layer);
        }
    };
    moveChildren(*leaving.group, layerA);
    moveChildren(*arriving.group, layerB);
    // Records both masks before either is changed; the two lines after the loop then clear one
    // layer from each and leave the rest of the mask alone.
    for (engine::Camera* camera : {leaving.camera, arriving.camera}) {
        undo.push_back([ref = engine::Ref<engine::Camera>(camera), mask = camera->cullingMask()] {
            if (ref) ref->SetCullingMask(mask);
        });
    }
    leaving.camera->SetCullingMask(leaving.camera->cullingMask() & ~LayerMaskOf(layerB));
    arriving.camera->SetCullingMask(arriving.camera->cullingMask() & ~LayerMaskOf(layerA));
}

// The arriving level starts where it was built, before it is parked (see MangaTransitionLoader).
engine::Ref<engine::Transform> MangaTransitionControl::ParkArrivingLevel(const Side& leaving, const Side& arriving, UndoList& undo) {
    engine::StartPending();
    // Measured from the leaving root, so the roots are exactly one offset apart. With the leaving
    // root at x = 5 and an offset of 100 the arriving one parks at 105, and taking the offset off
    // later puts it at 5, where the leaving level stood.
    arriving.root->SetPosition(leaving.root->position() + nextSceneParkingOffset);
    engine::Ref<engine::Transform> parked(arriving.root);
    undo.push_back([parked, offset = nextSceneParkingOffset] {
        if (parked) parked->SetPosition(parked->position() - offset);
    });
    return parked;
}

// Each frame outline leaves its camera for the slide, staying where it is.
void MangaTransitionControl::DetachFrames(const Side& leaving, const Side& arriving, UndoList& undo) {
    for (auto [frame, camera] : {std::pair{leaving.frame, leaving.camera}, std::pair{arriving.frame, arriving.camera}}) {
        // The parent has to be read before the frame is detached below. The rollback returns the
        // frame to this very parent, which need not be the camera itself.
        undo.push_back([f = engine::Ref<FrameOutlineGroupControl>(frame), p = engine::Ref<engine::Transform>(frame->transform().parent())] {
            if (f && p) f->transform().SetParent(p.get(), true);
        });
        frame->transform().SetParent(nullptr, true);
    }
}

// The arriving group starts one offset away from its root; the slide brings it home.
void MangaTransitionControl::PlaceGroups(const Side& leaving, const Side& arriving, const engine::Vector3& offsetInRoots,
                                         UndoList& undo) {
    for (engine::Transform* group : {leaving.group, arriving.group}) {
        undo.push_back([g = engine::Ref<engine::Transform>(group), at = group->localPosition()] {
            if (!g) return;
            // A slide still running would overwrite the restored position on its next update, so
            // it is stopped first.
            engine::tween::Kill(*g);
            g->SetLocalPosition(at);
        });
    }
    arriving.group->SetLocalPosition(offsetInRoots);
}

// The transition camera from its template, and each main camera drawing into its own texture.
MangaTransitionControl::Stage MangaTransitionControl::SetUpTransitionCamera(const Side& leaving, const Side& arriving,
                                                                            UndoList& undo) {
    auto prefab = engine::Prefab::Find(MangaTransitionLoader::kTransitionCameraResource);
    const engine::Prefab& cameraPrefab = Require(prefab.get(), "there is no transition camera template");
    engine::GameObject& cameraObject = engine::Instantiate(cameraPrefab, transitionCameraPosition, engine::Quaternion::identity());
    engine::Ref<engine::GameObject> cameraRef(&cameraObject);
    // Registered before the control is looked up, so that a template without one still has its
    // instance destroyed in the rollback.
    undo.push_back([cameraRef] {
        if (cameraRef) engine::Destroy(*cameraRef);
    });
    TransitionCameraControl& control = Require(cameraObject.GetComponentInChildren<TransitionCameraControl>(true),
                                               "the transition camera has no TransitionCameraControl");
    Stage stage{&cameraObject, &control, MangaTransitionLoader::CreateScreenRenderTexture(),
                MangaTransitionLoader::CreateScreenRenderTexture()};
    for (auto [camera, rt] : {std::pair{leaving.camera, stage.thisRt}, std::pair{arriving.camera, stage.nextRt}}) {
        undo.push_back([ref = engine::Ref<engine::Camera>(camera), tex = rt] {
            // Clears the target only while it is still this texture, so one assigned by someone
            // else in the meantime stays; the texture itself is released either way.
            if (ref && ref->targetTexture() == tex) ref->SetTargetTexture(nullptr);
            tex->Release();
        });
        camera->SetTargetTexture(rt);
    }
    control.AssignRenderTexThisLevel(stage.thisRt);
    control.AssignRenderTexNextLevel(stage.nextRt);
    return stage;
}

// Both levels back in one step.
void MangaTransitionControl::RestoreLevels(const Side& leaving, const Side& arriving, Stage& stage) {
    // Nothing in this method suspends, so no other task sees the levels half restored. Unlike the
    // rollback, it does not use the recorded values: it sets fixed end states for a finished
    // transition.
    const int defaultLayer = NameToLayer(MangaTransitionLoader::kDefaultLayerName);
    const int layerA = NameToLayer(MangaTransitionLoader::kLayerNameA);
    const int layerB = NameToLayer(MangaTransitionLoader::kLayerNameB);
    leaving.frame->transform().SetParent(&leaving.camera->transform(), true);
    arriving.frame->transform().SetParent(&arriving.camera->transform(), true);
    // The cameras and the transition control let go of the textures before these are released
    // below, so nothing is left drawing to or from a released texture.
    leaving.camera->SetTargetTexture(nullptr);
    arriving.camera->SetTargetTexture(nullptr);
    stage.control->AssignRenderTexThisLevel(nullptr);
    stage.control->AssignRenderTexNextLevel(nullptr);
    stage.thisRt->Release();
    stage.nextRt->Release();
    engine::Destroy(*stage.cameraObject);
    // Direct children only, matching what SeparateLayers moved. They all go to the default layer,
    // whatever layer they had before the transition.
    for (engine::Transform* group : {leaving.group, arriving.group})
        for (int i = 0; i < group->childCount(); ++i) group->GetChild(i)->gameObject().SetLayer(defaultLayer);
    // Adds back the one layer that SeparateLayers took out of each mask, leaving the other layers
    // as they are now.
    leaving.camera->SetCullingMask(leaving.camera->cullingMask() | LayerMaskOf(layerB));
    arriving.camera->SetCullingMask(arriving.camera->cullingMask() | LayerMaskOf(layerA));
}

engine::Task<> MangaTransitionControl::PlayPageTurnAsync(engine::Transform& fromVcamGroup, engine::Transform& toVcamGroup,
                                                         TransitionCameraControl& transitionCameraControl) {
    const Codes::Scriptables::MangaTransitionData& data = *transitionData;
    // The camera's own clip gets the same duration, ease and offset as the two slides below, so
    // the three run in step.
    transitionCameraControl.TweenClip(data.transitionAnimationDuration, data.xyPlaneMoveEase, data.offsetInRoots);
    // Earlier tweens on the groups would compete with the slides for the same positions.
    engine::tween::Kill(fromVcamGroup);
    engine::tween::Kill(toVcamGroup);
    destroyToken = engine::GetCancellationTokenOnDestroy(gameObject());
    // Both targets are absolute local positions. With an offset of 20 in x and the leaving group
    // at 0, it goes from 0 to -20 while the arriving one goes from 20 to 0; the shared duration
    // and ease keep them 20 apart all the way.
    engine::Tween leaving = engine::tween::LocalMove(fromVcamGroup, -data.offsetInRoots, data.transitionAnimationDuration)
                                .SetEase(data.xyPlaneMoveEase);
    engine::Tween arriving = engine::tween::LocalMove(toVcamGroup, engine::Vector3(0, 0, 0), data.transitionAnimationDuration)
                                 .SetEase(data.xyPlaneMoveEase);
    // Waits for both slides, since the caller restores the levels and destroys the transition
    // camera right after. The token ties both waits to the life of this object.
    co_await engine::WhenAll(engine::AwaitCompletion(leaving, destroyToken), engine::AwaitCompletion(arriving, destroyToken));
}

engine::Task<> MangaTransitionControl::UnloadThisLevelAsync(std::string sceneId, engine::Ref<engine::Transform> nextSceneRootObject) {
    co_await engine::UnloadSceneTask(sceneId);
    // Moved only after the unload, because the old level occupied this place until then and the
    // two would overlap. The root is checked again since it may have been destroyed during the
    // wait.
    if (engine::Transform* root = nextSceneRootObject.get()) root->SetPosition(root->position() - nextSceneParkingOffset);
    D::Info(engine::Format("finish unloading scene {0}", Since()));
}
