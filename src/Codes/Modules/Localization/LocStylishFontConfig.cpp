/*
 * Turns the designer's JSON list of fonts and styled materials into shared objects, then indexes
 * them by font for lookup at run time. Parsing throws on a malformed entry, with the list position
 * in the message where there is one. The loader side is static state: Init registers the JSON
 * parser, loads the resource and fills the map, and GetMaterial answers from that map. Until an
 * Init succeeds, every lookup answers null.
 */
#include "Codes/Modules/Localization/LocStylishFontConfig.h"

#include <algorithm>
#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/core/Format.h"

namespace Codes::Modules::Localization {

namespace {

// A bare string only names the material, while an object may also carry a tint. The tint is
// written to the material that the font itself holds, so whatever uses that material shows the
// colour too.
std::shared_ptr<engine::Material> MaterialOf(engine::FontAsset& font, const nlohmann::json& j, const std::string& where) {
    if (j.is_string()) return font.AddMaterial(j.get<std::string>());
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        throw std::runtime_error(where + ": a material is a name or {\"name\", \"faceColor\"}");
    auto material = font.AddMaterial(j["name"].get<std::string>());
    if (j.contains("faceColor")) {
        const auto& c = j["faceColor"];
        const std::string key = where + " \"" + material->name + "\" \"faceColor\"";
        if (!c.is_array() || c.size() != 4) throw std::runtime_error(key + " is [r, g, b, a]");
        // Channels are fractions from 0 to 1. A channel outside (99999999, -3) is clamped into
        // it with one warning for the colour, naming the key and the file.
        float channel[4];
        // given collects the numbers as the file wrote them and used what is kept, so the single
        // warning can show both. For [1, 2, -0.5, 1] the channels become 1, 1, 0, 1, and clamped
        // stays true once one channel has changed.
        bool clamped = false;
        std::string given, used;
        for (int i = 0; i < 4; ++i) {
            if (!c[i].is_number()) throw std::runtime_error(key + " is [r, g, b, a] of numbers");
            const double value = c[i].get<double>();
            const double kept = std::clamp(value, 0.0, 1.0);
            channel[i] = static_cast<float>(kept);
            clamped = clamped || kept != value;
            given += (i ? ", " : "") + c[i].dump();
            used += (i ? ", " : "") + engine::ToText(kept);
        }
        if (clamped) {
            engine::Log::Warning(std::string(LocStylishFontConfig::kResourceName) + ": " + key + " [" + given +
                                 "] has channels outside 0..1; [" + used + "] is used");
        }
        material->SetColor("_FaceColor", engine::Color(channel[0], channel[1], channel[2], channel[3]));
    }
    return material;
}

}  // namespace

// Builds the config entry by entry, in file order, and throws on the first bad one, so a caller
// never receives a partly read list. The position of a material in its JSON list becomes the index
// that presets use, so reordering that list changes what presets select.
std::shared_ptr<LocStylishFontConfig> LocStylishFontConfig::FromJson(const nlohmann::json& j) {
    auto config = std::make_shared<LocStylishFontConfig>();
    if (!j.is_object()) throw std::runtime_error("the config is not a JSON object");
    if (j.contains("FontAssetsLocStylishFontPath")) config->FontAssetsLocStylishFontPath = j["FontAssetsLocStylishFontPath"].get<std::string>();
    // An absent list is no parse error: the result has no fonts, and the loader's Init then
    // refuses it with its load error.
    if (!j.contains("locStylishFontList")) return config;
    const auto& list = j["locStylishFontList"];
    if (!list.is_array()) throw std::runtime_error("\"locStylishFontList\" is not a list");
    for (size_t i = 0; i < list.size(); ++i) {
        // The position in messages counts from 0, so the third entry is reported as
        // locStylishFontList[2].
        const std::string where = "locStylishFontList[" + std::to_string(i) + "]";
        const auto& entry = list[i];
        if (!entry.is_object() || !entry.contains("fontAsset") || !entry["fontAsset"].is_string())
            throw std::runtime_error(where + ": \"fontAsset\" (a font name) is missing");
        auto font = std::make_shared<LocStylishFont>();
        font->fontAsset = engine::FontAsset::Load(entry["fontAsset"].get<std::string>());
        font->name = entry["fontAsset"].get<std::string>();
        if (entry.contains("materials")) {
            if (!entry["materials"].is_array()) throw std::runtime_error(where + ": \"materials\" is not a list");
            for (const auto& m : entry["materials"]) font->materials.push_back(MaterialOf(*font->fontAsset, m, where));
        }
        // The count has to be read before the push_back below, which moves font away and leaves it
        // null.
        config->materialTotalNumber += static_cast<int>(font->materials.size());
        config->locStylishFontList.push_back(std::move(font));
    }
    config->fontAssetTotalNumber = static_cast<int>(config->locStylishFontList.size());
    return config;
}

void LocStylishFontConfig::RegisterResourceLoader() {
    engine::Resources::AddJsonLoader<LocStylishFontConfig>([](const nlohmann::json& j) { return FromJson(j); });
}

// The JSON loader must be registered before Load, which needs it to turn the resource into this
// type. The result goes on to the other Init, which also deals with a null one.
void LocStylishFontConfigLoader::Init() {
    LocStylishFontConfig::RegisterResourceLoader();
    Init(engine::Resources::Load<LocStylishFontConfig>(LocStylishFontConfig::kResourceName));
}

// Null and empty configs end the same way: the error is logged and the function returns before it
// touches config_, fonts_ or isLoaded_.
void LocStylishFontConfigLoader::Init(std::shared_ptr<LocStylishFontConfig> config) {
    if (!config || config->locStylishFontList.empty()) {
        MorvLib::Core::Logger::D::Err(kLoadError);
        return;
    }
    config_ = std::move(config);
    for (const auto& font : config_->locStylishFontList) {
        // try_emplace leaves a key that is already there alone, which is how the first entry of a
        // font wins. The key is a raw pointer, and it stays valid because the mapped
        // LocStylishFont owns that font asset.
        if (font && font->fontAsset) fonts_.try_emplace(font->fontAsset.get(), font);
    }
    isLoaded_ = true;
}

// Finds the font by identity, not by name, so another FontAsset object of the same family has no
// entry here. With three materials the indices 0 to 2 are valid, while 3 and -1 give null. Index 0
// is an ordinary position here; skipping it is the caller's rule.
std::shared_ptr<engine::Material> LocStylishFontConfigLoader::GetMaterial(const std::shared_ptr<engine::FontAsset>& font,
                                                                        int index) {
    if (!isLoaded_ || fonts_.empty() || !font) return nullptr;
    auto it = fonts_.find(font.get());
    if (it == fonts_.end()) return nullptr;
    const auto& materials = it->second->materials;
    if (index < 0 || static_cast<size_t>(index) >= materials.size()) return nullptr;
    return materials[static_cast<size_t>(index)];
}

// Clears all three statics together, so that isLoaded_ never claims a config that is gone.
void LocStylishFontConfigLoader::ResetForTests() {
    config_.reset();
    fonts_.clear();
    isLoaded_ = false;
}

}  // namespace Codes::Modules::Localization
