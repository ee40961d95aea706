// moments-banks: builds the sound banks and their information file from the readable sources.
//
//   moments-banks build SRC_DIR OUT_DIR [--table SOUND_TABLE_JSON]
//
// Writes OUT_DIR/Init.bnk, OUT_DIR/<bank>.bnk, OUT_DIR/Media/... and OUT_DIR/SoundbanksInfo.xml.
// With --table, every row of the sound-event table source must name an event of the banks: its
// SoundEventId must be the short id of its SoundEventName, and SoundBankName the bank holding it.
//
// Exit codes: 0 done, 1 bad data (the message names the file and the item), 2 bad usage.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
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
constexpr const char* kUsage = "usage: moments-banks build SRC_DIR OUT_DIR [--table SOUND_TABLE_JSON]\n";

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
    if (args.size() != 3 && args.size() != 5) {
        std::cerr << kUsage;
        return 2;
    }
    if (args[0] != "build" || (args.size() == 5 && args[3] != "--table")) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        BuiltSoundData data = BankBuilder::Compile(args[1]);
        if (args.size() == 5) {
            std::string why = CheckTable(args[4], data);
            if (!why.empty()) {
                std::cerr << "moments-banks: " << why << "\n";
                return 1;
            }
        }
        BankBuilder::Write(data, args[2]);
        std::size_t events = 0;
        for (const auto& b : data.banks) events += b.events.size();
        std::cout << "moments-banks: " << data.banks.size() << " banks, " << events << " events, "
                  << data.media.size() << " clips -> " << args[2] << "\n";
    } catch (const std::exception& e) {
        std::cerr << "moments-banks: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
