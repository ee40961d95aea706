// The level selection's template, "LevelChoosePanel.prefab" under
// "Assets/_BuildSource/UIPrefabs/LevelSelection/Prefabs/": a full-screen panel with its UI input,
// laid out on the 1280 x 720 canvas. Along the top: the return button on the left, the heading in
// the middle, the reset button (its hold bar under it, a hint below) on the right. Below, the grid
// on the left (a recycling list of rows of three cells; each cell with its number, its title, the
// lock note of a level that cannot be entered and a marker per achievement) and the selected
// level's description on the right (title, four sticker places, the lock note, the enter button).
// The selection shows as an inset frame in the accent colour. Clicks: a cell selects its level
// (OnItemClick), the enter button enters it (DoEnterLevelClick), the return button closes the
// panel (Close). Every text is a localisation term.
#include <functional>

#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChoosePanelController.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChooseViewItems.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "scenes/Templates/BackKeyCap.h"
#include "scenes/Templates/LevelScene.h"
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
using Codes::Modules::Localization::LocTextMeshElement;

const engine::Color kInk(0.2f, 0.16f, 0.13f, 1);
const engine::Color kPaper(0.97f, 0.94f, 0.87f, 1);
const engine::Color kCard(0.93f, 0.88f, 0.78f, 1);
const engine::Color kButtonFace(0.84f, 0.78f, 0.68f, 1);
const engine::Color kOpenFace(0.99f, 0.86f, 0.62f, 1);
const engine::Color kLockedFace(0.80f, 0.78f, 0.75f, 1);
const engine::Color kAccent(0.86f, 0.45f, 0.2f, 1);
constexpr float kFrameThickness = 5.0f;

engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

engine::GameObject& Child(const char* name, engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    Rect(go).SetSizeDelta(size);
    Rect(go).SetAnchoredPosition(position);
    return go;
}

engine::Image& Plate(const char* name, engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size,
                     const engine::Color& colour) {
    auto& image = Child(name, parent, position, size).AddComponent<engine::Image>();
    image.SetColor(colour);
    return image;
}

engine::Image& Picture(const char* name, engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size,
                       const std::string& spriteName) {
    auto& image = Child(name, parent, position, size).AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::CreatePlaceholder(spriteName, size));
    return image;
}

engine::UIText& Text(const char* name, engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size, float points,
                     engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    auto& text = Child(name, parent, position, size).AddComponent<engine::UIText>();
    text.SetRaycastTarget(false);
    text.SetFontSize(points);
    text.SetColor(kInk);
    text.SetAlignment(align, engine::VerticalAlignment::Middle);
    return text;
}

// A text that shows a term; `fitted` shrinks it (down to half its size) to stay inside its box.
LocTextMeshElement& TermText(const char* name, engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size,
                             float points, const char* term, bool fitted = false,
                             engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    auto& text = Text(name, parent, position, size, points, align);
    if (fitted) {
        text.SetEnableAutoSizing(true);
        text.SetFontSizeMin(points / 2);
        text.SetFontSizeMax(points);
    }
    auto& element = text.gameObject().AddComponent<LocTextMeshElement>();
    if (term) element.SetTerm(term);
    return element;
}

// The hidden selection mark of an entry `size` large: a frame of four accent bars just inside
// its edges (so a list's mask never cuts it).
engine::Transform& SelectionFrame(engine::Transform& parent, const engine::Vector2& size) {
    auto& frame = Child("SelectedCircle", parent, {0, 0}, size);
    const float w = size.x, h = size.y, t = kFrameThickness;
    Plate("Top", frame.transform(), {0, (h - t) / 2}, {w, t}, kAccent).SetRaycastTarget(false);
    Plate("Bottom", frame.transform(), {0, -(h - t) / 2}, {w, t}, kAccent).SetRaycastTarget(false);
    Plate("Left", frame.transform(), {-(w - t) / 2, 0}, {t, h}, kAccent).SetRaycastTarget(false);
    Plate("Right", frame.transform(), {(w - t) / 2, 0}, {t, h}, kAccent).SetRaycastTarget(false);
    frame.SetActive(false);
    return frame.transform();
}

// A plain button on `go`: its click runs `onClick` while `owner` lives. The panel's own input
// moves the selection, so the button takes part in no navigation and keeps the look of its art.
void ClickBinding(engine::GameObject& go, engine::Object& owner, std::function<void()> onClick) {
    auto& button = go.AddComponent<engine::Button>();
    button.transition = engine::Selectable::Transition::None;
    button.navigation.mode = engine::Navigation::Mode::None;
    button.onClick.AddPersistentListener(owner, std::move(onClick));
}

