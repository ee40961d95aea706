#pragma once
// The phone's mail app of L031, on the shared app module: its manager, the page and button
// bases, the mailbox page with its rows and its slider, the mail content page and the slide
// effect of a page.
//
// WaitMailAppManager owns the mail data (the mails in the box at the start, the ordinary mails in
// arrival order, the phishing, candy-game and admission mails) and, on "Interaction", starts one
// timer per mail bound to its object: each ordinary mail at its time (none once the admission
// notice has been sent; past the end of the list the index wraps to 0 with the line "Mail is out
// of index, reset to 1. Try to add more general mails.", whose "1" is wrong and kept as the
// level has always logged it), the phishing, candy-game and admission mails at theirs. The
// admission notice's command runs before admissionNoticeReceived turns true, so its row exists
// by then.
//
// WaitMailAppPage: a page keyed by appPageType; a click of one of its buttons arrives in
// OnClickPageClickableItem (nothing here). WaitMailAppClickableItem: a button; unless its status
// is Pressed a click plays the click visual and reaches the nearest page above it (looked up each
// time the button is enabled) with its ButtonIndex. A button index a page does not know is a
// programming error: std::out_of_range, which the button reports with its name (the frame goes on).
//
// WaitMailBoxPage lays its rows out from the top of the list group: row i at local y
// -(topIntervals + mailListIntervals * i); H = mailListIntervals * n + topIntervals; the scroll
// extent E = H - contextAreaHeight; the group's local y is max(0, E * mailBoxScrollRatio) (a
// positive y moves the list up); the visible fraction is contextAreaHeight / H (1 for an empty
// list). A row is inside the view when its y (row y + group y) is at most 0 and more than half an
// interval above the view's bottom edge. New mails come in at the top. Each deleted mail changes
// the spam sum (+1 for spam, -99 for any other mail, kept as the level plays it); every change
// after which the sum is at spamDeleteCountForSticker or more unlocks "L031_A0". The admission
// notice cannot be deleted: its delete button shows but refuses the click (logged), so the
// level's end is never lost.
//
// The badges (unread mails, unread admission notices): the digits follow the count (a count
// below 1 shrinks the digits away, keeping them); a count above the one the badge showed last
// pops the digits and shakes the icon.
//
// WaitMailBoxSlider and WaitMailBoxScrollbar: the track and its thumb beside the list. The bar's
// length shows the visible fraction; the thumb's local y runs from thumbRange.Min (bottom) to 0
// (top) and writes the scroll ratio |y / (Max - Min)|, 0 while the range has no length.
//
// WaitMailItem: one row. It counts itself in the model's unreadCount (or, for the admission
// notice, unreadFlagCount) while unread, opens its mail on a click (OpenMailCommand, then the
// content page), deletes itself from its delete button, slides to its slot when its index
// changes and shows its delete button while the pointer is over it.
//
// WailMailContextPage shows the last mail opened (its title and body views, one of each: views
// being destroyed are passed over) and closes on its close button (index 0); index 1 follows the
// link when the button is a link (WaitMailLinkButton, WebPages.h) and does nothing for any other
// button; any other index throws. MailSliderPageEffect slides a page to its shown place (scale 1 at
// once, out-back) and back to its hidden place (in-back, shrunk to 0 only at the end).
#include <array>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/AppModule/AppPage.h"
#include "Codes/Modules/AppModule/IPageEffect.h"
#include "Codes/Levels/Common/AppModule/PageClickableItem.h"
#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L031::Container::ViewController::WaitMailApp {

// Whether the collider belongs to the level's pointer (the hand Adam points with): what the
// mail items and the web pages' links take a hover from.
bool IsPointer(const engine::Collider2D& other);

class WaitMailAppClickableItem;
class WaitMailItem;
class WaitMailBoxScrollbar;

class WaitMailAppPage : public Common::AppModule::AppPage, public WaitForAdmissionNoticeContainerUser {
public:
    ENGINE_TYPE_NAME(WaitMailAppPage)

    // Scene data.
    EWaitMailPanelType appPageType = EWaitMailPanelType::MailBox;

    Common::AppModule::PageKey GetSubPanelType() const override { return appPageType; }
    void Tick(float) override {}
    virtual void OnClickPageClickableItem(int buttonIndex, WaitMailAppClickableItem& item) {}
};

