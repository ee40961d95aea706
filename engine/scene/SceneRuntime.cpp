/*
 * Carries scene objects through their lives, from creation and activation to the exit callbacks
 * and the freeing of memory. A component attached to an object is refreshed at once or, while a
 * build is open, when the outermost build ends; the refresh wakes it, switches it on or off and
 * queues its first Start. RunStarts drains that queue in rounds. Destroy only marks an object and
 * queues it, while DestroyNow runs the exit callbacks and deletes it. Scenes, queues and callback
 * lists are shared through the internals of the current engine.
 */
#include <algorithm>
#include <deque>
#include <vector>

#include "engine/scene/EngineInternals.h"
#include "engine/scene/StartAgain.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

// ---------------------------------------------------------------- Object

namespace {
// The children of an object as they were when a walk reached it, though the walk's callbacks
// may change the list: kept on the runtime's walk stack (one for every depth) until the scope
// ends, so a walk copies no list per object.
class ChildrenAsWalked {
public:
    // Takes the part of the stack from its present end. With 5 pointers already there and 3
    // children, start_ is 5 and count_ is 3, and a deeper walk starts at 8.
    explicit ChildrenAsWalked(const Transform& t) : stack_(SceneRuntime::In().walkedChildren), start_(stack_.size()) {
        stack_.insert(stack_.end(), t.children().begin(), t.children().end());
        count_ = stack_.size() - start_;
    }
    // Cuts the stack back to where this scope began, so scopes must end in the reverse order of
    // their making, as local variables do.
    ~ChildrenAsWalked() { stack_.resize(start_); }
    // A copy's destructor would cut off the part that the first scope is still reading.
    ChildrenAsWalked(const ChildrenAsWalked&) = delete;
    ChildrenAsWalked& operator=(const ChildrenAsWalked&) = delete;
    size_t size() const { return count_; }
    // Read by index: the deeper walks grow the stack past this scope's part meanwhile.
    Transform& operator[](size_t i) const { return *stack_[start_ + i]; }

private:
    std::vector<Transform*>& stack_;
    // An index, not a pointer, because growing the vector may move its storage.
    size_t start_;
    size_t count_;
};
}  // namespace

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++) {}

Object::~Object() { KillToken(); }

// An object's listeners come a few at a time (its timers, subscriptions): room for some at once.
constexpr size_t kDestroyListenerRoom = 4;

// The null end pointer marks this entry as a plain function; FireDestroyListeners chooses its
// branch by that field.
Object::ListenerId Object::AddDestroyListener(std::function<void()> listener) {
    ListenerId id = nextListener_++;
    if (destroyListeners_.empty()) destroyListeners_.reserve(kDestroyListenerRoom);
    destroyListeners_.push_back({id, std::move(listener), nullptr, nullptr});
    return id;
}

// The shared pointer keeps the state alive until the entry is fired or removed; end then receives
// the raw pointer and must not free it.
Object::ListenerId Object::AddDestroyDisposal(std::shared_ptr<void> kept, void (*end)(void*)) {
    ListenerId id = nextListener_++;
    if (destroyListeners_.empty()) destroyListeners_.reserve(kDestroyListenerRoom);
    destroyListeners_.push_back({id, nullptr, std::move(kept), end});
    return id;
}

// Makes room for count more: with 3 listeners and a count of 6 it reserves 9, with none and a
// count of 2 it still reserves 4.
void Object::ReserveDestroyListeners(size_t count) {
    destroyListeners_.reserve(std::max(kDestroyListenerRoom, destroyListeners_.size() + count));
}

// An unknown id changes nothing. Listeners already being fired are out of reach, since they have
// moved to a local list.
void Object::RemoveDestroyListener(ListenerId id) {
    std::erase_if(destroyListeners_, [id](const DestroyListener& l) { return l.id == id; });
}

