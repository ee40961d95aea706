#pragma once
// The draw-order components of level L037. DeskSortingOrderChange puts the desk's items, drawn
// as one group, at higherOrder while the main actor stands in its trigger zone and at lowerOrder
// once he has left (other colliders change nothing; nothing is set at start).
// LayerChangeDetector only marks a trigger zone at the window where the music notes change
// their drawing layer.
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L037::Gameplay {

class DeskSortingOrderChange : public engine::Component {
public:
    ENGINE_TYPE_NAME(DeskSortingOrderChange)

    engine::Ref<engine::SortingGroup> deskItemsSortingGroup;
    int higherOrder = 0;
    int lowerOrder = 0;

    void OnZoneEntered(engine::Collider2D* other);
    void OnZoneExited(engine::Collider2D* other);
    void Start() override;
};

class LayerChangeDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(LayerChangeDetector)
};

}  // namespace Codes::Levels::L037::Gameplay
