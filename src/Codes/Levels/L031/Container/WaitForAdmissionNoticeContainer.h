#pragma once
// Level L031 ("L031", Adam waits for the admission e-mail on his phone): its container, the two
// models, the level's enumerations, the mail record, its commands and events and the base of its
// view controllers. This one file owns the types the level shares.
//
// WaitMailModel: the mail opened last (currentMail, an empty record at first), the page in front
// (currentPanel, MailBox at first), whether the admission notice has been sent
// (admissionNoticeReceived), whether the phishing page was paid (hasPaidPhishing; nothing reads
// it), the unread counts of the ordinary mails (unreadCount) and of the admission notices
// (unreadFlagCount), and the mailbox's scroll position (mailBoxScrollRatio, 0 the top of the list,
// 1 its bottom). CandyGameModel holds the candy game's numbers. A new subscriber hears the
// current value at once; setting the value a property holds notifies nobody (two records with
// the same fields are equal: a record has no identity of its own).
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from new models: no admission notice yet, no unread mail, the list at its top.
// Components never keep a model: they look it up (LiveMailModel) each time and get null once
// the container is gone; what they send during play goes through SendWhileLive, which drops it
// once the container is gone.
//
// Commands run at once and every event is delivered before the send returns; the command is the
// event's sender.
#include <array>
#include <memory>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L031 {

// Unlocks `key` and logs the unlock line once the settings store has saved it.
void UnlockAchievement(const char* key);

namespace Container {

enum class EMailType : int { General = 0, Phishing = 1, CandyGame = 2, AdmissionNotice = 3 };
ENGINE_ENUM_NAMES(EMailType, "General", "Phishing", "CandyGame", "AdmissionNotice")

// The pages of the mail app: each page's key in the app manager, and the page in front.
enum class EWaitMailPanelType : int { MailBox = 0, MailContext = 1, PhishingWebPage = 2, CandyGamePage = 3, PayWithCardPage = 4 };
ENGINE_ENUM_NAMES(EWaitMailPanelType, "MailBox", "MailContext", "PhishingWebPage", "CandyGamePage", "PayWithCardPage")

// Which scene object a NotifyPageCloseFlowTransformArgs carries.
enum class EMailTransformType : int { AdmissionNoticeMail = 0, MailDeleteButton = 1, MailContextCloseButton = 2, WebPageCloseButton = 3 };
ENGINE_ENUM_NAMES(EMailTransformType, "AdmissionNoticeMail", "MailDeleteButton", "MailContextCloseButton", "WebPageCloseButton")

// The read state of a mail row.
enum class EMailStatus : int { Unread = 0, Read = 1 };
ENGINE_ENUM_NAMES(EMailStatus, "Unread", "Read")

// One mail, copied by value: its kind, whether it is spam, whether it arrives already read, and
// the templates of its title line (the mailbox row and the content page) and of its body.
struct MailItemData {
    EMailType mailType = EMailType::General;
    bool isSpam = false;
    bool isInitialRead = false;
    std::shared_ptr<engine::Prefab> titleTemplate;
    std::shared_ptr<engine::Prefab> contextTemplate;

    EMailType MailType() const { return mailType; }
    bool IsSpam() const { return isSpam; }
    bool IsInitialRead() const { return isInitialRead; }
    bool operator==(const MailItemData& other) const {
        return mailType == other.mailType && isSpam == other.isSpam && isInitialRead == other.isInitialRead &&
               titleTemplate == other.titleTemplate && contextTemplate == other.contextTemplate;
    }
};

}  // namespace Container

namespace Container::Model {

class WaitMailModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<MailItemData> currentMail{MailItemData{}};
    engine::ReactiveProperty<EWaitMailPanelType> currentPanel{EWaitMailPanelType::MailBox};
    engine::ReactiveProperty<bool> admissionNoticeReceived{false};
    engine::ReactiveProperty<bool> hasPaidPhishing{false};
    engine::ReactiveProperty<int> unreadCount{0};
    engine::ReactiveProperty<int> unreadFlagCount{0};
    engine::ReactiveProperty<float> mailBoxScrollRatio{0.0f};

    ~WaitMailModel() override;

protected:
    void OnInit() override {}
};

class CandyGameModel : public MorvLib::MVCContainer::AbstractModel {
public:
    static constexpr int kPropCount = 3;
    int candiesPerClick = 1;
    std::array<int, kPropCount> propMaxLevels{99, 99, 99};
    std::array<int, kPropCount> propOutputPerLevel{1, 10, 100};
    std::array<int, kPropCount> propCostPerLevel{50, 60, 700};
    int maxCandyCount = 9999;
    engine::ReactiveProperty<int> candyCount{0};
    std::array<engine::ReactiveProperty<int>, kPropCount> propLevels{};

