// The level selection's template, "LevelChoosePanel.prefab" under
// "Assets/_BuildSource/UIPrefabs/LevelSelection/Prefabs/": a full-screen panel with its UI input;
// the return and reset buttons along the top left; the grid (a recycling list of rows of three cells,
// each cell with its number, its selection circle and three achievement markers) on the left; the
// selected level's description (title, four sticker places, enter button) on the right. Clicks:
// a cell selects its level (OnItemClick), the enter button enters it (DoEnterLevelClick), the
// return button closes the panel (Close). The pictures stand in place as named sprites without
// images.
#include <functional>

#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChoosePanelController.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChooseViewItems.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "scenes/Templates/LevelScene.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"

namespace {

namespace UI = Codes::Modules::UISystem;

engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

engine::GameObject& Child(const char* name, engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    Rect(go).SetSizeDelta(size);
    Rect(go).SetAnchoredPosition(position);
    return go;
}

engine::Image& Picture(const char* name, engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size,
                       const std::string& spriteName) {
    auto& image = Child(name, parent, position, size).AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::CreatePlaceholder(spriteName, size));
    return image;
}

// A hidden selection circle filling by "_Fill".
engine::Transform& Circle(engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size) {
    auto& circle = Child("SelectedCircle", parent, position, size);
    auto& image = circle.AddComponent<engine::Image>();
    auto material = std::make_shared<engine::Material>();
    material->name = "SelectCircleFill";
    material->SetFloat("_Fill", 1.0f);
    image.SetMaterial(material);
    circle.SetActive(false);
    return circle.transform();
}

// A plain button on `go`: its click runs `onClick` while `owner` lives. The panel's own input
// moves the selection, so the button takes part in no navigation and keeps the look of its art.
void ClickBinding(engine::GameObject& go, engine::Object& owner, std::function<void()> onClick) {
    auto& button = go.AddComponent<engine::Button>();
    button.transition = engine::Selectable::Transition::None;
    button.navigation.mode = engine::Navigation::Mode::None;
    button.onClick.AddPersistentListener(owner, std::move(onClick));
}

void BuildCell(UI::LevelChooseViewItem& cell) {
    auto& root = cell.transform();
    auto& content = Child("Container", root, {0, 0}, {180, 90});
    cell.container = &content;
    cell.containerImage = &content.AddComponent<engine::Image>();
    cell.containerImage->SetSprite(engine::Sprite::CreatePlaceholder("levelselect_cell", {180, 90}));
    cell.lockedLevelSprite = engine::Sprite::CreatePlaceholder("levelselect_cell_locked", {180, 90});
    cell.selectedCircle = &Circle(content.transform(), {0, 0}, {200, 100});
    auto& number = Child("Title", content.transform(), {0, 10}, {160, 50}).AddComponent<engine::UIText>();
    cell.title = &number;
    auto& markers = Child("Stickers", content.transform(), {0, -30}, {150, 20});
    cell.stickerRoot = &markers.transform();
    for (int i = 0; i < 3; ++i)
        Picture("Marker", markers.transform(), {-40.0f + 40.0f * static_cast<float>(i), 0}, {16, 16}, "levelselect_marker");
    ClickBinding(cell.gameObject(), cell, [&cell] { cell.OnItemClick(); });
}

void BuildRow(engine::GameObject& root) {
    auto& row = root.AddComponent<UI::LevelChooseHorizontalViewItem>();
    for (int i = 0; i < 3; ++i) {
        auto& cellObject = Child("Cell", root.transform(), {-200.0f + 200.0f * static_cast<float>(i), 0}, {180, 90});
        auto& cell = cellObject.AddComponent<UI::LevelChooseViewItem>();
        BuildCell(cell);
        row.rowCellViews.emplace_back(&cell);
    }
}

