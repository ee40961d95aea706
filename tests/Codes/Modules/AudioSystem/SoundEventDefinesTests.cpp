// The generated sound constants: one per row of the sound-event table the game reads (valued with
// the row's id) and one per game parameter of the sound project (valued with its short id).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "cfg/Tables.h"
#include "engine/audio/ShortId.h"
#include "support/TestPaths.h"

namespace {

using Codes::Modules::AudioSystem::SoundEventParameterDefine;
using Codes::Modules::AudioSystem::SoundEventTableDefine;

// The tables as the build wrote them, read with the game's own reader.
std::shared_ptr<const cfg::Tables> BuiltTables() {
    return std::make_shared<const cfg::Tables>([](const std::string& name) {
        std::ifstream in(std::filesystem::path(MOMENTS_BUILD_DIR) / "StreamingAssets" /
                             Codes::Modules::Loader::DataTableLoader::TablePath(name),
                         std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return std::make_shared<cfg::ByteBuf>(std::move(bytes));
    });
}

TEST(SoundEventDefines, EveryRowOfTheSoundTableHasItsConstant) {
    const auto tables = BuiltTables();
    const auto& rows = tables->TbSoundEventHub().DataList();
    ASSERT_EQ(SoundEventTableDefine::kCount, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(SoundEventTableDefine::kAll[i].name, rows[i]->DefineKey) << "row " << i;
        EXPECT_EQ(SoundEventTableDefine::kAll[i].value, rows[i]->id) << rows[i]->DefineKey;
    }
    // Constants from the UI's rows, the first level's, a later level's and the last row.
    const auto& byId = tables->TbSoundEventHub();
    EXPECT_EQ(byId.Get(SoundEventTableDefine::Music_StartMenu)->DefineKey, "Music_StartMenu");
    EXPECT_EQ(byId.Get(SoundEventTableDefine::L000_Key_Click)->DefineKey, "L000_Key_Click");
    EXPECT_EQ(byId.Get(SoundEventTableDefine::L003_Bag_Drop)->DefineKey, "L003_Bag_Drop");
    EXPECT_EQ(byId.Get(SoundEventTableDefine::L005_Kappa_Walk)->SoundEventName, "Play_L005_Kappa_Walk");
    EXPECT_EQ(SoundEventTableDefine::L003_Bag_Drop, 300001);
}

TEST(SoundEventDefines, EveryGameParameterHasItsShortId) {
    std::ifstream in(std::filesystem::path(MOMENTS_SOURCE_DIR) / "assets/audio/project.json");
    const auto parameters = nlohmann::json::parse(in).at("parameters");
    ASSERT_EQ(SoundEventParameterDefine::kCount, parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string name = parameters[i].at("name");
        EXPECT_EQ(SoundEventParameterDefine::kAll[i].name, name);
        EXPECT_EQ(SoundEventParameterDefine::kAll[i].value, engine::audio::ShortId::Compute(name)) << name;
    }
    EXPECT_EQ(SoundEventParameterDefine::L003_Vehicle_Distance, engine::audio::ShortId::Compute("L003_Vehicle_Distance"));
    EXPECT_EQ(SoundEventParameterDefine::Global_Music_Volume, engine::audio::ShortId::Compute("Global_Music_Volume"));
}

}  // namespace
