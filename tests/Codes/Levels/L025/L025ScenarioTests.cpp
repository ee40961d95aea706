// Level "L025" played headless and seeded: the browser's back history, failed switches and
// refresh, the transition panel, the main page's carousel, the item page (rebuilds, links, sale
// text, the zoom and the cart flight), the review stars, the pointer's squash and cursor, and
// the buttons' dispatch on each page. The tests drive the pages through their own entry points
// (a click hands a button number to its page) on the scene the game plays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L025/Container/App/BrowserApp.h"
#include "Codes/Levels/L025/Container/App/BrowserAppShopPages.h"
#include "Codes/Levels/L025/Container/App/PageElements/PageElements.h"
#include "Codes/Levels/L025/Container/WaitForOnlineShoppingContainer.h"
#include "Codes/Levels/L025/L025LevelFlow.h"
#include "Codes/Levels/L025/WaitForOnlineShoppingMainActor.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"
#include "scenes/L025/L025Scene.h"

namespace {

using namespace Codes::Levels::L025;
using namespace Codes::Levels::L025::Container;
using namespace Codes::Levels::L025::Container::App;
using namespace Codes::Levels::L025::Container::App::PageElements;
using Codes::Levels::Common::AppModule::AppPage;
using Codes::Levels::Common::AppModule::EButtonStatus;
using Codes::Levels::Common::AppModule::EPageActiveStatus;
using Codes::Levels::L025::Gameplay::PageHistory;
using engine::Vector3;

class L025ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L025");
        flow = &Find<L025LevelFlow>();
        manager = &Find<BrowserAppManager>();
        mainPage = &Find<BrowserAppMainPage>();
        itemPage = &Find<BrowserAppItemPage>();
        navBar = &Find<BrowserAppNavBar>();
        dropdown = &Find<BrowserAppShippingDropdown>();
        pointer = &Find<WaitForOnlineShoppingMainActor>();
        model = WaitForOnlineShoppingContainer::LiveModel();
        ASSERT_TRUE(model);
        // No draw fails unless a test asks for it.
        manager->errorPageChance = -1.0f;
    }
    template <class C>
    void Send(C&& command) {
        WaitForOnlineShoppingContainer::Container()->SendCommand(command);
    }
    // The link of the main page (or the item page) that shows `type`.
    BrowserAppItemLink& MainLink(EItemType type) {
        for (auto* link : engine::FindObjectsOfType<BrowserAppItemLink>())
            if (link->itemType == type && link->parentPage.get() == mainPage) return *link;
        ADD_FAILURE() << "no main-page link for " << engine::ToText(type);
        return *engine::FindObjectOfType<BrowserAppItemLink>();
    }
    BrowserAppClickableItem& ButtonNamed(const std::string& name) {
        for (auto* button : engine::FindObjectsOfType<BrowserAppClickableItem>(true))
            if (button->gameObject().name() == name) return *button;
        ADD_FAILURE() << "no button " << name;
        return *engine::FindObjectOfType<BrowserAppClickableItem>();
    }
    void Click(BrowserAppClickableItem& button) { button.OnAppButtonClicked({}, nullptr); }
    BrowserAppPage* Current() const { return dynamic_cast<BrowserAppPage*>(AppPage::Current()); }
    std::vector<PageHistory> History() const { return manager->pageHistory; }
    void OpenItemFromMain(EItemType type) { Click(MainLink(type)); }
    void Back() { Click(ButtonNamed("BackButton")); }
    void Refresh() { Click(ButtonNamed("RefreshButton")); }

    L025LevelFlow* flow = nullptr;
    BrowserAppManager* manager = nullptr;
    BrowserAppMainPage* mainPage = nullptr;
    BrowserAppItemPage* itemPage = nullptr;
    BrowserAppNavBar* navBar = nullptr;
    BrowserAppShippingDropdown* dropdown = nullptr;
    WaitForOnlineShoppingMainActor* pointer = nullptr;
    Model::BrowserAppModel* model = nullptr;
};

const PageHistory kMain{EBrowserPageType::MainPage};

// ---------------------------------------------------------------- the start