class WaitMailAppClickableItem
    : public Common::AppModule::PageClickableItem<WaitMailAppPage, WaitMailAppClickableItem>,
      public WaitForAdmissionNoticeContainerUser {
public:
    ENGINE_TYPE_NAME(WaitMailAppClickableItem)
};

class WaitMailAppManager : public Common::AppModule::AbstractAppManager,
                           public WaitForAdmissionNoticeContainerUser,
                           public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(WaitMailAppManager)
    static constexpr const char* kOutOfIndexText = "Mail is out of index, reset to 1. Try to add more general mails.";

    // Scene data.
    std::vector<float> generalMailReceivedTimeList;
    float phishingMailReceivedTime = 30.0f;
    float gameMailReceivedTime = 60.0f;
    float admissionNoticeMailReceivedTime = 120.0f;
    std::vector<MailItemData> initMailItemDataList;
    std::vector<MailItemData> generalMailItemDataList;
    MailItemData phishingMailData;
    MailItemData candyGameMailData;
    MailItemData admissionNoticeMailData;
    // Run time.
    int currentMailIndex = 0;

    void Start() override;
    void OnInteractionEnter() override { StartMailTimers(); }
    void StartMailTimers();
    void ReceiveNextGeneralMail();
    // A copy of the mail's record; a type outside EMailType throws std::out_of_range("mailType").
    MailItemData GetMailItemData(EMailType mailType, int index) const;
};

class WaitMailBoxSlider;

class WaitMailBoxPage : public WaitMailAppPage {
public:
    ENGINE_TYPE_NAME(WaitMailBoxPage)
    enum class EMailBoxButton : int { GoToMail = 0, DeleteMail = 1 };
    static constexpr const char* kAchievement = "L031_A0";

    // Scene data.
    engine::Ref<engine::Transform> mailItemSetGroup;
    engine::Ref<engine::WorldText> unreadText;
    engine::Ref<engine::WorldText> unreadFlagText;
    engine::Ref<engine::Transform> unreadIcon;
    engine::Ref<engine::Transform> unreadFlagIcon;
    std::shared_ptr<engine::Prefab> mailItemPrefab;
    engine::Ref<WaitMailBoxSlider> slider;
    float topIntervals = 0.0f;
    float mailListIntervals = 4.0f;
    float contextAreaHeight = 19.8f;
    int spamDeleteCountForSticker = 4;
    // Run time.
    int deletedSpamCount = 0;
    int lastUnreadCount = 0;
    int lastUnreadFlagCount = 0;
    std::vector<engine::Ref<WaitMailItem>> mailItems;

    float TopIntervals() const { return topIntervals; }
    float MailListIntervals() const { return mailListIntervals; }
    float ContextAreaHeight() const { return contextAreaHeight; }

    void Start() override;
    void OnClickPageClickableItem(int buttonIndex, WaitMailAppClickableItem& item) override;
    void OnDeleteMail(WaitMailItem& item);
    bool IsInsideContext(int index) const;
    void SlidingTheItemToViewTop(int index, bool animated, std::function<void()> onCompleted);

    // The list's geometry now.
    float ListHeight() const;
    float ScrollExtent() const { return ListHeight() - contextAreaHeight; }
    float VisibleFraction() const;
    float OffsetForRatio(float ratio) const;

    void OnReceiveNewMail(EMailType type, int index);
    void OnChangeDeletedSpamCount(int change);
    void OnAutoToDeleteTheMail(engine::Transform* mailTransform);
    void OnUnreadCountChanged(int count);
    void OnUnreadFlagCountChanged(int count);
    void OnScrollRatioChanged(float ratio);

private:
    void BuildInitialMails();
    WaitMailItem* NewRow();
    void RefreshItemIndices();
    void RefreshScrollbar();
    void MoveListToScrollRatio();
    void UpdateBadge(int count, engine::WorldText* text, engine::Transform* icon, int& lastCount);
    int rowsMade_ = 0;
};

class WaitMailBoxScrollbar : public WaitMailAppClickableItem {
public:
    ENGINE_TYPE_NAME(WaitMailBoxScrollbar)

