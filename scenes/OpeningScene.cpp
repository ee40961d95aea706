// "_OpeningScene": what shows while the game starts (loaded beside "_Launch", unloaded when the
// start menu comes): the game's opening card, its name in light ink on a dark ground over the
// whole screen. The card fades in, holds and fades out to black again before the start-up hands
// over: the hand-over unloads this scene 3 s of game time after its own start at the earliest,
// which comes after the loads that follow this scene's, so a card gone by 2.8 s never meets the
// start menu.
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasHelpers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIText.h"

namespace {

// Seconds of game time from the card's start.
constexpr float kFadeIn = 0.5f;
constexpr float kHold = 1.8f;
constexpr float kFadeOut = 0.5f;

const engine::Color kGround(0.09f, 0.08f, 0.08f, 1);
const engine::Color kInk(0.96f, 0.92f, 0.84f, 1);
const engine::Color kSubInk(0.72f, 0.66f, 0.58f, 1);

engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

// A rectangle stretched over its parent.
engine::GameObject& Filling(const char* name, engine::Transform& parent) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    Rect(go).SetAnchorMin({0, 0});
    Rect(go).SetAnchorMax({1, 1});
    Rect(go).SetSizeDelta({0, 0});
    return go;
}

engine::UIText& Line(engine::Transform& parent, const char* name, const char* words, float points, const engine::Color& colour, float y) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    Rect(go).SetSizeDelta({1000, points * 1.6f});
    Rect(go).SetAnchoredPosition({0, y});
    auto& text = go.AddComponent<engine::UIText>();
    text.SetRaycastTarget(false);
    text.SetFontSize(points);
    text.SetColor(colour);
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    text.SetText(words);
    return text;
}

// Plays the card once, from its start.
class OpeningCard : public engine::Component {
public:
    ENGINE_TYPE_NAME(OpeningCard)
    engine::Ref<engine::CanvasGroup> card;

    void Start() override {
        engine::CanvasGroup* group = card.get();
        if (!group) return;
        group->alpha = 0.0f;
        engine::tween::NewSequence()
            .Append(engine::tween::Fade(*group, 1.0f, kFadeIn).SetEase(engine::Ease::OutCubic))
            .AppendInterval(kHold)
            .Append(engine::tween::Fade(*group, 0.0f, kFadeOut).SetEase(engine::Ease::InCubic));
    }
};

}  // namespace

ENGINE_SCENE("_OpeningScene") {
    auto& root = engine::GameObject::CreateWith<engine::RectTransform>("Opening");
    engine::MakeOverlayCanvas(root, 0);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    scaler.matchWidthOrHeight = 1.0f;

    auto& cardObject = Filling("Card", root.transform());
    auto& group = cardObject.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& ground = Filling("Ground", cardObject.transform()).AddComponent<engine::Image>();
    ground.SetColor(kGround);
    ground.SetRaycastTarget(false);
    Line(cardObject.transform(), "Name", "片刻人生", 96, kInk, 36);
    Line(cardObject.transform(), "LatinName", "MOMENTS", 40, kSubInk, -60);

    root.AddComponent<OpeningCard>().card = &group;
}
