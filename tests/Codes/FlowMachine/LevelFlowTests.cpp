// The typed level flow, played on the test level "LTestLevel": the callbacks of each state in
// order, the play time, the saved level status, the do-nothing achievement, the hand-over to the
// next scene, the wiring of state-event components and a level without its table row.
#include <gtest/gtest.h>
#include <fstream>
#include <filesystem>

#include <algorithm>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/LTestLevel/LTestLevel.h"
#include "Codes/Levels/LevelContainers.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/QuerySystem/Gameplay/QueryService.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "cfg/ByteBufWriter.h"
#include "cfg/Tables.h"
#include "engine/core/Log.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"
#include "engine/time/Time.h"
#include "tests/Codes/FlowMachine/LevelTableForTests.h"

using Codes::FlowMachine::BaseStateMainFlow;
using Codes::Levels::LTestLevel::LTestLevelActor;
using Codes::Levels::LTestLevel::LTestLevelFlow;
using Codes::Levels::LTestLevel::LTestLevelGoal;
using Codes::Modules::GameManager;
using Codes::Modules::AchievementSystem::DataModel::AchievementStatus;
using Codes::Modules::LinkingSystem::LevelStatus;
using Codes::Modules::Loader::AssetsLoader;
using Codes::Modules::Transition::LevelTransitionManager;

