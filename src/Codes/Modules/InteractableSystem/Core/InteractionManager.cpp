/*
 * Resolves a bubble key to a prefab through a map that is filled lazily from the configuration
 * tables. A request passes three gates in order: the map must exist or be buildable, the key must
 * have a row, and the row's address must pass the path check. Only then does control reach the
 * asset loader.
 */
#include "Codes/Modules/InteractableSystem/Core/InteractionManager.h"

#include <stdexcept>

#include "Codes/Modules/Loader/AssetsLoader.h"
#include "MorvLib/Core/Logger/D.h"
#include "cfg/Tables.h"

namespace Codes::Modules::InteractableSystem::Core {

using Loader::AssetsLoader;
using MorvLib::Core::Logger::D;

bool InteractionManager::IsPlainAddress(const std::string& uri) {
    if (uri.empty() || uri.front() == '/') return false;
    for (char c : uri) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be
        // negative, compare below 0x20 and be refused.
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    size_t start = 0;
    // Whole parts are compared, so "a/../b" is refused at its second part while "a..b" passes. The
    // bound includes size() so that "a/" still gets its empty last part examined, which passes.
    while (start <= uri.size()) {
        const size_t end = uri.find('/', start);
        const std::string part = uri.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == ".." || part == ".") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

void InteractionManager::BuildBubbleMap() {
    auto tables = AssetsLoader::ConfigTables;
    if (!tables) throw std::runtime_error("InteractionManager: the configuration tables are not loaded");
    std::map<std::string, std::string> map;
    for (const auto& row : tables->TbBubbleConfig().DataList()) {
        if (!map.emplace(row->keyName, row->resUri).second) {
            D::Err("Bubble config: the key \"" + row->keyName + "\" of row " + std::to_string(row->id) +
                   " is already taken by an earlier row; row " + std::to_string(row->id) + " is ignored");
        }
    }
    // The member is set only after the whole table was read, so a throw above leaves it empty.
    bubbleUriByKey = std::move(map);
}

engine::Task<std::shared_ptr<engine::Prefab>> InteractionManager::LoadBubbleConfigAsync(std::string key) {
    if (!bubbleUriByKey) BuildBubbleMap();
    auto it = bubbleUriByKey->find(key);
    if (it == bubbleUriByKey->end()) {
        D::Err("Bubble Config load failed");
        co_return nullptr;
    }
    const std::string uri = it->second;
    if (!IsPlainAddress(uri)) {
        D::Err("Bubble config: the address \"" + uri + "\" of the key \"" + key +
               "\" leaves the bubble template folder; it is not loaded");
        co_return nullptr;
    }
    co_return co_await AssetsLoader::LoadPrefabAsync(uri, AssetsLoader::EResPrefabType::Bubble);
}

}  // namespace Codes::Modules::InteractableSystem::Core