// The list is moved out before the first call, so a listener that adds another does not disturb
// the loop, and firing again does not repeat the old ones.
void Object::FireDestroyListeners() {
    auto listeners = std::move(destroyListeners_);
    destroyListeners_.clear();
    for (auto& l : listeners) {
        try {
            if (l.end) {
                l.end(l.kept.get());
            } else {
                l.fn();
            }
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
}

void LogCallbackException(const Component& c, const char* what, const char* message) {
    Log::Exception(message);
}

// ---------------------------------------------------------------- runtime

Engine::Internals& SceneRuntime::In() { return Engine::Current().internals(); }

// The pointer stays valid while scenes are added, since the vector holds owning pointers and not
// the scenes themselves.
SceneData* SceneRuntime::FindScene(int handle) {
    auto& in = In();
    for (auto& s : in.scenes)
        if (s->handle == handle) return s.get();
    if (in.kept && in.kept->handle == handle) return in.kept.get();
    return nullptr;
}

// Picks the scene in a fixed order: the one being built, the innermost one being torn down, the
// active one, and last a new scene that becomes the active one.
SceneData& SceneRuntime::SceneForNewObject() {
    auto& in = In();
    // A buildingScene of 0 means that no scene is named for the build, and the later choices
    // apply.
    if (in.buildDepth > 0 && in.buildingScene) {
        if (SceneData* s = FindScene(in.buildingScene)) return *s;
    }
    // Made while a scene is torn down: it goes with the innermost one that still exists.
    for (auto it = in.teardownScenes.rbegin(); it != in.teardownScenes.rend(); ++it) {
        if (SceneData* s = FindScene(*it)) return *s;
    }
    if (SceneData* s = FindScene(in.activeScene)) return *s;
    // No scene yet: objects made by code alone live in an implicit one.
    auto data = std::make_unique<SceneData>();
    data->handle = in.nextSceneHandle++;
    data->name = "Untitled";
    in.activeScene = data->handle;
    in.scenes.push_back(std::move(data));
    return *in.scenes.back();
}

// Takes out of roots_ everything gathered in leaving_, in one pass, so that many departures do not
// each shift the rest of the vector.
void SceneData::Settle() {
    if (leaving_.empty()) return;
    if (leaving_.size() == 1) {  // one object left: most often the last root (a scene's teardown)
        auto it = std::find(roots_.rbegin(), roots_.rend(), leaving_.front());
        // Turns the reverse iterator into a forward one for the same element: in A B C with it at
        // B, next(it) is at A and its base is B.
        if (it != roots_.rend()) roots_.erase(std::next(it).base());
    } else {
        // Sorted once so that each root is checked by binary search. std::less gives a total order
        // even for pointers into unrelated objects, which a plain < does not promise.
        std::sort(leaving_.begin(), leaving_.end(), std::less<GameObject*>());
        std::erase_if(roots_, [&](GameObject* go) {
            return std::binary_search(leaving_.begin(), leaving_.end(), go, std::less<GameObject*>());
        });
    }
    leaving_.clear();
}

void SceneRuntime::RemoveRoot(SceneData& scene, GameObject* go) {
    scene.Leave(go);
}

// Every object stores its own handle, and later lookups go by that handle, so the whole subtree
// has to change together.
void SceneRuntime::SetSceneRecursive(GameObject& go, int handle) {
    go.sceneHandle_ = handle;
    for (Transform* child : go.transform().Kids()) SetSceneRecursive(child->gameObject(), handle);
}

// Bit k of callbacks_ asks for list k: a value of 5 (binary 101) joins lists 0 and 2. The slot
// remembers the position so that removal needs no search, and a slot below 0 means not listed.
void SceneRuntime::AddToLists(Component& c) {
    auto& in = In();
    for (int k = 0; k < 3; ++k) {
        if (!(c.callbacks_ & (1 << k)) || c.slots_[k] >= 0) continue;
        c.slots_[k] = static_cast<int>(in.lists[k].size());
        in.lists[k].push_back(&c);
    }
}

// Blanks the entry instead of erasing it, because erasing would shift the others and make their
// stored slots wrong. listDirty records that the list now has gaps.
void SceneRuntime::RemoveFromLists(Component& c) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    auto& in = engine->internals();
    for (int k = 0; k < 3; ++k) {
        int slot = c.slots_[k];
        if (slot < 0) continue;
        // Only an entry that still holds this component is blanked, so an outdated slot cannot
        // remove another one.
        if (slot < static_cast<int>(in.lists[k].size()) && in.lists[k][slot] == &c) {
            in.lists[k][slot] = nullptr;
            in.listDirty[k] = true;
        }
        c.slots_[k] = -1;
    }
}

bool SceneRuntime::IsTearingDown(int sceneHandle) {
    auto& t = In().teardownScenes;
    return std::find(t.begin(), t.end(), sceneHandle) != t.end();
}

void SceneRuntime::StartAgain(Component& c) {
    if (c.IsDestroyRequested() || (c.gameObject_ && c.gameObject_->IsDestroyRequested())) return;
    c.started_ = false;
    // A live one starts at the next start pass; one switched off, when it is live again.
    if (c.live_ && !c.startQueued_) {
        // The flag keeps a component to one waiting entry; if it is queued already, that entry
        // serves this request too.
        c.startQueued_ = true;
        In().startQueue.emplace_back(&c);
    }
}

void StartAgain(Component& c) { SceneRuntime::StartAgain(c); }

// Works in rounds until the queue stays empty, so components enabled by a Start have their own
// Start run in the same call.
void SceneRuntime::RunStarts(Engine::Internals& in) {
    const bool outer = !in.startsRunning;
    in.startsRunning = true;
    // Only the outermost call clears the flag, and it does so on leaving by an exception as well.
    struct Reset {
        bool& flag;
        bool outer;
        ~Reset() {
            if (outer) flag = false;
        }
    } reset{in.startsRunning, outer};
    while (!in.startQueue.empty()) {
        // The queue and its spare trade places, so neither loses its room: components that are
        // enabled for the first time in a later frame are queued without allocating.
        auto queue = std::move(in.spareStartQueue);
        queue.swap(in.startQueue);
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped here for not being live can be
            // queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;
            // Set before the call: a Start that calls StartAgain on its own component clears it
            // again, and setting it afterwards would lose that request.
            c->started_ = true;
            CallSafely(*c, "Start", [&] { c->Start(); });
        }
        queue.clear();
        in.spareStartQueue = std::move(queue);
    }
}

