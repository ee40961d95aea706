/*
 * Brings up the game's configuration tables, start-up objects, asset key paths and character
 * configurations, and answers lookups on them afterwards. InitSync and InitializeAsync run the
 * same steps in the same order: tables, project configuration with its objects and keys, character
 * configurations, then FinishInit, which sets IsInitialized. A missing project configuration is
 * only logged, whereas a missing start-up prefab or broken table stops the run. The character
 * configurations can also be loaded by the first lookup that needs them.
 */
#include "Codes/Modules/Loader/AssetsLoader.h"

#include <algorithm>
#include <filesystem>

#include "Codes/GameInit.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace Codes::Modules::Loader {

using MorvLib::Core::Logger::D;
using Scriptables::SpineCharacterConfigData;
using Scriptables::SpineCharacterConfigList;

namespace {
// The start-up object's transform, when there is one (found, never created).
engine::Transform* StartupParent() {
    // The held instance is asked first, so the search through the objects runs only when none is
    // held.
    GameInit* init = GameInit::Held();
    if (!init) init = engine::FindObjectOfType<GameInit>(true);
    return init ? &init->transform() : nullptr;
}
}  // namespace

void AssetsLoader::ThrowMissing(std::string_view uri) {
    throw LoaderException("AssetsLoader: nothing of the requested type at the address \"" + std::string(uri) + "\"");
}

std::string AssetsLoader::NowText() { return engine::Clock::Current()->LocalNow().ToString("MM/dd/yyyy HH:mm:ss"); }

// The attempted flag has to be cleared along with the configurations; left set, it would make the
// next LoadSpineCharacterConfigs return at once with nothing loaded.
void AssetsLoader::ResetForTests() {
    cache_.clear();
    assetKeys_.clear();
    IsInitialized = false;
    ConfigTables.reset();
    spineConfigs_.reset();
    spineConfigsAttempted_ = false;
}

// Empties the asset cache and the key map first, so a repeated start does not report its own
// earlier keys as duplicates. When the build throws, ConfigTables keeps the value it had before.
void AssetsLoader::BuildTables() {
    cache_.clear();
    assetKeys_.clear();
    try {
        // Published only once the whole build has succeeded.
        ConfigTables = std::make_shared<const cfg::Tables>(&DataTableLoader::GetTableReader);
    } catch (const cfg::TableLoadException& e) {
        throw LoaderException(std::string("AssetsLoader: cannot build the configuration tables: ") + e.what());
    }
    // Bytes after a table's last row (other writers leave some) are not read: the table is kept,
    // and the start-up says so once, as the table tool notes it.
    for (std::string_view name : cfg::Tables::kTableNames) {
        const int unread = DataTableLoader::GetTableReader(std::string(name))->Remaining();
        if (unread > 0) {
            D::Warning("AssetsLoader: the table \"" + std::string(name) + "\" has " + std::to_string(unread) +
                       (unread == 1 ? " byte" : " bytes") + " after its last row (not read); its rows are used");
        }
    }
    // Comes after the tables are published, because SceneBuildList takes the level scenes from
    // ConfigTables.
    engine::SceneRegistry::SetBuildOrder(SceneBuildList());
}

// The two fixed scenes come first, then the level scenes in table order, each once and only if
// registered. Rows with the scenes A, B, A, where B is not registered, give _Launch,
// _OpeningScene, A. Without tables the list is just the fixed two.
std::vector<std::string> AssetsLoader::SceneBuildList() {
    std::vector<std::string> list{"_Launch", "_OpeningScene"};
    if (ConfigTables) {
        for (const auto& row : ConfigTables->TbLevelConfig().DataList()) {
            if (!engine::SceneRegistry::Has(row->SceneId)) continue;
            if (std::find(list.begin(), list.end(), row->SceneId) == list.end()) list.push_back(row->SceneId);
        }
    }
    return list;
}

void AssetsLoader::CreateStartupInstance(const engine::Prefab& prefab) {
    // The copy keeps the engine's name: the template's own name and "(Clone)".
    engine::GameObject& instance = engine::Instantiate(prefab, StartupParent(), true);
    MorvLib::Core::Base::FluentExtension::Engine::SceneObjectExtensions::Show(instance);
}

// Makes the objects in list order, each renamed to its key name in square brackets. A missing
// prefab throws at its turn, and the objects made before it stay in place.
void AssetsLoader::CreateBuiltInObjects(const ProjectGlobalConfig& config) {
    for (const auto& entry : config.onInitializeAssets) {
        auto prefab = engine::Prefab::Find(entry.resourcePath);
        if (!prefab) {
            throw LoaderException("AssetsLoader: the start-up resource \"" + entry.resourcePath + "\" (" +
                                  AssetKeyName(entry.assetKey) + ") of \"" + std::string(kProjectConfigName) +
                                  "\" is missing");
        }
        engine::GameObject& instance = engine::Instantiate(*prefab, StartupParent(), true);
        // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict, wrongly) of "[" + a string.
        std::string name(1, '[');
        name += AssetKeyName(entry.assetKey);
        name += ']';
        instance.SetName(name);
    }
}

