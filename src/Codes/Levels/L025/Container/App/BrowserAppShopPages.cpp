/*
 * Carries a chosen item from a click to a rebuilt item page. A link click sends the link's item
 * type to the model; the item page listens to the model's current item, so ShowItem runs on that
 * change rather than on a direct call from the click. ShowItem in turn gives the related links new
 * types, and their next clicks go the same way. Set changes on the main page are guarded by one
 * flag, itemSetInTween, held from the press until the slide completes. The zoom window and the
 * cart button restart their tweens from callbacks, so each first kills what is running on its
 * transform.
 */
#include "Codes/Levels/L025/Container/App/BrowserAppShopPages.h"

#include "Codes/Levels/L025/WaitForOnlineShoppingMainActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L025::Container::App {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using engine::Vector3;
namespace tween = engine::tween;

// ---------------------------------------------------------------- the item link

void BrowserAppItemLink::Start() {
    BrowserAppClickableItem::Start();
    FetchRecord();
}

// The type and the picture change together because the page's click handlers read itemType from
// the link at the moment of the click.
void BrowserAppItemLink::OverrideItemType(EItemType type) {
    itemType = type;
    FetchRecord();
}

void BrowserAppItemLink::FetchRecord() {
    auto* manager = dynamic_cast<BrowserAppManager*>(appManager.get());
    const Gameplay::ItemData* record = manager ? manager->GetItemData(itemType) : nullptr;
    // With no manager or no record, the earlier copy and picture stay, while itemType keeps the
    // value just given.
    if (!record) return;
    // Copied, so the link holds no pointer to a record it does not own.
    itemData = *record;
    if (auto* icon = itemIcon.get()) icon->SetSprite(iconType == EIconType::Small ? itemData.smallImage : itemData.image);
}

// ---------------------------------------------------------------- the main page

void BrowserAppMainPage::Start() { activeBubble = leftBubble; }

void BrowserAppMainPage::OnClickPageClickableItem(int number, BrowserAppClickableItem& item) {
    switch (number) {
        case static_cast<int>(EMainPageButton::NextItemSet): ShowNextItemSet(); break;
        case static_cast<int>(EMainPageButton::PrevItemSet): ShowPreviousItemSet(); break;
        case static_cast<int>(EMainPageButton::GoToItem): {
            // A click during a slide is dropped, as Next and Previous drop theirs: the cards
            // sliding past under the pointer (over the Next button, say) take no press.
            if (itemSetInTween) break;
            // The handler receives the base button type; a button numbered 0 that is not an item
            // link has no type to open and is ignored.
            auto* link = dynamic_cast<BrowserAppItemLink*>(&item);
            if (!link) break;
            // The item is sent before the switch is attempted. If the draw fails and the error
            // page opens instead, the choice has already been sent, and a refresh that reopens the
            // item page does not need the link again.
            SendWhileLive(Command::SwitchCurrentItemType(link->itemType));
            if (auto* manager = browserAppManager.get()) manager->UnreliableSwitchPage(EBrowserPageType::ItemPage, true, false);
            break;
        }
        default: RefuseButton(number); break;
    }
}

// From Left, a first press gives Center and a second, after the slide, gives Right; a third
// returns at the guard. The guard stands before currentItemSet changes, so a dropped press cannot
// put the set out of step with the bubbles or the strip.
void BrowserAppMainPage::ShowNextItemSet() {
    if (itemSetInTween || currentItemSet == EItemSetPosition::Right) return;
    currentItemSet = currentItemSet == EItemSetPosition::Left ? EItemSetPosition::Center : EItemSetPosition::Right;
    UpdateActiveBubble();
    MoveItemSetGroup();
}

void BrowserAppMainPage::ShowPreviousItemSet() {
    if (itemSetInTween || currentItemSet == EItemSetPosition::Left) return;
    currentItemSet = currentItemSet == EItemSetPosition::Right ? EItemSetPosition::Center : EItemSetPosition::Left;
    UpdateActiveBubble();
    MoveItemSetGroup();
}

void BrowserAppMainPage::UpdateActiveBubble() {
    // activeBubble still names the old set's bubble here, while currentItemSet is already the new
    // one. Start points it at the left bubble to match the initial Left; without that, the first
    // slide would have no bubble to shrink.
    if (auto* bubble = activeBubble.get()) bubble->DeActivate();
    switch (currentItemSet) {
        case EItemSetPosition::Left: activeBubble = leftBubble; break;
        case EItemSetPosition::Center: activeBubble = centerBubble; break;
        case EItemSetPosition::Right: activeBubble = rightBubble; break;
    }
    if (auto* bubble = activeBubble.get()) bubble->Activate();
}