namespace {

using Journal = std::vector<std::string>;

// A level title that writes every call to the journal, with the level's saved state and the
// actor input's state switch at that moment.
class RecordingTitle : public Codes::Modules::LevelTitle::AbstractLevelTitleController {
public:
    ENGINE_TYPE_NAME(RecordingTitle)
    Journal* journal = nullptr;
    void ShowTheLevelGoal() override { Add("title ShowTheLevelGoal"); }
    void SetAddLevelEndingSuffix(const std::string& term) override { Add("title suffix " + term); }
    void MarkLevelGoalTitle() override { Add("title MarkLevelGoalTitle"); }
    void ExpandLevelGoalFrame() override { Add("title ExpandLevelGoalFrame"); }
    void ShrinkLevelGoalFrame() override { Add("title ShrinkLevelGoalFrame"); }

private:
    void Add(const std::string& what) {
        journal->push_back(what + (LevelStatus::IsLevelStarted(LTestLevelFlow::kLevelId) ? " [started" : " [not started") +
                           (LevelStatus::IsLevelCleared(LTestLevelFlow::kLevelId) ? ", cleared]" : "]"));
    }
};

// A scene component that listens to every state and stage, the two "Exit" ones included.
class RecordingStateEvent : public engine::Component,
                            public Codes::FlowMachine::IOnEntryEnter,
                            public Codes::FlowMachine::IOnEntryExit,
                            public Codes::FlowMachine::IOnIntroductionEnter,
                            public Codes::FlowMachine::IOnIntroductionExit,
                            public Codes::FlowMachine::IOnInteractionEnter,
                            public Codes::FlowMachine::IOnInteractionExit,
                            public Codes::FlowMachine::IOnEndEnter,
                            public Codes::FlowMachine::IOnEndExit,
                            public Codes::FlowMachine::IOnExitEnter,
                            public Codes::FlowMachine::IOnExitExit {
public:
    ENGINE_TYPE_NAME(RecordingStateEvent)
    Journal* journal = nullptr;
    void OnEntryEnter() override { journal->push_back("component OnEntryEnter"); }
    void OnEntryExit() override { journal->push_back("component OnEntryExit"); }
    void OnIntroductionEnter() override { journal->push_back("component OnIntroductionEnter"); }
    void OnIntroductionExit() override { journal->push_back("component OnIntroductionExit"); }
    void OnInteractionEnter() override { journal->push_back("component OnInteractionEnter"); }
    void OnInteractionExit() override { journal->push_back("component OnInteractionExit"); }
    void OnEndEnter() override { journal->push_back("component OnEndEnter"); }
    void OnEndExit() override { journal->push_back("component OnEndExit"); }
    void OnExitEnter() override { journal->push_back("component OnExitEnter"); }
    void OnExitExit() override { journal->push_back("component OnExitExit"); }
};

std::string Hook(const std::string& what) { return "<color=#FFFFFF> [State Machine Log] - " + what + " </color>"; }
std::string Green(const std::string& what) { return "<color=#00FF00>" + what + "</color>"; }
std::string Grey(const std::string& what) { return "<color=#7F7F7F>" + what + "</color>"; }
std::string White(const std::string& what) { return "<color=#FFFFFF>" + what + "</color>"; }

class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        AssetsLoader::SetAssetKeyForTests(Codes::Modules::Loader::AssetKey::MangaTransitionLoader,
                                          "Assets/_BuildSource/Transition/MangaTransitionLoader.prefab");
        // The achievement catalogue holds the test level's do-nothing achievement.
        auto item = std::make_shared<Codes::Modules::AchievementSystem::DataModel::AchievementInfoItem>();
        item->key = LTestLevelFlow::kDoNothingAchievement;
        engine::Resources::Register(kDoNothingItemPath, item);
        auto catalogue = std::make_shared<Codes::Modules::AchievementSystem::DataModel::AchievementAssetConfig>();
        catalogue->AchievementInfoPaths = {kDoNothingItemPath};
        engine::Resources::Register(Codes::Modules::AchievementSystem::DataModel::AchievementAssetConfig::kResourcePath,
                                    catalogue);
        // The page transition the start menu's scene takes when the level hands over to it.
        engine::Resources::Register(kTransitionPath, std::make_shared<Codes::Scriptables::MangaTransitionData>());
        sink = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.type == engine::LogType::Info) journal.push_back(line.text);
            if (line.type == engine::LogType::Error) errors.push_back(line.text);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        engine::Resources::Unregister(kDoNothingItemPath);
        engine::Resources::Unregister(Codes::Modules::AchievementSystem::DataModel::AchievementAssetConfig::kResourcePath);
        engine::Resources::Unregister(kTransitionPath);
        Reset();
    }
    static constexpr const char* kDoNothingItemPath = "Tests/LevelFlow/DoNothingAchievement";
    static constexpr const char* kTransitionPath = "MangaTransitions/DefaultMangaTransition";
    static void Reset() {
        auto& store = engine::SettingsStore::Current();
        store.DeleteAll();
        store.Save();
        LevelStatus::ResetForTests();
        AchievementStatus::ResetForTests();
        AssetsLoader::ResetForTests();
        GameManager::ResetForTests();
        LevelTransitionManager::ResetForTests();
        BaseStateMainFlow::pendingStateEvents().clear();
    }

    // The level table with the given rows (id, scene, next scene); the other tables empty.
    static void UseLevelTable(const std::vector<std::tuple<int, std::string, std::string>>& rows) {
        LevelTableForTests::UseLevelTable(rows);
    }

    // Loads the test level and fetches its parts (nothing has started yet).
    void LoadLevel() {
        engine::SceneManager::LoadSceneNow("LTestLevel");
        flow = engine::FindObjectOfType<LTestLevelFlow>();
        actor = engine::FindObjectOfType<LTestLevelActor>();
        goal = engine::FindObjectOfType<LTestLevelGoal>();
        ASSERT_TRUE(flow && actor && goal);
        title = &engine::GameObject::Create("Title").AddComponent<RecordingTitle>();
        title->journal = &journal;
        flow->levelTitleController = title.get();
        flow->RegisterStateCallback("Exit", Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnEnter, [this] {
            reachedExit = true;
            recordingAtExit = flow->IsRecordingTime();
            recordTimeAtExit = flow->GetRecordTime();
        });
    }
    // A listener queued now (it is wired on a later frame).
    RecordingStateEvent& QueueListener() {
        auto& listener = engine::GameObject::Create("Listener").AddComponent<RecordingStateEvent>();
        listener.journal = &journal;
        BaseStateMainFlow::AddThisToLevelFlow(&listener);
        return listener;
    }
    // Entry on the first frame, then "Introduction" (as the hand-over does), then one frame
    // in which the level leaves "Introduction" for "Interaction".
    void PlayToInteraction() {
        e.step(2);
        ASSERT_TRUE(flow->IsInState("Entry"));
        flow->TriggerState("Introduction");
        e.step(1);
        ASSERT_TRUE(flow->IsInState("Interaction"));
    }
    static void Play(const std::string& script) {
        engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(script, "level script"));
    }
    // The script's frame `n` frames from now.
    static std::string In(int n) { return std::to_string(engine::Time::frameCount() + n); }
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
    bool Unlocked() const {
        auto s = AchievementStatus::GetStatus(LTestLevelFlow::kDoNothingAchievement);
        return s && s->achieved;
    }

    Journal journal;
    Journal errors;
    engine::Log::SinkId sink = 0;
    // No container of the level or of its UI outlives the test (declared before the engine, it
    // ends after it).
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e;
    // Liveness references: the level's scene is replaced once it hands over.
    engine::Ref<LTestLevelFlow> flow;
    engine::Ref<LTestLevelActor> actor;
    engine::Ref<LTestLevelGoal> goal;
    engine::Ref<RecordingTitle> title;
    // Written by a callback registered after the flow's own "Exit"/OnEnter list.
    bool reachedExit = false;
    bool recordingAtExit = true;
    int recordTimeAtExit = -1;
};

