// moments-banks: builds the sound banks and their information file from the readable sources.
//
//   moments-banks build SRC_DIR OUT_DIR [--table SOUND_TABLE_JSON] [--stand-in-cues]
//   moments-banks defines SOUND_TABLE_JSON PROJECT_JSON OUT_HEADER
//
// Writes OUT_DIR/Init.bnk, OUT_DIR/<bank>.bnk, OUT_DIR/Media/... and OUT_DIR/SoundbanksInfo.xml.
// With --table, every row of the sound-event table source must name an event of the banks: its
// SoundEventId must be the short id of its SoundEventName, and SoundBankName the bank holding it.
// With --stand-in-cues, every play action without a recorded clip gets a generated stand-in
// (engine/audio/StandInCue.h): the table's "MUSIC" rows (with --table), the Music bus and looping
// events a quiet loop, the others a short cue derived from the event's name.
//
// `defines` writes the C++ header the game names sounds with: `SoundEventTableDefine`, one constant
// per row of the sound-event table (its DefineKey, valued with the row's id), and
// `SoundEventParameterDefine`, one constant per game parameter of the sound project (its name,
// valued with its short id); each struct also lists its constants in table order (`kAll`,
// `kCount`). A DefineKey or parameter name that is no C++ identifier, or that comes twice, is bad
// data. The header is only rewritten when its text changes, so an unchanged table rebuilds nothing.
//
// Exit codes: 0 done, 1 bad data (the message names the file and the item), 2 bad usage.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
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
    "usage: moments-banks build SRC_DIR OUT_DIR [--table SOUND_TABLE_JSON] [--stand-in-cues]\n"
    "       moments-banks defines SOUND_TABLE_JSON PROJECT_JSON OUT_HEADER\n";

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

// A name usable as a C++ identifier (ASCII letters, digits and '_', not starting with a digit).
bool IsIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

nlohmann::json ReadJson(const fs::path& file) {
    std::string text, why;
    if (!engine::FileRead::Whole(file, kMaxTableBytes, text, why))
        throw std::runtime_error(file.string() + ": cannot be read: " + why);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": not valid JSON: " + e.what());
    }
}

struct Define {
    std::string name;
    std::string value;  // the C++ literal
};

// One struct of constants, with the list of them in source order.
void WriteStruct(std::ostream& out, const std::string& structName, const std::string& type,
                 const std::vector<Define>& defines) {
    out << "struct " << structName << " {\n";
    for (const Define& d : defines) out << "    static constexpr " << type << " " << d.name << " = " << d.value << ";\n";
    out << "\n    struct Entry {\n        std::string_view name;\n        " << type << " value;\n    };\n";
    out << "    static constexpr std::size_t kCount = " << defines.size() << ";\n";
    out << "    static constexpr std::array<Entry, kCount> kAll{{\n";
    for (const Define& d : defines) out << "        {\"" << d.name << "\", " << d.name << "},\n";
    out << "    }};\n};\n";
}

void CheckName(const std::string& where, const std::string& name, std::set<std::string>& seen) {
    if (!IsIdentifier(name)) throw std::runtime_error(where + ": \"" + name + "\" is not a C++ identifier");
    if (!seen.insert(name).second) throw std::runtime_error(where + ": \"" + name + "\" comes twice");
}

int WriteDefines(const fs::path& tableFile, const fs::path& projectFile, const fs::path& header) {
    const nlohmann::json rows = ReadJson(tableFile);
    if (!rows.is_array()) throw std::runtime_error(tableFile.string() + ": must be an array of rows");
    std::vector<Define> events;
    std::set<std::string> seen;
    for (const auto& row : rows) {
        if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer() || !row.contains("DefineKey") ||
            !row["DefineKey"].is_string())
            throw std::runtime_error(tableFile.string() + ": a row lacks an integer id or a DefineKey");
        const long long id = row["id"].get<long long>();
        if (id < INT32_MIN || id > INT32_MAX)
            throw std::runtime_error(tableFile.string() + ": row " + row["id"].dump() + ": the id is beyond 32 bits");
        const std::string key = row["DefineKey"].get<std::string>();
        CheckName(tableFile.string() + ": row " + row["id"].dump(), key, seen);
        events.push_back({key, std::to_string(id)});
    }
    const nlohmann::json project = ReadJson(projectFile);
    if (!project.is_object() || (project.contains("parameters") && !project["parameters"].is_array()))
        throw std::runtime_error(projectFile.string() + ": \"parameters\" must be an array");
    std::vector<Define> parameters;
    seen.clear();
    for (const auto& p : project.value("parameters", nlohmann::json::array())) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
            throw std::runtime_error(projectFile.string() + ": a parameter lacks a name");
        const std::string name = p["name"].get<std::string>();
        CheckName(projectFile.string() + ": parameter", name, seen);
        parameters.push_back({name, std::to_string(ShortId::Compute(name)) + "u"});
    }

    std::ostringstream out;
    out << "#pragma once\n// Generated by moments-banks from " << tableFile.filename().string() << " and "
        << projectFile.filename().string() << "; do not edit.\n"
        << "// SoundEventTableDefine: the sound-event table's row ids by DefineKey.\n"
        << "// SoundEventParameterDefine: the game parameters' short ids by name.\n"
        << "#include <array>\n#include <cstddef>\n#include <cstdint>\n#include <string_view>\n\n"
        << "namespace Codes::Modules::AudioSystem {\n\n";
    WriteStruct(out, "SoundEventTableDefine", "int", events);
    out << "\n";
    WriteStruct(out, "SoundEventParameterDefine", "std::uint32_t", parameters);
    out << "\n}  // namespace Codes::Modules::AudioSystem\n";
    const std::string text = out.str();

    std::string current, why;
    if (engine::FileRead::Whole(header, kMaxTableBytes, current, why) && current == text) return 0;
    std::error_code ec;
    fs::create_directories(header.parent_path(), ec);
    fs::path temp = header;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size())).flush())
            throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, header, ec);
    if (ec) throw std::runtime_error("cannot replace " + header.string() + ": " + ec.message());
    std::cout << "moments-banks: " << events.size() << " sound events, " << parameters.size() << " parameters -> "
              << header.string() << "\n";
    return 0;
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
    if (!positional.empty() && positional[0] == "defines") {
        if (positional.size() != 4 || !table.empty() || standIns) {
            std::cerr << kUsage;
            return 2;
        }
        try {
            return WriteDefines(positional[1], positional[2], positional[3]);
        } catch (const std::exception& e) {
            std::cerr << "moments-banks: " << e.what() << "\n";
            return 1;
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
