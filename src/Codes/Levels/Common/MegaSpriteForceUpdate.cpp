#include "Codes/Levels/Common/MegaSpriteForceUpdate.h"

#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common {

void MegaSpriteForceUpdate::Start() {
    if (auto* m = gameObject().GetComponent<engine::deform::ModifyObject>()) m->SetNoUpdate(false);
}

void MegaSpriteForceUpdate::ForceUpdateInEditor() {
    auto* m = gameObject().GetComponent<engine::deform::ModifyObject>();
    if (!m) return;
    m->SetNoUpdate(false);
    m->ForceUpdate();
    m->MeshUpdated();
}

}  // namespace Codes::Levels::Common
