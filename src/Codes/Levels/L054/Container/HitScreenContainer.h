#pragma once
// Level L054 ("L054", the cracked screen): its container and the base of its view controllers.
// The level has no model, no commands and no events: its state lives in its components (the
// hit count of the screen, the crack lines shown and flickering).
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts with a new one.
#include "Codes/Levels/Common/Kit/LevelKit.h"

namespace Codes::Levels::L054::Container {

using HitScreenContainer = Common::Kit::LevelContainer<Common::Kit::NoModel<struct HitScreenLevel>>;
using HitScreenContainerUser = Common::Kit::LevelContainerUser<HitScreenContainer>;

// The base of the level's view controllers.
class HitScreenViewController : public Common::Kit::LevelViewController<HitScreenContainer> {
public:
    ENGINE_TYPE_NAME(HitScreenViewController)
    HitScreenViewController() = default;
};

}  // namespace Codes::Levels::L054::Container
