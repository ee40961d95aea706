#pragma once
// WaitInSubwayContainer: the subway-wait level's container, holding its model.
// WaitInSubwayViewController is the base of the level's scene components; through it their
// commands, models and event registrations reach this container. The subway ride's own events
// (the push of the car) travel in the ride's container, not in this one.
#include <memory>

#include "Codes/Levels/L038/Container/WaitInSubwayModel.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L038::Container {

class WaitInSubwayContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitInSubwayContainer> {
public:
    void Init() override { AttachModel(std::make_shared<WaitInSubwayModel>()); }
};

class WaitInSubwayViewController : public engine::Component, public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitInSubwayViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitInSubwayContainer::Container(); }
};

}  // namespace Codes::Levels::L038::Container
