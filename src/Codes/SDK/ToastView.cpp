/*
 * Builds the toast bar once in Awake and reuses it for each message. Awake leaves the bar
 * inactive; Show fills, sizes and activates it, then starts a delayed fade whose completion
 * deactivates it again. group_ and label_ are set only when the build finishes, and Show does
 * nothing without them.
 */
#include "Codes/SDK/ToastView.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasHelpers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Codes::SDK {

void ToastView::Awake() {
    current_ = this;
    auto* root = dynamic_cast<engine::RectTransform*>(&transform());
    // Without a RectTransform no bar is built, yet the view stays current, so Show returns early
    // and the toast is only logged.
    if (!root) return;
    engine::MakeOverlayCanvas(gameObject(), kSortingOrder);
    auto& scaler = gameObject().AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    // Laid out on a canvas never smaller than 1280 x 720 (as the menus' canvas): the bar stays
    // whole on a narrow screen (600 x 900) too.
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;

    auto& bar = engine::GameObject::CreateWith<engine::RectTransform>("ToastBar", root);
    auto& rect = static_cast<engine::RectTransform&>(bar.transform());
    rect.SetAnchorMin({0.5f, 0});
    rect.SetAnchorMax({0.5f, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({520, 64});
    // The pivot is the bar's centre, so with a height of 64 it spans 78 to 142 units above the
    // bottom edge.
    rect.SetAnchoredPosition({0, 110});
    auto& group = bar.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    // Touches pass through the bar to whatever lies beneath it.
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& back = bar.AddComponent<engine::Image>();
    back.SetColor(engine::Color(0.12f, 0.12f, 0.14f, 0.88f));
    back.SetRaycastTarget(false);
    auto& textObject = engine::GameObject::CreateWith<engine::RectTransform>("Text", &bar.transform());
    auto& textRect = static_cast<engine::RectTransform&>(textObject.transform());
    textRect.SetAnchorMin({0, 0});
    textRect.SetAnchorMax({1, 1});
    // The label stretches with the bar, less 16 units on either side.
    textRect.SetSizeDelta({-32, 0});
    textRect.SetAnchoredPosition({0, 0});
    auto& label = textObject.AddComponent<engine::UIText>();
    label.SetRaycastTarget(false);
    label.SetFontSize(28);
    label.SetColor(engine::Color::white());
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    group_ = &group;
    label_ = &label;
    bar.SetActive(false);
}

void ToastView::OnDestroy() {
    if (current_.get() == this) current_ = nullptr;
}

bool ToastView::isShowing() const {
    const engine::CanvasGroup* group = group_.get();
    // True through the delay and the fade, until alpha reaches 0 or the bar is deactivated.
    return group && group->gameObject().activeInHierarchy() && group->alpha > 0.0f;
}

void ToastView::Show(std::string_view message) {
    engine::CanvasGroup* group = group_.get();
    engine::UIText* label = label_.get();
    if (!group || !label) return;
    text_ = std::string(message);
    label->SetText(text_);
    // The bar fits the text, between a phone toast's least width and the screen's.
    const float width = std::clamp(label->preferredWidth() + 64.0f, 240.0f, 1100.0f);
    if (auto* bar = dynamic_cast<engine::RectTransform*>(&group->transform())) bar->SetSizeDelta({width, 64});
    group->gameObject().SetActive(true);
    // The previous fade must go before alpha is restored; left running, it would dim the new
    // message and hide the bar too early.
    engine::tween::Kill(*group);
    group->alpha = 1.0f;
    // The callback holds a Ref and checks it, since the bar may be destroyed before the tween ends
    // 2.3 seconds later.
    engine::Ref<engine::GameObject> bar(&group->gameObject());
    engine::tween::Fade(*group, 0.0f, kFadeSeconds).SetDelay(kShowSeconds).SetUnscaled().OnComplete([bar] {
        if (auto* go = bar.get()) go->SetActive(false);
    });
}

}  // namespace Codes::SDK
