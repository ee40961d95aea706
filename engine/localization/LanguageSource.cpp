/*
 * Turns the JSON text of a localisation source into a checked LanguageSource and answers lookups
 * on it. LoadFile reads the file and hands its text to Parse, which either copies a source kept
 * from an earlier read or parses the JSON and passes it to FromJson. FromJson reads the languages
 * before the terms, because a term's texts are stored by language index, and throws at the first
 * thing it refuses. The lookups rely on those checks. The table of kept sources is shared by the
 * whole process and guarded by a mutex.
 */
#include "engine/localization/LanguageSource.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/platform/FileRead.h"

namespace engine {

namespace {

// Joins file, place and reason, as in "a.json: terms[2]: a term is an object"; the place is left
// out when where is empty. It throws, so the code after a check can rely on what was checked.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& why) {
    throw LocalizationError(file + ": " + (where.empty() ? "" : where + ": ") + why);
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// " at line L, column C" of the first number of the JSON text (outside strings) too large for a
// double, the one the reader stopped at; empty when there is none.
std::string OverflowPlace(std::string_view text) {
    int line = 1;
    size_t lineStart = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            else if (c == '\n') line++, lineStart = i + 1;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            while (end < text.size() && std::string_view("+-.eE0123456789").find(text[end]) != std::string_view::npos) ++end;
            const std::string number(text.substr(i, end - i));
            const double value = std::strtod(number.c_str(), nullptr);
            if (std::isinf(value))
                return " at line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
            i = end - 1;
        }
    }
    return {};
}

void OnlyMembers(const nlohmann::json& object, std::initializer_list<const char*> known, const std::string& file,
                 const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) Fail(file, where, "unknown member " + Quoted(key));
    }
}

// A missing optional member reads as empty, the same as one given as "". A member that is present
// with another type, null included, is refused even when it is optional.
std::string String(const nlohmann::json& object, const char* member, bool required, const std::string& file,
                   const std::string& where) {
    auto it = object.find(member);
    if (it == object.end()) {
        if (required) Fail(file, where, Quoted(member) + " is missing");
        return {};
    }
    if (!it->is_string()) Fail(file, where, Quoted(member) + " must be a string");
    return it->get<std::string>();
}

bool HasOuterBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !s.empty() && (blank(s.front()) || blank(s.back()));
}

}  // namespace

