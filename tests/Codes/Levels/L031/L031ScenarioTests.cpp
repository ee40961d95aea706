// Level "L031" played headless and seeded: the mailbox's geometry (which rows are in view), the
// scrollbar's numbers, the badges, the rows' unread counts, the spam sum of deleted mails, the
// mail's page and its slide, and a second play of the level in the same run. The tests drive the
// components through their own entry points on the scene the game plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Codes/Levels/L031/Container/ViewController/AdamAndParentsController.h"
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WaitMailApp.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"
#include "Codes/Levels/L031/L031LevelFlow.h"
#include "Codes/Levels/L031/WaitForAdmissionNoticeMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/core/Format.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tweens.h"
#include "scenes/L031/L031Scene.h"

namespace {

using namespace Codes::Levels::L031;
using namespace Codes::Levels::L031::Container;
using namespace Codes::Levels::L031::Container::ViewController::WaitMailApp;
using engine::Vector3;

class L031ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& beforeFirstFrame = [] {}) {
        LoadLevel("L031", [&] {
            page = engine::FindObjectOfType<WaitMailBoxPage>();
            if (page) beforeFirstFrame();
        });
        flow = &Find<L031LevelFlow>();
        page = &Find<WaitMailBoxPage>();
        manager = &Find<WaitMailAppManager>();
        context = &Find<WailMailContextPage>();
        scrollbar = engine::FindObjectOfType<WaitMailBoxScrollbar>(true);
        pointer = &Find<WaitForAdmissionNoticeMainActorController>();
        ASSERT_TRUE(scrollbar);
        model = WaitForAdmissionNoticeContainer::LiveModel();
        ASSERT_TRUE(model);
    }
    template <class C>
    void Send(C&& command) {
        WaitForAdmissionNoticeContainer::Container()->SendCommand(command);
    }
    WaitMailItem& Row(int index) { return *page->mailItems.at(static_cast<size_t>(index)).get(); }
    // The newest row of a kind (the list's order, top first).
    WaitMailItem* FirstRowOf(EMailType type, bool spam) {
        for (auto& r : page->mailItems)
            if (r.get() && r->ItemData().mailType == type && r->IsSpam() == spam) return r.get();
        return nullptr;
    }
    // No mail arrives on its own (the tests send what they need).
    static void NoTimedMails() {
        if (auto* m = engine::FindObjectOfType<WaitMailAppManager>()) {
            m->generalMailReceivedTimeList.clear();
            m->phishingMailReceivedTime = m->gameMailReceivedTime = m->admissionNoticeMailReceivedTime = 1000.0f;
        }
    }
    void StepIntoInteraction() { ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0)); }
    int LiveChildren(engine::Transform& parent) {
        int n = 0;
        for (int i = 0; i < parent.childCount(); ++i)
            if (!parent.GetChild(i)->gameObject().IsDestroyRequested()) ++n;
        return n;
    }

    L031LevelFlow* flow = nullptr;
    WaitMailBoxPage* page = nullptr;
    WaitMailAppManager* manager = nullptr;
    WailMailContextPage* context = nullptr;
    WaitMailBoxScrollbar* scrollbar = nullptr;
    WaitForAdmissionNoticeMainActorController* pointer = nullptr;
    Model::WaitMailModel* model = nullptr;
};

// ---------------------------------------------------------------- the rows' title lines

// Every mail the level can show (the first ones, the timed ones, the phishing, candy and
// admission mails): its sender and its subject each keep to one line, the subject below the
// sender, so neither is drawn over the other.
TEST_F(L031ScenarioTest, EveryMailsSenderAndSubjectKeepToTheirOwnLines) {
    Load(NoTimedMails);
    std::vector<MailItemData> mails = manager->initMailItemDataList;
    for (const auto& m : engine::FindObjectOfType<WaitMailAppManager>()->generalMailItemDataList) mails.push_back(m);
    mails.push_back(manager->phishingMailData);
    mails.push_back(manager->candyGameMailData);
    mails.push_back(manager->admissionNoticeMailData);
    auto& holder = engine::GameObject::Create("TitleHolder");
    for (const MailItemData& mail : mails) {
        ASSERT_TRUE(mail.titleTemplate);
        SCOPED_TRACE(mail.titleTemplate->name());
        auto& title = engine::Instantiate(*mail.titleTemplate, &holder.transform(), false);
        auto* from = title.transform().Find("From");
        auto* subject = title.transform().Find("Subject");
        ASSERT_TRUE(from && subject);
        auto* fromText = from->gameObject().GetComponent<engine::WorldText>();
        auto* subjectText = subject->gameObject().GetComponent<engine::WorldText>();
        const float fromLine = fromText->fontSize() * engine::WorldText::kUnitsPerPoint * 1.6f;
        const float subjectLine = subjectText->fontSize() * engine::WorldText::kUnitsPerPoint * 1.6f;
        const auto fromBox = fromText->bounds(), subjectBox = subjectText->bounds();
        EXPECT_LT(fromBox.size().y, fromLine) << "the sender on one line";
        EXPECT_LT(subjectBox.size().y, subjectLine) << "the subject on one line";
        EXPECT_LE(subjectBox.max().y, fromBox.min().y) << "the subject below the sender, clear of it";
    }
}