const std::string kStatusMapKey = "LevelStatusMap";

}  // namespace

TEST_F(LevelFlowTest, PlayedFromEntryToExitWithEveryStateListInOrder) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}, {10000, "L000GameStart", "L000"}});
    LoadLevel();
    goal->goalX = 0.25f;

    e.step(1);  // start; the graph enters "Entry"; the goal is wired
    EXPECT_EQ(Take(), (Journal{"title ShowTheLevelGoal [started]", Hook("enter Entry"),
                               Grey(" SubscribeEventToFlow LTestLevelGoal")}));
    EXPECT_EQ(flow->initializeCount, 1);
    EXPECT_EQ(GameManager::Instance()->GetCurrentFlow(), flow.get());
    EXPECT_EQ(flow->GetMainController(), actor.get());
    EXPECT_EQ(engine::SettingsStore::Current().GetString(kStatusMapKey).find("\"isCleared\":false,\"isStarted\":true") !=
                  std::string::npos,
              true)
        << engine::SettingsStore::Current().GetString(kStatusMapKey);

    QueueListener();
    e.step(1);
    EXPECT_EQ(Take(), (Journal{Grey(" SubscribeEventToFlow RecordingStateEvent")}))
        << "wired after \"Entry\" was entered, so it missed that entry";

    flow->TriggerState("Introduction");
    EXPECT_EQ(Take(), (Journal{White("UpdateUICanvasRenderCameraCommand"), "component OnEntryExit", Hook("exit Entry"),
                               "component OnIntroductionEnter", Hook("enter Introduction")}));
    EXPECT_TRUE(flow->IsRecordingTime());
    EXPECT_EQ(flow->GetRecordTime(), 0);

    e.step(1);  // the graph moves on to "Interaction"
    EXPECT_EQ(Take(), (Journal{"title ExpandLevelGoalFrame [started]", White(" on command : ExpandLevelGoalFrame "),
                               "title ExpandLevelGoalFrame [started]", Green("pause menu first open in level entry"),
                               "component OnIntroductionExit", Hook("exit Introduction"),
                               "component OnInteractionEnter", Hook("enter Interaction")}));
    EXPECT_TRUE(flow->IsDetectingDoNothing());
    EXPECT_EQ(flow->GetRecordTime(), 16);

    // Walk right to the goal's edge (0.25 at 1 unit/s: 15 frames and more), then press interaction.
    Play(In(1) + " key d down\n" + In(25) + " key d up\n" + In(27) + " key space down\n" + In(28) + " key space up");
    e.step(26);
    EXPECT_TRUE(flow->IsInState("Interaction"));
    EXPECT_GT(actor->transform().position().x, 0.25f);
    EXPECT_EQ(flow->GetRecordTime(), 16 * 27);
    EXPECT_TRUE(Take().empty());
    e.step(1);  // the press: the goal sends "End"; the graph moves on to "Exit" in the same frame
    EXPECT_EQ(Take(), (Journal{"component OnInteractionExit", Hook("exit Interaction"),
                               "title ShrinkLevelGoalFrame [started, cleared]", "title MarkLevelGoalTitle [started, cleared]",
                               White(" on command : ShrinkFrame "),
                               "title ShrinkLevelGoalFrame [started, cleared]", "component OnEndEnter", Hook("enter End"),
                               "component OnEndExit", Hook("exit End"), Green("Exit level - pause menu command"),
                               Hook("enter Exit"),
                               // the page transition starts at once: the arriving start menu starts
                               // before it is parked, then the slide (the level's data has no offset)
                               White("[GameStartMenuManager] Hide Wish List"), White("[GameStartMenuManager] Hide Wish List"),
                               White("OffsetInRoot is too small, may cause some visual problems. Using default "
                                     "LeftToRight clip method.")}))
        << "the \"Exit\" interfaces are not wired";
    EXPECT_TRUE(reachedExit);
    EXPECT_FALSE(recordingAtExit);
    // Every frame from leaving "Entry" on; the frame of "Exit" stops before the flow's tick.
    EXPECT_EQ(recordTimeAtExit, 16 * 27);
    EXPECT_FALSE(Unlocked()) << "the player moved";
    EXPECT_NE(engine::SettingsStore::Current().GetString(kStatusMapKey).find("\"isCleared\":true,\"isStarted\":true"),
              std::string::npos);
    auto* transition = LevelTransitionManager::InstanceOrNull();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->lastCurrentSceneId, "LTestLevel");
    EXPECT_EQ(transition->lastNextSceneId, "L000GameStart");
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The page transition plays: the next scene comes in beside this one, the level's scene is
    // unloaded (its graph stops), and one frame after the transition the next scene's flow gets
    // "Introduction"; the level's flow and container are gone.
    ASSERT_TRUE(e.stepUntil([] { return !LevelTransitionManager::Instance()->IsTransiting(); }, 100));
    EXPECT_FALSE(flow);
    EXPECT_FALSE(Codes::Levels::LTestLevel::LTestLevelContainer::HasInstance());
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("L000GameStart").IsValid());
    const Journal rest = Take();
    EXPECT_NE(std::find(rest.begin(), rest.end(), Hook("exit Exit")), rest.end());
    EXPECT_NE(std::find(rest.begin(), rest.end(), Hook("enter Introduction")), rest.end());
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_NE(dynamic_cast<Codes::FlowMachine::LevelFlowBase*>(GameManager::Instance()->GetCurrentFlow()), nullptr)
        << "the start menu's flow took over";
}

