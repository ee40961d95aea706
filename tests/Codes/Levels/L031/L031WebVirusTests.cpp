// Level "L031" played headless and seeded, its second half: the candy game's numbers and its
// once-a-second production, the candy producers' texts and purchases, the phishing page's slider
// and its closing, the mail's link by mail type and its underline, the star, the download button,
// the puzzle and action viruses, the candy route's own input played on the scene, and the
// finger-driven phone mail box with its click listener and an arrival sequence
// (a small fixture scene: no code of the level makes one).
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Codes/Core/MessageDispatcher/EventMessages/EventMessages.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Global/GlobalMessage.h"
#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "Codes/Levels/L031/Container/ViewController/Virus/Virus.h"
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/PhoneMailBox.h"
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WaitMailApp.h"
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WebPages.h"
#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"
#include "Codes/Levels/L031/L031LevelFlow.h"
#include "Codes/Levels/L031/WaitForAdmissionNoticeMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Dunmore/Codes/Util/MessageManager/MessageManager.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLayout.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "support/TestPaths.h"

namespace {

using namespace Codes::Levels::L031;
using namespace Codes::Levels::L031::Container;
using namespace Codes::Levels::L031::Container::ViewController::WaitMailApp;
using namespace Codes::Levels::L031::Container::ViewController::Virus;
using Dunmore::Codes::Util::MessageManager::MessageManager;
using engine::Vector3;

class L031WebVirusTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const char* scene = "L031") {
        LoadLevel(scene, [] {
            // No mail arrives on its own (the tests send what they need).
            if (auto* m = engine::FindObjectOfType<WaitMailAppManager>()) {
                m->generalMailReceivedTimeList.clear();
                m->phishingMailReceivedTime = m->gameMailReceivedTime = m->admissionNoticeMailReceivedTime = 1000.0f;
            }
        });
        page = &Find<WaitMailBoxPage>();
        manager = &Find<WaitMailAppManager>();
        context = &Find<WailMailContextPage>();
        phishing = &Find<PhishingWebPage>();
        card = &Find<WaitToPayWithCardPage>();
        candy = &Find<CandyGameWebPage>();
        bar = engine::FindObjectOfType<PhishingWebSliderBar>(true);
        track = engine::FindObjectOfType<PhishingWebSlider>(true);
        link = engine::FindObjectOfType<WaitMailLinkButton>(true);
        star = engine::FindObjectOfType<StarButton>(true);
        puzzle = &Find<PuzzleVirusPanelController>();
        action = &Find<ActionVirusPanelController>();
        pointer = &Find<WaitForAdmissionNoticeMainActorController>();
        ASSERT_TRUE(bar && track && link && star);
        mail = WaitForAdmissionNoticeContainer::LiveModel();
        candies = WaitForAdmissionNoticeContainer::LiveModel<Model::CandyGameModel>();
        ASSERT_TRUE(mail && candies);
        StepSeconds(0.1);
    }
    template <class C>
    void Send(C&& command) {
        WaitForAdmissionNoticeContainer::Container()->SendCommand(command);
    }
    WaitMailItem* FirstRowOf(EMailType type) {
        for (auto& r : page->mailItems)
            if (r.get() && r->ItemData().mailType == type) return r.get();
        return nullptr;
    }
    // Opens a mail of that kind (it arrives first) on the mail's page.
    void OpenMailOf(EMailType type) {
        Send(Command::ReceiveNewMailCommand(type, 0));
        WaitMailItem* row = FirstRowOf(type);
        ASSERT_TRUE(row);
        row->OpenMail();
    }
    CandyPropItem& Prop(int i) {
        for (auto* p : engine::FindObjectsOfType<CandyPropItem>(true))
            if (p->ButtonIndex() == i) return *p;
        throw std::runtime_error("no producer " + std::to_string(i));
    }
    WaitMailAppClickableItem& CandyButton(int index) {
        for (auto* b : engine::FindObjectsOfType<WaitMailAppClickableItem>(true))
            if (b->ButtonIndex() == index && b->gameObject().GetComponentInParent<CandyGameWebPage>()) return *b;
        throw std::runtime_error("no candy button " + std::to_string(index));
    }
    float ContentY() const { return phishing->mailContextTransform->localPosition().y; }
    float BarY() const { return bar->transform().localPosition().y; }

    WaitMailBoxPage* page = nullptr;
    WaitMailAppManager* manager = nullptr;
    WailMailContextPage* context = nullptr;
    PhishingWebPage* phishing = nullptr;
    WaitToPayWithCardPage* card = nullptr;
    CandyGameWebPage* candy = nullptr;
    PhishingWebSliderBar* bar = nullptr;
    PhishingWebSlider* track = nullptr;
    WaitMailLinkButton* link = nullptr;
    StarButton* star = nullptr;
    PuzzleVirusPanelController* puzzle = nullptr;
    ActionVirusPanelController* action = nullptr;
    WaitForAdmissionNoticeMainActorController* pointer = nullptr;
    Model::WaitMailModel* mail = nullptr;
    Model::CandyGameModel* candies = nullptr;
};

// ---------------------------------------------------------------- the candy game

TEST_F(L031WebVirusTest, TheCandyTableCostsCapOutputAndCounter) {
    Load();
    candy->OpenPage(true);
    // Level n of each producer costs 50n, 60n and 700n: with one candy less it stays, with the
    // cost in hand it is bought and the cost is taken.
    const int base[] = {50, 60, 700};
    for (int p = 0; p < 3; ++p)
        for (int n = 1; n <= 3; ++n) {
            const int cost = base[p] * n;
            candies->candyCount.SetValue(cost - 1);
            Prop(p).ClickAndTryToLevelUp();
            EXPECT_EQ(candies->propLevels[static_cast<size_t>(p)].Value(), n - 1) << "producer " << p << " level " << n << " short by one";
            candies->candyCount.SetValue(cost);
            Prop(p).ClickAndTryToLevelUp();
            EXPECT_EQ(candies->propLevels[static_cast<size_t>(p)].Value(), n) << "producer " << p << " level " << n;
            EXPECT_EQ(candies->candyCount.Value(), 0);
        }
    // Levels 3, 2, 1 give 3 * 1 + 2 * 10 + 1 * 100 = 123 a second.
    candies->propLevels[1].SetValue(2);
    candies->propLevels[2].SetValue(1);
    EXPECT_EQ(candy->outputPerSecond, 123);
    EXPECT_EQ(candy->outputSpeedText->text(), "123");
    // The counter shows at least four digits.
    candies->candyCount.SetValue(42);
    EXPECT_EQ(candy->candyCountText->text(), "0042");
    // The cap: a click and a tick never pass 9999; at 9999 a click does nothing.
    candies->candyCount.SetValue(9998);
    candy->OnClickPageClickableItem(11, CandyButton(11));
    EXPECT_EQ(candies->candyCount.Value(), 9999);
    candy->OnClickPageClickableItem(11, CandyButton(11));
    EXPECT_EQ(candies->candyCount.Value(), 9999);
    StepSeconds(1.05);
    EXPECT_EQ(candies->candyCount.Value(), 9999) << "a tick at the cap";
    EXPECT_EQ(candy->candyCountText->text(), "9999");
    // A producer at level 99 can no longer be bought up.
    candies->propLevels[0].SetValue(99);
    candies->candyCount.SetValue(9999);
    Prop(0).ClickAndTryToLevelUp();
    EXPECT_EQ(candies->propLevels[0].Value(), 99);
    EXPECT_EQ(candies->candyCount.Value(), 9999);
}

