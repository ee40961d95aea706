/*
 * Builds default style presets and answers font queries by language name. The getters share one
 * exact, case-sensitive search and fall back separately, so an entry that fills only one of its
 * two fonts still gets the default for the other.
 */
#include "Codes/Modules/Localization/StylePresetConfig.h"

#include "Codes/Modules/Localization/LocalizationService.h"

namespace Codes::Modules::Localization {

StylePreset StylePreset::For(engine::SystemLanguage language) {
    StylePreset preset;
    preset.language = language;
    preset.languageName = Localized::GetLanguageName(language);
    return preset;
}

// The first entry with the name wins. The pointer refers into fontsForLanguages, so it is good
// only until that list changes.
const FontForLanguage* LocalizedFonts::Find(std::string_view language) const {
    for (const auto& entry : fontsForLanguages)
        if (entry.language == language) return &entry;
    return nullptr;
}

std::shared_ptr<engine::FontAsset> LocalizedFonts::GetFont(std::string_view language) const {
    const FontForLanguage* entry = Find(language);
    return entry && entry->font ? entry->font : defaultFont;
}

std::shared_ptr<engine::FontAsset> LocalizedFonts::GetTextMeshProFont(std::string_view language) const {
    const FontForLanguage* entry = Find(language);
    return entry && entry->textMeshProFont ? entry->textMeshProFont : defaultTextMeshProFont;
}

// The scale belongs to the entry's plain font. An entry with scale 0.8 but no plain font gives 1,
// because GetFont then answers the default font.
float LocalizedFonts::GetScaleRelativeToInitialFont(std::string_view language) const {
    const FontForLanguage* entry = Find(language);
    return entry && entry->font ? entry->scaleRelativeToInitialFont : 1.0f;
}

}  // namespace Codes::Modules::Localization