TEST_F(LevelFlowTest, EndShutsTheGameInputsDown) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    auto& ui = engine::GameObject::Create("Menu").AddComponent<Codes::Modules::InputSystem::UIInput>();
    PlayToInteraction();
    struct MenuActor : Codes::Modules::InputSystem::Actor::Base::IInputMenuActor {
        void OnPerformMenu(bool) override {}
    } menu;
    ui.RegisterCommand(menu);
    Codes::Modules::InputSystem::GameInput* input = actor->GetInputController();
    ASSERT_NE(input->PlayerInputActions(), nullptr);
    flow->freezePhysicsInTransition = false;
    flow->TriggerState("End");
    EXPECT_EQ(input->PlayerInputActions(), nullptr) << "switched off and released";
    EXPECT_NE(ui.PlayerInputActions(), nullptr) << "UI inputs are left alone";
    EXPECT_FALSE(flow->IsDetectingDoNothing());
    EXPECT_FALSE(flow->IsWiringStateEvents());
    EXPECT_TRUE(BaseStateMainFlow::pendingStateEvents().empty());
}

TEST_F(LevelFlowTest, RecordTimeAddsWholeMillisecondsOfScaledTime) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    PlayToInteraction();
    const int start = flow->GetRecordTime();
    EXPECT_EQ(start, 16);
    e.step(60);
    EXPECT_EQ(flow->GetRecordTime(), start + 60 * 16) << "60 frames of 16.67 ms, the fractions lost";
    engine::Time::SetTimeScale(0.0f);
    e.step(10);
    EXPECT_EQ(flow->GetRecordTime(), start + 60 * 16) << "paused time is not play time";
    engine::Time::SetTimeScale(1.0f);
    flow->StopRecordTime();
    e.step(5);
    EXPECT_EQ(flow->GetRecordTime(), start + 60 * 16);
}

struct DoNothingCase {
    const char* name;
    const char* key;  // pressed for one frame during "Interaction"; null for none
    bool unlocked;
};

class LevelFlowDoNothingTest : public LevelFlowTest, public ::testing::WithParamInterface<DoNothingCase> {};

