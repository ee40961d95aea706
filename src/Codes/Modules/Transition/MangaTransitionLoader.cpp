#include "Codes/Modules/Transition/MangaTransitionLoader.h"

#include <stdexcept>
#include <utility>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/TagName.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "engine/camera/CameraBrain.h"
#include "Codes/Levels/Common/Transition/TransitionCameraControl.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Screen.h"
#include "engine/async/Async.h"
#include "engine/async/EngineTasks.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/scene/StartAgain.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenTasks.h"
#include "engine/tween/Tweens.h"

namespace Codes::Modules::Transition {

using Brinvale::Constants::LayerMaskOf;
using Brinvale::Constants::NameToLayer;

struct MangaTransitionLoader::Changes {
    struct Layer {
        engine::Ref<engine::GameObject> object;
        int layer = 0;
    };
    struct Mask {
        engine::Ref<engine::Camera> camera;
        int mask = 0;
    };
    struct Parent {
        engine::Ref<FrameOutlineGroupControl> frame;
        engine::Ref<engine::Transform> parent;
        engine::Vector3 localPosition;
        engine::Quaternion localRotation;
    };
    struct Place {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 localPosition;
    };
    struct Target {
        engine::Ref<engine::Camera> camera;
        std::shared_ptr<engine::RenderTexture> before;
        std::shared_ptr<engine::RenderTexture> texture;
    };

    std::vector<Layer> thisLayers, nextLayers;
    std::vector<Mask> masks;
    engine::Ref<RenderTextureTransitionManager> swapped;
    engine::Ref<engine::Transform> parkedRoot;
    // The arriving scene's other root objects, parked with its root.
    std::vector<engine::Ref<engine::Transform>> parkedBeside;
    // Its joints tied to a point of the world, that point parked with them (or a joint would pull
    // its body the whole way back while the scene is parked, or away again once it is back).
    std::vector<engine::Ref<engine::Joint2D>> parkedJoints;
    engine::Vector3 parkingOffset;

    // The walks its agents were asked for go where the scene goes: a point asked for where the
    // scene stood (built, or parked) is a point of the scene, not of the world (or a walk asked
    // for while parked would lead 9999 units off once the scene is back, to its map's far edge).
    static void MoveWalks(engine::Transform& root, const engine::Vector3& by) {
        for (engine::NavAgent2D* agent : root.gameObject().GetComponentsInChildren<engine::NavAgent2D>(true))
            agent->MoveDestination(engine::Vector2(by.x, by.y));
    }
    void Unpark() {
        if (engine::Transform* root = parkedRoot.get()) root->SetPosition(root->position() - parkingOffset);
        for (auto& beside : parkedBeside)
            if (engine::Transform* t = beside.get()) t->SetPosition(t->position() - parkingOffset);
        if (engine::Transform* root = parkedRoot.get()) MoveWalks(*root, -parkingOffset);
        for (auto& beside : parkedBeside)
            if (engine::Transform* t = beside.get()) MoveWalks(*t, -parkingOffset);
        // (One the level has tied to a body meanwhile holds what the level set.)
        for (auto& ref : parkedJoints)
            if (engine::Joint2D* joint = ref.get(); joint && !joint->connectedBody())
                joint->SetConnectedAnchor(joint->connectedAnchor() - engine::Vector2(parkingOffset.x, parkingOffset.y));
        parkedRoot = nullptr;
        parkedBeside.clear();
        parkedJoints.clear();
    }
    std::vector<Parent> detached;
    std::vector<Place> groups;
    engine::Ref<engine::GameObject> transitionCamera;
    Target thisTarget, nextTarget;

    engine::Ref<engine::Camera> thisCamera, nextCamera;
    engine::Ref<engine::Transform> thisGroup, nextGroup;