void BrowserAppMainPage::MoveItemSetGroup() {
    itemSetInTween = true;
    auto* group = itemSetGroup.get();
    if (!group) {
        // Without a strip no tween will run to clear the flag, so it is released here; otherwise
        // Next, Previous and the item links would stay blocked. The set and its bubble have still
        // changed.
        itemSetInTween = false;
        return;
    }
    // The targets are fixed local positions, not steps from the present x, so repeated slides add
    // up no error. Previous from Right has already set Center, which picks itemSet2X.
    const float x = currentItemSet == EItemSetPosition::Left ? itemSet1X : currentItemSet == EItemSetPosition::Center ? itemSet2X : itemSet3X;
    D::Info(std::string("MainPage: slide to the ") +
            (currentItemSet == EItemSetPosition::Left ? "left" : currentItemSet == EItemSetPosition::Center ? "centre" : "right") + " set");
    // Once a slide has started, its completion is what clears the flag. Code that kills this tween
    // part way must clear itemSetInTween itself.
    tween::LocalMoveX(*group, x, itemSetTweenTime).SetEase(engine::Ease::InOutCubic).OnComplete(*this, [this] { itemSetInTween = false; });
}

// ---------------------------------------------------------------- the item page

bool BrowserAppItemPage::IsPointerCollider(const engine::Collider2D* collider) {
    return collider && collider->gameObject().GetComponent<WaitForOnlineShoppingMainActor>() != nullptr;
}

void BrowserAppItemPage::Start() {
    if (auto* window = hoverImage.get()) {
        // Read before the scale is zeroed, as this is the size OnHoverEnter grows back to.
        hoverImageScale = window->transform().localScale();
        window->transform().SetLocalScale(Vector3(0, 0, 0));
        window->gameObject().SetActive(false);
    }
    if (auto* cart = toCartButtonTransform.get()) cartButtonScale = cart->localScale();
    cartButtonPopScale = Vector3(acceptBubbleScale, acceptBubbleScale, 1);
    // The model hands its current item at once: the page builds it now.
    if (auto* model = ModelViewControllerExtension::GetModel<Model::BrowserAppModel>(*this))
        model->CurrentItemType.Subscribe(*this, [this](EItemType type) { ShowItem(type); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyAddToCartArgs>::Create(this, [this](Sender, const Event::NotifyAddToCartArgs&) { OnNotifyAddToCart(); }));
    if (auto* trigger = hoverTrigger.get()) {
        engine::GameObject& area = trigger->gameObject();
        engine::OnTriggerEnter2DAsObservable(area).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsPointerCollider(other)) OnHoverEnter();
        });
        engine::OnTriggerExit2DAsObservable(area).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsPointerCollider(other)) OnHoverExit();
        });
        engine::OnTriggerStay2DAsObservable(area).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsPointerCollider(other)) OnHoverStay(*other);
        });
    }
}

void BrowserAppItemPage::ShowItem(EItemType type) {
    auto* manager = browserAppManager.get();
    // The record first: without one the shown item stays as it is.
    const Gameplay::ItemData* record = manager ? manager->GetItemData(type) : nullptr;
    if (!record) return;
    if (auto* layout = currentLayout.get()) engine::Destroy(layout->gameObject());
    // The destroyed layout lives until the end of the frame, so both references are dropped now.
    // If the new record yields no layout they stay null, and OnHoverStay has no picture to move.
    currentLayout = nullptr;
    layoutHoverImage = nullptr;
    manager->ShowTransitionPanel();
    manager->LogHistory();
    // The page keeps its own copy because add-to-cart later reads the item type and the small
    // picture from it.
    itemData = *record;
    D::Info("ItemPage: show " + engine::ToText(type) + ", history " + std::to_string(manager->pageHistory.size()));
    if (itemData.layout) {
        engine::GameObject& copy = engine::Instantiate(*itemData.layout, layoutContainer.get(), false);
        currentLayout = copy.GetComponent<PageElements::ItemPageLayoutAccessor>();
        if (!currentLayout) D::Err("[" + gameObject().name() + "] the layout of " + engine::ToText(type) + " has no ItemPageLayoutAccessor");
    } else {
        D::Err("[" + gameObject().name() + "] the record of " + engine::ToText(type) + " has no layout");
    }
    if (auto* layout = currentLayout.get()) {
        layout->UpdateLayout(itemData);
        layoutHoverImage = layout->GetHoverImageTransform();
        // Taken from the fresh copy before any hover moves it; OnHoverStay measures from this
        // place each time.
        if (auto* picture = layoutHoverImage.get()) layoutHoverImageOrigin = picture->localPosition();
    }
    // Changing a link refreshes only its own type, record and picture. It sends nothing to the
    // model, so it does not set off another ShowItem.
    if (auto* link = relatedItem1.get()) link->OverrideItemType(itemData.relatedItem1);
    if (auto* link = relatedItem2.get()) link->OverrideItemType(itemData.relatedItem2);
    if (auto* link = relatedItem3.get()) link->OverrideItemType(itemData.relatedItem3);
}