    // Scene data.
    engine::Ref<engine::Transform> _moveTransform;
    engine::Ref<engine::SpriteRenderer> sliderBar;
    engine::Ref<engine::BoxCollider2D> sliderBarCollider;
    MorvLib::Types::MinMaxFloat thumbRange{0.0f, 0.0f};
    engine::Vector3 dragStartPointerPosition;
    engine::Vector3 dragStartThumbPosition;
    float fullBarHeight = 15.86f;
    bool isDragging = false;

    void ChangeTheBarShow(float fraction);
    void SlidingBarToThePosition(const engine::Vector3& worldPosition);
    void Drag(const engine::Vector3& pointerWorldPosition);
    void SlidingToTheRatio(float ratio, bool animated, std::function<void()> onCompleted);
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnDisable() override;
    // The ratio of a thumb at local y (0 while the range has no length).
    float RatioOf(float y) const;

private:
    void PlaceThumb(float y);
    void WriteRatio(float ratio);
};

class WaitMailBoxSlider : public WaitMailAppClickableItem {
public:
    ENGINE_TYPE_NAME(WaitMailBoxSlider)

    engine::Ref<WaitMailBoxScrollbar> scrollbar;

    void SetScrollbarPercentage(float fraction);
    void SlidingToTheRatio(float ratio, bool animated, std::function<void()> onCompleted);
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    // Finds the thumb and hides the slider; the app button's own set-up is not run.
    void OnInitialize() override;
};

class WaitMailItem : public WaitMailAppClickableItem {
public:
    ENGINE_TYPE_NAME(WaitMailItem)
    static constexpr float kSlotTime = 0.3f;

    // Scene data (the row template).
    engine::Ref<engine::Transform> deleteButton;
    engine::Ref<engine::Transform> readBackground;
    engine::Ref<engine::Transform> titlePrefabContainer;
    // Run time.
    engine::ReactiveProperty<EMailStatus> mailStatus{EMailStatus::Unread};
    engine::ReactiveProperty<MailItemData> itemData{MailItemData{}};
    engine::Ref<WaitMailBoxPage> mailBoxPage;
    engine::Tween moveTween;
    engine::ReactiveProperty<int> ItemIndex{0};

    const MailItemData& ItemData() const { return itemData.Value(); }
    WaitMailBoxPage* MailBoxPage() const { return mailBoxPage.get(); }
    bool IsSpam() const { return itemData.Value().isSpam; }

    void Awake() override;
    void OnInitialize() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void SetMailData(const MailItemData& data);
    void OpenMail();
    void DeleteMail();
    bool CheckSelfIsInsideView() const;

private:
    void OnItemDataChanged(const MailItemData& data);
    void OnMailStatusChanged(EMailStatus status);
    void MoveToSlot(int index);
    void AddToCount(int change);
    engine::Disposable indexSubscription_;
    bool deleting_ = false;
};

class WailMailContextPage : public WaitMailAppPage {
public:
    ENGINE_TYPE_NAME(WailMailContextPage)
    enum class EMailContextButton : int { ReturnToMailBox = 0, GoToLink = 1 };

    // Scene data.
    engine::Ref<engine::Transform> titleTemplateContainer;
    engine::Ref<engine::Transform> mailContextTemplateContainer;
    engine::Ref<engine::Transform> closeButtonTransform;

    void Start() override;
    void OpenPage(bool closeCurrent = true) override;
    void ClosePage() override;
    void OnClickPageClickableItem(int buttonIndex, WaitMailAppClickableItem& item) override;
    void OnOpenedMailChanged(const MailItemData& mail);
};

class MailSliderPageEffect : public engine::Component, public Common::AppModule::IPageEffect {
public:
    ENGINE_TYPE_NAME(MailSliderPageEffect)

    // Scene data.
    engine::Ref<engine::Animator> animator;
    engine::Vector3 hideLocalPos;
    engine::Vector3 showLocalPos;
    float transitionTime = 0.6f;

    void OnOpenEffect() override;
    void OnCloseEffect() override;
    // The end of the close slide: the page is hidden (scale 0).
    void ShrinkToZero();
};

}  // namespace Codes::Levels::L031::Container::ViewController::WaitMailApp