    // The page stays made: the next turn draws into it again.
    static void PutBack(Target& target) {
        if (engine::Camera* camera = target.camera.get()) {
            if (camera->targetTexture() == target.texture) camera->SetTargetTexture(target.before);
        }
        target = {};
    }
    static void PutBack(std::vector<Layer>& layers) {
        for (Layer& l : layers)
            if (engine::GameObject* go = l.object.get()) go->SetLayer(l.layer);
        layers.clear();
    }
    void Reattach() {
        for (Parent& p : detached) {
            FrameOutlineGroupControl* frame = p.frame.get();
            engine::Transform* parent = p.parent.get();
            if (!frame || !parent) continue;
            // Back where it hung under its camera: the camera may have been placed by its
            // virtual cameras only after the frame was detached (a freshly loaded level's
            // first camera update), so its world position is not where the frame belongs.
            frame->transform().SetParent(parent, true);
            frame->transform().SetLocalPosition(p.localPosition);
            frame->transform().SetLocalRotation(p.localRotation);
        }
        detached.clear();
    }
    // Everything still changed, newest first.
    void RestoreAll() {
        if (engine::GameObject* camera = transitionCamera.get()) engine::Destroy(*camera);
        transitionCamera = nullptr;
        PutBack(nextTarget);
        PutBack(thisTarget);
        for (Place& g : groups) {
            if (engine::Transform* t = g.transform.get()) {
                engine::tween::Kill(*t);
                t->SetLocalPosition(g.localPosition);
            }
        }
        groups.clear();
        Reattach();
        Unpark();
        if (RenderTextureTransitionManager* rt = swapped.get()) rt->ResetChanges();
        swapped = nullptr;
        for (Mask& m : masks)
            if (engine::Camera* camera = m.camera.get()) camera->SetCullingMask(m.mask);
        masks.clear();
        PutBack(nextLayers);
        PutBack(thisLayers);
    }
};

namespace {

template <class T>
T& Require(T* found, const std::string& what) {
    if (!found) throw std::runtime_error("MangaTransitionLoader: " + what);
    return *found;
}

int RequireLayer(const char* name) {
    int layer = NameToLayer(name);
    if (layer < 0) throw std::runtime_error(std::string("MangaTransitionLoader: the project has no layer named ") + name);
    return layer;
}

// Every virtual camera under the group (inactive ones included) to the layer; the earlier
// layers are recorded.
void MoveVcamsToLayer(engine::Transform& group, int layer, std::vector<MangaTransitionLoader::Changes::Layer>* record) {
    for (engine::VirtualCamera* vcam : group.gameObject().GetComponentsInChildren<engine::VirtualCamera>(true)) {
        engine::GameObject& go = vcam->gameObject();
        if (record) record->push_back({&go, go.layer()});
        go.SetLayer(layer);
    }
}

}  // namespace

engine::Transform* MangaTransitionLoader::FindSceneRoot(const std::string& sceneName, const std::string& rootName) {
    engine::Scene scene = engine::SceneManager::GetSceneByName(sceneName);
    if (!scene.IsValid()) return nullptr;
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (root->name() == rootName) return &root->transform();
    return nullptr;
}

bool MangaTransitionLoader::IsParked(const engine::GameObject& object) {
    // Asked of the running transition itself: nothing is parked once its changes are put back
    // or gone, whatever became of the loader or the scenes meanwhile.
    auto* manager = LevelTransitionManager::InstanceOrNull();
    MangaTransitionLoader* loader = manager ? manager->TransitionLoader() : nullptr;
    if (!loader) return false;
    const std::shared_ptr<Changes> changes = loader->parked_.lock();
    const engine::Transform* root = changes ? changes->parkedRoot.get() : nullptr;
    return root && root->gameObject().scene() == object.scene();
}

engine::Camera* MangaTransitionLoader::FindSceneMainCamera(const std::string& sceneId) {
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        engine::Scene scene = camera->gameObject().scene();
        if (scene.IsValid() && scene.name() == sceneId && camera->CompareTag(Brinvale::Constants::TagName::MainCamera))
            return camera;
    }
    return nullptr;
}

static_assert(MangaTransitionLoader::kPages == engine::Graphics::kKeptScreenTextures);

void MangaTransitionLoader::PreparePageTextureDevice(int page) { engine::Graphics::PrepareKeptScreenTextureDevice(page); }

void MangaTransitionLoader::PreparePageTexture(int page) { engine::Graphics::KeptScreenTexture(page); }

