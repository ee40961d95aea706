/*
 * Runs the shop's browser: a clicked item hands its number to the page it sits on, and the page
 * turns it into a command. The manager listens for the back and refresh events and switches pages,
 * with pageHistory as the way back. A page opened through UnreliableSwitchPage may give way to the
 * ErrorPage, and the page that was wanted is remembered for the next refresh.
 */
#include "Codes/Levels/L025/Container/App/BrowserApp.h"

#include <string>

#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L025::Container::App {

using Common::AppModule::AppPage;
using Common::AppModule::EPageActiveStatus;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// ---------------------------------------------------------------- pages and buttons

void BrowserAppPage::Awake() { browserAppManager = gameObject().GetComponentInParent<BrowserAppManager>(); }

// Only logs; the caller has to return by itself.
void BrowserAppPage::RefuseButton(int number) const {
    D::Err("[" + gameObject().name() + "] has no button " + std::to_string(number) + ": the click is ignored");
}

void BrowserAppClickableItem::OnEnable() {
    AppClickableItem::OnEnable();
    parentPage = gameObject().GetComponentInParent<BrowserAppPage>();
}

void BrowserAppClickableItem::OnInitialize() {
    // The effect is looked up first so that it is there when the starting status is applied to it.
    buttonEffect = gameObject().GetComponent<Common::Panel::Effects::ClickableButtonEffect>();
    SetButtonStatus(Common::AppModule::EButtonStatus::Normal);
    SetButtonEffect(ButtonStatus());
}

void BrowserAppClickableItem::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    // An item still in its pressed state swallows further clicks, so its page isn't told twice.
    if (ButtonStatus() == Common::AppModule::EButtonStatus::Pressed) return;
    PlayButtonClickVisual();
    if (auto* page = parentPage.get()) page->OnClickPageClickableItem(ButtonIndex(), *this);
}

void BrowserAppNavBar::OnClickPageClickableItem(int number, BrowserAppClickableItem&) {
    switch (static_cast<ENavBarButton>(number)) {
        case ENavBarButton::Back: SendWhileLive(Command::BackCommand()); break;
        case ENavBarButton::Refresh: SendWhileLive(Command::RefreshCommand()); break;
        default: break;
    }
}

void BrowserAppShippingDropdown::OnClickPageClickableItem(int number, BrowserAppClickableItem&) {
    // Checked before the cast, so that only numbers from 0 to ToDylan become a target. A button
    // added after ToDylan needs this bound moved.
    if (number < 0 || number > static_cast<int>(EShippingButton::ToDylan)) {
        RefuseButton(number);
        return;
    }
    // The buttons run in EShippingTarget's order.
    SendWhileLive(Command::SwitchShippingCommand(static_cast<EShippingTarget>(number)));
}

// ---------------------------------------------------------------- the app manager

