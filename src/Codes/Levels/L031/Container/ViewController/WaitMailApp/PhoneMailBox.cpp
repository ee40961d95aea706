/*
 * Keeps a small mail list whose rows are made from templates and are opened, closed and deleted
 * through button messages. A press on a row button is sent out at once as a message holding the
 * row and a button number, and the listener turns that number into a call on its box. The box
 * holds its rows in a front-first list and lays them out again after an insertion or removal,
 * while a class-wide flag decides whether rows may be read or deleted. Initialize has to run
 * before the first mail, since it supplies the templates and sets that flag. Movement is done with
 * tweens, and work that must wait for a movement hangs on its completion.
 */
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/PhoneMailBox.h"

#include <any>
#include <stdexcept>
#include <string>

#include "Codes/Core/MessageDispatcher/EventMessages/EventMessages.h"
#include "Codes/Global/GlobalMessage.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Dunmore/Codes/Util/MessageManager/MessageManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L031::Container::ViewController::WaitMailApp {

namespace tween = engine::tween;
using Dunmore::Codes::Util::MessageManager::MessageDelayType;
using Dunmore::Codes::Util::MessageManager::MessageManager;
using Dunmore::Codes::Util::MessageManager::MsgAction;
using MorvLib::Core::Logger::D;
using engine::Vector3;
using ClickParam = Codes::Core::MessageDispatcher::EventMessages::MsgEventParam<PhoneMailItem*, int>;

// ---------------------------------------------------------------- the sequence's step

