#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/StartAgain.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/core/Format.h"
#include "support/CaseName.h"
#include "support/Trace.h"

using namespace engine;

namespace {

using testsupport::g_trace;
using testsupport::Trace;

class Probe : public Component {
public:
    ENGINE_TYPE_NAME(Probe)
    std::string id = "?";
    void Awake() override { Trace(id + ".Awake"); }
    void OnEnable() override { Trace(id + ".OnEnable"); }
    void Start() override { Trace(id + ".Start"); }
    void Update() override { Trace(id + ".Update"); }
    void LateUpdate() override { Trace(id + ".LateUpdate"); }
    void OnDisable() override { Trace(id + ".OnDisable"); }
    void OnDestroy() override { Trace(id + ".OnDestroy"); }
};

// Only Start is overridden again: the base's Start must not run.
class BaseStart : public Component {
public:
    void Start() override { Trace("Base.Start"); }
};
class DerivedStart : public BaseStart {
public:
    void Start() override { Trace("Derived.Start"); }
};

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom in Update"); }
};

class Counter : public Component {
public:
    int updates = 0, fixed = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};

Probe& AddProbe(GameObject& go, const std::string& id) {
    auto& p = go.AddComponent<Probe>();
    p.id = id;
    return p;
}

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
};

}  // namespace

// Objects made by a scene builder: Awake/OnEnable after the whole scene exists (so the builder's
// field values are seen), Start after every Awake, before the first Update.
TEST_F(LifecycleTest, SceneLoadOrder) {
    SceneRegistry::Register("LifecycleScene", [](Scene) {
        auto& a = GameObject::Create("A");
        auto& pa = a.AddComponent<Probe>();
        pa.id = "A";  // set after AddComponent: Awake must still see it
        auto& b = GameObject::Create("B", &a.transform());
        AddProbe(b, "B");
        auto& c = GameObject::Create("C");
        c.SetActive(false);
        AddProbe(c, "C");
    });
    HeadlessEngine e;
    SceneManager::LoadSceneNow("LifecycleScene");
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    trace.clear();
    e.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                               "B.LateUpdate"}));
    trace.clear();
    // The inactive object wakes at its first activation; it starts in the next frame.
    GameObject::Find("A");
    auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    roots[1]->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    trace.clear();
    e.step();
    EXPECT_EQ(trace.front(), "C.Start");
}

