/*
 * Runs the two web pages a mail can link to, a fake payment site and a candy clicker, together
 * with the link button that opens them. The link button remembers the type of the current mail and
 * asks the app manager for the matching page, which opens over the mail. On the payment site the
 * slider bar moves the page content by a fixed ratio. In the clicker, candies and producer levels
 * live in the shared CandyGameModel: clicks, ticks and purchases write to it, and the texts
 * refresh through subscriptions. Code that uses a model fetches it on each call and does nothing
 * when there is none.
 */
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WebPages.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WaitMailApp.h"
#include "Codes/Levels/L031/WaitForAdmissionNoticeMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L031::Container::ViewController::WaitMailApp {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using engine::Vector3;

// ---------------------------------------------------------------- the phishing page

void PhishingWebPage::OpenPage(bool) {
    // The page in front stays open beneath.
    WaitMailAppPage::OpenPage(false);
    if (auto* model = WaitForAdmissionNoticeContainer::LiveModel()) model->currentPanel.SetValue(EWaitMailPanelType::PhishingWebPage);
    SendWhileLive(Command::CachePageCloseFlowTransform(EMailTransformType::WebPageCloseButton, closeButtonTransform.get()));
}

// The card page opens on top of this one, so it is closed first; otherwise it would stay up over
// the mail. Scroll is reset here, so the next opening starts with thumb and content at their
// origin. The current panel goes back to MailContext because the mail stayed open beneath.
void PhishingWebPage::ClosePage() {
    if (auto* manager = owner.get()) manager->ClosePage(EWaitMailPanelType::PayWithCardPage);
    WaitMailAppPage::ClosePage();
    ResetScroll();
    if (auto* model = WaitForAdmissionNoticeContainer::LiveModel()) model->currentPanel.SetValue(EWaitMailPanelType::MailContext);
}

// Gives the same positions as Place(0) on the bar, so thumb and content stay in step. Moving only
// one of them would break the ratio until the next drag.
void PhishingWebPage::ResetScroll() {
    for (auto* t : {sliderBarTransform.get(), mailContextTransform.get()})
        if (t) t->SetLocalPosition(Vector3(0, 0, 0));
}

void PhishingWebPage::OnClickPageClickableItem(int buttonIndex, WaitMailAppClickableItem&) {
    switch (static_cast<PhishingWebButton>(buttonIndex)) {
        // The slider parts do their work in their own InteractWith, yet their clicks still arrive
        // here. These empty cases keep them from reaching the throw below.
        case PhishingWebButton::SliderBar:
        case PhishingWebButton::SliderArea: return;
        case PhishingWebButton::TryPay:
            if (auto* manager = owner.get()) manager->SwitchPage(EWaitMailPanelType::PayWithCardPage, false, false);
            return;
        case PhishingWebButton::CloseWeb: ClosePage(); return;
    }
    throw std::out_of_range("buttonIndex " + std::to_string(buttonIndex));
}

void WaitToPayWithCardPage::OpenPage(bool) {
    WaitMailAppPage::OpenPage(false);
    SendWhileLive(Command::PayForPhishingMailCommand());
    D::ToDo(kToDoText);
}

// ---------------------------------------------------------------- the phishing page's slider

void PhishingWebSliderBar::Place(float y) {
    // The thumb is held to its vertical line: x, z and rotation are cleared on every move. The
    // content follows at y * contextRatio, so a negative ratio scrolls up as the thumb goes down:
    // y = -2 with a ratio of -3 puts the content at 6.
    transform().SetLocalPosition(Vector3(0, y, 0));
    transform().SetLocalRotation(engine::Quaternion::identity());
    if (auto* content = webContextTransform.get()) {
        content->SetLocalPosition(Vector3(0, y * contextRatio, 0));
        content->SetLocalRotation(engine::Quaternion::identity());
    }
}

// Records where pointer and thumb stand when the drag begins. Drag measures from these two points
// instead of adding up small moves, so pointer travel beyond the range causes no drift when it
// comes back.
void PhishingWebSliderBar::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitMailAppClickableItem::InteractWith(hit, actor);
    if (!actor) return;
    if (auto* main = actor->GetMainController<Common::Characters::Base::AbstractMouseMainActorController>())
        dragStartPointer = main->transform().position();
    dragStartLocal = transform().localPosition();
}

void PhishingWebSliderBar::Drag(const engine::Vector3& pointer) {
    if (!isDragging) return;
    // With the pointer going from 5 to 3 and the thumb starting at -1, the new y is 3 - 5 - 1 =
    // -3, then held within sliderRange. Min must not exceed Max, or std::clamp is undefined.
    Place(std::clamp(pointer.y - dragStartPointer.y + dragStartLocal.y, sliderRange.Min, sliderRange.Max));
}

void PhishingWebSliderBar::SlidingBarToThePosition(const engine::Vector3& worldPosition) {
    // The world position is set first so that the engine converts it to the parent's space. Only
    // the resulting local y is kept; Place discards the sideways part.
    transform().SetPosition(worldPosition);
    Place(std::clamp(transform().localPosition().y, sliderRange.Min, sliderRange.Max));
}

