#pragma once
// Per-language text styles (designer assets).
//
// StylePreset: for one language (its system-language number and, as the lookup key, its name as
// Localized::GetLanguageName gives it), the font to use (or none) and the styled material by its
// position in the font's LocStylishFont list (0: no material is applied). StylePresetConfig: a
// list of presets. LocalizedFonts: a per-language font table, looked up by exact language name,
// with the defaults where a language has no entry.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"

namespace Codes::Modules::Localization {

struct StylePreset {
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::string languageName;
    std::shared_ptr<engine::FontAsset> fontAsset;
    std::string materialName = "Default";
    int materialIndex = 0;

    // A new preset for a language: its name, no font, "Default", index 0.
    static StylePreset For(engine::SystemLanguage language);
};

class StylePresetConfig : public engine::Asset {
public:
    std::vector<StylePreset> stylePresetList;
};

struct FontForLanguage {
    std::string language;
    std::shared_ptr<engine::FontAsset> font;             // the plain font
    std::shared_ptr<engine::FontAsset> textMeshProFont;  // the text font
    float scaleRelativeToInitialFont = 1.0f;
};

class LocalizedFonts : public engine::Asset {
public:
    std::shared_ptr<engine::FontAsset> defaultFont;
    std::shared_ptr<engine::FontAsset> defaultTextMeshProFont;
    std::vector<FontForLanguage> fontsForLanguages;

    // The entry's font, else the default (also when the entry has none).
    std::shared_ptr<engine::FontAsset> GetFont(std::string_view language) const;
    std::shared_ptr<engine::FontAsset> GetTextMeshProFont(std::string_view language) const;
    // The entry's scale when the entry has a plain font; 1 otherwise.
    float GetScaleRelativeToInitialFont(std::string_view language) const;

private:
    const FontForLanguage* Find(std::string_view language) const;
};

}  // namespace Codes::Modules::Localization
