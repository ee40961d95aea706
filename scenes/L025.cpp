// "L025": Adam shops online. A browser window fills the page: the shop's main page with three
// sets of items on a sliding strip, an item page per item (the picture with its zoom, stars,
// price, add-to-cart, the cart button and three related items), the cart with its shipping
// choice, the error page a failed page change shows, and the navigation bar's back and refresh.
// The player steers a pointer (an arrow that turns into a hand over buttons) and clicks.
//
// No code of the level moves a state or unlocks an achievement, so the graph moves the level on:
// "Introduction" to "Interaction" after kIntroductionSeconds, "Interaction" to "End" after
// kInteractionSeconds of browsing, "End" to "Exit" after kEndToExit. The cart's checkout has no
// action of its own, so it does not end the level.
//
// "L025BadNetwork" is the same level on a network where every page change fails
// (errorPageChance 1), for the route through the error page.
//
// Layout: see scenes/L025/L025Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <optional>
#include <tuple>
#include <vector>
#include <memory>
#include <string>
#include <utility>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L025/Container/App/BrowserApp.h"
#include "Codes/Levels/L025/Container/App/BrowserAppShopPages.h"
#include "Codes/Levels/L025/Container/App/PageElements/PageElements.h"
#include "Codes/Levels/L025/L025LevelFlow.h"
#include "Codes/Levels/L025/WaitForOnlineShoppingMainActor.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/graph/Tasks.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "scenes/L025/L025Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L025;
using namespace Codes::Levels::L025::Container;
using namespace Codes::Levels::L025::Container::App;
using namespace Codes::Levels::L025::Container::App::PageElements;
using namespace Scenes::L025;
using Codes::Levels::L025::Gameplay::ItemData;
using namespace Scenes::Templates::BuilderNames;

// Sorting orders on the default layer.
constexpr int kWallOrder = -50;
constexpr int kWindowOrder = -40;
constexpr int kPageOrder = 0;      // a page's background; its parts above it
constexpr int kPanelOrder = 60;    // the transition panel over the pages
constexpr int kPointerOrder = 10;  // on the Front layer


// An opaque rectangle of `size` units (the masks' shapes).
std::shared_ptr<engine::Sprite> MaskShape(const char* name, const engine::Vector2& size) {
    const int w = static_cast<int>(size.x * 10.0f), h = static_cast<int>(size.y * 10.0f);
    return engine::Sprite::Create(
        Scenes::Templates::PaintedPicture(name, w, h, [](int, int, int, int) { return engine::Color(1, 1, 1, 1); }),
        {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 10.0f);
}

// A round picture (the indicator dots, the bubble): 1 unit across.
std::shared_ptr<engine::Sprite> Disc(const char* name) {
    return engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, 32, 32,
                                                                    [](int x, int y, int w, int h) {
                                                                        const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
                                                                        return engine::Color(1, 1, 1, dx * dx + dy * dy <= 1.0f ? 1.0f : 0.0f);
                                                                    }),
                                  {0, 0, 32, 32}, {0.5f, 0.5f}, 32.0f);
}

// A cursor picture: the shape `inside` (u across, v down from the top, both 0 to 1) filled with
// `fill` and outlined dark, clear around it; `pixelsPerUnit` 30.
template <bool (*inside)(float, float)>
engine::Color CursorPixel(int x, int y, int w, int h, const engine::Color& fill) {
    auto in = [w, h](int px, int py) {
        if (px < 0 || py < 0 || px >= w || py >= h) return false;
        return inside((px + 0.5f) / static_cast<float>(w), 1.0f - (py + 0.5f) / static_cast<float>(h));
    };
    if (!in(x, y)) return engine::Color(0, 0, 0, 0);
    const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
    return edge ? engine::Color(0.1f, 0.1f, 0.15f, 1) : fill;
}

// The arrow: a head with its tip at the top left (the tip, the foot of its left edge and its
// right wing) and a tail leaning down to the right.
bool InsideArrow(float u, float v) {
    const bool head = u >= 0 && v >= 0.8f * u && v <= 0.8f - 0.267f * u;
    const float across = u - 0.625f * (v - 0.6f);
    const bool tail = v >= 0.55f && v <= 1.0f && across >= 0.22f && across <= 0.42f;
    return head || tail;
}

