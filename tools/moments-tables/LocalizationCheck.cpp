/*
 * Compares the localisation sources with each other and then with the terms named by two
 * configuration tables, before any file is copied. CheckLocalization loads the sources in file
 * name order, takes the first as the model for the language list, and then checks the terms,
 * stopping at the first problem through Fail. RunLocalization turns that failure into exit code 1.
 * On success it uses the checked file names both to clear old sources from the output folder and
 * to copy the current ones.
 */
#include "LocalizationCheck.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/localization/LanguageSource.h"
#include "engine/platform/FileRead.h"

namespace fs = std::filesystem;

namespace tables {

namespace {

// Marked noreturn because callers rely on control ending here, as in the catch blocks that call it
// and have no return or throw of their own.
[[noreturn]] void Fail(const std::string& message) { throw LocalizationCheckError(message); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The list is never empty on return, which CheckLocalization needs before it calls front() on the
// loaded sources.
std::vector<fs::path> SourceFiles(const fs::path& dir) {
    std::error_code ec;
    // The error code form yields false for a missing path instead of throwing, so both a missing
    // folder and a plain file end in this message.
    if (!fs::is_directory(dir, ec)) Fail(dir.string() + ": not a folder");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) Fail(dir.string() + ": no localisation source (*.json)");
    return files;
}

// Shows only what differs from the plain case: an enabled language without fallback reads
// "English" (en), and a disabled one with a fallback reads "Deutsch" (de, falls back to "English",
// disabled).
std::string Describe(const engine::LanguageData& l) {
    return Quoted(l.name) + " (" + l.code + (l.fallback.empty() ? "" : ", falls back to " + Quoted(l.fallback)) +
           (l.enabled ? "" : ", disabled") + ")";
}

// The terms a table's rows name in `field`.
struct TableTerms {
    const char* file;
    // Used only to label a row in messages, while `field` holds the term that is looked up.
    const char* key;
    const char* field;
};
// A further table whose rows name text terms needs only a line here, as the loop in
// CheckLocalization takes file, key and field from this list.
constexpr TableTerms kTableTerms[] = {
    {"level_tblevelconfig.json", "id", "title"},
    {"level_tbstickerconfig.json", "id", "description"},
};

}  // namespace

LocalizationCheckResult CheckLocalization(const fs::path& sourcesDir, const fs::path& tablesDir) {
    LocalizationCheckResult result;
    std::vector<std::shared_ptr<engine::LanguageSource>> sources;
    for (const fs::path& file : SourceFiles(sourcesDir)) {
        try {
            sources.push_back(engine::LanguageSource::LoadFile(file));
        } catch (const engine::LocalizationError& e) {
            Fail(e.what());
        }
        result.sources.push_back(file.filename().string());
    }

    // Every source holds the same languages, in the same order, as the first.
    const auto& first = *sources.front();
    for (const auto& source : sources) {
        const auto& a = first.languages();
        const auto& b = source->languages();
        // Runs to the longer list so that a missing or an extra language is found too. With three
        // languages in the first source and two in another, i = 2 fails and is described as
        // "nothing" for the shorter one.
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            // The two size tests must stay in front, since they stop the evaluation before either
            // list is indexed past its end.
            bool same = i < a.size() && i < b.size() && a[i].name == b[i].name && a[i].code == b[i].code &&
                        a[i].fallback == b[i].fallback && a[i].enabled == b[i].enabled;
            if (same) continue;
            std::string mine = i < b.size() ? Describe(b[i]) : "nothing";
            std::string theirs = i < a.size() ? Describe(a[i]) : "nothing";
            Fail(source->file() + ": languages[" + std::to_string(i) + "] is " + mine + " where " + first.file() +
                 " has " + theirs + "; every source lists the same languages");
        }
    }
    result.languages = static_cast<int>(first.languages().size());

    // A term lives in one source only.
    std::map<std::string, std::string, std::less<>> owner;
    for (const auto& source : sources) {
        for (const auto& term : source->terms()) {
            // emplace leaves an existing entry alone, so on a duplicate it->second still names the
            // file that held the term first.
            auto [it, added] = owner.emplace(term.term, source->file());
            if (!added) Fail(source->file() + ": term " + Quoted(term.term) + ": also in " + it->second);
        }
        result.terms += static_cast<int>(source->terms().size());
    }

    // Every term the tables name is a text term of the sources.
    for (const auto& table : kTableTerms) {
        fs::path path = tablesDir / table.file;
        std::string text, why;
        if (!engine::FileRead::Whole(path, engine::LanguageSource::kMaxFileBytes, text, why))
            Fail(path.string() + ": cannot read: " + why);
        nlohmann::json rows;
        try {
            rows = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            Fail(std::string(table.file) + ": not JSON: " + e.what());
        }
        if (!rows.is_array()) Fail(std::string(table.file) + ": a table is a list of rows");
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            // find is asked only of objects. Any other row gets end() and is passed over by the
            // next line.
            auto field = row.is_object() ? row.find(table.field) : row.end();
            if (!row.is_object() || field == row.end() || !field->is_string()) continue;  // the table check reports it
            std::string term = field->get<std::string>();
            // An empty field names no term, so it is neither looked up nor counted.
            if (term.empty()) continue;
            // Rows count from 1. dump() gives the key as JSON, so a number reads (id 7) while a
            // string keeps its quotes, as in (id "a").
            std::string where = std::string(table.file) + ": row " + std::to_string(i + 1) +
                                (row.contains(table.key) ? " (" + std::string(table.key) + " " + row[table.key].dump() + ")" : "");
            const engine::TermData* data = nullptr;
            // The first source that returns data settles the lookup, and later sources are no
            // longer asked.
            for (const auto& source : sources)
                if (!data) data = source->GetTermData(term);
            if (!data) Fail(where + ": " + table.field + " " + Quoted(term) + " is not a term of the localisation sources");
            if (data->type != engine::TermType::Text)
                Fail(where + ": " + table.field + " " + Quoted(term) + " is a " + engine::EngineEnumName(data->type) +
                     " term, not a text");
            // Counts rows, not distinct terms: two rows naming the same term add two.
            ++result.tableTerms;
        }
    }
    return result;
}

int RunLocalization(const fs::path& sourcesDir, const fs::path& tablesDir, const fs::path& outDir) {
    LocalizationCheckResult result;
    try {
        result = CheckLocalization(sourcesDir, tablesDir);
    } catch (const LocalizationCheckError& e) {
        std::cerr << "moments-tables: " << e.what() << "\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "moments-tables: cannot create " << outDir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    // Holds bare file names, so it can be compared with the entries of the output folder. Only
    // .json files absent from it are removed, and other files there are left alone.
    std::set<std::string> kept(result.sources.begin(), result.sources.end());
    for (const auto& entry : fs::directory_iterator(outDir, ec))
        if (entry.path().extension() == ".json" && !kept.count(entry.path().filename().string())) fs::remove(entry.path(), ec);
    for (const std::string& name : result.sources) {
        // Overwriting is needed because a previous build usually left a file of that name, which
        // copy_file would otherwise report as an error.
        fs::copy_file(sourcesDir / name, outDir / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "moments-tables: cannot copy " << name << " to " << outDir.string() << ": " << ec.message() << "\n";
            return 1;
        }
    }
    std::cout << "localization: " << result.sources.size() << " sources, " << result.languages << " languages, "
              << result.terms << " terms, " << result.tableTerms << " table terms\n";
    return 0;
}

}  // namespace tables