void PhishingWebSlider::OnInitialize() {
    WaitMailAppClickableItem::OnInitialize();
    sliderBar = gameObject().GetComponentInChildren<PhishingWebSliderBar>(true);
}

void PhishingWebSlider::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitMailAppClickableItem::InteractWith(hit, actor);
    if (!actor) return;
    auto* main = actor->GetMainController<Common::Characters::Base::AbstractMouseMainActorController>();
    if (!main) return;
    if (auto* bar = sliderBar.get()) bar->SlidingBarToThePosition(main->transform().position());
}

// ---------------------------------------------------------------- the candy page

void CandyGameWebPage::Start() {
    auto* model = WaitForAdmissionNoticeContainer::LiveModel<Model::CandyGameModel>();
    if (!model) return;
    RefreshCandyCount();
    RefreshOutputSpeed();
    model->candyCount.Subscribe(*this, [this](int) { RefreshCandyCount(); });
    // A purchase changes a level in the model, and this is how the page's total follows it without
    // the producer's button knowing the page's texts.
    for (auto& level : model->propLevels) level.Subscribe(*this, [this](int) { RefreshOutputSpeed(); });
}

void CandyGameWebPage::RefreshCandyCount() {
    auto* model = WaitForAdmissionNoticeContainer::LiveModel<Model::CandyGameModel>();
    if (!model) return;
    // At least four digits are shown: 37 appears as 0037.
    if (auto* text = candyCountText.get()) text->SetText(engine::Format("{0:D4}", model->candyCount.Value()));
}

void CandyGameWebPage::RefreshOutputSpeed() {
    auto* model = WaitForAdmissionNoticeContainer::LiveModel<Model::CandyGameModel>();
    if (!model) return;
    int sum = 0;
    // Levels of 2, 0 and 1 with outputs of 1, 5 and 10 per level give 2 + 0 + 10 = 12. The level
    // and output arrays must be at least as long as propMaxLevels, whose size bounds the loop.
    for (size_t i = 0; i < model->propMaxLevels.size(); ++i) sum += model->propLevels[i].Value() * model->propOutputPerLevel[i];
    outputPerSecond = sum;
    if (auto* text = outputSpeedText.get()) text->SetText(std::to_string(sum));
}

void CandyGameWebPage::OpenPage(bool) {
    WaitMailAppPage::OpenPage(false);
    // Must be cleared before a tick can run, since OnTick stops the chain while it is set.
    isClosed = false;
    ScheduleTick();
}

void CandyGameWebPage::ScheduleTick() {
    // One chain at a time: a tick still pending from an earlier opening is dropped.
    tick_.DisposableTimer.Dispose();
    tick_ = RxTimerExtension::AttachRxTimer(*this, kTickSeconds, [this] { OnTick(); });
}

void CandyGameWebPage::OnTick() {
    if (isClosed) return;
    // The whole outputPerSecond is added on each tick whatever kTickSeconds is, so a different
    // tick length changes the real rate. The sum is formed before the cap is applied, so
    // maxCandyCount plus the output must fit in an int.
    if (auto* model = WaitForAdmissionNoticeContainer::LiveModel<Model::CandyGameModel>()) model->candyCount.SetValue(std::min(model->maxCandyCount, model->candyCount.Value() + outputPerSecond));
    ScheduleTick();
}

// Income stops while the page is closed. Candies and levels stay in the model, so reopening
// carries on from them.
void CandyGameWebPage::ClosePage() {
    isClosed = true;
    tick_.DisposableTimer.Dispose();
    WaitMailAppPage::ClosePage();
}

void CandyGameWebPage::OnClickPageClickableItem(int buttonIndex, WaitMailAppClickableItem& item) {
    switch (buttonIndex) {
        case static_cast<int>(CandyGameWebButton::ClickCandy):
            if (auto* model = WaitForAdmissionNoticeContainer::LiveModel<Model::CandyGameModel>(); model && model->candyCount.Value() < model->maxCandyCount)
                model->candyCount.SetValue(std::min(model->candyCount.Value() + model->candiesPerClick, model->maxCandyCount));
            return;
        case static_cast<int>(CandyGameWebButton::CloseWeb): ClosePage(); return;
        default:
            // Producers share this branch and are told apart by type, then by their own button
            // number. That number must differ from the two cases above, which would win. Any other
            // button is ignored here, whereas the phishing page throws.
            if (auto* prop = dynamic_cast<CandyPropItem*>(&item)) prop->ClickAndTryToLevelUp();
            return;
    }
}

// ---------------------------------------------------------------- a candy producer

int CandyPropItem::PropIndex() const {
    const int i = ButtonIndex();
    return i >= 0 && i < Model::CandyGameModel::kPropCount ? i : -1;
}