TEST_F(L031WebVirusTest, FiftyClicksBuyTheFirstProducerWhichMakesThreeCandiesInThreeSeconds) {
    Load();
    candy->OpenPage(true);
    StepSeconds(1.05);
    EXPECT_EQ(candies->candyCount.Value(), 0) << "no producer: a tick adds nothing";
    for (int i = 0; i < 49; ++i) candy->OnClickPageClickableItem(11, CandyButton(11));
    Prop(0).ClickAndTryToLevelUp();
    EXPECT_EQ(candies->propLevels[0].Value(), 0) << "49 candies are not enough";
    candy->OnClickPageClickableItem(11, CandyButton(11));
    candy->OnClickPageClickableItem(0, Prop(0));
    EXPECT_EQ(candies->propLevels[0].Value(), 1);
    EXPECT_EQ(candies->candyCount.Value(), 0);
    StepSeconds(3.0);
    EXPECT_EQ(candies->candyCount.Value(), 3);
    EXPECT_EQ(candy->candyCountText->text(), "0003");
    // Closed, the page makes nothing; the model keeps its candies and levels.
    candy->OnClickPageClickableItem(10, CandyButton(10));
    EXPECT_TRUE(candy->isClosed);
    StepSeconds(3.0);
    EXPECT_EQ(candies->candyCount.Value(), 3);
    EXPECT_EQ(candies->propLevels[0].Value(), 1);
    // The candy page leaves the page in front as it was.
    EXPECT_EQ(mail->currentPanel.Value(), EWaitMailPanelType::MailBox);
}

// The candy route's own input (tests/levels/L031/candy.txt) played on the scene the game plays:
// three seconds after the first producer is bought the counter shows "0003" (the counter's text
// is not in the log, so the route cannot say it).
class L031CandyRouteTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The game's side of the route's steps: the level's state and the pointer.
    struct World : engine::InputScriptWorld {
        Codes::FlowMachine::BaseStateMainFlow* flow = nullptr;
        engine::GameObject* pointer = nullptr;
        bool IsInState(std::string_view state) override { return flow && flow->IsInState(std::string(state)); }
        void WatchState(std::string_view) override {}
        int WatchedStateEntries() override { return 0; }
        engine::GameObject* MainActor() override { return pointer; }
        bool MainActorSteered() override { return pointer != nullptr; }
    };
};

TEST_F(L031CandyRouteTest, TheRoutesClicksBuyTheFirstProducerAndThreeSecondsLaterTheCounterShows0003) {
    LoadLevel("L031");
    auto* candy = engine::FindObjectOfType<CandyGameWebPage>();
    auto* pointer = engine::FindObjectOfType<WaitForAdmissionNoticeMainActorController>();
    ASSERT_TRUE(candy && candy->candyCountText && pointer);
    auto world = std::make_shared<World>();
    world->flow = Flow();
    world->pointer = &pointer->gameObject();
    auto player = engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::LoadFile(std::string(MOMENTS_SOURCE_DIR) + "/tests/levels/L031/candy.txt"));
    player->SetWorld(world);
    const std::string bought = "Candy producer 0 bought up to level 1";
    ASSERT_TRUE(StepUntil([&] { return Logged(bought) || player->failed(); }, 40.0));
    ASSERT_FALSE(player->failed());
    EXPECT_EQ(LinesWith("interacts with [BigCandy]").size(), 50u);
    EXPECT_EQ(candy->candyCountText->text(), "0000") << "the 50 candies paid";
    StepSeconds(3.0);
    EXPECT_EQ(candy->candyCountText->text(), "0003");
    EXPECT_EQ(candy->outputSpeedText->text(), "1");
    // The route goes on to close the page: it makes nothing more.
    ASSERT_TRUE(StepUntil([&] { return candy->isClosed || player->failed(); }, 10.0));
    ASSERT_FALSE(player->failed());
    const std::string shown = candy->candyCountText->text();
    StepSeconds(2.0);
    EXPECT_EQ(candy->candyCountText->text(), shown);
}

// The penalty route's own input (tests/levels/L031/penalty.txt): Mom's mail deleted first (-99),
// then four spam mails (+1 each): the page's sum stands at -95 after each of its five deletions
// as the table says, and the sticker stays locked (the log shows only the deletions).
TEST_F(L031CandyRouteTest, ThePenaltyRoutesDeletionsLeaveTheSumAtMinus95) {
    LoadLevel("L031");
    auto* page = engine::FindObjectOfType<WaitMailBoxPage>();
    auto* pointer = engine::FindObjectOfType<WaitForAdmissionNoticeMainActorController>();
    ASSERT_TRUE(page && pointer);
    auto world = std::make_shared<World>();
    world->flow = Flow();
    world->pointer = &pointer->gameObject();
    auto player = engine::PlayScript(engine::InputSystem::Current(),
                                     engine::InputScript::LoadFile(std::string(MOMENTS_SOURCE_DIR) + "/tests/levels/L031/penalty.txt"));
    player->SetWorld(world);
    const std::vector<int> sums = {-99, -98, -97, -96, -95};
    std::vector<int> seen;
    size_t deletions = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            const size_t now = LinesWith("Delete]").size();
            if (now > deletions) {
                deletions = now;
                seen.push_back(page->deletedSpamCount);
            }
            return deletions == sums.size() || player->failed();
        },
        40.0));
    ASSERT_FALSE(player->failed());
    StepSeconds(0.1);
    seen.back() = page->deletedSpamCount;
    EXPECT_EQ(seen, sums);
    EXPECT_FALSE(Unlocked("L031_A0"));
}

TEST_F(L031WebVirusTest, ClosingAndReopeningTheCandyPageWithinASecondRunsOneProductionChain) {
    Load();
    candies->propLevels[1].SetValue(1);  // 10 a second
    candy->OpenPage(true);
    StepSeconds(0.5);
    candy->ClosePage();
    StepSeconds(0.2);
    candy->OpenPage(true);  // the first opening's tick would still be due 0.3 s from now
    StepSeconds(3.05);
    EXPECT_EQ(candies->candyCount.Value(), 30) << "three ticks of one chain, not two chains";
}