void AutoMail::ExecuteWith(Common::Sequence::Base::ISequenceWorkerBase* worker) {
    D::Log("sequence spawn mail", MorvLib::Core::Logger::LogType::Information, engine::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
    HandTo(worker, *this);
}

// ---------------------------------------------------------------- a row

void PhoneMailItem::SetUp(std::shared_ptr<engine::Prefab> content) {
    // Read tests this reference before using it, so a row template without the mark can still be
    // read.
    unreadMark = transform().Find(kUnreadMarkName);
    mailContent = std::move(content);
}

std::shared_ptr<engine::Prefab> PhoneMailItem::Read() {
    tween::Scale(transform(), Vector3(0.4f, 0.4f, 1), 0.1f);
    // The delay equals the length of the first tween, so the two run back to back: 0.5 down to
    // 0.4, then up to 0.5 again after 0.2 s in all. 0.5 is the resting scale that ReceiveNewMail
    // grows a row to.
    tween::Scale(transform(), Vector3(0.5f, 0.5f, 1), 0.1f).SetDelay(0.1f);
    if (auto* mark = unreadMark.get()) mark->gameObject().SetActive(false);
    return mailContent;
}

void PhoneMailItem::Delete() {
    // The object lives on for the 0.2 s of the shrink, so MailBox::Delete can still compare its
    // address after this call returns.
    tween::Scale(transform(), Vector3(0, 0, 1), 0.2f).OnComplete(*this, [this] { engine::Destroy(gameObject()); });
}

// ---------------------------------------------------------------- the box

void MailBox::SetInListPanel(bool value) {
    isInListPanel_ = value;
    // Without a sequence only the flag changes.
    if (auto* sequence = mailSequence.get()) sequence->SetPaused(!value);
}

void MailBox::Initialize(std::shared_ptr<MailActionSequence> sequence, std::vector<std::shared_ptr<engine::Prefab>> rowTemplates,
                         std::vector<std::shared_ptr<engine::Prefab>> contentTemplates, std::function<void()> opened,
                         std::function<void()> back) {
    mailSequence = std::move(sequence);
    mailItemTemplates = std::move(rowTemplates);
    mailContents = std::move(contentTemplates);
    // Only the references are dropped; row objects already under the container are not destroyed
    // here.
    mailItems.clear();
    // Callbacks are appended, not replaced, so those given to an earlier Initialize are called as
    // well. Empty ones are not stored.
    if (opened) onMailOpened.push_back(std::move(opened));
    if (back) onBackToMailList.push_back(std::move(back));
    // Comes after mailSequence is assigned, so that it is the new sequence that gets unpaused.
    SetInListPanel(true);
}

PhoneMailItem* MailBox::ReceiveNewMail(int index) {
    // Tested before the cast, because -1 would become a huge size_t. A negative index gives null
    // without a log entry, unlike one past the end.
    if (index < 0) return nullptr;
    const auto i = static_cast<size_t>(index);
    // Row template i and content i form a pair, so the index must lie inside both lists: with 3
    // rows and 2 contents, index 2 is refused. The content entry itself may be null; the mail then
    // opens with nothing in it.
    if (i >= mailItemTemplates.size() || i >= mailContents.size() || !mailItemTemplates[i] || !mailItemListContainer) {
        D::Err("[" + gameObject().name() + "] has no mail template " + std::to_string(index) + " (" + std::to_string(mailItemTemplates.size()) +
               " rows, " + std::to_string(mailContents.size()) + " contents): no mail is made");
        return nullptr;
    }
    auto& go = engine::Instantiate(*mailItemTemplates[i], mailItemListContainer.get(), false);
    auto* row = go.GetComponent<PhoneMailItem>();
    if (!row) {
        D::Err("[" + gameObject().name() + "] mail template " + std::to_string(index) + " has no PhoneMailItem: no mail is made");
        // The copy is already in the list container, so it is removed again rather than left there
        // as a row the box doesn't know.
        engine::Destroy(go);
        return nullptr;
    }
    // Set before the tween, so the row is not seen at its template size first.
    go.transform().SetLocalScale(Vector3(0, 0, 0));
    tween::Scale(go.transform(), Vector3(0.5f, 0.5f, 1), 0.2f);
    // Going in at the front gives the new row k = 0 in the relayout, and each older row moves down
    // by one.
    mailItems.emplace_front(row);
    row->SetUp(mailContents[i]);
    RelayoutMailItems();
    return row;
}

void MailBox::RelayoutMailItems() {
    // Rows destroyed elsewhere leave empty references. They must go first, since the loop below
    // dereferences each entry.
    mailItems.remove_if([](const engine::Ref<PhoneMailItem>& r) { return !r.get(); });
    int k = 0;
    // With the default spacing of 2.25, the rows head for y 0, -2.25, -4.5 and so on.
    for (auto& r : mailItems) MoveMailItemToRow(*r, k++);
    if (auto* icon = noLetterIcon.get()) icon->gameObject().SetActive(mailItems.empty());
}

void MailBox::MoveMailItemToRow(PhoneMailItem& row, int k) {
    tween::LocalMoveY(row.transform(), -(mailRowSpacing * static_cast<float>(k)), 0.2f);
}

void MailBox::Read(PhoneMailItem& row) {
    if (!IsInListPanel()) return;
    OpenMailContent(row.Read());
}

void MailBox::OpenMailContent(const std::shared_ptr<engine::Prefab>& content) {
    // Made before the slide starts, so the content is in place when the box moves. Without content
    // or container the box still slides.
    if (content && mailContentContainer) engine::Instantiate(*content, mailContentContainer.get(), false);
    tween::LocalMoveX(transform(), kOpenedX, kSlideSeconds).SetDelay(0.1f).OnComplete(*this, [this] { ShowBackButton(); });
    // Cleared at once and not at the end of the slide, so a second Read or a Delete is refused
    // during the delay and the movement too.
    SetInListPanel(false);
    for (auto& f : onMailOpened)
        if (f) f();
}

void MailBox::ShowBackButton() {
    if (auto* b = backButton.get()) b->gameObject().SetActive(true);
}

void MailBox::BackToMailList() {
    if (backSliding_) return;
    backSliding_ = true;
    if (auto* b = backButton.get()) b->gameObject().SetActive(false);
    // The list flag stays false until the slide completes, so rows can't be read or deleted on the
    // way back.
    tween::LocalMoveX(transform(), 0.0f, kSlideSeconds).OnComplete(*this, [this] { FinishBackToMailList(); });
}

void MailBox::FinishBackToMailList() {
    backSliding_ = false;
    // Runs from the last child to the first, so the remaining indices stay valid even if a child
    // leaves the list at once.
    if (auto* c = mailContentContainer.get())
        for (int i = c->childCount() - 1; i >= 0; --i) engine::Destroy(c->GetChild(i)->gameObject());
    SetInListPanel(true);
    for (auto& f : onBackToMailList)
        if (f) f();
}

void MailBox::Delete(PhoneMailItem& row) {
    if (!IsInListPanel()) return;
    row.Delete();
    // The row leaves the list while its object is still shrinking, so the rows below close the gap
    // during the shrink.
    mailItems.remove_if([&row](const engine::Ref<PhoneMailItem>& r) { return r.get() == &row; });
    RelayoutMailItems();
}

// ---------------------------------------------------------------- the row buttons and their listener

void MailClickableItem::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    ClickableUIItem::InteractWith(hit, actor);
    // Looked up on the first press and then kept. It stays empty for a button outside a row, which
    // the listener accepts for Back.
    if (!mailItem) mailItem = gameObject().GetComponentInParent<PhoneMailItem>();
    // The payload must be exactly a ClickParam, because the listener casts to that type and
    // ignores anything else.
    MessageManager::SendMessage(this, Codes::Global::GlobalMessage::OnButtonClicked, std::any(ClickParam{mailItem.get(), ButtonIndex()}),
                                MessageDelayType::Immediate);
}