TEST_P(LevelFlowDoNothingTest, TheAchievementNeedsAPlayWithoutInput) {
    const DoNothingCase& c = GetParam();
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    goal->goalX = 100.0f;  // the actor never reaches it
    goal->reachAfterSeconds = 0.5f;
    PlayToInteraction();
    if (c.key) Play(In(2) + " key " + c.key + " down\n" + In(3) + " key " + c.key + " up");
    e.step(40);
    ASSERT_TRUE(reachedExit);
    EXPECT_EQ(Unlocked(), c.unlocked);
    const bool logged = std::find(journal.begin(), journal.end(), Green("Unlock level do nothing achievement ")) != journal.end();
    EXPECT_EQ(logged, c.unlocked);
    const std::string stored = engine::SettingsStore::Current().GetString("AchievementStatusMap");
    EXPECT_EQ(stored.find("\"achieved\":true") != std::string::npos, c.unlocked) << stored;
}

INSTANTIATE_TEST_SUITE_P(Inputs, LevelFlowDoNothingTest,
                         ::testing::Values(DoNothingCase{"NoInput", nullptr, true}, DoNothingCase{"OneMove", "d", false},
                                           DoNothingCase{"Interaction", "space", false},
                                           DoNothingCase{"PressUp", "w", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level whose last sticker is a deed, not one for doing nothing, or that has no sticker at all,
// gives an idle player nothing and says nothing of it.
class LevelFlowWithoutDoNothingSticker : public LevelFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelFlowWithoutDoNothingSticker, AnIdlePlayUnlocksNothing) {
    const bool noStickers = GetParam();
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    auto& items = flow->pauseMenuConfig->achievementInfoItems;
    ASSERT_EQ(items.size(), 1u);
    if (noStickers) {
        items.clear();
    } else {
        auto deed = std::make_shared<Codes::Modules::AchievementSystem::DataModel::AchievementInfoItem>(*items.back());
        deed->isDoNothingAchievement = false;
        items.back() = deed;
    }
    goal->goalX = 100.0f;
    goal->reachAfterSeconds = 0.5f;
    PlayToInteraction();
    e.step(40);
    ASSERT_TRUE(reachedExit);
    EXPECT_FALSE(Unlocked());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), Green("Unlock level do nothing achievement ")), 0);
}

INSTANTIATE_TEST_SUITE_P(Stickers, LevelFlowWithoutDoNothingSticker, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "NoStickers" : "LastIsADeed"); });

// A button held since before the introduction ended and released during play is no input.
TEST_F(LevelFlowTest, ReleasingAButtonHeldSinceTheIntroductionIsNoInput) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    goal->goalX = 100.0f;
    goal->reachAfterSeconds = 0.5f;
    Play(In(1) + " key space down\n" + In(8) + " key space up");
    PlayToInteraction();
    e.step(40);
    ASSERT_TRUE(reachedExit);
    EXPECT_TRUE(Unlocked());
}

// A flow that reaches "End" without ever leaving "Introduction" saw no input.
TEST_F(LevelFlowTest, EndWithoutPlayUnlocksTheDoNothingAchievement) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    e.step(2);
    ASSERT_TRUE(flow->IsInState("Entry"));
    flow->freezePhysicsInTransition = false;
    flow->TriggerState("End");
    EXPECT_EQ(flow->DoNothingDetector("GameInputDetectionDetector"), nullptr);
    e.step(3);
    EXPECT_TRUE(Unlocked());
}

TEST_F(LevelFlowTest, AQueuedComponentDestroyedMeanwhileIsSkipped) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    // A component of an earlier scene queues itself and is gone before the level's flow starts.
    RecordingStateEvent& stale = QueueListener();
    engine::Destroy(stale.gameObject());
    e.step(1);
    ASSERT_EQ(BaseStateMainFlow::pendingStateEvents().size(), 1u);
    EXPECT_FALSE(BaseStateMainFlow::pendingStateEvents().front());

    LoadLevel();
    Take();
    e.step(1);
    EXPECT_EQ(Take(), (Journal{"title ShowTheLevelGoal [started]", Hook("enter Entry"),
                               Grey(" SubscribeEventToFlow LTestLevelGoal")}))
        << "the dead entry is dropped and the live one wired in the same frame";
    EXPECT_TRUE(BaseStateMainFlow::pendingStateEvents().empty());
}