void StartPending() {
    Engine* engine = Engine::CurrentOrNull();
    // Inside a running pass there is nothing to do, because that pass keeps going until the queue
    // is empty.
    if (!engine || engine->internals().startsRunning) return;
    SceneRuntime::RunStarts(engine->internals());
}

// Compares the state a component should have with live_ and makes the calls for the difference.
// For a new one that means Awake, then the callback lists and the start queue, then OnEnable;
// Start follows when the queue is run. Calling it again with nothing changed makes no calls.
void SceneRuntime::RefreshComponent(Component& c) {
    auto& in = In();
    if (in.buildDepth > 0) return;  // the build's end brings every new component up
    GameObject& go = *c.gameObject_;
    // Nothing in a scene being torn down wakes or is enabled again: only exit calls run there.
    const bool tearingDown = !in.teardownScenes.empty() && IsTearingDown(go.sceneHandle_);
    if (go.activeInHierarchy_ && !c.awoken_ && !go.destroyRequested_ && !tearingDown) {
        // Set first, so that a refresh caused by Awake itself does not wake the component twice.
        c.awoken_ = true;
        CallSafely(c, "Awake", [&] { c.Awake(); });
    }
    // Worked out after Awake, which may have disabled the component, deactivated its object or
    // asked for its destruction.
    bool want = c.enabled_ && go.activeInHierarchy_ && c.awoken_ && !go.destroyRequested_ && !c.destroyRequested_ &&
                !tearingDown;
    if (want && !c.live_) {
        // Set before OnEnable runs, so that a nested refresh sees the component as on and does not
        // enable it a second time.
        c.live_ = true;
        AddToLists(c);
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            in.startQueue.emplace_back(&c);
        }
        CallSafely(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c.live_) {
        // Off and out of the lists before OnDisable runs, so a nested refresh cannot call
        // OnDisable twice.
        c.live_ = false;
        RemoveFromLists(c);
        CallSafely(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Recomputes the effective state from the object's own flag and its parent's state, then goes down
// the tree. An object switched on under an inactive parent stays inactive, and so do its
// descendants.
void SceneRuntime::UpdateActive(GameObject& go) {
    Transform* parent = go.transform_->parent_;
    bool now = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    bool changed = now != go.activeInHierarchy_;
    go.activeInHierarchy_ = now;
    if (changed) ++GameObject::edits_;
    if (changed || !now) {
        // Components, in order; the list may grow while Awake runs.
        for (size_t i = 0; i < go.components_.size(); ++i) RefreshComponent(*go.components_[i]);
    } else {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            // Nothing changed and the object is active, so only components still to be woken, or
            // enabled but not yet live, need a refresh.
            if (!c.awoken_ || (c.enabled_ && !c.live_)) RefreshComponent(c);
        }
    }
    ChildrenAsWalked children(*go.transform_);
    for (size_t i = 0; i < children.size(); ++i) UpdateActive(children[i].gameObject());
    if (changed && !go.activeListeners_.empty() && In().buildDepth == 0) {
        // Runs after the components and children have been updated. The copy lets a listener add
        // or remove listeners during the loop.
        auto listeners = go.activeListeners_;
        for (auto& l : listeners) l.fn(now);
    }
}

// Builds nest, and the scene given to the outermost one holds for all of them; handles passed to
// inner calls are ignored.
void SceneRuntime::BeginBuild(int sceneHandle) {
    auto& in = In();
    if (in.buildDepth == 0) in.buildingScene = sceneHandle;
    ++in.buildDepth;
}

void SceneRuntime::EndBuild() {
    auto& in = In();
    if (--in.buildDepth > 0) return;
    in.buildingScene = 0;
    // Moved out because the depth is 0 again: an Awake may open another build, which needs an
    // empty list of its own.
    auto components = std::move(in.buildComponents);
    in.buildComponents.clear();
    for (auto& ref : components) {
        // A component destroyed before the build ended gives null here and is passed over.
        if (Component* c = ref.get()) RefreshComponent(*c);
    }
}

// ---------------------------------------------------------------- destruction

void SceneRuntime::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*c);
    }
}