TEST_F(L025ScenarioTest, TheLevelOpensOnTheMainPageWithThePaintBrushBuiltAndItsRelatedItems) {
    Load();
    EXPECT_EQ(Current(), mainPage);
    EXPECT_EQ(mainPage->PageActiveStatus, EPageActiveStatus::Open);
    EXPECT_EQ(model->CurrentItemType.Value(), EItemType::PaintBrush);
    EXPECT_EQ(model->ShippingTarget.Value(), EShippingTarget::Adam);
    ASSERT_TRUE(itemPage->currentLayout);
    EXPECT_EQ(itemPage->itemData.itemType, EItemType::PaintBrush);
    EXPECT_EQ(itemPage->relatedItem1->itemType, itemPage->itemData.relatedItem1);
    EXPECT_EQ(itemPage->relatedItem2->itemType, itemPage->itemData.relatedItem2);
    EXPECT_EQ(itemPage->relatedItem3->itemType, itemPage->itemData.relatedItem3);
    // The item page started before the main page was open: no entry.
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(manager->itemData.size(), static_cast<size_t>(kItemTypeCount));
    EXPECT_TRUE(Errors().empty()) << AudioReport();
}

// ---------------------------------------------------------------- the history

TEST_F(L025ScenarioTest, OpeningAnItemRecordsTheMainPageTwiceAndARelatedItemRecordsTheNewItem) {
    Load();
    OpenItemFromMain(EItemType::Flowers);
    EXPECT_EQ(Current(), itemPage);
    EXPECT_EQ(itemPage->itemData.itemType, EItemType::Flowers);
    EXPECT_EQ(History(), (std::vector<PageHistory>{kMain, kMain}));
    StepSeconds(0.3);
    Click(*itemPage->relatedItem1);  // the cactus
    EXPECT_EQ(Current(), itemPage);
    EXPECT_EQ(model->CurrentItemType.Value(), EItemType::Cactus);
    EXPECT_EQ(History(), (std::vector<PageHistory>{kMain, kMain, PageHistory(EItemType::Cactus)}));
    // The flaw the history keeps: Back reopens the item already shown.
    Back();
    EXPECT_EQ(Current(), itemPage);
    EXPECT_EQ(model->CurrentItemType.Value(), EItemType::Cactus);
    EXPECT_EQ(History(), (std::vector<PageHistory>{kMain, kMain}));
}

TEST_F(L025ScenarioTest, OpeningTheShownItemSwitchesWithoutRebuildingAndARelatedLinkToItDoesNothing) {
    Load();
    OpenItemFromMain(EItemType::PaintBrush);
    EXPECT_EQ(Current(), itemPage);
    EXPECT_EQ(History(), (std::vector<PageHistory>{kMain}));
    StepSeconds(0.3);
    itemPage->relatedItem1->OverrideItemType(EItemType::PaintBrush);
    const size_t shown = LinesWith("ItemPage: show").size();
    Click(*itemPage->relatedItem1);
    EXPECT_EQ(LinesWith("ItemPage: show").size(), shown);
    EXPECT_EQ(History().size(), 1u);
}

TEST_F(L025ScenarioTest, BackWalksTheHistoryAsTheEntriesAndTheItemChangesSay) {
    Load();
    struct Case {
        const char* name;
        std::vector<PageHistory> before;
        EItemType itemBefore;
        EBrowserPageType pageAfter;
        EItemType itemAfter;
        std::vector<PageHistory> after;
    };
    const Case cases[] = {
        // Back to an entry of another item: the item change adds the page now current, the
        // removal takes that one, so the entry gone back to stays on top.
        {"another item", {kMain, PageHistory(EItemType::Boxes)}, EItemType::PaintBrush, EBrowserPageType::ItemPage, EItemType::Boxes,
         {kMain, PageHistory(EItemType::Boxes)}},
        // The same item: the entry is removed.
        {"the same item", {kMain, PageHistory(EItemType::PaintBrush)}, EItemType::PaintBrush, EBrowserPageType::ItemPage,
         EItemType::PaintBrush, {kMain}},
        // To the main page: the item becomes Missing (the page rebuilds for its record).
        {"the main page", {kMain}, EItemType::PaintBrush, EBrowserPageType::MainPage, EItemType::Missing, {kMain}},
        // An empty history opens the main page, also when it is already current.
        {"empty", {}, EItemType::PaintBrush, EBrowserPageType::MainPage, EItemType::PaintBrush, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->SwitchToPage(EBrowserPageType::MainPage);
        Send(Command::SwitchCurrentItemType(c.itemBefore));
        manager->pageHistory = c.before;
        Back();
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Current()->appPageType, c.pageAfter);
        EXPECT_EQ(Current()->PageActiveStatus, EPageActiveStatus::Open);
        EXPECT_EQ(model->CurrentItemType.Value(), c.itemAfter);
        EXPECT_EQ(History(), c.after);
        StepSeconds(0.3);
    }
    EXPECT_EQ(itemPage->itemData.itemType, EItemType::PaintBrush);
}

