/*
 * Runs a mail app in which timers deliver mails, one page lists them as rows with a custom
 * scrollbar, and another page shows the opened mail. The manager holds the mail records and sends
 * commands when its timers fire; the mailbox page answers events by fetching the record and
 * putting a row on top. Rows, scrollbar and pages share the live model, which carries the unread
 * counts, the scroll ratio, the opened mail and the current panel. The scrollbar doesn't move the
 * list itself: it writes the ratio, and the page shifts the row group in response. A row's place
 * follows from its index, so changes to the list are followed by a renumbering.
 */
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WaitMailApp.h"
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WebPages.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "Codes/Levels/L031/WaitForAdmissionNoticeMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L031::Container::ViewController::WaitMailApp {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using engine::Vector3;

// ---------------------------------------------------------------- the app manager

void WaitMailAppManager::Start() { ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this)); }

// The general timers share one callback, so the time list fixes when general mails come and how
// many, while the running index picks which one.
void WaitMailAppManager::StartMailTimers() {
    for (float t : generalMailReceivedTimeList) RxTimerExtension::AttachRxTimer(*this, t, [this] { ReceiveNextGeneralMail(); });
    RxTimerExtension::AttachRxTimer(*this, phishingMailReceivedTime, [this] { SendWhileLive(Command::ReceiveNewMailCommand(EMailType::Phishing, 0)); });
    RxTimerExtension::AttachRxTimer(*this, gameMailReceivedTime, [this] { SendWhileLive(Command::ReceiveNewMailCommand(EMailType::CandyGame, 0)); });
    RxTimerExtension::AttachRxTimer(*this, admissionNoticeMailReceivedTime, [this] {
        SendWhileLive(Command::ReceiveNewMailCommand(EMailType::AdmissionNotice, 0));
        // From here on ReceiveNextGeneralMail returns early, so general timers still pending bring
        // nothing. The phishing and game timers don't look at this flag.
        if (auto* model = WaitForAdmissionNoticeContainer::LiveModel()) model->admissionNoticeReceived.SetValue(true);
    });
}

void WaitMailAppManager::ReceiveNextGeneralMail() {
    auto* model = WaitForAdmissionNoticeContainer::LiveModel();
    if (!model || model->admissionNoticeReceived.Value()) return;
    // Starts over after the last record: with 3 records the calls send 0, 1, 2 and then 0 again.
    if (currentMailIndex >= static_cast<int>(generalMailItemDataList.size())) {
        currentMailIndex = 0;
        D::Info(kOutOfIndexText);
    }
    SendWhileLive(Command::ReceiveNewMailCommand(EMailType::General, currentMailIndex));
    ++currentMailIndex;
}

// Only general mails are told apart by index. The other three types have one record each and
// ignore it, which is why their timers pass 0.
MailItemData WaitMailAppManager::GetMailItemData(EMailType mailType, int index) const {
    switch (mailType) {
        case EMailType::General:
            if (index < 0 || index >= static_cast<int>(generalMailItemDataList.size()))
                throw std::out_of_range("index " + std::to_string(index) + " of " + std::to_string(generalMailItemDataList.size()) +
                                        " general mails");
            return generalMailItemDataList[static_cast<size_t>(index)];
        case EMailType::Phishing: return phishingMailData;
        case EMailType::CandyGame: return candyGameMailData;
        case EMailType::AdmissionNotice: return admissionNoticeMailData;
    }
    // Reached only when the value matches none of the cases above, for example after a cast from a
    // number.
    throw std::out_of_range("mailType " + std::to_string(static_cast<int>(mailType)));
}

// ---------------------------------------------------------------- the mailbox page

float WaitMailBoxPage::ListHeight() const { return mailListIntervals * static_cast<float>(mailItems.size()) + topIntervals; }

// Gives the share of the list that fits in the view. With an area of 6, an interval of 1, a top
// gap of 1 and 11 rows, the height is 12 and the result 0.5. A short list gives more than 1, which
// the slider treats as nothing to scroll.
float WaitMailBoxPage::VisibleFraction() const {
    if (mailItems.empty()) return 1.0f;
    const float h = ListHeight();
    // A list of no height (a scene with no spacing) counts as wholly visible.
    return h > 0.0f ? contextAreaHeight / h : 1.0f;
}