    ~CandyGameModel() override;

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

class WaitForAdmissionNoticeContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitForAdmissionNoticeContainer> {
public:
    // Attaches a new WaitMailModel, then a new CandyGameModel.
    void Init() override;
};

// The level's models while its container lives; null once it has been cleared (never makes one).
Model::WaitMailModel* LiveMailModel();
Model::CandyGameModel* LiveCandyModel();

// Runs the command in the level's container while it lives; dropped once it has been cleared.
template <class C>
void SendWhileLive(C&& command) {
    if (!WaitForAdmissionNoticeContainer::HasInstance()) return;
    WaitForAdmissionNoticeContainer::Container()->SendCommand(command);
}

// What every component of the level shares: the level's container.
class WaitForAdmissionNoticeContainerUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForAdmissionNoticeContainer::Container(); }
};

// The base of the level's view controllers (the container getter only).
class WaitForAdmissionNoticeViewController : public engine::Component, public WaitForAdmissionNoticeContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForAdmissionNoticeViewController)
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyReceiveNewMailEventArgs : public SimpleEventArgs {
public:
    NotifyReceiveNewMailEventArgs(EMailType type, int index) : MailType(type), MailIndex(index) {}
    EMailType MailType;
    // The mail's place in the app manager's list of ordinary mails; 0 for the other kinds.
    int MailIndex;
};

class NotifyChangeDeletedSpamCountEventArgs : public SimpleEventArgs {
public:
    explicit NotifyChangeDeletedSpamCountEventArgs(int change) : ChangeCount(change) {}
    int ChangeCount;
};

class NotifyPageCloseFlowTransformArgs : public SimpleEventArgs {
public:
    NotifyPageCloseFlowTransformArgs(EMailTransformType type, engine::Transform* target) : TransformType(type), FlowTransform(target) {}
    EMailTransformType TransformType;
    engine::Ref<engine::Transform> FlowTransform;
};

class NotifyAutoToDeleteTheMailArgs : public SimpleEventArgs {
public:
    explicit NotifyAutoToDeleteTheMailArgs(engine::Transform* mail) : mailTransform(mail) {}
    engine::Ref<engine::Transform> mailTransform;
};

class NotifyCheckActionVirusClearStateEventArgs : public SimpleEventArgs {};

class NotifyCheckPuzzleVirusClearStateEventArgs : public SimpleEventArgs {
public:
    explicit NotifyCheckPuzzleVirusClearStateEventArgs(int order) : windowOrder(order) {}
    int windowOrder;
};

class NotifySpawnPuzzleVirusEventArgs : public SimpleEventArgs {};
class NotifySpawnActionVirusEventArgs : public SimpleEventArgs {};
class NotifyFinalEmailIsVisibleEventArgs : public SimpleEventArgs {};
class NotifyWaitMailEndEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

// Raises NotifyPageCloseFlowTransformArgs with its type and transform.
class CachePageCloseFlowTransform : public AbstractCommand {
public:
    CachePageCloseFlowTransform(EMailTransformType type, engine::Transform* target) : transformType(type), targetTransform(target) {}
    const EMailTransformType transformType;
    engine::Transform* const targetTransform;

protected:
    void OnExecute() override;
};

class CheckActionVirusClearStateCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

class CheckPuzzleVirusClearStateCommand : public AbstractCommand {
public:
    explicit CheckPuzzleVirusClearStateCommand(int order) : windowOrder(order) {}
    const int windowOrder;

protected:
    void OnExecute() override;
};

// Sets WaitMailModel::currentMail.
class OpenMailCommand : public AbstractCommand {
public:
    explicit OpenMailCommand(MailItemData data) : mailData(std::move(data)) {}
    const MailItemData mailData;

protected:
    void OnExecute() override;
};

// Sets WaitMailModel::hasPaidPhishing.
class PayForPhishingMailCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

class ReceiveNewMailCommand : public AbstractCommand {
public:
    ReceiveNewMailCommand(EMailType type, int index) : mailType(type), mailIndex(index) {}
    const EMailType mailType;
    const int mailIndex;

protected:
    void OnExecute() override;
};

class SpawnActionVirusCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

// Passes its change through unchanged (negative ones too).
class ChangeDeletedSpamCountCommand : public AbstractCommand {
public:
    explicit ChangeDeletedSpamCountCommand(int change) : changeCount(change) {}
    const int changeCount;

protected:
    void OnExecute() override;
};

// No component of the level sends it; the mailbox page listens to its event.
class AutoToDeleteTheMail : public AbstractCommand {
public:
    explicit AutoToDeleteTheMail(engine::Transform* mail) : mailTransform(mail) {}
    engine::Transform* const mailTransform;

protected:
    void OnExecute() override;
};

class FinalEmailIsVisibleCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

class SpawnPuzzleVirusCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

// No component of the level sends it, and none listens to its event.
class WaitMailEndCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L031
