#pragma once
// Scenes: a handle to a loaded scene, the registry of scene builders, and the scene manager.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class GameObject;

// A value handle to a scene; reads as invalid once the scene is unloaded.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    int buildIndex() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

private:
    int handle_ = 0;
};

enum class LoadSceneMode { Single, Additive };

// A scene is authored as a C++ function that creates its objects and wires their components.
using SceneBuilder = std::function<void(Scene scene)>;

class SceneRegistry {
public:
    static void Register(std::string name, SceneBuilder builder, int buildIndex = -1);
    static bool Has(std::string_view name);
    static const SceneBuilder* Find(std::string_view name);
    static int BuildIndexOf(std::string_view name);
    // Numbers the scenes of the build list from 0 in the given order (each name once; names the
    // registry lacks are skipped without a number); every other scene gets -1. Loaded scenes
    // report their new number at once.
    static void SetBuildOrder(const std::vector<std::string>& names);
    static std::vector<std::string> Names();
};

// Registers a scene builder at static initialisation:
//   MOMENTS_SCENE("_Launch") { ... build ... }
#define ENGINE_SCENE_CONCAT2(a, b) a##b
#define ENGINE_SCENE_CONCAT(a, b) ENGINE_SCENE_CONCAT2(a, b)
#define ENGINE_SCENE(NAME)                                                                         \
    static void ENGINE_SCENE_CONCAT(BuildScene_, __LINE__)(::engine::Scene);                        \
    static const bool ENGINE_SCENE_CONCAT(kSceneRegistered_, __LINE__) =                           \
        (::engine::SceneRegistry::Register(NAME, &ENGINE_SCENE_CONCAT(BuildScene_, __LINE__)), true); \
    static void ENGINE_SCENE_CONCAT(BuildScene_, __LINE__)([[maybe_unused]] ::engine::Scene scene)

class SceneManager {
public:
    // Loads apply at the end of the current frame (objects get Awake and OnEnable during the
    // load; Start and the first Update come in the frames after).
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    // Loads at once, inside the call (tests and the executable's first scene).
    static Scene LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadSceneNow(std::string_view name);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static bool IsLoaded(std::string_view name);
    static int sceneCount();
    static Scene GetSceneAt(int index);
    // Loaded scenes in load order (the kept-objects scene not included).
    static std::vector<Scene> LoadedScenes();
    // The scene holding the objects kept across loads.
    static Scene KeptScene();
    // The scene whose builder (or a prefab instantiated into it) is running now; invalid when none.
    static Scene BuildingScene();

    using SceneListener = std::function<void(Scene, LoadSceneMode)>;
    static int AddLoadedListener(SceneListener listener);
    static void RemoveLoadedListener(int id);
    static int AddUnloadedListener(std::function<void(Scene)> listener);
    static void RemoveUnloadedListener(int id);
};

}  // namespace engine
