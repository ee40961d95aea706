#pragma once
// Marks the collider of a special audience member and names the member: the spotlight's weak
// trigger hovers only over colliders that carry it.
#include "Codes/Levels/L013/Container/ViewController/SpecialAudienceController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L013::Gameplay {

class SpecialAudienceSpineLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpecialAudienceSpineLocator)
    engine::Ref<Container::ViewController::SpecialAudienceController> specialAudienceController;
    Container::ViewController::SpecialAudienceController* GetController() const { return specialAudienceController.get(); }
};

}  // namespace Codes::Levels::L013::Gameplay
