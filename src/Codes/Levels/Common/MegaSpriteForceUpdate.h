#pragma once
// MegaSpriteForceUpdate: makes the modify-object component of its own object follow a source
// mesh that changed (a deformed text whose text was set): clear the no-update switch, rebuild
// now, then report the mesh as updated.
#include "engine/scene/Component.h"

namespace Codes::Levels::Common {

class MegaSpriteForceUpdate : public engine::Component {
public:
    ENGINE_TYPE_NAME(MegaSpriteForceUpdate)

    void ForceUpdateInEditor();
    void Start() override;
};

}  // namespace Codes::Levels::Common