// The pointing hand: the index finger up from the palm, the thumb at its left.
bool InsideHand(float u, float v) {
    const bool finger = u >= 0.3f && u <= 0.52f && v >= 0.0f && v <= 0.6f;
    const bool palm = u >= 0.2f && u <= 0.95f && v >= 0.42f && v <= 1.0f;
    const bool thumb = u >= 0.0f && u <= 0.3f && v >= 0.55f && v <= 0.8f;
    return finger || palm || thumb;
}

std::shared_ptr<engine::Sprite> CursorSprite(const char* name, int w, int h, engine::Color (*paint)(int, int, int, int)) {
    return engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, w, h, paint), {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                  {0.5f, 0.5f}, 30.0f);
}

// A plain surface of one colour (walls, page backgrounds, bars): a white square scaled to
// `size` and tinted, so it shows exactly `colour`.
engine::SpriteRenderer& Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size,
                             const engine::Color& colour, int order) {
    static const std::shared_ptr<engine::Sprite> white = engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l025_plain_white", 4, 4, [](int, int, int, int) { return engine::Color(1, 1, 1, 1); }),
        {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f);
    auto& go = Place(name, parent, at);
    go.transform().SetLocalScale(Vector3(size.x, size.y, 1));
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(white);
    r.SetColor(colour);
    r.SetSortingOrder(order);
    return r;
}

// The shop's labels, in its ink unless told otherwise.
engine::WorldText& Label(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float fontSize,
                         const engine::Vector2& box, int order, const engine::Color& colour = {0.15f, 0.17f, 0.25f, 1}) {
    return Scenes::Templates::Label(name, parent, at, text, fontSize, box, order, colour);
}

// A button: its collider, its push effect and a top (its picture) that sinks when pressed.
template <class TButton>
TButton& Button(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size, int number,
                engine::SpriteRenderer** top = nullptr) {
    auto& go = Place(name, parent, at);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    auto& topRenderer = AddProp(name + "Top", &go.transform(), {0, 0.06f, 0}, size, kPageOrder + 3);
    auto& effect = go.AddComponent<Codes::Levels::Common::Panel::Effects::ClickableButtonEffect>();
    effect.buttonTop = &topRenderer;
    effect.buttonTopDownColor = engine::Color(0.8f, 0.8f, 0.8f, 1);
    auto& button = go.AddComponent<TButton>();
    button.manualButtonIndex = number;
    button.buttonName = name;
    if (top) *top = &topRenderer;
    return button;
}

// A page of the app, closed: shrunk to nothing 4.5 below its open place.
template <class TPage>
TPage& Page(const std::string& name, engine::Transform& app, EBrowserPageType type, const engine::Color& background) {
    auto& go = Place(name, &app, {0, -4.5f, 0});
    go.transform().SetLocalScale(Vector3(0, 0, 0));
    Flat("l025_" + name + "_background", &go.transform(), {0, 0, 0.1f}, {kPageWidth, kPageHeight}, background, kPageOrder);
    auto& page = go.AddComponent<TPage>();
    page.appPageType = type;
    return page;
}

struct ItemLook {
    EItemType type;
    const char* name;
    int stars;
    const char* price;
    bool onSale;
    const char* salePrice;
    EItemType related[3];
};

constexpr ItemLook kItems[kItemTypeCount] = {
    {EItemType::Missing, "missing_item_grey", 0, "--", false, "", {EItemType::SharkHat, EItemType::Glasses, EItemType::Boxes}},
    {EItemType::SharkHat, "shark_hat_blue", 4, "$12.99", false, "", {EItemType::BerryHat, EItemType::Glasses, EItemType::BunnySet}},
    {EItemType::BerryHat, "berry_hat_pink", 5, "$9.99", true, "$6.99", {EItemType::SharkHat, EItemType::Flowers, EItemType::Cactus}},
    {EItemType::Glasses, "glasses_black", 3, "$19.50", false, "", {EItemType::SharkHat, EItemType::PaintBrush, EItemType::Boxes}},
    {EItemType::PaintBrush, "paint_brush_red", 4, "$4.25", true, "$2.99", {EItemType::Flowers, EItemType::Cactus, EItemType::Boxes}},
    {EItemType::Flowers, "flowers_yellow", 5, "$7.80", false, "", {EItemType::Cactus, EItemType::BerryHat, EItemType::PaintBrush}},
    {EItemType::Cactus, "cactus_green", 2, "$5.00", false, "", {EItemType::Flowers, EItemType::ToiletSet, EItemType::Boxes}},
    {EItemType::CandyThumbDrive, "candy_thumb_drive_purple", 3, "$8.49", true, "$5.49", {EItemType::Glasses, EItemType::BunnySet, EItemType::Boxes}},
    {EItemType::BunnySet, "bunny_set_white", 5, "$24.00", false, "", {EItemType::SharkHat, EItemType::CandyThumbDrive, EItemType::ToiletSet}},
    {EItemType::ToiletSet, "toilet_set_cyan", 1, "$15.75", false, "", {EItemType::BunnySet, EItemType::Cactus, EItemType::Boxes}},
    {EItemType::Boxes, "boxes_brown", 3, "$3.10", true, "$1.99", {EItemType::ToiletSet, EItemType::PaintBrush, EItemType::Glasses}},
};