// Switches off the whole subtree, parents first, before DestroyCallbacks runs, so every OnDisable
// of this pass comes ahead of the first OnDestroy. The index loop allows for components added by a
// callback.
void SceneRuntime::DisableSubtree(GameObject& go) {
    for (size_t i = 0; i < go.components().size(); ++i) {
        Component& c = *go.components()[i];
        if (c.live_) {
            c.live_ = false;
            SceneRuntime::RemoveFromLists(c);
            CallSafely(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
    for (Transform* child : go.transform().children()) DisableSubtree(child->gameObject());
}

// Runs an object's components, then its children's subtrees, then its own destroy listeners. A
// component that never woke gets no OnDestroy, but its listeners still fire.
void SceneRuntime::DestroyCallbacks(GameObject& go) {
    ChildrenAsWalked children(go.transform());  // as they are before the callbacks run
    for (size_t i = 0; i < go.components().size(); ++i) {
        Component& c = *go.components()[i];
        SceneRuntime::RemoveFromLists(c);
        if (c.awoken_) CallSafely(c, "OnDestroy", [&] { c.OnDestroy(); });
        c.FireDestroyListeners();
    }
    for (size_t i = 0; i < children.size(); ++i) DestroyCallbacks(children[i].gameObject());
    go.FireDestroyListeners();
}

void SceneRuntime::DestroyGameObjectNow(GameObject& go) {
    // A callback below may ask for the same object to be destroyed again; that nested call must
    // not delete it under the outer one.
    if (go.dying_) return;
    go.dying_ = true;
    // Marked before any callback runs, so RefreshComponent will not wake or enable anything in the
    // subtree again.
    go.MarkDestroyRequested();
    DisableSubtree(go);
    DestroyCallbacks(go);
    // Unlink from the hierarchy, then free the subtree.
    if (Transform* parent = go.transform_->parent_) {
        parent->LeaveChild(go.transform_);
    } else if (SceneData* scene = FindScene(go.sceneHandle_)) {
        RemoveRoot(*scene, &go);
    }
    go.transform_->parent_ = nullptr;
    // The destructor frees the components and the children still attached, so go and its subtree
    // must not be touched after this.
    delete &go;
}

void SceneRuntime::DestroyComponentNow(Component& c) {
    GameObject& go = *c.gameObject_;
    // An object keeps its transform for as long as it lives; other code here uses transform_
    // without a null check.
    if (&c == go.transform_) return;
    auto it = std::find(go.components_.begin(), go.components_.end(), &c);
    if (it == go.components_.end()) return;
    // Set before the callbacks so that a refresh made by one of them cannot switch the component
    // on again.
    c.destroyRequested_ = true;
    if (c.live_) {
        c.live_ = false;
        RemoveFromLists(c);
        CallSafely(c, "OnDisable", [&] { c.OnDisable(); });
    }
    RemoveFromLists(c);
    if (c.awoken_) CallSafely(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.FireDestroyListeners();
    // Looked up anew because the callbacks may have changed the list and made the earlier iterator
    // invalid.
    it = std::find(go.components_.begin(), go.components_.end(), &c);
    if (it != go.components_.end()) go.components_.erase(it);
    ++go.componentsVersion_;
    ++GameObject::edits_;
    delete &c;
}

// Nothing is freed here. At time 10 a delay of 2.5 stores the due time 12.5 and leaves the object
// unmarked until then; without a delay it is marked now and put in the destroy queue.
void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    auto& in = engine->internals();
    if (delaySeconds > 0.0f) {
        in.delayedDestroys.push_back({engine->time().time + delaySeconds, Ref<Object>(object)});
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the transform component is not permitted. Destroy the object '" +
                   t->gameObject().name() + "' instead.");
        return;
    }
    // Keeps a repeated request from queueing the object twice. A child marked along with its
    // parent is not queued either, as it goes with the parent.
    if (object->IsDestroyRequested()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->MarkDestroyRequested();
    } else {
        object->destroyRequested_ = true;
    }
    in.destroyQueue.emplace_back(object);
}

void DontDestroyOnLoad(GameObject& object) {
    auto& in = SceneRuntime::In();
    // Scenes list only roots, so the whole hierarchy moves, whichever of its objects was passed
    // in.
    GameObject& root = object.transform().root().gameObject();
    if (!in.kept) {
        in.kept = std::make_unique<SceneData>();
        in.kept->handle = in.nextSceneHandle++;
        in.kept->name = "DontDestroyOnLoad";
    }
    // Already kept: adding it once more would list the root twice.
    if (root.sceneHandle_ == in.kept->handle) return;
    if (SceneData* scene = SceneRuntime::FindScene(root.sceneHandle_)) SceneRuntime::RemoveRoot(*scene, &root);
    in.kept->Roots().push_back(&root);
    SceneRuntime::SetSceneRecursive(root, in.kept->handle);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
    transform_ = transform.release();
    transform_->gameObject_ = this;
    transform_->awoken_ = true;
    transform_->started_ = true;
    components_.push_back(transform_);
}

GameObject::~GameObject() {
    // Children first, then the components in reverse order.
    auto children = std::move(transform_->Kids());
    transform_->Kids().clear();
    for (Transform* child : children) {
        child->parent_ = nullptr;
        delete &child->gameObject();
    }
    // In reverse order the transform, added first, is deleted last. No exit callbacks run here;
    // DestroyGameObjectNow makes those before it deletes.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        SceneRuntime::RemoveFromLists(**it);
        delete *it;
    }
    components_.clear();
}

void GameObject::MarkDestroyRequested() {
    destroyRequested_ = true;
    for (Transform* child : transform_->Kids()) child->gameObject().MarkDestroyRequested();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    auto* object = new GameObject(std::move(name), std::make_unique<Transform>());
    return Place(object, parent);
}

// Links a new object under its parent, taking over the parent's scene, or else as a root of the
// scene chosen by SceneForNewObject. The active state is set directly, without the callbacks of
// UpdateActive.
GameObject& GameObject::Place(GameObject* object, Transform* parent) {
    if (parent) {
        object->sceneHandle_ = parent->gameObject().sceneHandle_;
        object->transform_->parent_ = parent;
        parent->Kids().push_back(object->transform_);
    } else {
        SceneData& scene = SceneRuntime::SceneForNewObject();
        object->sceneHandle_ = scene.handle;
        scene.Roots().push_back(object);
    }
    object->activeInHierarchy_ = object->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    return *object;
}

// Takes ownership of the component; the destructor deletes it. During a build it is only noted, so
// its Awake waits until the outermost build has ended.
void GameObject::AttachComponent(Component* component, uint8_t callbacks) {
    component->gameObject_ = this;
    component->callbacks_ = callbacks;
    components_.push_back(component);
    ++componentsVersion_;
    ++edits_;
    auto& in = SceneRuntime::In();
    if (in.buildDepth > 0) {
        in.buildComponents.emplace_back(component);
        return;
    }
    SceneRuntime::RefreshComponent(*component);
}

// Changes only the object's own flag; UpdateActive works out what that means under the present
// parent.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    SceneRuntime::UpdateActive(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    if (layer_ != layer) ++edits_;
    layer_ = layer;
}