// A repeated key is logged but does not stop the start, and the later path wins, so the order of
// the four lists matters. A key with path a in onInitializeAssets and path b in addressableAssets
// logs one error and ends up with b.
void AssetsLoader::FillAssetKeyMap(const ProjectGlobalConfig& config) {
    for (const auto* list : {&config.onInitializeAssets, &config.onInitializeAddressable, &config.addressableAssets,
                             &config.resourcePrefabAssets}) {
        for (const auto& entry : *list) {
            if (assetKeys_.contains(entry.assetKey)) {
                D::Err(engine::Format(
                    "Already has a Asset Key named [{0}] exist in collection. Please check the project configs.",
                    AssetKeyName(entry.assetKey)));
            }
            assetKeys_.insert_or_assign(entry.assetKey, entry.resourcePath);
        }
    }
}

void AssetsLoader::ReportMissingProjectConfig() {
    D::Err("AssetsLoader: the resource \"" + std::string(kProjectConfigName) +
           "\" is missing or is not a project configuration; no start-up objects are made and no asset key has a "
           "path");
}

// Has to stay the last step: GetLevelConfig relies on the flag to give nothing while the start is
// still under way.
void AssetsLoader::FinishInit() {
    IsInitialized = true;
    D::Info(engine::Format("Resources Initialized - {0}! {1}", static_cast<int>(assetKeys_.size()), NowText()),
            engine::Color(0, 1, 0, 1));
}

// Turns an exception from any step into a failed LoadResult with its text. Objects made before the
// failure are not removed.
LoadResult AssetsLoader::InitSync() {
    try {
        BuildTables();
        ProjectGlobalConfig::RegisterResourceLoader();
        if (auto config = engine::Resources::Load<ProjectGlobalConfig>(kProjectConfigName)) {
            CreateBuiltInObjects(*config);
            FillAssetKeyMap(*config);
            for (const auto& entry : config->onInitializeAddressable) {
                // Runs after FillAssetKeyMap, so the key paths are already in place when these
                // objects are created.
                CreateStartupInstance(*LoadAssetSync<engine::Prefab>(entry.resourcePath, false));
            }
        } else {
            ReportMissingProjectConfig();
        }
        LoadSpineCharacterConfigs();
        FinishInit();
    } catch (const std::exception& e) {
        return LoadResult::Fail(e.what());
    }
    return {};
}

// Unlike InitSync it catches nothing: an exception leaves through the task to whoever awaits it,
// and FinishInit is then not reached.
engine::Task<> AssetsLoader::InitializeAsync() {
    BuildTables();
    ProjectGlobalConfig::RegisterResourceLoader();
    auto config = co_await engine::LoadResourceTask<ProjectGlobalConfig>(kProjectConfigName);
    if (config) {
        CreateBuiltInObjects(*config);
        FillAssetKeyMap(*config);
        // Awaited, so the addressable objects exist before the character configurations load and
        // the start is declared finished.
        co_await InitializeAddressablesAsync(config);
    } else {
        ReportMissingProjectConfig();
    }
    LoadSpineCharacterConfigs();
    FinishInit();
}

// The configuration is taken by value so that the coroutine shares ownership of it; the loop holds
// references into its list across each suspension. The prefabs load one after another, which keeps
// the objects in list order.
engine::Task<> AssetsLoader::InitializeAddressablesAsync(std::shared_ptr<const ProjectGlobalConfig> config) {
    for (const auto& entry : config->onInitializeAddressable) {
        auto prefab = co_await LoadAssetAsync<engine::Prefab>(entry.resourcePath, false);
        CreateStartupInstance(*prefab);
    }
}

