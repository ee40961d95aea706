#pragma once
// AssetsLoader: the game's entry point for data and assets that are not part of a scene.
//
// At start-up (after DataTableLoader fetched the table files) it builds the configuration
// tables and publishes them as ConfigTables, reads the project configuration "ProjectConfig",
// creates its start-up objects under GameInit, records the asset path of every AssetKey and
// loads the character configurations "SpineCharacterConfigs". Afterwards the game asks it for
// level rows, character configurations and assets by address, by key or by template name.
//
// Addresses: an address names an object template (engine::Prefab, registered under the
// address) or a named resource (any engine::Asset type, through Resources). A load of an
// address that names nothing fails. The asset cache is keyed by the lower-cased address; a
// cached entry of another type gives null.
#include <algorithm>
#include <any>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Codes/Modules/Loader/LoadResult.h"
#include "Codes/Modules/Loader/ProjectGlobalConfig.h"
#include "Codes/Scriptables/SpineCharacterConfigData.h"
#include "cfg/Tables.h"
#include "engine/async/EngineTasks.h"
#include "engine/async/Task.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"

namespace Codes::Modules::Loader {

// One entry of the asset cache: the asset's object name (none for a list) and the asset.
struct AssetBundleItem {
    std::optional<std::string> assetName;
    // std::shared_ptr<engine::Asset> for engine assets, std::shared_ptr<T> for anything else.
    std::any asset;
};

class AssetsLoader {
public:
    enum class EResPrefabType { Bubble = 0, FidgetToy = 1 };

    static constexpr std::string_view kProjectConfigName = "ProjectConfig";
    static constexpr std::string_view kSpineCharacterConfigsName = "SpineCharacterConfigs";
    // The character configuration that serves characters without one of their own.
    static constexpr std::string_view kDefaultSpineConfigKey = "Default";

    static inline bool IsInitialized = false;
    // The configuration tables; null until built.
    static inline std::shared_ptr<const cfg::Tables> ConfigTables;

    // The build list: the two start-up scenes "_Launch" and "_OpeningScene", then the scenes of
    // the level table's rows in row order that the build holds, each once. A scene's build index
    // is its place here (given to the scene registry when the tables are built); the others -1.
    static std::vector<std::string> SceneBuildList();

    // The start-up step. Fails when the tables cannot be built (the error names the table and
    // the byte offset), when a start-up object's resource is missing, or when
    // "SpineCharacterConfigs" is missing or malformed. A missing "ProjectConfig" is an error
    // line, and the rest of the step runs. A character configuration with a number out of range
    // is left out with an error line naming the file and the field; a list without a "Default"
    // entry is an error line too.
    static engine::Task<> InitializeAsync();
    // The same work without waiting.
    static LoadResult InitSync();

    // Creates the addressable start-up objects of the configuration, one after another.
    static engine::Task<> InitializeAddressablesAsync(std::shared_ptr<const ProjectGlobalConfig> config);

    // Loads the character configurations once (a failed load is never retried).
    static void LoadSpineCharacterConfigs();
    static std::shared_ptr<Scriptables::SpineCharacterConfigData> GetSpineCharacterConfig(const std::string& key);
    static std::shared_ptr<Scriptables::SpineCharacterConfigData> GetDefaultSpineCharacterConfig() {
        return GetSpineCharacterConfig(std::string(kDefaultSpineConfigKey));
    }

    // The level row, or null when there is none or the tables are not ready.
    static std::shared_ptr<const cfg::LevelConfig> GetLevelConfig(int id);

    template <class T>
    static engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string uri, bool isCached = false);
    template <class T>
    static std::shared_ptr<T> LoadAssetSync(std::string_view uri, bool isCached = false);
    // Null, without loading, when the key has no path.
    template <class T>
    static engine::Task<std::shared_ptr<T>> LoadAssetByKeyAsync(AssetKey key, bool isCached = false);
    // The template at <folder of the type>/<uri>.prefab; null (after an error line) for a type
    // without folder. Not cached.
    static engine::Task<std::shared_ptr<engine::Prefab>> LoadPrefabAsync(std::string uri, EResPrefabType prefabType);
    // Every asset at the addresses (addresses that name nothing add nothing), then the cached
    // entries whose address is in the list (each as T, or null).
    template <class T>
    static engine::Task<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(std::vector<std::string> uris);
    // Creates one addressable entry under GameInit, fire and forget; a failure is logged.
    static void InstantiateAddressable(ConfigData entry);

    static const std::map<AssetKey, std::string>& AssetKeyMap() { return assetKeys_; }
    static size_t CachedCount() { return cache_.size(); }
    // Back to the state before start-up (tests).
    static void ResetForTests();
    // Gives a key its path without a project configuration (tests and test scenes).
    static void SetAssetKeyForTests(AssetKey key, std::string path) { assetKeys_.insert_or_assign(key, std::move(path)); }

private:
    static std::string Lower(std::string_view text) {
        std::string out(text);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    }