TEST_F(LevelFlowTest, ComponentsAreWiredOnePerFrameUntilEnd) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    e.step(1);
    for (int i = 0; i < 3; ++i) QueueListener();
    Take();
    for (int i = 0; i < 3; ++i) {
        e.step(1);
        EXPECT_EQ(Take(), (Journal{Grey(" SubscribeEventToFlow RecordingStateEvent")})) << "frame " << i;
    }
    flow->TriggerState("End");
    QueueListener();  // after "End": not wired by this flow
    Take();
    e.step(3);
    for (const std::string& line : Take()) EXPECT_EQ(line.find("SubscribeEventToFlow"), std::string::npos) << line;
}

TEST_F(LevelFlowTest, AMissingRowIsLoggedWithTheObjectAndTheIdAndTheLevelStaysInExit) {
    UseLevelTable({{10000, "L000GameStart", "L000"}});
    LoadLevel();
    e.step(1);
    const std::string message =
        "LTestLevelFlow : levelDataTableId is not exist! Please check the levelDataTableId 19001";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
    flow->TriggerState("Introduction");
    e.step(1);
    flow->TriggerState("End");
    e.step(5);
    EXPECT_TRUE(flow->IsInState("Exit"));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find(message), std::string::npos) << errors[1];
    auto* transition = LevelTransitionManager::InstanceOrNull();
    EXPECT_TRUE(!transition || transition->lastNextSceneId.empty()) << "no hand-over";
}

// When the flow starts, the title shows the row's title term with the flow's font term and the
// page text the row's page.
TEST_F(LevelFlowTest, TheStartShowsTheLevelTitleAndPage) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    ASSERT_TRUE(flow->titleText && flow->pageText);
    flow->levelTitleFontTerm = "Font/LevelTitle_Test";
    EXPECT_EQ(flow->pageText->text(), "");
    e.step(1);
    EXPECT_EQ(flow->titleText->GetMainTerm(), "LevelTitle/LTestLevel");
    EXPECT_EQ(flow->titleText->GetSecondaryTerm(), "Font/LevelTitle_Test");
    auto* titleMesh = flow->titleText->TextMeshPro();
    ASSERT_NE(titleMesh, nullptr);
    EXPECT_EQ(titleMesh->text(), "LevelTitle/LTestLevel") << "a term without a text shows itself";
    EXPECT_EQ(flow->pageText->text(), "7");
}

TEST_F(LevelFlowTest, WithoutTransitionDataTheHandOverIsRefused) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    flow->mangaTransitionData.reset();
    e.step(1);
    flow->TransitToLevel();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LTestLevelFlow : transitionConfigData is null"), std::string::npos) << errors[0];
    auto* transition = LevelTransitionManager::InstanceOrNull();
    EXPECT_TRUE(!transition || transition->lastNextSceneId.empty());
}

// The end query cannot open yet: "Exit" says so and goes on to the next level instead of
// staying in "Exit" for ever.
TEST_F(LevelFlowTest, WithAnEndQueryExitWarnsAndStillLeaves) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    flow->levelQueryDataGraph = std::make_shared<Codes::Modules::QuerySystem::QueryDataGraph>();
    PlayToInteraction();
    engine::LogCapture log;
    flow->TriggerState("End");
    e.step(2);  // "Exit" follows on the next update
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "LTestLevelFlow : the end query cannot be opened yet (no query service); going on to the "
                             "next level"));
    auto* transition = LevelTransitionManager::InstanceOrNull();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->lastCurrentSceneId, "LTestLevel");
    EXPECT_EQ(transition->lastNextSceneId, "L000GameStart");
}

// With the persistent UI's query service loaded, "Exit" hands the end query to it and does not
// leave by itself: the query's own transition moves the level on.
TEST_F(LevelFlowTest, WithAnEndQueryAndAQueryServiceExitRunsTheQuery) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    auto graph = std::make_shared<Codes::Modules::QuerySystem::QueryDataGraph>();
    auto& entry = graph->AddNode<Codes::Modules::QuerySystem::Nodes::EntryQueryNode>();
    auto& transit =
        graph->AddNode<Codes::Modules::QuerySystem::Gameplay::Data::ActionDataNode::TransitLevelActionDataNode>();
    entry.GetOutputPort("Output")->Connect(*transit.GetInputPort("Input"));
    flow->levelQueryDataGraph = graph;
    auto& ui = engine::GameObject::Create("UISystem");
    engine::DontDestroyOnLoad(ui);
    auto& panel = engine::GameObject::Create("QueryPanel", &ui.transform())
                      .AddComponent<Codes::Modules::QuerySystem::QueryPanelController>();
    auto& service = ui.AddComponent<Codes::Modules::QuerySystem::Gameplay::QueryService>();
    service.queryController = &panel;
    PlayToInteraction();
    engine::LogCapture log;
    flow->TriggerState("End");
    e.step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Starting Query!"));
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "the end query cannot be opened yet"));
    EXPECT_EQ(service.queryDataGraph(), graph);
    auto* transition = LevelTransitionManager::InstanceOrNull();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->lastNextSceneId, "L000GameStart");
    if (Codes::Modules::UISystem::UISystemContainer::HasInstance())
        Codes::Modules::UISystem::UISystemContainer::Instance()->Clear();
}

