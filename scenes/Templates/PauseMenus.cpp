// The pause-menu templates under "Assets/_BuildSource/UIPrefabs/PauseMenus/Prefabs/": the levels'
// notebook. Its frame ("MenuLocator") starts at the hidden place below the screen; the half-open
// place shows the notebook's top edge, the open place the whole notebook. The left cover turns
// about its spine.
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"

namespace {

using Codes::Modules::UISystem::DefaultStickersPauseMenuController;
using Codes::Modules::UISystem::PauseMenuAppManager;

void BuildDefaultNotebook(engine::GameObject& root) {
    auto& locatorObject = engine::GameObject::CreateWith<engine::RectTransform>("MenuLocator", &root.transform());
    auto* locator = locatorObject.GetComponent<engine::RectTransform>();
    locator->SetSizeDelta({1400, 900});
    auto& cover = engine::GameObject::CreateWith<engine::RectTransform>("NoteBookLeft", &locatorObject.transform());
    cover.GetComponent<engine::RectTransform>()->SetSizeDelta({700, 900});

    auto& menu = root.AddComponent<DefaultStickersPauseMenuController>();
    menu.appManager = &root.AddComponent<PauseMenuAppManager>();
    menu.menuLocator = locator;
    menu.noteBookLeft = &cover.transform();
    menu.hidePosition = engine::Vector3(0, -1300, 0);
    menu.showHalfPosition = engine::Vector3(0, -700, 0);
    menu.showPosition = engine::Vector3(0, 0, 0);
    menu.hideRotation = engine::Vector3(0, 0, 8);
    menu.showHalfRotation = engine::Vector3(0, 0, 3);
    menu.showRotation = engine::Vector3(0, 0, 0);
    menu.bookOpenRotation = engine::Vector3(0, 180, 0);
    menu.bookCloseRotation = engine::Vector3(0, 0, 0);
    locator->SetAnchoredPosition3D(menu.hidePosition);
    locator->SetLocalEulerAngles(menu.hideRotation);
}

const bool kRegistered = [] {
    engine::Prefab::Register(std::string(Codes::Modules::UISystem::PauseMenuConfig::kMenuFolder) +
                                 "DefaultStickersPauseMenu.prefab",
                             &BuildDefaultNotebook);
    return true;
}();

}  // namespace
