/*
 * Tests how AssetsLoader turns fetched tables and resource files into what the game reads: level
 * rows, the asset key map, start-up objects, character configurations and cached assets. The
 * fixture writes a good set of files, a test replaces or removes the ones it is about, and the
 * initialisation then reads them. DataTableLoader has to run before AssetsLoader, which builds its
 * tables from the fetched data. The loader's state is static, so a test that goes through several
 * cases resets it, together with the resource roots, before each one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Codes/Scriptables/MangaTransitionData.h"
#include "LoaderFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/StandInPrefabs.h"

namespace loader_test {
namespace {

using Codes::GameInit;
using Codes::Modules::Loader::AssetKey;
using Codes::Scriptables::MangaTransitionData;
using Codes::Scriptables::SpineCharacterConfigList;

// The two entries differ in action, clip and speed, so a lookup that returned the wrong one would
// show. "Default" is the key that GetDefaultSpineCharacterConfig looks for.
constexpr const char* kTwoConfigs =
    R"([{"configKey": "Default", "characterClipData": [{"actionType": 0, "clipName": "walk", "baseSpeed": 1.0}]},
        {"configKey": "Adam", "characterClipData": [{"actionType": 1, "clipName": "idle", "baseSpeed": 0.5}]}])";

class AssetsLoaderTest : public LoaderFixture {
protected:
    // The files are only written here and are read when the initialisation runs, so a test can
    // still overwrite or delete one in its body.
    void SetUp() override {
        LoaderFixture::SetUp();
        WriteSixTables({10000, 11000, 10001});
        WriteResource("SpineCharacterConfigs", kTwoConfigs);
        WriteResource("ProjectConfig", "{}");
    }
    void TearDown() override {
        prefabs_.Restore();
        LoaderFixture::TearDown();
    }
    // Fetches the tables and runs the assets loader.
    Codes::Modules::Loader::LoadResult Init() {
        // An EXPECT, because a gtest ASSERT cannot stand in a function that returns a value. After
        // a failed fetch the build is therefore still tried.
        EXPECT_TRUE(DataTableLoader::InitSync().ok());
        return AssetsLoader::InitSync();
    }
    // A stand-in template; a game's template of that name comes back at the tear-down.
    void AddPrefab(const std::string& name) {
        prefabs_.Register(name, [](engine::GameObject& root) { root.transform().SetPosition({3, 4, 0}); });
    }
    // Stands away from the origin on purpose: a child that kept its local position instead of its
    // world position would end up somewhere else.
    GameInit& CreateGameInit() {
        auto& go = engine::GameObject::Create("GameInit");
        go.transform().SetPosition({1, 1, 0});
        return go.AddComponent<GameInit>();
    }

    // Declared before prefabs_, so it is built first and destroyed last. The awaiting tests step
    // it until their tasks are done.
    engine::HeadlessEngine engine_;
    testsupport::StandInPrefabs prefabs_;
};

TEST_F(AssetsLoaderTest, BuildsTheTablesAndAnswersLevelRows) {
    EXPECT_EQ(AssetsLoader::GetLevelConfig(10001), nullptr) << "null before the initialisation";
    // Started before Init so that the lines logged by the initialisation fall into it.
    engine::LogCapture log;
    ASSERT_TRUE(Init().ok());
    EXPECT_TRUE(AssetsLoader::IsInitialized);
    ASSERT_NE(AssetsLoader::ConfigTables, nullptr);
    EXPECT_EQ(AssetsLoader::GetLevelConfig(10001)->SceneId, "L001");
    // The set-up writes the levels 10000, 11000 and 10001, so 10002 has no row, and a missing row
    // is a null and not an error.
    EXPECT_EQ(AssetsLoader::GetLevelConfig(10002), nullptr);
    EXPECT_EQ(AssetsLoader::ConfigTables->TbLevelConfig().DataList().size(), 3u);
    // an empty project configuration: no error, and an empty key map
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_TRUE(AssetsLoader::AssetKeyMap().empty());
    EXPECT_TRUE(log.Contains("<color=#00FF00>Resources Initialized - 0! 12/30/2026 07:05:09</color>"));
    // the character configurations, with the count of configurations (two)
    EXPECT_TRUE(log.Contains("<color=#7F7F7F>SpineCharacterConfigLib Initialized - 2! 12/30/2026 07:05:09</color>"));
}

// The project configuration may be absent: the step succeeds with one error and an empty key map.
// A missing SpineCharacterConfigs, in contrast, fails the step.
TEST_F(AssetsLoaderTest, AMissingProjectConfigIsAnErrorAndTheRestRuns) {
    fs::remove(dir() / "Resources" / "ProjectConfig.json");
    engine::LogCapture log;
    ASSERT_TRUE(Init().ok());
    EXPECT_TRUE(AssetsLoader::IsInitialized);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "AssetsLoader: the resource \"ProjectConfig\" is missing or is not a project configuration"));
    EXPECT_TRUE(AssetsLoader::AssetKeyMap().empty());
    EXPECT_NE(AssetsLoader::GetDefaultSpineCharacterConfig(), nullptr) << "the character configurations still load";
}

// The first build has read the fetched tables to their end. The second InitSync runs without a new
// fetch, so it already fails at the first table it names, level_tblevelconfig.
TEST_F(AssetsLoaderTest, ReadersAreNotRewoundSoASecondBuildFails) {
    ASSERT_TRUE(Init().ok());
    // Kept to compare the pointer afterwards: the tables of the first build must still be the very
    // same object.
    auto first = AssetsLoader::ConfigTables;
    auto again = AssetsLoader::InitSync();
    ASSERT_FALSE(again.ok());
    EXPECT_NE(again.error.find("table \"level_tblevelconfig\""), std::string::npos);
    EXPECT_EQ(AssetsLoader::ConfigTables, first) << "a failed build publishes nothing";
}

TEST_F(AssetsLoaderTest, ATruncatedTableFailsTheStepNamingItAndTheOffset) {
    // Two bytes in all: the first is read, and the number starting at the second needs 2 bytes
    // where 1 is left. That gives the offset 1 in the message.
    WriteTable("spine_tbspinecharacter", {0x01, 0x80});
    auto result = Init();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error,
              "AssetsLoader: cannot build the configuration tables: table \"spine_tbspinecharacter\": read past the "
              "end (int): needs 2 bytes, 1 remain at byte offset 1");
    EXPECT_FALSE(AssetsLoader::IsInitialized);
    // The level table itself was good, yet no row can be reached, because tables are published
    // only when the whole build succeeds.
    EXPECT_EQ(AssetsLoader::GetLevelConfig(10001), nullptr);
}

TEST_F(AssetsLoaderTest, ProjectConfigCreatesStartupObjectsAndFillsTheKeyMap) {
    AddPrefab("UISystemRoot");
    AddPrefab("Assets/_BuildSource/Lighting/GameLevelLighting.prefab");
    // Four entries with three different keys: UISystemPrefab stands both in onInitializeAssets and
    // in addressableAssets. Hence one error and a key map of three.
    WriteResource("ProjectConfig", R"({
        "onInitializeAssets": [{"assetKey": "UISystemPrefab", "assetType": "BuiltInResources", "resourcePath": "UISystemRoot"}],
        "onInitializeAddressable": [{"assetKey": "GameLevelLighting", "resourcePath": "Assets/_BuildSource/Lighting/GameLevelLighting.prefab"}],
        "addressableAssets": [{"assetKey": "UISystemPrefab", "resourcePath": "Assets/_BuildSource/UI/UISystem.prefab"},
                              {"assetKey": "MangaTransitionLoader", "resourcePath": "Assets/_BuildSource/Transition/Loader.prefab"}],
        "resourcePrefabAssets": []})");
    // Has to exist before Init runs, because the start-up objects become its children.
    GameInit& init = CreateGameInit();
    engine::LogCapture log;
    ASSERT_TRUE(Init().ok());

    // the same key in two lists: one error, the later path kept
    auto errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "<color=#ff0015> Already has a Asset Key named [UISystemPrefab] exist in collection. Please check the "
              "project configs. </color>");
    const auto& keys = AssetsLoader::AssetKeyMap();
    ASSERT_EQ(keys.size(), 3u);
    // The map holds the later path, while the start-up instance checked below is made from
    // "UISystemRoot", the path in its own entry.
    EXPECT_EQ(keys.at(AssetKey::UISystemPrefab), "Assets/_BuildSource/UI/UISystem.prefab");
    EXPECT_EQ(keys.at(AssetKey::GameLevelLighting), "Assets/_BuildSource/Lighting/GameLevelLighting.prefab");
    EXPECT_TRUE(log.Contains("<color=#00FF00>Resources Initialized - 3! 12/30/2026 07:05:09</color>"));

    // the built-in instance is named by its key; the addressable one is an instance of the asset
    // "GameLevelLighting", not of its address
    const auto& children = init.transform().children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->gameObject().name(), "[UISystemPrefab]");
    EXPECT_EQ(children[1]->gameObject().name(), "GameLevelLighting(Clone)");
    EXPECT_TRUE(children[1]->gameObject().activeSelf());
    // The parent stands at (1, 1, 0). Had the template's (3, 4, 0) been kept as the local
    // position, the world position would be (4, 5, 0).
    EXPECT_EQ(children[1]->position(), engine::Vector3(3, 4, 0)) << "world position kept";
}

TEST_F(AssetsLoaderTest, MissingStartupResourceFailsTheStep) {
    // Nothing is registered or written under "Nope". A start-up object that cannot be made fails
    // the whole step, unlike a missing ProjectConfig.
    WriteResource("ProjectConfig", R"({"onInitializeAssets": [{"assetKey": "AchievementSystem", "resourcePath": "Nope"}]})");
    auto result = Init();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error,
              "AssetsLoader: the start-up resource \"Nope\" (AchievementSystem) of \"ProjectConfig\" is missing");
    EXPECT_FALSE(AssetsLoader::IsInitialized);
}

TEST_F(AssetsLoaderTest, CharacterConfigurationsByKey) {
    ASSERT_TRUE(Init().ok());
    EXPECT_EQ(AssetsLoader::GetDefaultSpineCharacterConfig()->characterClipData.at(0).clipName, "walk");
    auto adam = AssetsLoader::GetSpineCharacterConfig("Adam");
    ASSERT_NE(adam, nullptr);
    EXPECT_EQ(adam->characterClipData.at(0).actionType, Codes::Scriptables::EActionType::Idle);
    EXPECT_FLOAT_EQ(adam->characterClipData.at(0).baseSpeed, 0.5f);
    // Configuration keys are matched with their letter case, unlike the cache addresses below.
    EXPECT_EQ(AssetsLoader::GetSpineCharacterConfig("adam"), nullptr);
    // the parsed list is cached under the key's lower-cased name, in any letter case
    auto list = AssetsLoader::LoadAssetSync<SpineCharacterConfigList>("ADAMSpineConfigLib");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2u);
}

// Separates two kinds of trouble. A list that is missing, malformed, has a key twice or has an
// entry without a key fails the step; a null or blank text, or a list without "Default", logs one
// error and lets the step succeed.
TEST_F(AssetsLoaderTest, CharacterConfigurationProblems) {
    struct Case {
        const char* text;  // null: no resource at all
        // Chooses where the message is looked for: in the error of the result when true, in the
        // log of a successful step when false.
        bool initFails;
        const char* message;  // the failure, or the error line
    };
    const Case cases[] = {
        {nullptr, true, "AssetsLoader: the resource \"SpineCharacterConfigs\" is missing"},
        {"[{\"configKey\": \"Default\"", true, "is not valid JSON"},
        {R"([{"configKey": "A"}, {"configKey": "A"}])", true, "has two entries with configKey \"A\""},
        {R"([{"characterClipData": []}])", true, "entry 0: a character configuration has no \"configKey\""},
        {"null", false, "Can't load SpineCharacterConfigLib! Please check the file in Resources/SpineCharacterConfigLib"},
        {"  ", false, "Can't load SpineCharacterConfigLib! Please check the file in Resources/SpineCharacterConfigLib"},
        {R"([{"configKey": "Adam"}])", false, "SpineCharacterConfigs.json has no entry with configKey \"Default\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        // Each case starts from nothing. Clearing the resources also drops the file root, so it is
        // added again before the files are read.
        AssetsLoader::ResetForTests();
        engine::Resources::Clear();
        engine::Resources::AddFileRoot(dir() / "Resources");
        // The set-up or the case before has left a file here, and the case with a null text needs
        // it gone.
        fs::remove(dir() / "Resources" / "SpineCharacterConfigs.json");
        if (c.text) WriteResource("SpineCharacterConfigs", c.text);
        engine::LogCapture log;
        auto result = Init();
        if (c.initFails) {
            ASSERT_FALSE(result.ok());
            EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
            EXPECT_FALSE(AssetsLoader::IsInitialized);
        } else {
            ASSERT_TRUE(result.ok()) << result.error;
            EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.message));
        }
        // never retried: every later lookup is null, and nothing more is logged
        log.Clear();
        // A good file is in place now, so a lookup that read the list again would find "Default".
        // The null shows that the outcome of the first attempt stands.
        WriteResource("SpineCharacterConfigs", kTwoConfigs);
        EXPECT_EQ(AssetsLoader::GetSpineCharacterConfig("Default"), nullptr);
        EXPECT_EQ(log.Lines().size(), 0u);
    }
}

// Members the reader does not know (typos, fields of another version) are ignored, each with a
// warning naming the configuration and the member; the entry loads.
TEST_F(AssetsLoaderTest, UnknownCharacterConfigurationMembersAreWarnedAbout) {
    AssetsLoader::ResetForTests();
    engine::Resources::Clear();
    engine::Resources::AddFileRoot(dir() / "Resources");
    WriteResource("SpineCharacterConfigs",
                  R"([{"configKey": "Default", "speed": 2, "characterClipData": [{"actionType": 0, "clipName": "walk", "basespeed": 3}]}])");
    engine::LogCapture log;
    ASSERT_TRUE(Init().ok());
    auto config = AssetsLoader::GetDefaultSpineCharacterConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->characterClipData.at(0).clipName, "walk");
    // One for "speed" on the entry and one for "basespeed" on the clip. The latter differs from
    // baseSpeed only in a letter's case, so member names are matched exactly.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "SpineCharacterConfigs: \"Default\" has the unknown member \"speed\"; it is ignored"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "SpineCharacterConfigs: \"Default\" \"characterClipData\"[0] has the unknown member \"basespeed\""));
}

// A number out of its field's range is not taken as some other value (4294967296 as 0, 1e300
// as infinity): that entry is left out with an error naming the file and the field, the others
// load.
TEST_F(AssetsLoaderTest, AnEntryWithANumberOutOfRangeIsLeftOut) {
    // The clip is put second in Adam's list, after a good one, which is why the messages speak of
    // "characterClipData"[1].
    struct Case {
        const char* clip;
        const char* field;
    };
    // The largest values would wrap if they were narrowed: 18446744073709551615 is 2^64 - 1, whose
    // low 32 bits read as a signed number are -1. The messages must show the number as it was
    // written.
    const Case cases[] = {
        {R"({"actionType": 4294967296})", "\"characterClipData\"[1].actionType 4294967296 is not an action type (0 to 3)"},
        {R"({"actionType": -1})", "\"characterClipData\"[1].actionType -1 is not an action type (0 to 3)"},
        {R"({"actionType": 4})", "\"characterClipData\"[1].actionType 4 is not an action type (0 to 3)"},
        {R"({"actionType": 18446744073709551615})", "actionType 18446744073709551615 is not an action type"},
        {R"({"baseSpeed": 1e300})", "\"characterClipData\"[1].baseSpeed 1e+300 is out of the float range"},
        {R"({"baseSpeed": -3.5e38})", "baseSpeed -3.5e+38 is out of the float range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        AssetsLoader::ResetForTests();
        engine::Resources::Clear();  // no copy of the last case's file is kept
        engine::Resources::AddFileRoot(dir() / "Resources");
        WriteResource("SpineCharacterConfigs",
                      std::string(R"([{"configKey": "Default", "characterClipData": [{"actionType": 0}]},
                                      {"configKey": "Adam", "characterClipData": [{"actionType": 1}, )") +
                          c.clip + "]}]");
        engine::LogCapture log;
        // An entry that is left out does not fail the step, so the checks go on to the log.
        ASSERT_TRUE(Init().ok());
        auto errors = log.Texts(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("SpineCharacterConfigs.json, entry 1 (\"Adam\"): "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("the entry is left out"), std::string::npos) << errors[0];
        // The entry goes as a whole, its good first clip included, while "Default" before it
        // stays.
        EXPECT_EQ(AssetsLoader::GetSpineCharacterConfig("Adam"), nullptr);
        ASSERT_NE(AssetsLoader::GetDefaultSpineCharacterConfig(), nullptr);
    }
    // The edges of the ranges are taken.
    AssetsLoader::ResetForTests();
    engine::Resources::Clear();
    engine::Resources::AddFileRoot(dir() / "Resources");
    // 3 is the highest action type, and the speed is the largest float written out as a double, so
    // both must pass unchanged. Negative zero is within the range too.
    WriteResource("SpineCharacterConfigs", R"([{"configKey": "Default", "characterClipData":
        [{"actionType": 3, "baseSpeed": 3.4028234663852886e38}, {"actionType": 0, "baseSpeed": -0.0}]}])");
    engine::LogCapture log;
    ASSERT_TRUE(Init().ok());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    auto config = AssetsLoader::GetDefaultSpineCharacterConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->characterClipData.at(0).actionType, Codes::Scriptables::EActionType::Run);
    // Compared exactly and not with EXPECT_FLOAT_EQ, since a value rounded on the way would no
    // longer be the maximum.
    EXPECT_EQ(config->characterClipData.at(0).baseSpeed, std::numeric_limits<float>::max());
}

TEST_F(AssetsLoaderTest, CacheIsKeyedByLowerCasedAddress) {
    MangaTransitionData::RegisterResourceLoader();
    WriteResource("Transitions/Fast", R"({"transitionAnimationDuration": 0.5})");
    // The second argument asks for the asset to be cached; the lookups that follow depend on it.
    auto first = AssetsLoader::LoadAssetSync<MangaTransitionData>("Transitions/Fast", true);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->transitionAnimationDuration, 0.5f);
    // the file is gone: only the cache can answer
    engine::Resources::Clear();
    // Written in another letter case and without asking for caching: the address is lower-cased
    // for the lookup, and the argument makes no difference to an entry already there.
    auto second = AssetsLoader::LoadAssetSync<MangaTransitionData>("TRANSITIONS/fast", false);
    EXPECT_EQ(second, first);
    // a cached entry of another type gives null without loading
    EXPECT_EQ(AssetsLoader::LoadAssetSync<engine::TextAsset>("transitions/fast"), nullptr);
    EXPECT_EQ(AssetsLoader::LoadAssetSync<engine::Asset>("transitions/fast"), first) << "a base type still matches";
    // an address that names nothing fails
    EXPECT_THROW(AssetsLoader::LoadAssetSync<MangaTransitionData>("Transitions/None"),
                 Codes::Modules::Loader::LoaderException);
    // not cached unless asked
    AddPrefab("Tpl");
    AssetsLoader::LoadAssetSync<engine::Prefab>("Tpl", false);
    engine::Prefab::Unregister("Tpl");
    // With the template unregistered, only a cached copy could answer, and "tpl" would match it.
    // The exception shows that the load above left none.
    EXPECT_THROW(AssetsLoader::LoadAssetSync<engine::Prefab>("tpl"), Codes::Modules::Loader::LoaderException);
}

TEST_F(AssetsLoaderTest, AwaitedInitialisationAndAddressLoads) {
    AddPrefab("Assets/_BuildSource/ThinkingBubbleIcon/Bubble_Grab.prefab");
    AddPrefab("Assets/_BuildSource/FidgetToy/PopIt.prefab");
    // Gives a path to one key only, which makes the by-key loads below differ: one finds its asset
    // and the other has nowhere to look.
    WriteResource("ProjectConfig",
                  R"({"addressableAssets": [{"assetKey": "MangaTransitionLoader", "resourcePath": "Transitions/Slow"}]})");
    MangaTransitionData::RegisterResourceLoader();
    WriteResource("Transitions/Slow", R"({"transitionAnimationDuration": 2})");
    ASSERT_TRUE(DataTableLoader::InitSync().ok());

    engine::Task<> init = AssetsLoader::InitializeAsync();
    // The task moves on as the engine is stepped. The ASSERT ends the test if it does not finish,
    // before its outcome is looked at.
    ASSERT_TRUE(engine_.stepUntil([&] { return init.IsCompleted(); }, 10));
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(AssetsLoader::IsInitialized);

    auto byKey = AssetsLoader::LoadAssetByKeyAsync<MangaTransitionData>(AssetKey::MangaTransitionLoader, true);
    // This key has no path in the ProjectConfig above; the task then ends with a null asset and
    // not with a fault.
    auto noKey = AssetsLoader::LoadAssetByKeyAsync<MangaTransitionData>(AssetKey::AchievementInfos, true);
    // The type picks the folder and the name completes the path: Bubble with "Bubble_Grab" gives
    // Assets/_BuildSource/ThinkingBubbleIcon/Bubble_Grab.prefab.
    auto bubble = AssetsLoader::LoadPrefabAsync("Bubble_Grab", AssetsLoader::EResPrefabType::Bubble);
    auto toy = AssetsLoader::LoadPrefabAsync("PopIt", AssetsLoader::EResPrefabType::FidgetToy);
    engine::LogCapture log;
    // A value without a folder is answered with null and a log line, whereas a known folder with a
    // missing prefab, as in the next call, faults the task.
    auto noFolder = AssetsLoader::LoadPrefabAsync("X", static_cast<AssetsLoader::EResPrefabType>(7));
    auto missing = AssetsLoader::LoadPrefabAsync("Nope", AssetsLoader::EResPrefabType::Bubble);
    // Only byKey is waited for. The other tasks are read below without a wait of their own, so
    // they must be complete by then.
    ASSERT_TRUE(engine_.stepUntil([&] { return byKey.IsCompleted(); }, 10));

    ASSERT_NE(byKey.Result(), nullptr);
    EXPECT_FLOAT_EQ(byKey.Result()->transitionAnimationDuration, 2.0f);
    // The two prefabs are not counted, and neither is the key without a path, although that call
    // asked for caching.
    EXPECT_EQ(AssetsLoader::CachedCount(), 2u) << "the character list and the transition";
    EXPECT_EQ(noKey.Result(), nullptr);
    EXPECT_EQ(bubble.Result()->name(), "Assets/_BuildSource/ThinkingBubbleIcon/Bubble_Grab.prefab");
    EXPECT_EQ(toy.Result()->name(), "Assets/_BuildSource/FidgetToy/PopIt.prefab");
    EXPECT_EQ(noFolder.Result(), nullptr);
    EXPECT_TRUE(log.Contains("<color=#ff0015> [URI:X] has no prefab folder </color>"));
    EXPECT_TRUE(missing.IsFaulted());
    missing.Exception();
}

TEST_F(AssetsLoaderTest, AwaitedInitialisationFailsOnABadTable) {
    WriteTable("audio_tbsoundeventhub", {0x03});
    // The fetch does not look inside the tables, so the bad one passes here and is found only when
    // the tables are built.
    ASSERT_TRUE(DataTableLoader::InitSync().ok());
    engine::Task<> init = AssetsLoader::InitializeAsync();
    ASSERT_TRUE(engine_.stepUntil([&] { return init.IsCompleted(); }, 10));
    ASSERT_TRUE(init.IsFaulted());
    try {
        // InitSync returns its failure as a text in the result; the awaited form faults, and
        // Result() throws the exception that carries the text.
        init.Result();
    } catch (const Codes::Modules::Loader::LoaderException& e) {
        // The single byte is read and the next read finds nothing at offset 1, so the message
        // names both the table and that place.
        EXPECT_NE(std::string(e.what()).find("table \"audio_tbsoundeventhub\""), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("at byte offset 1"), std::string::npos);
    }
    EXPECT_FALSE(AssetsLoader::IsInitialized);
}

TEST_F(AssetsLoaderTest, LoadAssetsGathersLoadedAndCachedEntries) {
    MangaTransitionData::RegisterResourceLoader();
    WriteResource("T/A", "{}");
    WriteResource("T/B", "{}");
    // Cached under the lower-cased address, which lets "t/a" find it in the list below.
    auto a = AssetsLoader::LoadAssetSync<MangaTransitionData>("T/A", true);
    // Drops what the resources hold, then adds the root again so that T/B can be loaded from its
    // file. A itself must come from the loader's cache.
    engine::Resources::Clear();
    engine::Resources::AddFileRoot(dir() / "Resources");
    // Three addresses give two results: "T/None" names nothing and is passed over, where
    // LoadAssetSync would throw.
    auto all = AssetsLoader::LoadAssetsAsync<MangaTransitionData>({"T/B", "t/a", "T/None"});
    ASSERT_TRUE(engine_.stepUntil([&] { return all.IsCompleted(); }, 10));
    auto list = all.Result();
    ASSERT_EQ(list.size(), 2u) << "B loaded (addresses keep their case), then the cached A";
    EXPECT_NE(list[0], a);
    // The same pointer as the first load, so the cached object was handed out and no second copy
    // was made.
    EXPECT_EQ(list[1], a);
}

}  // namespace
}  // namespace loader_test