void BrowserAppManager::Start() {
    HideTransitionPanel();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBackArgs>::Create(this, [this](Sender, const Event::NotifyBackArgs&) { OnNotifyBack(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyRefreshArgs>::Create(this, [this](Sender, const Event::NotifyRefreshArgs&) { OnNotifyRefresh(); }));
    // The item page is ticked from here, and only while it is open.
    engine::EveryUpdate(*this).Subscribe(*this, [this] {
        if (IsItemPageOpen()) TickItemPage();
    });
    pageHistory.reserve(64);
    // Opened directly, so the first page can't fail at random and leaves no history entry.
    SwitchToPage(EBrowserPageType::MainPage, true, true);
}

AppPage* BrowserAppManager::AttachedPage(EBrowserPageType page) {
    if (AppPage* found = PageOfOrNull(page)) return found;
    const int index = static_cast<int>(page);
    const bool known = index >= 0 && index < kBrowserPageTypeCount;
    // IsItemPageOpen asks every frame, so a missing page is reported once only. A value outside
    // the enum has no flag to remember it and is logged each time; testing known first also keeps
    // it from indexing the array.
    if (!known || !reportedMissingPage_[index]) {
        if (known) reportedMissingPage_[index] = true;
        D::Err("[" + gameObject().name() + "] has no page " + engine::ToText(page) + ": what needs it is skipped");
    }
    return nullptr;
}

bool BrowserAppManager::SwitchToPage(EBrowserPageType page, bool closeCurrent, bool minimizeCurrent) {
    // If the page is missing, the current one stays open.
    if (!AttachedPage(page)) return false;
    SwitchPage(page, closeCurrent, minimizeCurrent);
    D::Info("BrowserApp: open " + engine::ToText(page) + ", history " + std::to_string(pageHistory.size()));
    return true;
}

void BrowserAppManager::UnreliableSwitchPage(EBrowserPageType page, bool closeCurrent, bool minimizeCurrent) {
    // Must come before the switch, as it records the page being left, which is the current one
    // only until then.
    LogHistory();
    if (SwitchFails(engine::Random::value(), errorPageChance)) {
        D::Info("BrowserApp: " + engine::ToText(page) + " does not come through; the browser shows its ErrorPage");
        hasFailedToReachPage = true;
        failedToReachPage = page;
        // From here on the ErrorPage is what opens; the page asked for survives only in
        // failedToReachPage.
        page = EBrowserPageType::ErrorPage;
    }
    SwitchToPage(page, closeCurrent, minimizeCurrent);
    ShowTransitionPanel();
}

void BrowserAppManager::LogHistory() {
    auto* current = dynamic_cast<BrowserAppPage*>(AppPage::Current());
    if (!current) return;
    // An item page is recorded by its item, since the page type alone wouldn't tell Back which
    // item to show again. If the current page isn't a browser page, nothing is recorded.
    if (current->appPageType == EBrowserPageType::ItemPage) {
        auto* model = WaitForOnlineShoppingContainer::LiveModel();
        pageHistory.emplace_back(model ? model->CurrentItemType.Value() : EItemType::Missing);
    } else {
        pageHistory.emplace_back(current->appPageType);
    }
}

void BrowserAppManager::ShowTransitionPanel() {
    if (auto* panel = transitionPanel.get()) panel->gameObject().SetActive(true);
    RxTimerExtension::AttachRxTimer(*this, transitionTime, [this] { HideTransitionPanel(); });
}

void BrowserAppManager::HideTransitionPanel() {
    if (auto* panel = transitionPanel.get()) panel->gameObject().SetActive(false);
}

// The item type's number is its position in itemData: with 5 records, types 0 to 4 are found and
// type 5 gives null, so callers must test the result. The pointer leads into the list itself and
// holds only while the list is unchanged.
const Gameplay::ItemData* BrowserAppManager::GetItemData(EItemType type) {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(itemData.size())) return &itemData[static_cast<size_t>(index)];
    const bool known = index >= 0 && index < kItemTypeCount;
    if (!known || !reportedMissingItem_[index]) {
        if (known) reportedMissingItem_[index] = true;
        D::Err("[" + gameObject().name() + "] has no record of the item " + engine::ToText(type) + " (" + std::to_string(index) +
               " of " + std::to_string(itemData.size()) + " records): what needs it is skipped");
    }
    return nullptr;
}

// A missing item page counts as not open.
bool BrowserAppManager::IsItemPageOpen() {
    AppPage* page = AttachedPage(EBrowserPageType::ItemPage);
    return page && page->PageActiveStatus == EPageActiveStatus::Open;
}

void BrowserAppManager::TickItemPage() {
    if (AppPage* page = AttachedPage(EBrowserPageType::ItemPage)) page->Tick(engine::Time::deltaTime());
}

void BrowserAppManager::OnNotifyBack() {
    if (pageHistory.empty()) {
        SwitchToPage(EBrowserPageType::MainPage, true, true);
        return;
    }
    // A copy, because the item change below can add to the history and move its storage, which
    // would leave a reference dangling.
    const Gameplay::PageHistory entry = pageHistory.back();
    // Goes around UnreliableSwitchPage, so going back never fails at random and this step adds no
    // entry of its own.
    SwitchToPage(entry.pageType, true, true);
    SendWhileLive(Command::SwitchCurrentItemType(entry.itemType));
    // The item change may have added an entry (the item page records the page now current): the
    // last entry as the history stands now is the one taken off.
    if (!pageHistory.empty()) pageHistory.pop_back();
}

void BrowserAppManager::OnNotifyRefresh() {
    D::Info(hasFailedToReachPage ? "BrowserApp: refresh, reopening " + engine::ToText(failedToReachPage) : std::string("BrowserApp: refresh"));
    // The transition shows on every refresh, even when there is no failed page to reopen.
    ShowTransitionPanel();
    if (!hasFailedToReachPage) return;
    // The retry skips the random failure, so one refresh is enough to reach the page if it is
    // attached. It leaves the history alone, as the page left behind was recorded at the failed
    // attempt.
    SwitchToPage(failedToReachPage, true, true);
    hasFailedToReachPage = false;
}

}  // namespace Codes::Levels::L025::Container::App