TEST_F(LifecycleTest, AddComponentAtRunTimeAndInstantiate) {
    HeadlessEngine e;
    auto& go = GameObject::Create("Runtime");
    AddProbe(go, "X");  // Awake and OnEnable inside AddComponent (id is still "?")
    EXPECT_EQ(trace, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    trace.clear();

    auto prefab = Prefab::Register("ProbeTemplate", [](GameObject& root) {
        AddProbe(root, "P");
        root.transform().SetPosition({5, 0, 0});
    });
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({2, 0, 0});
    GameObject& copy = Instantiate(*prefab, &parent.transform());
    EXPECT_EQ(trace, (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
    EXPECT_EQ(copy.name(), "ProbeTemplate(Clone)");
    // A template registered under an address is the asset of that file: its copies take the
    // asset's own name.
    for (auto [address, own] : {std::pair{"Assets/_BuildSource/Lighting/GameLevelLighting.prefab", "GameLevelLighting"},
                                std::pair{"Props/Cup", "Cup"}, std::pair{"Plain.Name", "Plain.Name"}}) {
        auto addressed = Prefab::Register(address, [](GameObject&) {});
        EXPECT_EQ(addressed->objectName(), own);
        EXPECT_EQ(Instantiate(*addressed).name(), std::string(own) + "(Clone)");
        Prefab::Unregister(address);
    }
    trace.clear();
    EXPECT_FLOAT_EQ(copy.transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(copy.transform().localPosition().x, 3.0f);
    trace.clear();
    e.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"X.Start", "P.Start", "X.Update", "P.Update", "X.LateUpdate",
                                               "P.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyMostDerivedStartRuns) {
    HeadlessEngine e;
    GameObject::Create("S").AddComponent<DerivedStart>();
    e.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"Derived.Start"}));
}

TEST_F(LifecycleTest, DestructionAtEndOfFrameWithChildren) {
    HeadlessEngine e;
    auto& parent = GameObject::Create("Parent");
    AddProbe(parent, "P");
    auto& child = GameObject::Create("Child", &parent.transform());
    Probe& childProbe = AddProbe(child, "C");
    Ref<GameObject> parentRef(parent);
    Ref<Probe> childRef(childProbe);
    e.step();
    trace.clear();

    bool notified = false;
    child.AddDestroyListener([&] { notified = true; });
    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the end of the frame
    e.step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(childRef.expired());
    EXPECT_TRUE(notified);
    // Parent and child update in the frame, then disable and destroy at its end.
    std::vector<std::string> expected{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate",
                                      "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"};
    EXPECT_EQ(trace, expected);
}

// Many roots and many children of one parent destroyed in one frame: the others keep their
// order, sibling indices and look-ups see it at once, a destroyed object's callbacks see the
// ones destroyed before it gone, and objects made or moved afterwards come last.
TEST_F(LifecycleTest, ManyObjectsDestroyedInOneFrameLeaveTheRestInOrder) {
    HeadlessEngine e;
    auto& parent = GameObject::Create("Parent");
    std::vector<GameObject*> roots, children;
    for (int i = 0; i < 12; ++i) roots.push_back(&GameObject::Create(Format("R{0}", i)));
    for (int i = 0; i < 12; ++i) children.push_back(&GameObject::Create(Format("C{0}", i), &parent.transform()));
    // What the last destroyed root's OnDestroy sees of the hierarchy.
    struct Looker : Component {
        std::vector<std::string>* seen = nullptr;
        Transform* parent = nullptr;
        void OnDestroy() override {
            for (GameObject* go : gameObject().scene().GetRootGameObjects()) seen->push_back(go->name());
            seen->push_back("|");
            for (Transform* t : parent->children()) seen->push_back(t->gameObject().name());
        }
    };
    std::vector<std::string> seen;
    e.step();
    // Every other one of each, in an order that is not the lists' own; a root last, which looks.
    for (int i : {4, 0, 10, 6, 8}) Destroy(children[static_cast<size_t>(i)]);
    for (int i : {0, 2, 8, 6, 4}) Destroy(roots[static_cast<size_t>(i)]);
    Destroy(children[2]);
    auto& looker = roots[10]->AddComponent<Looker>();
    looker.seen = &seen;
    looker.parent = &parent.transform();
    Destroy(roots[10]);
    e.step();
    auto names = [](const std::vector<GameObject*>& list) {
        std::vector<std::string> out;
        for (GameObject* go : list) out.push_back(go->name());
        return out;
    };
    auto childNames = [&] {
        std::vector<std::string> out;
        for (Transform* t : parent.transform().children()) out.push_back(t->gameObject().name());
        return out;
    };
    const std::vector<std::string> liveRoots{"Parent", "R1", "R3", "R5", "R7", "R9", "R11"};
    const std::vector<std::string> liveChildren{"C1", "C3", "C5", "C7", "C9", "C11"};
    // The looker saw the roots destroyed before it gone (itself still there), and every child gone.
    std::vector<std::string> expectedSeen = {"Parent", "R1", "R3", "R5", "R7", "R9", "R10", "R11", "|"};
    expectedSeen.insert(expectedSeen.end(), liveChildren.begin(), liveChildren.end());
    EXPECT_EQ(seen, expectedSeen);
    EXPECT_EQ(names(SceneManager::GetActiveScene().GetRootGameObjects()), liveRoots);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 7);
    EXPECT_EQ(childNames(), liveChildren);
    EXPECT_EQ(parent.transform().childCount(), 6);
    EXPECT_EQ(parent.transform().GetChild(2)->gameObject().name(), "C5");
    EXPECT_EQ(roots[5]->transform().GetSiblingIndex(), 3);
    EXPECT_EQ(children[7]->transform().GetSiblingIndex(), 3);
    EXPECT_EQ(parent.transform().Find("C9"), &children[9]->transform());
    EXPECT_EQ(parent.transform().Find("C8"), nullptr);

    // Destroyed together again, then one made and one moved in the same frame: both come last.
    for (int i : {1, 5}) Destroy(roots[static_cast<size_t>(i)]);
    for (int i : {3, 11}) Destroy(children[static_cast<size_t>(i)]);
    e.step();
    GameObject& late = GameObject::Create("Late");
    children[1]->transform().SetParent(nullptr);
    roots[3]->transform().SetParent(&parent.transform());
    EXPECT_EQ(names(SceneManager::GetActiveScene().GetRootGameObjects()),
              (std::vector<std::string>{"Parent", "R7", "R9", "R11", "Late", "C1"}));
    EXPECT_EQ(childNames(), (std::vector<std::string>{"C5", "C7", "C9", "R3"}));
    EXPECT_EQ(late.transform().GetSiblingIndex(), 4);
}

