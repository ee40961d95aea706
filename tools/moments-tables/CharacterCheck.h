#pragma once
// The build-time check of the characters: every skeleton file of assets/skeletons is read with
// the engine's skeleton reader; the spine-character table and the character configurations
// must name only skeletons and clips that exist; then the skeleton files are copied beside the
// binaries (<build>/Resources/Skeletons/), where the game loads them by name.
//
//   moments-tables characters TABLES_DIR CONFIGS_FILE SKELETONS_DIR OUT_DIR
//
// Rules:
//   - a skeleton file is named after its skeleton (<name>.json), so it loads by that name;
//   - a table row's AssetsName names a skeleton, and each of its ClipConfigList names a clip
//     of that skeleton;
//   - every character configuration is claimed by at least one skeleton ("characterConfigs"),
//     a skeleton claims only configurations that exist, and each clip a configuration names
//     is a clip of every skeleton that claims it.
// Nothing is written unless every check passes.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tables {

class CharacterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CharacterCheckResult {
    std::vector<std::string> skeletons;  // names, in file name order
    int rows = 0;
    int configs = 0;
};

// Checks everything and returns what was checked; throws CharacterError naming the file and
// what is wrong.
CharacterCheckResult CheckCharacters(const std::filesystem::path& tablesDir, const std::filesystem::path& configsFile,
                                     const std::filesystem::path& skeletonsDir);

// CheckCharacters, then copies every skeleton file into outDir.
CharacterCheckResult BuildCharacters(const std::filesystem::path& tablesDir, const std::filesystem::path& configsFile,
                                     const std::filesystem::path& skeletonsDir, const std::filesystem::path& outDir);

// The "characters" command: BuildCharacters, a summary line on success (exit 0), the error on
// standard error (exit 1).
int RunCharacters(const std::filesystem::path& tablesDir, const std::filesystem::path& configsFile,
                  const std::filesystem::path& skeletonsDir, const std::filesystem::path& outDir);

}  // namespace tables