void AssetsLoader::LoadSpineCharacterConfigs() {
    if (spineConfigsAttempted_) return;
    // Set before the work begins, so a load that throws or finds no list is not tried again by
    // later lookups.
    spineConfigsAttempted_ = true;

    auto text = engine::Resources::Load<engine::TextAsset>(kSpineCharacterConfigsName);
    if (!text) {
        throw LoaderException("AssetsLoader: the resource \"" + std::string(kSpineCharacterConfigsName) + "\" is missing");
    }
    // The name used in the error texts: the file's path when the resource has one, otherwise the
    // resource name.
    const std::string source = text->source().empty() ? std::string(kSpineCharacterConfigsName) : text->source().string();

    std::shared_ptr<SpineCharacterConfigList> list;
    std::string_view body = text->text();
    // Blank text and the JSON null both leave `list` null, which is logged further down without
    // stopping the start. An empty array is different: it gives an empty list and then an empty
    // map.
    if (body.find_first_not_of(" \t\r\n") != std::string_view::npos) {
        nlohmann::json parsed;
        try {
            parsed = nlohmann::json::parse(body);
        } catch (const nlohmann::json::exception& e) {
            throw LoaderException("AssetsLoader: " + source + " is not valid JSON: " + e.what());
        }
        if (!parsed.is_null()) {
            if (!parsed.is_array()) throw LoaderException("AssetsLoader: " + source + " must hold a JSON array");
            list = std::make_shared<SpineCharacterConfigList>();
            for (size_t i = 0; i < parsed.size(); ++i) {
                // A number out of range costs only its own entry, while any other error in an
                // entry fails the whole load.
                try {
                    list->push_back(SpineCharacterConfigData::FromJson(parsed[i]));
                } catch (const Scriptables::ConfigValueOutOfRange& e) {
                    // A number out of range is not taken as some other value: the entry is left out.
                    const auto key = parsed[i].is_object() ? parsed[i].find("configKey") : parsed[i].end();
                    // For an entry that is not an object `key` equals end(), so this test also
                    // covers that case and the message goes without a name.
                    const std::string name =
                        key != parsed[i].end() && key->is_string() ? " (\"" + key->get<std::string>() + "\")" : "";
                    D::Err("AssetsLoader: " + source + ", entry " + std::to_string(i) + name + ": " + e.what() +
                           "; the entry is left out");
                } catch (const std::exception& e) {
                    throw LoaderException("AssetsLoader: " + source + ", entry " + std::to_string(i) + ": " + e.what());
                }
            }
        }
    }

    // Stored before the checks below, so the list is under its key name even when it is null or
    // when a duplicate configKey throws.
    Store<SpineCharacterConfigList>(AssetKeyName(AssetKey::AdamSpineConfigLib), list);
    if (!list) {
        D::Err("Can't load SpineCharacterConfigLib! Please check the file in Resources/SpineCharacterConfigLib");
        return;
    }

    std::map<std::string, std::shared_ptr<SpineCharacterConfigData>> map;
    for (const auto& config : *list) {
        // Throwing here leaves spineConfigs_ unset, since the local map is handed over only after
        // this loop.
        if (!map.emplace(config->configKey, config).second) {
            throw LoaderException("AssetsLoader: " + source + " has two entries with configKey \"" + config->configKey + "\"");
        }
    }
    // Only logged: the remaining entries are still usable without the default one.
    if (!map.contains(std::string(kDefaultSpineConfigKey))) {
        D::Err("AssetsLoader: " + source + " has no entry with configKey \"" + std::string(kDefaultSpineConfigKey) +
               "\"; characters without an entry of their own get no configuration");
    }
    // Counted before the move, after which the local map's content can no longer be relied on.
    const int count = static_cast<int>(map.size());
    spineConfigs_ = std::move(map);
    // The count is the number of character configurations, as the text says.
    D::Info(engine::Format("SpineCharacterConfigLib Initialized - {0}! {1}", count, NowText()),
            engine::Color(0.5f, 0.5f, 0.5f, 1));
}

// The first call may load the configurations and so may throw; after a failed attempt later calls
// return null. An unknown key also gives null, as the default entry is not tried here.
std::shared_ptr<SpineCharacterConfigData> AssetsLoader::GetSpineCharacterConfig(const std::string& key) {
    if (!spineConfigs_) LoadSpineCharacterConfigs();
    if (!spineConfigs_) return nullptr;
    auto it = spineConfigs_->find(key);
    return it == spineConfigs_->end() ? nullptr : it->second;
}

// Gives null until FinishInit has run, even though the tables are built earlier in the start, and
// null for an id without a row if GetOrDefault finds none.
std::shared_ptr<const cfg::LevelConfig> AssetsLoader::GetLevelConfig(int id) {
    if (!IsInitialized || !ConfigTables) return nullptr;
    return ConfigTables->TbLevelConfig().GetOrDefault(id);
}

// A type without a folder is logged and gives null, but a prefab that is not at its address
// throws, so callers have to expect both.
engine::Task<std::shared_ptr<engine::Prefab>> AssetsLoader::LoadPrefabAsync(std::string uri, EResPrefabType prefabType) {
    std::string_view folder;
    if (prefabType == EResPrefabType::FidgetToy) {
        folder = ProjectGlobalConfig::FidgetPrefabFolder;
    } else if (prefabType == EResPrefabType::Bubble) {
        folder = ProjectGlobalConfig::BubblePrefabFolder;
    }
    if (folder.empty()) {
        D::Err("[URI:" + uri + "] has no prefab folder");
        co_return nullptr;
    }
    // For the uri "Ball" the address is the folder followed by /Ball.prefab; generic_string keeps
    // the slashes forward on every platform.
    const std::string address = (std::filesystem::path(std::string(folder)) / (uri + ".prefab")).generic_string();
    auto prefab = FindAtAddress<engine::Prefab>(address);
    if (!prefab) ThrowMissing(address);
    co_return prefab;
}

// The entry is taken by value because the coroutine may resume after the caller's own copy is
// gone.
engine::Task<> AssetsLoader::InstantiateAddressableTask(ConfigData entry) {
    auto prefab = co_await LoadAssetAsync<engine::Prefab>(entry.resourcePath, false);
    CreateStartupInstance(*prefab);
}

// Starts the load and returns without waiting, so the object may not exist yet when this call
// comes back.
void AssetsLoader::InstantiateAddressable(ConfigData entry) { InstantiateAddressableTask(std::move(entry)).Forget(); }

}  // namespace Codes::Modules::Loader
