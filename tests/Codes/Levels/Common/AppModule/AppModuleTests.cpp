// App pages and their manager: the order of a page switch with each pair of flags, Current that
// is never cleared and outlives its page, the default and effect looks, and the app buttons
// (index, press dip, missing manager, status looks, the click command).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/AppModule/AppPage.h"
#include "Codes/Levels/Common/AppModule/ClickAppButtonCommand.h"
#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "Codes/Levels/Common/Panel/Effects/PanelEffect.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Levels::Common::AppModule;
using Codes::Levels::Common::Panel::Effects::ClickableButtonEffect;
using Codes::Levels::Common::Panel::Effects::PanelEffect;
using engine::Vector3;
using Lines = std::vector<std::string>;

namespace {

// The names given here are what ToText and PageKey::ToString print, so the journal texts such as
// "open Mail" depend on them. EOtherApp::Mail shares the value 0 with EPhonePage::Mail on purpose:
// it shows that a page key compares the enumeration as well as the number.
enum class EPhonePage { Mail = 0, Chat = 1, Map = 2 };
ENGINE_ENUM_NAMES(EPhonePage, "Mail", "Chat", "Map")
enum class EOtherApp { Mail = 0 };

// Shared by the pages and managers of every test, and not emptied between tests. A test clears it
// just before the action it checks, so that lines from the setup or an earlier test do not count.
Lines g_journal;

// Writes its calls to the journal around the base class's work. Opening is logged after the base
// call and closing before it, so the lines come out in the order in which pages really change.
class TestPage : public AppPage {
public:
    ENGINE_TYPE_NAME(TestPage)
    EPhonePage key = EPhonePage::Mail;
    PageKey GetSubPanelType() const override { return key; }
    void Tick(float) override {}
    // Logged once the page is opening (after it closed the page opened last).
    void OpenPage(bool closeCurrent) override {
        // The base call closes the page in Current through the virtual ClosePage, so that page's
        // "close" line is already in the journal when this page adds its "open" line.
        AppPage::OpenPage(closeCurrent);
        g_journal.push_back("open " + engine::ToText(key));
    }
    void ClosePage() override {
        g_journal.push_back("close " + engine::ToText(key));
        AppPage::ClosePage();
    }
};

// Records which hook ran and with which key. Hook lines and page lines go to the same journal,
// which lets one comparison check their order against each other. Initialize only counts, to show
// that it runs once per manager.
class TestManager : public AbstractAppManager {
public:
    ENGINE_TYPE_NAME(TestManager)
    int initialized = 0;
    void Initialize() override { ++initialized; }
    void OnClosePage(const PageKey& k) override { g_journal.push_back("OnClosePage(" + k.ToString() + ")"); }
    void OnMinimizePage(const PageKey& k) override { g_journal.push_back("OnMinimizePage(" + k.ToString() + ")"); }
    void OnMaximizePage(const PageKey& k) override { g_journal.push_back("OnMaximizePage(" + k.ToString() + ")"); }
    void OnSwitchPage(const PageKey& k) override { g_journal.push_back("OnSwitchPage(" + k.ToString() + ")"); }
};

// Plain pointers into the scene: they are valid only while the engine that created the objects
// lives and the objects are not destroyed. The pages stand in the order of the keys given to
// MakePhone.
struct Phone {
    TestManager* manager = nullptr;
    std::vector<TestPage*> pages;
};

// A manager with one page per key under it, woken together.
Phone MakePhone(const std::string& name, std::vector<EPhonePage> keys) {
    Phone p;
    auto& root = engine::GameObject::Create(name);
    // The root stays inactive while it is filled. The manager builds pageMap from attachedPages
    // and the page keys when it wakes, so both have to be set before SetActive(true); a page woken
    // at once would still carry the default key Mail.
    root.SetActive(false);
    p.manager = &root.AddComponent<TestManager>();
    for (EPhonePage k : keys) {
        // As a child of the inactive root the page does not wake yet, and it later finds its owner
        // by looking up through its ancestors.
        auto& go = engine::GameObject::Create(engine::ToText(k), &root.transform());
        auto& page = go.AddComponent<TestPage>();
        page.key = k;
        p.manager->attachedPages.emplace_back(&page);
        p.pages.push_back(&page);
    }
    root.SetActive(true);
    return p;
}

}  // namespace

