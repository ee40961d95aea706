/*
 * Runs the phones of this level, the chat on Adam's screen and the pop-ups that announce messages.
 * Phone events arrive through Listen, and the classes answer mostly with commands. Chat keys go
 * through their panel to the manager, which collects sprites in the compose slots and copies them
 * into a new row on sending. During interaction the chat and the pop-up each count their own time,
 * and the quick-draw page holds back both the awaited message and the timed rings. Once that
 * message has come and Adam's screen is visible, the chat asks the flow to end.
 */
#include "Codes/Levels/L042/Container/ViewController/PhoneChat.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L042::Container::ViewController {

using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
using engine::Ease;

namespace {
// Writes back the whole position with a new y, so x and z keep their values.
void SetChatLocalY(engine::Transform& t, float y) {
    engine::Vector3 p = t.localPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
// A layer belongs to a single object, so the children are visited one by one down the whole tree.
void SetLayerDeep(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (int i = 0; i < go.transform().childCount(); ++i) SetLayerDeep(go.transform().GetChild(i)->gameObject(), layer);
}
}  // namespace

// ---------------------------------------------------------------- the phones

void PhoneController::Start() {
    // A second call would register the listeners again, and each toggle would then be handled
    // twice.
    if (started_) return;
    started_ = true;
    Listen<Event::NotifyTogglePhoneEventArgs>(*this, [this](const Event::NotifyTogglePhoneEventArgs& a) { OnTogglePhone(a); });
    Listen<Event::NotifySwitchBlackScreenEventArgs>(*this, [this](const Event::NotifySwitchBlackScreenEventArgs& a) { OnSwitchBlackScreen(a); });
    // Hidden by scale, as in SetScreenShown, and not by switching the object off.
    if (phoneType == EPhoneType::Johnny) transform().SetLocalScale({0, 0, 0});
}

void PhoneController::OnTogglePhone(const Event::NotifyTogglePhoneEventArgs& args) {
    if (args.phoneType != phoneType) return;
    if (args.isPickUp) {
        // The screen appears before the phone sets off and, on the way back, vanishes only on
        // arrival, so it can be seen during both trips. The hand counts as Empty until a pick-up
        // is complete.
        SetScreenShown(true);
        SendWhileLive(Command::ChangePlayerRightHandHoldingStateCommand(EPlayerRightHandHoldingState::Empty));
        PickUpPhone([this] { SendWhileLive(Command::ChangePlayerRightHandHoldingStateCommand(EPlayerRightHandHoldingState::Phone)); });
    } else {
        PutDownPhone([this] {
            SendWhileLive(Command::ChangePlayerRightHandHoldingStateCommand(EPlayerRightHandHoldingState::Empty));
            SetScreenShown(false);
        });
    }
}

void PhoneController::SetScreenShown(bool shown) {
    // The phone and phoneBack take turns: one is hidden whenever the other is shown.
    if (shown) {
        if (auto* back = phoneBack.get()) back->gameObject().SetActive(false);
        transform().SetLocalScale({1, 1, 1});
    } else {
        transform().SetLocalScale({0, 0, 0});
        if (auto* back = phoneBack.get()) back->gameObject().SetActive(true);
    }
}

void PhoneController::PickUpPhone(std::function<void()> completion) {
    auto* model = WaitForMessageContainer::LiveModel();
    // Only Adam's phone on the quick-draw page is snatched; without a live model the normal
    // tweened pick-up is used.
    const bool quickDraw = model && model->currentPageIndex.Value() == kQuickDrawPage && phoneType == EPhoneType::Adam;
    if (auto* h = rightHandHoldingThePhone.get()) h->gameObject().SetActive(true);
    // The movement tweens carry this transform as their target so that Kill can find them. A
    // put-down left running would pull against the new move and, at its end, hide the hand and the
    // screen.
    tween::Kill(transform());
    // The phone keeps its place in the world while changing parent, so the tween to local zero
    // starts where it lies and ends exactly at the locator.
    if (auto* locator = phoneInHandLocator.get()) transform().SetParent(locator, true);
    if (!quickDraw) {
        tween::LocalMove(transform(), {0, 0, 0}, pickUpDuration).SetEase(Ease::InOutCubic).SetTarget(transform()).OnComplete(*this, [completion] {
            if (completion) completion();
        });
        tween::LocalRotate(transform(), {0, 0, 0}, pickUpDuration).SetEase(Ease::InOutCubic).SetTarget(transform());
        return;
    }
    // The snatch takes no time: the phone is in the hand and the completion has run before the
    // touch that asked for it returns (a tween of no length would only end at the next update).
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(engine::Quaternion::identity());
    if (completion) completion();
    // The completion has already run, so nothing waits for the shake or the speed lines.
    tween::ShakePosition(transform(), 0.2f, 0.3f, {.vibrato = 30, .randomness = 90, .snapping = false, .fadeOut = true}).SetTarget(transform());
    for (auto& ref : speedLines) {
        if (auto* line = ref.get()) {
            line->gameObject().SetActive(true);
            tween::Scale(line->transform(), 0.0f, speedLineHoldDuration).SetTarget(line->transform());
        }
    }
    // Lasts as long as the shrinking above. The lines are switched off before their scale returns
    // to one, so they do not flash up, and the next snatch finds them at full size.
    RxTimerExtension::AttachRxTimer(*this, speedLineHoldDuration, [this] {
        for (auto& ref : speedLines) {
            if (auto* line = ref.get()) {
                line->gameObject().SetActive(false);
                line->transform().SetLocalScale({1, 1, 1});
            }
        }
    });
}

void PhoneController::PutDownPhone(std::function<void()> completion) {
    tween::Kill(transform());
    if (auto* locator = phoneOnTableLocator.get()) transform().SetParent(locator, true);
    // The hand stays visible until the phone reaches the table; only then does the caller's
    // completion run.
    tween::LocalMove(transform(), {0, 0, 0}, putDownDuration).SetEase(Ease::InOutCubic).SetTarget(transform()).OnComplete(*this, [this, completion] {
        if (auto* h = rightHandHoldingThePhone.get()) h->gameObject().SetActive(false);
        if (completion) completion();
    });
    tween::LocalRotate(transform(), {0, 0, 0}, putDownDuration).SetEase(Ease::InOutCubic).SetTarget(transform());
}

void PhoneController::OnSwitchBlackScreen(const Event::NotifySwitchBlackScreenEventArgs& args) {
    if (args.phoneType != phoneType) return;
    auto* black = blackScreen.get();
    if (!black) return;
    // ToColor leads to blackScreenColor as a whole, while Fade changes only the alpha and leaves
    // the colour in place.
    if (args.isBlack)
        tween::ToColor(*black, blackScreenColor, blackScreenSwitchDuration).SetEase(Ease::InOutCubic);
    else
        tween::Fade(*black, 0.0f, blackScreenSwitchDuration).SetEase(Ease::InOutCubic);
}

// ---------------------------------------------------------------- the chat

void ChatMessage::Create(const std::vector<engine::Ref<engine::SpriteRenderer>>& slots, int screenLayer) {
    const int n = static_cast<int>(icons.size());
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        // Icons are filled from the last one backwards: with 5 icons and 3 slots, slots 0, 1 and 2
        // go to icons 4, 3 and 2. Slots beyond the number of icons are dropped.
        const int at = n - 1 - i;
        if (at < 0) break;
        auto* icon = icons[static_cast<size_t>(at)].get();
        auto* slot = slots[static_cast<size_t>(i)].get();
        if (!icon) continue;
        icon->SetSprite(slot ? slot->sprite() : nullptr);
        icon->gameObject().SetLayer(screenLayer);
        // Only slots that hold a sprite count towards the bubble's width.
        if (slot && slot->sprite()) iconCount += 1;
    }
    if (auto* b = bubble.get()) {
        const engine::Vector2 size = b->size();
        // The width is 2 for one icon plus 1.3 for each further one, so three icons give 2 * 1.3 +
        // 2 = 4.6. The height is kept.
        b->SetSize({static_cast<float>(iconCount - 1) * 1.3f + 2.0f, size.y});
    }
    SetLayerDeep(gameObject(), screenLayer);
}

