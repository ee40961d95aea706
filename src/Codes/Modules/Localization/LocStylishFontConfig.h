#pragma once
// The styled materials of each font, for the font-material component (LocTextMeshFontMaterial).
//
// LocStylishFont: a font and its styled materials; presets name a material by its position, and
// position 0 is never applied. LocStylishFontConfig: the designer's list of them, the resource
// "Localization/LocStylishFontConfig" (format in assets/README.md). LocStylishFontConfigLoader
// loads it once, when the localisation service is registered: a missing config, or one without
// fonts, is the error "LocStylishFontConfigLoader Load Error: LocStylishFontConfig is null" and
// leaves it unloaded, so every material request answers none. The first entry of a font wins.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"

namespace Codes::Modules::Localization {

class LocStylishFont : public engine::Asset {
public:
    std::shared_ptr<engine::FontAsset> fontAsset;
    std::vector<std::shared_ptr<engine::Material>> materials;
};

class LocStylishFontConfig : public engine::Asset {
public:
    static constexpr const char* kResourceName = "Localization/LocStylishFontConfig";

    std::string FontAssetsLocStylishFontPath;
    std::vector<std::shared_ptr<LocStylishFont>> locStylishFontList;
    int fontAssetTotalNumber = 0;
    int materialTotalNumber = 0;

    // {"locStylishFontList": [{"fontAsset": family, "materials": [name or {"name", "faceColor": [r, g, b, a]}]}]}:
    // each material is the font's material of that name (a copy of its default one when it has
    // none yet), tinted by faceColor when given (channels outside 0..1 are clamped with one warning
    // naming the material). Throws std::runtime_error naming what is wrong.
    static std::shared_ptr<LocStylishFontConfig> FromJson(const nlohmann::json& j);
    static void RegisterResourceLoader();
};

class LocStylishFontConfigLoader {
public:
    static constexpr const char* kLoadError = "LocStylishFontConfigLoader Load Error: LocStylishFontConfig is null";

    // Loads the resource.
    static void Init();
    // Takes a config made by code (null: the load error).
    static void Init(std::shared_ptr<LocStylishFontConfig> config);
    // The font's material at `index`; null when not loaded, the font has no entry, or the index is
    // past the end of its list.
    static std::shared_ptr<engine::Material> GetMaterial(const std::shared_ptr<engine::FontAsset>& font, int index);
    static bool IsLoaded() { return isLoaded_; }
    static const std::shared_ptr<LocStylishFontConfig>& Config() { return config_; }

    static void ResetForTests();

private:
    static inline std::shared_ptr<LocStylishFontConfig> config_;
    static inline std::unordered_map<const engine::FontAsset*, std::shared_ptr<LocStylishFont>> fonts_;
    static inline bool isLoaded_ = false;
};

}  // namespace Codes::Modules::Localization