TEST_F(LifecycleTest, DelayedDestroyAndComponentDestroy) {
    HeadlessEngine e;
    auto& go = GameObject::Create("Timed");
    Ref<GameObject> ref(go);
    Probe& probe = AddProbe(go, "T");
    Ref<Probe> probeRef(probe);
    Destroy(probe);
    e.step();
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(ref);
    Destroy(go, 0.5f);
    EXPECT_EQ(e.framesUntil([&] { return !ref; }, 100), 30);  // 0.5 s at 60 fps
}

TEST_F(LifecycleTest, KeptObjectsSurviveSingleLoad) {
    SceneRegistry::Register("KeepA", [](Scene) {
        auto& kept = GameObject::Create("Kept");
        DontDestroyOnLoad(kept);
        GameObject::Create("Dropped");
    });
    SceneRegistry::Register("KeepB", [](Scene) { GameObject::Create("Fresh"); });
    HeadlessEngine e;
    SceneManager::LoadSceneNow("KeepA");
    Ref<GameObject> kept(GameObject::Find("Kept"));
    Ref<GameObject> dropped(GameObject::Find("Dropped"));
    ASSERT_TRUE(kept && dropped);
    auto op = SceneManager::LoadSceneAsync("KeepB");
    EXPECT_FALSE(op->isDone());
    e.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "KeepB");
    EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");
}

// The build order numbers the listed scenes from 0 (a name listed twice keeps its first place, an
// unknown one takes no number), every other scene is -1, and a loaded scene reports a new order
// at once.
TEST_F(LifecycleTest, TheBuildOrderNumbersTheListedScenes) {
    for (const char* name : {"OrderA", "OrderB", "OrderC"}) SceneRegistry::Register(name, [](Scene) {});
    HeadlessEngine e;
    Scene loaded = SceneManager::LoadSceneNow("OrderB");
    EXPECT_EQ(loaded.buildIndex(), -1) << "no order yet";
    SceneRegistry::SetBuildOrder({"OrderA", "NoSuchScene", "OrderB", "OrderA"});
    EXPECT_EQ(SceneRegistry::BuildIndexOf("OrderA"), 0);
    EXPECT_EQ(SceneRegistry::BuildIndexOf("OrderB"), 1);
    EXPECT_EQ(SceneRegistry::BuildIndexOf("OrderC"), -1);
    EXPECT_EQ(SceneRegistry::BuildIndexOf("NoSuchScene"), -1);
    EXPECT_EQ(loaded.buildIndex(), 1);
    SceneRegistry::SetBuildOrder({"OrderC"});
    EXPECT_EQ(loaded.buildIndex(), -1) << "left out of the new order";
    EXPECT_EQ(SceneRegistry::BuildIndexOf("OrderC"), 0);
    EXPECT_EQ(Scene().buildIndex(), -1);
    SceneRegistry::SetBuildOrder({});
}

// "Active" is the object's activity in the hierarchy: the disabled component c on the active
// object C is found; FindEnabledObjectsOfType leaves it out.
TEST_F(LifecycleTest, SearchesActiveOnlyAndInactiveIncluded) {
    HeadlessEngine e;
    auto& a = GameObject::Create("A");
    AddProbe(a, "a");
    auto& b = GameObject::Create("B");
    AddProbe(b, "b");
    b.SetActive(false);
    auto& c = GameObject::Create("C", &a.transform());
    AddProbe(c, "c").SetEnabled(false);
    DontDestroyOnLoad(GameObject::Create("K"));
    AddProbe(*GameObject::Find("K"), "k");

    auto ids = [](const std::vector<Probe*>& v) {
        std::string s;
        for (auto* p : v) s += p->id;
        return s;
    };
    EXPECT_EQ(ids(FindObjectsOfType<Probe>()), "ack");
    EXPECT_EQ(ids(FindObjectsOfType<Probe>(true)), "acbk");
    EXPECT_EQ(ids(FindEnabledObjectsOfType<Probe>()), "ak");
    EXPECT_EQ(FindObjectOfType<Probe>()->id, "a");
    a.GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Probe>()->id, "a") << "a disabled component is still found";
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(ids(a.GetComponentsInChildren<Probe>()), "ac");
    EXPECT_EQ(c.GetComponentInParent<Probe>()->id, "c");
    EXPECT_EQ(ids(c.GetComponentsInParent<Probe>()), "ca");
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    HeadlessEngine e;
    GameObject::Create("T").AddComponent<Thrower>();
    auto& counter = GameObject::Create("C").AddComponent<Counter>();
    LogCapture log;
    e.step(2);
    EXPECT_EQ(counter.updates, 2);
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom in Update"));
}

