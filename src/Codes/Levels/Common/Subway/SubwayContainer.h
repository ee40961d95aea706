#pragma once
// The subway ride's own small container: its model holds the ride state, which the ride
// controller follows. SubwayViewController is the base of the ride's scene components; through
// it their commands, events and event registrations reach this container. Whoever wants the
// ride's push (NotifyAddSubwayForceArgs), the riders of the level included, registers here.
#include <memory>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Subway {

enum class ESubwayState { Start = 0, Stop = 1, Open = 2 };

class SubwayModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<ESubwayState> subwayState{ESubwayState::Start};

protected:
    void OnInit() override { subwayState.SetValue(ESubwayState::Start); }
};

class SubwayContainer : public MorvLib::MVCContainer::AbstractGameContainer<SubwayContainer> {
public:
    void Init() override { AttachModel(std::make_shared<SubwayModel>()); }
};

class SubwayViewController : public engine::Component, public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(SubwayViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return SubwayContainer::Container(); }
};

}  // namespace Codes::Levels::Common::Subway