// In the expected lists the close flag wins over the minimize flag: with both set only OnClosePage
// runs. With either flag set Mail is closed twice, first by the manager after its hook and then by
// Chat's opening. With neither, the opening alone closes it and no close or minimize hook runs.
TEST(AppModule, SwitchPageRunsTheHooksAndClosesTheCurrentPageTwice) {
    struct Case {
        bool closeCurrent, minimizeCurrent;
        Lines expected;
    };
    const Case cases[] = {
        {true, true, {"OnClosePage(Mail)", "close Mail", "OnSwitchPage(Chat)", "close Mail", "open Chat"}},
        {true, false, {"OnClosePage(Mail)", "close Mail", "OnSwitchPage(Chat)", "close Mail", "open Chat"}},
        {false, true, {"OnMinimizePage(Mail)", "close Mail", "OnSwitchPage(Chat)", "close Mail", "open Chat"}},
        {false, false, {"OnSwitchPage(Chat)", "close Mail", "open Chat"}},
    };
    for (const Case& c : cases) {
        // A new engine for each case gives each pair of flags its own manager and pages, so the
        // count of Initialize calls starts at zero again.
        engine::HeadlessEngine e;
        Phone phone = MakePhone("Phone", {EPhonePage::Mail, EPhonePage::Chat});
        EXPECT_EQ(phone.manager->initialized, 1);
        EXPECT_EQ(phone.manager->pageMap.size(), 2u);
        EXPECT_EQ(phone.pages[0]->owner.get(), phone.manager) << "the owner is found among the ancestors";
        EXPECT_EQ(phone.pages[0]->GetPageStatus(), EPageActiveStatus::Close) << "closed until first opened";
        // Makes Mail the current page, since the flags matter only when there is a page to leave.
        // The journal is cleared afterwards to drop the lines of this first switch.
        phone.manager->SwitchPage(EPhonePage::Mail);
        g_journal.clear();
        phone.manager->SwitchPage(EPhonePage::Chat, c.closeCurrent, c.minimizeCurrent);
        EXPECT_EQ(g_journal, c.expected) << c.closeCurrent << c.minimizeCurrent;
        EXPECT_EQ(AppPage::Current(), phone.pages[1]);
        EXPECT_EQ(phone.pages[0]->GetPageStatus(), EPageActiveStatus::Close);
        EXPECT_EQ(phone.pages[1]->GetPageStatus(), EPageActiveStatus::Open);
    }
}

TEST(AppModule, CurrentIsNeverClearedAndADestroyedPageReadsAsNone) {
    engine::HeadlessEngine e;
    Phone phone = MakePhone("Phone", {EPhonePage::Mail, EPhonePage::Chat, EPhonePage::Map});
    phone.manager->SwitchPage(EPhonePage::Mail);

    g_journal.clear();
    // There is no shortcut for the page already shown. The call leaves out both flags and still
    // runs OnClosePage, so closing the current page is the default.
    phone.manager->SwitchPage(EPhonePage::Mail);
    EXPECT_EQ(g_journal, (Lines{"OnClosePage(Mail)", "close Mail", "OnSwitchPage(Mail)", "close Mail", "open Mail"}))
        << "switching to the current page closes and reopens it";
    EXPECT_EQ(AppPage::Current(), phone.pages[0]);
    EXPECT_EQ(phone.pages[0]->GetPageStatus(), EPageActiveStatus::Open);

    g_journal.clear();
    // Current still names Mail after this, so the next switch treats Mail as open and closes it
    // again. In the journal Mail is closed three times: by this call, by the switch's own close
    // step and by Chat's opening. Closing a closed page therefore has to be harmless.
    phone.manager->ClosePage(EPhonePage::Mail);
    EXPECT_EQ(AppPage::Current(), phone.pages[0]) << "closing keeps Current";
    phone.manager->SwitchPage(EPhonePage::Chat);
    EXPECT_EQ(g_journal, (Lines{"OnClosePage(Mail)", "close Mail", "OnClosePage(Mail)", "close Mail", "OnSwitchPage(Chat)",
                                "close Mail", "open Chat"}));

    g_journal.clear();
    // Maximizing opens Map, and that opening closes Chat without OnClosePage. Minimizing closes
    // Map again but does not bring Chat back, and it leaves Map in Current.
    phone.manager->MaximizePage(EPhonePage::Map);
    phone.manager->MinimizePage(EPhonePage::Map);
    EXPECT_EQ(g_journal, (Lines{"OnMaximizePage(Map)", "close Chat", "open Map", "OnMinimizePage(Map)", "close Map"}));

    EXPECT_THROW(phone.manager->SwitchPage(EOtherApp::Mail), std::out_of_range) << "same value, other enumeration";

    // Map is the page to destroy because it is the one in Current: MaximizePage opened it and
    // MinimizePage did not clear it. The step lets the destruction go through before Current is
    // read.
    engine::Destroy(phone.pages[2]->gameObject());
    e.step();
    EXPECT_EQ(AppPage::Current(), nullptr) << "the destroyed page is no page";
    g_journal.clear();
    // Chat was already closed when Map opened, and Current is now empty, so neither the manager
    // nor the opening finds a page to close.
    phone.manager->SwitchPage(EPhonePage::Chat);
    EXPECT_EQ(g_journal, (Lines{"OnSwitchPage(Chat)", "open Chat"})) << "with no current page only the switch hook";
}