TEST(TimeTest, TimeScaleZeroStopsScaledTimeOnly) {
    HeadlessEngine e;
    e.step(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    Time::SetTimeScale(0);
    e.step(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-4);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 120);
}

struct FixedCase {
    std::vector<double> frames;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, CountOverUnevenFrames) {
    HeadlessEngine e;
    auto& counter = GameObject::Create("C").AddComponent<Counter>();
    e.step();  // starts the counter (one 1/60 s frame: no fixed step yet)
    counter.fixed = 0;
    for (double d : GetParam().frames) e.step(1, d);
    EXPECT_EQ(counter.fixed, GetParam().expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedCase{{0.01, 0.01, 0.01, 0.01}, 2},    // 1/60+0.04 = 0.0567
                                           FixedCase{{0.05}, 3},                      // 0.0667 → 3 steps
                                           FixedCase{{0.005, 0.005, 0.005}, 1},       // 0.0317 → 1 step
                                           FixedCase{{1.0}, 17}),
                         [](const auto& info) {
                             std::string name;
                             for (double d : info.param.frames) name += engine::ToText(d) + " ";
                             return testsupport::CaseName(name);
                         });                    // clamped to 1/3 s

TEST(RefTest, EmptyAfterDestructionAndCheapCopies) {
    HeadlessEngine e;
    auto& go = GameObject::Create("R");
    Ref<GameObject> a(go);
    Ref<GameObject> b = a;
    Ref<Component> t(&go.transform());
    EXPECT_TRUE(a == b);
    Destroy(go);
    e.step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(t);
    EXPECT_EQ(a.get(), nullptr);
}

// Assignments between Refs to the same object (copy, self, move, Reset) leave the count at one
// per Ref; the last Ref gone and the object destroyed, the token is freed (the leak checker).
TEST(RefTest, AssignmentsBetweenRefsToOneObjectKeepItsCount) {
    HeadlessEngine e;
    auto& go = GameObject::Create("R");
    LifeToken* token = TokenOf(&go);
    const uint32_t own = token->refs;  // the object's own hold
    {
        Ref<GameObject> a(go), b(go);
        EXPECT_EQ(token->refs, own + 2);
        a = b;
        Ref<GameObject>& same = a;
        a = same;
        a.Reset(&go);
        EXPECT_EQ(token->refs, own + 2);
        a = std::move(b);
        EXPECT_EQ(token->refs, own + 1);
        EXPECT_FALSE(b);
        Ref<GameObject> c;
        c = std::move(a);
        EXPECT_EQ(token->refs, own + 1);
        EXPECT_EQ(c.get(), &go);
        Ref<GameObject> d(go);
        c = std::move(d);  // the same object: d's count goes, c's stays
        EXPECT_EQ(token->refs, own + 1);
        Ref<GameObject> kept = c;
        Destroy(go);
        e.step();
        EXPECT_FALSE(kept);
        EXPECT_TRUE(kept.expired());
        c = kept;
        EXPECT_FALSE(c);
    }
}

// ---------------------------------------------------------------- teardown

namespace {
// On its way out it makes a new object with a probe (as a singleton's Instance() does), and
// activates a sleeping object of its scene.
class Spawner : public Component {
public:
    ENGINE_TYPE_NAME(Spawner)
    std::string spawnId;
    Ref<GameObject> sleeper;
    static inline std::vector<Ref<GameObject>> spawned;
    void OnDisable() override { Trace(spawnId + "-spawner.OnDisable"); }
    void OnDestroy() override {
        Trace(spawnId + "-spawner.OnDestroy");
        auto& made = GameObject::Create("Made by " + spawnId);
        AddProbe(made, spawnId);
        spawned.emplace_back(&made);
        if (sleeper) sleeper->SetActive(true);
    }
};
}  // namespace

