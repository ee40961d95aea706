#include "Codes/Modules/SharedDataDirNotice.h"

#include "Brinvale/Constants/SortingLayerConstants.h"

#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasHelpers.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Codes::Modules {

std::string SharedDataDirNotice::Text(const std::string& dataDir) {
    return "Another instance of the game is using the data directory " + dataDir +
           "; this run shows the saved progress but saves nothing";
}

void SharedDataDirNotice::Awake() {
    auto* root = dynamic_cast<engine::RectTransform*>(&transform());
    if (!root) return;
    // Over everything, the persistent UI's menus too: their front-most sorting layer and order
    // (made after them, it draws after them).
    auto& canvas = engine::MakeOverlayCanvas(gameObject(), kSortingOrder);
    canvas.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Foremost2);
    auto& scaler = gameObject().AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    scaler.matchWidthOrHeight = 1.0f;

    // Across the top of the screen, two lines high, clear of nothing: it is meant to be seen.
    auto& bar = engine::GameObject::CreateWith<engine::RectTransform>("NoticeBar", root);
    auto& rect = static_cast<engine::RectTransform&>(bar.transform());
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 64});
    rect.SetAnchoredPosition({0, 0});
    auto& back = bar.AddComponent<engine::Image>();
    back.SetColor(engine::Color(0.45f, 0.08f, 0.08f, 0.92f));
    back.SetRaycastTarget(false);
    auto& textObject = engine::GameObject::CreateWith<engine::RectTransform>("Text", &bar.transform());
    auto& textRect = static_cast<engine::RectTransform&>(textObject.transform());
    textRect.SetAnchorMin({0, 0});
    textRect.SetAnchorMax({1, 1});
    textRect.SetSizeDelta({-48, -8});
    textRect.SetAnchoredPosition({0, 0});
    auto& label = textObject.AddComponent<engine::UIText>();
    label.SetRaycastTarget(false);
    label.SetFontSize(21);
    label.SetEnableWordWrapping(true);
    label.SetColor(engine::Color::white());
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    bar_ = &bar;
    label_ = &label;
    bar.SetActive(false);
    Follow();
}

void SharedDataDirNotice::Update() { Follow(); }

// Shows the bar while the current store saves nothing for another instance; the text is set only
// when that starts, so a steady frame does no work beyond the check.
void SharedDataDirNotice::Follow() {
    engine::GameObject* bar = bar_.get();
    engine::UIText* label = label_.get();
    if (!bar || !label) return;
    const auto& heldDir = engine::SettingsStore::Current().dataDirHeldElsewhere();
    const bool held = !heldDir.empty();
    if (held == shown_ && (!held || heldDir == shownDir_)) return;
    shown_ = held;
    shownDir_ = heldDir;
    if (held) label->SetText(Text(heldDir.string()));
    bar->SetActive(held);
}

bool SharedDataDirNotice::isShowing() const {
    const engine::GameObject* bar = bar_.get();
    return bar && bar->activeInHierarchy();
}

}  // namespace Codes::Modules
