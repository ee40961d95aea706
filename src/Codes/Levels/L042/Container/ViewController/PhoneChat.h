#pragma once
// Adam's and Johnny's phones, the chat app on Adam's phone and the notification pop-up.
//
// PhoneController carries a phone between the table and Adam's hand on the toggle event of its
// own phone type, and fades its black screen on the black-screen event. Picking up Adam's phone
// at the duel page is the quick draw: it snaps into the hand at once, with speed lines.
//
// ChatPhonePanelManager is the chat: emoji keys fill the compose box, the send key posts its
// icons as a new row ("Msg sent!"; the fifth unlocks "L042_A0"). After timeToReceiveJessiMsg
// seconds of "Interaction" (held back while the book lies at the duel page) Jessie's reply comes
// with a ring of Adam's phone; on the first later frame on which Adam holds his phone the chat
// sends "End".
//
// PopUpWindowController: while Adam's phone lies on the table (and the book is not at the duel
// page) it rings every few seconds of table time; every ring of Adam's phone slides a
// notification in, a pick-up slides it out a second later.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Panel/BasePanel.h"
#include "Codes/Levels/Common/Panel/BasePanelClickableItem.h"
#include "Codes/Levels/Common/Panel/BasePanelManager.h"
#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "Codes/Levels/L042/Container/WaitForMessageContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L042::Container::ViewController {

class PhoneController : public WaitForMessageViewController {
public:
    ENGINE_TYPE_NAME(PhoneController)
    // Scene data.
    engine::Ref<engine::SpriteRenderer> phoneBack;
    engine::Ref<engine::SpriteRenderer> blackScreen;
    engine::Ref<engine::Transform> phoneOnTableLocator;
    engine::Ref<engine::Transform> phoneInHandLocator;
    engine::Ref<engine::Transform> rightHandHoldingThePhone;
    std::vector<engine::Ref<engine::LineRenderer>> speedLines;
    EPhoneType phoneType = EPhoneType::Adam;
    float speedLineHoldDuration = 0.5f;
    float pickUpDuration = 0.5f;
    float putDownDuration = 0.5f;
    engine::Color blackScreenColor = engine::Color(0, 0, 0, 1);
    float blackScreenSwitchDuration = 0.2f;

    void Start() override;
    void PickUpPhone(std::function<void()> completion);
    void PutDownPhone(std::function<void()> completion);
    void SetScreenShown(bool shown);

private:
    void OnTogglePhone(const Event::NotifyTogglePhoneEventArgs& args);
    void OnSwitchBlackScreen(const Event::NotifySwitchBlackScreenEventArgs& args);
    bool started_ = false;
};

enum class EPanelType { MsgBox = 0, ChatList = 1 };
ENGINE_ENUM_NAMES(EPanelType, "MsgBox", "ChatList")

class ChatPhonePanelManager;

class ChatPhonePanel : public Common::Panel::BasePanel<ChatPhonePanelManager, EPanelType> {
public:
    ENGINE_TYPE_NAME(ChatPhonePanel)
};

// One posted row of icons.
class ChatMessage : public engine::Component {
public:
    ENGINE_TYPE_NAME(ChatMessage)
    engine::Ref<engine::SpriteRenderer> bubble;
    std::vector<engine::Ref<engine::SpriteRenderer>> icons;
    int iconCount = 0;

    // Fills the row from the compose slots, backwards: slot i gives icon (count - 1 - i). Every
    // renderer of the row goes to `screenLayer`, the layer the phone's screen is drawn from.
    void Create(const std::vector<engine::Ref<engine::SpriteRenderer>>& slots, int screenLayer);
};

class PhoneChatClickableItem : public Common::Panel::BasePanelClickableItem<ChatPhonePanel, ChatPhonePanelManager, EPanelType> {
public:
    ENGINE_TYPE_NAME(PhoneChatClickableItem)
    enum class EChatButtonType { Send = 0, Emoji = 1 };
    engine::Vector3 restScale{1, 1, 1};

