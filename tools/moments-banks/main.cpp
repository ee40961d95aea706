// moments-banks: builds the sound banks and their information file from the readable sources.
//
//   moments-banks build SRC_DIR OUT_DIR [--table SOUND_TABLE_JSON] [--stand-in-cues]
//
// Writes OUT_DIR/Init.bnk, OUT_DIR/<bank>.bnk, OUT_DIR/Media/... and OUT_DIR/SoundbanksInfo.xml.
// With --table, every row of the sound-event table source must name an event of the banks: its
// SoundEventId must be the short id of its SoundEventName, and SoundBankName the bank holding it.
// With --stand-in-cues, every play action without a recorded clip gets a generated stand-in
// (engine/audio/StandInCue.h): the table's "MUSIC" rows (with --table), the Music bus and looping
// events a quiet loop, the others a short cue derived from the event's name.
//
// Exit codes: 0 done, 1 bad data (the message names the file and the item), 2 bad usage.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/audio/BankBuilder.h"
#include "engine/audio/ShortId.h"
#include "engine/platform/FileRead.h"

namespace fs = std::filesystem;
using engine::audio::BankBuilder;
using engine::audio::BuiltSoundData;
using engine::audio::ShortId;

namespace {

constexpr std::size_t kMaxTableBytes = 64u << 20;
constexpr const char* kUsage =
    "usage: moments-banks build SRC_DIR OUT_DIR [--table SOUND_TABLE_JSON] [--stand-in-cues]\n";

// The event names of the table's music rows (the table was checked before).
std::set<std::string> MusicalEvents(const fs::path& file) {
    std::set<std::string> names;
    std::string text, why;
    if (!engine::FileRead::Whole(file, kMaxTableBytes, text, why)) return names;
    const nlohmann::json rows = nlohmann::json::parse(text, nullptr, false);
    if (!rows.is_array()) return names;
    for (const auto& row : rows)
        if (row.is_object() && row.value("AudioType", std::string()) == "MUSIC" && row.contains("SoundEventName") &&
            row["SoundEventName"].is_string())
            names.insert(row["SoundEventName"].get<std::string>());
    return names;
}

// Empty when the table agrees with the banks, else what is wrong.
std::string CheckTable(const fs::path& file, const BuiltSoundData& data) {
    std::string text, why;
    if (!engine::FileRead::Whole(file, kMaxTableBytes, text, why)) return file.string() + ": cannot be read: " + why;
    nlohmann::json rows;
    try {
        rows = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return file.string() + ": not valid JSON: " + e.what();
    }
    if (!rows.is_array()) return file.string() + ": must be an array of rows";
    std::map<std::uint32_t, std::pair<std::string, std::string>> events;  // id -> (name, bank)
    for (const auto& bank : data.banks)
        for (const auto& e : bank.events) events[e.id] = {e.name, bank.name};
    for (const auto& row : rows) {
        if (!row.is_object() || !row.contains("id") || !row.contains("SoundEventId") ||
            !row.contains("SoundEventName") || !row.contains("SoundBankName") || !row["SoundEventName"].is_string() ||
            !row["SoundBankName"].is_string() || !row["SoundEventId"].is_number_integer())
            return file.string() + ": a row lacks id, SoundEventId, SoundEventName or SoundBankName";
        const std::string where = file.string() + ": row " + row["id"].dump();
        const std::string name = row["SoundEventName"].get<std::string>();
        const std::uint32_t id = ShortId::Compute(name);
        if (row["SoundEventId"].get<long long>() != static_cast<long long>(id))
            return where + ": SoundEventId is " + row["SoundEventId"].dump() + ", but the short id of \"" + name +
                   "\" is " + std::to_string(id);
        auto found = events.find(id);
        if (found == events.end()) return where + ": no bank under the sound sources holds the event \"" + name + "\"";
        if (found->second.second != row["SoundBankName"].get<std::string>())
            return where + ": SoundBankName is \"" + row["SoundBankName"].get<std::string>() + "\", but the event \"" +
                   name + "\" is in the bank \"" + found->second.second + "\"";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string table;
    bool standIns = false;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--table" && i + 1 < args.size() && table.empty()) {
            table = args[++i];
        } else if (args[i] == "--stand-in-cues" && !standIns) {
            standIns = true;
        } else if (args[i].rfind("--", 0) == 0) {
            std::cerr << kUsage;
            return 2;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 3 || positional[0] != "build") {
        std::cerr << kUsage;
        return 2;
    }
    try {
        BuiltSoundData data = BankBuilder::Compile(positional[1]);
        if (!table.empty()) {
            std::string why = CheckTable(table, data);
            if (!why.empty()) {
                std::cerr << "moments-banks: " << why << "\n";
                return 1;
            }
        }
        int cues = 0;
        if (standIns) cues = BankBuilder::AddStandInCues(data, table.empty() ? std::set<std::string>{} : MusicalEvents(table));
        BankBuilder::Write(data, positional[2]);
        std::size_t events = 0;
        for (const auto& b : data.banks) events += b.events.size();
        std::cout << "moments-banks: " << data.banks.size() << " banks, " << events << " events, "
                  << data.media.size() << " clips (" << cues << " stand-in cues) -> " << positional[2] << "\n";
    } catch (const std::exception& e) {
        std::cerr << "moments-banks: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
