/*
 * Checks when analytics calls may reach the SDK, how consent is stored, and how callbacks from
 * other threads are brought to the main thread. SdkTest puts a recording SDK behind the manager
 * and a settings store in a temporary directory, so a test can read what got through and act out a
 * restart with NextRun(). Calls get through on a phone platform, with consent, after
 * InitAnalytics(). LoomTest fills a static queue through AddAction(), and once the instance exists
 * each engine step takes one action from it. Both fixtures reset the static state before and after
 * every test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Codes/SDK/SDKActionLoomManager.h"
#include "Codes/SDK/SDKUtility.h"
#include "Codes/SDK/UmengConst.h"
#include "Codes/SDK/UmengSDKManager.h"
#include "Codes/SDK/UserAgreementStatus.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::SDK;
namespace fs = std::filesystem;

namespace {

// Writes every SDK call it gets.
class RecordingSdk : public IAnalyticsSdk {
public:
    // The list belongs to the fixture and is only borrowed here. It therefore outlives each
    // recorder, and calls from before and after a NextRun() end up in the same list.
    explicit RecordingSdk(std::vector<std::string>* calls) : calls_(calls) {}
    void Start(const std::string& appKey, const std::string& channelId) override {
        calls_->push_back("start " + appKey + " " + channelId);
    }
    void SetLogEnabled(bool enabled) override { calls_->push_back(enabled ? "log on" : "log off"); }
    void LevelStart(const std::string& level) override { calls_->push_back("level start " + level); }
    void LevelFinish(const std::string& level) override { calls_->push_back("level finish " + level); }
    void Bonus(double coin, int source) override {
        // std::to_string writes a double with six decimals, so a bonus of 10 from source 1 becomes
        // "bonus 10.000000 1".
        calls_->push_back("bonus " + std::to_string(coin) + " " + std::to_string(source));
    }
    void Payment(double cash, int source, double coin) override {
        calls_->push_back("pay " + std::to_string(cash) + " " + std::to_string(source) + " " + std::to_string(coin));
    }
    void Event(const std::string& eventId) override { calls_->push_back("event " + eventId); }

private:
    std::vector<std::string>* calls_;
};

// A settings store on disk, so a "second run" reopens what the first one saved.
struct SdkTest : ::testing::Test {
    fs::path dir;
    std::vector<std::string> calls;

    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's store.
        dir = fs::temp_directory_path() / ("moments-sdk-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory left by an aborted run could carry old consent
        // into a test that needs a fresh store.
        fs::remove_all(dir);
        engine::SettingsStore::OpenCurrent(dir);
        UserAgreementStatus::ResetForTests();
        UmengSDKManager::ResetForTests(std::make_unique<RecordingSdk>(&calls));
    }
    void TearDown() override {
        UmengSDKManager::ResetForTests();
        UserAgreementStatus::ResetForTests();
        // The simulated platform is static and would otherwise stay in force for the tests that
        // follow, including the desktop one.
        engine::Application::ClearSimulatedPlatform();
        // The store is closed before its directory is deleted.
        engine::SettingsStore::CloseCurrent();
        fs::remove_all(dir);
    }
    // The process ends and starts again: the store is reopened, nothing of this run is remembered.
    void NextRun() {
        // Only what was saved to disk comes back after reopening. The simulated platform and the
        // recorded calls are deliberately kept, so a test can compare both runs.
        engine::SettingsStore::CloseCurrent();
        engine::SettingsStore::OpenCurrent(dir);
        UserAgreementStatus::ResetForTests();
        UmengSDKManager::ResetForTests(std::make_unique<RecordingSdk>(&calls));
    }
    // Sends one event of each kind, five in all, so a test can tell whether every kind is let
    // through or held back.
    void SendAll(UmengSDKManager& m) {
        m.SendLevelStart("level1");
        m.SendLevelFinish("level1");
        m.SendBonus(10, 1);
        m.SendPayment(19, 10, 10);
        m.SendEvent("event1");
    }
};

}  // namespace

TEST_F(SdkTest, ConsentIsFalseOnAFreshStoreAndSurvivesARestart) {
    EXPECT_FALSE(UserAgreementStatus::IsAgreed());
    UserAgreementStatus::SetAgreed(true);
    EXPECT_TRUE(UserAgreementStatus::IsAgreed());
    EXPECT_FALSE(engine::SettingsStore::Current().hasPendingChanges());  // written and saved at once
    NextRun();
    EXPECT_TRUE(UserAgreementStatus::IsAgreed());
    // Pins the stored form. With another key or value, consent that is already on disk would no
    // longer be recognised.
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("user_agreement"), 1);
}

TEST_F(SdkTest, OnPhonesTheSdkStartsOnceWithTheDeployedKeyAndSendsEvents) {
    engine::Application::SimulatePlatform(engine::RuntimePlatform::Android);
    const std::string key = "0123456789abcdef01234567";
    // The key is taken from the settings store, so it has to be there before InitAnalytics() for
    // the start call to carry it.
    engine::SettingsStore::Current().SetString(UmengConst::kAppKeySetting, key);
    UserAgreementStatus::SetAgreed(true);
    engine::LogCapture log;
    UmengSDKManager* m = UmengSDKManager::Instance();
    EXPECT_TRUE(m->IsSupportedPlatform());
    m->InitAnalytics();
    // The second call must add nothing: the expected list below has a single start entry.
    m->InitAnalytics();
    SendAll(*m);
#ifdef NDEBUG
    // The SDK's own logging follows the build type: off when NDEBUG is defined, on otherwise.
    const char* logSwitch = "log off";
#else
    const char* logSwitch = "log on";
#endif
    // The log switch comes right after the start, before any event, and the channel is the
    // platform's name.
    EXPECT_EQ(calls, (std::vector<std::string>{"start " + key + " Android", logSwitch, "level start level1",
                                               "level finish level1", "bonus 10.000000 1",
                                               "pay 19.000000 10 10.000000", "event event1"}));
    // The key is passed to the SDK but must not show up in any log line.
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(SdkTest, BeforeStartOnPhonesEventsAreDroppedWithAWarning) {
    engine::Application::SimulatePlatform(engine::RuntimePlatform::IPhonePlayer);
    engine::LogCapture log;
    // InitAnalytics() has not run yet, so the event is dropped rather than kept for later.
    UmengSDKManager::Instance()->SendEvent("event1");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Texts(engine::LogType::Warning), (std::vector<std::string>{"UmengSDK not init"}));

    // Without consent the SDK is not started either.
    UmengSDKManager::Instance()->InitAnalytics();
    EXPECT_TRUE(calls.empty());
}

TEST_F(SdkTest, OnDesktopEveryAnalyticsOperationDoesNothing) {
    UserAgreementStatus::SetAgreed(true);
    engine::LogCapture log;
    UmengSDKManager* m = UmengSDKManager::Instance();
    // No platform is simulated here, so the answer is for the machine that runs the tests.
    EXPECT_FALSE(m->IsSupportedPlatform());
    m->InitAnalytics();
    SendAll(*m);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);  // the warning is for phones only
    // The factory returns a do-nothing SDK on desktop, not a null pointer.
    EXPECT_NE(dynamic_cast<NullAnalyticsSdk*>(CreatePlatformAnalyticsSdk().get()), nullptr);
}

TEST_F(SdkTest, WithdrawnConsentStopsEventsAndTheNextRunDoesNotStart) {
    engine::Application::SimulatePlatform(engine::RuntimePlatform::Android);
    UserAgreementStatus::SetAgreed(true);
    UmengSDKManager::Instance()->InitAnalytics();
    UmengSDKManager::Instance()->SendEvent("before");
    UserAgreementStatus::SetAgreed(false);
    // The SDK is already running, so these five sends show that consent is checked for every event
    // and not just at the start. The three recorded calls are the start, the log switch and
    // "before".
    SendAll(*UmengSDKManager::Instance());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back(), "event before");

    NextRun();
    // What the start menu does at start: start only when agreed.
    if (UserAgreementStatus::IsAgreed()) UmengSDKManager::Instance()->InitAnalytics();
    // Called without the check above, to show that the manager itself refuses to start without
    // consent.
    UmengSDKManager::Instance()->InitAnalytics();
    EXPECT_TRUE(calls.size() == 3u);
    EXPECT_FALSE(UserAgreementStatus::IsAgreed());
}

TEST_F(SdkTest, EveryThreadGetsTheSameManager) {
    // All eight slots exist before the threads start and each thread writes only its own, so no
    // lock is needed. The joins come before the slots are read.
    std::vector<UmengSDKManager*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = UmengSDKManager::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::set<UmengSDKManager*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(seen.front(), UmengSDKManager::Instance());
}

TEST(SdkUtilityTest, AToastIsAnInformationLine) {
    engine::LogCapture log;
    SDKUtility::ShowToast("Please accept the user agreement first");
    EXPECT_EQ(log.Texts(engine::LogType::Info), (std::vector<std::string>{"Please accept the user agreement first"}));
}

// ---- the SDK callback queue ----

namespace {
// The engine is a member, so it is built before SetUp and destroyed after TearDown: both resets
// run while it exists.
struct LoomTest : ::testing::Test {
    engine::HeadlessEngine e;
    std::vector<int> ran;
    void SetUp() override { SDKActionLoomManager::ResetForTests(); }
    void TearDown() override { SDKActionLoomManager::ResetForTests(); }
};
}  // namespace

TEST_F(LoomTest, InstanceIsOneKeptObject) {
    // Capturing starts before the instance is asked for, so the Initialize line cannot be missed.
    engine::LogCapture log;
    SDKActionLoomManager* loom = SDKActionLoomManager::Instance();
    loom->Initialize();
    EXPECT_EQ(SDKActionLoomManager::Instance(), loom);
    EXPECT_EQ(loom->gameObject().name(), "[SDKActionLoomManager]");
    EXPECT_EQ(loom->gameObject().scene().name(), "DontDestroyOnLoad");
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "SDKActionLoomManager Initialize"));

    // Other threads get the instance that exists.
    SDKActionLoomManager* fromThread = nullptr;
    // Joining at once makes it safe to read fromThread on the next line.
    std::thread([&] { fromThread = SDKActionLoomManager::Instance(); }).join();
    EXPECT_EQ(fromThread, loom);
}

TEST_F(LoomTest, AnotherThreadCannotCreateTheInstance) {
    bool threw = false;
    std::thread([&] {
        // The exception has to be caught inside the thread, because one that leaves a thread's
        // function ends the whole process.
        try {
            SDKActionLoomManager::Instance();
        } catch (const std::logic_error&) {
            threw = true;
        }
    }).join();
    EXPECT_TRUE(threw);
}

TEST_F(LoomTest, TenActionsFromAWorkerThreadRunOnePerFrameInOrder) {
    // The instance is created here because a worker thread is not allowed to create it.
    SDKActionLoomManager::Instance()->Initialize();
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i)
            SDKActionLoomManager::AddAction([&, i] {
                // i is copied, since the loop is over by the time the action runs. ran needs no
                // lock: the worker has been joined and the actions run during step().
                ran.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
    });
    worker.join();
    for (int frame = 1; frame <= 10; ++frame) {
        e.step();
        ASSERT_EQ(ran.size(), static_cast<size_t>(frame));
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(allOnMain);
    // An extra frame with an empty queue runs nothing again.
    e.step();
    EXPECT_EQ(ran.size(), 10u);
}

TEST_F(LoomTest, NullActionsCostNoFrameAndAFailingActionIsLoggedAndDropped) {
    SDKActionLoomManager::Instance();
    engine::LogCapture log;
    // Empty functions are discarded on being added, with or without arguments, so six calls leave
    // four actions queued.
    SDKActionLoomManager::AddAction(std::function<void()>());
    SDKActionLoomManager::AddAction(std::function<void(int)>(), 3);
    SDKActionLoomManager::AddAction([] { throw std::runtime_error("callback failed"); });
    // The arguments are stored with the action until its frame: 4 and 2 give 42, then 7, then 1 +
    // 2 + 3 = 6.
    SDKActionLoomManager::AddAction([this](int a, int b) { ran.push_back(a * 10 + b); }, 4, 2);
    SDKActionLoomManager::AddAction([this](int a) { ran.push_back(a); }, 7);
    SDKActionLoomManager::AddAction([this](int a, int b, int c) { ran.push_back(a + b + c); }, 1, 2, 3);
    EXPECT_EQ(SDKActionLoomManager::QueuedCount(), 4u);
    // The throwing action uses up this frame. Its message is logged as an error, the exception
    // does not leave step(), and the next three frames run the rest.
    e.step();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"callback failed"}));
    e.step(3);
    EXPECT_EQ(ran, (std::vector<int>{42, 7, 6}));
}

TEST_F(LoomTest, ActionsQueuedBeforeTheInstanceExistsWaitForIt) {
    // The queue does not need the instance to accept an action, but nothing takes from it until
    // the instance exists. Two frames pass without effect, then the first frame after creation
    // runs it.
    SDKActionLoomManager::AddAction([this] { ran.push_back(1); });
    e.step(2);
    EXPECT_TRUE(ran.empty());
    SDKActionLoomManager::Instance();
    e.step();
    EXPECT_EQ(ran, (std::vector<int>{1}));
}