void MangaTransitionLoader::PreparePageTextures() {
    for (int page = 0; page < kPages; ++page) PreparePageTexture(page);
}

std::shared_ptr<engine::RenderTexture> MangaTransitionLoader::PageTexture(int page) {
    // Remade here only when the screen's size changed since it was prepared.
    std::shared_ptr<engine::RenderTexture> texture = engine::Graphics::KeptScreenTexture(page);
    texture->name = "TransitionLevelTexture";
    // What the last turn left in it is not this turn's: it starts as a new texture does.
    texture->DiscardContent();
    texture->SetUsedArea(nullptr);
    return texture;
}

std::shared_ptr<engine::RenderTexture> MangaTransitionLoader::CreateScreenRenderTexture() {
    auto texture = std::make_shared<engine::RenderTexture>(std::max(1, engine::Screen::width()),
                                                           std::max(1, engine::Screen::height()), 16);
    texture->name = "TransitionLevelTexture";
    return texture;
}

engine::Task<> MangaTransitionLoader::TransitScene(std::string thisSceneId, std::string nextSceneId,
                                                   std::shared_ptr<const Scriptables::MangaTransitionData> data) {
    engine::Ref<MangaTransitionLoader> self(this);
    transitionData = std::move(data);
    auto changes = std::make_shared<Changes>();
    std::exception_ptr failure;
    try {
        co_await Run(std::move(thisSceneId), std::move(nextSceneId), changes);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        changes->RestoreAll();
        if (self) {
            thisLevelRt_.reset();
            nextLevelRt_.reset();
            transitionCamera_ = nullptr;
        }
        std::rethrow_exception(failure);
    }
}