void BuildLevelChoosePanel(engine::GameObject& root) {
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& input = root.AddComponent<Codes::Modules::InputSystem::UIInput>();
    // Laid out on the 1280 x 720 canvas: an opaque dimmer for any window shape, the backdrop over
    // the whole canvas, the buttons in its top-left corner, the grid on the left half and the
    // description on the right half, all inside the screen.
    Child("Dimmer", root.transform(), {0, 0}, {4000, 2000}).AddComponent<engine::Image>().SetColor(engine::Color(0.16f, 0.14f, 0.13f, 1));
    Picture("Backdrop", root.transform(), {0, 0}, {1280, 720}, "levelselect_bg");

    auto& back = Picture("Return", root.transform(), {-540, 315}, {150, 60}, "levelselect_return").gameObject();
    auto& backItem = back.AddComponent<UI::LevelChooseClickableItem>();
    backItem.selectedCircle = &Circle(back.transform(), {0, 0}, {170, 80});
    backItem.type = UI::ESelectedStates::Return;
    // Its click is bound below, once the panel exists.

    auto& reset = Picture("Reset", root.transform(), {-370, 315}, {150, 60}, "levelselect_reset").gameObject();
    auto& bar = Child("PressProcessBar", reset.transform(), {0, -38}, {150, 8});
    Rect(bar).SetAnchorMin({0, 0.5f});
    Rect(bar).SetAnchorMax({1, 0.5f});
    auto& barImage = bar.AddComponent<engine::Image>();
    barImage.SetColor(engine::Color(0.44f, 0.59f, 0.67f, 1));
    auto& resetItem = reset.AddComponent<UI::LevelChooseResetLevelItem>();
    resetItem.selectedCircle = &Circle(reset.transform(), {0, 0}, {170, 80});
    resetItem.pressProcessBar = &barImage;
    resetItem.maxTimeToReset = 2.0f;
    resetItem.rightMax = 600.0f;

    auto& context = Child("Context", root.transform(), {0, -35}, {1240, 600});
    auto& contextGroup = context.AddComponent<engine::CanvasGroup>();

    auto& list = Child("LevelList", context.transform(), {-310, 0}, {600, 590});
    list.AddComponent<engine::RectMask2D>();  // rows scrolled out of the list are not drawn over the screen's edge
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    auto& content = Child("Content", list.transform(), {0, 0}, {600, 0});
    scroll.content = &Rect(content);
    scroll.horizontal = false;
    auto& recycling = list.AddComponent<engine::RecyclingScrollList>();
    recycling.spacing = 10.0f;
    list.AddComponent<UI::LevelChooseScrollerItem>();

    auto& descriptionObject = Child("LevelDescription", context.transform(), {320, 0}, {560, 590});
    auto& descriptionGroup = descriptionObject.AddComponent<engine::CanvasGroup>();
    auto& description = descriptionObject.AddComponent<UI::LevelDescriptionItem>();
    description.canvasGroup = &descriptionGroup;
    auto& titleObject = Child("Title", descriptionObject.transform(), {0, 230}, {540, 80});
    description.title = &titleObject.AddComponent<engine::UIText>();
    titleObject.AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    auto& stickers = Child("Stickers", descriptionObject.transform(), {0, 30}, {540, 260});
    description.stickerRoot = &stickers.transform();
    for (int i = 0; i < 4; ++i)
        Picture("Sticker", stickers.transform(), {-195.0f + 130.0f * static_cast<float>(i), 0}, {110, 110}, "levelselect_sticker");
    auto& enter = Picture("Enter", descriptionObject.transform(), {0, -230}, {220, 80}, "levelselect_enter").gameObject();
    description.enterButton = &enter.transform();
    description.selectedCircle = &Circle(enter.transform(), {0, 0}, {240, 100});
    description.mangaTransitionData = Scenes::Templates::DefaultMangaTransition();
    ClickBinding(enter, description, [&description] { description.DoEnterLevelClick(); });

    auto& panel = root.AddComponent<UI::LevelChoosePanelController>();
    panel.canvasGroup = &group;
    panel.contextCanvasGroup = &contextGroup;
    panel.scroller = &recycling;
    panel.levelChooseHorizontalViewItemPrefab = std::make_shared<engine::Prefab>("LevelChooseRow", &BuildRow);
    panel.inputController = &input;
    panel.levelDescriptionItemMobile = &description;
    panel.clickableItem = &backItem;
    panel.resetLevelItem = &resetItem;
    description.ownerPanel = &panel;
    ClickBinding(back, panel, [&panel] { panel.Close(); });
}

const bool kRegistered = [] {
    engine::Prefab::Register(UI::LevelChoosePanelLoad::LevelChoosePanelAssetAddress, &BuildLevelChoosePanel);
    return true;
}();

}  // namespace
