// The settings panel's template, "ConfigSettingAndroid.prefab" under the pause menus' folder (the
// one the game loads on every platform). A full-screen panel with a canvas group, its own UI
// input and six rows in the order of their indices: music and sound sliders, the language, full
// screen and resolution cyclers (each with a left and a right arrow button), and Return (a button
// the size of its row). Every row has a trigger collider and a selection circle (an image whose
// material fills radially by "_Fill"). Laid out to be read on the 1280 x 720 canvas: an opaque
// dimmer over what lies behind, a cream card with the page's title at its top, dark labels on the left, each value centred between
// its two arrow buttons ("<" and ">"), the sliders on a track, and the selection circle a marked
// dot before the selected row's label; selected, Return is lit across its row and shows the back
// key's cap.
#include <functional>

#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsController.h"
#include "scenes/Templates/BackKeyCap.h"
#include "engine/localization/Localize.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIText.h"

namespace {

namespace UI = Codes::Modules::UISystem;

constexpr float kRowWidth = 900.0f;
constexpr float kRowHeight = 86.0f;
// The first row's centre, below the page's title.
constexpr float kFirstRowY = 200.0f;
// The arrows of an option row and the slider's span, from the row's centre.
constexpr float kArrowLeftX = 40.0f;
constexpr float kArrowRightX = 400.0f;
const engine::Color kInk(0.2f, 0.16f, 0.13f, 1);
const engine::Color kArrowFace(0.84f, 0.78f, 0.68f, 1);
const engine::Color kAccent(0.86f, 0.45f, 0.2f, 1);

engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

engine::GameObject& Child(const char* name, engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    Rect(go).SetSizeDelta(size);
    Rect(go).SetAnchoredPosition(position);
    return go;
}

engine::UIText& Label(const char* name, engine::Transform& parent, const engine::Vector2& position, const char* text,
                      engine::HorizontalAlignment align = engine::HorizontalAlignment::Left, float width = 360) {
    auto& go = Child(name, parent, position, {width, 80});
    auto& label = go.AddComponent<engine::UIText>();
    label.SetRaycastTarget(false);
    label.SetFontSize(34);
    label.SetColor(kInk);
    label.SetAlignment(align, engine::VerticalAlignment::Middle);
    label.SetText(text);
    return label;
}

// A row object under `rows` with its collider, its selection circle, its title and the row
// component.
template <class Row>
Row& MakeRow(const char* name, engine::Transform& rows, int index, const char* title) {
    auto& go = Child(name, rows, {0, kFirstRowY - kRowHeight * static_cast<float>(index)}, {kRowWidth, kRowHeight});
    go.AddComponent<engine::BoxCollider2D>().SetSize({kRowWidth, kRowHeight});
    auto& circle = Child("SelectedCircle", go.transform(), {-kRowWidth / 2 + 40, 0}, {28, 28});
    auto& image = circle.AddComponent<engine::Image>();
    image.SetColor(kAccent);
    image.SetRaycastTarget(false);
    auto material = std::make_shared<engine::Material>();
    material->name = "SelectCircleFill";
    material->SetFloat("_Fill", 1.0f);
    image.SetMaterial(material);
    circle.SetActive(false);
    // The row's title is a term, through the engine's own localiser (the row's choice is the one
    // localised element the panel looks for).
    Label("Title", go.transform(), {-kRowWidth / 2 + 80 + 180, 0}, "").gameObject().AddComponent<engine::Localize>().SetTerm(title);
    auto& row = go.AddComponent<Row>();
    row.selectedCircle = &circle.transform();
    return row;
}

// A plain button: its click runs `onClick` while `owner` lives.
engine::Button& ClickArea(engine::GameObject& go, engine::Object& owner, std::function<void()> onClick) {
    auto& button = go.AddComponent<engine::Button>();
    button.transition = engine::Selectable::Transition::None;
    button.navigation.mode = engine::Navigation::Mode::None;  // the panel's own input moves the selection
    button.onClick.AddPersistentListener(owner, std::move(onClick));
    return button;
}

// The on-screen arrows of an option row, either side of its choice: a click selects the row and
// steps its choice.
void AddArrows(UI::ConfigSettingsOptionClickItem& row) {
    auto& left = Child("LeftArrow", row.transform(), {kArrowLeftX, 0}, {56, 56});
    left.AddComponent<engine::Image>().SetColor(kArrowFace);
    ClickArea(left, row, [&row] { row.OnLeftButtonClick(); });
    Label("Glyph", left.transform(), {0, 0}, "<", engine::HorizontalAlignment::Center, 56);
    auto& right = Child("RightArrow", row.transform(), {kArrowRightX, 0}, {56, 56});
    right.AddComponent<engine::Image>().SetColor(kArrowFace);
    ClickArea(right, row, [&row] { row.OnRightButtonClick(); });
    Label("Glyph", right.transform(), {0, 0}, ">", engine::HorizontalAlignment::Center, 56);
}

// The value of an option row, centred between its arrows.
engine::UIText& Choice(UI::ConfigSettingsOptionClickItem& row) {
    return Label("Choice", row.transform(), {(kArrowLeftX + kArrowRightX) / 2, 0}, "", engine::HorizontalAlignment::Center,
                 kArrowRightX - kArrowLeftX - 70);
}

void AddSlider(UI::ConfigSettingsSliderItem& row) {
    auto& go = Child("Slider", row.transform(), {(kArrowLeftX + kArrowRightX) / 2, 0}, {kArrowRightX - kArrowLeftX + 56, 24});
    // The track, and the fill the slider stretches over it by its anchors.
    go.AddComponent<engine::Image>().SetColor(engine::Color(0.8f, 0.76f, 0.7f, 1));
    auto& fill = Child("Fill", go.transform(), {0, 0}, {0, 0});
    Rect(fill).SetAnchorMin({0, 0});
    Rect(fill).SetAnchorMax({1, 1});
    fill.AddComponent<engine::Image>().SetColor(kAccent);
    auto& slider = go.AddComponent<engine::Slider>();
    slider.navigation.mode = engine::Navigation::Mode::None;  // the panel's own input moves it
    slider.fillRect = &Rect(fill);
    row.slider = &slider;
    row.valueChangeInterval = 0.2f;
}

void BuildConfigSettings(engine::GameObject& root) {
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& input = root.AddComponent<Codes::Modules::InputSystem::UIInput>();
    // An opaque dimmer wide enough for any window shape, then the card.
    auto& dimmer = Child("Dimmer", root.transform(), {0, 0}, {4000, 2000});
    dimmer.AddComponent<engine::Image>().SetColor(engine::Color(0.16f, 0.14f, 0.13f, 1));
    auto& backdrop = Child("Backdrop", root.transform(), {0, 0}, {1040, 690});
    backdrop.AddComponent<engine::Image>().SetColor(engine::Color(0.97f, 0.94f, 0.87f, 1));
    // The page's title, centred at the card's top, as the other pages show theirs.
    auto& title = Label("Title", root.transform(), {0, 285}, "", engine::HorizontalAlignment::Center, kRowWidth);
    title.SetFontSize(46);
    title.gameObject().AddComponent<engine::Localize>().SetTerm("Label/ConfigMenu_Title");
    auto& rows = Child("Rows", root.transform(), {0, 0}, {kRowWidth, 620});

    auto& music = MakeRow<UI::ConfigSettingsSliderItem>("Music", rows.transform(), 0, "Label/ConfigMenu_Music");
    AddSlider(music);
    auto& sound = MakeRow<UI::ConfigSettingsSliderItem>("Sound", rows.transform(), 1, "Label/ConfigMenu_Sound");
    AddSlider(sound);
    // The language and full-screen choices are terms (the language by its own name, yes or no).
    auto& language = MakeRow<UI::ConfigSettingsOptionClickItem>("Language", rows.transform(), 2, "Label/ConfigMenu_Language");
    Choice(language).gameObject().AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    AddArrows(language);
    auto& fullscreen = MakeRow<UI::ConfigSettingsOptionClickItem>("Fullscreen", rows.transform(), 3, "Label/ConfigMenu_Fullscreen");
    Choice(fullscreen).gameObject().AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    AddArrows(fullscreen);
    auto& resolution = MakeRow<UI::ConfigSettingsOptionClickItem>("Resolution", rows.transform(), 4, "Label/ConfigMenu_Resolution");
    // The first text below the row shows the chosen size.
    Choice(resolution).transform().SetSiblingIndex(0);
    AddArrows(resolution);
    auto& back = MakeRow<UI::ConfigSettingsClickableItem>("Return", rows.transform(), 5, "Label/ConfigMenu_Return");
    // The whole row is the Return button.
    back.gameObject().AddComponent<engine::Image>().SetColor(engine::Color(1, 1, 1, 0));
    ClickArea(back.gameObject(), back, [&back] { back.OnButtonClick(); });
    // Selected (the back key's first press selects it), Return is lit across its row and shows the
    // back key's cap at its right end: both hang under its selection circle (the lit row covers the
    // circle's dot, one mark), drawn before its title.
    {
        engine::Transform& circle = *back.selectedCircle;
        const float fromCircle = kRowWidth / 2 - 40;  // the row's centre, seen from the circle
        auto& lit = Child("ReturnHighlight", circle, {fromCircle, 0}, {kRowWidth, kRowHeight - 12});
        auto& litImage = lit.AddComponent<engine::Image>();
        litImage.SetColor(engine::Color(0.99f, 0.86f, 0.62f, 1));
        litImage.SetRaycastTarget(false);
        Scenes::Templates::AddBackKeyCap(circle, {fromCircle + kRowWidth / 2 - 70, 0}, {92, 56}, kInk);
    }

    auto& controller = root.AddComponent<UI::ConfigSettingsController>();
    controller.canvasGroup = &group;
    controller.inputController = &input;
    for (UI::ConfigSettingsClickableItem* row : std::initializer_list<UI::ConfigSettingsClickableItem*>{
             &music, &sound, &language, &fullscreen, &resolution, &back})
        controller.clickableItemTransforms.emplace_back(&row->transform());
}

const bool kRegistered = [] {
    engine::Prefab::Register(UI::ConfigSettingsLoad::ConfigSettingAndroidAddress, &BuildConfigSettings);
    return true;
}();

}  // namespace
