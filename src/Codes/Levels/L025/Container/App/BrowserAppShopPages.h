#pragma once
// The shop's two big pages and its item link.
//
// BrowserAppMainPage: three sets of item links side by side on a strip (itemSetGroup), one set
// in view, with three indicator bubbles. Its buttons: GoToItem 0 (every item link: the model's
// item is set to the link's, then the manager makes an unreliable switch to the item page,
// closing this page), PrevItemSet 1, NextItemSet 2; another number (ToCart 3 included) is
// logged and ignored. Next and previous move one set (no wrap-around) unless a slide runs, in
// which case the press is dropped: the bubbles change first, then the strip slides to the set's
// x over itemSetTweenTime (in-out cubic). An item link's click during a slide is dropped too.
//
// BrowserAppItemPage: shows the item the model holds and rebuilds for every change of it: it
// fetches the item's record first (an item with no record changes nothing), then destroys the
// old layout (gone at the end of the frame), flashes the transition panel, records the page
// current now, builds the record's layout under layoutContainer, fills it and points the three
// related links at the record's related items. While the pointer is in hoverTrigger the zoom
// window pops in (hoverImagePopTime, out-back; leaving shrinks it, in-back, then hides it; each
// stops the other) and, every physics step, the layout's large picture sits at its built place
// plus (pointer - trigger) x hoverImageMult. Add-to-cart sends a bubble with the shown item's
// small picture from the add-to-cart button to the to-cart button (x in-back, y linear, over
// buyBubbleTweenTime); each bubble is destroyed on arrival and the to-cart button pops (to
// acceptBubbleScale and back, acceptBubbleTweenTime in all, in-out sine). Its buttons: GoToCart 0
// (an unreliable switch to the cart), AddToCart 1, GoToRelatedItem 2 (an item link: the model's
// item becomes the link's, which rebuilds the page in place); another number is logged and
// ignored.
//
// BrowserAppItemLink: a button that shows and opens one item; its picture is the record's small
// picture for iconType Small, else its normal one, fetched at start and at each
// OverrideItemType.
#include "Codes/Levels/L025/Container/App/BrowserApp.h"
#include "Codes/Levels/L025/Container/App/PageElements/PageElements.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L025::Container::App {

class BrowserAppItemLink : public BrowserAppClickableItem {
public:
    ENGINE_TYPE_NAME(BrowserAppItemLink)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> itemIcon;
    EIconType iconType = EIconType::Small;
    EItemType itemType = EItemType::Missing;
    // A copy of the record of itemType.
    Gameplay::ItemData itemData;

    void Start() override;
    void OverrideItemType(EItemType type);
    EItemType GetItemType() const { return itemType; }

private:
    void FetchRecord();
};

class BrowserAppMainPage : public BrowserAppPage {
public:
    ENGINE_TYPE_NAME(BrowserAppMainPage)

    enum class EMainPageButton : int { GoToItem = 0, PrevItemSet = 1, NextItemSet = 2, ToCart = 3 };
    enum class EItemSetPosition : int { Left = 0, Center = 1, Right = 2 };

    // Scene data.
    engine::Ref<engine::Transform> itemSetGroup;
    engine::Ref<PageElements::BubbleIcon> leftBubble;
    engine::Ref<PageElements::BubbleIcon> centerBubble;
    engine::Ref<PageElements::BubbleIcon> rightBubble;
    float itemSet1X = 0.0f;
    float itemSet2X = 0.0f;
    float itemSet3X = 0.0f;
    float itemSetTweenTime = 0.5f;
    // Run time.
    EItemSetPosition currentItemSet = EItemSetPosition::Left;
    bool itemSetInTween = false;
    engine::Ref<PageElements::BubbleIcon> activeBubble;

    void Start() override;
    void OnClickPageClickableItem(int number, BrowserAppClickableItem& item) override;
    void ShowNextItemSet();
    void ShowPreviousItemSet();

private:
    void UpdateActiveBubble();
    void MoveItemSetGroup();
};

class BrowserAppItemPage : public BrowserAppPage {
public:
    ENGINE_TYPE_NAME(BrowserAppItemPage)

    enum class EItemPageButton : int { GoToCart = 0, AddToCart = 1, GoToRelatedItem = 2 };

    // Scene data.
    engine::Ref<engine::BoxCollider2D> hoverTrigger;
    engine::Ref<engine::SpriteRenderer> hoverImage;
    engine::Ref<engine::Transform> layoutContainer;
    engine::Ref<BrowserAppItemLink> relatedItem1;
    engine::Ref<BrowserAppItemLink> relatedItem2;
    engine::Ref<BrowserAppItemLink> relatedItem3;
    engine::Ref<engine::Transform> addToCartButtonTransform;
    engine::Ref<engine::Transform> toCartButtonTransform;
    // Its root carries a BuyBubble.
    std::shared_ptr<engine::Prefab> buyBubble;
    float hoverImageMult = -2.0f;
    float hoverImagePopTime = 0.5f;
    float buyBubbleTweenTime = 1.0f;
    float acceptBubbleScale = 1.0f;
    float acceptBubbleTweenTime = 0.25f;
    // Run time.
    Gameplay::ItemData itemData;
    engine::Ref<PageElements::ItemPageLayoutAccessor> currentLayout;
    engine::Ref<engine::Transform> layoutHoverImage;
    engine::Vector3 layoutHoverImageOrigin;
    engine::Vector3 hoverImageScale;
    engine::Vector3 cartButtonScale;
    engine::Vector3 cartButtonPopScale;

    void Start() override;
    void OnClickPageClickableItem(int number, BrowserAppClickableItem& item) override;

    // The steps (public for tests).
    void ShowItem(EItemType type);
    void OnHoverEnter();
    void OnHoverExit();
    void OnHoverStay(const engine::Collider2D& pointer);
    void OnNotifyAddToCart();
    void PopCartButton();
    // The pointer's collider: its object carries the level's main actor.
    static bool IsPointerCollider(const engine::Collider2D* collider);
};

}  // namespace Codes::Levels::L025::Container::App
