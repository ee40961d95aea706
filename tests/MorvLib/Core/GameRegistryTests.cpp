/*
 * Drives the Game registry through adding, per-frame passes and closing, using probe singletons
 * that append their name and phase to one shared log, g_calls, which the tests compare with an
 * expected order. The registry and the singletons' slots are static and outlive a test, so the
 * RegistryTest fixture empties the log first and closes the registry and resets slots afterwards.
 * Further tests cover singletons that throw, are registered twice or are destroyed, and a
 * component singleton that finds or creates its object in a headless engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MorvLib/Core/Game.h"
#include "MorvLib/Core/Singleton/MonoSingleton.h"
#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/testing/HeadlessEngine.h"

using namespace MorvLib::Core;
using MorvLib::Core::Singleton::MonoSingleton;
using namespace MorvLib::Core::Singleton::Interface;

namespace {
std::vector<std::string> g_calls;

// Every N makes a distinct type with its own singleton slot and registry entry, while all of them
// write to the same log, so one vector shows how their calls interleave.
template <int N>
class Probe : public MorvLib::Core::Singleton::Singleton<Probe<N>>, public ISingletonAwake, public ISingletonUpdate,
              public ISingletonLateUpdate {
public:
    static constexpr const char* StaticTypeName() { return N == 0 ? "A" : N == 1 ? "B" : "C"; }
    const char* TypeName() const override { return StaticTypeName(); }
    void Awake() override { g_calls.push_back(std::string(StaticTypeName()) + ".awake"); }
    void Update() override {
        g_calls.push_back(std::string(StaticTypeName()) + ".update");
        // The hook runs after the update entry is written, so whatever it causes, such as C.awake,
        // stands behind A.update in the log.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_calls.push_back(std::string(StaticTypeName()) + ".late"); }
    void Dispose() override { g_calls.push_back(std::string(StaticTypeName()) + ".dispose"); }
    std::function<void()> onUpdate;
};
using A = Probe<0>;
using B = Probe<1>;
using C = Probe<2>;

class Thrower : public MorvLib::Core::Singleton::Singleton<Thrower>, public ISingletonUpdate {
public:
    MORV_SINGLETON_NAME(Thrower)
    void Update() override { throw std::runtime_error("tick failed"); }
};

// Implements no per-frame interface, so only its registration is under test.
class PlainOnly : public MorvLib::Core::Singleton::Singleton<PlainOnly> {
public:
    MORV_SINGLETON_NAME(PlainOnly)
};

struct RegistryTest : ::testing::Test {
    void SetUp() override { g_calls.clear(); }
    // Close comes first so that registered objects are disposed through the registry before their
    // slots are reset. The dispose entries this writes are cleared by the next SetUp.
    void TearDown() override {
        Game::Close();
        A::ResetForTests();
        B::ResetForTests();
        C::ResetForTests();
        PlainOnly::ResetForTests();
    }
};
}  // namespace

TEST_F(RegistryTest, PassOrderAddDuringPassAndCloseOrder) {
    Game::Update();  // nothing registered: nothing happens
    Game::LateUpdate();
    auto& a = Game::AddSingleton<A>();
    Game::AddSingleton<B>();
    a.onUpdate = [] {
        // A updates again in the second frame, and adding C twice would throw, hence the check.
        if (!Game::Get<C>()) Game::AddSingleton<C>();
    };
    // The queue goes from A,B to B,A, then to B,A,C when the hook adds C, and to A,C,B once B has
    // run. C awakes inside A's update but gets no update of its own in this pass.
    Game::Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.awake", "B.awake", "A.update", "C.awake", "B.update"}));
    g_calls.clear();
    Game::Update();
    // The late pass keeps a separate order: C was added while no late pass was running, so it
    // simply stands last.
    Game::LateUpdate();
    // A went back into the queue before its call added C, so C now runs before B.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.update", "C.update", "B.update", "A.late", "B.late", "C.late"}));
    g_calls.clear();
    // Disposal reverses the order of registration (A, B, C), not the update queue, which now
    // stands at A,C,B.
    Game::Close();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.dispose", "B.dispose", "A.dispose"}));
    EXPECT_EQ(Game::Get<A>(), nullptr);
}

TEST_F(RegistryTest, ThrowingSingletonLoggedEveryFrameAndKept) {
    Game::AddSingleton<Thrower>();
    engine::LogCapture log;
    Game::Update();
    Game::Update();
    // One error for each of the two frames: the exception stays inside the pass, and the singleton
    // keeps its place in the queue.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains("<color=#ff0015> tick failed </color>"));
}

TEST_F(RegistryTest, DuplicateAndFailedRegisterLeaveNoEntry) {
    Game::AddSingleton<PlainOnly>();
    // The inner catch checks the message and rethrows, so that EXPECT_THROW can still check the
    // type.
    EXPECT_THROW(
        {
            try {
                Game::AddSingleton<PlainOnly>();
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), "already exist singleton: PlainOnly");
                throw;
            }
        },
        std::runtime_error);
    Game::Close();
    PlainOnly::ResetForTests();

    A::Instance();  // the slot is filled before registration
    size_t before = Game::Count();
    try {
        Game::AddSingleton<A>();
        FAIL() << "expected a throw";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "singleton register twice! A");
    }
    // The refused add must leave nothing behind: the count is as before and a lookup finds no A.
    EXPECT_EQ(Game::Count(), before);
    EXPECT_EQ(Game::Get<A>(), nullptr);
    g_calls.clear();
    Game::Close();  // must not dispose the object Instance() made
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(RegistryTest, DisposedSingletonLeavesTheQueue) {
    auto& a = Game::AddSingleton<A>();
    Game::AddSingleton<B>();
    a.Destroy();
    g_calls.clear();
    // Two passes show that dropping A neither skips B nor runs it twice in a frame.
    Game::Update();
    Game::Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B.update", "B.update"}));
}

namespace {
class Panel : public MonoSingleton<Panel> {
public:
    ENGINE_TYPE_NAME(Panel)
};
}  // namespace

TEST(MonoSingletonTest, CreatesOneNamedObject) {
    engine::HeadlessEngine e;
    Panel* p = Panel::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject().name(), "[Panel]");
    EXPECT_EQ(Panel::Instance(), p);
    EXPECT_TRUE(Panel::Exists());
    engine::Destroy(p->gameObject());
    // The step gives the engine a frame to carry out the destruction before Exists is asked.
    e.step();
    EXPECT_FALSE(Panel::Exists());
}

// A disabled component on an active object is still the instance: no second "[Panel]".
TEST(MonoSingletonTest, FindsADisabledInstanceInsteadOfMakingASecond) {
    engine::HeadlessEngine e;
    auto& panel = engine::GameObject::Create("Authored").AddComponent<Panel>();
    panel.SetEnabled(false);
    EXPECT_EQ(Panel::Instance(), &panel);
    EXPECT_EQ(engine::GameObject::Find("[Panel]"), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<Panel>(true).size(), 1u);
}

namespace {
// Reads the later singleton C while it is disposed at quit.
class Reader : public MorvLib::Core::Singleton::Singleton<Reader> {
public:
    MORV_SINGLETON_NAME(Reader)
    void Dispose() override {
        C* c = Game::Get<C>();
        // IsDisposed reads C's own memory, so C must still be allocated here. A C that is found
        // but not yet disposed would also be logged as "missing".
        g_calls.push_back(std::string("Reader.dispose sees C ") + (c && c->IsDisposed() ? "disposed" : "missing"));
    }
};
// Throws an int, which a handler for std::exception does not catch.
class Odd : public MorvLib::Core::Singleton::Singleton<Odd>, public ISingletonUpdate {
public:
    MORV_SINGLETON_NAME(Odd)
    void Update() override { throw 42; }
};
}  // namespace

TEST_F(RegistryTest, CloseDisposesEverySingletonBeforeFreeingAny) {
    // Reader is registered first because closing runs in reverse, so C is already disposed when
    // Reader asks for it.
    Game::AddSingleton<Reader>();
    Game::AddSingleton<C>();
    g_calls.clear();
    Game::Close();  // C first, then Reader, which asks for C: a freed C would be a use after free
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.dispose", "Reader.dispose sees C disposed"}));
    EXPECT_EQ(Game::Get<C>(), nullptr);
    EXPECT_EQ(Game::Count(), 0u);
    Reader::ResetForTests();
}

TEST_F(RegistryTest, AnExceptionOfAnyTypeIsLoggedAndTheOthersStillRun) {
    // Odd goes in ahead of A, so its throw comes before A's turn and A's entries prove that the
    // pass carried on.
    Game::AddSingleton<Odd>();
    Game::AddSingleton<A>();
    g_calls.clear();
    engine::LogCapture log;
    Game::Update();
    Game::Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.update", "A.update"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Odd: an exception that is not a std::exception"));
    Game::Close();
    Odd::ResetForTests();
}