// The current page of another app (an earlier scene's) is not one of this manager's pages: the
// switch runs none of this manager's close hooks for it and still closes it once, through OpenPage.
TEST(AppModule, APageOfAnotherAppIsClosedByTheOpeningOnly) {
    // Both apps live in one engine and Current is shared between their managers, so the second
    // manager meets a current page that its own pageMap does not hold.
    engine::HeadlessEngine e;
    Phone first = MakePhone("Old app", {EPhonePage::Map});
    Phone second = MakePhone("New app", {EPhonePage::Mail});
    first.manager->SwitchPage(EPhonePage::Map);
    g_journal.clear();
    second.manager->SwitchPage(EPhonePage::Mail);
    // Both managers write to the same journal, so the missing OnClosePage(Map) shows that the
    // first manager's hook is not called either.
    EXPECT_EQ(g_journal, (Lines{"OnSwitchPage(Mail)", "close Map", "open Mail"}));
    EXPECT_EQ(AppPage::Current(), second.pages[0]);
}

TEST(AppModule, DuplicateKeysAreReportedAndTheFirstPageKept) {
    engine::HeadlessEngine e;
    // The capture has to exist before MakePhone, because the duplicate is reported while the
    // manager wakes inside it.
    engine::LogCapture log;
    Phone phone = MakePhone("Phone", {EPhonePage::Mail, EPhonePage::Mail});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "two pages have the key Mail"));
    // Both pages exist in the scene, but only the first in attachedPages order can be reached by
    // key. The duplicate does not stop the start-up: Initialize still runs once.
    ASSERT_EQ(phone.manager->pageMap.size(), 1u);
    EXPECT_EQ(phone.manager->pageMap.at(EPhonePage::Mail).get(), phone.pages[0]);
    EXPECT_EQ(phone.manager->initialized, 1);
}

