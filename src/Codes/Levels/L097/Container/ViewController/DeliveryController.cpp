/*
 * Turns season changes into timed deliveries with one pending at a time. OnSeasonChanged starts an
 * entry or queues it, and UpdateDelivery counts the pending one down, sends it and starts the
 * next. Both pendingItems and queue_ refer into seasonDeliveries without owning anything, so that
 * list must not change while a delivery waits.
 */
#include "Codes/Levels/L097/Container/ViewController/DeliveryController.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L097::Container::ViewController {

using MorvLib::Core::Logger::D;

using namespace Container::Command;

void DeliveryController::Start() {
    Container::WaitJuliaVisitContainer::StartingModel()->Season.Subscribe(*this, [this](ESeason s) { OnSeasonChanged(s); });
}

void DeliveryController::OnSeasonChanged(ESeason season) {
    for (const auto& entry : seasonDeliveries) {
        if (entry.targetSeason != season) continue;
        if (isDeliveryPending) {
            queue_.push_back(&entry);
        } else {
            BeginPending(entry);
        }
        return;
    }
}

void DeliveryController::BeginPending(const SeasonDelivery& delivery) {
    pendingItems = std::span<const ETableItemType>(delivery.targetDeliveries);
    deliveryTimer = engine::Random::Range(kMinWait, kMaxWait);
    isDeliveryPending = true;
    // An entry without a sprite leaves the picture of the parcel before it on the renderer.
    if (auto* r = packageRenderer.get(); r && delivery.packageSprite) r->SetSprite(delivery.packageSprite);
}

void DeliveryController::UpdateDelivery() {
    if (!isDeliveryPending) return;
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    if (!model || model->HandIsBusy()) return;
    deliveryTimer -= engine::Time::deltaTime();
    // The timer has to fall below zero; one that lands on exactly 0 waits for one more counted
    // frame.
    if (deliveryTimer >= 0.0f) return;
    isDeliveryPending = false;
    D::Log("L097: a delivery of {0} items is handed over", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1),
           static_cast<int>(pendingItems.size()));
    SendWhileLive(ReceiveDeliveryCommand(pendingItems));
    if (!queue_.empty()) {
        const SeasonDelivery* next = queue_.front();
        queue_.pop_front();
        BeginPending(*next);
    }
}

}  // namespace Codes::Levels::L097::Container::ViewController
