// The title screen "L000Title" played headless: the start button's countdown, the selection
// (as a table of moves on the model, and by keys in the scene), the arrow, confirming by key
// and by click, the level load (which scene a save leads to, "Introduction" 3 s after it, only
// once) and a second visit in one run.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/L000GameStart/DisclaimerWindowController.h"
#include "Codes/Levels/L000GameStart/GameStartMenuContainer.h"
#include "Codes/Levels/L000Title/GameTitleAppManager.h"
#include "Codes/Levels/L000Title/GameTitleClickableItem.h"
#include "Codes/Levels/L000Title/StartWaitingViewController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "engine/scene/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextElement.h"
#include "engine/time/Time.h"

namespace {

using namespace Codes::Levels::L000Title;
using Codes::Modules::LinkingSystem::LevelStatus;
using Codes::Modules::Loader::AssetsLoader;
using Codes::Modules::Localization::LocTextMeshElement;

// The term whose translation carries the countdown placeholder. The tests look the translation up
// at run time, so their expected texts follow the language table instead of repeating its wording.
constexpr const char* kWaitingTerm = "Label/GameTitle_StartWaiting";
// The final "True" is part of the match on purpose: a line whose result is empty has the same
// beginning but must not count as a successful transition.
constexpr const char* kIntroductionTrue = " try to transit to introduction state : True";
// Logged once per activation of the start button, so its count over a run tells how often that
// happened: 1 after one visit, 2 after two.
constexpr const char* kActivated = " True - add extra visual effect";

// Fetches the model anew on each call. The tests clear the container between cases, and a
// reference kept from before would belong to the earlier run.
GameTitleModel& Model() { return *GameTitleContainer::StartingModel(); }
EOptionType Selected() { return Model().SelectedOption().Value(); }
// The rvalue parameter lets a test write the command as a temporary in the call. Callers read the
// model right after Send(), so they rely on the command having taken effect before it returns.
void Send(MorvLib::MVCContainer::ICommand&& command) { GameTitleContainer::Container()->SendCommand(command); }

// Runs a check in its late update.
class LateReader : public engine::Component {
public:
    ENGINE_TYPE_NAME(LateReader)
    std::function<void()> read;
    // The function is assigned after AddComponent() has returned, so the component can exist
    // without one. Calling an empty std::function would throw, hence the check.
    void LateUpdate() override {
        if (read) read();
    }
};

// The title's model and the menus' state live in static containers that outlast a scene, so this
// fixture clears them at both ends of a test. The usual order is Open(), which loads the title
// without running a frame, then subscribing or changing fields, then stepping frames or queueing
// keys. Observers set up before the first step are therefore called ahead of the scene's own.
class TitleScreenTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        ResetRun();
        // The level table is read (the start-up has loaded it).
        AssetsLoader::IsInitialized = true;
    }
    // The load listeners capture this, so they are removed before the fixture goes away. Otherwise
    // a later scene load would call into a destroyed object. The rest undoes SetUp() in reverse
    // order.
    void TearDown() override {
        for (int id : loadListeners_) engine::SceneManager::RemoveLoadedListener(id);
        ResetRun();
        LevelScenarioFixture::TearDown();
    }
    // A new run of the game: no title model yet, and the start menu as fresh as a run starts it.
    static void ResetRun() {
        // Each container is cleared only if it already exists, so the first test of a process
        // passes through here with nothing to do.
        if (GameTitleContainer::HasInstance()) GameTitleContainer::Instance()->Clear();
        if (Codes::Levels::L000GameStart::GameStartMenuContainer::HasInstance())
            Codes::Levels::L000GameStart::GameStartMenuContainer::Instance()->Clear();
        Codes::Levels::L000GameStart::DisclaimerWindowController::ResetForTests();
        if (Codes::Modules::UISystem::UISystemContainer::HasInstance())
            Codes::Modules::UISystem::UISystemContainer::Instance()->Clear();
    }

    // The persistent UI, as start-up leaves it, then the title; no frame of the title has run.
    // A waitTime given replaces the scene's before the first frame.
    void Open(float waitTime = -1000.0f) {
        // The persistent scene survives the change to another scene. A second Open() in the same
        // test finds its manager and does not load it twice.
        if (!Codes::Modules::UISystem::UISystemManager::Instance()) {
            engine::SceneManager::LoadSceneNow("_Persistent");
            e.step(1);
        }
        // Placed after the persistent scene's load, so that one is not among the recorded loads of
        // a first visit.
        CountLoads();
        LoadSceneWithoutFlow("L000Title");
        manager = engine::FindObjectOfType<GameTitleAppManager>(true);
        // ASSERT_* needs a function returning void, which is why Open() hands over its results
        // through the members manager, waiting, label and buttons.
        ASSERT_TRUE(manager);
        waiting = engine::FindObjectOfType<StartWaitingViewController>(true);
        ASSERT_TRUE(waiting);
        label = waiting->startButtonText;
        ASSERT_TRUE(label);
        // The default of -1000 stands for "not given". It lies far below the negative waits the
        // tests pass, so a wait of -2.5 is still written to the controller.
        if (waitTime > -1000.0f) waiting->waitTime = waitTime;
        // Sorted by the item's own index, not by the order of the search: 0 is Settings, 1 is Exit
        // and 2 is Start.
        for (auto* item : engine::FindObjectsOfType<GameTitleClickableItem>(true)) buttons[item->ButtonIndex()] = item;
        ASSERT_TRUE(buttons[0] && buttons[1] && buttons[2]);
    }
    // Counts every scene load from here, by name.
    void CountLoads() {
        // One listener serves the whole test. A second one, added by a second Open(), would record
        // each load twice and break the counts of exactly one.
        if (!loadListeners_.empty()) return;
        loadListeners_.push_back(engine::SceneManager::AddLoadedListener(
            [this](engine::Scene scene, engine::LoadSceneMode) { loads.push_back({scene.name(), Now()}); }));
    }
    int LoadsOf(const std::string& scene) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. Names are compared whole, so
        // "L000Title" does not count for "L000GameStart".
        for (const auto& load : loads) n += load.scene == scene;
        return n;
    }
    // A queued key is handled in the next step, so each call costs one frame of game time and its
    // effect can be checked on return.
    void Key(engine::Key key, bool down) {
        engine::InputSystem::Current().QueueKey(key, down);
        e.step(1);
    }
    // Press and release fall in separate frames, so the game sees two distinct changes. A tap
    // moves the clock on by two frames.
    void Tap(engine::Key key) {
        Key(key, true);
        Key(key, false);
    }
    // Answers "<gone>" once the title has been unloaded and the reference is empty, so a late read
    // shows up as a wrong text instead of a crash.
    std::string LabelText() {
        LocTextMeshElement* element = label.get();
        engine::TextElement* text = element ? element->TextMeshPro() : nullptr;
        return text ? text->text() : std::string("<gone>");
    }
    // Reads through manager without a check, so it may be called only while the title is still
    // open.
    engine::Vector3 Arrow() const { return manager->arrowTransform->localPosition(); }
    int CountLogged(const std::string& fragment) const { return static_cast<int>(LinesWith(fragment).size()); }
    // Puts each error on its own line, to be appended to the message of a failed expectation.
    std::string ErrorText() const {
        std::string out;
        for (const auto& error : Errors()) out += "\n  " + error;
        return out;
    }

    struct Load {
        std::string scene;
        // Seconds on the fixture's clock, comparable with the times of logged lines.
        double time;
    };
    // In order of loading, so back() is the latest load. Tests that have just waited for a level
    // use it as that level's load time.
    std::vector<Load> loads;
    // The references turn empty when their objects are destroyed. EXPECT_FALSE(manager) uses this
    // to show that the title scene has closed.
    engine::Ref<GameTitleAppManager> manager;
    engine::Ref<StartWaitingViewController> waiting;
    engine::Ref<LocTextMeshElement> label;
    engine::Ref<GameTitleClickableItem> buttons[3];

