#pragma once
// The browser app of L025: its app manager, the page and button bases and the four small pages.
//
// BrowserAppManager owns the pages (the shared app manager's attachedPages, keyed by their
// EBrowserPageType). At start it hides the transition panel, listens for back and refresh,
// ticks the item page each frame while it is open, and opens the main page (no history, no
// failure, no panel). UnreliableSwitchPage, the page change the pages ask for, first records
// the page being left (LogHistory), then draws a number in [0, 1]: at or below errorPageChance
// the switch fails, remembers the page asked for and opens the error page instead; then it
// switches and flashes the transition panel (shown, hidden by its own timer of transitionTime;
// the first timer to run out hides it). Back opens the last history entry's page, sets the
// model's item to the entry's item (Missing for a page that is not the item page) and then takes
// the last entry off the history as it stands after that; with an empty history it opens the main
// page. Refresh flashes the panel and, after a failed switch, opens the page that failed.
//
// The history follows the item page too: it records the page current at each change of the
// shown item. Opening an item from the main page therefore records the main page twice, a related
// item records an item-page entry carrying the new item, and Back after a related item reopens
// the item already shown. A browser would not do that, but the shop's history works this way
// step by step, and the order is kept.
//
// Missing scene data is reported, not fatal: a page key no attached page has, or an item with no
// record, logs an error naming it (once per page and per item) and the step that needed it is
// skipped.
//
// BrowserAppPage is a page of the app: its key is appPageType, its manager the BrowserAppManager
// above it (found when it is created), and it always opens and closes with the shared default
// tween. BrowserAppClickableItem is a button: a click (unless its status is Pressed) plays the
// click visual and hands the button's number (ButtonIndex) and the button to its page, the
// nearest BrowserAppPage above it (looked up each time it is enabled). Each page reads the
// number by its own buttons:
//   navigation bar   Back 0, Refresh 1, other numbers nothing;
//   shipping         ToAdam 0, ToJessi 1, ToPeter 2, ToDylan 3, another number logged and ignored;
//   cart, error      nothing (the click visual only).
#include <array>
#include <vector>

#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/AppModule/AppPage.h"
#include "Codes/Levels/L025/Container/WaitForOnlineShoppingContainer.h"
#include "Codes/Levels/L025/Gameplay/BrowserRecords.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L025::Container::App {

class BrowserAppManager;
class BrowserAppClickableItem;

class BrowserAppPage : public Common::AppModule::AppPage, public WaitForOnlineShoppingContainerUser {
public:
    ENGINE_TYPE_NAME(BrowserAppPage)

    // Scene data.
    EBrowserPageType appPageType = EBrowserPageType::MainPage;
    // Found among the parents when the page is created.
    engine::Ref<BrowserAppManager> browserAppManager;

    // Replaces the shared page's creation step: no page effect is looked up.
    void Awake() override;
    Common::AppModule::PageKey GetSubPanelType() const override { return appPageType; }
    void Tick(float) override {}
    // A click of the page's button `number`; nothing here.
    virtual void OnClickPageClickableItem(int number, BrowserAppClickableItem& item) {}

protected:
    // The error line for a button number the page has no action for.
    void RefuseButton(int number) const;
};

class BrowserAppClickableItem : public Common::AppModule::AppClickableItem, public WaitForOnlineShoppingContainerUser {
public:
    ENGINE_TYPE_NAME(BrowserAppClickableItem)

    engine::Ref<BrowserAppPage> parentPage;

    void OnEnable() override;
    // The button effect on its own object, status Normal.
    void OnInitialize() override;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit,
                            Modules::InteractableSystem::Actors::InteractableActor* actor = nullptr) override;
};

class BrowserAppManager : public Common::AppModule::AbstractAppManager, public WaitForOnlineShoppingContainerUser {
public:
    ENGINE_TYPE_NAME(BrowserAppManager)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> transitionPanel;
    // One record per item, in EItemType order from Missing.
    std::vector<Gameplay::ItemData> itemData;
    float errorPageChance = 0.05f;
    float transitionTime = 0.2f;
    // Run time: the back history, oldest first.
    std::vector<Gameplay::PageHistory> pageHistory;
    bool hasFailedToReachPage = false;
    EBrowserPageType failedToReachPage = EBrowserPageType::MainPage;

    void Start() override;

    void UnreliableSwitchPage(EBrowserPageType page, bool closeCurrent, bool minimizeCurrent);
    // The base switch, when the page is attached (else an error line, once per page).
    bool SwitchToPage(EBrowserPageType page, bool closeCurrent = true, bool minimizeCurrent = true);
    void LogHistory();
    void ShowTransitionPanel();
    void HideTransitionPanel();
    // The record of an item, or null (with an error line, once per item) when the list has none.
    const Gameplay::ItemData* GetItemData(EItemType type);
    bool IsItemPageOpen();
    // Whether a switch with this draw fails: a draw at or below the chance (so a chance of 0
    // still fails on a draw of exactly 0).
    static bool SwitchFails(float draw, float chance) { return draw <= chance; }
    void TickItemPage();
    void OnNotifyBack();
    void OnNotifyRefresh();

private:
    Common::AppModule::AppPage* AttachedPage(EBrowserPageType page);
    std::array<bool, kBrowserPageTypeCount> reportedMissingPage_{};
    std::array<bool, kItemTypeCount> reportedMissingItem_{};
};

class BrowserAppNavBar : public BrowserAppPage {
public:
    ENGINE_TYPE_NAME(BrowserAppNavBar)
    enum class ENavBarButton : int { Back = 0, Refresh = 1 };
    void OnClickPageClickableItem(int number, BrowserAppClickableItem& item) override;
};

class BrowserAppShippingDropdown : public BrowserAppPage {
public:
    ENGINE_TYPE_NAME(BrowserAppShippingDropdown)
    enum class EShippingButton : int { ToAdam = 0, ToJessi = 1, ToPeter = 2, ToDylan = 3 };
    void OnClickPageClickableItem(int number, BrowserAppClickableItem& item) override;
};

class BrowserAppCartPage : public BrowserAppPage {
public:
    ENGINE_TYPE_NAME(BrowserAppCartPage)
    enum class ECartPageButton : int { ScrollUp = 0, ScrollDown = 1, ChangeShipping = 2, Checkout = 3 };
    void OnClickPageClickableItem(int, BrowserAppClickableItem&) override {}
};

class BrowserAppErrorPage : public BrowserAppPage {
public:
    ENGINE_TYPE_NAME(BrowserAppErrorPage)
    void OnClickPageClickableItem(int, BrowserAppClickableItem&) override {}
};

}  // namespace Codes::Levels::L025::Container::App
