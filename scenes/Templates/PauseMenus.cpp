// The pause-menu templates under "Assets/_BuildSource/UIPrefabs/PauseMenus/Prefabs/": the levels'
// notebook. Its frame ("MenuLocator") starts at the hidden place below the screen; the half-open
// place shows the notebook's top edge, the open place the whole notebook. The left cover turns
// about its spine (the book's middle), from over the right-hand page to the left. The notebook's
// object carries the page's sticker controller (units under the page's "Stickers") and the top
// sticker bar's controller (units under "TopStickers", in the screen's top-right corner), with the unit templates and the flying
// copy's template of the folder "Stickers/". The right-hand page holds the right-side options
// (resume, restart, settings, exit and the hidden wish list, then their selection circle); the
// screen filter that covers a scene switch lies over everything.
// Each option is a bar with its localised label ("Label/PauseMenu_<name>") in dark ink and a
// selectable that takes no part in the UI navigation (the options' own input moves the
// selection); the selection circle, a marked dot before the selected option's label, is the
// option's one focus mark (the focus frame keeps off the options).
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/PauseMenu/MenuRightOptionsController.h"
#include "Codes/Modules/UISystem/Navigation/UIFocusFrame.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/localization/Localize.h"
#include "Codes/Modules/AchievementSystem/FlyingStickerController.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RawImage.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"
#include "scenes/Templates/TopStickerBar.h"

namespace {

using Codes::Modules::UISystem::DefaultStickersPauseMenuController;
using Codes::Modules::UISystem::PauseMenuAppManager;
namespace AS = Codes::Modules::AchievementSystem;

std::string Address(const char* name) { return std::string(Codes::Modules::UISystem::PauseMenuConfig::kMenuFolder) + name; }

// The stickers' mesh: a unit square about its centre, in a grid fine enough for the bend of the
// top bar and the flight to curve it smoothly (uv 0..1 over it); its objects are scaled to
// kStickerSize canvas units, so the bend regions are in sticker widths.
constexpr float kStickerSize = Scenes::Templates::kTopStickerSize;
// A page sticker's line on the 1280 x 720 canvas: the description's box (centred on the unit)
// and, to its right, the sticker's slot, its top 15 above the description's first words (they
// start at the box's top, 80 above the unit, in lines 50 high); the first unit's centre. The
// whole line lies on the screen's left half: the box from 40 to 480 units from the left edge, the
// slot 550 from it, clear of the spine (its right edge 35 units left of the screen's middle). The
// first words start 25 below the notebook's top edge (the top sticker bar lies under the open
// notebook), so a page of four two-line descriptions, or three of three lines, ends above the
// notebook's bottom edge; the slots are spread from the first unit's to the last one's.
constexpr float kDescriptionWidth = 440.0f;
constexpr float kStickerOffsetX = 290.0f;
constexpr float kStickerOffsetY = 35.0f;
constexpr float kFirstLineX = -380.0f;
constexpr float kFirstLineY = 235.0f;
constexpr int kStickerCells = 8;
// The open notebook on the 1280 x 720 canvas: smaller than the canvas, so its edges, the cover's
// rim and a margin of the scene around it show on every screen shape.
constexpr float kBookWidth = 1240.0f;
constexpr float kBookHeight = 680.0f;
// How far the half-open notebook's top edge rises above the canvas's bottom edge.
constexpr float kHalfOpenMargin = 8.0f;
// The lesson strip: its height and its inset from the book's sides and bottom edge.
constexpr float kLessonStripHeight = 76.0f;
constexpr float kLessonStripInset = 24.0f;
const engine::Color kLessonStripPaper(0.98f, 0.96f, 0.9f, 1);
// The right-side options: a bar each, its label's ink, and the selection dot's place before the
// label (from the bar's centre).
constexpr float kOptionWidth = 360.0f;
constexpr float kOptionHeight = 90.0f;
constexpr float kOptionDotSize = 26.0f;
constexpr float kOptionDotX = -150.0f;
const engine::Color kOptionInk(0.16f, 0.12f, 0.10f, 1);
const engine::Color kOptionAccent(0.86f, 0.45f, 0.2f, 1);

std::shared_ptr<engine::Mesh> StickerMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto m = std::make_shared<engine::Mesh>();
        m->name = "StickerMesh";
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector2> uvs;
        std::vector<engine::Color> colors;
        std::vector<int> triangles;
        const int n = kStickerCells + 1;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float u = static_cast<float>(x) / kStickerCells, v = static_cast<float>(y) / kStickerCells;
                vertices.emplace_back(u - 0.5f, v - 0.5f, 0.0f);
                uvs.emplace_back(u, v);
                colors.push_back(engine::Color::white());
            }
        }
        engine::AppendGridTriangles(kStickerCells, kStickerCells, triangles);
        m->SetVertices(std::move(vertices));
        m->SetUVs(std::move(uvs));
        m->SetColors(std::move(colors));
        m->SetTriangles(std::move(triangles));
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

