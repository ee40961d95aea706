#pragma once
// Level L061 ("L061", the haircut): its container. The level has no model, no commands and no
// events: its state lives in the hair (HaircutMeshController) and the graph.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts with a new one.
#include "Codes/Levels/Common/Kit/LevelKit.h"

namespace Codes::Levels::L061::Container {

using HaircutContainer = Common::Kit::LevelContainer<Common::Kit::NoModel<struct HaircutLevel>>;
using HaircutContainerUser = Common::Kit::LevelContainerUser<HaircutContainer>;

}  // namespace Codes::Levels::L061::Container