TEST_F(L031WebVirusTest, AProducerShowsItsTextsAndItsCanBuyBackgroundFromTheCandies) {
    Load();
    struct Case {
        int prop, level, candies;
        const char* levelText;
        const char* costText;
        const char* outputText;
        bool background;
        bool buys;
    };
    const Case cases[] = {
        // Exactly the cost in hand: the background stays hidden, yet the purchase goes through.
        {0, 0, 50, "Lv.\n0", "50", "1/s * 0", false, true},
        {0, 0, 51, "Lv.\n0", "50", "1/s * 0", true, true},
        {2, 0, 0, "Lv.\n0", "700", "100/s * 0", false, false},
        {1, 4, 301, "Lv.\n4", "300", "10/s * 4", true, true},
        // The highest level: no cost, no purchase, but the background ignores the maximum.
        {0, 99, 9999, "Lv.\n99", "--", "1/s * 99", true, false},
    };
    for (const Case& c : cases) {
        const auto p = static_cast<size_t>(c.prop);
        candies->propLevels[p].SetValue(c.level);
        candies->candyCount.SetValue(-1);
        candies->candyCount.SetValue(c.candies);
        CandyPropItem& prop = Prop(c.prop);
        const std::string what = "producer " + std::to_string(c.prop) + " level " + std::to_string(c.level) + " with " +
                                 std::to_string(c.candies);
        EXPECT_EQ(prop.levelText->text(), c.levelText) << what;
        EXPECT_EQ(prop.consumptionText->text(), c.costText) << what;
        EXPECT_EQ(prop.outputSpeedText->text(), c.outputText) << what;
        EXPECT_EQ(prop.unLockBackGround->gameObject().activeSelf(), c.background) << what;
        prop.ClickAndTryToLevelUp();
        EXPECT_EQ(candies->propLevels[p].Value(), c.level + (c.buys ? 1 : 0)) << what;
        candies->propLevels[p].SetValue(0);
    }
    // After the first case's purchase the texts follow the new level: 1, 100, 1/s * 1.
    candies->candyCount.SetValue(50);
    Prop(0).ClickAndTryToLevelUp();
    EXPECT_EQ(Prop(0).levelText->text(), "Lv.\n1");
    EXPECT_EQ(Prop(0).consumptionText->text(), "100");
    EXPECT_EQ(Prop(0).outputSpeedText->text(), "1/s * 1");
    EXPECT_EQ(candies->candyCount.Value(), 0);
    // Right after a purchase the background still compares with the price just paid (50 < 70),
    // and follows the new price (100) from the next change of the candies.
    candies->propLevels[0].SetValue(0);
    candies->candyCount.SetValue(120);
    Prop(0).ClickAndTryToLevelUp();
    EXPECT_EQ(candies->candyCount.Value(), 70);
    EXPECT_TRUE(Prop(0).unLockBackGround->gameObject().activeSelf());
    candies->candyCount.SetValue(71);
    EXPECT_FALSE(Prop(0).unLockBackGround->gameObject().activeSelf());
}

// ---------------------------------------------------------------- the phishing page

TEST_F(L031WebVirusTest, ThePhishingBarStopsAtItsEndsAndTheContentMovesThreeTimesAsFarTheOtherWay) {
    Load();
    OpenMailOf(EMailType::Phishing);
    link->GoToLinkWeb();
    ASSERT_EQ(mail->currentPanel.Value(), EWaitMailPanelType::PhishingWebPage);
    StepSeconds(0.5);  // the page has grown to its full size
    const Vector3 rail = bar->transform().parent()->position();
    bar->dragStartPointer = rail;
    bar->dragStartLocal = Vector3(0, 0, 0);
    // Not held: nothing moves.
    bar->Drag(rail + Vector3(0, -3, 0));
    EXPECT_FLOAT_EQ(BarY(), 0.0f);
    // The drag counts the pointer's travel in the bar's own units.
    bar->isDragging = true;
    const struct {
        float pointerTravel;
        float barY;
        float contentY;
    } drags[] = {{-2.0f, -2.0f, 6.0f}, {-50.0f, -13.0f, 39.0f}, {-13.0f, -13.0f, 39.0f}, {20.0f, 0.0f, 0.0f}};
    for (const auto& d : drags) {
        bar->Drag(rail + Vector3(0, d.pointerTravel, 0));
        EXPECT_NEAR(BarY(), d.barY, 1e-3f) << "pointer at " << d.pointerTravel;
        EXPECT_NEAR(ContentY(), d.contentY, 1e-3f) << "pointer at " << d.pointerTravel;
        EXPECT_FLOAT_EQ(bar->transform().localPosition().x, 0.0f);
    }
    bar->isDragging = false;
}

TEST_F(L031WebVirusTest, AClickOnTheTrackJumpsTheBarThereClampedAndWithoutAnActorMovesNothing) {
    Load();
    OpenMailOf(EMailType::Phishing);
    link->GoToLinkWeb();
    StepSeconds(0.5);  // the page has grown to its full size
    const Vector3 rail = bar->transform().parent()->position();
    const float scale = bar->transform().parent()->lossyScale().y;
    const struct {
        float local;
        float barY;
    } clicks[] = {{-5.0f, -5.0f}, {-40.0f, -13.0f}, {30.0f, 0.0f}};
    for (const auto& c : clicks) {
        bar->SlidingBarToThePosition(rail + Vector3(1.5f, c.local * scale, -4.0f));
        EXPECT_NEAR(BarY(), c.barY, 1e-3f) << c.local;
        EXPECT_NEAR(ContentY(), -3.0f * c.barY, 1e-3f) << c.local;
        EXPECT_FLOAT_EQ(bar->transform().localPosition().x, 0.0f) << "the click's x and z are dropped";
        EXPECT_FLOAT_EQ(bar->transform().localPosition().z, 0.0f);
    }
    // The track clicked with no actor: only the button's own click.
    bar->SlidingBarToThePosition(rail + Vector3(0, -5.0f * scale, 0));
    track->InteractWith({}, nullptr);
    EXPECT_NEAR(BarY(), -5.0f, 1e-3f);
}

