#pragma once
// Private state of the engine: scenes, the per-frame lists, queues. Engine modules only.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/CallSafely.h"
#include "engine/scene/Engine.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;

    // The root objects, in order.
    std::vector<GameObject*>& Roots() {
        Settle();
        return roots_;
    }
    // Takes `go` out of the roots at their next use, so that many objects leaving in a row
    // (a frame's destroyed objects) cost one pass over the roots, not one each. Until then the
    // list may hold freed objects: only `Settle` reads it, comparing pointers.
    void Leave(GameObject* go) { leaving_.push_back(go); }

private:
    void Settle();
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> leaving_;
};

struct Engine::Internals {
    std::vector<std::unique_ptr<SceneData>> scenes;  // loaded scenes, in load order
    std::unique_ptr<SceneData> kept;                 // objects kept across loads
    int activeScene = 0;
    int nextSceneHandle = 1;

    int buildingScene = 0;  // scene new objects go to while a builder runs
    int buildDepth = 0;
    std::vector<Ref<Component>> buildComponents;

    std::vector<Component*> lists[3];
    bool listDirty[3] = {false, false, false};
    int iterating[3] = {0, 0, 0};
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Component>> spareStartQueue;  // the last round's storage, for the next one
    bool startsRunning = false;                   // a start pass is under way

    // Scenes being torn down (an unload, or every scene at quit), innermost last. Objects made
    // meanwhile join the innermost one and never wake; they are destroyed with it.
    std::vector<int> teardownScenes;

    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<Object>> spareDestroyQueue;  // the last queue's storage, for the next one
    // The children of the objects a hierarchy walk is in, as they were when it reached each
    // (a callback may change a list meanwhile): one kept stack for every depth.
    std::vector<Transform*> walkedChildren;
    struct Delayed {
        double due;
        Ref<Object> target;
    };
    std::vector<Delayed> delayedDestroys;
    std::vector<Delayed> spareDelayedDestroys;

    struct SceneOp {
        bool load = true;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        int handle = 0;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<SceneOp> sceneOps;

    struct LoadedListener {
        int id;
        SceneManager::SceneListener fn;
    };
    std::vector<LoadedListener> loadedListeners;
    struct UnloadedListener {
        int id;
        std::function<void(Scene)> fn;
    };
    std::vector<UnloadedListener> unloadedListeners;
    int nextSceneListener = 1;
};

// Lifecycle and hierarchy operations shared by the scene classes and the engine.
class SceneRuntime {
public:
    static Engine::Internals& In();
    static SceneData* FindScene(int handle);
    static SceneData& SceneForNewObject();
    static void RemoveRoot(SceneData& scene, GameObject* go);
    static void SetSceneRecursive(GameObject& go, int handle);

    static void RefreshComponent(Component& c);
    static void StartAgain(Component& c);
    // The start pass: every queued component's first Start, and those its Starts queue.
    static void RunStarts(Engine::Internals& in);
    static void UpdateActive(GameObject& go);
    static void AddToLists(Component& c);
    static void RemoveFromLists(Component& c);

    static void BeginBuild(int sceneHandle);
    static void EndBuild();

    static void DestroyNow(Object& object);
    static void DestroyGameObjectNow(GameObject& go);
    static void DestroyComponentNow(Component& c);
    static void DisableSubtree(GameObject& go);
    static void DestroyCallbacks(GameObject& go);

    static Scene LoadNow(const std::string& name, LoadSceneMode mode);
    static bool UnloadNow(int handle);
    static void DestroyAllScenes(bool includeKept);
    // Whether the scene of this handle is being torn down.
    static bool IsTearingDown(int sceneHandle);
};

struct ComponentSlots {
    static void Set(Component& c, int list, int slot) { c.slots_[list] = slot; }
};

}  // namespace engine