// The layout template every item's page is built from: its picture at the container's origin,
// the large picture (seen only through the zoom window) at the window's place, the stars, the
// price and the sale price in the right column.
std::shared_ptr<engine::Prefab> ItemLayout() {
    return std::make_shared<engine::Prefab>("L025ItemLayout", [](engine::GameObject& root) {
        auto& layout = root.AddComponent<ItemPageLayoutAccessor>();
        auto& t = root.transform();
        layout.mainImage = &AddProp("MainImage", &t, {0, 0, 0}, {5.6f, 5.6f}, kPageOrder + 2);
        auto& large = AddProp("HoverImage", &t, kZoomWindow - kHoverArea, {9.0f, 9.0f}, kPageOrder + 7);
        large.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
        layout.hoverImage = &large;
        const Vector3 column = Vector3(8.3f, 0, 0) - kHoverArea;
        auto& starsObject = Place("Stars", &t, column + Vector3(-1.6f, 4.0f, 0));
        auto& stars = starsObject.AddComponent<ReviewStars>();
        for (int i = 0; i < 5; ++i)
            stars.stars.emplace_back(&Flat("l025_review_star_gold", &starsObject.transform(), {0.8f * static_cast<float>(i), 0, 0}, {0.6f, 0.6f},
                                           {1.0f, 0.8f, 0.15f, 1}, kPageOrder + 2));
        layout.stars = &stars;
        layout.priceText = &Label("PriceText", &t, column + Vector3(0, 2.7f, 0), "", 11, {5.5f, 1.2f}, kPageOrder + 2);
        layout.salePriceText = &Label("SalePriceText", &t, column + Vector3(0, 1.4f, 0), "", 10, {7.0f, 1.0f}, kPageOrder + 2,
                                      {0.8f, 0.1f, 0.1f, 1});
    });
}

// The name a card shows for an item: its picture's name without the colour word, e.g.
// "shark_hat_blue" gives "Shark hat".
std::string ItemDisplayName(EItemType type) {
    for (const ItemLook& look : kItems) {
        if (look.type != type) continue;
        std::string name = look.name;
        name = name.substr(0, name.rfind('_'));
        for (char& c : name)
            if (c == '_') c = ' ';
        if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
        return name;
    }
    return "?";
}

// The name on an item link's card: the link's item, also after the item page gives the link
// another item (the related items), written only when it changes. With a clip (the carousel's
// strip), the name shows only while it lies wholly within clipHalfWidth of the clip's x, as the
// strip's mask cuts the card's pictures (texts take no mask).
class ItemLinkNameLabel : public engine::Component {
public:
    ENGINE_TYPE_NAME(ItemLinkNameLabel)
    engine::Ref<BrowserAppItemLink> link;
    engine::Ref<engine::WorldText> text;
    engine::Ref<engine::Transform> clip;
    float clipHalfWidth = 0.0f;
    void Update() override {
        auto* l = link.get();
        auto* t = text.get();
        if (!l || !t) return;
        if (!shown_ || *shown_ != l->itemType) {
            shown_ = l->itemType;
            t->SetText(ItemDisplayName(l->itemType));
        }
        if (auto* c = clip.get()) {
            const float x = c->position().x;
            const float halfWidth = clipHalfWidth * c->lossyScale().x;
            const auto box = t->bounds();
            t->SetEnabled(box.min().x >= x - halfWidth && box.max().x <= x + halfWidth);
        }
    }

private:
    std::optional<EItemType> shown_;
};