TEST_F(L031WebVirusTest, PayingKeepsTheWebPageInFrontAndClosingShutsBothPagesAndResetsTheScroll) {
    Load();
    OpenMailOf(EMailType::Phishing);
    link->GoToLinkWeb();
    EXPECT_EQ(context->GetPageStatus(), Codes::Levels::Common::AppModule::EPageActiveStatus::Open) << "the mail's page stays beneath";
    bar->SlidingBarToThePosition(bar->transform().parent()->position() + Vector3(0, -3, 0));
    ASSERT_LT(BarY(), 0.0f);
    // Pay (button 1): the card page opens over it; the web page stays the one in front.
    auto* payButton = engine::GameObject::Find("PhishingPayButton")->GetComponent<WaitMailAppClickableItem>();
    ASSERT_TRUE(payButton);
    phishing->OnClickPageClickableItem(1, *payButton);
    EXPECT_EQ(card->GetPageStatus(), Codes::Levels::Common::AppModule::EPageActiveStatus::Open);
    EXPECT_TRUE(mail->hasPaidPhishing.Value());
    EXPECT_TRUE(Logged(WaitToPayWithCardPage::kToDoText));
    EXPECT_EQ(mail->currentPanel.Value(), EWaitMailPanelType::PhishingWebPage);
    // The bar's and the track's numbers do nothing at the page; others are rejected.
    phishing->OnClickPageClickableItem(2, *payButton);
    phishing->OnClickPageClickableItem(3, *payButton);
    EXPECT_EQ(phishing->GetPageStatus(), Codes::Levels::Common::AppModule::EPageActiveStatus::Open);
    EXPECT_THROW(phishing->OnClickPageClickableItem(4, *payButton), std::out_of_range);
    // Close (0): both pages shut, the scroll at the top, the mail's page in front again.
    phishing->OnClickPageClickableItem(0, *payButton);
    EXPECT_EQ(phishing->GetPageStatus(), Codes::Levels::Common::AppModule::EPageActiveStatus::Close);
    EXPECT_EQ(card->GetPageStatus(), Codes::Levels::Common::AppModule::EPageActiveStatus::Close);
    EXPECT_FLOAT_EQ(BarY(), 0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    EXPECT_EQ(mail->currentPanel.Value(), EWaitMailPanelType::MailContext);
    EXPECT_EQ(context->GetPageStatus(), Codes::Levels::Common::AppModule::EPageActiveStatus::Open);
    EXPECT_TRUE(mail->hasPaidPhishing.Value()) << "paid for the rest of the level";
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(phishing->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 0.0f);
}

TEST_F(L031WebVirusTest, ThePointerDragsTheWebPagesBarOnlyWhileThatPageIsInFront) {
    Load();
    StepSeconds(5.5);  // the split has ended: the phone is in its panel
    OpenMailOf(EMailType::Phishing);
    link->GoToLinkWeb();
    StepSeconds(0.5);
    auto placeAt = [this](const Vector3& world) {
        pointer->transform().SetPosition(Vector3(world.x, world.y, pointer->transform().position().z));
        e.step(1);
    };
    placeAt(bar->transform().position());
    pointer->PerformInteraction(true);
    ASSERT_EQ(pointer->draggedSliderBar.get(), bar);
    EXPECT_TRUE(bar->isDragging);
    placeAt(bar->transform().position() + Vector3(0, -2.0f, 0));
    e.step(1);
    EXPECT_NEAR(BarY(), -2.0f, 1e-3f) << "the bar follows the pointer's travel";
    EXPECT_NEAR(ContentY(), 6.0f, 1e-3f);
    pointer->PerformInteraction(false);
    EXPECT_FALSE(bar->isDragging);
    EXPECT_EQ(pointer->draggedSliderBar.get(), nullptr);
    // On the candy page a press over the same place starts no drag.
    phishing->ClosePage();
    candy->OpenPage(true);
    StepSeconds(0.5);
    placeAt(bar->transform().position());
    pointer->PerformInteraction(true);
    EXPECT_EQ(pointer->draggedSliderBar.get(), nullptr);
    EXPECT_EQ(pointer->draggedScrollbar.get(), nullptr);
    pointer->PerformInteraction(false);
}

// ---------------------------------------------------------------- the link and the star

TEST_F(L031WebVirusTest, TheLinkFollowsTheMailsKindAndLeadsToItsPage) {
    Load();
    using S = Codes::Levels::Common::AppModule::EPageActiveStatus;
    EXPECT_FALSE(link->gameObject().activeSelf()) << "the empty record is an ordinary mail";
    const struct {
        EMailType type;
        bool shown;
        EWaitMailPanelType page;
    } cases[] = {{EMailType::General, false, EWaitMailPanelType::MailContext},
                 {EMailType::Phishing, true, EWaitMailPanelType::PhishingWebPage},
                 {EMailType::CandyGame, true, EWaitMailPanelType::MailContext},  // the candy page keeps the front
                 {EMailType::AdmissionNotice, true, EWaitMailPanelType::MailContext}};
    for (const auto& c : cases) {
        OpenMailOf(c.type);
        EXPECT_EQ(link->gameObject().activeSelf(), c.shown) << engine::ToText(c.type);
        EXPECT_EQ(link->linkMailType, c.type);
        // The link's click reaches it through the mail's page (its button 1).
        link->appManager = manager;
        context->OnClickPageClickableItem(1, *link);
        EXPECT_EQ(mail->currentPanel.Value(), c.page) << engine::ToText(c.type);
        EXPECT_EQ(phishing->GetPageStatus() == S::Open, c.type == EMailType::Phishing) << engine::ToText(c.type);
        EXPECT_EQ(candy->GetPageStatus() == S::Open, c.type == EMailType::CandyGame) << engine::ToText(c.type);
        if (phishing->GetPageStatus() == S::Open) phishing->ClosePage();
        if (candy->GetPageStatus() == S::Open) candy->ClosePage();
        context->ClosePage();
        StepSeconds(0.8);
    }
}

TEST_F(L031WebVirusTest, TheLinkIsUnderlinedWhileThePointerOrTheSystemPointerIsOverIt) {
    Load();
    StepSeconds(5.5);  // the split has ended: the phone is in its panel
    OpenMailOf(EMailType::Phishing);
    StepSeconds(0.8);
    ASSERT_TRUE(link->linkText);
    using engine::FontStyles;
    link->linkText->SetFontStyle(FontStyles::Bold);
    engine::PointerEvent event;
    link->OnPointerEnter(event);
    EXPECT_EQ(link->linkText->fontStyle(), FontStyles::Bold | FontStyles::Underline) << "the other styles stay";
    link->OnPointerExit(event);
    EXPECT_EQ(link->linkText->fontStyle(), FontStyles::Bold);
    // The pointer's own collider over the link.
    pointer->transform().SetPosition(Vector3(link->transform().position().x, link->transform().position().y, pointer->transform().position().z));
    e.step(2);
    EXPECT_TRUE(engine::HasStyle(link->linkText->fontStyle(), FontStyles::Underline));
    pointer->transform().SetPosition(Vector3(-14.0f, 0, pointer->transform().position().z));
    e.step(2);
    EXPECT_EQ(link->linkText->fontStyle(), FontStyles::Bold);
}

TEST_F(L031WebVirusTest, TwoQuickPressesOfTheStarLeaveItPlainWithTheSecondPressesBounce) {
    Load();
    ASSERT_TRUE(star->starRenderer);
    star->InteractWith({}, nullptr);
    EXPECT_TRUE(star->isStarred);
    EXPECT_EQ(star->starRenderer->color(), star->starredColor);
    StepSeconds(0.03);
    star->InteractWith({}, nullptr);
    EXPECT_FALSE(star->isStarred);
    EXPECT_EQ(star->starRenderer->color(), engine::Color(1, 1, 1, 1));
    // The second press's bounce runs its full course: down to 0.65, then back to 1.
    StepSeconds(0.05);
    EXPECT_NEAR(star->transform().localScale().x, 0.65f, 0.02f);
    StepSeconds(0.2);
    EXPECT_NEAR(star->transform().localScale().x, 1.0f, 1e-3f);
}

// ---------------------------------------------------------------- the viruses

TEST_F(L031WebVirusTest, TheDownloadStartsOnePuzzleVirusTenSecondsLaterHoweverOftenItIsPressed) {
    Load();
    // The School News mail (read from the start) holds the download button in its body.
    WaitMailItem* news = nullptr;
    for (auto& r : page->mailItems)
        if (r.get() && r->ItemData().isInitialRead) news = r.get();
    ASSERT_TRUE(news);
    news->OpenMail();
    StepSeconds(0.8);
    auto* download = engine::FindObjectOfType<VirusDownloadButton>();
    ASSERT_TRUE(download && download->buttonBody);
    const Vector3 rest = download->buttonBody->localPosition();
    ASSERT_GT(rest.magnitude(), 0.0f);
    download->InteractWith({}, nullptr);
    StepSeconds(0.04);
    EXPECT_LT(download->buttonBody->localPosition().magnitude(), rest.magnitude()) << "the body sinks";
    StepSeconds(4.0);
    download->InteractWith({}, nullptr);
    StepSeconds(0.5);
    EXPECT_NEAR((download->buttonBody->localPosition() - rest).magnitude(), 0.0f, 1e-3f) << "and comes back";
    EXPECT_EQ(LinesWith("Change to busy cursor").size(), 2u) << "busy on every press";
    EXPECT_EQ(LinesWith("Virus will spawn later...").size(), 1u) << "one puzzle virus";
    StepSeconds(5.6);  // 10 s after the first press
    EXPECT_TRUE(Unlocked(PuzzleVirusPanelController::kAchievement));
    for (auto& w : puzzle->windowList) EXPECT_TRUE(w->IsShowing());
}

TEST_F(L031WebVirusTest, ThePuzzleWindowsCloseInTurnOrOpenAgain) {
    Load();
    Send(Command::SpawnPuzzleVirusCommand());
    StepSeconds(9.9);
    EXPECT_FALSE(Unlocked(PuzzleVirusPanelController::kAchievement)) << "not at the request";
    for (auto& w : puzzle->windowList) EXPECT_FALSE(w->gameObject().activeSelf()) << "hidden until the spawn";
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked(PuzzleVirusPanelController::kAchievement));
    auto& w = puzzle->windowList;
    ASSERT_EQ(w.size(), 3u);
    for (auto& window : w) {
        EXPECT_TRUE(window->IsShowing());
        const engine::Vector2 v = window->rigidbody2D->velocity();
        EXPECT_NEAR(v.magnitude(), window->initSpeed, 1e-3f);
        EXPECT_NEAR(std::abs(v.x), std::abs(v.y), 1e-3f) << "along a diagonal";
    }
    // Out of turn: that window closes too, and 0.5 s later every closed window is open again.
    w[0]->CloseWindow();
    w[2]->CloseWindow();
    EXPECT_EQ(puzzle->nextOrder, 0);
    EXPECT_FALSE(w[2]->IsShowing());
    EXPECT_FALSE(w[2]->windowCollider->enabled());
    EXPECT_EQ(w[2]->rigidbody2D->velocity().magnitude(), 0.0f);
    StepSeconds(0.45);
    EXPECT_FALSE(w[0]->IsShowing());
    StepSeconds(0.1);
    for (auto& window : w) EXPECT_TRUE(window->IsShowing());
    // In turn: the action virus is asked for once, at the last close.
    w[0]->CloseWindow();
    w[1]->CloseWindow();
    EXPECT_EQ(LinesWith("Virus will spawn later...").size(), 1u);
    w[2]->CloseWindow();
    EXPECT_EQ(LinesWith("Virus will spawn later...").size(), 2u) << "the puzzle's and the action virus's";
    StepSeconds(1.0);
    for (auto& window : w) {
        EXPECT_FALSE(window->IsShowing());
        EXPECT_TRUE(window->gameObject().activeSelf()) << "a closed window stays active at scale 0";
        EXPECT_FLOAT_EQ(window->windowContainer->localScale().x, 0.0f);
    }
}

