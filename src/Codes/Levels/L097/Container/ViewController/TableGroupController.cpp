/*
 * Puts delivered things on the table some seconds after the delivery event reports them. Start
 * hides the pictures and subscribes; the event handler copies the item list and sets a timer; the
 * timer's callback then either hands over to the newspaper or fades in the pictures whose type was
 * delivered. Types are matched through typeSpritePairs, so an item with no pair there changes
 * nothing on the table.
 */
#include "Codes/Levels/L097/Container/ViewController/TableGroupController.h"

#include <algorithm>

#include "Codes/Levels/L097/Interaction/NewspaperInteractable.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L097::Container::ViewController {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using namespace Container::Event;

void TableGroupController::Start() {
    for (auto& pair : typeSpritePairs) {
        if (auto* r = pair.spriteRenderer.get()) {
            // A fade still running would write its own alpha over the zero set here. Only alpha
            // changes, so the picture keeps its tint.
            tween::Kill(*r);
            auto c = r->color();
            c.a = 0.0f;
            r->SetColor(c);
        }
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyReceiveDeliveryArgs>::Create(this, [this](Sender, const NotifyReceiveDeliveryArgs& a) { OnReceiveDelivery(a); }));
}

void TableGroupController::OnReceiveDelivery(const NotifyReceiveDeliveryArgs& args) {
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // With the model's defaults this is 2 x 1.5 + 1 = 4 s, the same as the fallback used when no
    // model is live.
    const float d = model ? 2.0f * model->TransitionDuration + model->DeliveryShowTime : 4.0f;
    // The event carries only a view of the delivery's list, and the timer fires seconds later, so
    // the callback owns a copy.
    std::vector<ETableItemType> items(args.items.begin(), args.items.end());
    RxTimerExtension::AttachRxTimer(*this, d, [this, items = std::move(items)] { ShowDeliveredItems(items); });
}

void TableGroupController::ShowDeliveredItems(const std::vector<ETableItemType>& items) {
    auto has = [&items](ETableItemType t) { return std::find(items.begin(), items.end(), t) != items.end(); };
    // The newspaper wins over the rest: for {PhotoParty, Newspaper} the photo stays hidden,
    // because the return skips the fades.
    if (has(ETableItemType::Newspaper)) {
        D::Log("L097: the newspaper is on the table", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1));
        if (auto* paper = newspaper.get()) paper->ShowNewspaper();
        return;
    }
    // Counts pictures faded, not items delivered: a pair without a renderer adds nothing, and two
    // pairs of one type add two.
    int shown = 0;
    for (auto& pair : typeSpritePairs) {
        if (!has(pair.tableItemType)) continue;
        if (auto* r = pair.spriteRenderer.get()) {
            tween::Fade(*r, 1.0f, kItemFade);
            ++shown;
        }
    }
    D::Log("L097: {0} things from the delivery stand on the table", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1), shown);
}

}  // namespace Codes::Levels::L097::Container::ViewController