// A negative extent gives 0, so a list shorter than the view stays at its start.
float WaitMailBoxPage::OffsetForRatio(float ratio) const { return std::max(0.0f, ScrollExtent() * ratio); }

void WaitMailBoxPage::Start() {
    // The search has to include inactive children, because the slider switches itself off in
    // OnInitialize.
    slider = gameObject().GetComponentInChildren<WaitMailBoxSlider>(true);
    if (auto* model = WaitForAdmissionNoticeContainer::LiveModel()) {
        // Subscribed before the initial mails are built, so the counts that SetMailData raises
        // reach the badges.
        model->unreadCount.Subscribe(*this, [this](int c) { OnUnreadCountChanged(c); });
        model->unreadFlagCount.Subscribe(*this, [this](int c) { OnUnreadFlagCountChanged(c); });
        model->mailBoxScrollRatio.Subscribe(*this, [this](float r) { OnScrollRatioChanged(r); });
    }
    // Comes before the event registrations, so a mail that arrives by event goes on top of a
    // finished list.
    BuildInitialMails();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyReceiveNewMailEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyReceiveNewMailEventArgs& e) { OnReceiveNewMail(e.MailType, e.MailIndex); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyAutoToDeleteTheMailArgs>::Create(
                   this, [this](Sender, const Event::NotifyAutoToDeleteTheMailArgs& e) { OnAutoToDeleteTheMail(e.mailTransform.get()); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyChangeDeletedSpamCountEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyChangeDeletedSpamCountEventArgs& e) { OnChangeDeletedSpamCount(e.ChangeCount); }));
}

// Makes an empty row under the list group and returns null, after logging, when the scene lacks a
// piece. Callers must fill the row and add it to mailItems themselves.
WaitMailItem* WaitMailBoxPage::NewRow() {
    auto* prefab = mailItemPrefab.get();
    auto* group = mailItemSetGroup.get();
    if (!prefab || !group) {
        D::Err("[" + gameObject().name() + "] has no row template or list group: the mail is not shown");
        return nullptr;
    }
    auto& go = engine::Instantiate(*prefab, group, false);
    auto* row = go.GetComponent<WaitMailItem>();
    if (!row) {
        D::Err("[" + gameObject().name() + "] row template without a WaitMailItem: the mail is not shown");
        return nullptr;
    }
    // Each row has a name of its own (and so has its delete button), so scripts can find it.
    ++rowsMade_;
    go.SetName("MailRow" + std::to_string(rowsMade_));
    if (auto* del = row->deleteButton.get()) del->gameObject().SetName("MailRow" + std::to_string(rowsMade_) + "Delete");
    return row;
}

void WaitMailBoxPage::BuildInitialMails() {
    // The page's owner is tried first, then its parents. Without a manager the list simply starts
    // empty.
    auto* manager = dynamic_cast<WaitMailAppManager*>(owner.get());
    if (!manager) manager = gameObject().GetComponentInParent<WaitMailAppManager>();
    if (!manager) return;
    for (size_t i = 0; i < manager->initMailItemDataList.size(); ++i) {
        WaitMailItem* row = NewRow();
        if (!row) return;
        auto& t = row->transform();
        // Puts the row straight into its slot with the same formula as MoveToSlot, so setting the
        // index afterwards aims at the place the row already has.
        t.SetLocalPosition(Vector3(0, -(topIntervals + mailListIntervals * static_cast<float>(i)), t.localPosition().z));
        row->SetMailData(manager->initMailItemDataList[i]);
        row->ItemIndex.SetValue(static_cast<int>(i));
        mailItems.emplace_back(row);
    }
    // The indices are already set above; what the deferred refresh adds is mainly the scrollbar's
    // size.
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] { RefreshItemIndices(); });
}

