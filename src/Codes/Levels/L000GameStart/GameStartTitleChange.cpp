#include "Codes/Levels/L000GameStart/GameStartTitleChange.h"

#include <exception>

#include "Codes/Modules/Loader/AssetsLoader.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L000GameStart {

using MorvLib::Core::Logger::D;

engine::Task<engine::Ref<engine::GameObject>> GameStartTitleLoad::LoadTitle(engine::Ref<engine::Transform> root) {
    const std::string address = editionTitlePath;
    std::shared_ptr<engine::Prefab> asset;
    try {
        asset = co_await Modules::Loader::AssetsLoader::LoadAssetAsync<engine::Prefab>(address, true);
    } catch (const Modules::Loader::LoaderException&) {
        // The loader reports an address that names nothing as a failure; here it means "none".
        asset.reset();
    }
    if (!asset) {
        D::Err(" The title asset is not found!--" + address);
        co_return engine::Ref<engine::GameObject>();
    }
    if (!root) co_return engine::Ref<engine::GameObject>();
    // Placed in the root's space, as the title's own template lays it out.
    co_return engine::Ref<engine::GameObject>(&engine::Instantiate(*asset, root.get(), false));
}

engine::Task<> GameStartTitleChange::ChangeTitle() {
    if (!needChangeTitle) co_return;
    engine::Ref<GameStartTitleChange> self(this);
    engine::Ref<engine::Transform> original = originalTitle;
    if (auto* title = original.get()) title->gameObject().SetActive(false);
    engine::Ref<engine::GameObject> loaded;
    try {
        loaded = co_await GameStartTitleLoad::LoadTitle(engine::Ref<engine::Transform>(&transform()));
    } catch (const std::exception& failure) {
        // A failed load must not leave the menu without any title.
        if (auto* title = original.get()) title->gameObject().SetActive(true);
        D::Ex(failure);
        co_return;
    }
    if (!self) co_return;
    loadedTitle_ = loaded;
    if (!loaded)
        if (auto* title = original.get()) title->gameObject().SetActive(true);
}

}  // namespace Codes::Levels::L000GameStart