// What runs while a scene is unloaded: the exit calls (OnDisable, OnDestroy) of what woke.
// Objects made meanwhile join the scene and are destroyed with it without ever waking; a
// sleeping object woken then stays asleep.
TEST_F(LifecycleTest, ObjectsMadeDuringAnUnloadAreDestroyedWithItUnwoken) {
    SceneRegistry::Register("Doomed", [](Scene) {
        // Roots go last first: the spawner before the sleeper.
        auto& sleeper = GameObject::Create("Sleeper");
        AddProbe(sleeper, "sleeper");
        sleeper.SetActive(false);
        auto& go = GameObject::Create("Spawner");
        auto& spawner = go.AddComponent<Spawner>();
        spawner.spawnId = "u";
        spawner.sleeper = &sleeper;
    });
    SceneRegistry::Register("Other", [](Scene) { GameObject::Create("Stays"); });
    HeadlessEngine e;
    Spawner::spawned.clear();
    SceneManager::LoadSceneNow("Other");
    SceneManager::LoadSceneNow("Doomed", LoadSceneMode::Additive);
    e.step();
    trace.clear();
    SceneManager::UnloadSceneNow("Doomed");
    EXPECT_EQ(trace, (std::vector<std::string>{"u-spawner.OnDisable", "u-spawner.OnDestroy"}));
    ASSERT_EQ(Spawner::spawned.size(), 1u);
    EXPECT_FALSE(Spawner::spawned[0]) << "destroyed with the scene";
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 0u);
    EXPECT_NE(GameObject::Find("Stays"), nullptr);
    e.step(2);
    EXPECT_EQ(trace.size(), 2u) << "nothing made then starts later";
}

// At quit: OnApplicationQuit of every live component, then the exit calls of every scene and
// of the kept objects; what they make is destroyed too, unwoken (nothing is left to leak).
TEST_F(LifecycleTest, ObjectsMadeDuringTheQuitAreDestroyedUnwoken) {
    Spawner::spawned.clear();
    {
        HeadlessEngine e;
        auto& kept = GameObject::Create("Kept");
        kept.AddComponent<Spawner>().spawnId = "k";
        DontDestroyOnLoad(kept);
        GameObject::Create("InScene").AddComponent<Spawner>().spawnId = "s";
        e.step();
        trace.clear();
        e.engine().Shutdown();
        EXPECT_EQ(trace, (std::vector<std::string>{"s-spawner.OnDisable", "s-spawner.OnDestroy", "k-spawner.OnDisable",
                                                   "k-spawner.OnDestroy"}));
        ASSERT_EQ(Spawner::spawned.size(), 2u);
        EXPECT_FALSE(Spawner::spawned[0]);
        EXPECT_FALSE(Spawner::spawned[1]);
    }
    Spawner::spawned.clear();
}

// A scene loaded beside another and moved away at once (a level parked for the page turn): its
// components can be started where it was built, before the caller moves it. A Start that asks
// for it runs nothing more; each component still starts once.
class StartPendingProbe : public Component {
public:
    ENGINE_TYPE_NAME(StartPendingProbe)
    std::string id = "?";
    void Start() override {
        Trace(id + ".Start at x " + std::to_string(static_cast<int>(transform().position().x)));
        StartPending();
    }
    void Update() override { Trace(id + ".Update"); }
};

TEST_F(LifecycleTest, StartPendingStartsALoadedSceneBeforeItIsMovedAndOnlyOnce) {
    SceneRegistry::Register("StartPendingScene", [](Scene) {
        auto& root = GameObject::Create("Root");
        root.AddComponent<StartPendingProbe>().id = "R";
        GameObject::Create("Child", &root.transform()).AddComponent<StartPendingProbe>().id = "C";
    });
    HeadlessEngine e;
    SceneManager::LoadSceneNow("StartPendingScene", LoadSceneMode::Additive);
    trace.clear();
    StartPending();
    GameObject::Find("Root")->transform().SetPosition({9999, 0, 0});
    EXPECT_EQ(trace, (std::vector<std::string>{"R.Start at x 0", "C.Start at x 0"}));
    trace.clear();
    StartPending();
    e.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"R.Update", "C.Update"})) << "no second Start";
}