private:
    std::vector<int> loadListeners_;
};

// ---- the countdown --------------------------------------------------------------------------

TEST_F(TitleScreenTest, TheLabelCountsTheWholeSecondsDownThenReadsStart) {
    Open();
    const std::string translation = Codes::Modules::Localization::Localized::GetTranslation(kWaitingTerm);
    // Without a placeholder in the translation the label would be the same for every second, and
    // the sequence compared below would mean nothing.
    ASSERT_NE(translation.find(StartWaitingViewController::kPlaceholder), std::string::npos) << translation;
    // Collects changes of the label, not frames: the roughly sixty equal readings within a second
    // shrink to one entry.
    std::vector<std::string> shown;
    auto Show = [&](const std::string& text) {
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    };
    // Subscribed before the view controller: sees the countdown's last label, before "START".
    double activatedAt = -1;
    // A subscription calls back at once with the present value, here false. The early return drops
    // that call, so just the change to active is recorded.
    auto early = Model().IsStartButtonActive().Subscribe([&](bool active) {
        if (!active) return;
        activatedAt = Now();
        // The loop below reads the label before each step, so it would miss a text that appears in
        // the very frame of the activation. Reading it here catches the last "0" before it becomes
        // "START".
        Show(LabelText());
    });
    // The view controller subscribes in this first frame, which places it between the two
    // observers of the test.
    e.step(1);
    // Subscribed after it: sees the label it gives the active button.
    auto late = Model().IsStartButtonActive().Subscribe([&](bool active) {
        if (active) Show(LabelText());
    });
    // Eleven seconds is one more than the default wait. If the button never becomes active the
    // loop still ends, and the time check below fails.
    while (activatedAt < 0 && Now() < 11) {
        Show(LabelText());
        e.step(1);
    }
    // Both callbacks capture locals of this test by reference, while the model lives on until
    // TearDown().
    early.Dispose();
    late.Dispose();

    std::vector<std::string> expected;
    // Starts at 9, not 10: after the first frame about 9.98 s are left, which is cut to 9. Ten
    // numbers and then "START" make eleven entries, so a skipped or repeated label shows as a
    // mismatch.
    for (int s = 9; s >= 0; --s) expected.push_back(StartWaitingViewController::CountdownText(translation, static_cast<float>(s)));
    expected.push_back(Codes::Modules::Localization::Localized::GetTranslation(StartWaitingViewController::kStartTerm));
    EXPECT_EQ(shown, expected);
    // The default ten seconds, counted in frames of scaled time (within a frame of float drift).
    EXPECT_NEAR(activatedAt, 10.0, 2.0 / 60.0);
    EXPECT_EQ(CountLogged(kActivated), 1);
    EXPECT_TRUE(Errors().empty()) << ErrorText();
}

