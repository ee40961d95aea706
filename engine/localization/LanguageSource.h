#pragma once
// A localisation source: the languages it holds and its terms, each with a text per language.
// The game's sources are readable JSON files (assets/localization/<name>.json, format in
// assets/README.md); the build checks them and copies them to <build>/Resources/Localization/Sources/.
//
//   {"format": "moments-localization", "version": 1,
//    "languages": [{"name": "English", "code": "en"},
//                  {"name": "Japanese", "code": "ja", "fallback": "English"}],
//    "terms": [{"term": "Label/Start", "texts": {"en": "Start"}},
//              {"term": "Font/Title", "type": "Font", "texts": {"en": "DejaVu Serif"}}]}
//
// A term's name may hold a category: "Label/Start" is the key "Start" of the category "Label"
// (the part before the last '/'). A term's type is Text (the default: a text to show), Font (the
// text names the font a text component uses in that language) or FontMaterial (a material of the
// text's font). A language with a fallback shows the fallback's text where it has none of its own;
// every enabled language without a fallback needs a text in every term.
//
// Reading refuses what it does not know (unknown members, types or language codes), duplicate
// names and codes, fallbacks that name no language or go round in a loop, and missing texts;
// the LocalizationError names the file and the term (or the language entry).
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "engine/core/Format.h"

namespace engine {

class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TermType { Text, Font, FontMaterial };
ENGINE_ENUM_NAMES(TermType, "Text", "Font", "FontMaterial")

struct LanguageData {
    std::string name;      // "Chinese(Simplified)"
    std::string code;      // "zh-CN"
    std::string fallback;  // the language whose text stands in for a missing one; empty: none
    bool enabled = true;   // disabled languages are not offered and cannot be made current
};

struct TermData {
    std::string term;
    TermType type = TermType::Text;
    std::string description;
    std::vector<std::string> texts;  // one per language of the source, in its order; empty: none
};

class LanguageSource {
public:
    static constexpr const char* kFormat = "moments-localization";
    static constexpr int kVersion = 1;
    // A source file larger than this is refused unread.
    static constexpr size_t kMaxFileBytes = 16u << 20;

    // `file` names the source in error messages (and is kept as file()).
    static std::shared_ptr<LanguageSource> FromJson(const nlohmann::json& json, std::string file);
    static std::shared_ptr<LanguageSource> Parse(std::string_view text, std::string file);
    // Reads a file (a regular file of at most kMaxFileBytes); the messages name it by its file name.
    static std::shared_ptr<LanguageSource> LoadFile(const std::filesystem::path& path);

    const std::string& file() const { return file_; }
    const std::vector<LanguageData>& languages() const { return languages_; }
    const std::vector<TermData>& terms() const { return terms_; }

    // Index of a language by its exact name or code; -1 when the source has none.
    int GetLanguageIndex(std::string_view name) const;
    int GetLanguageIndexFromCode(std::string_view code) const;
    // The term of that exact name, or null.
    const TermData* GetTermData(std::string_view term) const;
    // The term's text in `language` (a name), or in its fallbacks; null when none has one or
    // the source does not hold the language.
    const std::string* GetText(const TermData& term, std::string_view language) const;

    // "Label/Start" -> "Label" and "Start"; a term without '/' has the category "".
    static std::string_view CategoryOf(std::string_view term);
    static std::string_view KeyOf(std::string_view term);

private:
    LanguageSource() = default;

    std::string file_;
    std::vector<LanguageData> languages_;
    std::vector<TermData> terms_;
    std::map<std::string, size_t, std::less<>> termIndex_;
};

}  // namespace engine
