// The fidget-toy templates under "Assets/_BuildSource/Modules/FidgetToy/ToyPrefabs/" and the toy
// panel of the persistent UI. No toy art exists: every part is a stand-in picture named after
// what it shows. The toys stand in the middle of the panel, under the bulb:
// - "FidgetToyButton.prefab": a base with a cap; a press shakes the base and pushes the cap
//   down into it and up again (its travel in canvas units: from 37 above the base's middle
//   down to 20 below it);
// - "ButtonToy.prefab": a square clicker (it counts without moving);
// - "BubbleToy.prefab": a bubble to hold (it counts without moving).
#include "scenes/Templates/FidgetToys.h"

#include <string>

#include "Codes/Modules/Fidget/Core/FidgetSystem.h"
#include "Codes/Modules/Fidget/Core/LightingBulbController.h"
#include "Codes/Modules/Fidget/FidgetUnit/AbstractFidgetToyUnitController.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Scenes::Templates {

namespace {

namespace Fidget = Codes::Modules::Fidget;

std::string ToyAddress(const char* name) { return std::string(Fidget::Core::FidgetToyDataItem::PrefabPath) + name; }

engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

// A child rectangle of `parent` with a stand-in picture named `picture`.
engine::GameObject& Picture(const std::string& name, engine::Transform& parent, const engine::Vector2& size,
                            const engine::Vector2& position = {0, 0}, const char* picture = nullptr) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    Rect(go).SetSizeDelta(size);
    Rect(go).SetAnchoredPosition(position);
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::CreatePlaceholder(picture ? picture : name, {size.x, size.y}));
    image.SetRaycastTarget(false);
    return go;
}

// The toy's place: a rectangle in the panel's lower middle, under the bulb (the template's root
// stands at the panel's middle).
engine::Transform& ToyRoot(engine::GameObject& root) {
    auto& place = engine::GameObject::CreateWith<engine::RectTransform>("Toy", &root.transform());
    Rect(place).SetSizeDelta({200, 200});
    place.transform().SetLocalPosition({0, -50, 0});
    return place.transform();
}

void BuildFidgetToyButton(engine::GameObject& root) {
    engine::Transform& place = ToyRoot(root);
    auto& unit = root.AddComponent<Fidget::FidgetUnit::FidgetToyButton>();
    unit.toyKey = "FidgetButton";
    // The root (shaken) holds the cap behind the base: pressed, the cap sinks into the base.
    auto& buttonRoot = engine::GameObject::CreateWith<engine::RectTransform>("ButtonRoot", &place);
    Rect(buttonRoot).SetSizeDelta({170, 170});
    Rect(buttonRoot).SetAnchoredPosition({0, -20});
    unit.buttonRoot = &Rect(buttonRoot);
    unit.buttonUpY = 37.0f;
    unit.buttonDownY = -20.0f;
    auto& top = Picture("ButtonTop", buttonRoot.transform(), {120, 60}, {0, unit.buttonUpY}, "FidgetButtonTop");
    Picture("ButtonBase", buttonRoot.transform(), {170, 90}, {0, -20}, "FidgetButtonBase");
    unit.buttonTop = &top.transform();
}

void BuildButtonToy(engine::GameObject& root) {
    engine::Transform& place = ToyRoot(root);
    root.AddComponent<Fidget::FidgetUnit::ButtonToyToyUnit>().toyKey = "ButtonToy";
    Picture("Clicker", place, {130, 130}, {0, 0}, "ButtonToyClicker");
}

void BuildBubbleToy(engine::GameObject& root) {
    engine::Transform& place = ToyRoot(root);
    root.AddComponent<Fidget::FidgetUnit::BubbleToyToyUnit>().toyKey = "BubbleToy";
    Picture("Bubble", place, {140, 140}, {0, 0}, "BubbleToyBubble");
}

const bool kRegistered = [] {
    engine::Prefab::Register(ToyAddress("FidgetToyButton.prefab"), &BuildFidgetToyButton);
    engine::Prefab::Register(ToyAddress("ButtonToy.prefab"), &BuildButtonToy);
    engine::Prefab::Register(ToyAddress("BubbleToy.prefab"), &BuildBubbleToy);
    return true;
}();

}  // namespace

Fidget::Core::FidgetSystem& AddFidgetSystem(engine::GameObject& uiSystem, engine::Transform& canvas) {
    // The panel (300 x 360) hangs from the screen's bottom-right corner: shown 24 units inside
    // it, hidden below the bottom edge. Its pivot is its middle, where the toys stand.
    auto& panel = Picture("FidgetToyPanel", canvas, {300, 360}, {0, 0}, "FidgetToyPanel");
    panel.transform().SetSiblingIndex(0);
    auto& panelRect = Rect(panel);
    panelRect.SetAnchorMin({1, 0});
    panelRect.SetAnchorMax({1, 0});

    auto& bulb = Picture("LightingBulb", panel.transform(), {90, 110}, {0, 110}, "LightingBulb");
    auto& bulbController = bulb.AddComponent<Fidget::Core::LightingBulbController>();
    auto& fill = engine::GameObject::CreateWith<engine::RectTransform>("FillText", &bulb.transform());
    Rect(fill).SetSizeDelta({90, 40});
    auto& fillText = fill.AddComponent<engine::UIText>();
    fillText.SetFontSize(24);
    fillText.SetColor(engine::Color(0.15f, 0.12f, 0.05f, 1));
    fillText.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    fillText.SetRaycastTarget(false);
    bulbController.fillText = &fillText;
    bulbController.SetProgress(0.0f);

    auto& systemObject = engine::GameObject::Create("FidgetSystem", &uiSystem.transform());
    auto& input = systemObject.AddComponent<Codes::Modules::InputSystem::UIInput>();
    auto& system = systemObject.AddComponent<Fidget::Core::FidgetSystem>();
    for (const char* toy : {"FidgetButton", "ButtonToy", "BubbleToy"})
        if (auto item = Fidget::Core::FidgetToyDataItem::LoadToy(toy)) system.toyInfos.push_back(std::move(item));
    system.toyPanelRoot = &panelRect;
    system.inputController = &input;
    system.lightingBulbController = &bulbController;
    system.toyPanelShowPosition = engine::Vector3(-24 - 150, 24 + 180, 0);
    system.toyPanelHidePosition = engine::Vector3(-24 - 150, -190, 0);
    panelRect.SetAnchoredPosition3D(system.toyPanelHidePosition);
    return system;
}

}  // namespace Scenes::Templates
