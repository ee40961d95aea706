#pragma once
// The deliveries of the wait for Julia: a list of parcels by season. When a season with an entry
// comes (the first entry of that season in the list), its parcel shows and, after a random 2 to
// 5 s that stand still while the hand reads the newspaper or holds the photo board, the delivery
// is handed over (ReceiveDeliveryCommand with the entry's items, as a read-only view).
//
// A delivery that comes due while an earlier one still waits queues behind it: each is handed
// over in turn, the next one's wait starting when the one before it has gone. None is lost.
#include <deque>
#include <memory>
#include <vector>

#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L097::Container::ViewController {

struct SeasonDelivery {
    ESeason targetSeason = ESeason::Spring1;
    std::vector<ETableItemType> targetDeliveries;
    std::shared_ptr<engine::Sprite> packageSprite;
};

class DeliveryController : public WaitJuliaVisitViewController {
public:
    ENGINE_TYPE_NAME(DeliveryController)
    static constexpr float kMinWait = 2.0f, kMaxWait = 5.0f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> packageRenderer;
    std::vector<SeasonDelivery> seasonDeliveries;
    // Run time.
    bool isDeliveryPending = false;
    float deliveryTimer = 0.0f;
    std::span<const ETableItemType> pendingItems;

    void Start() override;
    void Update() override { UpdateDelivery(); }
    void OnSeasonChanged(ESeason season);
    void UpdateDelivery();

    // The deliveries that wait behind the pending one.
    int QueuedCount() const { return static_cast<int>(queue_.size()); }

private:
    void BeginPending(const SeasonDelivery& delivery);
    std::deque<const SeasonDelivery*> queue_;
};

}  // namespace Codes::Levels::L097::Container::ViewController