// What a mail is (ordinary, spam, phishing, the candy game, the admission notice) is for the
// player to read from its words: every mail's title line draws the same pictures in the same
// colours and its words in the same inks, so nothing but the text tells one kind from another.
TEST_F(L031ScenarioTest, NoMailsTitleLineTellsItsKindByColour) {
    Load(NoTimedMails);
    std::vector<MailItemData> mails = manager->initMailItemDataList;
    for (const auto& m : manager->generalMailItemDataList) mails.push_back(m);
    mails.push_back(manager->phishingMailData);
    mails.push_back(manager->candyGameMailData);
    mails.push_back(manager->admissionNoticeMailData);
    ASSERT_TRUE(std::any_of(mails.begin(), mails.end(), [](const MailItemData& m) { return m.isSpam; }));
    ASSERT_TRUE(std::any_of(mails.begin(), mails.end(), [](const MailItemData& m) { return !m.isSpam; }));
    auto& holder = engine::GameObject::Create("TitleHolder");
    // A title line's look: each picture's name and colour and each text's ink, in order.
    auto lookOf = [&](const MailItemData& mail) {
        std::vector<std::string> look;
        auto& title = engine::Instantiate(*mail.titleTemplate, &holder.transform(), false);
        for (auto* r : title.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            const engine::Color c = r->color();
            look.push_back(engine::Format("{0} {1} {2} {3} {4}", r->gameObject().name(), c.r, c.g, c.b, c.a));
        }
        for (auto* t : title.GetComponentsInChildren<engine::WorldText>(true)) {
            const engine::Color c = t->color();
            look.push_back(engine::Format("{0} ink {1} {2} {3}", t->gameObject().name(), c.r, c.g, c.b));
        }
        return look;
    };
    ASSERT_TRUE(mails.front().titleTemplate);
    const std::vector<std::string> first = lookOf(mails.front());
    for (const MailItemData& mail : mails) {
        ASSERT_TRUE(mail.titleTemplate);
        SCOPED_TRACE(mail.titleTemplate->name() + (mail.isSpam ? " (spam)" : ""));
        EXPECT_EQ(lookOf(mail), first);
    }
}

// ---------------------------------------------------------------- the list's geometry

TEST_F(L031ScenarioTest, RowsZeroToFourAreInViewRowFiveAndRowsPastTheListAreNot) {
    // The list at offset 0 with no space above the first row: rows stand at 0, -4, ..., -20.
    Load([this] { page->topIntervals = 0.0f; });
    for (int k = 0; k < 3; ++k) Send(Command::ReceiveNewMailCommand(EMailType::General, k));
    StepSeconds(0.5);
    ASSERT_EQ(page->mailItems.size(), 6u);
    EXPECT_FLOAT_EQ(Row(4).transform().localPosition().y, -16.0f);
    EXPECT_FLOAT_EQ(Row(5).transform().localPosition().y, -20.0f);
    const struct {
        int index;
        bool inside;
    } cases[] = {{0, true}, {1, true}, {4, true}, {5, false}, {6, false}, {100, false}, {-1, false}};
    for (const auto& c : cases) EXPECT_EQ(page->IsInsideContext(c.index), c.inside) << "row " << c.index;
    // Scrolled to the bottom (the list is 24 high, the view 19.8): the top row is out of view.
    model->mailBoxScrollRatio.SetValue(1.0f);
    EXPECT_NEAR(page->mailItemSetGroup->localPosition().y, 4.2f, 1e-4f);
    EXPECT_FALSE(page->IsInsideContext(0));
    EXPECT_TRUE(page->IsInsideContext(5));
}