void WaitMailBoxPage::OnReceiveNewMail(EMailType type, int index) {
    D::Info("Receive a " + engine::ToText(type) + " Mail");
    auto* manager = gameObject().GetComponentInParent<WaitMailAppManager>();
    if (!manager) return;
    // The record first: a mail the manager has no record of makes no row.
    const MailItemData data = manager->GetMailItemData(type, index);
    WaitMailItem* row = NewRow();
    if (!row) return;
    // Must go in before the renumbering, which then gives the new row index 0 and sends each older
    // row one slot down.
    mailItems.insert(mailItems.begin(), engine::Ref<WaitMailItem>(row));
    row->SetMailData(data);
    RefreshItemIndices();
}

void WaitMailBoxPage::RefreshItemIndices() {
    // Rows destroyed by other means than their delete leave the list.
    mailItems.erase(std::remove_if(mailItems.begin(), mailItems.end(), [](const engine::Ref<WaitMailItem>& r) { return !r.get(); }),
                    mailItems.end());
    // Writing the index is what moves a row: each row subscribes to its own ItemIndex and slides
    // to the matching slot.
    for (size_t i = 0; i < mailItems.size(); ++i) mailItems[i]->ItemIndex.SetValue(static_cast<int>(i));
    RefreshScrollbar();
}

void WaitMailBoxPage::RefreshScrollbar() {
    if (auto* s = slider.get()) s->SetScrollbarPercentage(VisibleFraction());
}

void WaitMailBoxPage::OnScrollRatioChanged(float ratio) {
    auto* group = mailItemSetGroup.get();
    if (!group) return;
    // Stops a glide begun by MoveListToScrollRatio, which would otherwise keep pulling the group
    // away from the position set here.
    tween::Kill(*group);
    group->SetLocalPosition(Vector3(0, OffsetForRatio(ratio), 0));
}

void WaitMailBoxPage::MoveListToScrollRatio() {
    auto* group = mailItemSetGroup.get();
    auto* model = WaitForAdmissionNoticeContainer::LiveModel();
    if (!group || !model) return;
    // After a deletion the ratio is unchanged but the extent is smaller, so the offset differs: at
    // ratio 0.5, an extent going from 6 to 5 moves the target from 3 to 2.5.
    const float target = OffsetForRatio(model->mailBoxScrollRatio.Value());
    // Skips the tween when the list is already there to within 0.001.
    if (std::abs(group->localPosition().y - target) < 0.001f) return;
    tween::Kill(*group);
    tween::LocalMoveY(*group, target, 0.3f);
}

// Called by the row once its shrink has ended and before it is destroyed. The order matters: the
// row leaves the list first, so both the scrollbar and the new offset are worked out from the
// shorter list.
void WaitMailBoxPage::OnDeleteMail(WaitMailItem& item) {
    auto it = std::find_if(mailItems.begin(), mailItems.end(), [&item](const engine::Ref<WaitMailItem>& r) { return r.get() == &item; });
    if (it == mailItems.end()) return;
    mailItems.erase(it);
    RefreshItemIndices();
    MoveListToScrollRatio();
}

bool WaitMailBoxPage::IsInsideContext(int index) const {
    if (index < 0 || index >= static_cast<int>(mailItems.size())) return false;
    auto* row = mailItems[static_cast<size_t>(index)].get();
    auto* group = mailItemSetGroup.get();
    if (!row || !group) return false;
    // The row's place within the group plus the group's scroll offset gives its place in the view,
    // with 0 at the top edge and negative values below.
    const float y = row->transform().localPosition().y + group->localPosition().y;
    // The row must start at or below the top edge and have more than half an interval of room
    // above the bottom. With an area of 6 and an interval of 1, y = -5.4 is inside and y = -5.5 is
    // not.
    return y <= 0.0f && y + contextAreaHeight - 0.5f * mailListIntervals > 0.0f;
}

void WaitMailBoxPage::SlidingTheItemToViewTop(int index, bool animated, std::function<void()> onCompleted) {
    const float e = ScrollExtent();
    // Turns the row's offset into a share of the extent. With an interval of 1, a top gap of 0.5
    // and an extent of 10, index 3 gives 0.35, while index 12 would give 1.25 and is capped at 1.
    // Testing the extent first also avoids dividing by zero.
    const float r = e <= 0.0f ? 0.0f : std::min(1.0f, (mailListIntervals * static_cast<float>(index) + topIntervals) / e);
    if (auto* s = slider.get()) s->SlidingToTheRatio(r, animated, std::move(onCompleted));
}

