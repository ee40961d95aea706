#pragma once
// The readable sources of the configuration tables (one JSON file per table) and how they are
// turned into table files.
//
// <name>.json holds an array of row objects whose members are the row's fields by name, each
// field exactly once: ints and longs as JSON integers, floats as numbers, strings as strings,
// AudioType as its member name ("SOUND", "VOICE", "MUSIC"), ClipConfigList as an array of
// {"name": string, "speed": number}.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

// A source that cannot become a table file; the text names the file, the row and the problem.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table file bytes of one source text; `file` is used in error messages only.
std::vector<std::uint8_t> EncodeTable(std::string_view tableName, std::string_view jsonText, const std::string& file);

bool IsKnownTable(std::string_view tableName);

// Reads the bytes with the game's reader and returns each row's text form, in file order.
// Throws cfg::TableLoadException for a malformed file. The bytes after the last row, which the
// reader leaves alone, are counted in `unreadBytes` when given.
std::vector<std::string> DecodeTable(std::string_view tableName, const std::vector<std::uint8_t>& bytes,
                                     std::size_t* unreadBytes = nullptr);

}  // namespace tables