// A labelled button face on `parent`: the face, its selection frame and its label.
engine::GameObject& LabelledButton(const char* name, engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size,
                                   const char* term, const engine::Color& face, engine::Transform*& frame) {
    auto& button = Plate(name, parent, position, size, face).gameObject();
    frame = &SelectionFrame(button.transform(), size);
    TermText("Label", button.transform(), {0, 0}, {size.x - 20, size.y - 10}, 28, term, true);
    return button;
}

constexpr float kCellWidth = 230.0f;
constexpr float kCellHeight = 120.0f;
constexpr float kCellPitch = 245.0f;
constexpr float kRowPitch = 130.0f;  // the list's view size; its spacing adds 10 between rows

void BuildCell(UI::LevelChooseViewItem& cell) {
    auto& root = cell.transform();
    auto& content = Child("Container", root, {0, 0}, {kCellWidth, kCellHeight});
    cell.container = &content;
    cell.containerImage = &content.AddComponent<engine::Image>();
    cell.faceColor = kOpenFace;
    cell.lockedFaceColor = kLockedFace;
    cell.containerImage->SetColor(kLockedFace);
    cell.selectedCircle = &SelectionFrame(content.transform(), {kCellWidth, kCellHeight});
    cell.title = &Text("Title", content.transform(), {-kCellWidth / 2 + 40, 34}, {60, 40}, 30, engine::HorizontalAlignment::Left);
    cell.levelTitle = &TermText("LevelTitle", content.transform(), {0, 0}, {kCellWidth - 24, 36}, 22, nullptr, true);
    auto& note = TermText("LockNote", content.transform(), {-kCellWidth / 2 + 64, -38}, {110, 28}, 17, nullptr, true,
                          engine::HorizontalAlignment::Left);
    // Small text in the cells' darkest ink: it reads against the locked face (contrast 4.5 or
    // more) also where a narrow screen draws it at 8 pixels (600 x 900).
    note.gameObject().GetComponent<engine::UIText>()->SetColor(kInk);
    cell.lockNote = &note;
    auto& markers = Child("Stickers", content.transform(), {48, -38}, {120, 20});
    cell.stickerRoot = &markers.transform();
    // Four places, the most achievements a level has.
    for (int i = 0; i < 4; ++i)
        Picture("Marker", markers.transform(), {-39.0f + 26.0f * static_cast<float>(i), 0}, {18, 18}, "levelselect_marker");
    ClickBinding(cell.gameObject(), cell, [&cell] { cell.OnItemClick(); });
}

void BuildRow(engine::GameObject& root) {
    auto& row = root.AddComponent<UI::LevelChooseHorizontalViewItem>();
    for (int i = 0; i < 3; ++i) {
        auto& cellObject = Child("Cell", root.transform(), {-kCellPitch + kCellPitch * static_cast<float>(i), 0}, {kCellWidth, kCellHeight});
        auto& cell = cellObject.AddComponent<UI::LevelChooseViewItem>();
        BuildCell(cell);
        row.rowCellViews.emplace_back(&cell);
    }
}

struct TopBar {
    engine::GameObject& back;
    UI::LevelChooseClickableItem& backItem;
    UI::LevelChooseResetLevelItem& resetItem;
};

// The reset button on the right, its hold bar under it and a hint below.
UI::LevelChooseResetLevelItem& BuildResetButton(engine::GameObject& root) {
    engine::Transform* resetFrame = nullptr;
    auto& reset = LabelledButton("Reset", root.transform(), {500, 300}, {200, 64}, "Label/LevelChoose_Reset", kButtonFace, resetFrame);
    // The hold bar along the button's bottom edge: it grows from nothing (right edge at -width)
    // to the whole width while the button is held, over its grey track.
    auto& track = Plate("PressTrack", reset.transform(), {0, 0}, {0, 0}, engine::Color(0.7f, 0.66f, 0.6f, 1));
    track.rectTransform()->SetAnchorMin({0, 0});
    track.rectTransform()->SetAnchorMax({1, 0});
    track.rectTransform()->SetOffsetMin({0, -8});
    track.rectTransform()->SetOffsetMax({0, 0});
    track.SetRaycastTarget(false);
    auto& barImage = Plate("PressProcessBar", reset.transform(), {0, 0}, {0, 0}, kAccent);
    barImage.rectTransform()->SetAnchorMin({0, 0});
    barImage.rectTransform()->SetAnchorMax({1, 0});
    barImage.rectTransform()->SetOffsetMin({0, -8});
    barImage.rectTransform()->SetOffsetMax({-200, 0});
    barImage.SetRaycastTarget(false);
    auto& resetItem = reset.AddComponent<UI::LevelChooseResetLevelItem>();
    resetItem.selectedCircle = resetFrame;
    resetItem.pressProcessBar = &barImage;
    resetItem.maxTimeToReset = 2.0f;
    resetItem.rightMax = -200.0f;
    TermText("ResetHint", root.transform(), {500, 250}, {260, 26}, 16, "Label/LevelChoose_ResetHint", true);
    return resetItem;
}

