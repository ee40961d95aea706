#pragma once
// SubwayCarContainer: the one container of the subway-car world (made on first use, never
// cleared during a run), holding its model. SubwayCarViewController is the base of every scene
// component of that world; through it GetModel, SendCommand, SendEvent and the event
// registrations reach this container alone.
#include <memory>

#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarModel.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::SubwayCar::Container {

class SubwayCarContainer : public MorvLib::MVCContainer::AbstractGameContainer<SubwayCarContainer> {
public:
    void Init() override { AttachModel(std::make_shared<SubwayCarModel>()); }
};

class SubwayCarViewController : public engine::Component, public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(SubwayCarViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return SubwayCarContainer::Container(); }
};

}  // namespace Codes::Levels::Common::SubwayCar::Container