engine::Task<> MangaTransitionLoader::Run(std::string thisSceneId, std::string nextSceneId,
                                          std::shared_ptr<Changes> changes) {
    std::shared_ptr<const Scriptables::MangaTransitionData> data = transitionData;
    if (!data) throw std::runtime_error("MangaTransitionLoader: no transition data");
    // 2, 3: the next scene beside this one, and active.
    co_await engine::LoadSceneTask(nextSceneId, engine::LoadSceneMode::Additive);
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(nextSceneId));

    // 4, 5: both sides.
    auto side = [](const std::string& id, engine::Transform*& root, engine::Transform*& group, engine::Camera*& camera,
                   FrameOutlineGroupControl*& frame) {
        root = &Require(FindSceneRoot(id, id), "the scene " + id + " has no root object named " + id);
        group = &Require(root->Find(kVcamGroupName), "the root " + id + " has no child named " + kVcamGroupName);
        camera = &Require(FindSceneMainCamera(id), "the scene " + id + " has no camera tagged MainCamera");
        frame = &Require(camera->gameObject().GetComponentInChildren<FrameOutlineGroupControl>(false),
                         "the main camera of " + id + " has no active FrameOutlineGroupControl");
    };
    engine::Transform *thisRoot, *thisGroup, *nextRoot, *nextGroup;
    engine::Camera *thisCamera, *nextCamera;
    FrameOutlineGroupControl *thisFrame, *nextFrame;
    side(thisSceneId, thisRoot, thisGroup, thisCamera, thisFrame);
    side(nextSceneId, nextRoot, nextGroup, nextCamera, nextFrame);
    changes->thisCamera = thisCamera;
    changes->nextCamera = nextCamera;
    changes->thisGroup = thisGroup;
    changes->nextGroup = nextGroup;

    // 6-8: each main camera is driven only by its own level's virtual cameras.
    const int defaultLayer = RequireLayer(kDefaultLayerName);
    const int layerA = RequireLayer(kLayerNameA);
    const int layerB = RequireLayer(kLayerNameB);
    MoveVcamsToLayer(*thisGroup, layerA, &changes->thisLayers);
    MoveVcamsToLayer(*nextGroup, layerB, &changes->nextLayers);
    changes->masks.push_back({thisCamera, thisCamera->cullingMask()});
    changes->masks.push_back({nextCamera, nextCamera->cullingMask()});
    thisCamera->SetCullingMask(thisCamera->cullingMask() & ~LayerMaskOf(layerB));
    nextCamera->SetCullingMask(nextCamera->cullingMask() & ~LayerMaskOf(layerA));

    // 9: the leaving level's render-texture effects keep to themselves.
    RenderTextureTransitionManager& rt = Require(rtManager.get(), "no RenderTextureTransitionManager is set");
    changes->swapped = &rt;
    rt.Swap(thisSceneId);

    // 10: the two levels never see each other.
    // A level's pictures need not all hang under its root: the scene's other root objects move
    // with it, or the arriving camera would look at an empty place while the page slides in.
    // The arriving level starts first, where it was built, as it does when loaded alone: what its
    // Start takes in world space (a walk's points, a rest place) must not be taken while parked.
    engine::StartPending();
    const engine::Vector3 parkedBy = thisRoot->position() + nextSceneParkingOffset - nextRoot->position();
    const std::vector<engine::GameObject*> nextRoots = engine::SceneManager::GetSceneByName(nextSceneId).GetRootGameObjects();
    // Its live joints tied to the world hold their point with the parking: a point set by hand
    // moves by it; one the joint configures itself (where its anchor stands when the joint is
    // made, which may be while parked) is fixed where the anchor stands now, moved by it. (A
    // joint with a connected body moves with that body; one switched off waits for what the
    // level ties it to.)
    const engine::Vector2 parkedBy2(parkedBy.x, parkedBy.y);
    for (engine::GameObject* root : nextRoots) {
        for (engine::Joint2D* joint : root->GetComponentsInChildren<engine::Joint2D>(false)) {
            if (joint->connectedBody() || !joint->isActiveAndEnabled()) continue;
            engine::Vector2 point = joint->connectedAnchor();
            if (joint->autoConfigureConnectedAnchor()) {
                const engine::Vector3 at = joint->transform().TransformPoint(engine::Vector3(joint->anchor().x, joint->anchor().y, 0.0f));
                point = engine::Vector2(at.x, at.y);
            }
            joint->SetConnectedAnchor(point + parkedBy2);
            changes->parkedJoints.emplace_back(joint);
        }
    }
    nextRoot->SetPosition(thisRoot->position() + nextSceneParkingOffset);
    changes->parkedRoot = nextRoot;
    changes->parkingOffset = nextSceneParkingOffset;
    parked_ = changes;
    for (engine::GameObject* other : nextRoots) {
        if (&other->transform() == nextRoot) continue;
        other->transform().SetPosition(other->transform().position() + parkedBy);
        changes->parkedBeside.emplace_back(&other->transform());
    }
    // The walks its Starts asked for go with it.
    for (engine::GameObject* root : nextRoots) Changes::MoveWalks(root->transform(), parkedBy);

    // 11: the frames stay where they are while the cameras move. The arriving camera is first put
    // where its live virtual camera holds it (a freshly loaded level's brain has not placed it
    // yet), so its frame, and the page around it, stay where they belong in its view rather than
    // where the camera stood in the scene as built.
    if (auto* brain = nextCamera->gameObject().GetComponent<engine::CameraBrain>(); brain && brain->enabled())
        brain->ManualUpdate();
    for (FrameOutlineGroupControl* frame : {thisFrame, nextFrame})
        changes->detached.push_back(
            {frame, frame->transform().parent(), frame->transform().localPosition(), frame->transform().localRotation()});
    thisFrame->transform().SetParent(nullptr, true);
    nextFrame->transform().SetParent(nullptr, true);

    // 12
    changes->groups.push_back({thisGroup, thisGroup->localPosition()});
    changes->groups.push_back({nextGroup, nextGroup->localPosition()});
    nextGroup->SetLocalPosition(data->offsetInRoots);

    // 13
    auto prefab = engine::Prefab::Find(kTransitionCameraResource);
    const engine::Prefab& cameraPrefab =
        Require(prefab.get(), std::string("there is no transition camera template ") + kTransitionCameraResource);
    engine::GameObject& cameraObject = engine::Instantiate(cameraPrefab, transitionCameraPosition, engine::Quaternion::identity());
    changes->transitionCamera = &cameraObject;
    TransitionCameraControl& control = Require(cameraObject.GetComponentInChildren<TransitionCameraControl>(true),
                                               "the transition camera has no TransitionCameraControl");
    transitionCamera_ = &control;

    // 14: from now on the screen shows the transition camera's picture of the two textures.
    thisLevelRt_ = PageTexture(0);
    changes->thisTarget = {thisCamera, thisCamera->targetTexture(), thisLevelRt_};
    thisCamera->SetTargetTexture(thisLevelRt_);
    control.AssignRenderTexThisLevel(thisLevelRt_);
    nextLevelRt_ = PageTexture(1);
    changes->nextTarget = {nextCamera, nextCamera->targetTexture(), nextLevelRt_};
    nextCamera->SetTargetTexture(nextLevelRt_);
    control.AssignRenderTexNextLevel(nextLevelRt_);

    // 15
    co_await PlayPageTurnAsync(*thisGroup, *nextGroup, control);
    // 16
    RestoreThisLevel(*changes, defaultLayer, layerB);
    // 17
    co_await engine::DelayFrame(10, destroyToken);
    // 18
    co_await UnloadThisLevelAsync(thisSceneId, changes);
    // 19
    co_await RestoreNextLevelAsync(changes, defaultLayer, layerA);
}