void WaitMailBoxPage::OnClickPageClickableItem(int buttonIndex, WaitMailAppClickableItem& item) {
    switch (static_cast<EMailBoxButton>(buttonIndex)) {
        case EMailBoxButton::DeleteMail:
            // The delete button sits below its row, so the row is looked up among the parents.
            if (auto* row = item.gameObject().GetComponentInParent<WaitMailItem>()) row->DeleteMail();
            return;
        case EMailBoxButton::GoToMail:
            // Here the pressed item is the row itself, hence the cast instead of a parent search.
            if (auto* row = dynamic_cast<WaitMailItem*>(&item)) row->OpenMail();
            return;
    }
    throw std::out_of_range("buttonIndex " + std::to_string(buttonIndex));
}

void WaitMailBoxPage::OnAutoToDeleteTheMail(engine::Transform* mailTransform) {
    if (!mailTransform) return;
    auto* button = mailTransform->gameObject().GetComponent<WaitMailAppClickableItem>();
    // The transform has to be that of a delete button, not of the row. The deletion then takes the
    // same path as a click on it.
    if (!button || button->ButtonIndex() != static_cast<int>(EMailBoxButton::DeleteMail)) return;
    if (auto* row = mailTransform->gameObject().GetComponentInParent<WaitMailItem>()) row->DeleteMail();
}

void WaitMailBoxPage::OnChangeDeletedSpamCount(int change) {
    // The change can be negative, so the count may fall as well as rise.
    deletedSpamCount += change;
    if (deletedSpamCount >= spamDeleteCountForSticker) UnlockAchievement(kAchievement);
}

// Updates one badge. Below 1 the text shrinks away with its last number still on it; otherwise the
// number is written. Only a rise also plays the pop and the icon's shake: going from 2 to 3 does,
// from 3 to 2 just changes the text. Each badge passes its own lastCount, so the two don't affect
// each other.
void WaitMailBoxPage::UpdateBadge(int count, engine::WorldText* text, engine::Transform* icon, int& lastCount) {
    if (count < 1) {
        if (text) {
            tween::Kill(text->transform());
            tween::Scale(text->transform(), 0.0f, 0.2f).SetEase(engine::Ease::InCubic);
        }
    } else if (text) {
        text->SetText(std::to_string(count));
    }
    if (count > lastCount) {
        if (text) {
            // Ends a shrink that may still be running from a drop to 0, so it can't work against
            // the pop.
            tween::Kill(text->transform());
            tween::Scale(text->transform(), 1.3f, 0.2f).SetEase(engine::Ease::OutCubic);
            tween::Scale(text->transform(), 1.0f, 0.2f).SetEase(engine::Ease::InOutCubic).SetDelay(0.2f);
        }
        if (icon) {
            tween::Kill(*icon);
            // A killed shake can leave the icon tilted, so it is set upright before the next one
            // starts.
            icon->SetLocalRotation(engine::Quaternion::identity());
            tween::PunchRotation(*icon, Vector3(0, 0, 20), 2.0f, 10, 1.0f);
        }
    }
    // Stored on a fall too, so that going 3, 2, 3 pops again on the last step.
    lastCount = count;
}

void WaitMailBoxPage::OnUnreadCountChanged(int count) { UpdateBadge(count, unreadText.get(), unreadIcon.get(), lastUnreadCount); }
void WaitMailBoxPage::OnUnreadFlagCountChanged(int count) {
    UpdateBadge(count, unreadFlagText.get(), unreadFlagIcon.get(), lastUnreadFlagCount);
}

// ---------------------------------------------------------------- slider and thumb

float WaitMailBoxScrollbar::RatioOf(float y) const {
    // The thumb travels downwards in negative y, hence the abs below: with a length of 4, y = -1
    // gives 0.25. A range of no length gives 0 instead of a division by zero.
    const float length = thumbRange.Max - thumbRange.Min;
    return length != 0.0f ? std::abs(y / length) : 0.0f;
}