std::shared_ptr<LanguageSource> LanguageSource::FromJson(const nlohmann::json& json, std::string file) {
    std::shared_ptr<LanguageSource> source(new LanguageSource());
    source->file_ = std::move(file);
    // file has been moved from by now; messages take the name from the source.
    const std::string& f = source->file_;
    if (!json.is_object()) Fail(f, "", "a source is a JSON object");
    OnlyMembers(json, {"format", "version", "languages", "terms"}, f, "");
    if (String(json, "format", true, f, "") != kFormat) Fail(f, "", "\"format\" must be " + Quoted(kFormat));
    auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer() || version->get<int>() != kVersion)
        Fail(f, "", "\"version\" must be " + std::to_string(kVersion));

    // ---- languages
    auto languages = json.find("languages");
    if (languages == json.end() || !languages->is_array() || languages->empty())
        Fail(f, "", "\"languages\" must be a list of at least one language");
    for (size_t i = 0; i < languages->size(); ++i) {
        const auto& entry = (*languages)[i];
        std::string where = "languages[" + std::to_string(i) + "]";
        if (!entry.is_object()) Fail(f, where, "a language is an object");
        OnlyMembers(entry, {"name", "code", "fallback", "enabled"}, f, where);
        LanguageData language;
        language.name = String(entry, "name", true, f, where);
        language.code = String(entry, "code", true, f, where);
        language.fallback = String(entry, "fallback", false, f, where);
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean()) Fail(f, where, "\"enabled\" must be true or false");
            language.enabled = enabled->get<bool>();
        }
        if (language.name.empty() || HasOuterBlanks(language.name)) Fail(f, where, "the name must be a name");
        if (language.code.empty() || HasOuterBlanks(language.code)) Fail(f, where, "the code must be a code");
        // Both checks run before the entry is added, so it is not compared with itself. They
        // compare exactly: "en" and "EN" count as two codes.
        if (source->GetLanguageIndex(language.name) >= 0) Fail(f, where, "the language " + Quoted(language.name) + " is listed twice");
        if (source->GetLanguageIndexFromCode(language.code) >= 0) Fail(f, where, "the code " + Quoted(language.code) + " is listed twice");
        source->languages_.push_back(std::move(language));
    }
    // A second pass, because a fallback may name a language listed further down.
    for (size_t i = 0; i < source->languages_.size(); ++i) {
        const LanguageData& language = source->languages_[i];
        if (language.fallback.empty()) continue;
        std::string where = "languages[" + std::to_string(i) + "]";
        if (language.fallback == language.name) Fail(f, where, Quoted(language.name) + " falls back to itself");
        // Follow the chain: it must end at a language without a fallback.
        std::set<std::string> seen{language.name};
        // With A falling back to B and B to A, the walk from A inserts B, then cannot insert A
        // again and reports the loop. The set also stops a walk from C into that same loop.
        std::string next = language.fallback;
        while (!next.empty()) {
            int index = source->GetLanguageIndex(next);
            if (index < 0) Fail(f, where, "the fallback " + Quoted(next) + " is not a language of this source");
            if (!seen.insert(next).second) Fail(f, where, "the fallbacks of " + Quoted(language.name) + " go round in a loop");
            next = source->languages_[index].fallback;
        }
    }

    // ---- terms
    auto terms = json.find("terms");
    if (terms == json.end() || !terms->is_array()) Fail(f, "", "\"terms\" must be a list");
    for (size_t i = 0; i < terms->size(); ++i) {
        const auto& entry = (*terms)[i];
        std::string where = "terms[" + std::to_string(i) + "]";
        if (!entry.is_object()) Fail(f, where, "a term is an object");
        TermData term;
        term.term = String(entry, "term", true, f, where);
        if (term.term.empty() || HasOuterBlanks(term.term)) Fail(f, where, "the term must be a name without outer blanks");
        where = "term " + Quoted(term.term);
        OnlyMembers(entry, {"term", "type", "description", "texts"}, f, where);
        if (source->termIndex_.count(term.term)) Fail(f, where, "listed twice");
        std::string type = String(entry, "type", false, f, where);
        if (type.empty() || type == "Text") term.type = TermType::Text;
        else if (type == "Font") term.type = TermType::Font;
        else if (type == "FontMaterial") term.type = TermType::FontMaterial;
        else Fail(f, where, "unknown type " + Quoted(type) + " (Text, Font or FontMaterial)");
        term.description = String(entry, "description", false, f, where);
        auto texts = entry.find("texts");
        if (texts == entry.end() || !texts->is_object()) Fail(f, where, "\"texts\" must be an object of language codes");
        // One slot per language in the source's order, so texts[i] belongs to languages_[i]; codes
        // the entry leaves out stay empty.
        term.texts.assign(source->languages_.size(), std::string());
        for (const auto& [code, text] : texts->items()) {
            int index = source->GetLanguageIndexFromCode(code);
            if (index < 0) Fail(f, where, Quoted(code) + " is not a language code of this source");
            if (!text.is_string()) Fail(f, where, "the text in " + Quoted(code) + " must be a string");
            term.texts[index] = text.get<std::string>();
        }
        // An empty text counts as missing. Disabled languages may lack one, so a fallback chain
        // that ends at a disabled language can still find nothing, and GetText then returns null.
        for (size_t l = 0; l < source->languages_.size(); ++l) {
            const LanguageData& language = source->languages_[l];
            if (language.enabled && language.fallback.empty() && term.texts[l].empty())
                Fail(f, where, "no text in " + Quoted(language.name) + " (" + language.code + "), which has no fallback");
        }
        // size() is the index the term gets from the push_back below, so the two lines must keep
        // this order. The name is copied into the index before the term is moved.
        source->termIndex_.emplace(term.term, source->terms_.size());
        source->terms_.push_back(std::move(term));
    }
    return source;
}

namespace {

// Every engine reads the game's sources again when it starts (a test process starts one for each
// case), and reading one is mostly parsing its JSON: a source read once is kept by its file name
// and text (up to 32 MiB of text), and the same text read again is a copy of it. Only sources
// that read without an error are kept.
struct KeptLanguageSources {
    std::mutex lock;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const LanguageSource>> sources;
    size_t bytes = 0;
};
constexpr size_t kKeptSourceBytes = size_t{32} << 20;

KeptLanguageSources& KeptLanguageSourceTable() {
    static KeptLanguageSources kept;
    return kept;
}

}  // namespace

