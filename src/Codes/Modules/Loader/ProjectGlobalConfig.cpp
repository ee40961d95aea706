/*
 * Turns the project configuration's JSON into a ProjectGlobalConfig, checking each entry on the
 * way. The registered loader passes its four lists through Entries, which resolves enum names with
 * EnumByName. Errors are thrown with the list and index in the text, and one bad entry rejects the
 * whole configuration.
 */
#include "Codes/Modules/Loader/ProjectGlobalConfig.h"

#include <stdexcept>

namespace Codes::Modules::Loader {

std::string AssetKeyName(AssetKey key) { return engine::ToText(key); }

namespace {

// Tries the values 0 to count - 1 and compares names exactly, including case. The count must
// therefore cover the whole enum: with 6, a name belonging to value 6 would be rejected as
// unknown.
template <class E>
E EnumByName(const nlohmann::json& value, const char* member, int count, const std::string& where) {
    if (!value.is_string()) throw std::runtime_error(where + ": \"" + member + "\" must be a name");
    const auto& name = value.get_ref<const std::string&>();
    for (int i = 0; i < count; ++i) {
        const char* candidate = engine::EnumNames<E>::Name(static_cast<E>(i));
        if (candidate && name == candidate) return static_cast<E>(i);
    }
    throw std::runtime_error(where + ": \"" + member + "\" has no value named \"" + name + "\"");
}

std::vector<ConfigData> Entries(const nlohmann::json& j, const char* list) {
    std::vector<ConfigData> out;
    auto it = j.find(list);
    // An absent or null list means no entries; any other non-array is an error.
    if (it == j.end() || it->is_null()) return out;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + list + "\" must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        // Gives error texts their position, such as "addressableAssets[2]" for the third entry.
        const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) throw std::runtime_error(where + " must be an object");
        ConfigData data;
        auto key = entry.find("assetKey");
        if (key == entry.end()) throw std::runtime_error(where + ": \"assetKey\" is missing");
        data.assetKey = EnumByName<AssetKey>(*key, "assetKey", 6, where);
        // Without this member the entry keeps the default of ConfigData. An explicit null is not
        // treated as absent: it fails as a non-string, unlike a null resourcePath, which is
        // skipped.
        if (auto type = entry.find("assetType"); type != entry.end()) {
            data.assetType = EnumByName<AssetType>(*type, "assetType", 2, where);
        }
        if (auto path = entry.find("resourcePath"); path != entry.end() && !path->is_null()) {
            if (!path->is_string()) throw std::runtime_error(where + ": \"resourcePath\" must be a string");
            data.resourcePath = path->get<std::string>();
        }
        out.push_back(std::move(data));
    }
    return out;
}

}  // namespace

void ProjectGlobalConfig::RegisterResourceLoader() {
    engine::Resources::AddJsonLoader<ProjectGlobalConfig>([](const nlohmann::json& j) {
        if (!j.is_object()) throw std::runtime_error("a ProjectGlobalConfig must be a JSON object");
        auto config = std::make_shared<ProjectGlobalConfig>();
        config->onInitializeAssets = Entries(j, "onInitializeAssets");
        config->onInitializeAddressable = Entries(j, "onInitializeAddressable");
        config->addressableAssets = Entries(j, "addressableAssets");
        config->resourcePrefabAssets = Entries(j, "resourcePrefabAssets");
        return config;
    });
}

}  // namespace Codes::Modules::Loader
