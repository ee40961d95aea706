#pragma once
// The build-time check of the localisation sources: every assets/localization/<name>.json is read
// with the engine's reader (engine::LanguageSource), the sources must agree on their languages,
// hold each term once, and hold every term the configuration tables name (the level table's
// `title`, the sticker table's `description`) as a text term; then the sources are copied beside
// the binaries (<build>/Resources/Localization/Sources/), where the game reads them at start-up.
//
//   moments-tables localization SOURCES_DIR TABLES_DIR OUT_DIR
//
// Nothing is written unless every check passes; a file of OUT_DIR that no longer has a source is
// removed, so a deleted source does not linger in the build.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tables {

class LocalizationCheckError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LocalizationCheckResult {
    std::vector<std::string> sources;  // file names, in name order
    int languages = 0;
    int terms = 0;
    int tableTerms = 0;  // terms named by the tables
};

// Throws LocalizationCheckError naming the file and the term (or row) and what is wrong.
LocalizationCheckResult CheckLocalization(const std::filesystem::path& sourcesDir, const std::filesystem::path& tablesDir);

// The "localization" command: the check, then the copy; a summary line on success (exit 0), the
// error on standard error (exit 1).
int RunLocalization(const std::filesystem::path& sourcesDir, const std::filesystem::path& tablesDir,
                    const std::filesystem::path& outDir);

}  // namespace tables