TEST_F(L031ScenarioTest, AListThatFitsTheViewStaysAtItsTopForEveryRatioAndHidesTheSlider) {
    Load();
    StepSeconds(0.1);
    ASSERT_EQ(page->mailItems.size(), 3u);  // 14 high in a view of 19.8
    for (float r : {0.0f, 0.5f, 1.0f}) {
        model->mailBoxScrollRatio.SetValue(r);
        EXPECT_FLOAT_EQ(page->mailItemSetGroup->localPosition().y, 0.0f) << "ratio " << r;
    }
    EXPECT_FALSE(page->slider->gameObject().activeSelf());
}

TEST_F(L031ScenarioTest, EachNewMailComesInAtTheTopAndTheOthersSlideOneIntervalDown) {
    Load();
    StepSeconds(0.1);
    WaitMailItem* oldTop = &Row(0);
    Send(Command::ReceiveNewMailCommand(EMailType::Phishing, 0));
    EXPECT_EQ(Row(0).ItemData().mailType, EMailType::Phishing);
    EXPECT_EQ(&Row(1), oldTop);
    EXPECT_EQ(oldTop->ItemIndex.Value(), 1);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(oldTop->transform().localPosition().y, -(Scenes::L031::kTopIntervals + Scenes::L031::kMailListIntervals));
    EXPECT_FLOAT_EQ(Row(0).transform().localPosition().y, -Scenes::L031::kTopIntervals);
}

// ---------------------------------------------------------------- the scrollbar