void PhoneChatClickableItem::OnInitialize() {
    BasePanelClickableItem::OnInitialize();
    // Kept from set-up because a click may come in the middle of an earlier click's animation;
    // aiming at the current scale would shrink the button a little more each time.
    restScale = transform().localScale();
}

void PhoneChatClickableItem::OnPanelButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    tween::Kill(transform());
    tween::Scale(transform(), restScale * 0.8f, 0.1f).SetTarget(transform());
    // The delay equals the length of the shrink, so the button grows back just as the shrink ends.
    tween::Scale(transform(), restScale, 0.1f).SetDelay(0.1f).SetTarget(transform());
    auto* panel = attachedPanel.get();
    // The press animation plays on every panel, but only message box buttons go on to type or
    // send.
    if (!panel || panel->panelType != EPanelType::MsgBox) return;
    auto* manager = panel->Manager();
    if (!manager) return;
    // Any index other than Send is a typing key. The item itself is passed on because its sprite
    // is what gets typed.
    if (ButtonIndex() == static_cast<int>(EChatButtonType::Send))
        manager->SendMsg();
    else
        manager->TypeIn(*this);
}

void ChatPhonePanelManager::Awake() {
    BasePanelManager::Awake();
    composeSlots.clear();
    if (auto* box = msgContainer.get()) {
        // The search also returns a renderer on the box itself, which is no slot and is left out.
        // The order found here is the order in which keys fill the slots.
        for (auto* r : box->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false))
            if (&r->gameObject() != &box->gameObject()) composeSlots.emplace_back(r);
    }
}

