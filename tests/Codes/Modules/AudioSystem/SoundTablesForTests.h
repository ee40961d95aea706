#pragma once
// What the audio tests share: the build's configuration tables, with the sound table written from its
// source plus rows a test adds (a row only some tables hold, event ids of 0 or beyond 32 bits).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "MorvLib/Core/Game.h"
#include "cfg/ByteBufWriter.h"
#include "cfg/Tables.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/storage/SettingsStore.h"
#include "support/TestPaths.h"

namespace SoundTablesForTests {

// The notebook's opening sound: its row in the sound table, and the id of the event it plays.
constexpr int kNotebookOpen = 100000001;  // UI_SBK
constexpr std::uint32_t kNotebookOpenEvent = 2731948227u;

// Puts back what an audio test changes process-wide: the game's singletons, the sound kit and
// manager, the loader's tables, the registered resources, the streaming assets path, the settings.
inline void ResetProcessState() {
    MorvLib::Core::Game::Close();
    Codes::Modules::AudioSystem::AudioKit::ResetForTests();
    Codes::Modules::AudioSystem::AudioManager::ResetForTests();
    Codes::Modules::Loader::AssetsLoader::ResetForTests();
    engine::Resources::Clear();
    engine::StreamingAssets::ResetPath();
    engine::SettingsStore::Current().DeleteAll();
}

struct ExtraRow {
    int id;
    long long eventId;
    std::string defineKey = "Extra";
    std::string eventName = "x";
};

inline std::shared_ptr<const cfg::Tables> TablesWith(std::vector<ExtraRow> extra) {
    return std::make_shared<const cfg::Tables>([extra](const std::string& name) {
        const std::filesystem::path buildDir = MOMENTS_BUILD_DIR, sourceDir = MOMENTS_SOURCE_DIR;
        if (name != "audio_tbsoundeventhub") {
            std::ifstream in(buildDir / "StreamingAssets" / Codes::Modules::Loader::DataTableLoader::TablePath(name),
                             std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            return std::make_shared<cfg::ByteBuf>(std::move(bytes));
        }
        std::ifstream in(sourceDir / "assets/tables/audio_tbsoundeventhub.json");
        auto rows = nlohmann::json::parse(in);
        for (const ExtraRow& r : extra)
            rows.push_back({{"id", r.id}, {"DefineKey", r.defineKey}, {"SoundEventId", r.eventId},
                            {"SoundEventName", r.eventName}, {"SoundBankName", "UI_SBK"}, {"AudioType", "SOUND"}});
        cfg::ByteBufWriter w;
        w.WriteSize(static_cast<int>(rows.size()));
        for (const auto& row : rows) {
            w.WriteInt(row["id"].get<int>());
            w.WriteString(row["DefineKey"].get<std::string>());
            w.WriteLong(row["SoundEventId"].get<long long>());
            w.WriteString(row["SoundEventName"].get<std::string>());
            w.WriteString(row["SoundBankName"].get<std::string>());
            const std::string type = row["AudioType"];
            w.WriteInt(type == "SOUND" ? 0 : type == "VOICE" ? 1 : 2);
        }
        return std::make_shared<cfg::ByteBuf>(w.TakeBytes());
    });
}

}  // namespace SoundTablesForTests
