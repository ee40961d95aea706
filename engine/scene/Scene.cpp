/*
 * Stores scene builders by name, and loads and unloads scenes held in the engine's runtime state.
 * Async requests are checked and queued, while the Now calls go straight to LoadNow and UnloadNow.
 * Loading adds a scene record, runs the builder inside a build and then tells the listeners;
 * unloading destroys the roots, tells the listeners, destroys what they added and drops the
 * record. Scene handles hold just a number, looked up again on each query.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>

#include "engine/scene/EngineInternals.h"
#include "engine/core/Log.h"
#include "engine/core/RefReserve.h"

namespace engine {

// ---------------------------------------------------------------- registry

namespace {
struct RegisteredScene {
    SceneBuilder builder;
    int buildIndex;
    int order;
};
// A function-local static, because ENGINE_SCENE registers during static initialisation, whose
// order between source files is not fixed.
std::map<std::string, RegisteredScene, std::less<>>& Registry() {
    static std::map<std::string, RegisteredScene, std::less<>> registry;
    return registry;
}
// Scene::name() returns a reference, so an invalid handle needs a string that outlives the call.
const std::string kEmpty;
}  // namespace

// Registering a name again replaces its builder and build index.
void SceneRegistry::Register(std::string name, SceneBuilder builder, int buildIndex) {
    auto& reg = Registry();
    int order = static_cast<int>(reg.size());
    reg[std::move(name)] = RegisteredScene{std::move(builder), buildIndex, order};
}

bool SceneRegistry::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

// Points into the map's own node, so it stays valid while other scenes are registered.
const SceneBuilder* SceneRegistry::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second.builder;
}

int SceneRegistry::BuildIndexOf(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? -1 : it->second.buildIndex;
}

void SceneRegistry::SetBuildOrder(const std::vector<std::string>& names) {
    // Clearing first drops scenes left out of the list and lets an index of 0 or more mark a name
    // already numbered. For {"A", "X", "A", "B"} with "X" unregistered, "A" gets 0 and "B" gets 1.
    for (auto& [name, scene] : Registry()) scene.buildIndex = -1;
    int next = 0;
    for (const std::string& name : names) {
        auto it = Registry().find(name);
        if (it == Registry().end() || it->second.buildIndex >= 0) continue;
        it->second.buildIndex = next++;
    }
}

// Names come out in the map's sorted order, not in order of registration or build index.
std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : Registry()) names.push_back(name);
    return names;
}

// ---------------------------------------------------------------- handle

bool Scene::IsValid() const { return handle_ != 0 && Engine::CurrentOrNull() && SceneRuntime::FindScene(handle_); }
bool Scene::isLoaded() const { return IsValid(); }
const std::string& Scene::name() const {
    // IsValid comes first so that the scene lookup runs only when an engine exists.
    SceneData* s = IsValid() ? SceneRuntime::FindScene(handle_) : nullptr;
    return s ? s->name : kEmpty;
}
int Scene::buildIndex() const {
    SceneData* s = IsValid() ? SceneRuntime::FindScene(handle_) : nullptr;
    // Asks the registry by name instead of reading the index stored at load, which a later
    // SetBuildOrder would leave stale.
    return s ? SceneRegistry::BuildIndexOf(s->name) : -1;
}
int Scene::rootCount() const {
    SceneData* s = IsValid() ? SceneRuntime::FindScene(handle_) : nullptr;
    return s ? static_cast<int>(s->Roots().size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    SceneData* s = IsValid() ? SceneRuntime::FindScene(handle_) : nullptr;
    return s ? s->Roots() : std::vector<GameObject*>{};
}

// ---------------------------------------------------------------- loading

static std::string NotInBuildMessage(std::string_view name) {
    return "Scene '" + std::string(name) +
           "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not been loaded.";
}

Scene SceneRuntime::LoadNow(const std::string& name, LoadSceneMode mode) {
    // Looked up before anything is destroyed, so an unknown name leaves the loaded scenes as they
    // were and returns an invalid handle.
    const SceneBuilder* builder = SceneRegistry::Find(name);
    if (!builder) {
        Log::Error(NotInBuildMessage(name));
        return Scene();
    }
    auto& in = In();
    // Must come before the new record is added, or the new scene would be destroyed with the rest.
    // The kept objects survive.
    if (mode == LoadSceneMode::Single) DestroyAllScenes(false);
    auto data = std::make_unique<SceneData>();
    data->handle = in.nextSceneHandle++;
    data->name = name;
    data->buildIndex = SceneRegistry::BuildIndexOf(name);
    int handle = data->handle;
    // Added before the builder runs, so the handle given to the builder already resolves.
    in.scenes.push_back(std::move(data));
    // An additive load takes over as active scene only when the current active handle finds no
    // scene.
    if (mode == LoadSceneMode::Single || !FindScene(in.activeScene)) in.activeScene = handle;
    Scene scene(handle);
    BeginBuild(handle);
    // After a std::exception the scene stays loaded with whatever was built so far, and the
    // listeners are still told.
    try {
        (*builder)(scene);
    } catch (const std::exception& e) {
        Log::Exception(std::string("building scene '") + name + "': " + e.what());
    }
    EndBuild();
    // Tokens up front for the first references to the objects the scene makes as it plays.
    ReserveRefTokens(kRefTokensReservedAtLoad);
    // Runs over a copy, since a listener may add or remove listeners. Such changes count from the
    // next load on; one removed during the loop is still called this time.
    auto listeners = in.loadedListeners;
    for (auto& l : listeners) l.fn(scene, mode);
    return scene;
}

namespace {
// Marks a scene as torn down while its objects are destroyed.
struct TeardownMark {
    // Pops the last entry whatever it is, so marks must end in the reverse order of their making.
    // The destructor does this on every way out of the scope.
    std::vector<int>& stack;
    TeardownMark(std::vector<int>& s, int handle) : stack(s) { stack.push_back(handle); }
    ~TeardownMark() { stack.pop_back(); }
};
}  // namespace

// Returns false when the handle is not among the loaded scenes, which covers the kept scene's
// handle too, as that scene is held apart from the list.
bool SceneRuntime::UnloadNow(int handle) {
    auto& in = In();
    auto it = std::find_if(in.scenes.begin(), in.scenes.end(), [&](auto& s) { return s->handle == handle; });
    if (it == in.scenes.end()) return false;
    // Looks the scene up afresh on each pass, because destroying an object can run code that adds
    // roots or unloads this very scene. Takes roots from the back until none are left.
    auto destroyRoots = [&] {
        while (SceneData* data = FindScene(handle)) {
            if (data->Roots().empty()) break;
            DestroyGameObjectNow(*data->Roots().back());
        }
    };
    {
        // Objects made by the exit calls (and by the unload listeners) join this scene and are
        // destroyed with it, unwoken.
        TeardownMark mark(in.teardownScenes, handle);
        // The first pass empties the scene before the listeners hear of it; the second takes
        // whatever they created in it.
        destroyRoots();
        Scene scene(handle);
        auto listeners = in.unloadedListeners;
        for (auto& l : listeners) l.fn(scene);
        destroyRoots();
    }
    // Exit calls and listeners may have loaded or unloaded scenes, so the earlier iterator can't
    // be used any more.
    it = std::find_if(in.scenes.begin(), in.scenes.end(), [&](auto& s) { return s->handle == handle; });
    if (it == in.scenes.end()) return true;  // a listener unloaded it already
    in.scenes.erase(it);
    // The first scene still in the list becomes active, or 0, the invalid handle, when none
    // remains.
    if (in.activeScene == handle) in.activeScene = in.scenes.empty() ? 0 : in.scenes.front()->handle;
    return true;
}

// Unloads from the last loaded scene to the first, reading the list again each time because an
// unload can change it. The kept objects go last, and only when includeKept is set.
void SceneRuntime::DestroyAllScenes(bool includeKept) {
    auto& in = In();
    // At quit every scene and the kept objects count as torn down from the start: nothing wakes
    // anywhere any more.
    const size_t outer = in.teardownScenes.size();
    if (includeKept) {
        if (in.kept) in.teardownScenes.push_back(in.kept->handle);
        for (auto& scene : in.scenes) in.teardownScenes.push_back(scene->handle);
    }
    while (!in.scenes.empty()) UnloadNow(in.scenes.back()->handle);
    if (includeKept && in.kept) {
        while (!in.kept->Roots().empty()) DestroyGameObjectNow(*in.kept->Roots().back());
    }
    // Cuts back to the earlier size, as the number of marks pushed above depends on the scenes
    // loaded. An outer unload keeps its own mark.
    in.teardownScenes.resize(outer);
}

// ---------------------------------------------------------------- manager

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }

// An unknown name completes the operation with an error before it is returned, and nothing is
// queued.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!SceneRegistry::Has(name)) {
        Log::Error(NotInBuildMessage(name));
        op->Complete("scene not found: " + std::string(name));
        return op;
    }
    // The queue and the caller share the operation, so the caller can watch it finish.
    SceneRuntime::In().sceneOps.push_back({true, std::string(name), mode, 0, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene.IsValid() || scene == KeptScene()) {
        Log::Error("Scene to unload is invalid");
        op->Complete("scene to unload is invalid");
        return op;
    }
    // The handle goes along with the name, since additive loads can leave several scenes with one
    // name.
    SceneRuntime::In().sceneOps.push_back({false, scene.name(), LoadSceneMode::Single, scene.handle(), op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // A name that isn't loaded gives an invalid handle, which the other overload reports as an
    // error.
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    return SceneRuntime::LoadNow(std::string(name), mode);
}

bool SceneManager::UnloadSceneNow(std::string_view name) {
    Scene s = GetSceneByName(name);
    return s.IsValid() && SceneRuntime::UnloadNow(s.handle());
}

Scene SceneManager::GetActiveScene() { return Scene(SceneRuntime::In().activeScene); }

bool SceneManager::SetActiveScene(Scene scene) {
    auto& in = SceneRuntime::In();
    // The kept scene can never be made active.
    if (!scene.IsValid() || scene == KeptScene()) return false;
    in.activeScene = scene.handle();
    return true;
}

// When a name is loaded more than once, the scene loaded first is returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : SceneRuntime::In().scenes)
        if (s->name == name) return Scene(s->handle);
    return Scene();
}

bool SceneManager::IsLoaded(std::string_view name) { return GetSceneByName(name).IsValid(); }

int SceneManager::sceneCount() { return static_cast<int>(SceneRuntime::In().scenes.size()); }

Scene SceneManager::GetSceneAt(int index) {
    auto& scenes = SceneRuntime::In().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return Scene();
    return Scene(scenes[index]->handle);
}

std::vector<Scene> SceneManager::LoadedScenes() {
    std::vector<Scene> out;
    for (auto& s : SceneRuntime::In().scenes) out.emplace_back(s->handle);
    return out;
}

Scene SceneManager::KeptScene() {
    auto& in = SceneRuntime::In();
    return in.kept ? Scene(in.kept->handle) : Scene();
}

Scene SceneManager::BuildingScene() {
    auto& in = SceneRuntime::In();
    // Needs both an open build and a scene handle other than 0.
    return in.buildDepth > 0 && in.buildingScene ? Scene(in.buildingScene) : Scene();
}

int SceneManager::AddLoadedListener(SceneListener listener) {
    auto& in = SceneRuntime::In();
    // Loaded and unloaded listeners draw ids from one counter, so an id passed to the wrong remove
    // call matches nothing there.
    int id = in.nextSceneListener++;
    in.loadedListeners.push_back({id, std::move(listener)});
    return id;
}
void SceneManager::RemoveLoadedListener(int id) {
    std::erase_if(SceneRuntime::In().loadedListeners, [id](auto& l) { return l.id == id; });
}
int SceneManager::AddUnloadedListener(std::function<void(Scene)> listener) {
    auto& in = SceneRuntime::In();
    int id = in.nextSceneListener++;
    in.unloadedListeners.push_back({id, std::move(listener)});
    return id;
}
void SceneManager::RemoveUnloadedListener(int id) {
    std::erase_if(SceneRuntime::In().unloadedListeners, [id](auto& l) { return l.id == id; });
}

}  // namespace engine
