#pragma once
// The small parts the browser's pages are built from, each driven by the page that owns it:
// - ReviewStars: a row of stars; UpdateStars(n) shows the first n (clamped to the row) and hides
//   the rest, whole stars only.
// - BubbleIcon: an indicator of an inner circle and an outer ring. Active: both at their active
//   scales (innerActivateSize, outerActivateSize); inactive: the inner circle at zero and the ring
//   at the scale the scene gave it (taken at start). Activate grows into the active look
//   (out-back), DeActivate shrinks back (in-quad), both over activateTime, each stopping what the
//   two were tweening without completing it. With startActivated the active look is set at start,
//   without a tween.
// - BuyBubble: the bubble that flies to the cart; it carries the item's picture.
// - CartItemPanelLayoutAccessor: a row of the cart page (a picture and a price); the cart page
//   shows what the scene gives its rows, so nothing calls its setters.
// - ItemPageLayoutAccessor: the root of an item's layout on the item page (picture, the large
//   picture the zoom pans, the stars, the price and an optional sale price), filled from the
//   item's record.
#include <vector>

#include "Codes/Levels/L025/Gameplay/BrowserRecords.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L025::Container::App::PageElements {

class ReviewStars : public engine::Component {
public:
    ENGINE_TYPE_NAME(ReviewStars)
    // Scene data, in display order.
    std::vector<engine::Ref<engine::SpriteRenderer>> stars;

    void UpdateStars(int numberOfStars);
};

class BubbleIcon : public engine::Component {
public:
    ENGINE_TYPE_NAME(BubbleIcon)
    // Scene data.
    engine::Ref<engine::Transform> innerCircle;
    engine::Ref<engine::Transform> outerCircle;
    float activateTime = 0.2f;
    float innerActivateSize = 0.1f;
    float outerActivateSize = 0.3f;
    bool startActivated = false;
    // Taken or computed at start.
    engine::Vector3 outerBaseScale;
    engine::Vector3 innerActiveScale;
    engine::Vector3 outerActiveScale;

    void Start() override;
    void Activate();
    void DeActivate();
};

class BuyBubble : public engine::Component {
public:
    ENGINE_TYPE_NAME(BuyBubble)
    engine::Ref<engine::SpriteRenderer> imageRenderer;

    void SetImage(const std::shared_ptr<engine::Sprite>& sprite);
};

class CartItemPanelLayoutAccessor : public engine::Component {
public:
    ENGINE_TYPE_NAME(CartItemPanelLayoutAccessor)
    engine::Ref<engine::SpriteRenderer> itemIcon;
    engine::Ref<engine::WorldText> priceText;

    void SetIcon(const std::shared_ptr<engine::Sprite>& sprite);
    void SetPrice(const std::string& price);
};

class ItemPageLayoutAccessor : public engine::Component {
public:
    ENGINE_TYPE_NAME(ItemPageLayoutAccessor)
    // Set in the layout template; salePriceText may be empty.
    engine::Ref<engine::SpriteRenderer> mainImage;
    engine::Ref<engine::SpriteRenderer> hoverImage;
    engine::Ref<ReviewStars> stars;
    engine::Ref<engine::WorldText> priceText;
    engine::Ref<engine::WorldText> salePriceText;

    // The picture, the large picture, the stars, the price, and the sale price when the layout
    // has one and the item is on sale (else the template's text stays).
    void UpdateLayout(const Gameplay::ItemData& data);
    engine::Transform* GetHoverImageTransform() const;
};

}  // namespace Codes::Levels::L025::Container::App::PageElements