void WaitMailBoxScrollbar::PlaceThumb(float y) {
    if (auto* t = _moveTransform.get()) {
        // Forces x and z to 0, so the thumb stays on its track even when it was just set to a free
        // world position.
        t->SetLocalPosition(Vector3(0, y, 0));
        t->SetLocalRotation(engine::Quaternion::identity());
    }
}

void WaitMailBoxScrollbar::WriteRatio(float ratio) {
    // This write is what scrolls the list: the mailbox page subscribes to the ratio and moves its
    // row group.
    if (auto* model = WaitForAdmissionNoticeContainer::LiveModel()) model->mailBoxScrollRatio.SetValue(ratio);
}

// Fits the bar and the thumb's range to the visible share of the list. With a full height of 4, a
// fraction of 0.25 and a scale of 1, the bar is 1 long with its centre at -0.5, and the thumb may
// go down to -3.
void WaitMailBoxScrollbar::ChangeTheBarShow(float fraction) {
    const float f = std::min(fraction, 1.0f);
    auto* bar = sliderBar.get();
    const float s = bar ? bar->transform().localScale().y : 1.0f;
    if (bar) {
        auto& t = bar->transform();
        const Vector3 p = t.localPosition();
        // The bar is placed by its centre, so half its length is taken off to keep its upper end
        // at 0.
        t.SetLocalPosition(Vector3(p.x, -0.5f * f * fullBarHeight * s, p.z));
        bar->SetSize(engine::Vector2(bar->size().x, f * fullBarHeight));
    }
    if (auto* c = sliderBarCollider.get()) c->SetSize(engine::Vector2(c->size().x, f * fullBarHeight));
    // The size is in the bar's own units while the range is in its parent's, so the scale comes in
    // here and in the position above, but not in SetSize.
    thumbRange.Min = -(1.0f - f) * fullBarHeight * s;
    const float y = _moveTransform.get() ? _moveTransform->localPosition().y : 0.0f;
    // A longer bar has less room to travel, so the old thumb position may now lie outside the
    // range.
    PlaceThumb(std::clamp(y, thumbRange.Min, thumbRange.Max));
}

void WaitMailBoxScrollbar::SlidingBarToThePosition(const engine::Vector3& worldPosition) {
    auto* t = _moveTransform.get();
    if (!t) return;
    // Setting the world position lets the transform work out the local one. Only its y is kept,
    // after clamping.
    t->SetPosition(worldPosition);
    const float y = std::clamp(t->localPosition().y, thumbRange.Min, thumbRange.Max);
    PlaceThumb(y);
    WriteRatio(RatioOf(y));
}

void WaitMailBoxScrollbar::Drag(const engine::Vector3& pointer) {
    if (!isDragging) return;
    // Moves by the pointer's distance from where it grabbed, so the thumb doesn't jump to the
    // pointer. Grabbed at pointer y 2 with the thumb at -1, a pointer at 1.5 puts the thumb at
    // -1.5, if the range allows it.
    const float y = std::clamp(pointer.y - dragStartPointerPosition.y + dragStartThumbPosition.y, thumbRange.Min, thumbRange.Max);
    PlaceThumb(y);
    WriteRatio(RatioOf(y));
}

// onCompleted belongs to the animated slide; the direct jump returns without calling it.
void WaitMailBoxScrollbar::SlidingToTheRatio(float ratio, bool animated, std::function<void()> onCompleted) {
    const float length = thumbRange.Max - thumbRange.Min;
    if (!animated) {
        WriteRatio(ratio);
        // The reverse of RatioOf: with a length of 4, ratio 0.25 puts the thumb at -1.
        PlaceThumb(-length * ratio);
        return;
    }
    // Starts from where the thumb stands, not from the ratio in the model, so the movement begins
    // without a jump.
    const float start = _moveTransform.get() ? RatioOf(_moveTransform->localPosition().y) : 0.0f;
    // The length is captured by value, so one slide keeps the same scale for its full second. Each
    // step writes the ratio too, so the list scrolls along with the thumb.
    auto t = tween::Float(start, ratio, 1.0f, [this, length](float v) {
        if (auto* m = _moveTransform.get()) m->SetLocalPosition(Vector3(0, -length * v, 0));
        WriteRatio(v);
    });
    // A float tween moves no object of its own, so the scrollbar is named as its target.
    t.SetTarget(*this);
    if (onCompleted) t.OnComplete(*this, std::move(onCompleted));
}