// A sticker's mesh renderer on `go`, with its own material (the units set its texture).
engine::MeshRenderer& AddStickerMesh(engine::GameObject& go, bool bends) {
    go.transform().SetLocalScale({kStickerSize, kStickerSize, 1});
    go.AddComponent<engine::MeshFilter>().SetSharedMesh(StickerMesh());
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    material->name = "Sticker";
    renderer.SetMaterial(material);
    if (bends) go.AddComponent<engine::deform::ModifyObject>();
    return renderer;
}

const char* const kMenuStickerUnit = "Stickers/MenuStickerUnit.prefab";
const char* const kTopStickerUnit = "Stickers/TopStickerUnit.prefab";
const char* const kFlyingSticker = "Stickers/FlyingSticker.prefab";

void BuildMenuStickerUnit(engine::GameObject& root) {
    auto& unit = root.AddComponent<AS::GeneralMenuStickerUnit>();
    auto& text = engine::GameObject::CreateWith<engine::RectTransform>("Description", &root.transform());
    static_cast<engine::RectTransform&>(text.transform()).SetSizeDelta({kDescriptionWidth, 160});
    unit.descriptionTextMesh = &text.AddComponent<engine::UIText>();
    unit.localizedDescription = &text.AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    auto& bg = engine::GameObject::CreateWith<engine::RectTransform>("StickerBg", &root.transform());
    bg.transform().SetLocalPosition({kStickerOffsetX, kStickerOffsetY, 0});
    unit.stickerBg = &bg.AddComponent<engine::RawImage>();
    static_cast<engine::RectTransform&>(bg.transform()).SetSizeDelta({kStickerSize + 10, kStickerSize + 10});
    auto& mesh = engine::GameObject::Create("Sticker", &root.transform());
    mesh.transform().SetLocalPosition({kStickerOffsetX, kStickerOffsetY, -1});
    unit.sticker = &AddStickerMesh(mesh, false);
}

void BuildFlyingSticker(engine::GameObject& root) {
    auto& flying = root.AddComponent<AS::FlyingStickerController>();
    auto& mesh = engine::GameObject::Create("Mesh", &root.transform());
    AddStickerMesh(mesh, true);
    flying.stickerMeshBend = &mesh.AddComponent<engine::deform::Bend>();
}

void BuildTopStickerUnit(engine::GameObject& root) {
    auto& unit = root.AddComponent<AS::GeneralTopStickerUnit>();
    unit.flyingSticker = engine::Prefab::Find(Address(kFlyingSticker));
    auto& mesh = engine::GameObject::Create("Mesh", &root.transform());
    unit.stickerMesh = &AddStickerMesh(mesh, true);
    auto& bend = mesh.AddComponent<engine::deform::Bend>();
    bend.SetAngle(-20.0f);
    bend.SetRegion(-0.5f, 0.5f);
}

