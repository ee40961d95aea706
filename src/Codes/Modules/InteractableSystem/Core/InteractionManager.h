#pragma once
// InteractionManager: the game-wide singleton of the interactable system, registered at
// start-up. Its one service is loading a bubble icon template by key.
//
// LoadBubbleConfigAsync(key): on the first request the key map is built from the bubble table's
// rows in table order (keyName -> resUri). A keyName that appears again is reported and its first
// row kept. A build that fails (no tables loaded) leaves the map unbuilt, and the next request
// tries again; once built it is never rebuilt. A key without a row is "Bubble Config load failed"
// and gives null; a row's resUri must be a plain address inside the bubble template folder (no
// "..", no absolute path, no backslash or drive), else it is refused with an error and gives null.
// The template is then loaded as a Bubble template (AssetsLoader::LoadPrefabAsync); a failed load
// fails the task.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/async/Task.h"
#include "engine/scene/Prefab.h"

namespace cfg {
class TbBubbleConfig;
}

namespace Codes::Modules::InteractableSystem::Core {

class InteractionManager : public MorvLib::Core::Singleton::Singleton<InteractionManager> {
public:
    MORV_SINGLETON_NAME(InteractionManager)

    // keyName -> resUri; empty until the first load request builds it.
    std::optional<std::map<std::string, std::string>> bubbleUriByKey;

    engine::Task<std::shared_ptr<engine::Prefab>> LoadBubbleConfigAsync(std::string key);

    // Whether a table's address stays a plain relative address.
    static bool IsPlainAddress(const std::string& uri);

private:
    void BuildBubbleMap();
};

}  // namespace Codes::Modules::InteractableSystem::Core