void WaitMailBoxScrollbar::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitMailAppClickableItem::InteractWith(hit, actor);
    if (!actor) return;
    // Records the two start points that Drag measures from; they have to be taken at the press,
    // before the pointer moves on.
    if (auto* main = actor->GetMainController<Common::Characters::Base::AbstractMouseMainActorController>())
        dragStartPointerPosition = main->transform().position();
    if (auto* t = _moveTransform.get()) dragStartThumbPosition = t->localPosition();
}

void WaitMailBoxScrollbar::OnDisable() {
    WaitMailAppClickableItem::OnDisable();
    // The thumb goes back to the top when the bar is hidden; the ratio in the model is not written
    // here.
    PlaceThumb(0.0f);
}

void WaitMailBoxSlider::OnInitialize() {
    scrollbar = gameObject().GetComponentInChildren<WaitMailBoxScrollbar>(true);
    // Stays hidden until SetScrollbarPercentage reports a list that doesn't fit in the view.
    gameObject().SetActive(false);
}

void WaitMailBoxSlider::SetScrollbarPercentage(float fraction) {
    // Exactly 1 hides the slider as well, since the whole list is then visible.
    if (fraction >= 1.0f) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (auto* s = scrollbar.get()) s->ChangeTheBarShow(fraction);
}

void WaitMailBoxSlider::SlidingToTheRatio(float ratio, bool animated, std::function<void()> onCompleted) {
    if (auto* s = scrollbar.get()) s->SlidingToTheRatio(ratio, animated, std::move(onCompleted));
}

void WaitMailBoxSlider::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitMailAppClickableItem::InteractWith(hit, actor);
    if (!actor) return;
    auto* main = actor->GetMainController<Common::Characters::Base::AbstractMouseMainActorController>();
    if (!main) return;
    const Vector3 p = main->transform().position();
    engine::Log::Info("click position: (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    // A press on the track brings the thumb to the pointer, whereas a drag moves it by a distance.
    if (auto* s = scrollbar.get()) s->SlidingBarToThePosition(p);
}

// ---------------------------------------------------------------- the mail row

void WaitMailItem::Awake() {
    WaitMailAppClickableItem::Awake();
    // Relies on the row being created under the page's list group, as NewRow does. Without a page
    // the row neither slides to slots nor reports its deletion.
    mailBoxPage = gameObject().GetComponentInParent<WaitMailBoxPage>();
    itemData.Subscribe(*this, [this](const MailItemData& d) { OnItemDataChanged(d); });
    mailStatus.Subscribe(*this, [this](EMailStatus s) { OnMailStatusChanged(s); });
}

void WaitMailItem::OnInitialize() {
    WaitMailAppClickableItem::OnInitialize();
    // Shown only while the pointer is over the row, through the trigger methods below.
    if (auto* b = deleteButton.get()) b->gameObject().SetActive(false);
    indexSubscription_ = ItemIndex.Subscribe(*this, [this](int i) { MoveToSlot(i); });
}

void WaitMailItem::OnDestroy() {
    WaitMailAppClickableItem::OnDestroy();
    indexSubscription_.Dispose();
    mailStatus.Dispose();
    itemData.Dispose();
    ItemIndex.Dispose();
}

// Tells the player's pointer from other colliders by the level's main controller among its
// parents, so nothing else brings up the delete button.
bool IsPointer(const engine::Collider2D& other) {
    return other.gameObject().GetComponentInParent<WaitForAdmissionNoticeMainActorController>() != nullptr;
}

void WaitMailItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPointer(other)) return;
    if (auto* b = deleteButton.get()) b->gameObject().SetActive(true);
}

void WaitMailItem::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsPointer(other)) return;
    if (auto* b = deleteButton.get()) b->gameObject().SetActive(false);
}