// A query service busy with another query refuses the level's: the level goes on by itself
// instead of staying in "Exit".
TEST_F(LevelFlowTest, WithAnEndQueryRefusedByABusyQueryServiceExitStillLeaves) {
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    LoadLevel();
    flow->levelQueryDataGraph = std::make_shared<Codes::Modules::QuerySystem::QueryDataGraph>();
    auto& ui = engine::GameObject::Create("UISystem");
    engine::DontDestroyOnLoad(ui);
    auto& panel = engine::GameObject::Create("QueryPanel", &ui.transform())
                      .AddComponent<Codes::Modules::QuerySystem::QueryPanelController>();
    auto& service = ui.AddComponent<Codes::Modules::QuerySystem::Gameplay::QueryService>();
    service.queryController = &panel;
    // A query that waits for its answer keeps the service busy.
    auto dir = std::filesystem::temp_directory_path() / "level-flow-busy-query";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Busy.json") << R"({"name": "Busy", "nodes": [
        {"id": "e", "type": "EntryQueryNode"},
        {"id": "o", "type": "BranchOptionDataNode", "data": {"entries": [{"text": "A"}, {"text": "B"}]},
         "dynamicOutputs": [{"name": "A", "type": "QueryFlow"}, {"name": "B", "type": "QueryFlow"}]}],
      "connections": [{"from": {"node": "e", "port": "Output"}, "to": {"node": "o", "port": "Input"}}]})";
    auto busy = Codes::Modules::QuerySystem::QueryDataGraph::LoadFile<Codes::Modules::QuerySystem::QueryDataGraph>(
        dir / "Busy.json");
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(busy);
    ASSERT_TRUE(service.Load(busy));
    ASSERT_TRUE(service.isRunning());
    PlayToInteraction();
    engine::LogCapture log;
    flow->TriggerState("End");
    e.step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "LTestLevelFlow : the end query was refused by the query service; going on to the next "
                             "level"));
    auto* transition = LevelTransitionManager::InstanceOrNull();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->lastNextSceneId, "L000GameStart");
    if (Codes::Modules::UISystem::UISystemContainer::HasInstance())
        Codes::Modules::UISystem::UISystemContainer::Instance()->Clear();
}

namespace {
// A model that counts how many of it exist.
struct TrackedModel : MorvLib::MVCContainer::AbstractModel {
    static inline int live = 0;
    TrackedModel() { ++live; }
    ~TrackedModel() override { --live; }
    void OnInit() override {}
};
}  // namespace

// Every visit gets a new container; the one of the level left is freed with its models, so a
// hundred visits leave nothing behind.
TEST_F(LevelFlowTest, AHundredVisitsOfALevelKeepNoOldContainer) {
    using Codes::Levels::LTestLevel::LTestLevelContainer;
    UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    engine::SceneRegistry::Register("Elsewhere", [](engine::Scene) { engine::GameObject::Create("Nothing"); });
    TrackedModel::live = 0;
    for (int visit = 0; visit < 100; ++visit) {
        engine::SceneManager::LoadSceneNow("LTestLevel");
        e.step(2);  // the flow starts and enters "Entry": its commands run in the level's container
        ASSERT_TRUE(LTestLevelContainer::HasInstance());
        LTestLevelContainer::Container()->AttachModel<TrackedModel>(std::make_shared<TrackedModel>());
        ASSERT_EQ(TrackedModel::live, 1) << "visit " << visit;
        engine::SceneManager::LoadSceneNow("Elsewhere");
        ASSERT_FALSE(LTestLevelContainer::HasInstance()) << "visit " << visit;
        ASSERT_EQ(TrackedModel::live, 0) << "visit " << visit << ": the container left behind";
    }
}