Codes::Modules::UISystem::MenuRightOptionsController& BuildRightOptions(engine::GameObject& root, engine::Transform& locator) {
    namespace UI = Codes::Modules::UISystem;
    auto& page = engine::GameObject::CreateWith<engine::RectTransform>("RightPage", &locator);
    page.transform().SetLocalPosition({350, 0, 0});
    auto& list = engine::GameObject::CreateWith<engine::RectTransform>("MenuRightOptions", &page.transform());
    auto& options = list.AddComponent<UI::MenuRightOptionsController>();
    options.inputController = &list.AddComponent<Codes::Modules::InputSystem::UIInput>();
    engine::GameObject* buttons[5] = {};
    const char* names[5] = {"Resume", "Restart", "Config", "Exit", "AddToWishlist"};
    for (int i = 0; i < 5; ++i) {
        auto& button = engine::GameObject::CreateWith<engine::RectTransform>(names[i], &list.transform());
        static_cast<engine::RectTransform&>(button.transform()).SetSizeDelta({kOptionWidth, kOptionHeight});
        button.transform().SetLocalPosition({0, 240.0f - 120.0f * static_cast<float>(i), 0});
        button.AddComponent<engine::BoxCollider2D>().SetSize({kOptionWidth, kOptionHeight});
        button.AddComponent<engine::Image>().SetSprite(
            engine::Sprite::CreatePlaceholder((std::string("pausemenu_option_") + names[i]).c_str(), {kOptionWidth, kOptionHeight}));
        button.AddComponent<UI::MenuRightOptionClickableItem>();
        // Focusable, never moved by the UI navigation: explicit, without neighbours.
        auto& selectable = button.AddComponent<engine::Selectable>();
        selectable.transition = engine::Selectable::Transition::None;
        selectable.navigation.mode = engine::Navigation::Mode::Explicit;
        // The selection circle is the option's focus mark: the focus frame keeps off it.
        button.AddComponent<UI::UIOwnFocusMark>();
        auto& label = engine::GameObject::CreateWith<engine::RectTransform>("Label", &button.transform());
        static_cast<engine::RectTransform&>(label.transform()).SetSizeDelta({kOptionWidth - 2 * (kOptionDotSize + 24), kOptionHeight});
        auto& text = label.AddComponent<engine::UIText>();
        text.SetRaycastTarget(false);
        text.SetFontSize(38);
        text.SetColor(kOptionInk);
        text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
        label.AddComponent<engine::Localize>().SetTerm(std::string("Label/PauseMenu_") + names[i]);
        buttons[i] = &button;
    }
    options.buttonResume = buttons[0];
    options.buttonRestart = buttons[1];
    options.buttonConfig = buttons[2];
    options.buttonExit = buttons[3];
    options.buttonGroupAddToWishlist = buttons[4];
    // After the buttons, so that their positions among the siblings are their indices.
    auto& circle = engine::GameObject::CreateWith<engine::RectTransform>("SelectCircle", &list.transform());
    auto& circleRect = static_cast<engine::RectTransform&>(circle.transform());
    circleRect.SetSizeDelta({kOptionDotSize, kOptionDotSize});
    // The options place the circle on the selected option's centre: its pivot puts the dot
    // before the label, inside the bar's left end.
    circleRect.SetPivot({0.5f - kOptionDotX / kOptionDotSize, 0.5f});
    auto& circleImage = circle.AddComponent<engine::Image>();
    circleImage.SetColor(kOptionAccent);
    auto fill = std::make_shared<engine::Material>();
    fill->name = "SelectCircleFill";
    fill->SetFloat("_Fill", 1.0f);
    circleImage.SetMaterial(fill);
    // The dot lies over the selected option: it shows the selection and lets clicks through.
    circleImage.SetRaycastTarget(false);
    options.selectCircle = &circleImage;
    auto& filterObject = engine::GameObject::CreateWith<engine::RectTransform>("ScreenFilter", &root.transform());
    auto& filterRect = static_cast<engine::RectTransform&>(filterObject.transform());
    filterRect.SetAnchorMin({0, 0});
    filterRect.SetAnchorMax({1, 1});
    filterRect.SetSizeDelta({0, 0});
    auto& filter = filterObject.AddComponent<engine::Image>();
    filter.SetColor(engine::Color(0, 0, 0, 0));
    filter.SetRaycastTarget(false);
    options.screenFilter = &filter;
    return options;
}