void WaitMailItem::OnItemDataChanged(const MailItemData& data) {
    auto* container = titlePrefabContainer.get();
    // The title is built once: a container that already has a child is left alone, so setting the
    // data again doesn't stack a second title.
    if (!container || container->childCount() > 0 || !data.titleTemplate) return;
    engine::Instantiate(*data.titleTemplate, container, false);
}

void WaitMailItem::OnMailStatusChanged(EMailStatus status) {
    // Despite its name, this background is visible for unread mails and hidden for read ones.
    if (auto* b = readBackground.get()) b->gameObject().SetActive(status == EMailStatus::Unread);
}

void WaitMailItem::MoveToSlot(int index) {
    auto* page = mailBoxPage.get();
    if (!page) return;
    // Indices can change again while the row is still sliding. Ending the old slide keeps two
    // tweens from pulling towards different slots.
    moveTween.Kill();
    // With a top gap of 0.5 and an interval of 1, index 2 goes to y = -2.5.
    moveTween = tween::LocalMoveY(transform(), -(page->TopIntervals() + page->MailListIntervals() * static_cast<float>(index)), kSlotTime);
}

void WaitMailItem::AddToCount(int change) {
    auto* model = WaitForAdmissionNoticeContainer::LiveModel();
    if (!model) return;
    // The admission notice has a counter and badge of its own; the other types share one.
    auto& count = itemData.Value().mailType == EMailType::AdmissionNotice ? model->unreadFlagCount : model->unreadCount;
    count.SetValue(count.Value() + change);
}

void WaitMailItem::SetMailData(const MailItemData& data) {
    // Has to come first, because AddToCount picks its counter from the mail type stored here.
    itemData.SetValue(data);
    if (data.isInitialRead)
        mailStatus.SetValue(EMailStatus::Read);
    else
        AddToCount(1);
    if (data.mailType == EMailType::AdmissionNotice)
        SendWhileLive(Command::CachePageCloseFlowTransform(EMailTransformType::AdmissionNoticeMail, &transform()));
    else if (data.mailType == EMailType::Phishing)
        SendWhileLive(Command::CachePageCloseFlowTransform(EMailTransformType::MailDeleteButton, deleteButton.get()));
    // The row starts invisible and grows only after 0.3 s, which gives the rows below time to
    // start moving out of the way.
    transform().SetLocalScale(Vector3(0, 0, 0));
    tween::Scale(transform(), 1.0f, 0.3f).SetDelay(0.3f);
}

void WaitMailItem::OpenMail() {
    // Only the first opening lowers the count; reading the same mail again leaves it alone.
    if (mailStatus.Value() == EMailStatus::Unread) {
        mailStatus.SetValue(EMailStatus::Read);
        AddToCount(-1);
    }
    // Sent before the page is switched, so the content page needn't open on the mail shown before.
    SendWhileLive(Command::OpenMailCommand(itemData.Value()));
    if (auto* manager = gameObject().GetComponentInParent<Common::AppModule::AbstractAppManager>())
        manager->SwitchPage(EWaitMailPanelType::MailContext, false, false);
}

void WaitMailItem::DeleteMail() {
    // The admission notice stays: deleting it would leave the level without its end.
    if (itemData.Value().mailType == EMailType::AdmissionNotice) {
        D::Info("The admission notice stays: it is not a mail to delete");
        return;
    }
    // The row stays pressable during its 0.3 s shrink, and a second deletion would lower the
    // unread count and report the mail again.
    if (deleting_) return;
    deleting_ = true;
    if (mailStatus.Value() == EMailStatus::Unread) AddToCount(-1);
    // Spam sends 1 and anything else -99, so the two push the count in opposite directions.
    SendWhileLive(Command::ChangeDeletedSpamCountCommand(IsSpam() ? 1 : -99));
    // Ends a growth that may still be running on a new row, which would work against the shrink.
    tween::Kill(transform());
    tween::Scale(transform(), 0.0f, 0.3f).OnComplete(*this, [this] {
        // The page is told while the row still exists, since it finds the entry by the row's
        // address.
        if (auto* page = mailBoxPage.get()) page->OnDeleteMail(*this);
        engine::Destroy(gameObject());
    });
}

bool WaitMailItem::CheckSelfIsInsideView() const {
    auto* page = mailBoxPage.get();
    return page && page->IsInsideContext(ItemIndex.Value());
}

