#pragma once
// ProjectGlobalConfig: the project configuration, the engine data asset "ProjectConfig": the
// start-up objects to create and the asset path of every AssetKey.
//
// JSON form: {"onInitializeAssets": [entry...], "onInitializeAddressable": [...],
// "addressableAssets": [...], "resourcePrefabAssets": [...]} where an entry is
// {"assetKey": "<AssetKey name>", "assetType": "Addressable" | "BuiltInResources",
// "resourcePath": "<resource name or address>"}; absent lists are empty.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/core/Format.h"

namespace Codes::Modules::Loader {

enum class AssetKey {
    MangaTransitionLoader = 0,
    AdamSpineConfigLib = 1,
    UISystemPrefab = 2,
    AchievementSystem = 3,
    GameLevelLighting = 4,
    AchievementInfos = 5,
};
ENGINE_ENUM_NAMES(AssetKey, "MangaTransitionLoader", "AdamSpineConfigLib", "UISystemPrefab", "AchievementSystem",
                  "GameLevelLighting", "AchievementInfos")

enum class AssetType { Addressable = 0, BuiltInResources = 1 };
ENGINE_ENUM_NAMES(AssetType, "Addressable", "BuiltInResources")

// The name of a key ("MangaTransitionLoader"), or its number when it has none.
std::string AssetKeyName(AssetKey key);

struct ConfigData {
    AssetKey assetKey = AssetKey::MangaTransitionLoader;
    AssetType assetType = AssetType::Addressable;  // stored, not consulted
    std::string resourcePath;
};

class ProjectGlobalConfig : public engine::Asset {
public:
    static constexpr std::string_view BubblePrefabFolder = "Assets/_BuildSource/ThinkingBubbleIcon/";
    static constexpr std::string_view FidgetPrefabFolder = "Assets/_BuildSource/FidgetToy/";

    std::vector<ConfigData> onInitializeAssets;
    std::vector<ConfigData> onInitializeAddressable;
    std::vector<ConfigData> addressableAssets;
    std::vector<ConfigData> resourcePrefabAssets;

    // Lets Resources read it from JSON (see above); an unknown key or type name is an error
    // naming the entry. Safe to call more than once.
    static void RegisterResourceLoader();
};

}  // namespace Codes::Modules::Loader
