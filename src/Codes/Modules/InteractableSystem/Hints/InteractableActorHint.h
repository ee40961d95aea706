#pragma once
// InteractableActorHint: the one bubble over the main actor for whatever came into reach. The
// base shows nothing: the hint bubble (a subclass) loads the item's icon and opens itself. When
// it starts it builds its anchor table from `anchors` (a subclass with a start of its own runs
// this step first); two anchors of one type fail the build (std::invalid_argument).
#include <map>
#include <vector>

#include "engine/async/Task.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::InteractableSystem::Actors {
class InteractableActor;
}
namespace Codes::Modules::InteractableSystem::Core {
class InteractableBase;
}

namespace Codes::Modules::InteractableSystem::Hints {

class InteractableActorHint : public engine::Component {
public:
    ENGINE_TYPE_NAME(InteractableActorHint)

    struct HintAnchor {
        enum class PositionType { LeftTop = 0, RightTop = 1, LeftDown = 2, RightDown = 3 };
        engine::Vector3 relativePosition;
        // Euler angles in degrees.
        engine::Vector3 relativeRotation;
        PositionType type = PositionType::LeftTop;
    };
    using PositionType = HintAnchor::PositionType;

    // Scene data.
    std::vector<HintAnchor> anchors;
    PositionType Anchor = PositionType::LeftTop;
    // Built from `anchors` when the component starts; empty before.
    std::map<PositionType, HintAnchor> anchorTable;
    bool anchorTableBuilt = false;

    // The bubble's extension points; the base does nothing (and returns an empty task).
    virtual engine::Task<> ShowHint(Actors::InteractableActor* actor, Core::InteractableBase* item) { return {}; }
    virtual void HideHint(Actors::InteractableActor* actor) {}

    void Start() override { BuildAnchorTable(); }

protected:
    void BuildAnchorTable();
};

}  // namespace Codes::Modules::InteractableSystem::Hints