ItemLinkNameLabel& NameCard(BrowserAppItemLink& link, engine::SpriteRenderer& card, const Vector3& at, float fontSize,
                            const engine::Vector2& box) {
    auto& label = card.gameObject().AddComponent<ItemLinkNameLabel>();
    label.link = &link;
    label.text = &Label("ItemName", &card.transform(), at, ItemDisplayName(link.itemType), fontSize, box, kPageOrder + 5);
    return label;
}

std::vector<ItemData> ItemRecords() {
    auto layout = ItemLayout();
    std::vector<ItemData> records;
    for (const ItemLook& look : kItems) {
        ItemData d;
        d.itemType = look.type;
        d.layout = layout;
        const std::string name = look.name;
        d.image = Picture("l025_" + name, {5.6f, 5.6f});
        d.smallImage = Picture("l025_" + name + "_small", {2.0f, 2.0f});
        d.largeImage = Picture("l025_" + name + "_large_detail", {9.0f, 9.0f});
        d.numStars = look.stars;
        d.priceText = look.price;
        d.onSale = look.onSale;
        d.salePriceText = std::string("SALE ") + look.salePrice;
        d.relatedItem1 = look.related[0];
        d.relatedItem2 = look.related[1];
        d.relatedItem3 = look.related[2];
        records.push_back(std::move(d));
    }
    return records;
}

BubbleIcon& Dot(const std::string& name, engine::Transform& parent, float x, bool active) {
    auto& go = Place(name, &parent, {x, -4.6f, 0});
    auto& outer = Place("OuterCircle", &go.transform(), {0, 0, 0});
    auto& ring = outer.AddComponent<engine::SpriteRenderer>();
    ring.SetSprite(Disc("l025_indicator_ring"));
    ring.SetColor({0.55f, 0.6f, 0.7f, 1});
    ring.SetSortingOrder(kPageOrder + 2);
    outer.transform().SetLocalScale(Vector3(0.35f, 0.35f, 1));
    auto& inner = Place("InnerCircle", &go.transform(), {0, 0, -0.01f});
    auto& dot = inner.AddComponent<engine::SpriteRenderer>();
    dot.SetSprite(Disc("l025_indicator_dot"));
    dot.SetColor({0.2f, 0.45f, 0.9f, 1});
    dot.SetSortingOrder(kPageOrder + 3);
    inner.transform().SetLocalScale(Vector3(0, 0, 1));
    auto& icon = go.AddComponent<BubbleIcon>();
    icon.innerCircle = &inner.transform();
    icon.outerCircle = &outer.transform();
    icon.innerActivateSize = 0.3f;
    icon.outerActivateSize = 0.55f;
    icon.startActivated = active;
    return icon;
}

