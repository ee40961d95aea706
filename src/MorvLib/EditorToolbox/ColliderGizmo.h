#pragma once
// ColliderGizmo: marks an object whose collider outline an editor view would draw. It has no
// fields and no behaviour; code enables and disables it together with the collider.
#include "engine/scene/Component.h"

namespace MorvLib::EditorToolbox {

class ColliderGizmo : public engine::Component {
public:
    ENGINE_TYPE_NAME(ColliderGizmo)
};

}  // namespace MorvLib::EditorToolbox