TEST_F(L031WebVirusTest, EachCloseOutOfTurnReopensTheWindowsHalfASecondAfterItself) {
    Load();
    Send(Command::SpawnPuzzleVirusCommand());
    StepSeconds(10.1);
    auto& w = puzzle->windowList;
    ASSERT_EQ(w.size(), 3u);
    // Two closes out of turn 0.3 s apart: the later one does not put off the earlier one's reset.
    w[1]->CloseWindow();
    const double firstClose = Now();
    EXPECT_FALSE(Logged("closed out of turn")) << "said when the windows open again, not at the close";
    StepSeconds(0.3);
    w[2]->CloseWindow();
    StepSeconds(0.15);
    EXPECT_FALSE(w[1]->IsShowing());
    StepSeconds(0.1);  // 0.55 s after the first close
    EXPECT_TRUE(w[1]->IsShowing()) << "the first close's own reset";
    EXPECT_TRUE(w[2]->IsShowing()) << "opens every closed window";
    const auto said = LinesWith("The virus windows were closed out of turn: they open again");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NEAR(said[0].time - firstClose, 0.5, 0.02);
    // The second close's reset still comes, 0.5 s after it: a window closed in the meantime opens again.
    w[1]->CloseWindow();
    StepSeconds(0.3);  // 0.85 s after the first close
    EXPECT_TRUE(w[1]->IsShowing());
    EXPECT_EQ(LinesWith("closed out of turn").size(), 2u);
}

