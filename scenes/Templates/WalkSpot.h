#pragma once
// Walk-to spots and touch areas of a level's interactables: the object Adam walks to before an
// interaction (or on a scripted walk), and the trigger the player touches to start it.
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::Templates {

struct WalkSpotOptions {
    using Face = Codes::Modules::InteractableSystem::Core::InteractableMoveTarget::EFaceDirection;
    Face face = Face::Remain;     // the way Adam faces while walking there
    Face endFace = Face::Remain;  // and once there
    float speed = 5.0f;
    bool freeze = true;  // Adam's body and input are frozen for the walk
};

// A walk-to spot at the world `position`: a root object `name` that no interaction picks (its
// InteractableDisable), turning Adam's skeleton to face its way.
Codes::Modules::InteractableSystem::Core::InteractableMoveTarget& WalkSpot(const std::string& name,
                                                                           const engine::Vector3& position,
                                                                           const WalkSpotOptions& options);

// The touch area of an interactable T on a new child `name` of `owner` (at `at`, a trigger of
// `size`, on the interactables' layer), walked to before it acts, showing the hint `hint`.
template <class T>
T& Touchable(engine::Transform& owner, const engine::Vector2& size, const engine::Vector3& at, const char* hint,
             const std::string& name = "Touch") {
    auto& reach = Place(name, &owner, at);
    reach.SetLayer(Brinvale::Constants::LayerId::Interactables);
    Trigger(reach, size);
    auto& item = reach.template AddComponent<T>();
    item.isEnableTargetMove = true;
    item.hintIconKeyName = hint;
    return item;
}

}  // namespace Scenes::Templates