TEST_F(L025ScenarioTest, FailedSwitchesShowTheErrorPageAndRefreshOpensTheLastFailedPage) {
    Load();
    manager->errorPageChance = 1.0f;
    OpenItemFromMain(EItemType::Glasses);
    EXPECT_EQ(Current()->appPageType, EBrowserPageType::ErrorPage);
    EXPECT_TRUE(manager->hasFailedToReachPage);
    EXPECT_EQ(manager->failedToReachPage, EBrowserPageType::ItemPage);
    // Back from the error page returns to the page before; the failure stays remembered.
    Back();
    EXPECT_EQ(Current(), mainPage);
    EXPECT_TRUE(manager->hasFailedToReachPage);
    // A second failure overwrites the page.
    manager->UnreliableSwitchPage(EBrowserPageType::CartPage, true, true);
    EXPECT_EQ(Current()->appPageType, EBrowserPageType::ErrorPage);
    EXPECT_EQ(manager->failedToReachPage, EBrowserPageType::CartPage);
    manager->errorPageChance = -1.0f;
    Refresh();
    EXPECT_EQ(Current()->appPageType, EBrowserPageType::CartPage);
    EXPECT_FALSE(manager->hasFailedToReachPage);
    // With nothing failed, refresh only flashes the panel.
    StepSeconds(0.3);
    const auto history = History();
    Refresh();
    EXPECT_EQ(Current()->appPageType, EBrowserPageType::CartPage);
    EXPECT_TRUE(manager->transitionPanel->gameObject().activeSelf());
    EXPECT_EQ(History(), history);
}

TEST_F(L025ScenarioTest, ASwitchFailsOnADrawAtOrBelowTheChance) {
    struct Case {
        float draw, chance;
        bool fails;
    };
    const Case cases[] = {{0.0f, 0.0f, true}, {1e-7f, 0.0f, false}, {0.05f, 0.05f, true}, {0.06f, 0.05f, false}, {1.0f, 1.0f, true}};
    for (const Case& c : cases) EXPECT_EQ(BrowserAppManager::SwitchFails(c.draw, c.chance), c.fails) << c.draw << " vs " << c.chance;
}

// The real switch with a chance of 0: a draw of exactly 0 still fails, the next value up does
// not. The shared generator's first draw after this seed is exactly 0 (its first 32-bit output is
// below 256); the one after the next seed is not.
TEST_F(L025ScenarioTest, WithAChanceOfZeroTheSwitchStillFailsOnADrawOfExactlyZero) {
    constexpr int kSeedDrawingZero = 68341133;
    engine::Random::InitState(kSeedDrawingZero);
    ASSERT_EQ(engine::Random::value(), 0.0f) << "the seed's first draw";
    engine::Random::InitState(kSeedDrawingZero + 1);
    ASSERT_GT(engine::Random::value(), 0.0f) << "the next seed's first draw";
    Load();
    manager->errorPageChance = 0.0f;
    engine::Random::InitState(kSeedDrawingZero);
    manager->UnreliableSwitchPage(EBrowserPageType::CartPage, true, true);
    EXPECT_EQ(Current()->appPageType, EBrowserPageType::ErrorPage);
    EXPECT_TRUE(manager->hasFailedToReachPage);
    EXPECT_EQ(manager->failedToReachPage, EBrowserPageType::CartPage);
    Refresh();
    EXPECT_EQ(Current()->appPageType, EBrowserPageType::CartPage);
    StepSeconds(0.3);
    engine::Random::InitState(kSeedDrawingZero + 1);
    manager->UnreliableSwitchPage(EBrowserPageType::ItemPage, true, true);
    EXPECT_EQ(Current(), itemPage);
    EXPECT_FALSE(manager->hasFailedToReachPage);
}