void ChatPhonePanelManager::Start() {
    Listen<Event::NotifyTogglePhoneEventArgs>(*this, [this](const Event::NotifyTogglePhoneEventArgs& a) { OnTogglePhone(a); });
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void ChatPhonePanelManager::OnTogglePhone(const Event::NotifyTogglePhoneEventArgs& args) {
    // Toggles of the other phone are ignored, since this flag decides whether the level may end.
    if (args.phoneType == EPhoneType::Adam) screenIsVisible = args.isPickUp;
}

void ChatPhonePanelManager::TypeIn(PhoneChatClickableItem& key) {
    // A full box ignores further keys. nextSlotIndex is both the next free slot and the number of
    // keys typed, from 0 up to the number of slots.
    if (nextSlotIndex >= static_cast<int>(composeSlots.size())) return;
    auto* keyPicture = key.gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* slot = composeSlots[static_cast<size_t>(nextSlotIndex)].get()) slot->SetSprite(keyPicture ? keyPicture->sprite() : nullptr);
    nextSlotIndex += 1;
}

void ChatPhonePanelManager::SendMsg() {
    // Posting comes first because the new row reads its sprites from the slots that the next call
    // empties.
    PostMessage();
    ClearComposeBox();
}

void ChatPhonePanelManager::PostMessage() {
    // Nothing has been typed, so no row is made and the send is not counted.
    if (nextSlotIndex == 0) return;
    auto* container = chatPanelContainer.get();
    if (!message || !container) return;
    auto& copy = engine::Instantiate(*message, container, false);
    auto* row = copy.GetComponent<ChatMessage>();
    if (!row) return;
    row->Create(composeSlots, phoneScreenLayer);
    sentMessages.emplace_back(row);
    // The row is already in the list, so the size is its number counted from one: the first
    // message goes to RowY(1).
    SetChatLocalY(copy.transform(), RowY(static_cast<int>(sentMessages.size())));
    RelayoutChat();
    D::Log("Msg sent!");
    sentCount += 1;
    // Tested for equality, so the unlock is asked for at that one message and not again at later
    // ones.
    if (sentCount == sentCountToGetSticker) UnlockAchievement("L042_A0");
}

void ChatPhonePanelManager::ClearComposeBox() {
    for (auto& slot : composeSlots)
        if (auto* s = slot.get()) s->SetSprite(nullptr);
    // Reset along with the sprites, so the next key starts at the first slot again.
    nextSlotIndex = 0;
}

void ChatPhonePanelManager::RelayoutChat() {
    const int rows = GetRowCount();
    if (auto* typing = jessieTyping.get()) SetChatLocalY(*typing, RowY(rows));
    // The rows stay put inside the container and the container slides: with a rowSpacing of 1.5
    // and 4 rows it goes to a local y of 6.
    if (auto* container = chatPanelContainer.get())
        tween::LocalMoveY(*container, rowSpacing * static_cast<float>(rows), 0.5f).SetTarget(*container);
}

void ChatPhonePanelManager::JessieStartTyping(float seconds) {
    D::Log("typing jessie");
    isJessieTyping = true;
    if (auto* typing = jessieTyping.get()) tween::Scale(*typing, engine::Vector3{1, 1, 1}, 0.3f).SetTarget(*typing);
    // After the given seconds EndJessieTyping shrinks the bubble that has just grown.
    RxTimerExtension::AttachRxTimer(*this, seconds, [this] { EndJessieTyping(); });
    RelayoutChat();
}

void ChatPhonePanelManager::EndJessieTyping() {
    if (auto* typing = jessieTyping.get()) {
        tween::Scale(*typing, engine::Vector3{0, 0, 0}, 0.2f).SetTarget(*typing);
        if (auto* box = msgContainer.get()) typing->SetParent(box, true);
    }
    // Cleared before the relayout, so the chat is laid out with the typing already over.
    isJessieTyping = false;
    RelayoutChat();
}

void ChatPhonePanelManager::ShowEndJessie() {
    // Makes room for one row more than are counted: with 3 rows the container goes to 4 *
    // rowSpacing and the message sits at RowY(4).
    const int rows = GetRowCount();
    if (auto* container = chatPanelContainer.get())
        tween::LocalMoveY(*container, rowSpacing * static_cast<float>(rows + 1), 0.5f).SetTarget(*container);
    if (auto* msg = jessieMsg.get()) {
        SetChatLocalY(*msg, RowY(rows + 1));
        tween::Scale(*msg, engine::Vector3{1, 1, 1}, 0.3f).SetTarget(*msg);
    }
}