TEST_F(L031ScenarioTest, AtHalfTheListTheBarIsHalfTheTrackAndTheThumbWritesItsRatio) {
    Load();
    scrollbar->ChangeTheBarShow(0.5f);
    EXPECT_NEAR(scrollbar->sliderBar->size().y, 7.93f, 1e-4f);
    EXPECT_NEAR(scrollbar->sliderBarCollider->size().y, 7.93f, 1e-4f);
    EXPECT_NEAR(scrollbar->sliderBar->transform().localPosition().y, -3.965f, 1e-4f);
    EXPECT_NEAR(scrollbar->thumbRange.Min, -7.93f, 1e-4f);
    EXPECT_FLOAT_EQ(scrollbar->thumbRange.Max, 0.0f);
    EXPECT_NEAR(scrollbar->RatioOf(-7.93f), 1.0f, 1e-5f);
    EXPECT_NEAR(scrollbar->RatioOf(-3.965f), 0.5f, 1e-5f);
    // A drag past either end keeps the thumb at that end.
    scrollbar->isDragging = true;
    scrollbar->dragStartPointerPosition = Vector3(0, 0, 0);
    scrollbar->dragStartThumbPosition = Vector3(0, 0, 0);
    scrollbar->Drag(Vector3(0, -50, 0));
    EXPECT_NEAR(scrollbar->_moveTransform->localPosition().y, -7.93f, 1e-4f);
    EXPECT_NEAR(model->mailBoxScrollRatio.Value(), 1.0f, 1e-5f);
    scrollbar->Drag(Vector3(0, 50, 0));
    EXPECT_FLOAT_EQ(scrollbar->_moveTransform->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(model->mailBoxScrollRatio.Value(), 0.0f);
    // Not dragging: the pointer moves nothing.
    scrollbar->isDragging = false;
    scrollbar->Drag(Vector3(0, -50, 0));
    EXPECT_FLOAT_EQ(model->mailBoxScrollRatio.Value(), 0.0f);
    // A click on the track far above or below the range puts the thumb at that end.
    scrollbar->SlidingBarToThePosition(Vector3(0, 100, 0));
    EXPECT_FLOAT_EQ(model->mailBoxScrollRatio.Value(), 0.0f);
    scrollbar->SlidingBarToThePosition(Vector3(0, -100, 0));
    EXPECT_NEAR(model->mailBoxScrollRatio.Value(), 1.0f, 1e-5f);
}

TEST_F(L031ScenarioTest, ABarShrunkByANewMailClampsTheThumbAndKeepsTheRatio) {
    Load();
    scrollbar->ChangeTheBarShow(0.5f);
    scrollbar->SlidingToTheRatio(1.0f, false, nullptr);
    ASSERT_NEAR(model->mailBoxScrollRatio.Value(), 1.0f, 1e-5f);
    scrollbar->ChangeTheBarShow(0.8f);
    EXPECT_NEAR(scrollbar->_moveTransform->localPosition().y, -0.2f * 15.86f, 1e-4f);
    EXPECT_NEAR(model->mailBoxScrollRatio.Value(), 1.0f, 1e-5f);
}

TEST_F(L031ScenarioTest, ARangeOfNoLengthGivesRatioZeroInsteadOfDividingByZero) {
    Load();
    scrollbar->thumbRange = {0.0f, 0.0f};
    EXPECT_FLOAT_EQ(scrollbar->RatioOf(0.0f), 0.0f);
    scrollbar->SlidingBarToThePosition(Vector3(0, -100, 0));
    EXPECT_FLOAT_EQ(model->mailBoxScrollRatio.Value(), 0.0f);
}

// ---------------------------------------------------------------- the badges

TEST_F(L031ScenarioTest, EachBadgePopsOnlyAboveTheCountItShowedLast) {
    Load(NoTimedMails);
    StepSeconds(3.0);
    ASSERT_EQ(model->unreadCount.Value(), 2);  // the two unread spam mails of the start
    EXPECT_EQ(page->unreadText->text(), "2");
    EXPECT_EQ(page->lastUnreadFlagCount, 0);
    struct Step {
        bool flag;
        int count;
        bool pops;
    };
    const Step steps[] = {{true, 1, true},   // the flag badge rises from 0
                          {false, 3, true},  // the unread badge rises above its own last count (2)
                          {false, 2, false},  // a fall that stays at 1 or more only changes the digits
                          {true, 0, false},   // the flag falls to 0: its digits shrink away
                          {true, 1, true}};   // and rise again above the 0 it showed last
    for (const Step& s : steps) {
        StepSeconds(2.5);  // the earlier pops have died away
        engine::Transform& icon = s.flag ? *page->unreadFlagIcon : *page->unreadIcon;
        (s.flag ? model->unreadFlagCount : model->unreadCount).SetValue(s.count);
        EXPECT_EQ(engine::tween::IsTweening(icon), s.pops) << (s.flag ? "flag " : "unread ") << s.count;
        EXPECT_EQ(s.flag ? page->lastUnreadFlagCount : page->lastUnreadCount, s.count);
    }
    EXPECT_EQ(page->unreadFlagText->text(), "1");
    EXPECT_EQ(page->unreadText->text(), "2");
}

// ---------------------------------------------------------------- the rows' counts

TEST_F(L031ScenarioTest, TheRowsKeepTheUnreadCountsByKind) {
    Load(NoTimedMails);
    StepSeconds(0.1);
    // Initially read: no count, no unread background from the start.
    WaitMailItem* read = FirstRowOf(EMailType::General, false);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->ItemData().isInitialRead);
    EXPECT_FALSE(read->readBackground->gameObject().activeSelf());
    EXPECT_EQ(model->unreadCount.Value(), 2);
    // The admission notice counts in the flag count only; opening it lowers only that.
    Send(Command::ReceiveNewMailCommand(EMailType::AdmissionNotice, 0));
    EXPECT_EQ(model->unreadFlagCount.Value(), 1);
    EXPECT_EQ(model->unreadCount.Value(), 2);
    FirstRowOf(EMailType::AdmissionNotice, false)->OpenMail();
    EXPECT_EQ(model->unreadFlagCount.Value(), 0);
    EXPECT_EQ(model->unreadCount.Value(), 2);
    EXPECT_EQ(model->currentPanel.Value(), EWaitMailPanelType::MailContext);
    context->ClosePage();
    // Opening a read mail changes no count but still opens the mail's page.
    read->OpenMail();
    EXPECT_EQ(model->unreadCount.Value(), 2);
    EXPECT_EQ(model->currentPanel.Value(), EWaitMailPanelType::MailContext);
    context->ClosePage();
    // Deleting a read mail changes no count; deleting an unread one lowers it by 1.
    read->DeleteMail();
    EXPECT_EQ(model->unreadCount.Value(), 2);
    FirstRowOf(EMailType::General, true)->DeleteMail();
    EXPECT_EQ(model->unreadCount.Value(), 1);
    StepSeconds(0.5);
    EXPECT_EQ(page->mailItems.size(), 2u);
}

