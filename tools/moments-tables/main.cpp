// moments-tables: builds the configuration-table files from their readable sources, and prints
// a table file with the game's own reader.
//
//   moments-tables build SRC_DIR OUT_DIR         writes OUT_DIR/<name>.bytes for the six tables
//   moments-tables dump FILE [--table NAME]      one row a line, then "N rows"
//   moments-tables characters TABLES_DIR CONFIGS_FILE SKELETONS_DIR OUT_DIR
//                                                checks the characters (CharacterCheck.h) and
//                                                copies the skeleton files to OUT_DIR
//   moments-tables localization SOURCES_DIR TABLES_DIR OUT_DIR
//                                                checks the localisation sources
//                                                (LocalizationCheck.h) and copies them to OUT_DIR
//
// Exit codes: 0 done, 1 bad data (the message names the file, the row or the byte offset),
// 2 bad usage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "CharacterCheck.h"
#include "LocalizationCheck.h"
#include "TableSources.h"
#include "cfg/Tables.h"
#include "engine/platform/FileRead.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: moments-tables build SRC_DIR OUT_DIR\n"
    "       moments-tables dump FILE [--table NAME]\n"
    "       moments-tables characters TABLES_DIR CONFIGS_FILE SKELETONS_DIR OUT_DIR\n"
    "       moments-tables localization SOURCES_DIR TABLES_DIR OUT_DIR\n";

// Source texts are small; a larger file is refused rather than read.
constexpr std::size_t kMaxSourceBytes = 256u << 20;

// Writes beside the target and renames, so a failed build never leaves half a file.
bool WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes, std::string& why) {
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            why = "cannot create " + temp.string();
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            why = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        why = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

int Build(const fs::path& sourceDir, const fs::path& outDir) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "moments-tables: cannot create " << outDir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    // Every source is checked before any file is written.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> built;
    for (std::string_view name : cfg::Tables::kTableNames) {
        fs::path source = sourceDir / (std::string(name) + ".json");
        std::string text, why;
        if (!engine::FileRead::Whole(source, kMaxSourceBytes, text, why)) {
            std::cerr << "moments-tables: " << source.string() << ": " << why << "\n";
            return 1;
        }
        try {
            auto bytes = tables::EncodeTable(name, text, source.string());
            // Read it back with the game's reader: what the tool writes, the game can read.
            auto rows = tables::DecodeTable(name, bytes);
            built.emplace_back(std::string(name), std::move(bytes));
            std::cout << name << ": " << rows.size() << " rows\n";
        } catch (const std::exception& e) {
            std::cerr << "moments-tables: " << e.what() << "\n";
            return 1;
        }
    }
    for (const auto& [name, bytes] : built) {
        std::string why;
        if (!WriteFile(outDir / (name + ".bytes"), bytes, why)) {
            std::cerr << "moments-tables: " << why << "\n";
            return 1;
        }
    }
    return 0;
}

int Dump(const fs::path& file, std::string table) {
    if (table.empty()) table = file.stem().string();
    if (!tables::IsKnownTable(table)) {
        std::cerr << "moments-tables: no table is named \"" << table << "\"; give one with --table (";
        for (size_t i = 0; i < cfg::Tables::kTableNames.size(); ++i) {
            std::cerr << (i ? ", " : "") << cfg::Tables::kTableNames[i];
        }
        std::cerr << ")\n";
        return 2;
    }
    // Only a regular file of at most what a reader holds: a directory, a device or a pipe is
    // refused at once.
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!engine::FileRead::Whole(file, cfg::ByteBuf::kMaxFileBytes, bytes, why)) {
        std::cerr << "moments-tables: " << file.string() << ": table " << table << ": " << why << "\n";
        return 1;
    }
    try {
        std::size_t unread = 0;
        auto rows = tables::DecodeTable(table, bytes, &unread);
        for (const auto& row : rows) std::cout << row << "\n";
        std::cout << rows.size() << " rows\n";
        if (unread > 0)
            std::cout << "note: " << unread << (unread == 1 ? " byte" : " bytes") << " after the last row (not read)\n";
        return 0;
    } catch (const cfg::TableLoadException& e) {
        std::cerr << "moments-tables: " << file.string() << ": table " << e.table() << ", byte offset " << e.offset()
                  << ": " << e.reason() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
    if (args.size() == 5 && args[0] == "characters") return tables::RunCharacters(args[1], args[2], args[3], args[4]);
    if (args.size() == 4 && args[0] == "localization") return tables::RunLocalization(args[1], args[2], args[3]);
    if (args.size() >= 2 && args[0] == "dump") {
        std::string table;
        if (args.size() == 4 && args[2] == "--table") {
            table = args[3];
        } else if (args.size() != 2) {
            std::cerr << kUsage;
            return 2;
        }
        return Dump(args[1], table);
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}