// The notebook's look over its stand-in pictures, so that its top edge alone reads as a notebook
// (the half-open place shows only that): the pages' edges along its top margin, the
// cover's label tab standing up from its top edge, and the spiral binding down the spine, its
// top ring looped over the top edge. All are flat pictures in ink outlines, none takes clicks.
constexpr float kPageEdgeInset = 24.0f;
constexpr float kPageEdgeStep = 4.0f;
constexpr int kPageEdges = 3;
constexpr float kTabWidth = 200.0f;
constexpr float kTabHeight = 8.0f;
constexpr float kTabFromSpine = 380.0f;  // the tab's centre, on the cover, from the spine
constexpr float kRingWidth = 40.0f;
constexpr float kRingHeight = 8.0f;
constexpr float kRingStep = 48.0f;
constexpr float kRingOverTop = 6.0f;  // the top ring's top above the book's top edge
constexpr float kLookRim = 2.0f;
const engine::Color kLookInk(0.16f, 0.15f, 0.18f, 1);
const engine::Color kTabPaper(0.99f, 0.97f, 0.9f, 1);

// A flat picture of `size` centred at `centre` under `parent`, in an ink rim when `rim` is above 0.
void AddLookPart(engine::Transform& parent, const char* name, engine::Vector2 centre, engine::Vector2 size,
                 const engine::Color& fill, float rim) {
    auto add = [&](const char* n, engine::Vector2 s, const engine::Color& c) {
        auto& part = engine::GameObject::CreateWith<engine::RectTransform>(n, &parent);
        auto& rect = static_cast<engine::RectTransform&>(part.transform());
        rect.SetSizeDelta(s);
        rect.SetAnchoredPosition(centre);
        auto& image = part.AddComponent<engine::Image>();
        image.SetColor(c);
        image.SetRaycastTarget(false);
    };
    if (rim > 0.0f) add((std::string(name) + "Rim").c_str(), {size.x + 2 * rim, size.y + 2 * rim}, kLookInk);
    add(name, size, fill);
}

void BuildNotebookLook(engine::Transform& book, engine::Transform& cover) {
    const float top = kBookHeight / 2;
    // The pages' edges: a stack of sheets along the pages' top margin, under the cover (drawn
    // before it), so that they show on the page the cover leaves free, shut or turned.
    auto& edges = engine::GameObject::CreateWith<engine::RectTransform>("PageEdges", &book);
    edges.transform().SetSiblingIndex(0);
    for (int i = 0; i < kPageEdges; ++i) {
        const float y = top - kPageEdgeStep * (static_cast<float>(i) + 1);
        const float inset = kPageEdgeInset + kPageEdgeStep * static_cast<float>(i);
        AddLookPart(edges.transform(), "Sheet", {0, y}, {kBookWidth - 2 * inset, 1.5f}, kLookInk, 0.0f);
    }
    // The cover's label tab, on the cover's top edge (turned with it): a paper slip with two lines
    // of writing, standing above the book where it shows at every place of the notebook.
    auto& tab = engine::GameObject::CreateWith<engine::RectTransform>("CoverLabel", &cover);
    auto& tabRect = static_cast<engine::RectTransform&>(tab.transform());
    tabRect.SetAnchorMin({0, 0.5f});
    tabRect.SetAnchorMax({0, 0.5f});
    tabRect.SetSizeDelta({0, 0});
    tabRect.SetAnchoredPosition({kTabFromSpine, top + kTabHeight / 2 - kLookRim});
    AddLookPart(tab.transform(), "Slip", {0, 0}, {kTabWidth, kTabHeight}, kTabPaper, kLookRim);
    AddLookPart(tab.transform(), "Writing", {-20, 2}, {kTabWidth - 80, 1.5f}, kLookInk, 0.0f);
    AddLookPart(tab.transform(), "Writing", {-40, -2}, {kTabWidth - 120, 1.5f}, kLookInk, 0.0f);
    // The spiral binding: wire rings across the spine, over the pages and the cover, the top one
    // looped over the book's top edge.
    auto& binding = engine::GameObject::CreateWith<engine::RectTransform>("Binding", &book);
    binding.transform().SetSiblingIndex(cover.GetSiblingIndex() + 1);
    for (float y = top + kRingOverTop - kRingHeight / 2; y > -top + kRingStep / 2; y -= kRingStep)
        AddLookPart(binding.transform(), "Ring", {0, y}, {kRingWidth, kRingHeight}, engine::Color(0.62f, 0.63f, 0.66f, 1), kLookRim);
}