engine::Task<> MangaTransitionLoader::PlayPageTurnAsync(engine::Transform& fromVcamGroup, engine::Transform& toVcamGroup,
                                                        TransitionCameraControl& transitionCameraControl) {
    const Scriptables::MangaTransitionData& data = *transitionData;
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

void MangaTransitionLoader::RestoreThisLevel(Changes& changes, int defaultLayer, int layerB) {
    changes.Reattach();
    Changes::PutBack(changes.thisTarget);
    if (auto* control = transitionCamera_.get()) control->AssignRenderTexThisLevel(nullptr);
    thisLevelRt_.reset();
    if (engine::Transform* group = changes.thisGroup.get()) {
        for (engine::VirtualCamera* vcam : group->gameObject().GetComponentsInChildren<engine::VirtualCamera>(true)) {
            vcam->gameObject().SetLayer(defaultLayer);
            vcam->gameObject().SetActive(false);
        }
    }
    changes.thisLayers.clear();
    if (engine::Camera* camera = changes.thisCamera.get()) camera->SetCullingMask(camera->cullingMask() | LayerMaskOf(layerB));
    if (RenderTextureTransitionManager* rt = changes.swapped.get()) rt->ResetChanges();
    changes.swapped = nullptr;
    // The leaving level is done with; its slide is not undone.
    changes.groups.clear();
}

engine::Task<> MangaTransitionLoader::UnloadThisLevelAsync(std::string sceneId, std::shared_ptr<Changes> changes) {
    co_await engine::UnloadSceneTask(sceneId);
    changes->Unpark();
}

engine::Task<> MangaTransitionLoader::RestoreNextLevelAsync(std::shared_ptr<Changes> changes, int defaultLayer, int layerA) {
    if (engine::Camera* camera = changes->nextCamera.get()) camera->SetTargetTexture(changes->nextTarget.before);
    co_await engine::DelayFrame(1, destroyToken);
    Changes::PutBack(changes->nextTarget);
    if (auto* control = transitionCamera_.get()) control->AssignRenderTexNextLevel(nullptr);
    nextLevelRt_.reset();
    if (engine::GameObject* camera = changes->transitionCamera.get()) engine::Destroy(*camera);
    changes->transitionCamera = nullptr;
    transitionCamera_ = nullptr;
    if (engine::Transform* group = changes->nextGroup.get()) MoveVcamsToLayer(*group, defaultLayer, nullptr);
    changes->nextLayers.clear();
    if (engine::Camera* camera = changes->nextCamera.get()) camera->SetCullingMask(camera->cullingMask() | LayerMaskOf(layerA));
    // Nothing is left to put back.
    changes->masks.clear();
}

}  // namespace Codes::Modules::Transition
