#pragma once
// Localized: the language the game shows, over the engine's localisation (engine/localization).
//
// GetCurrentLanguage: the first call of the run picks the first-run default once
// (SelectedSystemLanguage: English, or the device's system language when it is one of
// GameLocalizationConst::AcceptedSystemLanguages and the sources hold texts of their own in it,
// HasOwnTexts: a language that only falls back to another's texts counts as unsupported); every call then returns the name saved under
// "PlayerPrefs_Language", storing and saving the default's name when the key is absent, so the
// first run fixes the language. SetLanguage saves a name and applies it: the engine switches to it
// when its sources hold it (a region-free match allowed, disabled languages skipped), which
// re-translates every live localised text and raises the localise event; a name they lack is
// stored all the same and the language stays.
//
// LocalizationService: the game-wide service registered first at start-up. When registered it
// sets the current language (stored again, applied, and every AbstractLocalizeElement refreshed)
// and loads the stylish-font configuration (LocStylishFontConfigLoader); it hands out the styled
// font materials.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {
class FontAsset;
class Material;
}  // namespace engine

namespace Codes::Modules::Localization {

struct Localized {
    static constexpr const char* LanguagePrefsKey = "PlayerPrefs_Language";

    // Unknown (42) until the first GetCurrentLanguage of the run fixes it.
    static inline engine::SystemLanguage SelectedSystemLanguage = engine::SystemLanguage::Unknown;

    static std::string GetCurrentLanguage();
    // Whether a source of the running engine holds a text of its own (not a fallback's) in the
    // language of that name, for at least one text term; false without an engine.
    static bool HasOwnTexts(std::string_view language);
    // The sources' name of a system language ("Chinese(Simplified)" for 40); "English" above 41.
    static std::string GetLanguageName(engine::SystemLanguage language);
    static std::string GetLanguageName(int language);
    static void SetLanguageByIndex(engine::SystemLanguage language);
    static void SetLanguageByIndex(int language);
    // Saves the name at once, then applies it.
    static void SetLanguage(std::string_view language);
    static void ApplyLanguage(std::string_view language);
    static void ApplyCurrentLanguage();
    // The term in the current language, the global parameters applied; parameter values that are
    // terms are translated too unless `dontLocalizeParameters`. The term itself (after the
    // engine's once-per-term warning) when it has no text.
    static std::string GetTranslation(std::string_view term, bool dontLocalizeParameters = false);
    // The enabled languages of the sources.
    static std::vector<std::string> GetAllLanguages();
    // Reads the sources again and re-applies every localised text.
    static bool UpdateSources();
    static engine::SystemLanguage GetSystemLanguage() { return SelectedSystemLanguage; }

    // A fresh run: the next GetCurrentLanguage reads the device again.
    static void ResetForTests() { SelectedSystemLanguage = engine::SystemLanguage::Unknown; }
};

class LocalizationService : public MorvLib::Core::Singleton::Singleton<LocalizationService>,
                            public MorvLib::Core::Singleton::Interface::ISingletonAwake,
                            public MorvLib::Core::Singleton::Interface::ISingletonUpdate {
public:
    MORV_SINGLETON_NAME(LocalizationService)

    // The refresh also reaches the elements of inactive objects.
    bool _alsoUpdateInactiveLocalizeUI = true;
    // The language last set through SetLanguage.
    std::string currentLanguage = "English";

    void Awake() override;
    void Update() override {}

    // Sets the instance's currentLanguage, saves and applies the language, refreshes the elements.
    static void SetLanguage(std::string_view language);
    // UpdateText on every AbstractLocalizeElement of the loaded scenes, in no particular order.
    void RefreshLocalizeElements(std::string_view language);
    // The font's styled material at that position (LocStylishFontConfigLoader), or null.
    std::shared_ptr<engine::Material> GetStylishMaterial(const std::shared_ptr<engine::FontAsset>& font, int index);
};

}  // namespace Codes::Modules::Localization
