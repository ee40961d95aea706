// The settings panel's template, "ConfigSettingAndroid.prefab" under the pause menus' folder (the
// one the game loads on every platform). A full-screen panel with a canvas group, its own UI
// input and six rows in the order of their indices: music and sound sliders, the language, full
// screen and resolution cyclers (each with a left and a right arrow button), and Return (a button
// the size of its row). Every row has a trigger collider and a selection circle (an image whose
// material fills radially by "_Fill").
#include <functional>

#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsController.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIText.h"

namespace {

namespace UI = Codes::Modules::UISystem;

constexpr float kRowWidth = 900.0f;
constexpr float kRowHeight = 110.0f;

engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

engine::GameObject& Child(const char* name, engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    Rect(go).SetSizeDelta(size);
    Rect(go).SetAnchoredPosition(position);
    return go;
}

engine::UIText& Label(const char* name, engine::Transform& parent, const engine::Vector2& position, const char* text) {
    auto& go = Child(name, parent, position, {360, 80});
    auto& label = go.AddComponent<engine::UIText>();
    label.SetText(text);
    return label;
}

// A row object under `rows` with its collider, its selection circle, its title and the row
// component.
template <class Row>
Row& MakeRow(const char* name, engine::Transform& rows, int index, const char* title) {
    auto& go = Child(name, rows, {0, 275.0f - kRowHeight * static_cast<float>(index)}, {kRowWidth, kRowHeight});
    go.AddComponent<engine::BoxCollider2D>().SetSize({kRowWidth, kRowHeight});
    auto& circle = Child("SelectedCircle", go.transform(), {-kRowWidth / 2 + 50, 0}, {80, 80});
    auto& image = circle.AddComponent<engine::Image>();
    auto material = std::make_shared<engine::Material>();
    material->name = "SelectCircleFill";
    material->SetFloat("_Fill", 1.0f);
    image.SetMaterial(material);
    circle.SetActive(false);
    Label("Title", go.transform(), {-200, 0}, title);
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
    auto& left = Child("LeftArrow", row.transform(), {40, 0}, {50, 50});
    left.AddComponent<engine::Image>().SetColor(engine::Color(0.35f, 0.35f, 0.35f, 1));
    ClickArea(left, row, [&row] { row.OnLeftButtonClick(); });
    auto& right = Child("RightArrow", row.transform(), {360, 0}, {50, 50});
    right.AddComponent<engine::Image>().SetColor(engine::Color(0.35f, 0.35f, 0.35f, 1));
    ClickArea(right, row, [&row] { row.OnRightButtonClick(); });
}

void AddSlider(UI::ConfigSettingsSliderItem& row) {
    auto& go = Child("Slider", row.transform(), {200, 0}, {400, 30});
    auto& fill = Child("Fill", go.transform(), {0, 0}, {400, 30});
    fill.AddComponent<engine::Image>().SetColor(engine::Color(0.35f, 0.35f, 0.35f, 1));
    auto& slider = go.AddComponent<engine::Slider>();
    slider.navigation.mode = engine::Navigation::Mode::None;  // the panel's own input moves it
    slider.fillRect = &Rect(fill);
    row.slider = &slider;
    row.valueChangeInterval = 0.2f;
}

void BuildConfigSettings(engine::GameObject& root) {
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& input = root.AddComponent<Codes::Modules::InputSystem::UIInput>();
    auto& backdrop = Child("Backdrop", root.transform(), {0, 0}, {1200, 800});
    backdrop.AddComponent<engine::Image>().SetColor(engine::Color(0.97f, 0.95f, 0.9f, 0.95f));
    auto& rows = Child("Rows", root.transform(), {0, 0}, {kRowWidth, 700});

    auto& music = MakeRow<UI::ConfigSettingsSliderItem>("Music", rows.transform(), 0, "Music");
    AddSlider(music);
    auto& sound = MakeRow<UI::ConfigSettingsSliderItem>("Sound", rows.transform(), 1, "Sound");
    AddSlider(sound);
    // The language and full-screen choices are terms (the language by its own name, yes or no).
    auto& language = MakeRow<UI::ConfigSettingsOptionClickItem>("Language", rows.transform(), 2, "Language");
    Label("Choice", language.transform(), {200, 0}, "").gameObject().AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    AddArrows(language);
    auto& fullscreen = MakeRow<UI::ConfigSettingsOptionClickItem>("Fullscreen", rows.transform(), 3, "Full screen");
    Label("Choice", fullscreen.transform(), {200, 0}, "").gameObject().AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    AddArrows(fullscreen);
    auto& resolution = MakeRow<UI::ConfigSettingsOptionClickItem>("Resolution", rows.transform(), 4, "Resolution");
    // The first text below the row shows the chosen size.
    Label("Choice", resolution.transform(), {200, 0}, "").transform().SetSiblingIndex(0);
    AddArrows(resolution);
    auto& back = MakeRow<UI::ConfigSettingsClickableItem>("Return", rows.transform(), 5, "Return");
    // The whole row is the Return button.
    back.gameObject().AddComponent<engine::Image>().SetColor(engine::Color(1, 1, 1, 0));
    ClickArea(back.gameObject(), back, [&back] { back.OnButtonClick(); });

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