// ---------------------------------------------------------------- the spam sum

TEST_F(L031ScenarioTest, DeletingSpamCountsPlusOneAndAnyOtherMailMinusNinetyNine) {
    Load(NoTimedMails);
    StepSeconds(0.1);
    Send(Command::ReceiveNewMailCommand(EMailType::General, 1));  // Mom's mail, not spam
    Send(Command::ReceiveNewMailCommand(EMailType::Phishing, 0));
    Send(Command::ReceiveNewMailCommand(EMailType::CandyGame, 0));
    const struct {
        EMailType type;
        bool spam;
        int change;
    } cases[] = {{EMailType::General, true, 1}, {EMailType::General, false, -99}, {EMailType::Phishing, false, -99},
                 {EMailType::CandyGame, false, -99}};
    for (const auto& c : cases) {
        WaitMailItem* row = FirstRowOf(c.type, c.spam);
        ASSERT_TRUE(row) << engine::ToText(c.type);
        const int before = page->deletedSpamCount;
        row->DeleteMail();
        EXPECT_EQ(page->deletedSpamCount - before, c.change) << engine::ToText(c.type) << (c.spam ? " spam" : "");
        StepSeconds(0.5);
    }
    // The command passes its value through unchanged, negative ones too.
    for (int change : {-5, 0, 7}) {
        const int before = page->deletedSpamCount;
        Send(Command::ChangeDeletedSpamCountCommand(change));
        EXPECT_EQ(page->deletedSpamCount - before, change);
    }
}

TEST_F(L031ScenarioTest, TheAdmissionNoticeRefusesToBeDeletedSoTheLevelKeepsItsEnd) {
    Load(NoTimedMails);
    StepSeconds(0.1);
    Send(Command::ReceiveNewMailCommand(EMailType::AdmissionNotice, 0));
    WaitMailItem* notice = FirstRowOf(EMailType::AdmissionNotice, false);
    ASSERT_TRUE(notice);
    ASSERT_EQ(pointer->admissionMailItem.get(), notice);
    const int before = page->deletedSpamCount;
    // Its delete button, clicked as the pointer would.
    auto* del = notice->deleteButton->gameObject().GetComponent<WaitMailAppClickableItem>();
    ASSERT_TRUE(del);
    del->OnAppButtonClicked({}, nullptr);
    StepSeconds(0.5);
    EXPECT_EQ(page->deletedSpamCount, before);
    EXPECT_EQ(pointer->admissionMailItem.get(), notice);
    EXPECT_EQ(model->unreadFlagCount.Value(), 1);
    EXPECT_TRUE(Logged("The admission notice stays: it is not a mail to delete"));
}

TEST_F(L031ScenarioTest, FourSpamDeletionsUnlockTheStickerButAWrongDeletionFirstLeavesMinus95) {
    Load(NoTimedMails);
    StepSeconds(0.1);
    auto deleteSpam = [this] {
        Send(Command::ReceiveNewMailCommand(EMailType::General, 0));  // a spam mail
        FirstRowOf(EMailType::General, true)->DeleteMail();
        StepSeconds(0.5);
    };
    FirstRowOf(EMailType::General, false)->DeleteMail();  // the read school news: -99
    StepSeconds(0.5);
    for (int i = 0; i < 4; ++i) deleteSpam();
    EXPECT_EQ(page->deletedSpamCount, -95);
    EXPECT_FALSE(Unlocked(WaitMailBoxPage::kAchievement));
    // 99 more spam deletions bring the sum to 4.
    page->deletedSpamCount = 3;
    deleteSpam();
    StepSeconds(0.5);
    EXPECT_TRUE(Unlocked(WaitMailBoxPage::kAchievement));
}

// ---------------------------------------------------------------- the mail's page

