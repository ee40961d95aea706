/*
 * Sets the pictures, texts and scales of the small page parts from values their owners pass in.
 * References are checked before use, so a part with an unassigned picture, text or circle still
 * updates the rest. BubbleIcon depends on its Start having run, since Activate and DeActivate
 * tween to scales stored there.
 */
#include "Codes/Levels/L025/Container/App/PageElements/PageElements.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L025::Container::App::PageElements {

namespace tween = engine::tween;
using engine::Vector3;

void ReviewStars::UpdateStars(int numberOfStars) {
    for (size_t i = 0; i < stars.size(); ++i) {
        auto* star = stars[i].get();
        if (!star) continue;
        // With five stars and a count of 3, indices 0 to 2 are shown and 3 and 4 hidden. The index
        // is cast to int so that a negative count hides the whole row; compared as unsigned, it
        // would become huge and show every star.
        star->gameObject().SetActive(static_cast<int>(i) < numberOfStars);
    }
}

void BubbleIcon::Start() {
    // The ring's scene scale must be read before startActivated overwrites it below, or DeActivate
    // would return the ring to its active size.
    if (auto* outer = outerCircle.get()) outerBaseScale = outer->localScale();
    innerActiveScale = Vector3(innerActivateSize, innerActivateSize, 1);
    outerActiveScale = Vector3(outerActivateSize, outerActivateSize, 1);
    if (!startActivated) return;
    if (auto* inner = innerCircle.get()) inner->SetLocalScale(innerActiveScale);
    if (auto* outer = outerCircle.get()) outer->SetLocalScale(outerActiveScale);
}

void BubbleIcon::Activate() {
    auto* inner = innerCircle.get();
    auto* outer = outerCircle.get();
    // Both old tweens are stopped before new ones start, so a shrink and a growth never pull on
    // the same circle.
    if (inner) tween::Kill(*inner);
    if (outer) tween::Kill(*outer);
    if (inner) tween::Scale(*inner, innerActiveScale, activateTime).SetEase(engine::Ease::OutBack);
    if (outer) tween::Scale(*outer, outerActiveScale, activateTime).SetEase(engine::Ease::OutBack);
}

void BubbleIcon::DeActivate() {
    auto* inner = innerCircle.get();
    auto* outer = outerCircle.get();
    if (inner) tween::Kill(*inner);
    if (outer) tween::Kill(*outer);
    if (inner) tween::Scale(*inner, Vector3(0, 0, 0), activateTime).SetEase(engine::Ease::InQuad);
    if (outer) tween::Scale(*outer, outerBaseScale, activateTime).SetEase(engine::Ease::InQuad);
}

void BuyBubble::SetImage(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* r = imageRenderer.get()) r->SetSprite(sprite);
}

void CartItemPanelLayoutAccessor::SetIcon(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* r = itemIcon.get()) r->SetSprite(sprite);
}

void CartItemPanelLayoutAccessor::SetPrice(const std::string& price) {
    if (auto* t = priceText.get()) t->SetText(price);
}

void ItemPageLayoutAccessor::UpdateLayout(const Gameplay::ItemData& data) {
    if (auto* r = mainImage.get()) r->SetSprite(data.image);
    if (auto* r = hoverImage.get()) r->SetSprite(data.largeImage);
    if (auto* s = stars.get()) s->UpdateStars(data.numStars);
    if (auto* t = priceText.get()) t->SetText(data.priceText);
    // Both conditions are needed: a layout without a sale text is skipped, and an item not on sale
    // leaves the text alone.
    if (auto* t = salePriceText.get(); t && data.onSale) t->SetText(data.salePriceText);
}

engine::Transform* ItemPageLayoutAccessor::GetHoverImageTransform() const {
    auto* r = hoverImage.get();
    // Null when the layout has no large picture; the item page then skips both storing an origin
    // and panning.
    return r ? &r->transform() : nullptr;
}

}  // namespace Codes::Levels::L025::Container::App::PageElements
