/*
 * Checks that scene loads, resource loads and file fetches can be awaited as tasks, and how each
 * ends: with a value, a null, an unsuccessful result or a fault. Stepping a HeadlessEngine is what
 * completes the pending requests and resumes the coroutine waiting on them. The last two tests
 * need no engine: they work on request objects directly and look at who owns the fetched bytes and
 * the request's state.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/EngineTasks.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

void RegisterTestScenes() {
    // SetUp runs before each test of the fixture, so this flag keeps the registration to once per
    // process.
    static bool done = false;
    if (done) return;
    done = true;
    SceneRegistry::Register("E2TaskScene_A", [](Scene) { GameObject::Create("RootA"); });
    SceneRegistry::Register("E2TaskScene_B", [](Scene) { GameObject::Create("RootB"); });
}

struct SceneTasks : ::testing::Test {
    void SetUp() override { RegisterTestScenes(); }
    HeadlessEngine e;
};

TEST_F(SceneTasks, SingleAndAdditiveLoadsAndUnloadEndWhenTheEngineAppliesThem) {
    std::vector<std::string> trace;
    // The closure has to outlive the task: after each suspension the coroutine still reaches its
    // captures through it.
    auto body = [&]() -> Task<> {
        co_await LoadSceneTask("E2TaskScene_A");
        trace.push_back("A loaded, frame " + std::to_string(Time::frameCount()) +
                        (GameObject::Find("RootA") ? ", RootA found" : ""));
        co_await LoadSceneTask("E2TaskScene_B", LoadSceneMode::Additive);
        trace.push_back(std::string("B loaded, A ") + (SceneManager::IsLoaded("E2TaskScene_A") ? "kept" : "gone"));
        co_await UnloadSceneTask("E2TaskScene_A");
        trace.push_back(std::string("A ") + (SceneManager::IsLoaded("E2TaskScene_A") ? "loaded" : "unloaded"));
        // Of the two scenes only B is loaded at this point, so its absence afterwards shows that
        // the default mode replaces what was there.
        co_await LoadSceneTask("E2TaskScene_A");
        trace.push_back(std::string("single load, B ") + (SceneManager::IsLoaded("E2TaskScene_B") ? "kept" : "gone"));
    };
    Task<> t = body();
    EXPECT_TRUE(trace.empty()) << "a load applies at the end of the frame";
    e.step(1);
    ASSERT_EQ(trace.size(), 4u) << "each next request is applied in the same end of frame";
    EXPECT_EQ(trace[0], "A loaded, frame 1, RootA found");
    EXPECT_EQ(trace[1], "B loaded, A kept");
    EXPECT_EQ(trace[2], "A unloaded");
    EXPECT_EQ(trace[3], "single load, B gone");
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(SceneTasks, UnknownSceneAndMissingUnloadFailTheTask) {
    LogCapture log;
    Task<> load = LoadSceneTask("E2NoSuchScene");
    // An unknown name faults the task at the call, before any step; the unload below is checked
    // only after one.
    ASSERT_TRUE(load.IsFaulted());
    try {
        load.Result();
    } catch (const std::runtime_error& ex) {
        EXPECT_STREQ(ex.what(), "scene not found: E2NoSuchScene");
    }
    Task<> unload = UnloadSceneTask("E2TaskScene_B");  // not loaded
    e.step(1);
    EXPECT_TRUE(unload.IsFaulted());
    (void)unload.Exception();
    EXPECT_GE(log.Count(LogType::Error), 1u);
}

struct TestAsset : Asset {
    int value = 0;
};

TEST(ResourceTasks, LoadByNameAndTypeEndsAtTheEndOfTheFrame) {
    HeadlessEngine e;
    auto asset = std::make_shared<TestAsset>();
    asset->value = 5;
    Resources::Register("E2TaskAsset", asset);
    Resources::Register("E2TaskText", std::make_shared<TextAsset>("hello"));
    std::vector<std::string> trace;
    auto body = [&]() -> Task<> {
        auto typed = co_await LoadResourceTask<TestAsset>("E2TaskAsset");
        trace.push_back(typed ? "value " + std::to_string(typed->value) : "null");
        // The name is registered but holds a TestAsset: a type mismatch ends in null, as an
        // unknown name does, and the coroutine goes on.
        auto wrongType = co_await LoadResourceTask<TextAsset>("E2TaskAsset");
        trace.push_back(wrongType ? "text" : "null");
        auto text = co_await LoadResourceTask<TextAsset>("E2TaskText");
        trace.push_back(std::string(text->text()));
        auto missing = co_await LoadResourceTask<TextAsset>("E2TaskNoSuchAsset");
        trace.push_back(missing ? "found" : "null");
    };
    Task<> t = body();
    EXPECT_TRUE(trace.empty());
    // The four loads run in sequence, each requested only once the one before has ended; four
    // frames are enough for them.
    e.step(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"value 5", "null", "hello", "null"}));
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    // The names were registered through static calls, not on the engine object, so the test takes
    // them out itself.
    Resources::Unregister("E2TaskAsset");
    Resources::Unregister("E2TaskText");
}

TEST(ResourceTasks, StreamingAssetFetchGivesSuccessErrorTextAndBytes) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("e2-fetch-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Datatable");
    {
        // The stream closes with this block, so the bytes are in the file before the fetch starts.
        std::ofstream out(dir / "Datatable" / "table.bytes", std::ios::binary);
        // The length is given because the third byte is zero: read as a C string, the data would
        // stop after two bytes.
        out.write("\x01\x02\x00\x03", 4);
    }
    {
        EngineConfig config;
        config.assetsDir = dir.string();
        // The engine lives in this block and is gone before the directory is removed.
        HeadlessEngine e(config);
        Task<FetchResult> found = FetchStreamingAssetTask("Datatable/table.bytes");
        Task<FetchResult> missing = FetchStreamingAssetTask("Datatable/none.bytes");
        EXPECT_FALSE(found.IsCompleted());
        e.step(1);
        ASSERT_TRUE(found.IsCompletedSuccessfully());
        EXPECT_TRUE(found.Result().success);
        EXPECT_EQ(found.Result().bytes, (std::vector<std::uint8_t>{1, 2, 0, 3}));
        ASSERT_TRUE(missing.IsCompletedSuccessfully()) << "a missing file is a result, not a failure";
        EXPECT_FALSE(missing.Result().success);
        EXPECT_NE(missing.Result().error.find("file not found"), std::string::npos) << missing.Result().error;
    }
    fs::remove_all(dir);
}

// A fetch's bytes (a table file of some megabytes) were copied from the request into the task:
// the only reader of a request takes them over, the same buffer.
TEST(ResourceTasks, AFetchsOnlyReaderTakesTheBytesOverUncopied) {
    FetchRequest request;
    const std::uint8_t* taken = nullptr;
    std::size_t size = 0;
    request.OnFetchedTaking([&](FetchResult result) {
        // Only the address is kept, to be compared later; the buffer itself goes away with the
        // callback's result.
        taken = result.bytes.data();
        size = result.bytes.size();
    });
    FetchResult result;
    result.success = true;
    result.bytes.assign(1u << 20, 7);
    // Noted before the move: moving a vector hands over its buffer, so an equal address in the
    // callback means no copy was made on the way.
    const std::uint8_t* read = result.bytes.data();
    request.Complete(std::move(result));
    EXPECT_EQ(taken, read) << "the bytes were copied";
    EXPECT_EQ(size, 1u << 20);
    EXPECT_TRUE(request.result().bytes.empty());
}

}  // namespace

namespace {

// A request waited on as a task must not keep itself alive: its completion callback lives in
// its own state, so a callback holding the request was a cycle that leaked every request still
// pending when the engine stopped (quitting in the first frames of the start-up).
TEST(ResourceTasks, AWaitedRequestThatNeverCompletesIsFreedWithItsLastHandle) {
    // Weak pointers watch the two operations without keeping them alive; they expire once the
    // requests and tasks of the inner block are gone, unless something still holds a strong
    // reference.
    std::weak_ptr<AsyncOperation> fetch;
    std::weak_ptr<AsyncOperation> load;
    {
        FetchRequest fetchRequest;
        ResourceRequest<TextAsset> loadRequest;
        fetch = fetchRequest.operation();
        load = loadRequest.operation();
        Task<FetchResult> fetched = ToTask(fetchRequest);
        Task<std::shared_ptr<TextAsset>> loaded = ToTask(loadRequest);
        EXPECT_FALSE(fetched.IsCompleted());
        EXPECT_FALSE(loaded.IsCompleted());
    }
    EXPECT_TRUE(fetch.expired());
    EXPECT_TRUE(load.expired());
}

}  // namespace