void PhoneMailClickManager::AddMessageListeners() {
    MessageManager::AddListener(Codes::Global::GlobalMessage::OnButtonClicked, MsgAction::Bind(this, &PhoneMailClickManager::OnMailButtonClicked));
}

void PhoneMailClickManager::RemoveMessageListeners() {
    MessageManager::RemoveListener(Codes::Global::GlobalMessage::OnButtonClicked,
                                   MsgAction::Bind(this, &PhoneMailClickManager::OnMailButtonClicked));
}

void PhoneMailClickManager::OnMailButtonClicked(Dunmore::Codes::Util::MessageManager::IMessage& message) {
    // The pointer form of any_cast gives null on another payload type instead of throwing, so
    // foreign messages under the same key are skipped.
    const auto* param = std::any_cast<ClickParam>(&message.Data());
    if (!param) return;
    PhoneMailItem* row = param->First;
    D::Info("[ " + gameObject().name() + " ]: Clicked " + (row ? row->gameObject().name() : std::string("null")) + " _ " +
            std::to_string(param->Second));
    // Checked before the cast to the enum, so a number such as 4 throws instead of falling through
    // the switch unnoticed.
    if (param->Second < 0 || param->Second > 3) throw std::out_of_range("buttonIndex " + std::to_string(param->Second));
    auto* box = mailBox.get();
    switch (static_cast<EMailButton>(param->Second)) {
        case EMailButton::Del:
            if (box && row) box->Delete(*row);
            return;
        case EMailButton::Read:
            if (box && row) box->Read(*row);
            return;
        case EMailButton::Back:
            // Needs no row, unlike Delete and Read, as it acts on the box as a whole.
            if (box) box->BackToMailList();
            return;
        case EMailButton::Spam: return;
    }
}

// ---------------------------------------------------------------- the finger

void PhoneMailingMainActorController::AutoClick(PhoneMailItem& item, std::function<void()> onArrived) {
    D::Info("auto click " + item.gameObject().name());
    // Takes x and y from the row but keeps the finger's own z, so its depth doesn't change. The
    // position is read once; a row that moves during the 2 s is not followed.
    const Vector3 to(item.transform().position().x, item.transform().position().y, transform().position().z);
    auto move = tween::Move(transform(), to, kAutoClickSeconds);
    if (onArrived) move.OnComplete(*this, std::move(onArrived));
}

void PhoneMailingMainActorController::HandleInteraction() {
    if (isTapping) return;
    isTapping = true;
    if (auto* finger = fingerIndex.get()) {
        tween::LocalRotate(*finger, Vector3(0, 0, -5), 0.1f);
        tween::LocalRotate(*finger, Vector3(0, 0, 0), 0.1f).SetDelay(0.1f).OnComplete(*this, [this] { ReleaseTap(); });
    } else {
        // With no finger there is no tween to end the tap, and isTapping would stay true and block
        // later taps.
        ReleaseTap();
    }
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

}  // namespace Codes::Levels::L031::Container::ViewController::WaitMailApp