void ChatPhonePanelManager::OnInteractionUpdate() {
    // Once the end has been asked for, later updates must not send the command again.
    if (isInEnding) return;
    auto* model = WaitForMessageContainer::LiveModel();
    // First stage, waiting for the message. isReadyToReceive stays set once the time is up, so a
    // message due on the quick-draw page is only put off: due at 10 seconds with the page open
    // until 12, it comes on the first update after 12.
    if (!isReceived) {
        timer += engine::Time::deltaTime();
        if (timer >= timeToReceiveJessiMsg)
            isReadyToReceive = true;
        else if (!isReadyToReceive)
            return;
        if (model && model->currentPageIndex.Value() == kQuickDrawPage) return;
        SendWhileLive(Command::PhoneRingCommand(EPhoneType::Adam));
        ShowEndJessie();
        isReadyToReceive = false;
        isReceived = true;
        return;
    }
    // Second stage, from the update after the message on. It also passes at once if Adam was
    // already holding the phone when the message came.
    if (!screenIsVisible) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End, flow));
    isInEnding = true;
}

// ---------------------------------------------------------------- the pop-up

void PopUpWindowController::Start() {
    Listen<Event::NotifyPhoneRingEventArgs>(*this, [this](const Event::NotifyPhoneRingEventArgs& a) { OnPhoneRing(a); });
    Listen<Event::NotifyTogglePhoneEventArgs>(*this, [this](const Event::NotifyTogglePhoneEventArgs& a) { OnTogglePhone(a); });
    // The first value arrives on subscribing, so isInQuickDrawGame matches the page from the
    // start.
    WaitForMessageContainer::StartingModel()->currentPageIndex.Subscribe(*this, [this](int page) { OnPageChanged(page); });
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void PopUpWindowController::OnPhoneRing(const Event::NotifyPhoneRingEventArgs& args) {
    // The window opens on the ring event and not straight from the timer, so a ring for Adam from
    // elsewhere shows it too.
    if (args.phoneType == EPhoneType::Adam) ShowNewPopUp();
}

void PopUpWindowController::OnTogglePhone(const Event::NotifyTogglePhoneEventArgs& args) {
    if (args.phoneType != EPhoneType::Adam) return;
    isScreenVisible = args.isPickUp;
    if (args.isPickUp) HidePopUp();
}

void PopUpWindowController::OnInteractionUpdate() {
    // The timer pauses here without being reset: 3 seconds counted before the screen was shown
    // still count after it is put away.
    if (isInQuickDrawGame || isScreenVisible) return;
    showPopUpTimer += engine::Time::deltaTime();
    if (showPopUpTimer < static_cast<float>(showPopUpCurrentInterval)) return;
    showPopUpTimer = 0.0f;
    // A new interval is drawn after each ring, so the gaps vary within the range.
    showPopUpCurrentInterval = MorvLib::Types::MinMaxExtensions::RandomInRange(showPopUpIntervalRange);
    SendWhileLive(Command::PhoneRingCommand(EPhoneType::Adam));
}

void PopUpWindowController::OnEndEnter() { HidePopUp(); }

void PopUpWindowController::ShowNewPopUp() {
    const PopUpContent& content = ListExtensions::GetRandomItem(popUpWindowContents);
    if (auto* icon = iconSpriteRenderer.get()) icon->SetSprite(content.icon);
    if (auto* frame = windowFrame.get()) frame->SetColor(content.windowColor);
    if (auto* text = textMesh.get()) text->SetText(content.text);
    // Also drops a hide still waiting out its holdDuration, which would otherwise slide the new
    // pop-up away.
    tween::Kill(transform());
    tween::LocalMoveY(transform(), showY, showDuration).SetEase(Ease::OutCubic).SetTarget(transform());
}

void PopUpWindowController::HidePopUp() {
    tween::Kill(transform());
    // The window stays for holdDuration before it slides out, so picking up the phone does not
    // remove it at once.
    tween::LocalMoveY(transform(), hideY, hideDuration).SetEase(Ease::InCubic).SetDelay(holdDuration).SetTarget(transform());
}

void PopUpWindowController::HidePopUpImmediately() {
    // A tween left running would overwrite the y set below on its next update.
    tween::Kill(transform());
    SetChatLocalY(transform(), hideY);
}

void PopUpWindowController::OnPageChanged(int page) {
    if (page == kQuickDrawPage) {
        // Only the change onto the page hides the window; being told of the same page again does
        // nothing.
        if (!isInQuickDrawGame) {
            isInQuickDrawGame = true;
            HidePopUpImmediately();
        }
    } else {
        isInQuickDrawGame = false;
    }
}

}  // namespace Codes::Levels::L042::Container::ViewController