void BrowserAppItemPage::OnHoverEnter() {
    auto* window = hoverImage.get();
    if (!window) return;
    window->gameObject().SetActive(true);
    // A shrink still running would hide the window when it completes, even though the pointer is
    // back inside. Killing it drops that completion too.
    tween::Kill(window->transform());
    D::Info("ItemPage: the zoom window opens");
    tween::Scale(window->transform(), hoverImageScale, hoverImagePopTime).SetEase(engine::Ease::OutBack).OnComplete(*this, [] {
        D::Info("ItemPage: the zoom window is open");
    });
}

void BrowserAppItemPage::OnHoverExit() {
    auto* window = hoverImage.get();
    if (!window) return;
    tween::Kill(window->transform());
    D::Info("ItemPage: the zoom window closes");
    tween::Scale(window->transform(), Vector3(0, 0, 0), hoverImagePopTime).SetEase(engine::Ease::InBack).OnComplete(*this, [this] {
        // Hidden only once the shrink has finished, so the closing animation can be seen.
        if (auto* w = hoverImage.get()) w->gameObject().SetActive(false);
    });
}

void BrowserAppItemPage::OnHoverStay(const engine::Collider2D& pointer) {
    auto* picture = layoutHoverImage.get();
    auto* trigger = hoverTrigger.get();
    if (!picture || !trigger) return;
    const Vector3 offset = pointer.gameObject().transform().position() - trigger->gameObject().transform().position();
    // With hoverImageMult at -2, a pointer 0.5 right of and 0.25 above the trigger puts the
    // picture 1 left of and 0.5 below its origin, bringing its upper right part towards view.
    // Adding to the stored origin, not to the current position, keeps repeated calls from
    // drifting.
    picture->SetLocalPosition(layoutHoverImageOrigin + offset * hoverImageMult);
}

void BrowserAppItemPage::OnNotifyAddToCart() {
    auto* from = addToCartButtonTransform.get();
    auto* to = toCartButtonTransform.get();
    if (!buyBubble || !from || !to) return;
    engine::GameObject& clone = engine::Instantiate(*buyBubble, &transform(), true);
    clone.transform().SetPosition(from->position());
    if (auto* bubble = clone.GetComponent<PageElements::BuyBubble>()) bubble->SetImage(itemData.smallImage);
    // Read once at launch; a bubble in flight does not follow a button that moves.
    const Vector3 target = to->position();
    D::Info("ItemPage: a bubble flies to the cart");
    // Separate tweens for x and y bend the path: in-back first draws x away from the cart while y
    // advances evenly.
    tween::MoveX(clone.transform(), target.x, buyBubbleTweenTime).SetEase(engine::Ease::InBack);
    // The completion keeps a Ref instead of the raw reference, so a clone destroyed earlier reads
    // as null and is not destroyed twice.
    engine::Ref<engine::GameObject> flying(&clone);
    tween::MoveY(clone.transform(), target.y, buyBubbleTweenTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this, flying] {
        if (auto* arrived = flying.get()) engine::Destroy(*arrived);
        D::Info("ItemPage: a bubble reached the cart, the cart pops");
        PopCartButton();
    });
}

void BrowserAppItemPage::PopCartButton() {
    auto* cart = toCartButtonTransform.get();
    if (!cart) return;
    // Bubbles can land while an earlier pop is still running. The return goes to cartButtonScale,
    // stored at start, so an interrupted pop does not become the new resting size. With
    // acceptBubbleTweenTime at 0.25, each half takes 0.125.
    tween::Kill(*cart);
    const float half = acceptBubbleTweenTime * 0.5f;
    tween::Scale(*cart, cartButtonPopScale, half).SetEase(engine::Ease::InOutSine).OnComplete(*this, [this, half] {
        if (auto* c = toCartButtonTransform.get()) tween::Scale(*c, cartButtonScale, half).SetEase(engine::Ease::InOutSine);
    });
}

void BrowserAppItemPage::OnClickPageClickableItem(int number, BrowserAppClickableItem& item) {
    switch (number) {
        case static_cast<int>(EItemPageButton::GoToRelatedItem):
            if (auto* link = dynamic_cast<BrowserAppItemLink*>(&item)) SendWhileLive(Command::SwitchCurrentItemType(link->itemType));
            break;
        // The type comes from the shown record, not from the model. They differ when the model
        // holds an item without a record, and then the item on screen is the one added.
        case static_cast<int>(EItemPageButton::AddToCart): SendWhileLive(Command::AddToCartCommand(itemData.itemType)); break;
        case static_cast<int>(EItemPageButton::GoToCart):
            if (auto* manager = browserAppManager.get()) manager->UnreliableSwitchPage(EBrowserPageType::CartPage, true, true);
            break;
        default: RefuseButton(number); break;
    }
}

}  // namespace Codes::Levels::L025::Container::App
