#pragma once
// Level L035 ("L035", the wait at the crossing light): its container and the base of its view
// controllers. The level has no model, no commands and no events: its state lives in its
// components (the finger, the button, the screws, the wire and the cars).
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts with a new one.
#include "Codes/Levels/Common/Kit/LevelKit.h"

namespace Codes::Levels::L035::Container {

using WaitForLightContainer = Common::Kit::LevelContainer<Common::Kit::NoModel<struct WaitForLightLevel>>;
using WaitForLightContainerUser = Common::Kit::LevelContainerUser<WaitForLightContainer>;

// The base of the level's view controllers (the scene also puts one on the flow's object).
class WaitForLightViewController : public Common::Kit::LevelViewController<WaitForLightContainer> {
public:
    ENGINE_TYPE_NAME(WaitForLightViewController)
    WaitForLightViewController() = default;
};

}  // namespace Codes::Levels::L035::Container