TEST_F(L031ScenarioTest, TheMailPageShowsTheLastMailOpenedOnceAndTheEmptyRecordChangesNothing) {
    Load();
    StepSeconds(0.1);
    EXPECT_EQ(context->titleTemplateContainer->childCount(), 0) << "the empty record shows nothing";
    Send(Command::OpenMailCommand(MailItemData{}));
    EXPECT_EQ(context->titleTemplateContainer->childCount(), 0);
    // Two mails opened in one frame leave one title view and one body view: the second's.
    Send(Command::OpenMailCommand(Row(0).ItemData()));
    Send(Command::OpenMailCommand(Row(1).ItemData()));
    EXPECT_EQ(LiveChildren(*context->titleTemplateContainer), 1);
    EXPECT_EQ(LiveChildren(*context->mailContextTemplateContainer), 1);
    StepSeconds(0.1);
    EXPECT_EQ(context->titleTemplateContainer->childCount(), 1);
    EXPECT_EQ(context->mailContextTemplateContainer->childCount(), 1);
    // The record without views leaves the page as it is.
    Send(Command::OpenMailCommand(MailItemData{}));
    StepSeconds(0.1);
    EXPECT_EQ(context->titleTemplateContainer->childCount(), 1);
}

TEST_F(L031ScenarioTest, ThePageButtonsCloseFollowNoLinkAndRejectOtherNumbersWithoutStoppingTheFrame) {
    Load();
    StepSeconds(0.1);
    Row(0).OpenMail();
    ASSERT_EQ(model->currentPanel.Value(), EWaitMailPanelType::MailContext);
    auto* close = context->closeButtonTransform->gameObject().GetComponent<WaitMailAppClickableItem>();
    ASSERT_TRUE(close);
    // 1 on a button that is not a link: nothing.
    context->OnClickPageClickableItem(1, *close);
    EXPECT_EQ(model->currentPanel.Value(), EWaitMailPanelType::MailContext);
    // 2: rejected as out of range; a click reports it and the frame goes on.
    EXPECT_THROW(context->OnClickPageClickableItem(2, *close), std::out_of_range);
    close->manualButtonIndex = 2;
    close->OnAppButtonClicked({}, nullptr);
    EXPECT_TRUE(std::any_of(Errors().begin(), Errors().end(), [](const std::string& e) { return e.find("buttonIndex 2") != std::string::npos; }))
        << "the rejected number is reported";
    StepSeconds(0.1);
    EXPECT_EQ(model->currentPanel.Value(), EWaitMailPanelType::MailContext);
    // 0 closes.
    close->manualButtonIndex = 0;
    close->OnAppButtonClicked({}, nullptr);
    EXPECT_EQ(model->currentPanel.Value(), EWaitMailPanelType::MailBox);
    // The mailbox page rejects numbers other than 0 and 1 the same way.
    EXPECT_THROW(page->OnClickPageClickableItem(5, *close), std::out_of_range);
}

TEST_F(L031ScenarioTest, TheCloseSlideKeepsThePageAtFullScaleUntilItEnds) {
    Load();
    StepSeconds(0.1);
    Row(0).OpenMail();
    StepSeconds(1.0);
    auto& t = context->transform();
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    auto* effect = context->gameObject().GetComponent<MailSliderPageEffect>();
    ASSERT_TRUE(effect);
    EXPECT_NEAR(t.localPosition().y, effect->showLocalPos.y, 1e-3f);
    context->ClosePage();
    EXPECT_EQ(model->currentPanel.Value(), EWaitMailPanelType::MailBox);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f) << "still sliding out";
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(t.localScale().x, 0.0f);
    EXPECT_NEAR(t.localPosition().y, effect->hideLocalPos.y, 1e-3f);
    // Opened again at once after a close: the close's shrink does not hide it.
    Row(0).OpenMail();
    StepSeconds(0.1);
    context->ClosePage();
    Row(0).OpenMail();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
}

// ---------------------------------------------------------------- the mails' timers and the end

TEST_F(L031ScenarioTest, TheMailsArriveInTheirOrderAndNoOrdinaryMailAfterTheAdmissionNotice) {
    Load();
    ASSERT_TRUE(StepUntil([this] { return model->admissionNoticeReceived.Value(); }, 40.0));
    const auto lines = LinesWith("Receive a ");
    std::vector<std::string> order;
    for (const auto& l : lines) order.push_back(l.text.substr(l.text.find("Receive a ")));
    ASSERT_GE(order.size(), 6u);
    EXPECT_NE(order[0].find("General"), std::string::npos);
    EXPECT_NE(order[2].find("General"), std::string::npos);
    EXPECT_NE(order[3].find("Phishing"), std::string::npos);
    EXPECT_NE(order[4].find("CandyGame"), std::string::npos);
    EXPECT_NE(order[5].find("AdmissionNotice"), std::string::npos);
    // A timer of an ordinary mail after the notice delivers nothing.
    const size_t rows = page->mailItems.size();
    manager->ReceiveNextGeneralMail();
    EXPECT_EQ(page->mailItems.size(), rows);
}