TEST_F(L031WebVirusTest, ACloseInTurnJustBeforeAResetCountsYetItsWindowOpensAgainAndItsSecondCloseIsOutOfTurn) {
    Load();
    Send(Command::SpawnPuzzleVirusCommand());
    StepSeconds(10.1);
    auto& w = puzzle->windowList;
    ASSERT_EQ(w.size(), 3u);
    w[1]->CloseWindow();  // out of turn: every closed window opens again 0.5 s later
    StepSeconds(0.2);
    w[0]->CloseWindow();  // in turn, during those 0.5 s
    EXPECT_EQ(puzzle->nextOrder, 1);
    StepSeconds(0.35);
    for (auto& window : w) EXPECT_TRUE(window->IsShowing()) << "the window closed in turn opens with the others";
    EXPECT_EQ(puzzle->nextOrder, 1) << "the close in turn still counts";
    w[0]->CloseWindow();
    EXPECT_EQ(puzzle->nextOrder, 0) << "closing it a second time is out of turn";
    StepSeconds(0.55);
    EXPECT_TRUE(w[0]->IsShowing());
}

TEST_F(L031WebVirusTest, TheResetsStillPendingWhenThePuzzleIsSolvedAreDropped) {
    Load();
    Send(Command::SpawnPuzzleVirusCommand());
    StepSeconds(10.1);
    auto& w = puzzle->windowList;
    // Two closes out of turn are reported (their resets are due 0.5 and 0.6 s from now); within
    // that time the three windows are closed in turn, which solves the puzzle.
    Send(Command::CheckPuzzleVirusClearStateCommand(2));
    StepSeconds(0.1);
    Send(Command::CheckPuzzleVirusClearStateCommand(1));
    EXPECT_EQ(puzzle->nextOrder, 0);
    StepSeconds(0.1);
    for (auto& window : w) window->CloseWindow();
    EXPECT_EQ(puzzle->nextOrder, 3);
    StepSeconds(1.0);
    for (auto& window : w) EXPECT_FALSE(window->IsShowing()) << "no reset after the solve";
    EXPECT_FALSE(Logged("closed out of turn"));
}

TEST_F(L031WebVirusTest, TheActionWindowsComeBackUntilAllAreClosedWithinTheirRespawnTime) {
    Load();
    Send(Command::SpawnActionVirusCommand());
    Send(Command::SpawnActionVirusCommand());
    EXPECT_EQ(LinesWith("Virus will spawn later...").size(), 1u) << "a second request is ignored";
    StepSeconds(4.9);
    EXPECT_FALSE(Unlocked(ActionVirusPanelController::kAchievementSpawned));
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked(ActionVirusPanelController::kAchievementSpawned));
    auto& w = action->windowList;
    ASSERT_EQ(w.size(), 3u);
    // One closed, the others left open for longer than the respawn time: it opens again.
    w[0]->CloseWindow();
    StepSeconds(9.9);
    EXPECT_FALSE(w[0]->IsShowing());
    StepSeconds(0.2);
    EXPECT_TRUE(w[0]->IsShowing());
    w[1]->CloseWindow();
    w[2]->CloseWindow();
    EXPECT_FALSE(Unlocked(ActionVirusPanelController::kAchievementCleared)) << "w0 is open again";
    w[0]->CloseWindow();
    EXPECT_TRUE(Unlocked(ActionVirusPanelController::kAchievementCleared));
    StepSeconds(12.0);
    for (auto& window : w) {
        EXPECT_FALSE(window->IsShowing()) << "beaten: no window comes back";
        EXPECT_TRUE(window->isRespawnStopped);
    }
}

TEST_F(L031WebVirusTest, EnteringEndDuringTheSpawnDelaysOpensNoWindowAndUnlocksNothing) {
    Load();
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    // Shorter delays than the scene's, so both fall due while the level is still in "End".
    puzzle->spawnDelay = action->spawnDelay = 2.0f;
    Send(Command::SpawnPuzzleVirusCommand());
    Send(Command::SpawnActionVirusCommand());
    StepSeconds(1.0);
    // "End" through the flow: the panels hear it because each subscribed itself to the flow.
    Send(Codes::Levels::Common::FrameworkContainer::TriggerStateCommand(Codes::FlowMachine::StateMachineDefaultDefines::End, Flow()));
    ASSERT_TRUE(Flow()->IsInState("End"));
    StepSeconds(1.5);
    ASSERT_TRUE(Flow()->IsInState("End")) << "the delays have passed before \"Exit\"";
    EXPECT_FALSE(Unlocked(PuzzleVirusPanelController::kAchievement));
    EXPECT_FALSE(Unlocked(ActionVirusPanelController::kAchievementSpawned));
    for (auto& window : puzzle->windowList) EXPECT_FALSE(window->gameObject().activeSelf());
    for (auto& window : action->windowList) EXPECT_FALSE(window->gameObject().activeSelf());
}

// ---------------------------------------------------------------- the finger-driven phone mail box

// The owner's side of an arrival sequence, which no code of the level has: a worker that makes
// the node's mail in the box, and a component that advances the sequence every frame.
struct SpawningMailWorker : Codes::Levels::Common::Sequence::Base::ISequenceWorker<AutoMail> {
    MailBox* box = nullptr;
    void OnSequenceItemDataExecute(AutoMail& node) override { box->ReceiveNewMail(node.mailPrefabIndex); }
};

class MailSequenceDriver : public engine::Component {
public:
    ENGINE_TYPE_NAME(MailSequenceDriver)
    std::shared_ptr<MailActionSequence> sequence;
    void Update() override {
        if (sequence) sequence->UpdateSequence(engine::Time::deltaTime());
    }
};

class L031PhoneMailBoxTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        MessageManager::ResetForTests();
        MailBox::mailSequence.reset();
        LoadLevel("L031");
        box = MakeBox("PhoneMailBox");
    }
    void TearDown() override {
        MailBox::mailSequence.reset();
        MessageManager::ResetForTests();
        LevelScenarioFixture::TearDown();
    }
    // A row template: its unread mark and a read, a delete, a back and a spam button.
    static std::shared_ptr<engine::Prefab> RowTemplate() {
        return std::make_shared<engine::Prefab>("PhoneMailRow", [](engine::GameObject& root) {
            engine::GameObject::Create("SPC_UnreadMark", &root.transform());
            root.AddComponent<PhoneMailItem>();
            for (int i = 0; i < 4; ++i) {
                auto& b = engine::GameObject::Create("RowButton" + std::to_string(i), &root.transform());
                b.AddComponent<MailClickableItem>().manualButtonIndex = i;
            }
        });
    }
    static std::shared_ptr<engine::Prefab> ContentTemplate() {
        return std::make_shared<engine::Prefab>("PhoneMailContent", [](engine::GameObject&) {});
    }
    MailBox* MakeBox(const std::string& name) {
        auto& go = engine::GameObject::Create(name);
        auto& b = go.AddComponent<MailBox>();
        b.mailItemListContainer = &engine::GameObject::Create("List", &go.transform()).transform();
        b.mailContentContainer = &engine::GameObject::Create("Content", &go.transform()).transform();
        b.noLetterIcon = &engine::GameObject::Create("NoLetter", &go.transform()).transform();
        b.backButton = &engine::GameObject::Create("Back", &go.transform()).transform();
        b.backButton->gameObject().SetActive(false);
        return &b;
    }
    void Initialize(MailBox& b) {
        sequence = std::make_shared<MailActionSequence>();
        b.Initialize(sequence, {RowTemplate(), RowTemplate(), RowTemplate()}, {ContentTemplate(), ContentTemplate(), ContentTemplate()},
                     [this] { ++opened; }, [this] { ++backs; });
    }
    std::vector<PhoneMailItem*> Rows() const {
        std::vector<PhoneMailItem*> rows;
        for (auto& r : box->mailItems) rows.push_back(r.get());
        return rows;
    }
    MailBox* box = nullptr;
    std::shared_ptr<MailActionSequence> sequence;
    int opened = 0;
    int backs = 0;
};