TEST(AppModule, PagesPlayTheDefaultLooksOrTheirEffect) {
    engine::HeadlessEngine e;
    Phone phone = MakePhone("Phone", {EPhonePage::Mail, EPhonePage::Chat});
    auto& mail = phone.pages[0]->transform();
    // Puts the page into its closed look by hand: scale zero and y at -4.5. The x of 3 is there to
    // show that neither opening nor closing touches it.
    mail.SetLocalPosition(Vector3(3, -4.5f, 0));
    mail.SetLocalScale(Vector3(0, 0, 0));
    phone.manager->SwitchPage(EPhonePage::Mail);
    e.step(30);
    EXPECT_EQ(mail.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(mail.localPosition(), Vector3(3, 0, 0)) << "the default opening moves y alone";
    phone.manager->ClosePage(EPhonePage::Mail);
    e.step(30);
    EXPECT_EQ(mail.localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(mail.localPosition(), Vector3(3, -4.5f, 0));

    // A page whose object carries a PanelEffect opens through it: back to the parent's origin.
    auto& go = engine::GameObject::Create("Effect page", &phone.manager->transform());
    // Kept inactive until the effect and its taskbar button are set, because the page looks up its
    // pageEffect when it wakes. This page is not in attachedPages, so the test opens and closes it
    // directly instead of through the manager.
    go.SetActive(false);
    auto& effect = go.AddComponent<PanelEffect>();
    auto& button = engine::GameObject::Create("Taskbar button");
    button.transform().SetPosition(Vector3(-6, -3, 0));
    effect.connectedTaskBarButton = &button.transform();
    auto& page = go.AddComponent<TestPage>();
    go.SetActive(true);
    // The page holds the effect as an IPageEffect, so the pointer is cast to that base before the
    // two are compared.
    ASSERT_EQ(page.pageEffect.get(), static_cast<IPageEffect*>(&effect));
    // Moves the page off the origin, so that the opening has a distance to cover: from (2, 2) back
    // to (0, 0). The closing is then checked in world position, because the taskbar button is not
    // under the same parent.
    go.transform().SetLocalPosition(Vector3(2, 2, 0));
    page.OpenPage(false);
    e.step(30);
    EXPECT_EQ(go.transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(go.transform().localScale(), Vector3(1, 1, 1));
    page.ClosePage();
    e.step(30);
    EXPECT_EQ(go.transform().position(), Vector3(-6, -3, 0)) << "flies to the taskbar button";
    EXPECT_EQ(go.transform().localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(page.GetPageStatus(), EPageActiveStatus::Close);
}

// ---- app buttons

namespace {

// Counts clicks and visuals separately. The click visual plays only because this click handler
// asks for it; InteractWith alone does not start it, as one touch gives exactly one visual.
class TestButton : public AppClickableItem {
public:
    ENGINE_TYPE_NAME(TestButton)
    int clicked = 0;
    int visuals = 0;
    void OnAppButtonClicked(const engine::RaycastHit2D&, Codes::Modules::InteractableSystem::Actors::InteractableActor*) override {
        ++clicked;
        PlayButtonClickVisual();
    }
    void OnPlayButtonClickVisual() override { ++visuals; }
};

// Runs configure while the object is still inactive, so that values the button reads on waking,
// such as its scale or its effect, are already in place. The collider is added first because the
// button turns it into a trigger when it wakes.
template <class F>
TestButton& MakeButton(const std::string& name, engine::Transform* parent, F&& configure) {
    auto& go = engine::GameObject::Create(name, parent);
    go.SetActive(false);
    go.AddComponent<engine::BoxCollider2D>();
    auto& b = go.AddComponent<TestButton>();
    configure(b);
    go.SetActive(true);
    return b;
}
TestButton& MakeButton(const std::string& name, engine::Transform* parent) {
    return MakeButton(name, parent, [](TestButton&) {});
}

// Enters through the same call an interaction makes, with an empty hit and no actor, so a handler
// reached from here cannot rely on an actor.
void Touch(AppClickableItem& button) { button.InteractWith(engine::RaycastHit2D{}, nullptr); }

}  // namespace

TEST(AppButtons, IndexFallsBackToTheSiblingIndex) {
    engine::HeadlessEngine e;
    auto& row = engine::GameObject::Create("Row");
    MakeButton("first", &row.transform());
    MakeButton("second", &row.transform());
    struct Case {
        int manual, expected;
    };
    // Two siblings come before the button, so its sibling index is 2. A manual index of -1 means
    // not set and yields 2, while 0 is a real index and is kept.
    for (Case c : {Case{-1, 2}, Case{5, 5}, Case{0, 0}}) {
        auto& b = MakeButton("third", &row.transform(), [&](TestButton& t) { t.manualButtonIndex = c.manual; });
        EXPECT_EQ(b.ButtonIndex(), c.expected) << c.manual;
        // The button has to be gone before the next case, otherwise the next one would be created
        // at sibling index 3.
        engine::Destroy(b.gameObject());
        e.step();
    }
}

TEST(AppButtons, APressDipsTheButtonAndSpringsBackToItsCreationScale) {
    engine::HeadlessEngine e;
    // The button needs a manager among its ancestors, or the touch would be refused before the
    // click handler runs.
    Phone phone = MakePhone("Phone", {EPhonePage::Mail});
    auto& b = MakeButton("Send", &phone.manager->transform(),
                         [](TestButton& t) { t.transform().SetLocalScale(Vector3(2, 2, 1)); });
    EXPECT_TRUE(b.GetComponent<engine::Collider2D>()->isTrigger()) << "made a trigger at creation";
    Touch(b);
    EXPECT_EQ(b.clicked, 1);
    EXPECT_EQ(b.visuals, 1);
    // After 0.1 s the dip is at its deepest, nine tenths of the creation scale on each axis: 2 *
    // 0.9 = 1.8 for x and 1 * 0.9 = 0.9 for z. Another 0.2 s brings it back exactly.
    e.step(1, 0.1);
    const Vector3 dipped = b.transform().localScale();
    EXPECT_NEAR(dipped.x, 1.8f, 1e-4f);
    EXPECT_NEAR(dipped.z, 0.9f, 1e-4f);
    e.step(1, 0.2);
    EXPECT_EQ(b.transform().localScale(), Vector3(2, 2, 1));

    b.enableDefaultClickEffect = false;
    Touch(b);
    e.step(1, 0.1);
    EXPECT_EQ(b.transform().localScale(), Vector3(2, 2, 1)) << "no dip without the default effect";
    EXPECT_EQ(b.visuals, 2) << "the hook runs all the same";
}

TEST(AppButtons, AButtonWithoutAManagerReportsEveryTouchAndDoesNothingElse) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    // Without a parent there is no ancestor that could hold a manager. Each touch still raises
    // interactEvent, then logs the error and returns before OnAppButtonClicked, so two touches
    // give two events, two errors and no click.
    auto& b = MakeButton("Lonely", nullptr);
    int events = 0;
    b.interactEvent->AddListener(b, [&](Codes::Modules::InteractableSystem::Actors::InteractableActor*) { ++events; });
    Touch(b);
    Touch(b);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Lonely : the attached PadPanel is Null. Abort!"));
    EXPECT_EQ(events, 2) << "the base interaction runs first";
    EXPECT_EQ(b.clicked, 0);
}

TEST(AppButtons, StatusDrivesTheButtonEffect) {
    engine::HeadlessEngine e;
    Phone phone = MakePhone("Phone", {EPhonePage::Mail});
    auto& b = MakeButton("Key", &phone.manager->transform(), [](TestButton& t) {
        auto& top = engine::GameObject::Create("Top", &t.transform());
        // Set before the button wakes, because the effect takes the top's position at that moment
        // as its up position and returns to it later.
        top.transform().SetLocalPosition(Vector3(0, 0.3f, 0));
        auto& effect = t.gameObject().AddComponent<ClickableButtonEffect>();
        effect.buttonTop = &top.AddComponent<engine::SpriteRenderer>();
        effect.buttonTopUpColor = engine::Color(1, 1, 1, 1);
        effect.buttonTopDownColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
        t.buttonEffect = &effect;
    });
    auto* effect = b.buttonEffect.get();
    auto& top = *effect->buttonTop;
    EXPECT_EQ(effect->buttonTopUpPosition, Vector3(0, 0.3f, 0));
    EXPECT_EQ(b.ButtonStatus(), EButtonStatus::Normal);

    b.Pressed();
    e.step(1, 0.1);
    EXPECT_EQ(top.transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(top.color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    // Hover is stored as the status but starts no look of its own, so the top stays at the pressed
    // position.
    b.SetButtonStatus(EButtonStatus::Hover);
    e.step(1, 0.1);
    EXPECT_EQ(b.ButtonStatus(), EButtonStatus::Hover);
    EXPECT_EQ(top.transform().localPosition(), Vector3(0, 0, 0)) << "hover shows nothing";
    b.Pressed();
    // Rejected shakes the button itself and leaves the status alone. The button's own position is
    // checked at the end to show that the shake leaves no offset behind.
    b.Rejected();
    EXPECT_EQ(b.ButtonStatus(), EButtonStatus::Pressed) << "a refusal keeps the status";
    b.Normal();
    e.step(1, 0.2);
    EXPECT_EQ(top.transform().localPosition(), Vector3(0, 0.3f, 0));
    EXPECT_EQ(top.color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(b.transform().localPosition(), Vector3(0, 0, 0)) << "the shake ends where it began";
}

namespace {
// A container of its own type, so that the AppModule registered here is kept apart from other
// containers.
struct PhoneContainer : MorvLib::MVCContainer::AbstractGameContainer<PhoneContainer> {
    void Init() override { RegisterModule<AppModule>(std::make_shared<AppModule>()); }
};
}  // namespace

TEST(AppButtons, TheClickCommandSendsItsIndexUnlessNegative) {
    std::vector<std::pair<std::string, int>> got;
    auto* container = PhoneContainer::Container();
    ASSERT_NE(container->GetModule<AppModule>(), nullptr);
    // The listener stores what it hears in got by reference, so the container is cleared at the
    // end while got still exists.
    auto listener = MorvLib::Module::SimpleEvent::SimpleEvent<NotifyClickAppButtonWithIndexArgs>::Create(
        [&](MorvLib::Module::SimpleEvent::Sender, const NotifyClickAppButtonWithIndexArgs& a) {
            got.emplace_back(a.appKey.ToString(), a.buttonIndex);
        });
    container->RegisterEvent(listener);
    ClickAppButtonCommand negative(EPhonePage::Chat, -1);
    // The command is handled within this call, so got can be checked on the next line without a
    // step. A negative index sends no event at all, not an event carrying -1.
    container->SendCommand(negative);
    EXPECT_TRUE(got.empty());
    ClickAppButtonCommand second(EPhonePage::Chat, 2);
    container->SendCommand(second);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"Chat", 2}}));
    container->Clear();
}