TEST_F(L031ScenarioTest, PastTheEndOfTheListTheIndexWrapsToZeroWithTheOldWrongLine) {
    Load();
    manager->currentMailIndex = static_cast<int>(manager->generalMailItemDataList.size());
    manager->ReceiveNextGeneralMail();
    EXPECT_TRUE(Logged(WaitMailAppManager::kOutOfIndexText));
    EXPECT_EQ(manager->currentMailIndex, 1);
    EXPECT_THROW(manager->GetMailItemData(static_cast<EMailType>(9), 0), std::out_of_range);
}

TEST_F(L031ScenarioTest, TheNoticeInViewWhileTheMailPageIsInFrontWaitsForTheMailbox) {
    Load(NoTimedMails);
    StepIntoInteraction();
    StepSeconds(2.0);  // the split has ended
    Row(0).OpenMail();
    Send(Command::ReceiveNewMailCommand(EMailType::AdmissionNotice, 0));
    model->admissionNoticeReceived.SetValue(true);
    StepSeconds(0.5);
    EXPECT_FALSE(pointer->finalEmailReported);
    context->ClosePage();
    StepSeconds(0.1);
    EXPECT_TRUE(pointer->finalEmailReported);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 3.0));
    // The frames join 0.5 s after "End", not at once.
    EXPECT_FALSE(flow->cutsceneControl.IsInSplittingAnimation());
    StepSeconds(0.6);
    EXPECT_TRUE(flow->cutsceneControl.IsInSplittingAnimation());
}

// ---------------------------------------------------------------- the pointer and the room

TEST_F(L031ScenarioTest, TheFiguresThinkUntilTheNoticeIsInViewThenAreSurprisedAndHappyAtTheEnd) {
    Load(NoTimedMails);
    auto* figures = engine::FindObjectOfType<ViewController::AdamAndParentsController>();
    ASSERT_TRUE(figures && figures->animator && figures->bubble);
    StepIntoInteraction();
    StepSeconds(2.0);
    EXPECT_TRUE(figures->bubble->open) << "opened on \"Introduction\"";
    EXPECT_FALSE(figures->animator->GetCurrentAnimatorStateInfo(0).IsName("Surprise"));
    auto inputOn = [this] {
        auto* input = pointer->GetInputController();
        return input && input->PlayerInputActions() && input->PlayerInputActions()->enabled();
    };
    ASSERT_TRUE(inputOn());
    Send(Command::ReceiveNewMailCommand(EMailType::AdmissionNotice, 0));
    model->admissionNoticeReceived.SetValue(true);
    e.step(1);
    ASSERT_TRUE(pointer->finalEmailReported);
    EXPECT_FALSE(inputOn()) << "the input goes off with the report";
    StepSeconds(0.1);
    EXPECT_TRUE(figures->animator->GetCurrentAnimatorStateInfo(0).IsName("Surprise"));
    EXPECT_FALSE(figures->bubble->open);
    // The glide: straight and at an even pace onto the row in 1 s, then the click and "End".
    const Vector3 from = pointer->transform().position();
    // In the plane: the pointer keeps its own depth in front of the phone.
    const Vector3 row = pointer->admissionMailItem->transform().position();
    const Vector3 to(row.x, row.y, from.z);
    const float length = (to - from).magnitude();
    ASSERT_GT(length, 1.0f);
    float last = 0.0f;
    for (int quarter = 1; quarter <= 3; ++quarter) {
        StepSeconds(0.25);
        const Vector3 at = pointer->transform().position();
        const float done = (at - from).magnitude() / length;
        EXPECT_NEAR(done - last, 0.25f, 0.06f) << "quarter " << quarter;
        EXPECT_NEAR((to - at).magnitude() + (at - from).magnitude(), length, 0.01f) << "on the straight line";
        last = done;
    }
    EXPECT_FALSE(Flow()->IsInState("End"));
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 0.6));
    EXPECT_FALSE(inputOn()) << "the input stays off to the end";
    StepSeconds(0.1);
    EXPECT_TRUE(figures->animator->GetCurrentAnimatorStateInfo(0).IsName("Happy"));
}

