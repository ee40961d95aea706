#pragma once
// The localisation of the running engine: its sources, the current language, translation of
// terms with parameters, and the localise event.
//
// Sources. At first use the sources are read from every resource file root, from
// <root>/Localization/Sources/*.json in name order (the build puts the game's there). A file that
// cannot be read is logged as an error naming the file and the term, and left out; the others
// load. AddSource adds a source made by code. A term is looked up in the sources in load order.
//
// Languages are named as the sources name them ("English", "Chinese(Simplified)") and have a
// code ("en", "zh-CN"). The languages of all sources, in first-seen order, are the languages
// there are; disabled ones are skipped where asked. A name or code matches exactly, else without
// its region: "Chinese" finds the first "Chinese(...)", "zh" the first "zh-..." and "en-GB" "en".
// At first use the current language is the system language's (Application::systemLanguage())
// when the sources hold it, else the first enabled language.
//
// Translation. A term's text in the current language, else in its fallback language (the source
// records which), with its parameters filled: "{[NAME]}" takes the value of the parameter NAME
// given by the caller (a Localize component's), else of the global parameter NAME; a name with
// neither stays as written. When parameters are localised, a value that is itself a term of type
// Text is replaced by its translation. GetTranslation of a term that has no text shows the term
// itself and warns once per term ("Localization: missing term \"X\"").
//
// The localise event. SetCurrentLanguage to another language (or with force) re-applies every
// live Localize component of the loaded scenes, inactive ones included, then calls the localise
// listeners in the order they were added. A listener bound to a component or object is called
// only while it lives (LiveHandler) and dropped once it is gone.
//
// State is per engine; every call needs a running engine. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/localization/LanguageSource.h"

namespace engine {

struct LocalizationParameter {
    std::string name;
    std::string value;
    friend bool operator==(const LocalizationParameter&, const LocalizationParameter&) = default;
};

struct TranslateOptions {
    bool applyParameters = true;
    // Parameter values that are terms of type Text are replaced by their translations.
    bool localizeParameters = true;
    // The caller's own parameters, searched before the global ones.
    const std::vector<LocalizationParameter>* parameters = nullptr;
    // Another language than the current one (a name); empty: the current one.
    std::string_view language = {};
};

class Localization {
public:
    // Where the sources are read from, inside each resource file root.
    static constexpr const char* kSourceFolder = "Localization/Sources";

    // ---- sources
    // Reads the sources the first time (see above); every other call does so itself.
    static void InitializeIfNeeded();
    // Drops every source and reads the files again; returns how many failed to load.
    static int LoadSources();
    // Reads the sources again and re-applies every localised component.
    static bool UpdateSources();
    static void AddSource(std::shared_ptr<const LanguageSource> source);
    static void ClearSources();
    static const std::vector<std::shared_ptr<const LanguageSource>>& Sources();

    // ---- languages
    static std::vector<std::string> GetAllLanguages(bool skipDisabled = true);
    static std::vector<std::string> GetAllLanguagesCode(bool skipDisabled = true);
    // The sources' name for `name` (exact, else without the region), or "" when none matches.
    static std::string GetSupportedLanguage(std::string_view name, bool skipDisabled = true);
    static bool HasLanguage(std::string_view name, bool allowRegionMatch = true, bool skipDisabled = true);
    // Code of a language name, name of a code (exact, else without the region); "" when none.
    static std::string GetLanguageCode(std::string_view name);
    static std::string GetLanguageFromCode(std::string_view code, bool skipDisabled = true);
    // The sources' language for the device's system language, or "" when they have none.
    static std::string GetSystemLanguageName();

    static const std::string& CurrentLanguage();
    static const std::string& CurrentLanguageCode();
    // Makes a language of the sources current (matched as GetSupportedLanguage does). False, and
    // nothing changes, when the sources have no such enabled language. A change (or `force`)
    // localises everything (LocalizeAll).
    static bool SetCurrentLanguage(std::string_view name, bool force = false);
    static bool SetCurrentLanguageCode(std::string_view code, bool force = false);

    // ---- terms
    // The term in the first source that has it (and that source), or null.
    static const TermData* GetTermData(std::string_view term, const LanguageSource** source = nullptr);
    // Categories of every term, sorted, "" (terms without one) included when there are such.
    static std::vector<std::string> GetCategories();
    // Every term, or every term of a category, in source order.
    static std::vector<std::string> GetTermsList();
    static std::vector<std::string> GetTermsList(std::string_view category);

    // ---- translation
    // The term's text (parameters applied for Text terms); false, silently, when it has none.
    static bool TryGetTranslation(std::string_view term, std::string& out, const TranslateOptions& options = {});
    // The term's text, or the term itself after the once-per-term warning.
    static std::string GetTranslation(std::string_view term, const TranslateOptions& options = {});
    // Fills "{[NAME]}" in `text` from `parameters`, then from the global parameters; values that
    // are terms are translated into `language` (empty: the current one) when `localizeValues`.
    static void ApplyParameters(std::string& text, const std::vector<LocalizationParameter>* parameters,
                                bool localizeValues = true, std::string_view language = {});
    static void SetGlobalParameter(std::string_view name, std::string_view value);
    static void RemoveGlobalParameter(std::string_view name);
    // Warns once per term (for this engine) that `term` has no text: what GetTranslation and
    // the Localize components say when they show a term in place of its text.
    static void WarnMissingTerm(std::string_view term);
    // Logs `message` at Warning level the first time this engine is warned about `term`.
    static void WarnOnce(std::string_view term, std::string_view message);

    // ---- the localise event
    using ListenerId = int;
    static ListenerId AddLocalizeListener(LiveHandler<void()> listener);
    static void RemoveLocalizeListener(ListenerId id);
    // Re-applies every live Localize component, then calls the listeners.
    static void LocalizeAll();
};

}  // namespace engine
