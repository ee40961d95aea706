/*
 * Applies the looks and the stacking rule of one bag to its renderers. Awake records the original
 * colours, and SetColor and FadeIn rely on them later, so a tint applied before Awake would become
 * the bag's normal look. Fades run as tweens on the renderers, and KillTweens has to come before a
 * new fade, not after it, or it stops that one too.
 */
#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"

#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L034::Container::ViewController {

namespace tween = engine::tween;

void BaggageItemController::Awake() {
    if (auto* shadow = bagShadow.get()) shadowAlpha = shadow->color().a;
    if (auto* bag = bagSpriteRenderer.get()) bagColor = bag->color();
    if (auto* tag = tagSpriteRenderer.get()) tagColor = tag->color();
}

// The other bag is the one to go on top, and the order matters: a Bottom bag takes a Middle one,
// but a Middle bag refuses a Bottom one. A value outside the enum refuses everything.
bool BaggageItemController::CanStack(const BaggageItemController& other) const {
    switch (stackType) {
        case EStackType::Bottom: return true;
        case EStackType::Middle: return other.stackType == EStackType::Middle || other.stackType == EStackType::Top;
        case EStackType::Top: return false;
    }
    return false;
}

void BaggageItemController::SetSortingOrder(int order) {
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(order);
}

void BaggageItemController::SetSortingLayer(int layerId) {
    if (auto* g = sortingGroup.get()) g->SetSortingLayerID(layerId);
}

namespace {
// The alpha product is overwritten, so the result is opaque: with a multiplier of 0.8, (1, 0.5,
// 0.25) becomes (0.8, 0.4, 0.2) at alpha 1.
engine::Color Darkened(engine::Color c, float m) {
    c = engine::Color(c.r * m, c.g * m, c.b * m, c.a * m);
    c.a = 1.0f;
    return c;
}
}  // namespace

void BaggageItemController::SetColor(bool darken) {
    auto* bag = bagSpriteRenderer.get();
    auto* tag = tagSpriteRenderer.get();
    if (darken) {
        if (bag) bag->SetColor(Darkened(bag->color(), darkenMultiplier));
        if (tag) tag->SetColor(Darkened(tag->color(), darkenMultiplier));
    } else {
        if (bag) bag->SetColor(bagColor);
        if (tag) tag->SetColor(tagColor);
    }
}

void BaggageItemController::ShowShadow() {
    if (auto* s = bagShadow.get()) s->gameObject().SetActive(true);
}

void BaggageItemController::HideShadow() {
    if (auto* s = bagShadow.get()) s->gameObject().SetActive(false);
}

// Only alpha changes; the objects stay active, so FadeIn can bring them back.
void BaggageItemController::FadeOut(float seconds) {
    if (auto* bag = bagSpriteRenderer.get()) tween::Fade(*bag, 0.0f, seconds);
    if (auto* tag = tagSpriteRenderer.get()) tween::Fade(*tag, 0.0f, seconds);
    if (auto* s = bagShadow.get()) tween::Fade(*s, 0.0f, seconds);
}

// Bag and tag go to full alpha whatever they began with, while the shadow returns to its recorded
// alpha and so keeps its transparency.
void BaggageItemController::FadeIn(float seconds) {
    if (auto* bag = bagSpriteRenderer.get()) tween::Fade(*bag, 1.0f, seconds);
    if (auto* tag = tagSpriteRenderer.get()) tween::Fade(*tag, 1.0f, seconds);
    if (auto* s = bagShadow.get()) tween::Fade(*s, shadowAlpha, seconds);
}

// A plain sum of local positions: a bag at y = 2 with its stack point at y = 1.5 gives 3.5. The
// bag's own rotation and scale are not applied. Without a stack point the result is the bag's own
// position.
engine::Vector3 BaggageItemController::GetStackPoint() const {
    engine::Vector3 p = transform().localPosition();
    if (auto* sp = stackPoint.get()) p = p + sp->localPosition();
    return p;
}

void BaggageItemController::KillTweens() {
    tween::Kill(transform());
    if (auto* bag = bagSpriteRenderer.get()) tween::Kill(*bag);
    if (auto* tag = tagSpriteRenderer.get()) tween::Kill(*tag);
    if (auto* s = bagShadow.get()) tween::Kill(*s);
}

}  // namespace Codes::Levels::L034::Container::ViewController
