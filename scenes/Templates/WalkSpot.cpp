/*
 * Builds one root object that is both the marker and the destination of a walk, then copies the
 * caller's options onto its move component, which is returned by reference so the caller can
 * adjust it further.
 */
#include "scenes/Templates/WalkSpot.h"

#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"

namespace Scenes::Templates {

using Codes::Modules::InteractableSystem::Core::EFreezeType;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;

InteractableMoveTarget& WalkSpot(const std::string& name, const engine::Vector3& position, const WalkSpotOptions& options) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<Codes::Modules::InteractableSystem::Core::InteractableDisable>();
    auto& spot = go.AddComponent<InteractableMoveTarget>();
    // The spot is its own target, so the walk ends where this object stands.
    spot.moveTarget = &go.transform();
    spot.moveSpeed = options.speed;
    spot.freezeType = options.freeze ? EFreezeType::RigidWithInput : EFreezeType::None;
    spot.flipMode = InteractableMoveTarget::EFlipMode::Spine;
    spot.faceDirection = options.face;
    spot.endingFaceDirection = options.endFace;
    return spot;
}

}  // namespace Scenes::Templates
