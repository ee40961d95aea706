#pragma once
// SubwayCarModel: where the car is on its schedule. Written by the conductor only.
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarTypes.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::Common::SubwayCar::Container {

class SubwayCarModel : public MorvLib::MVCContainer::AbstractModel {
public:
    // The station of the last schedule switch.
    engine::ReactiveProperty<int> CurrentStationIndex{0};
    // The car starts between stations, running.
    engine::ReactiveProperty<ESubwayCarState> CarState{ESubwayCarState::Moving};
    engine::ReactiveProperty<bool> IsScheduleCompleted{false};

protected:
    void OnInit() override {
        CurrentStationIndex.SetValue(0);
        CarState.SetValue(ESubwayCarState::Moving);
        IsScheduleCompleted.SetValue(false);
    }
};

}  // namespace Codes::Levels::Common::SubwayCar::Container