GameObject::ListenerId GameObject::AddActiveListener(std::function<void(bool)> listener) {
    ListenerId id = nextActiveListener_++;
    activeListeners_.push_back({id, std::move(listener)});
    return id;
}

void GameObject::RemoveActiveListener(ListenerId id) {
    std::erase_if(activeListeners_, [id](const ActiveListener& l) { return l.id == id; });
}

namespace detail {
// Visits the roots of each loaded scene and then the kept ones, until a visit returns false.
void ForEachLoadedRoot(const std::function<bool(GameObject&)>& visit) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    auto& in = engine->internals();
    // The roots as the walk began (a visit may add or remove some), in lists kept between walks;
    // a walk from inside a visit takes the next list.
    thread_local std::deque<std::vector<GameObject*>> lists;
    thread_local size_t depth = 0;
    if (lists.size() <= depth) lists.resize(depth + 1);
    // A deque keeps references to its elements valid when it grows at the end, so a nested walk
    // that adds a list leaves this reference usable. The outer walk uses lists[0] and a walk
    // inside it lists[1].
    std::vector<GameObject*>& roots = lists[depth];
    struct Nest {
        size_t& depth;
        std::vector<GameObject*>& roots;
        ~Nest() {
            roots.clear();
            --depth;
        }
    } nest{++depth, roots};
    auto visitScene = [&](SceneData& s) {
        roots.assign(s.Roots().begin(), s.Roots().end());
        for (GameObject* root : roots)
            if (!visit(*root)) return false;
        return true;
    };
    for (auto& s : in.scenes)
        if (!visitScene(*s)) return;
    if (in.kept) visitScene(*in.kept);
}
}  // namespace detail

