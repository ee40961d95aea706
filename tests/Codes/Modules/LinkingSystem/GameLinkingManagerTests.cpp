/*
 * Covers the linking manager's three jobs: unlock flags kept as JSON in the store, path checks
 * between levels, and running the scene's effect entries. Awake loads the box of level connections
 * from the resources, either an object registered by a test or a JSON file under an added root. A
 * path query then combines that box with the cleared levels in LevelStatus. When the box is
 * missing or unusable there are no links, and the query answers true.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/LinkingSystem/Canvas/GameLinkGraphOwner.h"
#include "MorvLib/Core/Game.h"
#include "LinkingFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/TestPaths.h"

namespace linking_test {
namespace {

using Codes::Modules::LinkingSystem::LinkConnection;
using Codes::Modules::LinkingSystem::LinkConnectionBox;
namespace Canvas = Codes::Modules::LinkingSystem::Canvas;

class GameLinkingManagerTest : public LinkingFixture {
protected:
    // Must be called before Awake, which looks the box up under this name.
    static void RegisterBox(std::vector<LinkConnection> connections) {
        auto box = std::make_shared<LinkConnectionBox>();
        box->SetLinkConnections(std::move(connections));
        engine::Resources::Register("LinkConnectBox", box);
    }
    // Awake is not called for this manager by the fixture, so the flag tests run without any box.
    GameLinkingManager manager;
};

TEST_F(GameLinkingManagerTest, FirstQueryOnAFreshStoreStoresNull) {
    // The query loads the flags. With no key in the store it writes "null", while the map in
    // memory becomes present but empty.
    EXPECT_FALSE(manager.AreLinksUnlocked({"L003"}));
    EXPECT_EQ(Stored("GameUnlockLinkFlagStatus"), "null");
    ASSERT_TRUE(manager.linkFlags().has_value());
    EXPECT_TRUE(manager.linkFlags()->empty());
}

TEST_F(GameLinkingManagerTest, UnlockedNamesAnswerOnlyWhenEveryNameIsTrue) {
    manager.UnlockLinkFlag("L003");
    EXPECT_EQ(Stored("GameUnlockLinkFlagStatus"), R"({"L003":true})");
    EXPECT_TRUE(manager.AreLinksUnlocked({"L003"}));
    EXPECT_FALSE(manager.AreLinksUnlocked({"L003", "L999"}));
    // An empty list of names answers false, although no name in it is locked.
    EXPECT_FALSE(manager.AreLinksUnlocked({}));
    EXPECT_FALSE(manager.AreLinksUnlocked({"l003"}));  // names compare exactly
    manager.UnlockLinkFlag("L001");
    // Flags are written in the order they were unlocked, not sorted by name.
    EXPECT_EQ(Stored("GameUnlockLinkFlagStatus"), R"({"L003":true,"L001":true})");
    // The count stays at two, so asking for the unknown names L999 and l003 added no entries.
    EXPECT_EQ(manager.GetLinkFlagCount(), 2);
}

TEST_F(GameLinkingManagerTest, UnlockLeavesAnExistingFalseAndStillWrites) {
    // The spaces make the write visible: the value stays false, but the text comes back without
    // them. Unlocking adds a missing name and never turns a stored false into true.
    Store().SetString("GameUnlockLinkFlagStatus", R"({ "L002" : false })");
    manager.UnlockLinkFlag("L002");
    EXPECT_EQ(Stored("GameUnlockLinkFlagStatus"), R"({"L002":false})");  // rewritten compact
    EXPECT_FALSE(manager.AreLinksUnlocked({"L002"}));
}

TEST_F(GameLinkingManagerTest, SavingFlagsNeverLoadedStoresNull) {
    Store().SetString("GameUnlockLinkFlagStatus", R"({"L002":true})");
    // Saving writes the map as it is in memory. Nothing has loaded it yet, so "null" replaces the
    // stored flags; a query or an unlock must come first if they are to be kept.
    manager.SaveLinkFlags();
    EXPECT_EQ(Stored("GameUnlockLinkFlagStatus"), "null");
}

TEST_F(GameLinkingManagerTest, LinkPathIsClearedUnlessTheBoxLinksThePairAndOneIsNotCleared) {
    struct Case {
        int from, to;
        std::vector<int> cleared;
        bool expected;
    };
    // The box leads from 10001 to 10003 and 10005. A pair the box doesn't link answers true at
    // once; a linked pair needs both of its levels cleared.
    const std::vector<Case> cases = {
        {10002, 10003, {}, true},                // no connection from 10002
        {10001, 10004, {}, true},                // 10001 does not lead to 10004
        {10001, 10003, {}, false},               // linked, neither cleared
        {10001, 10003, {10001}, false},          // only the start cleared
        {10001, 10003, {10003}, false},          // only the end cleared
        {10001, 10003, {10001, 10003}, true},    // both cleared
        {10001, 10005, {10001, 10005}, true},    // the second end
    };
    for (const Case& c : cases) {
        // Without the reset, cleared levels would pile up: 10001 from the fourth row and 10003
        // from the fifth would together turn the fifth answer from false to true.
        Reset();
        RegisterBox({{10001, {10003, 10005}}, {10010, {10011}}});
        GameLinkingManager fresh;
        fresh.Awake();
        for (int id : c.cleared) LevelStatus::MarkLevelCleared(id);
        EXPECT_EQ(fresh.IsLinkPathCleared(c.from, c.to), c.expected) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(GameLinkingManagerTest, AMissingBoxIsAnErrorAndStartUpGoesOnWithNoLinks) {
    // Closing the game here and at the end keeps the registered manager to this test alone.
    MorvLib::Core::Game::Close();
    EXPECT_NO_THROW(MorvLib::Core::Game::AddSingleton<GameLinkingManager>());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "\"LinkConnectBox\" is missing"));
    auto* registered = MorvLib::Core::Game::Get<GameLinkingManager>();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(GameLinkingManager::Instance(), registered);
    EXPECT_EQ(registered->linkConnectionBox(), nullptr);
    // No level is cleared, so the true answer comes solely from there being no links.
    EXPECT_TRUE(registered->IsLinkPathCleared(10001, 10003));
    MorvLib::Core::Game::Close();
}

TEST_F(GameLinkingManagerTest, ADuplicateStartIndexIsAnErrorNamingItAndLeavesNoLinks) {
    // The first and third connections share the start 10001. That empties the whole lookup, so
    // even the valid pair 10002 to 10004 counts as not linked and answers true below.
    RegisterBox({{10001, {10003}}, {10002, {10004}}, {10001, {10005}}});
    EXPECT_NO_THROW(manager.Awake());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "\"LinkConnectBox\" cannot be used"));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "two connections have the startIndex 10001"));
    ASSERT_NE(manager.linkConnectionBox(), nullptr);
    EXPECT_TRUE(manager.linkConnectionBox()->connections.empty());
    EXPECT_TRUE(manager.IsLinkPathCleared(10002, 10004));
}

TEST_F(GameLinkingManagerTest, BoxesAreReadFromTheirJsonFile) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("moments-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const char* text) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before anything loads it.
        std::ofstream(dir / (std::string(name) + ".json")) << text;
    };
    write("LinkConnectBox", R"({"linkConnections":[{"startIndex":10001,"endIndex":[10003,10006]},{"startIndex":10002}]})");
    write("BrokenBox", R"({"linkConnections":[{"startIndex":10001},null]})");
    write("TypoBox", R"({"linkConnections":[{"startIndex":10001,"endIndexes":[10003]}],"comment":"x"})");
    // The root must be added before Awake, which finds the box by its file name without the
    // extension.
    engine::Resources::AddFileRoot(dir);

    manager.Awake();
    ASSERT_NE(manager.linkConnectionBox(), nullptr);
    const auto& connections = manager.linkConnectionBox()->connections;
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections.at(10001).endIndex, (std::vector<int>{10003, 10006}));
    // A connection without endIndex is accepted and simply leads nowhere.
    EXPECT_TRUE(connections.at(10002).endIndex.empty());
    // False here means that the second end from the file was taken in: the pair is linked and
    // neither level is cleared.
    EXPECT_FALSE(manager.IsLinkPathCleared(10001, 10006));

    // One null element rejects the whole box, including its valid first connection. The index in
    // the message counts from 0.
    EXPECT_EQ(engine::Resources::Load<LinkConnectionBox>("BrokenBox"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "linkConnections[1] must be an object"));

    // Unknown members (a typo of "endIndex") are ignored, each with a warning naming it.
    auto typo = engine::Resources::Load<LinkConnectionBox>("TypoBox");
    ASSERT_NE(typo, nullptr);
    ASSERT_EQ(typo->linkConnections().size(), 1u);
    EXPECT_EQ(typo->linkConnections()[0].startIndex, 10001);
    EXPECT_TRUE(typo->linkConnections()[0].endIndex.empty());
    EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                               "LinkConnectionBox: linkConnections[0] has the unknown member \"endIndexes\"; it is ignored"));
    EXPECT_TRUE(log().Contains(engine::LogType::Warning, "LinkConnectionBox: the box has the unknown member \"comment\""));
    std::filesystem::remove_all(dir);
}

TEST_F(GameLinkingManagerTest, TheShippedBoxLoadsCleanly) {
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    manager.Awake();
    EXPECT_NE(manager.linkConnectionBox(), nullptr);
    // A non-null box isn't enough, because a duplicate start index also leaves one in place. The
    // error count rules that out.
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(GameLinkingManagerTest, SceneEffectEntriesRunOnTheActiveOwner) {
    engine::HeadlessEngine e;
    GameLinkingManager::RunSceneEffectEntries();  // no owner: nothing happens
    EXPECT_FALSE(HasKey("GameLinkStatusMap"));

    auto& go = engine::GameObject::Create("Links");
    auto& owner = go.AddComponent<Canvas::GameLinkGraphOwner>();
    auto& graph = owner.CreateGraph();
    graph.SetName("Scene Links");
    auto& entry = graph.AddNode<GameLinkEffectEntry>("Effect");
    auto& effect = graph.AddNode<Canvas::OnGameLinkEffected>("Effect 9");
    effect.GameLinkId = 9;
    graph.Connect(entry, effect)->SetCondition(
        std::make_unique<engine::FunctionCondition>([](engine::Component*, engine::Blackboard*) { return true; }));
    e.step();  // the owner starts its graph, which runs the effect once
    ASSERT_TRUE(owner.isRunning());
    EXPECT_EQ(Stored("GameLinkStatusMap"),
              R"({"9":{"id":9,"prerequisiteMet":false,"hasEffected":true,"lastEffected":"2026-12-30T14:05:09+08:00"}})");

    // hasEffected is already true, so only the date can show a second run: two seconds move it
    // from 14:05:09 to 14:05:11.
    clock().AdvanceMilliseconds(2000);
    GameLinkingManager::RunSceneEffectEntries();
    EXPECT_EQ(Stored("GameLinkStatusMap"),
              R"({"9":{"id":9,"prerequisiteMet":false,"hasEffected":true,"lastEffected":"2026-12-30T14:05:11+08:00"}})");
}

}  // namespace
}  // namespace linking_test