TEST_F(L031ScenarioTest, TheBusyCursorHoldsFromTheFirstStartBlocksHoverAndClicksAndKeepsADrag) {
    Load(NoTimedMails);
    StepIntoInteraction();
    for (int k = 0; k < 3; ++k) Send(Command::ReceiveNewMailCommand(EMailType::General, k));  // six rows: the slider shows
    StepSeconds(2.5);
    auto shown = [this] {
        return std::string(pointer->defaultCursor->gameObject().activeSelf() ? "arrow" : "") +
               (pointer->handCursor->gameObject().activeSelf() ? "hand" : "") + (pointer->busyCursor->gameObject().activeSelf() ? "busy" : "");
    };
    auto placeAt = [this](const Vector3& world) {
        pointer->transform().SetPosition(Vector3(world.x, world.y, pointer->transform().position().z));
        e.step(1);
    };
    // Free: the hand over anything clickable, the arrow elsewhere.
    const struct {
        const char* what;
        Vector3 at;
        const char* cursor;
    } hovers[] = {{"a row", Row(2).transform().position(), "hand"},
                  {"a delete button", Row(2).deleteButton->transform().position(), "hand"},
                  {"the thumb", scrollbar->transform().position() + Vector3(0, -1.0f, 0), "hand"},
                  {"the desk beside the phone", Vector3(-14.0f, 0, 0), "arrow"}};
    for (const auto& h : hovers) {
        placeAt(h.at);
        EXPECT_EQ(shown(), h.cursor) << h.what;
    }
    // A press on the thumb takes it into a drag.
    placeAt(scrollbar->transform().position() + Vector3(0, -1.0f, 0));
    pointer->PerformInteraction(true);
    ASSERT_EQ(pointer->draggedScrollbar.get(), scrollbar);
    // Busy: the busy cursor only, whatever is under the pointer; a press squashes the pointer but
    // opens nothing; a release keeps the drag.
    Send(Command::SpawnPuzzleVirusCommand());
    EXPECT_TRUE(Logged("Change to busy cursor"));
    placeAt(Row(2).transform().position());
    EXPECT_EQ(shown(), "busy");
    pointer->PerformInteraction(false);
    EXPECT_EQ(pointer->draggedScrollbar.get(), scrollbar) << "a release while busy keeps the drag";
    EXPECT_TRUE(scrollbar->isDragging);
    pointer->PerformInteraction(true);
    StepSeconds(0.05);
    EXPECT_LT(pointer->transform().localScale().x, 1.0f) << "the press still squashes the pointer";
    EXPECT_EQ(model->currentPanel.Value(), EWaitMailPanelType::MailBox) << "no mail opened while busy";
    // A second start 2 s in restarts nothing: the first timer (5 s) ends the busy time.
    StepSeconds(1.95);
    Send(Command::SpawnPuzzleVirusCommand());
    StepSeconds(2.8);
    EXPECT_TRUE(pointer->isBusy);
    StepSeconds(0.4);
    EXPECT_FALSE(pointer->isBusy) << "5 s after the first start";
    EXPECT_NE(shown(), "busy");
    // The first release after the busy time ends the drag.
    pointer->PerformInteraction(false);
    EXPECT_EQ(pointer->draggedScrollbar.get(), nullptr);
    EXPECT_FALSE(scrollbar->isDragging);
}

// ---------------------------------------------------------------- a second play

TEST_F(L031ScenarioTest, ASecondPlayInTheSameRunStartsWithoutTheNoticeAndWithOnlyItsOwnMails) {
    Load();
    model->admissionNoticeReceived.SetValue(true);
    model->unreadFlagCount.SetValue(3);
    model->mailBoxScrollRatio.SetValue(1.0f);
    Load();
    EXPECT_FALSE(model->admissionNoticeReceived.Value());
    EXPECT_EQ(model->unreadFlagCount.Value(), 0);
    EXPECT_EQ(model->unreadCount.Value(), 2);
    EXPECT_FLOAT_EQ(model->mailBoxScrollRatio.Value(), 0.0f);
    ASSERT_TRUE(StepUntil([this] { return Logged("Receive a General Mail"); }, 8.0)) << "ordinary mails arrive again";
}

}  // namespace
