#pragma once
// The back key's cap on a menu's Return item: a key picture (dark rim, light cap, the key's name
// by BackKeyCap) of `size` canvas units at `position` under `parent`. Built under the item's
// selection mark, it shows exactly while Return is selected.
#include "Codes/Modules/UISystem/Navigation/BackKeyCap.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIText.h"

namespace Scenes::Templates {

inline engine::GameObject& AddBackKeyCap(engine::Transform& parent, const engine::Vector2& position, const engine::Vector2& size,
                                         const engine::Color& ink) {
    auto child = [](const char* name, engine::Transform& under, const engine::Vector2& at, const engine::Vector2& extent) -> engine::GameObject& {
        auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &under);
        auto& rect = static_cast<engine::RectTransform&>(go.transform());
        rect.SetSizeDelta(extent);
        rect.SetAnchoredPosition(at);
        return go;
    };
    auto& cap = child("BackKeyCap", parent, position, size);
    auto& rim = cap.AddComponent<engine::Image>();
    rim.SetColor(ink);
    rim.SetRaycastTarget(false);
    auto& face = child("Face", cap.transform(), {0, 2}, {size.x - 6, size.y - 8});
    auto& faceImage = face.AddComponent<engine::Image>();
    faceImage.SetColor(engine::Color(0.99f, 0.99f, 0.98f, 1));
    faceImage.SetRaycastTarget(false);
    auto& label = child("KeyName", face.transform(), {0, 0}, {size.x - 6, size.y - 8});
    auto& text = label.AddComponent<engine::UIText>();
    text.SetRaycastTarget(false);
    text.SetFontSize(size.y * 0.5f);
    text.SetColor(ink);
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    text.SetText(Codes::Modules::UISystem::BackKeyCap::kKeyboardText);
    label.AddComponent<Codes::Modules::UISystem::BackKeyCap>();
    return cap;
}

}  // namespace Scenes::Templates