// Searches depth first, the object before its children. An inactive object hides its whole subtree
// from the search.
static GameObject* FindActiveByName(GameObject& go, std::string_view name) {
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name() == name) return &go;
    for (Transform* child : go.transform().children())
        if (GameObject* found = FindActiveByName(child->gameObject(), name)) return found;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    if (name.find('/') != std::string_view::npos) {
        // A leading slash is dropped, so "/Car/Wheel/Bolt" and "Car/Wheel/Bolt" both look for a
        // root "Car" and then for "Wheel/Bolt" below it.
        bool absolute = name.front() == '/';
        std::string_view path = absolute ? name.substr(1) : name;
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = path.substr(slash + 1);
        detail::ForEachLoadedRoot([&](GameObject& root) {
            if (root.name() == first && root.activeInHierarchy()) {
                if (Transform* t = root.transform().Find(rest)) {
                    // An inactive match does not end the search; the next root of the same name is
                    // tried.
                    if (t->gameObject().activeInHierarchy()) {
                        found = &t->gameObject();
                        return false;
                    }
                }
            }
            return true;
        });
        return found;
    }
    detail::ForEachLoadedRoot([&](GameObject& root) {
        found = FindActiveByName(root, name);
        return found == nullptr;
    });
    return found;
}

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    ++GameObject::edits_;
    // Before it is attached a component has no object, so only the flag is kept, and
    // AttachComponent acts on it later.
    if (gameObject_) SceneRuntime::RefreshComponent(*this);
}

// Reads the flags and not live_, so it can be true before OnEnable has run, for instance during a
// build.
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

}  // namespace engine
