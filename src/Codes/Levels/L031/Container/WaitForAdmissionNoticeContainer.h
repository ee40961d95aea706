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
// Components never keep a model: they look it up (LiveModel) each time and get null once
// the container is gone; what they send during play goes through SendWhileLive, which drops it
// once the container is gone.
//
// Commands run at once and every event is delivered before the send returns; the command is the
// event's sender.
#include <array>
#include <memory>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L031 {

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

// The level's container: WaitMailModel (its LiveModel()), then CandyGameModel.
using WaitForAdmissionNoticeContainer = Common::Kit::LevelContainer<Model::WaitMailModel, Model::CandyGameModel>;
// What every component of the level shares: the level's container.
using WaitForAdmissionNoticeContainerUser = Common::Kit::LevelContainerUser<WaitForAdmissionNoticeContainer>;
// The base of the level's view controllers; the scene also puts one on the flow's object.
class WaitForAdmissionNoticeViewController : public Common::Kit::LevelViewController<WaitForAdmissionNoticeContainer> {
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

namespace Kit = Common::Kit;
using Model::WaitMailModel;

using CachePageCloseFlowTransform = Kit::RelayEventCommand<Event::NotifyPageCloseFlowTransformArgs>;
using CheckActionVirusClearStateCommand = Kit::RelayEventCommand<Event::NotifyCheckActionVirusClearStateEventArgs>;
using CheckPuzzleVirusClearStateCommand = Kit::RelayEventCommand<Event::NotifyCheckPuzzleVirusClearStateEventArgs>;
using OpenMailCommand = Kit::SetModelCommand<&WaitMailModel::currentMail>;
using PayForPhishingMailCommand = Kit::SetModelToCommand<&WaitMailModel::hasPaidPhishing, true>;
using ReceiveNewMailCommand = Kit::RelayEventCommand<Event::NotifyReceiveNewMailEventArgs>;
using SpawnActionVirusCommand = Kit::RelayEventCommand<Event::NotifySpawnActionVirusEventArgs>;
// Passes its change through unchanged (negative ones too).
using ChangeDeletedSpamCountCommand = Kit::RelayEventCommand<Event::NotifyChangeDeletedSpamCountEventArgs>;
// No component of the level sends it; the mailbox page listens to its event.
using AutoToDeleteTheMail = Kit::RelayEventCommand<Event::NotifyAutoToDeleteTheMailArgs>;
using FinalEmailIsVisibleCommand = Kit::RelayEventCommand<Event::NotifyFinalEmailIsVisibleEventArgs>;
using SpawnPuzzleVirusCommand = Kit::RelayEventCommand<Event::NotifySpawnPuzzleVirusEventArgs>;
// No component of the level sends it, and none listens to its event.
using WaitMailEndCommand = Kit::RelayEventCommand<Event::NotifyWaitMailEndEventArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L031