void BuildTopStickerBar(engine::GameObject& root) {
    // The top sticker bar's root is the screen's top-right corner; the controller lays the bar
    // out from it leftwards: the last sticker's centre 100 units left of the right edge and 100
    // below the top one, each earlier one 120 further left. It is the root's first child, drawn
    // before the notebook: over the level while the notebook is away, under the open notebook,
    // which covers the screen (the right-hand page's options lie where the bar is).
    auto& topStickers = engine::GameObject::CreateWith<engine::RectTransform>("TopStickers", &root.transform());
    topStickers.transform().SetSiblingIndex(0);
    auto& topStickersRect = static_cast<engine::RectTransform&>(topStickers.transform());
    topStickersRect.SetAnchorMin({1, 1});
    topStickersRect.SetAnchorMax({1, 1});
    topStickersRect.SetSizeDelta({0, 0});
    topStickersRect.SetAnchoredPosition({0, 0});
    auto& top = root.AddComponent<AS::GeneralTopStickersController>();
    top.lastStickerToCornerX = Scenes::Templates::kTopStickerLastToCornerX;
    top.stickerOffsetX = Scenes::Templates::kTopStickerStepX;
    top.topStickerRoot = &topStickers.transform();
    top.topStickerPrefab = engine::Prefab::Find(Address(kTopStickerUnit));
}

engine::UIText& BuildLessonStrip(engine::Transform& book) {
    // The lesson strip along the book's bottom edge, over both pages (the book's last child, drawn
    // over all of it): a running lesson's line, readable while the book is open. Hidden until a
    // lesson gives it a line.
    auto& strip = engine::GameObject::CreateWith<engine::RectTransform>("LessonLine", &book);
    auto& stripRect = static_cast<engine::RectTransform&>(strip.transform());
    stripRect.SetSizeDelta({kBookWidth - 2 * kLessonStripInset, kLessonStripHeight});
    stripRect.SetAnchoredPosition({0, -kBookHeight / 2 + kLessonStripInset + kLessonStripHeight / 2});
    auto& stripImage = strip.AddComponent<engine::Image>();
    stripImage.SetColor(kLessonStripPaper);
    stripImage.SetRaycastTarget(false);
    auto& lineObject = engine::GameObject::CreateWith<engine::RectTransform>("Line", &strip.transform());
    static_cast<engine::RectTransform&>(lineObject.transform()).SetSizeDelta({kBookWidth - 2 * kLessonStripInset - 40, kLessonStripHeight});
    auto& line = lineObject.AddComponent<engine::UIText>();
    line.SetRaycastTarget(false);
    line.SetFontSize(30);
    line.SetColor(kOptionInk);
    line.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    strip.SetActive(false);
    return line;
}