TEST_F(TitleScreenTest, TheCountdownTextReplacesEveryPlaceholderByTheSecondsTruncatedTowardZero) {
    // The negative rows tell truncation from rounding down: -2.7 gives "-2", where a floor would
    // give "-3", and -0.02 gives "0" without a sign.
    struct Case {
        const char* translation;
        float seconds;
        const char* text;
    } cases[] = {
        {"{START_WAIT_TIME}", 9.98f, "9"},    {"{START_WAIT_TIME}", 0.4f, "0"},
        {"{START_WAIT_TIME}", -0.02f, "0"},   {"{START_WAIT_TIME}", -2.7f, "-2"},
        {"START ({START_WAIT_TIME})", 3.5f, "START (3)"},
        {"{START_WAIT_TIME}/{START_WAIT_TIME}", 1.5f, "1/1"},
        {"no placeholder", 5.0f, "no placeholder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.translation) + " at " + std::to_string(c.seconds));
        EXPECT_EQ(StartWaitingViewController::CountdownText(c.translation, c.seconds), c.text);
    }
}

// A wait that is already over must still show one countdown label and activate once, and all of it
// has to fit into a single frame.
TEST_F(TitleScreenTest, AWaitOfZeroOrLessActivatesTheButtonOnTheFirstFrame) {
    struct Case {
        float waitTime;
        const char* seconds;
    } cases[] = {{0.0f, "0"}, {-2.5f, "-2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waitTime);
        // The model remembers that the button is active. Left in place after the first case, it
        // would turn the second Open() into a second visit without a countdown.
        if (GameTitleContainer::HasInstance()) GameTitleContainer::Instance()->Clear();
        // Lets the expected count of one level load hold for each case on its own, not for the sum
        // of both.
        loads.clear();
        Open(c.waitTime);
        std::string lastCountdown;
        int activations = 0;
        auto early = Model().IsStartButtonActive().Subscribe([&](bool active) {
            if (!active) return;
            ++activations;
            lastCountdown = LabelText();
        });
        e.step(1);
        early.Dispose();
        EXPECT_EQ(activations, 1);
        EXPECT_TRUE(Model().IsStartButtonActive().Value());
        const std::string translation = Codes::Modules::Localization::Localized::GetTranslation(kWaitingTerm);
        // The expected text is put together by hand instead of with CountdownText(), so a mistake
        // in that function cannot hide itself here.
        std::string expected = translation;
        expected.replace(expected.find(StartWaitingViewController::kPlaceholder),
                         std::string(StartWaitingViewController::kPlaceholder).size(), c.seconds);
        EXPECT_EQ(lastCountdown, expected);
        // The level load was asked for in that frame: the title is gone at its end.
        EXPECT_FALSE(manager);
        EXPECT_EQ(LoadsOf("L000GameStart"), 1);
    }
}

// ---- the selection ---------------------------------------------------------------------------

TEST_F(TitleScreenTest, ChangeOptionMovesBetweenTheOptionsAsTheTableSays) {
    // Positive y is up. Right and down mean "next", left and up mean "previous".
    const engine::Vector2 right{1, 0}, left{-1, 0}, up{0, 1}, down{0, -1}, zero{0, 0};
    struct Case {
        const char* name;
        bool active;
        EOptionType from;
        engine::Vector2 direction;
        EOptionType to;
    } cases[] = {
        {"next from Settings", false, EOptionType::Settings, right, EOptionType::Exit},
        {"down is next", false, EOptionType::Settings, down, EOptionType::Exit},
        {"next from Exit stays while inactive", false, EOptionType::Exit, right, EOptionType::Exit},
        {"down from Exit stays while inactive", false, EOptionType::Exit, down, EOptionType::Exit},
        {"previous from Exit", false, EOptionType::Exit, left, EOptionType::Settings},
        {"up is previous", false, EOptionType::Exit, up, EOptionType::Settings},
        {"previous from Settings stays while inactive", false, EOptionType::Settings, left, EOptionType::Settings},
        {"up from Settings stays while inactive", false, EOptionType::Settings, up, EOptionType::Settings},
        {"zero selects Settings", false, EOptionType::Exit, zero, EOptionType::Settings},
        {"a tiny direction counts as zero", false, EOptionType::Exit, {1e-6f, 0}, EOptionType::Settings},
        {"right wins over up", false, EOptionType::Settings, {1, 1}, EOptionType::Exit},
        {"down wins over left", false, EOptionType::Settings, {-1, -1}, EOptionType::Exit},
        {"next from Exit reaches Start once active", true, EOptionType::Exit, right, EOptionType::Start},
        {"next from Start wraps to Settings", true, EOptionType::Start, right, EOptionType::Settings},
        {"previous from Settings reaches Start once active", true, EOptionType::Settings, left, EOptionType::Start},
        {"previous from Start", true, EOptionType::Start, up, EOptionType::Exit},
        {"zero selects Settings while active", true, EOptionType::Start, zero, EOptionType::Settings},
    };
    // The order is Settings, Exit, Start. While the button is inactive Start is left out and both
    // ends stop; once active the three form a ring, so right from Start gives Settings and left
    // from Settings gives Start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (GameTitleContainer::HasInstance()) GameTitleContainer::Instance()->Clear();
        // Has to come before the starting option is set, because selecting Start is refused while
        // the button is inactive.
        if (c.active) Send(ActivateStartButtonCommand());
        Send(ChangeOptionCommand(c.from));
        // Makes sure the case begins where its row says. Otherwise a refused first command could
        // pass for a correct move.
        ASSERT_EQ(Selected(), c.from);
        Send(ChangeOptionCommand(c.direction));
        EXPECT_EQ(Selected(), c.to);
    }
}

// Runs on the bare model, with no scene open. A new model starts on Settings, so the first "next"
// reaches Exit and the following two stay there.
TEST_F(TitleScreenTest, NextAgainAndAgainStopsAtExitUntilTheStartButtonIsActive) {
    const engine::Vector2 right{1, 0};
    std::vector<EOptionType> seen;
    for (int i = 0; i < 3; ++i) {
        Send(ChangeOptionCommand(right));
        seen.push_back(Selected());
    }
    // Activation alone does not move the selection: the next step starts from Exit and gives
    // Start, then the ring goes on with Settings, Exit and Start.
    Send(ActivateStartButtonCommand());
    for (int i = 0; i < 4; ++i) {
        Send(ChangeOptionCommand(right));
        seen.push_back(Selected());
    }
    EXPECT_EQ(seen, (std::vector<EOptionType>{EOptionType::Exit, EOptionType::Exit, EOptionType::Exit, EOptionType::Start,
                                             EOptionType::Settings, EOptionType::Exit, EOptionType::Start}));
}

TEST_F(TitleScreenTest, AskingForStartWhileInactiveChangesNothing) {
    Send(ChangeOptionCommand(EOptionType::Exit));
    int notified = 0;
    auto watch = Model().SelectedOption().Subscribe([&](EOptionType) { ++notified; });
    // A refused request must not notify either. An observer called with an unchanged Exit would
    // raise the count to 2.
    Send(ChangeOptionCommand(EOptionType::Start));
    watch.Dispose();
    EXPECT_EQ(Selected(), EOptionType::Exit);
    EXPECT_EQ(notified, 1);  // the subscription's own first call only
}

TEST_F(TitleScreenTest, TheKeysMoveTheArrowBesideTheSelectedOption) {
    Open();
    // A depth the scene gives the arrow is kept.
    manager->arrowTransform->SetLocalPosition({0, 0, 0.25f});
    e.step(1);
    // Each option has its own height, -3 for Settings and -5 for Exit. The x of -6.93 is shared,
    // and z is the 0.25 set above.
    EXPECT_EQ(Arrow(), engine::Vector3(-6.93f, -3, 0.25f));
    Tap(engine::Key::S);
    EXPECT_EQ(Selected(), EOptionType::Exit);
    EXPECT_EQ(Arrow(), engine::Vector3(-6.93f, -5, 0.25f));
    Tap(engine::Key::D);  // next from Exit: the start button is not active yet
    EXPECT_EQ(Selected(), EOptionType::Exit);
    EXPECT_EQ(Arrow(), engine::Vector3(-6.93f, -5, 0.25f));
    Tap(engine::Key::W);
    EXPECT_EQ(Selected(), EOptionType::Settings);
    EXPECT_EQ(Arrow(), engine::Vector3(-6.93f, -3, 0.25f));
    Tap(engine::Key::A);  // previous from Settings stays
    EXPECT_EQ(Selected(), EOptionType::Settings);
    EXPECT_TRUE(Errors().empty()) << ErrorText();
}

// ---- confirming ------------------------------------------------------------------------------

TEST_F(TitleScreenTest, TheInteractionConfirmsOnPressAndReleaseAndExitQuitsAtThePress) {
    Open();
    e.step(1);
    // Settings is selected at first. Press and release each confirm it, so one full stroke of the
    // key logs the line twice.
    Key(engine::Key::Space, true);
    EXPECT_EQ(CountLogged(GameTitleAppManager::kOpenSettingsLog), 1);
    Key(engine::Key::Space, false);
    EXPECT_EQ(CountLogged(GameTitleAppManager::kOpenSettingsLog), 2);
    // A cyan information line.
    EXPECT_NE(LinesWith(GameTitleAppManager::kOpenSettingsLog)[0].text.find("<color=#00FFFF>"), std::string::npos)
        << LinesWith(GameTitleAppManager::kOpenSettingsLog)[0].text;
    EXPECT_FALSE(engine::Application::isQuitting());
    Tap(engine::Key::S);
    // No release follows: quitting already happens at the press. The settings count staying at 2
    // shows that the press confirmed Exit and nothing else.
    Key(engine::Key::Space, true);
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(CountLogged(GameTitleAppManager::kOpenSettingsLog), 2);
}

TEST_F(TitleScreenTest, ClickingTheInactiveStartButtonChangesNothing) {
    Open();
    e.step(1);
    // Tried from both options that can be selected now, since a click that wrongly confirmed the
    // current selection would log on Settings but quit on Exit.
    for (EOptionType from : {EOptionType::Settings, EOptionType::Exit}) {
        Send(ChangeOptionCommand(from));
        // Calls the item directly with an empty hit, so neither the camera nor the pointer's
        // position plays a part.
        buttons[2]->InteractWith(engine::RaycastHit2D{}, nullptr);
        EXPECT_EQ(Selected(), from);
    }
    EXPECT_EQ(CountLogged(GameTitleAppManager::kOpenSettingsLog), 0);
    EXPECT_FALSE(engine::Application::isQuitting());
    EXPECT_FALSE(Model().IsStartButtonActive().Value());
}

TEST_F(TitleScreenTest, ClickingAnOptionSelectsAndConfirmsIt) {
    Open();
    e.step(1);
    // Moves the selection away from Settings first, so the click has something to change.
    Tap(engine::Key::S);
    ASSERT_EQ(Selected(), EOptionType::Exit);
    // The pointer's click on Settings, through the camera.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The click position is worked out from the button's place in the world, so it holds for
    // whatever resolution and camera the scene has.
    const engine::Vector3 p = camera->WorldToScreenPoint(buttons[0]->transform().position());
    auto& input = engine::InputSystem::Current();
    // Each pointer action gets a frame of its own, so the move has been handled before the button
    // goes down.
    for (auto action : {engine::InputEvent::PointerAction::Move, engine::InputEvent::PointerAction::Down,
                        engine::InputEvent::PointerAction::Up}) {
        input.QueuePointer(input.mouse(), engine::Mouse::kPointerId, action, {p.x, p.y});
        e.step(1);
    }
    EXPECT_EQ(Selected(), EOptionType::Settings);
    EXPECT_EQ(Arrow(), engine::Vector3(-6.93f, -3, 0));
    // A whole click confirms once, unlike the key, which confirms at both press and release.
    EXPECT_EQ(CountLogged(GameTitleAppManager::kOpenSettingsLog), 1);
    EXPECT_FALSE(engine::Application::isQuitting());
    buttons[1]->InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(Selected(), EOptionType::Exit);
    EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(TitleScreenTest, AButtonWithAnotherIndexIsASceneError) {
    Open();
    e.step(1);
    // Index 3 lies just past the three known options. The exception must come before any effect,
    // so the selection stays and nothing is confirmed.
    buttons[0]->manualButtonIndex = 3;
    EXPECT_THROW(buttons[0]->OnAppButtonClicked(engine::RaycastHit2D{}), std::out_of_range);
    EXPECT_EQ(Selected(), EOptionType::Settings);
    EXPECT_EQ(CountLogged(GameTitleAppManager::kOpenSettingsLog), 0);
}

// ---- the level load --------------------------------------------------------------------------

TEST_F(TitleScreenTest, TheLoadBeginsOnceAndGivesTheLevelIntroductionThreeSecondsLater) {
    Open(0.5f);
    // The wait is half a second, so the load has to arrive well within the limit of 1 s.
    ASSERT_TRUE(StepUntil([&] { return LoadsOf("L000GameStart") > 0; }, 1.0));
    const double loadedAt = loads.back().time;
    ASSERT_TRUE(StepUntil([&] { return !LinesWith(kIntroductionTrue).empty(); }, 3.5));
    // The three seconds run from the load, not from the button's activation. The tolerance of two
    // and a half frames covers the steps between timer, log and load.
    EXPECT_NEAR(LinesWith(kIntroductionTrue)[0].time - loadedAt, 3.0, 2.5 / 60.0);
    auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    ASSERT_NE(flow, nullptr);
    EXPECT_TRUE(flow->IsInState("Introduction"));
    // Four more seconds outlast the three-second timer, so a second load or a second timer would
    // show in the counts below.
    StepSeconds(4);
    EXPECT_EQ(LoadsOf("L000GameStart"), 1);
    EXPECT_EQ(CountLogged(kIntroductionTrue), 1);
    EXPECT_EQ(CountLogged(kActivated), 1);
    EXPECT_TRUE(Errors().empty()) << ErrorText();
}

TEST_F(TitleScreenTest, AFlowGoneBeforeTheTimerFiresLeavesTheResultEmpty) {
    Open(0.5f);
    ASSERT_TRUE(StepUntil([&] { return LoadsOf("L000GameStart") > 0; }, 1.0));
    // One frame with the new scene, so its flow can be found and destroyed while the timer is
    // still running.
    e.step(1);
    auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    ASSERT_NE(flow, nullptr);
    engine::Destroy(flow->gameObject());
    // Goes past the timer's three seconds. It must still fire and log its line, but with no flow
    // there is no state to enter.
    StepSeconds(3.5);
    ASSERT_EQ(CountLogged(" try to transit to introduction state : "), 1);
    // Nothing after the colon but the colour tag's end.
    EXPECT_TRUE(Logged(" try to transit to introduction state : </color>"))
        << LinesWith(" try to transit to introduction state : ")[0].text;
    EXPECT_FALSE(Logged(" [State Machine Log] - enter Introduction "));
}

TEST_F(TitleScreenTest, TheLoadNeverRunsTwiceForOneManager) {
    Open(0.5f);
    // The manager needs a frame to start before it can react to the activation sent below, while
    // the half-second countdown is not over yet.
    e.step(1);
    ASSERT_FALSE(manager->isLoadingLevel);
    Send(ActivateStartButtonCommand());
    // The flag is up as soon as the command returns, with no frame between. That is what makes the
    // two direct calls that follow do nothing.
    EXPECT_TRUE(manager->isLoadingLevel);
    manager->BeginLevelLoad();
    manager->BeginLevelLoad();
    StepSeconds(4);
    EXPECT_EQ(LoadsOf("L000GameStart"), 1);
    EXPECT_EQ(CountLogged(kIntroductionTrue), 1);
}

TEST_F(TitleScreenTest, ASecondVisitInOneRunStartsTheLoadAtOnce) {
    Open(0.5f);
    e.step(1);
    Tap(engine::Key::S);  // leave the selection on Exit
    ASSERT_TRUE(StepUntil([&] { return !LinesWith(kIntroductionTrue).empty(); }, 5));
    ASSERT_EQ(LoadsOf("L000GameStart"), 1);

    // Opened with the scene's own ten-second wait, so a load in the first frame can come only from
    // the active state the model kept.
    Open();
    EXPECT_TRUE(Model().IsStartButtonActive().Value());
    const double visitAt = Now();
    e.step(1);
    // The arrow starts beside the option left selected, the label reads "START" at once, and the
    // load was asked for in the first frame.
    EXPECT_EQ(CountLogged(kActivated), 2);
    EXPECT_FALSE(manager);
    ASSERT_EQ(LoadsOf("L000GameStart"), 2);
    // Exactly one frame lies between opening and loading, which leaves no room for a countdown.
    EXPECT_NEAR(loads.back().time - visitAt, 1.0 / 60.0, 1e-6);
    EXPECT_EQ(Selected(), EOptionType::Exit);
    ASSERT_TRUE(StepUntil([&] { return CountLogged(kIntroductionTrue) == 2; }, 3.5));
    EXPECT_TRUE(Errors().empty()) << ErrorText();
}

TEST_F(TitleScreenTest, ASecondVisitShowsStartAndTheArrowAsLeft) {
    // The first visit's end, as the model keeps it.
    Send(ChangeOptionCommand(EOptionType::Exit));
    // Sent before the scene exists, so the title opens on a model that is already active with Exit
    // selected.
    Send(ActivateStartButtonCommand());
    Open();
    // Read in the first frame's late update, before the load closes the title at its end.
    std::string text;
    engine::Vector3 arrow;
    engine::Ref<GameTitleAppManager> first = manager;
    engine::GameObject::Create("Probe").AddComponent<LateReader>().read = [&] {
        text = LabelText();
        // The reference is checked first, because the probe's late update may also run when the
        // manager is gone.
        if (auto* m = first.get()) arrow = m->arrowTransform->localPosition();
    };
    e.step(1);
    EXPECT_EQ(text, Codes::Modules::Localization::Localized::GetTranslation(StartWaitingViewController::kStartTerm));
    EXPECT_EQ(arrow, engine::Vector3(-6.93f, -5, 0));
    EXPECT_EQ(LoadsOf("L000GameStart"), 1);
}

TEST_F(TitleScreenTest, TheSceneToLoadFollowsTheSave) {
    // With 10001, 10004 and 10002 cleared the highest id counts, not the last marked: L004. 11000
    // is ignored, so 10001 gives L001. L003 is the answer when an id has no row, the tables are
    // unread or the scene is lacking, and just the last of these logs an error.
    struct Case {
        const char* name;
        bool tablesRead;
        std::vector<int> cleared;
        const char* scene;
        bool error;
    } cases[] = {
        {"a fresh save: the start menu's row", true, {}, "L000GameStart", false},
        {"the highest cleared level", true, {10001, 10004, 10002}, "L004", false},
        {"the tutorial and the start menu do not count", true, {10001, 11000}, "L001", false},
        {"a cleared level without a row", true, {19999}, "L003", false},
        {"tables not read yet", false, {10002}, "L003", false},
        {"a row whose scene this build lacks", true, {10007}, "L003", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelStatus::ResetAll();
        for (int id : c.cleared) LevelStatus::MarkLevelCleared(id);
        AssetsLoader::IsInitialized = c.tablesRead;
        // Errors pile up over the cases, so each case compares the count with the one before its
        // own call.
        const size_t errorsBefore = Errors().size();
        EXPECT_EQ(GameTitleAppManager::SceneToLoad(), c.scene);
        EXPECT_EQ(Errors().size() > errorsBefore, c.error) << ErrorText();
    }
}

// One playthrough of the wait per save: the row's scene is loaded and given "Introduction".
struct SaveCase {
    const char* name;
    std::vector<int> cleared;
    const char* scene;
};
// googletest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

// Adds a parameter to the fixture while keeping its Open() and counters, so each save runs as a
// separate test with a fresh run.
class TitleScreenLevelLoadTest : public TitleScreenTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(TitleScreenLevelLoadTest, WaitingOutTheCountdownLoadsTheSavesScene) {
    // The save has to be in place before the countdown ends, since the scene to load is chosen
    // from it.
    for (int id : GetParam().cleared) LevelStatus::MarkLevelCleared(id);
    Open(1.0f);
    ASSERT_TRUE(StepUntil([&] { return LoadsOf(GetParam().scene) > 0; }, 1.5));
    EXPECT_FALSE(engine::SceneManager::IsLoaded("L000Title"));
    const double loadedAt = loads.back().time;
    ASSERT_TRUE(StepUntil([&] { return !LinesWith(kIntroductionTrue).empty(); }, 3.5)) << ErrorText();
    EXPECT_NEAR(LinesWith(kIntroductionTrue)[0].time - loadedAt, 3.0, 2.5 / 60.0);
    EXPECT_TRUE(Logged(" [State Machine Log] - enter Introduction "));
    StepSeconds(1);
    EXPECT_EQ(LoadsOf(GetParam().scene), 1);
}

// The last argument turns each case's name into the test's suffix. googletest requires these names
// to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TitleScreen, TitleScreenLevelLoadTest,
                         ::testing::Values(SaveCase{"FreshSave", {}, "L000GameStart"},
                                           SaveCase{"ClearedL002", {10001, 10002}, "L002"},
                                           SaveCase{"NoRow", {19999}, "L003"}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

}  // namespace