// "L025BadNetwork" is the level with every page change failing.
TEST_F(L025ScenarioTest, TheBadNetworkSceneIsTheLevelWithEverySwitchFailing) {
    LoadLevel("L025BadNetwork");
    auto* bad = engine::FindObjectOfType<BrowserAppManager>();
    ASSERT_TRUE(bad && engine::FindObjectOfType<L025LevelFlow>());
    EXPECT_FLOAT_EQ(bad->errorPageChance, 1.0f);
    EXPECT_EQ(bad->itemData.size(), static_cast<size_t>(kItemTypeCount));
    mainPage = engine::FindObjectOfType<BrowserAppMainPage>();
    manager = bad;
    for (int i = 0; i < 3; ++i) {
        OpenItemFromMain(EItemType::SharkHat);
        EXPECT_EQ(Current()->appPageType, EBrowserPageType::ErrorPage);
        Back();
        StepSeconds(0.3);
    }
}

TEST_F(L025ScenarioTest, TheFirstPanelTimerHidesThePanel) {
    Load();
    StepSeconds(0.5);
    auto& panel = manager->transitionPanel->gameObject();
    ASSERT_FALSE(panel.activeSelf());
    manager->ShowTransitionPanel();
    StepSeconds(0.1);
    manager->ShowTransitionPanel();
    EXPECT_TRUE(panel.activeSelf());
    StepSeconds(0.12);
    EXPECT_FALSE(panel.activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(L025ScenarioTest, MissingRecordsAndPagesAreReportedOnceAndSkipped) {
    Load();
    EXPECT_EQ(manager->GetItemData(EItemType::Boxes), &manager->itemData.back());
    manager->itemData.pop_back();
    EXPECT_EQ(manager->GetItemData(EItemType::Boxes), nullptr);
    // A rebuild for an item without a record keeps the shown layout and changes nothing else.
    auto* shown = itemPage->currentLayout.get();
    const auto history = History();
    Send(Command::SwitchCurrentItemType(EItemType::Boxes));
    StepSeconds(0.1);
    EXPECT_EQ(itemPage->currentLayout.get(), shown);
    EXPECT_EQ(itemPage->itemData.itemType, EItemType::PaintBrush);
    EXPECT_EQ(History(), history);
    int missing = 0;
    for (const auto& error : Errors()) missing += error.find("Boxes") != std::string::npos;
    EXPECT_EQ(missing, 1);
    // A page left out of the list: the per-frame test and a switch report it once.
    manager->pageMap.erase(EBrowserPageType::ItemPage);
    StepSeconds(0.2);
    EXPECT_FALSE(manager->SwitchToPage(EBrowserPageType::ItemPage));
    int pages = 0;
    for (const auto& error : Errors()) pages += error.find("has no page ItemPage") != std::string::npos;
    EXPECT_EQ(pages, 1);
}

// ---------------------------------------------------------------- the carousel

TEST_F(L025ScenarioTest, TheCarouselMovesOneSetAPressWithoutWrapAndDropsPressesDuringASlide) {
    Load();
    auto& next = ButtonNamed("NextItemSetButton");
    auto& previous = ButtonNamed("PrevItemSetButton");
    Click(previous);
    EXPECT_EQ(mainPage->currentItemSet, BrowserAppMainPage::EItemSetPosition::Left);
    EXPECT_FALSE(mainPage->itemSetInTween);
    Click(next);
    Click(next);  // during the slide: dropped
    EXPECT_EQ(mainPage->currentItemSet, BrowserAppMainPage::EItemSetPosition::Center);
    EXPECT_EQ(mainPage->activeBubble.get(), mainPage->centerBubble.get());
    StepSeconds(Scenes::L025::kItemSetTweenTime + 0.1);
    EXPECT_NEAR(mainPage->itemSetGroup->localPosition().x, mainPage->itemSet2X, 1e-4);
    for (int i = 0; i < 2; ++i) {
        Click(next);
        StepSeconds(Scenes::L025::kItemSetTweenTime + 0.1);
    }
    EXPECT_EQ(mainPage->currentItemSet, BrowserAppMainPage::EItemSetPosition::Right);
    EXPECT_EQ(mainPage->activeBubble.get(), mainPage->rightBubble.get());
    EXPECT_NEAR(mainPage->itemSetGroup->localPosition().x, mainPage->itemSet3X, 1e-4);
    // The bubbles: the right one active, the left one back at its authored ring and no dot.
    EXPECT_NEAR(mainPage->rightBubble->innerCircle->localScale().x, mainPage->rightBubble->innerActivateSize, 1e-4);
    EXPECT_NEAR(mainPage->leftBubble->innerCircle->localScale().x, 0.0f, 1e-4);
    EXPECT_NEAR(mainPage->leftBubble->outerCircle->localScale().x, mainPage->leftBubble->outerBaseScale.x, 1e-4);
}

// The cards a player chooses between carry their item's name: each main-page link, and each
// related link of the item page, also once the page has given it another item.
TEST_F(L025ScenarioTest, EveryItemCardShowsTheNameOfItsItem) {
    Load();
    StepSeconds(0.2);
    const struct {
        EItemType type;
        const char* name;
    } names[] = {{EItemType::SharkHat, "Shark hat"},   {EItemType::BerryHat, "Berry hat"}, {EItemType::Glasses, "Glasses"},
                 {EItemType::PaintBrush, "Paint brush"}, {EItemType::Flowers, "Flowers"},  {EItemType::Cactus, "Cactus"},
                 {EItemType::CandyThumbDrive, "Candy thumb drive"}, {EItemType::BunnySet, "Bunny set"},
                 {EItemType::ToiletSet, "Toilet set"}, {EItemType::Boxes, "Boxes"}};
    auto nameOn = [](BrowserAppItemLink& link) -> std::string {
        for (auto* text : link.gameObject().GetComponentsInChildren<engine::WorldText>(true))
            if (text->gameObject().name() == "ItemName") return text->text();
        return "(no name)";
    };
    // The main page's nine links (the boxes are only ever a related item).
    for (const auto& n : names)
        if (n.type != EItemType::Boxes) {
            EXPECT_EQ(nameOn(MainLink(n.type)), n.name);
        }
    OpenItemFromMain(EItemType::Flowers);
    StepSeconds(0.5);
    for (auto* related : {itemPage->relatedItem1.get(), itemPage->relatedItem2.get(), itemPage->relatedItem3.get()}) {
        ASSERT_TRUE(related);
        std::string expected;
        for (const auto& n : names)
            if (n.type == related->itemType) expected = n.name;
        EXPECT_EQ(nameOn(*related), expected) << "a related link shows the item it leads to";
    }
}

// While the strip slides, the cards passing the Next arrow are cut at the strip's edge: the arrow
// and the browser's frame beside the page look as they did at rest.
TEST_F(L025ScenarioTest, TheSlidingCardsStayInsideTheStripBetweenTheArrows) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    StepSeconds(0.5);
    auto* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    auto& next = ButtonNamed("NextItemSetButton");
    const Vector3 arrow = next.transform().position() + Vector3{0, 1.2f, 0};
    const Vector3 frame = mainPage->transform().position() + Vector3{12.4f, 0.6f, 0};
    auto pixelAt = [&](const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return engine::Graphics::ScreenBuffer()->DevicePixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    auto differs = [](const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.05f;
    };
    engine::FrameRender::Render();
    const engine::Color arrowAtRest = pixelAt(arrow), frameAtRest = pixelAt(frame);
    Click(next);
    for (int f = 0; f < 36; ++f) {
        StepSeconds(1.0 / 60.0);
        engine::FrameRender::Render();
        if (differs(pixelAt(arrow), arrowAtRest)) {
            ADD_FAILURE() << "frame " << f << " of the slide: a card covers the Next arrow";
            return;
        }
        if (differs(pixelAt(frame), frameAtRest)) {
            ADD_FAILURE() << "frame " << f << " of the slide: a card covers the browser's frame";
            return;
        }
    }
}

// ---------------------------------------------------------------- the item page

TEST_F(L025ScenarioTest, ARebuildReplacesTheLayoutAtTheEndOfTheFrameAndFillsItFromTheRecord) {
    Load();
    engine::Ref<ItemPageLayoutAccessor> old = itemPage->currentLayout;
    Send(Command::SwitchCurrentItemType(EItemType::Flowers));
    EXPECT_TRUE(old);  // until the frame ends
    ASSERT_TRUE(itemPage->currentLayout);
    EXPECT_NE(itemPage->currentLayout.get(), old.get());
    StepSeconds(1.0 / 60.0);
    EXPECT_FALSE(old);
    int layouts = 0;
    for (auto* layout : engine::FindObjectsOfType<ItemPageLayoutAccessor>(true)) layouts += layout != nullptr;
    EXPECT_EQ(layouts, 1);
    // The sale text: set only for an item on sale.
    struct Case {
        EItemType type;
        std::string sale;
    };
    for (const Case& c : {Case{EItemType::Flowers, ""}, Case{EItemType::PaintBrush, "SALE $2.99"}, Case{EItemType::Boxes, "SALE $1.99"}}) {
        Send(Command::SwitchCurrentItemType(c.type));
        auto* layout = itemPage->currentLayout.get();
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->salePriceText->text(), c.sale) << engine::ToText(c.type);
        EXPECT_EQ(layout->priceText->text(), itemPage->itemData.priceText);
        EXPECT_EQ(layout->mainImage->sprite(), itemPage->itemData.image);
        EXPECT_EQ(layout->hoverImage->sprite(), itemPage->itemData.largeImage);
        StepSeconds(1.0 / 60.0);
    }
}

TEST_F(L025ScenarioTest, ALinkShowsTheSmallPictureOnlyForTheSmallIcon) {
    Load();
    auto& link = *itemPage->relatedItem1;
    const auto& record = manager->itemData[static_cast<size_t>(EItemType::Cactus)];
    struct Case {
        EIconType icon;
        std::shared_ptr<engine::Sprite> shown;
    };
    for (const Case& c : {Case{EIconType::Small, record.smallImage}, Case{EIconType::Medium, record.image}, Case{EIconType::Large, record.image}}) {
        link.iconType = c.icon;
        link.OverrideItemType(EItemType::Cactus);
        EXPECT_EQ(link.itemIcon->sprite(), c.shown) << engine::ToText(c.icon);
        EXPECT_NE(link.itemIcon->sprite(), record.largeImage);
    }
}

TEST_F(L025ScenarioTest, TheZoomPansTheLargePictureByMinusTwoAndReentryDuringTheShrinkGrowsItBack) {
    Load();
    OpenItemFromMain(EItemType::Flowers);
    StepSeconds(0.3);
    auto& area = itemPage->hoverTrigger->gameObject().transform();
    // The pan: the built place plus the pointer's offset from the area times -2, on each axis.
    pointer->transform().SetPosition(area.position() + Vector3(0.5f, -0.25f, 0));
    itemPage->OnHoverStay(*pointer->gameObject().GetComponent<engine::Collider2D>());
    const Vector3 expected = itemPage->layoutHoverImageOrigin + Vector3(-1.0f, 0.5f, 0);
    EXPECT_NEAR(itemPage->layoutHoverImage->localPosition().x, expected.x, 1e-4);
    EXPECT_NEAR(itemPage->layoutHoverImage->localPosition().y, expected.y, 1e-4);
    // The window.
    auto& window = itemPage->hoverImage->gameObject();
    EXPECT_FALSE(window.activeSelf());
    itemPage->OnHoverEnter();
    EXPECT_TRUE(window.activeSelf());
    StepSeconds(0.6);
    EXPECT_NEAR(window.transform().localScale().x, itemPage->hoverImageScale.x, 1e-4);
    itemPage->OnHoverExit();
    StepSeconds(0.4);  // past the in-back's wind-up: shrinking
    EXPECT_LT(window.transform().localScale().x, itemPage->hoverImageScale.x);
    itemPage->OnHoverEnter();
    StepSeconds(0.6);
    EXPECT_TRUE(window.activeSelf());
    EXPECT_NEAR(window.transform().localScale().x, itemPage->hoverImageScale.x, 1e-4);
    itemPage->OnHoverExit();
    StepSeconds(0.6);
    EXPECT_FALSE(window.activeSelf());
}

TEST_F(L025ScenarioTest, TwoAddToCartPressesFlyTwoBubblesAndPopTheCartButtonTwice) {
    Load();
    OpenItemFromMain(EItemType::Flowers);
    StepSeconds(0.3);
    auto& addToCart = ButtonNamed("AddToCartButton");
    auto bubbles = [] { return engine::FindObjectsOfType<BuyBubble>(true).size(); };
    Click(addToCart);
    StepSeconds(0.1);
    Click(addToCart);
    EXPECT_EQ(bubbles(), 2u);
    for (auto* bubble : engine::FindObjectsOfType<BuyBubble>(true)) EXPECT_EQ(bubble->imageRenderer->sprite(), itemPage->itemData.smallImage);
    StepSeconds(0.95);
    EXPECT_EQ(bubbles(), 1u);  // the first arrived; the cart button pops
    EXPECT_GT(itemPage->toCartButtonTransform->localScale().x, itemPage->cartButtonScale.x + 1e-3);
    StepSeconds(0.15);
    EXPECT_EQ(bubbles(), 0u);
    StepSeconds(0.4);
    EXPECT_NEAR(itemPage->toCartButtonTransform->localScale().x, itemPage->cartButtonScale.x, 1e-4);
}

// ---------------------------------------------------------------- page elements and the pointer

TEST_F(L025ScenarioTest, UpdateStarsShowsWholeStarsClampedToTheRow) {
    Load();
    auto& stars = *itemPage->currentLayout->stars;
    ASSERT_EQ(stars.stars.size(), 5u);
    struct Case {
        int number, shown;
    };
    for (const Case& c : {Case{3, 3}, Case{0, 0}, Case{-1, 0}, Case{7, 5}, Case{5, 5}}) {
        stars.UpdateStars(c.number);
        int shown = 0;
        for (size_t i = 0; i < stars.stars.size(); ++i) {
            const bool active = stars.stars[i]->gameObject().activeSelf();
            shown += active;
            EXPECT_EQ(active, static_cast<int>(i) < c.shown) << c.number << " star " << i;
        }
        EXPECT_EQ(shown, c.shown) << c.number;
    }
}

TEST_F(L025ScenarioTest, ThePointersSquashEndsAtScaleOneAndItsCursorFollowsContacts) {
    Load();
    pointer->PerformInteraction(true);
    StepSeconds(0.03);
    EXPECT_LT(pointer->transform().localScale().x, 1.0f);
    pointer->PerformInteraction(true);
    pointer->PerformInteraction(false);
    StepSeconds(0.2);
    EXPECT_NEAR(pointer->transform().localScale().x, 1.0f, 1e-5);
    EXPECT_NEAR(pointer->transform().localScale().z, 1.0f, 1e-5);
    // The cursor: entering a button shows the hand, leaving it the arrow; other colliders nothing.
    auto* button = ButtonNamed("NextItemSetButton").gameObject().GetComponent<engine::Collider2D>();
    auto* area = itemPage->hoverTrigger.get();
    pointer->OnTriggerEnter2D(*button);
    EXPECT_EQ(pointer->Cursor(), WaitForOnlineShoppingMainActor::ECursor::Hand);
    pointer->OnTriggerExit2D(*area);
    EXPECT_EQ(pointer->Cursor(), WaitForOnlineShoppingMainActor::ECursor::Hand);
    pointer->OnTriggerExit2D(*button);
    EXPECT_EQ(pointer->Cursor(), WaitForOnlineShoppingMainActor::ECursor::Arrow);
}

// ---------------------------------------------------------------- the buttons

TEST_F(L025ScenarioTest, EachPageReadsButtonNumbersByItsOwnButtonsAndRefusesTheRestWithoutThrowing) {
    Load();
    auto& someButton = ButtonNamed("NextItemSetButton");
    // The main page: 3 (its own ToCart) and above refused, nothing changes.
    const auto before = History();
    mainPage->OnClickPageClickableItem(3, someButton);
    EXPECT_EQ(Current(), mainPage);
    EXPECT_EQ(mainPage->currentItemSet, BrowserAppMainPage::EItemSetPosition::Left);
    // GoToItem from a button that is not a link: nothing.
    mainPage->OnClickPageClickableItem(0, someButton);
    EXPECT_EQ(Current(), mainPage);
    EXPECT_EQ(History(), before);
    // The dropdown: 0 to 3 choose, 4 is refused.
    for (int i = 0; i < 4; ++i) {
        dropdown->OnClickPageClickableItem(i, someButton);
        EXPECT_EQ(model->ShippingTarget.Value(), static_cast<EShippingTarget>(i));
    }
    dropdown->OnClickPageClickableItem(4, someButton);
    EXPECT_EQ(model->ShippingTarget.Value(), EShippingTarget::Dylan);
    // The navigation bar: numbers by sibling order; 2 does nothing.
    EXPECT_EQ(ButtonNamed("BackButton").ButtonIndex(), 0);
    EXPECT_EQ(ButtonNamed("RefreshButton").ButtonIndex(), 1);
    navBar->OnClickPageClickableItem(2, someButton);
    EXPECT_EQ(Current(), mainPage);
    // The item page refuses 3.
    itemPage->OnClickPageClickableItem(3, someButton);
    int refused = 0;
    for (const auto& error : Errors()) refused += error.find("has no button") != std::string::npos;
    EXPECT_EQ(refused, 3);
    // A pressed button ignores clicks.
    auto& next = ButtonNamed("NextItemSetButton");
    next.SetButtonStatus(EButtonStatus::Pressed);
    Click(next);
    EXPECT_EQ(mainPage->currentItemSet, BrowserAppMainPage::EItemSetPosition::Left);
    // The cart's checkout plays the click visual only.
    manager->SwitchToPage(EBrowserPageType::CartPage);
    Click(ButtonNamed("CheckoutButton"));
    EXPECT_EQ(Current()->appPageType, EBrowserPageType::CartPage);
    StepSeconds(1.0);
    EXPECT_TRUE(flow->IsInState("Interaction"));
}

TEST_F(L025ScenarioTest, AButtonWithoutAnAppManagerIsRefusedWithTheLoggedMessage) {
    Load();
    auto& loose = engine::GameObject::Create("LooseButton");
    loose.AddComponent<engine::BoxCollider2D>();
    auto& button = loose.AddComponent<BrowserAppClickableItem>();
    StepSeconds(0.05);
    button.InteractWith({}, nullptr);
    bool logged = false;
    for (const auto& error : Errors()) logged |= error.find("LooseButton : the attached PadPanel is Null. Abort!") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(L025ScenarioTest, TheGraphEndsTheBrowsingAfterItsTimeWithoutAnAchievement) {
    Load();
    EXPECT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, Scenes::L025::kIntroductionSeconds + 0.5));
    EXPECT_FALSE(flow->introCam->gameObject().activeSelf());
    EXPECT_FALSE(StepUntil([&] { return flow->IsInState("End"); }, Scenes::L025::kInteractionSeconds - 1.0));
    EXPECT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 2.0));
    EXPECT_FALSE(Logged("Achievement:"));
}

