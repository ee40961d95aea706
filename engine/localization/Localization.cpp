/*
 * Holds the localisation sources and the current language, translates terms, and tells Localize
 * components and listeners to refresh. Calls that need the sources go through State(), which loads
 * the source files at the first use. A term is looked up in the sources in order, and its text
 * comes from the first source that holds it, in the wanted language or its fallbacks. LoadSources,
 * AddSource and ClearSources may change the current language but notify nobody; UpdateSources and
 * a change through SetCurrentLanguage also run LocalizeAll.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <system_error>

#include "engine/scene/Application.h"
#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/localization/Localize.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

struct LocalizationState {
    bool initialized = false;
    std::vector<std::shared_ptr<const LanguageSource>> sources;
    // Copies, not pointers to a LanguageData, so they stay valid when sources are dropped.
    std::string current;
    std::string currentCode;
    std::map<std::string, std::string, std::less<>> globalParameters;
    struct Listener {
        Localization::ListenerId id;
        LiveHandler<void()> handler;
    };
    std::vector<Listener> listeners;
    Localization::ListenerId nextListener = 1;
    // Terms already warned about. The language is not part of the entry, so switching languages
    // does not bring a second warning for a term.
    std::set<std::string, std::less<>> warned;
};

LocalizationState& RawState() { return Engine::Current().ModuleState<LocalizationState>(); }

// LoadSources and ClearSources use RawState instead, since this would first read the files whose
// sources they are about to drop.
LocalizationState& State() {
    LocalizationState& s = RawState();
    if (!s.initialized) Localization::InitializeIfNeeded();
    return s;
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "Chinese(Simplified)" -> "Chinese", "English (United States)" -> "English".
std::string_view WithoutRegion(std::string_view name) {
    size_t open = name.find('(');
    if (open != std::string_view::npos) name = name.substr(0, open);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

// "zh-CN" -> "zh", "pt_BR" -> "pt".
std::string_view CodeWithoutRegion(std::string_view code) { return code.substr(0, code.find_first_of("-_")); }

// Every language of the sources, once by name, in first-seen order.
std::vector<const LanguageData*> AllLanguages(const LocalizationState& s, bool skipDisabled) {
    std::vector<const LanguageData*> out;
    for (const auto& source : s.sources) {
        for (const LanguageData& language : source->languages()) {
            // With skipDisabled, a language disabled in one source and enabled in a later one is
            // still listed, from the later source. The pointers last only while s.sources holds
            // those sources.
            if (skipDisabled && !language.enabled) continue;
            bool seen = std::any_of(out.begin(), out.end(), [&](const LanguageData* l) { return l->name == language.name; });
            if (!seen) out.push_back(&language);
        }
    }
    return out;
}

// Tries the closest match over all languages before a looser one: the exact name, then the name
// without regard to case, then without the region. "chinese (Taiwan)" has the base "chinese" and
// finds "Chinese(Simplified)" if no name matches better; among several candidates the first listed
// wins.
const LanguageData* FindLanguage(const LocalizationState& s, std::string_view name, bool allowRegionMatch, bool skipDisabled) {
    auto languages = AllLanguages(s, skipDisabled);
    for (const LanguageData* l : languages)
        if (l->name == name) return l;
    if (!allowRegionMatch || name.empty()) return nullptr;
    for (const LanguageData* l : languages)
        if (SameText(l->name, name)) return l;
    std::string_view base = WithoutRegion(name);
    if (base.empty()) return nullptr;
    for (const LanguageData* l : languages)
        if (SameText(WithoutRegion(l->name), base)) return l;
    return nullptr;
}

// Codes are compared without regard to case from the start. "en-GB" finds "en-US" through the base
// "en" when no language has the code itself. An empty code has an empty base and finds nothing.
const LanguageData* FindLanguageByCode(const LocalizationState& s, std::string_view code, bool skipDisabled) {
    auto languages = AllLanguages(s, skipDisabled);
    for (const LanguageData* l : languages)
        if (SameText(l->code, code)) return l;
    std::string_view base = CodeWithoutRegion(code);
    if (base.empty()) return nullptr;
    for (const LanguageData* l : languages)
        if (SameText(CodeWithoutRegion(l->code), base)) return l;
    return nullptr;
}

void MakeCurrent(LocalizationState& s, const LanguageData* language) {
    s.current = language ? language->name : std::string();
    s.currentCode = language ? language->code : std::string();
}

// After the sources changed: keep the current language if it is still there, else pick again.
void ChooseStartLanguage(LocalizationState& s) {
    if (!s.current.empty()) {
        // Matched exactly and among enabled languages only, so a language that is gone or now
        // disabled is given up. MakeCurrent runs even for a kept name, because the new sources may
        // give it another code.
        if (const LanguageData* l = FindLanguage(s, s.current, false, true)) return MakeCurrent(s, l);
    }
    std::string_view system = SystemLanguageName(Application::systemLanguage());
    const LanguageData* chosen = Application::systemLanguage() == SystemLanguage::Unknown
                                     ? nullptr
                                     : FindLanguage(s, system, false, true);
    // Reached with no choice when the system language is unknown or not offered: the first enabled
    // language in source order is taken. With no enabled language at all, the current one becomes
    // empty.
    if (!chosen) {
        auto languages = AllLanguages(s, true);
        if (!languages.empty()) chosen = languages.front();
    }
    MakeCurrent(s, chosen);
}

// Through from the caller learns which source answered. The text must be asked of that source,
// because TermData::texts follows its language order, which can differ from another source's.
const TermData* FindTerm(const LocalizationState& s, std::string_view term, const LanguageSource** from) {
    for (const auto& source : s.sources) {
        if (const TermData* data = source->GetTermData(term)) {
            if (from) *from = source.get();
            return data;
        }
    }
    return nullptr;
}

}  // namespace

// ---- sources -------------------------------------------------------------------------------

void Localization::InitializeIfNeeded() {
    LocalizationState& s = RawState();
    if (s.initialized) return;
    // Set before loading, so that a call to State() on the way does not start the loading again.
    s.initialized = true;
    LoadSources();
}

int Localization::LoadSources() {
    LocalizationState& s = RawState();
    s.initialized = true;
    // Also drops what AddSource added; only the files are read back.
    s.sources.clear();
    int failed = 0;
    for (const auto& root : Resources::FileRoots()) {
        std::filesystem::path folder = root / kSourceFolder;
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory order is unspecified, while source order decides which of two sources answers
        // for a shared term; sorting makes a.json win over b.json in the same folder on each run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            try {
                s.sources.push_back(LanguageSource::LoadFile(file));
            } catch (const LocalizationError& e) {
                Log::Error(std::string("Localization: ") + e.what());
                ++failed;
            }
        }
    }
    ChooseStartLanguage(s);
    return failed;
}

bool Localization::UpdateSources() {
    int failed = LoadSources();
    LocalizeAll();
    return failed == 0;
}

void Localization::AddSource(std::shared_ptr<const LanguageSource> source) {
    if (!source) return;
    // State(), not RawState(): the files must be loaded first, or the next use would load them and
    // clear the added source away.
    LocalizationState& s = State();
    s.sources.push_back(std::move(source));
    ChooseStartLanguage(s);
}

void Localization::ClearSources() {
    LocalizationState& s = RawState();
    // Keeps the next call from loading the files into the emptied list. Global parameters and
    // listeners stay.
    s.initialized = true;
    s.sources.clear();
    MakeCurrent(s, nullptr);
}

const std::vector<std::shared_ptr<const LanguageSource>>& Localization::Sources() { return State().sources; }

// ---- languages -----------------------------------------------------------------------------

std::vector<std::string> Localization::GetAllLanguages(bool skipDisabled) {
    std::vector<std::string> out;
    for (const LanguageData* l : AllLanguages(State(), skipDisabled)) out.push_back(l->name);
    return out;
}

std::vector<std::string> Localization::GetAllLanguagesCode(bool skipDisabled) {
    std::vector<std::string> out;
    for (const LanguageData* l : AllLanguages(State(), skipDisabled)) out.push_back(l->code);
    return out;
}

std::string Localization::GetSupportedLanguage(std::string_view name, bool skipDisabled) {
    const LanguageData* l = FindLanguage(State(), name, true, skipDisabled);
    return l ? l->name : std::string();
}

bool Localization::HasLanguage(std::string_view name, bool allowRegionMatch, bool skipDisabled) {
    return FindLanguage(State(), name, allowRegionMatch, skipDisabled) != nullptr;
}

std::string Localization::GetLanguageCode(std::string_view name) {
    const LanguageData* l = FindLanguage(State(), name, true, false);
    return l ? l->code : std::string();
}

std::string Localization::GetLanguageFromCode(std::string_view code, bool skipDisabled) {
    const LanguageData* l = FindLanguageByCode(State(), code, skipDisabled);
    return l ? l->name : std::string();
}

std::string Localization::GetSystemLanguageName() {
    SystemLanguage system = Application::systemLanguage();
    if (system == SystemLanguage::Unknown) return {};
    const LanguageData* l = FindLanguage(State(), SystemLanguageName(system), false, true);
    return l ? l->name : std::string();
}

const std::string& Localization::CurrentLanguage() { return State().current; }
const std::string& Localization::CurrentLanguageCode() { return State().currentCode; }

bool Localization::SetCurrentLanguage(std::string_view name, bool force) {
    LocalizationState& s = State();
    const LanguageData* l = FindLanguage(s, name, true, true);
    if (!l) return false;
    // Compared before MakeCurrent overwrites the name. Naming the current language again returns
    // true but notifies only with force.
    bool changed = l->name != s.current;
    MakeCurrent(s, l);
    if (changed || force) LocalizeAll();
    return true;
}

bool Localization::SetCurrentLanguageCode(std::string_view code, bool force) {
    const LanguageData* l = FindLanguageByCode(State(), code, true);
    return l && SetCurrentLanguage(l->name, force);
}

// ---- terms ---------------------------------------------------------------------------------

const TermData* Localization::GetTermData(std::string_view term, const LanguageSource** source) {
    return FindTerm(State(), term, source);
}

std::vector<std::string> Localization::GetCategories() {
    std::set<std::string, std::less<>> categories;
    for (const auto& source : State().sources)
        for (const TermData& t : source->terms()) categories.emplace(LanguageSource::CategoryOf(t.term));
    return {categories.begin(), categories.end()};
}

std::vector<std::string> Localization::GetTermsList() {
    std::vector<std::string> out;
    std::set<std::string_view> seen;
    for (const auto& source : State().sources)
        for (const TermData& t : source->terms())
            if (seen.insert(t.term).second) out.push_back(t.term);
    return out;
}

std::vector<std::string> Localization::GetTermsList(std::string_view category) {
    std::vector<std::string> out;
    // The comparison is exact: the category "Menu" does not take in "Menu/Main/Start", whose
    // category is "Menu/Main".
    for (std::string& term : GetTermsList())
        if (LanguageSource::CategoryOf(term) == category) out.push_back(std::move(term));
    return out;
}

// ---- translation ---------------------------------------------------------------------------

bool Localization::TryGetTranslation(std::string_view term, std::string& out, const TranslateOptions& options) {
    LocalizationState& s = State();
    const LanguageSource* source = nullptr;
    const TermData* data = FindTerm(s, term, &source);
    if (!data) return false;
    std::string_view language = options.language.empty() ? std::string_view(s.current) : options.language;
    const std::string* text = source->GetText(*data, language);
    if (!text) return false;
    out = *text;
    // The text of a Font or FontMaterial term is a name, so it is passed on without filling in
    // parameters.
    if (data->type == TermType::Text && options.applyParameters)
        ApplyParameters(out, options.parameters, options.localizeParameters, language);
    return true;
}

std::string Localization::GetTranslation(std::string_view term, const TranslateOptions& options) {
    std::string out;
    if (TryGetTranslation(term, out, options)) return out;
    WarnMissingTerm(term);
    return std::string(term);
}

// Replaces each {[NAME]} in one pass. In "Got {[N]}!" open is 4 and close is 7, so the name has 7
// - 4 - 2 = 1 character and pos goes on at 9; with N as "3" the text becomes "Got 3!". Inserted
// values are not scanned again, so a "{[" inside a value stays as it is.
void Localization::ApplyParameters(std::string& text, const std::vector<LocalizationParameter>* parameters,
                                   bool localizeValues, std::string_view language) {
    if (text.find("{[") == std::string::npos) return;
    LocalizationState& s = State();
    if (language.empty()) language = s.current;
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find("{[", pos);
        size_t close = open == std::string::npos ? std::string::npos : text.find("]}", open + 2);
        // An opening without "]}" behind it is ordinary text: the rest is copied unchanged and the
        // loop ends.
        if (close == std::string::npos) {
            out.append(text, pos, std::string::npos);
            break;
        }
        out.append(text, pos, open - pos);
        std::string_view name(text.data() + open + 2, close - open - 2);
        const std::string* value = nullptr;
        if (parameters)
            for (const auto& p : *parameters)
                if (p.name == name) {
                    value = &p.value;
                    break;
                }
        if (!value)
            if (auto it = s.globalParameters.find(name); it != s.globalParameters.end()) value = &it->second;
        if (!value) {
            out.append(text, open, close + 2 - open);  // no such parameter: left as written
        } else {
            const LanguageSource* source = nullptr;
            // A value may itself be a term: "Label/Start" becomes that term's text. A value that
            // is no Text term, or has no text in the language, goes in as written.
            const TermData* data = localizeValues ? FindTerm(s, *value, &source) : nullptr;
            const std::string* valueText =
                data && data->type == TermType::Text ? source->GetText(*data, language) : nullptr;
            out += valueText ? *valueText : *value;
        }
        pos = close + 2;
    }
    text = std::move(out);
}

void Localization::SetGlobalParameter(std::string_view name, std::string_view value) {
    State().globalParameters[std::string(name)] = std::string(value);
}

void Localization::RemoveGlobalParameter(std::string_view name) {
    auto& parameters = State().globalParameters;
    if (auto it = parameters.find(name); it != parameters.end()) parameters.erase(it);
}

void Localization::WarnMissingTerm(std::string_view term) {
    LocalizationState& s = State();
    if (s.warned.count(term)) return;
    if (FindTerm(s, term, nullptr))
        WarnOnce(term, "Localization: term \"" + std::string(term) + "\" has no text in \"" + s.current + "\"");
    else
        WarnOnce(term, "Localization: missing term \"" + std::string(term) + "\"");
}

void Localization::WarnOnce(std::string_view term, std::string_view message) {
    if (State().warned.emplace(term).second) Log::Warning(message);
}

// ---- the localise event --------------------------------------------------------------------

Localization::ListenerId Localization::AddLocalizeListener(LiveHandler<void()> listener) {
    LocalizationState& s = State();
    // Ids count up from 1 and are not handed out again after a removal, so a stale id removes
    // nothing.
    ListenerId id = s.nextListener++;
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

void Localization::RemoveLocalizeListener(ListenerId id) {
    // A removal may come when no engine is current any more. RawState below keeps it from loading
    // the sources.
    if (!Engine::CurrentOrNull()) return;
    auto& listeners = RawState().listeners;
    std::erase_if(listeners, [id](const auto& l) { return l.id == id; });
}

void Localization::LocalizeAll() {
    LocalizationState& s = State();
    for (Localize* localize : FindObjectsOfType<Localize>(true)) {
        // An OnLocalize may destroy components further down the list, so each is taken through a
        // Ref and tested right before its call.
        Ref<Localize> ref(localize);
        InvokeSafely("Localize", [&] {
            if (auto* l = ref.get()) l->OnLocalize();
        });
    }
    // A listener may add or remove listeners: call the ones there were, if they are still there.
    std::vector<ListenerId> ids;
    for (const auto& l : s.listeners) ids.push_back(l.id);
    for (ListenerId id : ids) {
        // Looked up afresh each time, because a handler may have changed the vector and made
        // iterators invalid. Listeners added during the round are not in ids and wait for the next
        // one.
        auto it = std::find_if(s.listeners.begin(), s.listeners.end(), [id](const auto& l) { return l.id == id; });
        if (it == s.listeners.end()) continue;
        // A copy, so that the handler being run outlives its own entry if it removes itself or the
        // vector grows.
        LiveHandler<void()> handler = it->handler;
        if (handler.dead()) {
            s.listeners.erase(it);
            continue;
        }
        InvokeSafely("localise listener", [&] { handler(); });
    }
    std::erase_if(s.listeners, [](const auto& l) { return l.handler.dead(); });
}

}  // namespace engine
