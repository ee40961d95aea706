/*
 * Turns the neighbouring deformer's updates on at start and rebuilds it whenever a caller asks.
 * Each path looks the deformer up anew and carries on without one.
 */
#include "Codes/Levels/Common/MegaSpriteForceUpdate.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common {

using MorvLib::Core::Logger::D;

void MegaSpriteForceUpdate::Start() {
    if (auto* m = gameObject().GetComponent<engine::deform::ModifyObject>()) m->SetNoUpdate(false);
}

void MegaSpriteForceUpdate::ForceUpdateInEditor() {
    auto* m = gameObject().GetComponent<engine::deform::ModifyObject>();
    if (!m) {
        // A refresher with no deformer beside it: what it refreshes stays as laid out.
        static bool told = false;
        // The flag is shared by all instances, so only the first object found without a deformer
        // is named.
        if (!told) D::Warning("MegaSpriteForceUpdate: " + gameObject().name() + " has no deformer to refresh; it is drawn undeformed");
        told = true;
        return;
    }
    m->SetNoUpdate(false);
    m->ForceUpdate();
    m->MeshUpdated();
}

}  // namespace Codes::Levels::Common