// ---------------------------------------------------------------- a second play, the level torn down

TEST_F(L025ScenarioTest, ASecondPlayInTheSameRunStartsOnThePaintBrushWithAnEmptyHistory) {
    Load();
    OpenItemFromMain(EItemType::Cactus);
    StepSeconds(0.3);
    ASSERT_EQ(model->CurrentItemType.Value(), EItemType::Cactus);
    Load();
    EXPECT_EQ(model->CurrentItemType.Value(), EItemType::PaintBrush);
    EXPECT_EQ(itemPage->itemData.itemType, EItemType::PaintBrush);
    EXPECT_EQ(Current(), mainPage);
    EXPECT_TRUE(History().empty());
}

TEST_F(L025ScenarioTest, WithTheFlowGoneAClickSendsNothingAndMakesNoNewContainer) {
    Load();
    engine::Destroy(flow->gameObject());
    StepSeconds(0.1);
    ASSERT_FALSE(WaitForOnlineShoppingContainer::HasInstance());
    Click(MainLink(EItemType::Glasses));
    Click(ButtonNamed("AddToCartButton"));
    Back();
    StepSeconds(0.3);
    EXPECT_FALSE(WaitForOnlineShoppingContainer::HasInstance());
    EXPECT_EQ(WaitForOnlineShoppingContainer::LiveModel(), nullptr);
}

}  // namespace