    void OnInitialize() override;

protected:
    void OnPanelButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class ChatPhonePanelManager : public Common::Panel::BasePanelManager<EPanelType>,
                              public WaitForMessageContainerUser,
                              public virtual FlowMachine::IOnInteractionUpdate {
public:
    ENGINE_TYPE_NAME(ChatPhonePanelManager)
    // Scene data.
    engine::Ref<engine::Transform> msgContainer;
    engine::Ref<engine::Transform> chatPanelContainer;
    // The template of a posted row: a root with a ChatMessage.
    std::shared_ptr<engine::Prefab> message;
    engine::Ref<engine::Transform> jessieMsg;
    engine::Ref<engine::Transform> jessieTyping;
    float timeToReceiveJessiMsg = 120.0f;
    int sentCountToGetSticker = 5;
    float rowSpacing = 2.0f;
    // The layer the phone's screen is drawn from: posted rows are moved to it.
    int phoneScreenLayer = 0;
    // Run time.
    float timer = 0.0f;
    bool isReadyToReceive = false;
    bool isReceived = false;
    bool screenIsVisible = true;
    bool isInEnding = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> composeSlots;
    std::vector<engine::Ref<ChatMessage>> sentMessages;
    int nextSlotIndex = 0;
    bool isJessieTyping = false;
    int sentCount = 0;

    void Awake() override;
    void Start() override;
    void OnInteractionUpdate() override;

    void TypeIn(PhoneChatClickableItem& key);
    void SendMsg();
    void JessieStartTyping(float seconds);
    void ShowEndJessie();
    void OnTogglePhone(const Event::NotifyTogglePhoneEventArgs& args);
    int GetRowCount() const { return static_cast<int>(sentMessages.size()) + (isJessieTyping ? 1 : 0); }
    // The local y of row n (counting from 1).
    float RowY(int n) const { return -2.5f - rowSpacing * static_cast<float>(n); }

private:
    void PostMessage();
    void ClearComposeBox();
    void RelayoutChat();
    void EndJessieTyping();
};

// Jessie's automatic messages as an action sequence: each item, when it runs, hands itself to the
// sequence's worker. Nothing in the level plays one; a scene may carry it.
class AutoMsg : public Common::Sequence::Base::BaseSequenceItemData {
public:
    float keepDuration = 0.0f;
    void ExecuteWith(Common::Sequence::Base::ISequenceWorkerBase* worker) override { HandTo(worker, *this); }
};

class JessieMessageActionSequence : public Common::Sequence::Base::BaseActionSequence<AutoMsg> {};

class PopUpWindowController : public WaitForMessageViewController,
                              public virtual FlowMachine::IOnInteractionUpdate,
                              public virtual FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(PopUpWindowController)
    struct PopUpContent {
        std::shared_ptr<engine::Sprite> icon;
        engine::Color windowColor = engine::Color::white();
        std::string text;
    };
    // Scene data.
    float hideY = 9.0f;
    float showY = 5.0f;
    float showDuration = 0.5f;
    float hideDuration = 0.5f;
    float holdDuration = 1.0f;
    MorvLib::Types::MinMaxInt showPopUpIntervalRange{4, 25};
    engine::Ref<engine::SpriteRenderer> iconSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> windowFrame;
    engine::Ref<engine::WorldText> textMesh;
    std::vector<PopUpContent> popUpWindowContents;
    // Run time.
    bool isInQuickDrawGame = false;
    bool isScreenVisible = true;
    float showPopUpTimer = 0.0f;
    int showPopUpCurrentInterval = 6;

    void Start() override;
    void OnInteractionUpdate() override;
    void OnEndEnter() override;
    void ShowNewPopUp();
    void HidePopUp();
    void HidePopUpImmediately();

    void OnPhoneRing(const Event::NotifyPhoneRingEventArgs& args);
    void OnTogglePhone(const Event::NotifyTogglePhoneEventArgs& args);

private:
    void OnPageChanged(int page);
};

}  // namespace Codes::Levels::L042::Container::ViewController
