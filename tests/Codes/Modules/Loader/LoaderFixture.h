/*
 * Points the engine's static resource and streaming roots at a folder made for the running test,
 * and clears the static loaders before and after it, so tests in one process do not see each
 * other's data. A test writes its tables and their list first and then runs the loaders. Table
 * paths come from DataTableLoader::TablePath, so the files land where the loader looks for them.
 */
#pragma once
// A fixture for the loaders: a scratch folder that serves as the resources root and the
// streaming-assets folder, and loader state reset around each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Codes/GameInit.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "cfg/ByteBufWriter.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/time/Clock.h"

namespace loader_test {

namespace fs = std::filesystem;
using Codes::Modules::Loader::AssetsLoader;
using Codes::Modules::Loader::DataTableLoader;

class LoaderFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides this has to call it first and may then set other roots, as
    // GameDataTest does.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id together with the suite and test names keeps test processes running side
        // by side out of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("moments-loader-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Drops leftovers of an earlier run that ended before TearDown and happened to have the
        // same process id.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Resources");
        fs::create_directories(dir_ / "StreamingAssets");
        engine::Resources::Clear();
        engine::Resources::AddFileRoot(dir_ / "Resources");
        engine::StreamingAssets::SetPath(dir_ / "StreamingAssets");
        DataTableLoader::Clear();
        AssetsLoader::ResetForTests();
        Codes::GameInit::ResetForTests();
        // 2026-12-30 07:05:09 local time (UTC+1)
        engine::Clock::SetCurrent(std::make_shared<engine::FixedClock>(1798610709000LL, 60));
    }
    void TearDown() override {
        engine::Resources::Clear();
        engine::StreamingAssets::ResetPath();
        engine::Clock::SetCurrent(nullptr);
        DataTableLoader::Clear();
        AssetsLoader::ResetForTests();
        Codes::GameInit::ResetForTests();
        std::error_code ec;
        // The error_code overload keeps a failed deletion from throwing out of TearDown.
        fs::remove_all(dir_, ec);
    }

    // Parent folders are created because table paths have subfolders. Binary mode keeps the bytes
    // unchanged, and a second write replaces the first.
    static void WriteFile(const fs::path& file, const std::string& content) {
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << content;
    }
    void WriteResource(const std::string& name, const std::string& json) {
        WriteFile(dir_ / "Resources" / (name + ".json"), json);
    }
    void WriteTable(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // Building the string from iterators keeps zero bytes, and an empty vector gives a file of
        // zero bytes.
        WriteFile(dir_ / "StreamingAssets" / DataTableLoader::TablePath(name),
                  std::string(bytes.begin(), bytes.end()));
    }
    fs::path TableFile(const std::string& name) const {
        return dir_ / "StreamingAssets" / DataTableLoader::TablePath(name);
    }
    void WriteTableList(const std::vector<std::string>& names) {
        std::string json = "{\"dataTableNames\": [";
        // {"a", "b"} becomes "a","b" between the brackets. Names are not escaped, so a quote or
        // backslash in one would break the JSON.
        for (size_t i = 0; i < names.size(); ++i) json += (i ? ",\"" : "\"") + names[i] + "\"";
        WriteResource("DataTableConfig", json + "]}");
    }

    // Six well-formed tables (the level table holds the given ids) and their list.
    void WriteSixTables(std::initializer_list<int> levelIds = {10000, 10001}) {
        cfg::ByteBufWriter level;
        level.WriteSize(static_cast<int>(levelIds.size()));
        for (int id : levelIds) {
            level.WriteInt(id);
            // The last three digits of the id form the scene name: 10001 gives 1, then 1001, then
            // "001", hence "L001". The added 1000 keeps the leading zeros.
            level.WriteString("L" + std::to_string(id % 1000 + 1000).substr(1));
            level.WriteString("L000GameStart");
            level.WriteString("LevelTitle");
            level.WriteString("1");
        }
        WriteTable("level_tblevelconfig", level.Bytes());
        for (const char* empty : {"level_tbstickerconfig", "interaction_tbbubbleconfig", "spine_tbspinecharacter",
                                  "figid_tbfigidtoy", "audio_tbsoundeventhub"}) {
            // One zero byte is a row count of 0, a valid table without rows; a file of zero bytes
            // would be refused.
            WriteTable(empty, {0x00});
        }
        // The order matters to tests that check logged errors by index.
        WriteTableList({"level_tblevelconfig", "level_tbstickerconfig", "interaction_tbbubbleconfig",
                        "spine_tbspinecharacter", "figid_tbfigidtoy", "audio_tbsoundeventhub"});
    }

    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

}  // namespace loader_test