TEST_F(L031PhoneMailBoxTest, RowsStackFromTheTopAndADeletedRowClosesTheGap) {
    Initialize(*box);
    EXPECT_TRUE(box->noLetterIcon->gameObject().activeSelf()) << "an empty list shows the no-letter icon";
    EXPECT_EQ(box->ReceiveNewMail(-1), nullptr);
    EXPECT_EQ(box->ReceiveNewMail(3), nullptr) << "past the templates: no row";
    EXPECT_TRUE(std::any_of(Errors().begin(), Errors().end(), [](const std::string& e) { return e.find("no mail template 3") != std::string::npos; }));
    EXPECT_TRUE(box->mailItems.empty());
    PhoneMailItem* oldest = box->ReceiveNewMail(0);
    EXPECT_FALSE(box->noLetterIcon->gameObject().activeSelf());
    PhoneMailItem* middle = box->ReceiveNewMail(1);
    PhoneMailItem* newest = box->ReceiveNewMail(2);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(newest->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(middle->transform().localPosition().y, -2.25f);
    EXPECT_FLOAT_EQ(oldest->transform().localPosition().y, -4.5f);
    EXPECT_FLOAT_EQ(newest->transform().localScale().x, 0.5f) << "a row grows to half size";
    box->Delete(*middle);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(oldest->transform().localPosition().y, -2.25f);
    EXPECT_EQ(box->mailItems.size(), 2u);
}

TEST_F(L031PhoneMailBoxTest, AnOpenMailRefusesReadAndDeletePausesTheSequenceAndComesBackOnce) {
    Initialize(*box);
    PhoneMailItem* a = box->ReceiveNewMail(0);
    PhoneMailItem* b = box->ReceiveNewMail(1);
    StepSeconds(0.3);
    ASSERT_TRUE(a->unreadMark);
    box->Read(*a);
    EXPECT_FALSE(a->unreadMark->gameObject().activeSelf());
    EXPECT_FALSE(MailBox::IsInListPanel());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(box->mailContentContainer->childCount(), 1);
    // Read and Delete are refused while the mail is open.
    box->Read(*b);
    box->Delete(*b);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(box->mailItems.size(), 2u);
    EXPECT_TRUE(b->unreadMark->gameObject().activeSelf());
    StepSeconds(0.35);
    EXPECT_NEAR(box->transform().localPosition().x, MailBox::kOpenedX, 1e-3f);
    EXPECT_TRUE(box->backButton->gameObject().activeSelf());
    // Back twice during one slide: the box comes back once.
    box->BackToMailList();
    StepSeconds(0.1);
    box->BackToMailList();
    EXPECT_FALSE(MailBox::IsInListPanel()) << "paused until the back slide has ended";
    StepSeconds(0.3);
    EXPECT_TRUE(MailBox::IsInListPanel());
    EXPECT_EQ(backs, 1);
    EXPECT_NEAR(box->transform().localPosition().x, 0.0f, 1e-3f);
    StepSeconds(0.1);
    EXPECT_EQ(box->mailContentContainer->childCount(), 0);
    // Back while the list is shown: not refused, it slides to 0 and runs its callback.
    box->BackToMailList();
    StepSeconds(0.3);
    EXPECT_EQ(backs, 2);
}

TEST_F(L031PhoneMailBoxTest, TheArrivalSequenceIsPausedFromReadUntilTheBackSlideHasEnded) {
    Initialize(*box);
    // Two arrivals: the first 0.2 s after the start, the second 1 s after the first.
    for (const auto& [wait, index] : {std::pair{0.2f, 0}, std::pair{1.0f, 1}}) {
        auto node = std::make_shared<AutoMail>();
        node->waitDuration = wait;
        node->mailPrefabIndex = index;
        sequence->nodes.push_back(node);
    }
    auto worker = std::make_shared<SpawningMailWorker>();
    worker->box = box;
    sequence->StartSequence(worker);
    box->gameObject().AddComponent<MailSequenceDriver>().sequence = sequence;
    ASSERT_TRUE(StepUntil([this] { return box->mailItems.size() == 1u; }, 0.5));
    EXPECT_TRUE(sequence->IsRunning());
    box->Read(*box->mailItems.front());
    EXPECT_FALSE(sequence->IsRunning()) << "paused at the read";
    StepSeconds(1.5);
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_EQ(box->mailItems.size(), 1u) << "no mail arrives while one is open";
    box->BackToMailList();
    StepSeconds(0.15);
    EXPECT_FALSE(sequence->IsRunning()) << "still paused during the back slide";
    ASSERT_TRUE(StepUntil([] { return MailBox::IsInListPanel(); }, 0.2));
    EXPECT_TRUE(sequence->IsRunning()) << "running once the slide has ended";
    EXPECT_NEAR(box->transform().localPosition().x, 0.0f, 1e-3f);
    ASSERT_TRUE(StepUntil([this] { return box->mailItems.size() == 2u; }, 1.2)) << "the second mail arrives after all";
}

TEST_F(L031PhoneMailBoxTest, TheListFlagAndTheSequenceBelongToTheClassNotToOneBox) {
    Initialize(*box);
    MailBox* second = MakeBox("SecondPhoneMailBox");
    PhoneMailItem* row = box->ReceiveNewMail(0);
    box->Read(*row);
    ASSERT_FALSE(MailBox::IsInListPanel());
    // The second box sees the first box's open mail and refuses to delete its own rows.
    second->mailItemTemplates = {RowTemplate()};
    second->mailContents = {ContentTemplate()};
    PhoneMailItem* other = second->ReceiveNewMail(0);
    ASSERT_TRUE(other);
    second->Delete(*other);
    EXPECT_EQ(second->mailItems.size(), 1u);
    // Its Initialize takes the shared sequence over and shows the list for both.
    auto replacement = std::make_shared<MailActionSequence>();
    second->Initialize(replacement, {RowTemplate()}, {ContentTemplate()}, {}, {});
    EXPECT_TRUE(MailBox::IsInListPanel());
    EXPECT_EQ(MailBox::mailSequence, replacement);
}

TEST_F(L031PhoneMailBoxTest, TheClickListenerHearsFromItsNextUpdateAndRoutesDeleteReadAndBack) {
    Initialize(*box);
    PhoneMailItem* row = box->ReceiveNewMail(0);
    auto& managerObject = engine::GameObject::Create("PhoneMailClickManager");
    auto& listener = managerObject.AddComponent<PhoneMailClickManager>();
    listener.mailBox = box;
    listener.AddMessageListeners();
    auto button = [row](int i) { return row->transform().Find("RowButton" + std::to_string(i))->gameObject().GetComponent<MailClickableItem>(); };
    // Before the message manager's next update the listener is not yet in place.
    button(1)->InteractWith({}, nullptr);
    EXPECT_FALSE(Logged("]: Clicked"));
    EXPECT_TRUE(MailBox::IsInListPanel());
    MessageManager::ProcessFrame();
    button(3)->InteractWith({}, nullptr);  // spam: only logged
    EXPECT_TRUE(Logged("[ PhoneMailClickManager ]: Clicked " + row->gameObject().name() + " _ 3"));
    EXPECT_TRUE(MailBox::IsInListPanel());
    button(1)->InteractWith({}, nullptr);  // read
    EXPECT_FALSE(MailBox::IsInListPanel());
    button(2)->InteractWith({}, nullptr);  // back
    StepSeconds(0.3);
    EXPECT_TRUE(MailBox::IsInListPanel());
    // A message of that type with other data is passed over.
    MessageManager::SendMessage(nullptr, Codes::Global::GlobalMessage::OnButtonClicked, std::any(42), 0.0f);
    EXPECT_EQ(LinesWith("]: Clicked").size(), 3u);
    button(0)->InteractWith({}, nullptr);  // delete
    EXPECT_TRUE(box->mailItems.empty());
}

TEST_F(L031PhoneMailBoxTest, TheClickListenerRejectsAButtonNumberPastSpamAndLeavesWithItsObject) {
    Initialize(*box);
    PhoneMailItem* row = box->ReceiveNewMail(0);
    auto& managerObject = engine::GameObject::Create("PhoneMailClickManager");
    auto& listener = managerObject.AddComponent<PhoneMailClickManager>();
    listener.mailBox = box;
    StepSeconds(0.05);  // its start adds the listener
    MessageManager::ProcessFrame();
    using ClickParam = Codes::Core::MessageDispatcher::EventMessages::MsgEventParam<PhoneMailItem*, int>;
    auto click = [row](int index) {
        MessageManager::SendMessage(nullptr, Codes::Global::GlobalMessage::OnButtonClicked, std::any(ClickParam{row, index}), 0.0f);
    };
    for (int index : {4, -1}) {
        EXPECT_THROW(click(index), std::out_of_range) << index;
        EXPECT_TRUE(Logged("]: Clicked " + row->gameObject().name() + " _ " + std::to_string(index))) << "logged before the check";
    }
    EXPECT_TRUE(MailBox::IsInListPanel());
    EXPECT_EQ(box->mailItems.size(), 1u);
    auto listening = [] {
        const auto& handlers = MessageManager::Handlers();
        auto it = handlers.find(Codes::Global::GlobalMessage::OnButtonClicked);
        if (it == handlers.end()) return false;
        for (const auto& [filter, handler] : it->second->entries())
            if (!handler.IsNull()) return true;
        return false;
    };
    ASSERT_TRUE(listening());
    // Destroyed, the manager takes its listener off the message type (at the next pass).
    engine::Destroy(managerObject);
    e.step(1);
    MessageManager::ProcessFrame();
    EXPECT_FALSE(listening());
    click(1);
    EXPECT_TRUE(MailBox::IsInListPanel()) << "no one reads the mail";
}

TEST_F(L031PhoneMailBoxTest, AnAutoMailStepIsReadyOnlyOnceItsWaitIsStrictlyPassed) {
    AutoMail step;
    step.waitDuration = 0.0f;
    EXPECT_FALSE(step.IsReadyToExecute(0.0f));
    EXPECT_TRUE(step.IsReadyToExecute(0.01f));
    step.waitDuration = 2.0f;
    EXPECT_FALSE(step.IsReadyToExecute(2.0f));
    EXPECT_TRUE(step.IsReadyToExecute(2.001f));
    step.ExecuteWith(nullptr);
    EXPECT_TRUE(Logged("sequence spawn mail"));
}

TEST_F(L031PhoneMailBoxTest, TheFingersTapsDoNotOverlapAndAnAutoClickWithoutAnActionOnlyMoves) {
    auto& go = engine::GameObject::Create("PhoneFinger");
    auto& finger = go.AddComponent<PhoneMailingMainActorController>();
    finger.fingerIndex = &engine::GameObject::Create("IndexFinger", &go.transform()).transform();
    finger.screenXRange = {-100.0f, 100.0f};
    finger.screenYRange = {-100.0f, 100.0f};
    StepSeconds(0.05);
    finger.HandleInteraction();
    EXPECT_TRUE(finger.isTapping);
    StepSeconds(0.1);
    const float bent = finger.fingerIndex->localEulerAngles().z;
    finger.HandleInteraction();  // within 0.2 s of the first: neither bends nor touches again
    StepSeconds(0.15);
    EXPECT_FALSE(finger.isTapping);
    EXPECT_NEAR(std::remainder(bent, 360.0f), -5.0f, 0.5f) << "bent at the first tap";
    EXPECT_NEAR(std::remainder(finger.fingerIndex->localEulerAngles().z, 360.0f), 0.0f, 1e-3f) << "and straight again";
    // The auto click: two seconds onto the row's x and y, the finger's own z kept.
    box = MakeBox("AutoClickBox");
    Initialize(*box);
    PhoneMailItem* row = box->ReceiveNewMail(0);
    row->transform().SetPosition(Vector3(3, -2, 7));
    go.transform().SetPosition(Vector3(0, 0, -1));
    finger.AutoClick(*row);
    EXPECT_TRUE(Logged("auto click " + row->gameObject().name()));
    StepSeconds(2.1);
    const Vector3 at = go.transform().position();
    EXPECT_NEAR(at.x, 3.0f, 1e-3f);
    EXPECT_NEAR(at.y, -2.0f, 1e-3f);
    EXPECT_NEAR(at.z, -1.0f, 1e-3f);
    bool arrived = false;
    finger.AutoClick(*row, [&arrived] { arrived = true; });
    StepSeconds(2.1);
    EXPECT_TRUE(arrived);
}

}  // namespace