void BuildDefaultNotebook(engine::GameObject& root) {
    // The notebook's root covers the rectangle it is placed under (the UI canvas's pause-menu
    // root, the whole canvas): the notebook's places are taken from the canvas's centre, the top
    // sticker bar hangs from its top-right corner.
    auto& rootRect = static_cast<engine::RectTransform&>(root.transform());
    rootRect.SetAnchorMin({0, 0});
    rootRect.SetAnchorMax({1, 1});
    rootRect.SetSizeDelta({0, 0});
    auto& locatorObject = engine::GameObject::CreateWith<engine::RectTransform>("MenuLocator", &root.transform());
    auto* locator = locatorObject.GetComponent<engine::RectTransform>();
    locator->SetSizeDelta({kBookWidth, kBookHeight});
    // The notebook's body: its open pages behind everything on them, and the left cover.
    auto& body = locatorObject.AddComponent<engine::Image>();
    body.SetSprite(engine::Sprite::CreatePlaceholder("pausemenu_notebook_pages", {kBookWidth, kBookHeight}));
    body.SetRaycastTarget(false);
    // The cover is hinged at the spine, the book's vertical middle: its pivot is its edge there.
    // Shut (no turn) it lies over the right-hand page; turned half a turn about the spine it lies
    // open on the left, under the page's stickers.
    auto& cover = engine::GameObject::CreateWith<engine::RectTransform>("NoteBookLeft", &locatorObject.transform());
    auto* coverRect = cover.GetComponent<engine::RectTransform>();
    coverRect->SetSizeDelta({kBookWidth / 2, kBookHeight});
    coverRect->SetPivot({0, 0.5f});
    coverRect->SetAnchoredPosition({0, 0});
    auto& coverImage = cover.AddComponent<engine::Image>();
    coverImage.SetSprite(engine::Sprite::CreatePlaceholder("pausemenu_notebook_cover", {kBookWidth / 2, kBookHeight}));
    coverImage.SetRaycastTarget(false);
    BuildNotebookLook(locatorObject.transform(), cover.transform());

    auto& stickers = engine::GameObject::CreateWith<engine::RectTransform>("Stickers", &locatorObject.transform());
    auto& menuStickers = root.AddComponent<AS::GeneralMenuStickerController>();
    menuStickers.stickersRoot = &stickers.transform();
    menuStickers.stickerUnitPrefab = engine::Prefab::Find(Address(kMenuStickerUnit));
    menuStickers.firstLinePoint = engine::Vector3(kFirstLineX, kFirstLineY, menuStickers.firstLinePoint.z);
    // A change of language re-lays the page's list for the new descriptions' line counts.
    root.AddComponent<AS::MenuStickerTextChangeListener>().menuStickerController = &menuStickers;
    BuildTopStickerBar(root);

    auto& menu = root.AddComponent<DefaultStickersPauseMenuController>();
    menu.appManager = &root.AddComponent<PauseMenuAppManager>();
    menu.menuLocator = locator;
    menu.noteBookLeft = &cover.transform();
    menu.menuRightOptionsController = &BuildRightOptions(root, locatorObject.transform());
    menu.lessonLineText = &BuildLessonStrip(locatorObject.transform());
    menu.hidePosition = engine::Vector3(0, -1300, 0);
    // Half-open, only the notebook's top margin (8 units) reaches above the bottom edge of the
    // 720-unit canvas, level along it, and the cover's label tab and the binding's top ring 8
    // more: all of it stays in the strip under a level frame's bottom line (about 20 units up),
    // and the first sticker slot (its rim from 10 below the book's top), the sticker lines and
    // the right-side options (from 55 below it) stay out of the screen. A tilt there would lift one
    // end of the book over the frame's line (3 degrees lift the corner of a 1240-unit book 32).
    menu.showHalfPosition = engine::Vector3(0, -360 + kHalfOpenMargin - kBookHeight / 2, 0);
    menu.showPosition = engine::Vector3(0, 0, 0);
    menu.hideRotation = engine::Vector3(0, 0, 8);
    menu.showHalfRotation = engine::Vector3(0, 0, 0);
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
    engine::Prefab::Register(Address("DefaultStickersPauseMenu.prefab"), &BuildDefaultNotebook, engine::Prefab::Root::Rect);
    return true;
}();

}  // namespace