void CandyPropItem::OnInitialize() {
    WaitMailAppClickableItem::OnInitialize();
    auto* model = WaitForAdmissionNoticeContainer::LiveModel<Model::CandyGameModel>();
    const int p = PropIndex();
    if (!model || p < 0) {
        // Only a wrong number is logged; a missing model is passed over silently. Either way
        // nothing is subscribed, and the other methods make the same check themselves.
        if (p < 0) D::Err("[" + gameObject().name() + "] is no candy producer: its button number " + std::to_string(ButtonIndex()) + " is not 0 to 2");
        return;
    }
    RefreshPropTexts();
    model->propLevels[static_cast<size_t>(p)].Subscribe(*this, [this](int level) { OnPropLevelChanged(level); });
    model->candyCount.Subscribe(*this, [this](int candies) { OnCandyCountChanged(candies); });
}

void CandyPropItem::RefreshPropTexts() {
    auto* model = WaitForAdmissionNoticeContainer::LiveModel<Model::CandyGameModel>();
    const int p = PropIndex();
    if (!model || p < 0) return;
    const size_t i = static_cast<size_t>(p);
    const int level = model->propLevels[i].Value();
    if (auto* t = levelText.get()) t->SetText(engine::Format("Lv.\n{0}", level));
    if (auto* t = consumptionText.get())
        t->SetText(level < model->propMaxLevels[i] ? std::to_string(model->propCostPerLevel[i] * (level + 1)) : std::string("--"));
    if (auto* t = outputSpeedText.get()) t->SetText(engine::Format("{0}/s * {1}", model->propOutputPerLevel[i], level));
}

void CandyPropItem::OnPropLevelChanged(int) { RefreshPropTexts(); }

void CandyPropItem::OnCandyCountChanged(int candies) {
    auto* model = WaitForAdmissionNoticeContainer::LiveModel<Model::CandyGameModel>();
    const int p = PropIndex();
    if (!model || p < 0) return;
    const size_t i = static_cast<size_t>(p);
    const int cost = model->propCostPerLevel[i] * (model->propLevels[i].Value() + 1);
    if (auto* b = unLockBackGround.get()) b->gameObject().SetActive(cost < candies);
}

// Buys one level if the producer is below its maximum and the candies cover the price. With 45
// candies and a price of 30, 15 remain. Both checks come before any write, so a refused click
// changes nothing.
void CandyPropItem::ClickAndTryToLevelUp() {
    auto* model = WaitForAdmissionNoticeContainer::LiveModel<Model::CandyGameModel>();
    const int p = PropIndex();
    if (!model || p < 0) return;
    const size_t i = static_cast<size_t>(p);
    const int level = model->propLevels[i].Value();
    if (level >= model->propMaxLevels[i]) return;
    const int cost = model->propCostPerLevel[i] * (level + 1);
    if (model->candyCount.Value() < cost) return;
    model->candyCount.SetValue(model->candyCount.Value() - cost);
    model->propLevels[i].SetValue(level + 1);
    D::Info("Candy producer " + std::to_string(p) + " bought up to level " + std::to_string(level + 1));
}

// ---------------------------------------------------------------- the mail's link

void WaitMailLinkButton::OnInitialize() {
    WaitMailAppClickableItem::OnInitialize();
    linkText = gameObject().GetComponentInChildren<engine::WorldText>(true);
    if (auto* model = WaitForAdmissionNoticeContainer::LiveModel())
        model->currentMail.Subscribe(*this, [this](const MailItemData& mail) {
            // Kept for GoToLinkWeb, so a click follows the mail that is current at that moment.
            // General mails carry no link and hide the button.
            linkMailType = mail.mailType;
            gameObject().SetActive(linkMailType != EMailType::General);
        });
}

void WaitMailLinkButton::GoToLinkWeb() {
    auto* manager = appManager.get();
    if (!manager) return;
    switch (linkMailType) {
        case EMailType::Phishing: manager->SwitchPage(EWaitMailPanelType::PhishingWebPage, false, false); return;
        case EMailType::CandyGame: manager->SwitchPage(EWaitMailPanelType::CandyGamePage, false, false); return;
        case EMailType::General:
        case EMailType::AdmissionNotice: return;
    }
}


// Hover can come from the level's pointer collider or from the engine's pointer events. No count
// is kept, so the first exit of either kind removes the underline.
void WaitMailLinkButton::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsPointer(other)) BeginHover();
}
void WaitMailLinkButton::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsPointer(other)) EndHover();
}
void WaitMailLinkButton::OnPointerEnter(engine::PointerEvent&) { BeginHover(); }
void WaitMailLinkButton::OnPointerExit(engine::PointerEvent&) { EndHover(); }

void WaitMailLinkButton::BeginHover() {
    // Only the underline bit is added or removed, so bold or other styles set on the text survive,
    // and repeated enters do no harm.
    if (auto* t = linkText.get()) t->SetFontStyle(t->fontStyle() | engine::FontStyles::Underline);
}

void WaitMailLinkButton::EndHover() {
    if (auto* t = linkText.get()) t->SetFontStyle(t->fontStyle() & ~engine::FontStyles::Underline);
}

}  // namespace Codes::Levels::L031::Container::ViewController::WaitMailApp
