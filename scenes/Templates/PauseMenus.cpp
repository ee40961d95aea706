// The pause-menu templates under "Assets/_BuildSource/UIPrefabs/PauseMenus/Prefabs/": the levels'
// notebook. Its frame ("MenuLocator") starts at the hidden place below the screen; the half-open
// place shows the notebook's top edge, the open place the whole notebook. The left cover turns
// about its spine. The notebook's object carries the page's sticker controller (units under the
// page's "Stickers") and the top sticker bar's controller (units under "TopStickers"), with the
// unit templates and the flying copy's template of the folder "Stickers/".
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/AchievementSystem/FlyingStickerController.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace {

using Codes::Modules::UISystem::DefaultStickersPauseMenuController;
using Codes::Modules::UISystem::PauseMenuAppManager;
namespace AS = Codes::Modules::AchievementSystem;

std::string Address(const char* name) { return std::string(Codes::Modules::UISystem::PauseMenuConfig::kMenuFolder) + name; }

const char* const kMenuStickerUnit = "Stickers/MenuStickerUnit.prefab";
const char* const kTopStickerUnit = "Stickers/TopStickerUnit.prefab";
const char* const kFlyingSticker = "Stickers/FlyingSticker.prefab";

void BuildMenuStickerUnit(engine::GameObject& root) {
    auto& unit = root.AddComponent<AS::GeneralMenuStickerUnit>();
    auto& text = engine::GameObject::CreateWith<engine::RectTransform>("Description", &root.transform());
    static_cast<engine::RectTransform&>(text.transform()).SetSizeDelta({520, 160});
    unit.descriptionTextMesh = &text.AddComponent<engine::UIText>();
    unit.localizedDescription = &text.AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    auto& bg = engine::GameObject::CreateWith<engine::RectTransform>("StickerBg", &root.transform());
    bg.transform().SetLocalPosition({600, -40, 0});
    unit.stickerBg = &bg.AddComponent<engine::RawImage>();
    auto& mesh = engine::GameObject::Create("Sticker", &root.transform());
    mesh.transform().SetLocalPosition({600, -40, -1});
    unit.sticker = &mesh.AddComponent<engine::MeshRenderer>();
    unit.sticker->SetMaterial(std::make_shared<engine::Material>());
}

void BuildFlyingSticker(engine::GameObject& root) {
    auto& flying = root.AddComponent<AS::FlyingStickerController>();
    auto& mesh = engine::GameObject::Create("Mesh", &root.transform());
    mesh.AddComponent<engine::MeshRenderer>().SetMaterial(std::make_shared<engine::Material>());
    flying.stickerMeshBend = &mesh.AddComponent<engine::deform::Bend>();
}

void BuildTopStickerUnit(engine::GameObject& root) {
    auto& unit = root.AddComponent<AS::GeneralTopStickerUnit>();
    unit.flyingSticker = engine::Prefab::Find(Address(kFlyingSticker));
    auto& mesh = engine::GameObject::Create("Mesh", &root.transform());
    unit.stickerMesh = &mesh.AddComponent<engine::MeshRenderer>();
    unit.stickerMesh->SetMaterial(std::make_shared<engine::Material>());
    auto& bend = mesh.AddComponent<engine::deform::Bend>();
    bend.SetAngle(-20.0f);
    bend.SetRegion(-0.5f, 0.5f);
}

void BuildDefaultNotebook(engine::GameObject& root) {
    auto& locatorObject = engine::GameObject::CreateWith<engine::RectTransform>("MenuLocator", &root.transform());
    auto* locator = locatorObject.GetComponent<engine::RectTransform>();
    locator->SetSizeDelta({1400, 900});
    auto& cover = engine::GameObject::CreateWith<engine::RectTransform>("NoteBookLeft", &locatorObject.transform());
    cover.GetComponent<engine::RectTransform>()->SetSizeDelta({700, 900});

    auto& stickers = engine::GameObject::CreateWith<engine::RectTransform>("Stickers", &locatorObject.transform());
    auto& menuStickers = root.AddComponent<AS::GeneralMenuStickerController>();
    menuStickers.stickersRoot = &stickers.transform();
    menuStickers.stickerUnitPrefab = engine::Prefab::Find(Address(kMenuStickerUnit));
    auto& topStickers = engine::GameObject::CreateWith<engine::RectTransform>("TopStickers", &root.transform());
    auto& top = root.AddComponent<AS::GeneralTopStickersController>();
    top.topStickerRoot = &topStickers.transform();
    top.topStickerPrefab = engine::Prefab::Find(Address(kTopStickerUnit));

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
    engine::Prefab::Register(Address(kMenuStickerUnit), &BuildMenuStickerUnit);
    engine::Prefab::Register(Address(kFlyingSticker), &BuildFlyingSticker);
    engine::Prefab::Register(Address(kTopStickerUnit), &BuildTopStickerUnit);
    engine::Prefab::Register(Address("DefaultStickersPauseMenu.prefab"), &BuildDefaultNotebook);
    return true;
}();

}  // namespace
