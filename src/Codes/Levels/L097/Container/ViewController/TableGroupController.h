#pragma once
// Adam's table: what the deliveries bring shows up on it 2 x TransitionDuration + DeliveryShowTime
// (4 s) after the delivery event, when its close-up has closed: a delivery with the newspaper puts
// only the newspaper on the table, any other fades its things in over 1 s. The table starts bare.
#include <vector>

#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L097::Interaction {
class NewspaperInteractable;
}

namespace Codes::Levels::L097::Container::ViewController {

struct TableItemTypeSpritePair {
    ETableItemType tableItemType = ETableItemType::PhotoKimono;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

class TableGroupController : public WaitJuliaVisitViewController {
public:
    ENGINE_TYPE_NAME(TableGroupController)
    static constexpr float kItemFade = 1.0f;

    // Scene data.
    std::vector<TableItemTypeSpritePair> typeSpritePairs;
    engine::Ref<Interaction::NewspaperInteractable> newspaper;

    void Start() override;
    void OnReceiveDelivery(const Event::NotifyReceiveDeliveryArgs& args);
    void ShowDeliveredItems(const std::vector<ETableItemType>& items);
};

}  // namespace Codes::Levels::L097::Container::ViewController