// The top bar: the return button on the left, the heading in the middle, the reset button on the
// right.
TopBar BuildTopBar(engine::GameObject& root) {
    engine::Transform* backFrame = nullptr;
    auto& back = LabelledButton("Return", root.transform(), {-500, 300}, {200, 64}, "Label/ConfigMenu_Return", kButtonFace, backFrame);
    auto& backItem = back.AddComponent<UI::LevelChooseClickableItem>();
    backItem.selectedCircle = backFrame;
    // Selected (the back key's first press selects it), Return shows the back key's cap beside it.
    Scenes::Templates::AddBackKeyCap(*backFrame, {100 + 8 + 32, 0}, {64, 44}, kInk);
    backItem.type = UI::ESelectedStates::Return;
    // Its click is bound below, once the panel exists.
    TermText("Heading", root.transform(), {0, 300}, {560, 64}, 40, "Label/StartMenu_LevelSelection", true);

    auto& resetItem = BuildResetButton(root);
    return {back, backItem, resetItem};
}

// The grid: four rows of three in view.
engine::RecyclingScrollList& BuildLevelGrid(engine::Transform& context) {
    auto& list = Child("LevelList", context, {-250, 0}, {3 * kCellPitch - 15, 550});
    list.AddComponent<engine::RectMask2D>();  // rows scrolled out of the list are not drawn over the screen's edge
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    auto& content = Child("Content", list.transform(), {0, 0}, {3 * kCellPitch - 15, 0});
    scroll.content = &Rect(content);
    scroll.horizontal = false;
    auto& recycling = list.AddComponent<engine::RecyclingScrollList>();
    recycling.spacing = 10.0f;
    list.AddComponent<UI::LevelChooseScrollerItem>();
    return recycling;
}

// The description on its card: the title, the stickers, the lock note and the enter button.
UI::LevelDescriptionItem& BuildDescription(engine::Transform& context) {
    Plate("DescriptionCard", context, {370, 0}, {470, 550}, kCard).SetRaycastTarget(false);
    auto& descriptionObject = Child("LevelDescription", context, {370, 0}, {470, 550});
    auto& descriptionGroup = descriptionObject.AddComponent<engine::CanvasGroup>();
    auto& description = descriptionObject.AddComponent<UI::LevelDescriptionItem>();
    description.canvasGroup = &descriptionGroup;
    auto& title = TermText("Title", descriptionObject.transform(), {0, 210}, {440, 70}, 38, nullptr, true);
    description.title = title.gameObject().GetComponent<engine::UIText>();
    auto& stickers = Child("Stickers", descriptionObject.transform(), {0, 60}, {440, 110});
    description.stickerRoot = &stickers.transform();
    for (int i = 0; i < 4; ++i)
        Picture("Sticker", stickers.transform(), {-165.0f + 110.0f * static_cast<float>(i), 0}, {96, 96}, "levelselect_sticker");
    description.lockNote = &TermText("LockNote", descriptionObject.transform(), {0, -80}, {440, 90}, 26, nullptr, true);
    engine::Transform* enterFrame = nullptr;
    auto& enter = LabelledButton("Enter", descriptionObject.transform(), {0, -200}, {240, 80}, "Label/LevelChoose_Enter", kOpenFace, enterFrame);
    description.enterButton = &enter.transform();
    description.selectedCircle = enterFrame;
    description.mangaTransitionData = Scenes::Templates::DefaultMangaTransition();
    ClickBinding(enter, description, [&description] { description.DoEnterLevelClick(); });
    return description;
}

void BuildLevelChoosePanel(engine::GameObject& root) {
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& input = root.AddComponent<Codes::Modules::InputSystem::UIInput>();
    // An opaque dimmer for any window shape, then the paper over the 1280 x 720 canvas.
    Plate("Dimmer", root.transform(), {0, 0}, {4000, 2000}, engine::Color(0.16f, 0.14f, 0.13f, 1));
    Plate("Backdrop", root.transform(), {0, 0}, {1250, 700}, kPaper);
    auto [back, backItem, resetItem] = BuildTopBar(root);

    auto& context = Child("Context", root.transform(), {0, -50}, {1240, 550});
    auto& contextGroup = context.AddComponent<engine::CanvasGroup>();
    auto& recycling = BuildLevelGrid(context.transform());
    auto& description = BuildDescription(context.transform());

    auto& panel = root.AddComponent<UI::LevelChoosePanelController>();
    panel.canvasGroup = &group;
    panel.contextCanvasGroup = &contextGroup;
    panel.scroller = &recycling;
    panel.levelChooseHorizontalViewItemPrefab = std::make_shared<engine::Prefab>("LevelChooseRow", &BuildRow);
    panel.levelItemViewSize = kRowPitch;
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
