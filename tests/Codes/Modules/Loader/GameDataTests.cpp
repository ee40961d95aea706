// The game's own data, as the build wrote it: every table loads headless with as many rows as
// its source, and the level table forms the story chain.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "LoaderFixture.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonData.h"
#include "support/TestPaths.h"

namespace loader_test {
namespace {

const fs::path kBuildDir = MOMENTS_BUILD_DIR;
// The source tree from the build (the compiler may name this file relative to the build folder,
// which is not where ctest runs the test).
const fs::path kSourceTables = fs::path(MOMENTS_SOURCE_DIR) / "assets/tables";

size_t SourceRows(std::string_view table) {
    std::ifstream in(kSourceTables / (std::string(table) + ".json"));
    return nlohmann::json::parse(in).size();
}

class GameDataTest : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        engine::Resources::Clear();
        engine::Resources::AddFileRoot(kBuildDir / "Resources");
        engine::StreamingAssets::SetPath(kBuildDir / "StreamingAssets");
        engine::LogCapture log;
        ASSERT_TRUE(DataTableLoader::InitSync().ok());
        ASSERT_TRUE(DataTableLoader::IsInitialized);
        auto result = AssetsLoader::InitSync();
        ASSERT_TRUE(result.ok()) << result.error;
        ASSERT_EQ(log.Count(engine::LogType::Error), 0u);
    }
};

TEST_F(GameDataTest, EveryTableHasTheRowsOfItsSource) {
    const auto& t = *AssetsLoader::ConfigTables;
    EXPECT_EQ(t.TbLevelConfig().DataList().size(), SourceRows("level_tblevelconfig"));
    EXPECT_EQ(t.TbStickerConfig().DataList().size(), SourceRows("level_tbstickerconfig"));
    EXPECT_EQ(t.TbBubbleConfig().DataList().size(), SourceRows("interaction_tbbubbleconfig"));
    EXPECT_EQ(t.TbSpineCharacter().DataList().size(), SourceRows("spine_tbspinecharacter"));
    EXPECT_EQ(t.TbFigidToy().DataList().size(), SourceRows("figid_tbfigidtoy"));
    EXPECT_EQ(t.TbSoundEventHub().DataList().size(), SourceRows("audio_tbsoundeventhub"));
    EXPECT_NE(AssetsLoader::GetDefaultSpineCharacterConfig(), nullptr);
    EXPECT_TRUE(AssetsLoader::AssetKeyMap().contains(Codes::Modules::Loader::AssetKey::MangaTransitionLoader));
}

TEST_F(GameDataTest, EveryCharacterRowLoadsItsSkeletonByNameWithItsClips) {
    const auto& characters = AssetsLoader::ConfigTables->TbSpineCharacter();
    ASSERT_FALSE(characters.DataList().empty());
    for (const auto& row : characters.DataList()) {
        SCOPED_TRACE(row->AssetsName);
        auto data = engine::SkeletonData::Load(row->AssetsName);
        ASSERT_NE(data, nullptr);
        for (const auto& clip : row->ClipConfigList) EXPECT_NE(data->FindAnimation(clip.name), nullptr) << clip.name;
    }
    // The fallback configuration's clips are on every skeleton it drives.
    auto fallback = AssetsLoader::GetDefaultSpineCharacterConfig();
    ASSERT_NE(fallback, nullptr);
    for (const auto& clip : fallback->characterClipData)
        EXPECT_NE(engine::SkeletonData::Load("Adam_SkeletonData")->FindAnimation(clip.clipName), nullptr) << clip.clipName;
}

TEST_F(GameDataTest, LevelRowsFormTheStoryChainFromTheStartMenuBackToIt) {
    const auto& levels = AssetsLoader::ConfigTables->TbLevelConfig();
    std::map<std::string, std::shared_ptr<const cfg::LevelConfig>> byScene;
    for (const auto& row : levels.DataList()) {
        EXPECT_TRUE(byScene.emplace(row->SceneId, row).second) << "scene " << row->SceneId << " twice";
        EXPECT_FALSE(row->title.empty()) << row->SceneId;
    }
    ASSERT_TRUE(byScene.contains("L000GameStart"));
    EXPECT_EQ(byScene["L000GameStart"]->id, 10000);
    EXPECT_EQ(byScene["L000GameStart"]->ExitToId, "L000");
    EXPECT_EQ(byScene["L000"]->id, 11000);

    // walk the exits: every row once, back to the start menu
    std::set<std::string> seen;
    std::string scene = "L000GameStart";
    std::vector<std::string> order;
    while (seen.insert(scene).second) {
        ASSERT_TRUE(byScene.contains(scene)) << "exit to a scene without a row: " << scene;
        order.push_back(scene);
        scene = byScene[scene]->ExitToId;
    }
    EXPECT_EQ(scene, "L000GameStart");
    EXPECT_EQ(seen.size(), levels.DataList().size());
    EXPECT_EQ(order.back(), "L104");

    // a level's id is 10000 + its number, and the numbers rise along the chain
    int previous = 0;
    for (size_t i = 2; i < order.size(); ++i) {
        const int number = std::stoi(order[i].substr(1));
        EXPECT_EQ(byScene[order[i]]->id, 10000 + number) << order[i];
        EXPECT_GT(number, previous) << order[i];
        previous = number;
    }
    // the scenes of the build are all there
    for (const char* built : {"L001", "L005", "L006", "L017", "L018", "L034", "L060", "L065", "L069", "L075"}) {
        EXPECT_TRUE(byScene.contains(built)) << built;
    }
}

}  // namespace
}  // namespace loader_test
