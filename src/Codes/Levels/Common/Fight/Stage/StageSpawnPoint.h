#pragma once
// StageSpawnPoint: the spawn positions of one stage for one kind of thing (enemies, weapons, food).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Fight::Stage {

class StageSpawnPoint : public engine::Component {
public:
    ENGINE_TYPE_NAME(StageSpawnPoint)
    std::vector<engine::Ref<engine::Transform>> points;
};

}  // namespace Codes::Levels::Common::Fight::Stage
