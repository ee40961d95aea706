#pragma once
// The baggage level's model (see WaitForBaggageContainer.h): IsAdamInScreen (true), AdamStatus
// (OnGround), HeldBaggage (empty) and the sorting bases of the belt's halves (50 and 0).
#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L034 {

namespace Container::Model {

class WaitForBaggageModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsAdamInScreen{true};
    engine::ReactiveProperty<EAdamStatus> AdamStatus{EAdamStatus::OnGround};
    engine::ReactiveProperty<engine::Ref<ViewController::BaggageItemController>> HeldBaggage{};
    int FrontSlotSortingOrder = 50;
    int BackSlotSortingOrder = 0;

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

}  // namespace Codes::Levels::L034
