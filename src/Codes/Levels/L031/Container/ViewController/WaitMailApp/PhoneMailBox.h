#pragma once
// A small phone-style mail list driven by a finger, beside the pointer-driven mail app. No code
// of the level creates or drives it: whoever owns it calls MailBox::Initialize and
// ReceiveNewMail and runs its sequence. Its row buttons speak through the string-keyed message
// channel: a press sends "OnButtonClicked" with the row and the button's number, and
// PhoneMailClickManager turns that into Delete (0), Read (1) or BackToMailList (2) of its mail
// box; 3 (spam) is only logged.
//
// MailBox: the rows, newest first, row k at local y -(mailRowSpacing * k) (a row grows from 0 to
// half size as it comes in); reading a row puts a copy of its content under the content
// container and slides the box left (x -6.85, after 0.1 s), the back button showing once it is
// there; BackToMailList slides back and then clears the content. Reading and deleting are refused
// while a mail is open. The list-shown flag and the arrival sequence belong to the class, not to
// one box (the sequence runs while the list is shown and is paused while a mail is open); they
// keep their last state until the next Initialize, whichever box set them. BackToMailList is not
// guarded against a list already shown; a second call while its slide is still running is
// ignored, so the box comes back (and the back callbacks run) once. A template number past the
// end of the row or content templates is an error of the caller: logged, no row is made.
//
// AutoMail: a step of the arrival sequence (ready once its wait is strictly passed).
// PhoneMailingMainActorController: the finger; a tap bends the index finger for 0.2 s (taps do
// not overlap) and touches what the finger is on at once.
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Interactbles/ClickableUIItem.h"
#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "Dunmore/Core/Collection/MessageDispatcher/Interface/IMessenger.h"
#include "Dunmore/Codes/Util/MessageManager/IMessage.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L031::Container::ViewController::WaitMailApp {

class AutoMail : public Common::Sequence::Base::BaseSequenceItemData {
public:
    float waitDuration = 0.0f;
    int mailPrefabIndex = 0;

    bool IsReadyToExecute(float elapsed) const override { return waitDuration < elapsed; }
    void ExecuteWith(Common::Sequence::Base::ISequenceWorkerBase* worker) override;
};

class MailActionSequence : public Common::Sequence::Base::BaseActionSequence<AutoMail> {};

class PhoneMailItem : public engine::Component {
public:
    ENGINE_TYPE_NAME(PhoneMailItem)
    static constexpr const char* kUnreadMarkName = "SPC_UnreadMark";

    engine::Ref<engine::Transform> unreadMark;
    std::shared_ptr<engine::Prefab> mailContent;

    void SetUp(std::shared_ptr<engine::Prefab> content);
    // Bounces, hides the unread mark and gives the row's content template.
    std::shared_ptr<engine::Prefab> Read();
    // Shrinks away, then destroys the row.
    void Delete();
};

class MailBox : public engine::Component {
public:
    ENGINE_TYPE_NAME(MailBox)
    static constexpr float kOpenedX = -6.85f;
    static constexpr float kSlideSeconds = 0.2f;

    // Scene data.
    engine::Ref<engine::Transform> mailItemListContainer;
    engine::Ref<engine::Transform> mailContentContainer;
    engine::Ref<engine::Transform> noLetterIcon;
    engine::Ref<engine::Transform> backButton;
    float mailRowSpacing = 2.25f;
    // Given to Initialize.
    std::vector<std::shared_ptr<engine::Prefab>> mailItemTemplates;
    std::vector<std::shared_ptr<engine::Prefab>> mailContents;
    std::vector<std::function<void()>> onMailOpened;
    std::vector<std::function<void()>> onBackToMailList;
    // Run time: the rows shown, newest first.
    std::list<engine::Ref<PhoneMailItem>> mailItems;

    // Shared by every mail box.
    static inline std::shared_ptr<MailActionSequence> mailSequence;
    static bool IsInListPanel() { return isInListPanel_; }

    void Initialize(std::shared_ptr<MailActionSequence> sequence, std::vector<std::shared_ptr<engine::Prefab>> rowTemplates,
                    std::vector<std::shared_ptr<engine::Prefab>> contentTemplates, std::function<void()> opened,
                    std::function<void()> back);
    PhoneMailItem* ReceiveNewMail(int index);
    void Read(PhoneMailItem& row);
    void Delete(PhoneMailItem& row);
    void BackToMailList();

private:
    static void SetInListPanel(bool value);
    void RelayoutMailItems();
    void MoveMailItemToRow(PhoneMailItem& row, int k);
    void OpenMailContent(const std::shared_ptr<engine::Prefab>& content);
    void ShowBackButton();
    void FinishBackToMailList();
    static inline bool isInListPanel_ = false;
    bool backSliding_ = false;
};

// A button on a phone mail row: a press sends "OnButtonClicked" with the row and its number.
class MailClickableItem : public Common::Interactbles::ClickableUIItem {
public:
    ENGINE_TYPE_NAME(MailClickableItem)
    engine::Ref<PhoneMailItem> mailItem;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class PhoneMailClickManager : public engine::Component, public Dunmore::Core::Collection::MessageDispatcher::Interface::IMessenger {
public:
    ENGINE_TYPE_NAME(PhoneMailClickManager)
    enum class EMailButton : int { Del = 0, Read = 1, Back = 2, Spam = 3 };

    engine::Ref<MailBox> mailBox;

    void Start() override { AddMessageListeners(); }
    void OnDestroy() override { RemoveMessageListeners(); }
    void AddMessageListeners() override;
    void RemoveMessageListeners() override;
    void OnMailButtonClicked(Dunmore::Codes::Util::MessageManager::IMessage& message);
};

class PhoneMailingMainActorController : public Common::Characters::Base::AbstractHandMainActorController {
public:
    ENGINE_TYPE_NAME(PhoneMailingMainActorController)
    static constexpr float kAutoClickSeconds = 2.0f;

    engine::Ref<engine::Transform> fingerIndex;
    bool isTapping = false;

    void AutoClick(PhoneMailItem& item, std::function<void()> onArrived = {});
    void HandleInteraction();
    void Move(engine::Vector2) {}

private:
    // The end of a tap: the finger can tap again.
    void ReleaseTap() { isTapping = false; }
};

}  // namespace Codes::Levels::L031::Container::ViewController::WaitMailApp
