#pragma once
// Level L035 ("L035", the wait at the crossing light): its container and the base of its view
// controllers. The level has no model, no commands and no events: its state lives in its
// components (the finger, the button, the screws, the wire and the cars).
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts with a new one.
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L035::Container {

class WaitForLightContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitForLightContainer> {
public:
    // Attaches nothing: the level has no model.
    void Init() override {}
};

// The base of the level's view controllers: the container getter only.
class WaitForLightViewController : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitForLightViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForLightContainer::Container(); }
};

}  // namespace Codes::Levels::L035::Container