// ---------------------------------------------------------------- the mail content page

void WailMailContextPage::Start() {
    if (auto* model = WaitForAdmissionNoticeContainer::LiveModel()) model->currentMail.Subscribe(*this, [this](const MailItemData& m) { OnOpenedMailChanged(m); });
}

namespace {
// The first child that is not on its way out (a child destroyed this frame is still listed).
engine::Transform* FirstLiveChild(engine::Transform& parent) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        if (child && !child->gameObject().IsDestroyRequested()) return child;
    }
    return nullptr;
}

void ReplaceView(engine::Transform* container, const engine::Prefab& view) {
    if (!container) return;
    // A container holds one view at a time. If it lists a view already marked for destruction
    // followed by a newer one, the newer one is taken, so two mails opened in quick succession
    // leave just the last.
    if (engine::Transform* old = FirstLiveChild(*container)) engine::Destroy(old->gameObject());
    engine::Instantiate(view, container, false);
}
}  // namespace

void WailMailContextPage::OnOpenedMailChanged(const MailItemData& mail) {
    // A mail must have both templates; otherwise the view already shown stays, and title and
    // content never come from different mails.
    if (!mail.titleTemplate || !mail.contextTemplate) return;
    ReplaceView(titleTemplateContainer.get(), *mail.titleTemplate);
    ReplaceView(mailContextTemplateContainer.get(), *mail.contextTemplate);
}

void WailMailContextPage::OpenPage(bool closeCurrent) {
    WaitMailAppPage::OpenPage(closeCurrent);
    // Sent on each opening, so the stored close button is that of the page now open.
    SendWhileLive(Command::CachePageCloseFlowTransform(EMailTransformType::MailContextCloseButton, closeButtonTransform.get()));
    if (auto* model = WaitForAdmissionNoticeContainer::LiveModel()) model->currentPanel.SetValue(EWaitMailPanelType::MailContext);
}

void WailMailContextPage::ClosePage() {
    WaitMailAppPage::ClosePage();
    if (auto* model = WaitForAdmissionNoticeContainer::LiveModel()) model->currentPanel.SetValue(EWaitMailPanelType::MailBox);
}

void WailMailContextPage::OnClickPageClickableItem(int buttonIndex, WaitMailAppClickableItem& item) {
    switch (static_cast<EMailContextButton>(buttonIndex)) {
        case EMailContextButton::GoToLink:
            // An item with this number that is not a link button does nothing.
            if (auto* link = dynamic_cast<WaitMailLinkButton*>(&item)) link->GoToLinkWeb();
            return;
        case EMailContextButton::ReturnToMailBox: ClosePage(); return;
    }
    throw std::out_of_range("buttonIndex " + std::to_string(buttonIndex));
}

// ---------------------------------------------------------------- the slide effect

void MailSliderPageEffect::OnOpenEffect() {
    // A close still sliding is overtaken: its shrink at the end must not hide the opened page.
    tween::Kill(transform());
    // Undoes ShrinkToZero, without which the page would slide in at zero size.
    transform().SetLocalScale(Vector3(1, 1, 1));
    tween::LocalMove(transform(), showLocalPos, transitionTime).SetEase(engine::Ease::OutBack);
    if (auto* a = animator.get()) {
        // Rebinding and evaluating at time 0 puts the animation back to its first pose, so each
        // opening plays from the start.
        a->Rebind();
        a->Evaluate(0.0f);
        a->SetSpeed(1.0f);
    }
}

void MailSliderPageEffect::OnCloseEffect() {
    tween::Kill(transform());
    // The shrink waits for the end of the slide, so the page is still seen while it moves out.
    tween::LocalMove(transform(), hideLocalPos, transitionTime).SetEase(engine::Ease::InBack).OnComplete(*this, [this] { ShrinkToZero(); });
}

// Hides the page by scale and leaves its object active; OnOpenEffect sets the scale back to 1.
void MailSliderPageEffect::ShrinkToZero() { transform().SetLocalScale(Vector3(0, 0, 0)); }

}  // namespace Codes::Levels::L031::Container::ViewController::WaitMailApp