    template <class T>
    static std::shared_ptr<T> FromItem(const AssetBundleItem& item) {
        if constexpr (std::is_base_of_v<engine::Asset, T>) {
            auto held = std::any_cast<std::shared_ptr<engine::Asset>>(&item.asset);
            return held ? std::dynamic_pointer_cast<T>(*held) : nullptr;
        } else {
            auto held = std::any_cast<std::shared_ptr<T>>(&item.asset);
            return held ? *held : nullptr;
        }
    }
    // True when the address is cached; `out` is then the entry as a T, or null.
    template <class T>
    static bool FromCache(std::string_view uri, std::shared_ptr<T>& out) {
        auto it = cache_.find(Lower(uri));
        if (it == cache_.end()) return false;
        out = FromItem<T>(it->second);
        return true;
    }
    template <class T>
    static void Store(std::string_view uri, const std::shared_ptr<T>& asset) {
        AssetBundleItem item;
        if constexpr (std::is_base_of_v<engine::Asset, T>) {
            item.assetName = asset->name;
            item.asset = std::static_pointer_cast<engine::Asset>(asset);
        } else if constexpr (std::is_same_v<T, engine::Prefab>) {
            item.assetName = asset->name();
            item.asset = asset;
        } else {
            item.asset = asset;
        }
        cache_.insert_or_assign(Lower(uri), std::move(item));
    }
    // The asset at the address now; null when it names nothing of that type.
    template <class T>
    static std::shared_ptr<T> FindAtAddress(std::string_view uri) {
        if constexpr (std::is_same_v<T, engine::Prefab>) {
            return engine::Prefab::Find(uri);
        } else if constexpr (std::is_base_of_v<engine::Asset, T>) {
            return engine::Resources::Load<T>(uri);
        } else {
            return nullptr;
        }
    }
    [[noreturn]] static void ThrowMissing(std::string_view uri);
    static std::string NowText();

    static void BuildTables();
    static void CreateBuiltInObjects(const ProjectGlobalConfig& config);
    static void FillAssetKeyMap(const ProjectGlobalConfig& config);
    static void CreateStartupInstance(const engine::Prefab& prefab);
    static void ReportMissingProjectConfig();
    static void FinishInit();
    static engine::Task<> InstantiateAddressableTask(ConfigData entry);

    static inline std::map<std::string, AssetBundleItem> cache_;
    static inline std::map<AssetKey, std::string> assetKeys_;
    static inline std::optional<std::map<std::string, std::shared_ptr<Scriptables::SpineCharacterConfigData>>>
        spineConfigs_;
    static inline bool spineConfigsAttempted_ = false;
};

template <class T>
std::shared_ptr<T> AssetsLoader::LoadAssetSync(std::string_view uri, bool isCached) {
    std::shared_ptr<T> asset;
    if (FromCache<T>(uri, asset)) return asset;
    asset = FindAtAddress<T>(uri);
    if (!asset) ThrowMissing(uri);
    if (isCached) Store<T>(uri, asset);
    return asset;
}

template <class T>
engine::Task<std::shared_ptr<T>> AssetsLoader::LoadAssetAsync(std::string uri, bool isCached) {
    std::shared_ptr<T> asset;
    if (FromCache<T>(uri, asset)) co_return asset;
    if constexpr (std::is_base_of_v<engine::Asset, T>) {
        asset = co_await engine::LoadResourceTask<T>(uri);
    } else {
        asset = FindAtAddress<T>(uri);
    }
    if (!asset) ThrowMissing(uri);
    if (isCached) Store<T>(uri, asset);
    co_return asset;
}

template <class T>
engine::Task<std::shared_ptr<T>> AssetsLoader::LoadAssetByKeyAsync(AssetKey key, bool isCached) {
    auto it = assetKeys_.find(key);
    if (it == assetKeys_.end()) co_return nullptr;
    std::string path = it->second;
    co_return co_await LoadAssetAsync<T>(std::move(path), isCached);
}

template <class T>
engine::Task<std::vector<std::shared_ptr<T>>> AssetsLoader::LoadAssetsAsync(std::vector<std::string> uris) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& uri : uris) {
        std::shared_ptr<T> asset;
        if constexpr (std::is_base_of_v<engine::Asset, T>) {
            asset = co_await engine::LoadResourceTask<T>(uri);
        } else {
            asset = FindAtAddress<T>(uri);
        }
        if (asset && std::find(out.begin(), out.end(), asset) == out.end()) out.push_back(asset);
    }
    std::vector<std::string> lowered;
    for (const auto& uri : uris) lowered.push_back(Lower(uri));
    for (const auto& [address, item] : cache_) {
        if (std::find(lowered.begin(), lowered.end(), address) == lowered.end()) continue;
        auto asset = FromItem<T>(item);
        if (!asset || std::find(out.begin(), out.end(), asset) == out.end()) out.push_back(asset);
    }
    co_return out;
}

}  // namespace Codes::Modules::Loader
