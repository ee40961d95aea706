/*
 * Turns a configured address into a live menu: it loads the template, instantiates it under the
 * given parent and looks for a controller on it. A failed load or a missing controller is logged
 * and comes back as an empty Ref, so callers must test the result.
 */
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"

#include <exception>

#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Codes::Modules::UISystem {

using MorvLib::Core::Logger::D;

// "Menus/Book.v2.prefab" gives "Book.v2.prefab" after the slash, then "Book" before the first dot.
// Without a slash or a dot that cut is skipped.
std::string PauseMenuConfig::PrefabName() const {
    const size_t slash = menuPrefabAddress.rfind('/');
    std::string file = slash == std::string::npos ? menuPrefabAddress : menuPrefabAddress.substr(slash + 1);
    const size_t dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

engine::Task<engine::Ref<AbstractPauseMenuController>> PauseMenuConfig::LoadMenuAsync(engine::Transform* root) const {
    // Address, name and parent are taken before the first wait, so nothing later reads this asset.
    const std::string address = FullAddress();
    const std::string instanceName = name;
    engine::Ref<engine::Transform> parent(root);
    std::shared_ptr<engine::Prefab> prefab;
    try {
        prefab = co_await Loader::AssetsLoader::LoadAssetAsync<engine::Prefab>(address, false);
    } catch (const std::exception&) {
        prefab = nullptr;
    }
    // Asynchronous loads complete in the frame's completion phase.
    co_await engine::Yield();
    if (!prefab) {
        D::Err(" " + address + " not found!");
        co_return engine::Ref<AbstractPauseMenuController>();
    }
    engine::GameObject& instance = engine::Instantiate(*prefab, parent.get(), false);
    instance.SetName(instanceName);
    auto* controller = instance.GetComponent<AbstractPauseMenuController>();
    if (!controller) {
        D::Err(" " + address + " has no pause-menu controller");
        engine::Destroy(instance);
        co_return engine::Ref<AbstractPauseMenuController>();
    }
    co_return engine::Ref<AbstractPauseMenuController>(controller);
}

}  // namespace Codes::Modules::UISystem