void MainPage(engine::Transform& app) {
    auto& page = Page<BrowserAppMainPage>("MainPage", app, EBrowserPageType::MainPage, {0.98f, 0.98f, 0.97f, 1});
    auto& t = page.transform();
    Flat("l025_shop_banner_coral", &t, {0, 4.6f, 0}, {kPageWidth, 1.8f}, {0.75f, 0.3f, 0.22f, 1}, kPageOrder + 1);  // deep enough for white
    Label("ShopName", &t, {0, 4.6f, 0}, "MOMENTS SHOP", 12, {12, 1.4f}, kPageOrder + 2, {1, 1, 1, 1});
    // The sets out of view lie past the frame (kItemSetSpacing), where the page's margin hides them.
    auto& strip = Place("ItemSetGroup", &t, kStripOrigin);
    page.itemSetGroup = &strip.transform();
    page.itemSet1X = kStripOrigin.x;
    page.itemSet2X = kStripOrigin.x - kItemSetSpacing;
    page.itemSet3X = kStripOrigin.x - 2 * kItemSetSpacing;
    page.itemSetTweenTime = kItemSetTweenTime;
    std::vector<ItemLinkNameLabel*> names;
    std::vector<engine::Transform*> sets;
    for (int set = 0; set < 3; ++set) {
        auto& group = Place("ItemSet" + std::to_string(set + 1), &strip.transform(), {kItemSetSpacing * static_cast<float>(set), 0, 0});
        sets.push_back(&group.transform());
        for (int i = 0; i < 3; ++i) {
            const ItemLook& look = kItems[1 + set * 3 + i];
            engine::SpriteRenderer* card = nullptr;
            auto& link = Button<BrowserAppItemLink>(std::string("ItemLink_") + look.name, &group.transform(),
                                                    {kItemCardSpacing * static_cast<float>(i - 1), 0, 0}, {5.2f, 6.4f}, 0, &card);
            card->SetColor({0.92f, 0.93f, 0.96f, 1});
            auto& icon = AddProp("ItemIcon", &card->transform(), {0, 0.6f, -0.01f}, {4.2f, 4.2f}, kPageOrder + 4);
            link.itemIcon = &icon;
            link.iconType = EIconType::Medium;
            link.itemType = look.type;
            Flat("l025_price_tag_mint", &card->transform(), {0, -2.4f, -0.01f}, {3.4f, 0.8f}, {0.6f, 0.9f, 0.75f, 1}, kPageOrder + 4);
            names.push_back(&NameCard(link, *card, {0, -2.4f, -0.02f}, 7, {4.6f, 0.8f}));
        }
    }
    // The strip shows only between the two arrows, inside the page: a card sliding past is cut at
    // the mask's edges, never drawn over the arrows or the browser's frame.
    auto& stripMask = Place("ItemStripMask", &t, kStripOrigin).AddComponent<engine::SpriteMask>();
    stripMask.SetSprite(MaskShape("l025_item_strip_mask", {kStripMaskWidth, kStripMaskHeight}));
    stripMask.SetCustomRangeActive(true);
    stripMask.SetBackSortingOrder(kPageOrder + 2);
    stripMask.SetFrontSortingOrder(kPageOrder + 5);
    for (auto* r : strip.GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    auto& stripPanel = stripMask.gameObject().AddComponent<ViewPanel>();
    stripPanel.size = {kStripMaskWidth, kStripMaskHeight};
    for (auto* set : sets) stripPanel.content.push_back(set);
    for (auto* name : names) {
        name->clip = &stripMask.transform();
        name->clipHalfWidth = kStripMaskWidth * 0.5f;
    }
    for (auto [name, number, x, mark] : {std::tuple{"PrevItemSetButton", 1, -kArrowX, "\u25c0"}, std::tuple{"NextItemSetButton", 2, kArrowX, "\u25b6"}}) {
        engine::SpriteRenderer* top = nullptr;
        Button<BrowserAppClickableItem>(name, &t, {x, kStripOrigin.y, 0}, {1.6f, 3.0f}, number, &top);
        Label(std::string(name) + "Mark", &top->transform(), {0, 0, -0.01f}, mark, 12, {1.5f, 1.4f}, kPageOrder + 4, {0.1f, 0.1f, 0.12f, 1});
    }
    page.leftBubble = &Dot("LeftBubble", t, -1.3f, true);
    page.centerBubble = &Dot("CenterBubble", t, 0.0f, false);
    page.rightBubble = &Dot("RightBubble", t, 1.3f, false);
}

BrowserAppItemLink& RelatedLink(const std::string& name, engine::Transform& page, float x) {
    engine::SpriteRenderer* card = nullptr;
    auto& link = Button<BrowserAppItemLink>(name, &page, {x, kRelatedY, 0}, {2.6f, 2.6f}, 2, &card);
    card->SetColor({0.9f, 0.92f, 0.95f, 1});
    link.itemIcon = &AddProp("ItemIcon", &card->transform(), {0, 0.25f, -0.01f}, {1.8f, 1.8f}, kPageOrder + 4);
    link.iconType = EIconType::Small;
    NameCard(link, *card, {0, -1.0f, -0.02f}, 5, {2.5f, 0.6f});
    return link;
}

void ItemPage(engine::Transform& app) {
    auto& page = Page<BrowserAppItemPage>("ItemPage", app, EBrowserPageType::ItemPage, {0.99f, 0.97f, 0.93f, 1});
    auto& t = page.transform();
    page.hoverTrigger = &Scenes::Templates::Area("HoverArea", &t, kHoverArea, {kHoverAreaSize, kHoverAreaSize});
    auto& container = Place("LayoutContainer", &t, kHoverArea);
    page.layoutContainer = &container.transform();
    // The zoom window: its backdrop and, inside it, the mask through which the large picture shows.
    auto& window = AddProp("l025_zoom_window_backdrop", &t, kZoomWindow, {kZoomWindowSize, kZoomWindowSize}, kPageOrder + 5);
    window.SetColor({0.85f, 0.85f, 0.8f, 1});
    auto& windowMask = Place("ZoomWindowMask", &window.transform(), {0, 0, 0}).AddComponent<engine::SpriteMask>();
    windowMask.SetSprite(MaskShape("l025_zoom_window_mask", {kZoomWindowSize - 0.3f, kZoomWindowSize - 0.3f}));
    page.hoverImage = &window;
    page.hoverImageMult = -2.0f;
    page.hoverImagePopTime = 0.5f;
    page.acceptBubbleScale = kAcceptBubbleScale;
    // The labels leave a margin inside their buttons.
    auto& addToCart = Button<BrowserAppClickableItem>("AddToCartButton", &t, kAddToCart, {5.6f, 1.4f}, 1);
    Label("AddToCartLabel", &addToCart.transform(), {0, 0.06f, -0.02f}, "ADD TO CART", 6, {4.8f, 1.0f}, kPageOrder + 4, {1, 1, 1, 1});
    page.addToCartButtonTransform = &addToCart.transform();
    auto& toCart = Button<BrowserAppClickableItem>("ToCartButton", &t, kToCart, {2.8f, 1.4f}, 0);
    Label("ToCartLabel", &toCart.transform(), {0, 0.06f, -0.02f}, "CART", 7, {2.2f, 1.0f}, kPageOrder + 4);
    page.toCartButtonTransform = &toCart.transform();
    Label("RelatedLabel", &t, {-7.0f, kRelatedY, 0}, "You may also like", 9, {8, 1}, kPageOrder + 2);
    page.relatedItem1 = &RelatedLink("RelatedItem1", t, -1.5f);
    page.relatedItem2 = &RelatedLink("RelatedItem2", t, 2.0f);
    page.relatedItem3 = &RelatedLink("RelatedItem3", t, 5.5f);
    page.buyBubble = std::make_shared<engine::Prefab>("L025BuyBubble", [](engine::GameObject& root) {
        auto& shell = root.AddComponent<engine::SpriteRenderer>();
        shell.SetSprite(Disc("l025_buy_bubble_shell"));
        shell.SetColor({1, 1, 1, 0.95f});
        shell.SetSortingOrder(kPageOrder + 20);
        root.transform().SetLocalScale(Vector3(1.6f, 1.6f, 1));
        auto& image = AddProp("Image", &root.transform(), {0, 0, -0.01f}, {0.7f, 0.7f}, kPageOrder + 21);
        root.AddComponent<BuyBubble>().imageRenderer = &image;
    });
}

void CartPage(engine::Transform& app) {
    auto& page = Page<BrowserAppCartPage>("CartPage", app, EBrowserPageType::CartPage, {0.95f, 0.97f, 0.99f, 1});
    auto& t = page.transform();
    Label("CartTitle", &t, {-6.0f, 4.5f, 0}, "Your cart", 12, {8, 1.4f}, kPageOrder + 2);
    const char* rows[2][2] = {{"l025_paint_brush_red_small", "$2.99"}, {"l025_flowers_yellow_small", "$7.80"}};
    for (int i = 0; i < 2; ++i) {
        auto& row = Place("CartItemRow" + std::to_string(i + 1), &t, {-6.0f, 2.2f - 2.8f * static_cast<float>(i), 0});
        Flat("l025_cart_row_panel_white", &row.transform(), {0, 0, 0.05f}, {10, 2.4f}, {1, 1, 1, 1}, kPageOrder + 1);
        auto& accessor = row.AddComponent<CartItemPanelLayoutAccessor>();
        auto& icon = AddProp("ItemIcon", &row.transform(), {-3.6f, 0, 0}, {2.0f, 2.0f}, kPageOrder + 2);
        icon.SetSprite(Picture(rows[i][0], {2.0f, 2.0f}));
        accessor.itemIcon = &icon;
        accessor.priceText = &Label("PriceText", &row.transform(), {2.0f, 0, 0}, rows[i][1], 11, {4, 1.2f}, kPageOrder + 2);
    }
    Button<BrowserAppClickableItem>("ScrollUpButton", &t, {0.4f, 2.2f, 0}, {1.0f, 1.0f}, 0);
    Button<BrowserAppClickableItem>("ScrollDownButton", &t, {0.4f, -0.6f, 0}, {1.0f, 1.0f}, 1);
    Button<BrowserAppClickableItem>("ChangeShippingButton", &t, {6.5f, 3.4f, 0}, {5.0f, 1.0f}, 2);
    Button<BrowserAppClickableItem>("CheckoutButton", &t, {6.5f, -4.2f, 0}, {5.0f, 1.4f}, 3);
    Label("CheckoutLabel", &t, {6.5f, -4.14f, -0.02f}, "CHECKOUT", 10, {4.8f, 1.2f}, kPageOrder + 4, {1, 1, 1, 1});
    // The shipping choice: a page of its own that no code opens, laid open under the button.
    auto& dropdownObject = Place("ShippingDropdown", &t, {6.5f, 0.6f, 0});
    dropdownObject.AddComponent<BrowserAppShippingDropdown>();
    const char* recipients[4] = {"ShipToAdam", "ShipToJessi", "ShipToPeter", "ShipToDylan"};
    for (int i = 0; i < 4; ++i)
        Button<BrowserAppClickableItem>(recipients[i], &dropdownObject.transform(), {0, 1.8f - 1.2f * static_cast<float>(i), 0}, {4.6f, 1.0f}, i);
}

void ErrorPage(engine::Transform& app) {
    auto& page = Page<BrowserAppErrorPage>("ErrorPage", app, EBrowserPageType::ErrorPage, {0.97f, 0.9f, 0.88f, 1});
    auto& t = page.transform();
    AddProp("l025_broken_page_picture_grey", &t, {0, 1.2f, 0}, {4.5f, 4.5f}, kPageOrder + 2);
    Label("ErrorText", &t, {0, -2.6f, 0}, "This page could not be reached. Try refreshing.", 11, {16, 1.4f}, kPageOrder + 2,
          {0.6f, 0.15f, 0.1f, 1});
}

BrowserAppNavBar& NavBar(engine::Transform& app) {
    auto& go = Place("NavBar", &app, {0, kNavBarY, 0});
    // The buttons first: their order under the bar is their number (Back 0, Refresh 1).
    auto& back = Place("BackButton", &go.transform(), {-11.3f, 0, 0});
    auto& refresh = Place("RefreshButton", &go.transform(), {-9.6f, 0, 0});
    // Toolbar buttons, each with its mark in dark ink: the arrow back, the circling arrow of refresh.
    const engine::Color up(0.96f, 0.97f, 0.99f, 1), down(0.78f, 0.8f, 0.86f, 1);
    for (auto [b, mark] : {std::pair{&back, "\u2190"}, std::pair{&refresh, "\u21bb"}}) {
        b->AddComponent<engine::BoxCollider2D>().SetSize({1.4f, 1.1f});
        auto& top = AddProp(b->name() + "Top", &b->transform(), {0, 0.05f, 0}, {1.4f, 1.1f}, kPageOrder + 3);
        top.SetColor(up);
        Label(b->name() + "Mark", &top.transform(), {0, 0, -0.01f}, mark, 9, {1.3f, 1.0f}, kPageOrder + 4);
        auto& effect = b->AddComponent<Codes::Levels::Common::Panel::Effects::ClickableButtonEffect>();
        effect.buttonTop = &top;
        effect.buttonTopUpColor = up;
        effect.buttonTopDownColor = down;
        b->AddComponent<BrowserAppClickableItem>().buttonName = b->name();
    }
    Flat("l025_address_field_white", &go.transform(), {2.0f, 0, 0.05f}, {19.5f, 1.0f}, {1, 1, 1, 1}, kPageOrder + 1);
    Label("Address", &go.transform(), {-2.0f, 0, 0}, "https://moments.shop/", 9, {12, 0.9f}, kPageOrder + 2, {0.35f, 0.4f, 0.5f, 1});
    auto& bar = go.AddComponent<BrowserAppNavBar>();
    bar.appPageType = EBrowserPageType::NavBar;
    return bar;
}

struct BrowserOptions {
    float errorPageChance = 0.05f;
};

void BuildL025(const BrowserOptions& options) {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L025LevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    {
        // Browsing ends after a set time: no code of the level ends it.
        auto* interaction = states.interaction;
        auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
        fsm->Connect(*states.interaction, *states.end)
            ->SetCondition(std::make_unique<engine::FunctionCondition>(
                [interaction](auto*, auto*) { return interaction->elapsedTime() + 1e-6f >= kInteractionSeconds; }));
    }
    auto& flow = flowObject.AddComponent<L025LevelFlow>();
    // The level's plain view controller: the container's getter for the scene.
    flowObject.AddComponent<WaitForOnlineShoppingViewController>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});

    // ---- the camera and the page: one panel, the browser filling it
    auto rig = Scenes::Templates::AddOnePanelPage(flow, engine::Color(0.9f, 0.9f, 0.95f, 1));
    auto& introCam = Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", {0, -0.5f, -10}, 8.0f);
    Scenes::Templates::AddVirtualCamera(rig, "VcamBrowser", {0, 0, -10}, 9.0f);
    flow.introCam = &introCam.transform();

    // ---- Adam's room behind the screen and the browser window
    Flat("l025_room_wall_lavender", nullptr, {0, 0, 2}, {34, 20}, {0.86f, 0.84f, 0.93f, 1}, kWallOrder);
    const float windowTop = kAppY + kNavBarY + 1.0f, windowBottom = kAppY - kPageHeight * 0.5f - 0.5f;
    Flat("l025_browser_window_frame_grey", nullptr, {0, (windowTop + windowBottom) * 0.5f, 1}, {kPageWidth + 1.0f, windowTop - windowBottom},
         {0.42f, 0.45f, 0.52f, 1}, kWindowOrder);
    Flat("l025_browser_toolbar_silver", nullptr, {0, kAppY + kNavBarY, 0.9f}, {kPageWidth, 1.5f}, {0.8f, 0.82f, 0.86f, 1}, kWindowOrder + 1);

    // ---- the app: its manager, the navigation bar, the pages and the transition panel
    auto& appObject = Place("BrowserApp", nullptr, {0, kAppY, 0});
    auto& app = appObject.transform();
    NavBar(app);
    MainPage(app);
    ItemPage(app);
    CartPage(app);
    ErrorPage(app);
    auto& panel = Flat("l025_transition_panel_grey", &app, {0, 0, -0.5f}, {kPageWidth, kPageHeight}, {0.55f, 0.57f, 0.62f, 0.85f}, kPanelOrder);
    auto& manager = appObject.AddComponent<BrowserAppManager>();
    manager.transitionPanel = &panel;
    manager.itemData = ItemRecords();
    manager.errorPageChance = options.errorPageChance;
    for (const char* name : {"MainPage", "ItemPage", "CartPage", "ErrorPage"})
        manager.attachedPages.emplace_back(app.Find(name)->gameObject().GetComponent<Codes::Levels::Common::AppModule::AppPage>());

    // ---- the pointer: the main actor
    auto& pointer = Place("Pointer", nullptr, kPointerStart);
    auto [body, tip, mover, input, interactor] = Scenes::Templates::PlayerHand(
        pointer, {.tipRadius = 0.12f, .moveSpeed = 400, .maxMoveMagnitude = 9,
                  .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY});
    // The cursors (0.8 x 1.2 and 1.0 x 1.2 units) hang from the pointer's tip: the arrow's tip and
    // the finger's tip at the pointer's place.
    auto& arrow = Place("l025_cursor_arrow_white", &pointer.transform(), {0.4f, -0.6f, 0}).AddComponent<engine::SpriteRenderer>();
    arrow.SetSprite(CursorSprite("l025_cursor_arrow_white", 24, 36, [](int x, int y, int w, int h) {
        return CursorPixel<InsideArrow>(x, y, w, h, engine::Color(1, 1, 1, 1));
    }));
    arrow.SetSortingOrder(kPointerOrder);
    arrow.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
    auto& hand = Place("l025_cursor_hand_skin", &pointer.transform(), {0.09f, -0.6f, 0}).AddComponent<engine::SpriteRenderer>();
    hand.SetSprite(CursorSprite("l025_cursor_hand_skin", 30, 36, [](int x, int y, int w, int h) {
        return CursorPixel<InsideHand>(x, y, w, h, engine::Color(0.98f, 0.82f, 0.66f, 1));
    }));
    hand.SetSortingOrder(kPointerOrder);
    hand.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
    auto& actor = pointer.AddComponent<WaitForOnlineShoppingMainActor>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.cursorSprite = &arrow.transform();
    actor.handSprite = &hand.transform();
    actor.screenXRange = {-11.8f, 11.8f};
    actor.screenYRange = {kAppY - kPageHeight * 0.5f + 0.2f, kAppY + kNavBarY + 0.5f};
}

}  // namespace

MOMENTS_LEVEL_SCENE("L025") { BuildL025({}); }

MOMENTS_LEVEL_VARIANT("L025BadNetwork", "L025") { BuildL025({.errorPageChance = 1.0f}); }