std::shared_ptr<LanguageSource> LanguageSource::Parse(std::string_view text, std::string file) {
    // Made before file is moved into FromJson below. The file name is part of the key because a
    // source carries it in file(), so the same text under two names is kept twice.
    auto key = std::make_pair(file, std::string(text));
    KeptLanguageSources& kept = KeptLanguageSourceTable();
    {
        std::lock_guard<std::mutex> guard(kept.lock);
        // Callers get a copy they may change without touching the kept one. Copying works because
        // termIndex_ holds positions in terms_, not pointers into it.
        if (auto it = kept.sources.find(key); it != kept.sources.end())
            return std::make_shared<LanguageSource>(*it->second);
    }
    // Parsing runs without the lock, so one thread's long parse does not hold up the others; two
    // threads may then parse the same text at once.
    nlohmann::json json;
    // out_of_range derives from nlohmann's exception class, so its handler has to come first.
    try {
        json = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::out_of_range& e) {
        // A number out of range: the reader's message has no place in it (a parse error's has).
        Fail(file, "", std::string("not JSON: ") + e.what() + OverflowPlace(text));
    } catch (const nlohmann::json::exception& e) {  // parse errors (their message names line and column)
        Fail(file, "", std::string("not JSON: ") + e.what());
    }
    std::shared_ptr<LanguageSource> source = FromJson(json, std::move(file));
    // Measured before key is moved into the table.
    const size_t size = key.first.size() + key.second.size();
    std::lock_guard<std::mutex> guard(kept.lock);
    // Nothing is dropped to make room: with 31 MiB kept, a text of 2 MiB is parsed again on each
    // read, while a later one of half a MiB still goes in. If another thread stored the same key
    // meanwhile, emplace adds nothing and bytes stays as it is.
    if (kept.bytes + size <= kKeptSourceBytes &&
        kept.sources.emplace(std::move(key), std::make_shared<const LanguageSource>(*source)).second)
        kept.bytes += size;
    return source;
}

std::shared_ptr<LanguageSource> LanguageSource::LoadFile(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    std::string text, why;
    if (!FileRead::Whole(path, kMaxFileBytes, text, why)) Fail(name, "", "cannot read " + path.string() + ": " + why);
    // A UTF-8 byte-order mark is not part of the text.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return Parse(text, name);
}

int LanguageSource::GetLanguageIndex(std::string_view name) const {
    for (size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].name == name) return static_cast<int>(i);
    return -1;
}

int LanguageSource::GetLanguageIndexFromCode(std::string_view code) const {
    for (size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].code == code) return static_cast<int>(i);
    return -1;
}

// termIndex_ compares with std::less<>, so the view is looked up without building a string. The
// pointer leads into terms_ and lasts no longer than this source.
const TermData* LanguageSource::GetTermData(std::string_view term) const {
    auto it = termIndex_.find(term);
    return it == termIndex_.end() ? nullptr : &terms_[it->second];
}

// The term must come from this source, because its texts are read by this source's language index.
// For Japanese with the fallback English and no text of its own, the first step finds an empty
// text and the second returns the English one.
const std::string* LanguageSource::GetText(const TermData& term, std::string_view language) const {
    int index = GetLanguageIndex(language);
    // Fallback chains were checked when the source was read: they end, and every step exists.
    for (size_t steps = 0; index >= 0 && steps <= languages_.size(); ++steps) {
        if (!term.texts[index].empty()) return &term.texts[index];
        const std::string& fallback = languages_[index].fallback;
        if (fallback.empty()) break;
        index = GetLanguageIndex(fallback);
    }
    return nullptr;
}

// Cuts at the last slash: "Menu/Main/Start" gives "Menu/Main" here and "Start" in KeyOf. The
// result is a view into the argument and must not outlive it.
std::string_view LanguageSource::CategoryOf(std::string_view term) {
    size_t slash = term.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : term.substr(0, slash);
}

std::string_view LanguageSource::KeyOf(std::string_view term) {
    size_t slash = term.rfind('/');
    return slash == std::string_view::npos ? term : term.substr(slash + 1);
}

}  // namespace engine
