#pragma once
// Adam in the normal view of the zombie dream, the level's main actor. He walks and touches things
// with his base's controls only in Normal: in any other state his input is off and he stands idle,
// and in FPS his figure is not drawn either. A game reset puts him back at the local position he
// had when he was set up and shows his figure; his input comes back with Normal right after.
//
// His interactable actor sits on a child object of its own: the rifle turns away an actor whose
// object carries this component.
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L057/Container/ZombieDreamContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Codes::Levels::L057 {

class ZombieDreamMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                       public Container::ZombieDreamContainerUser {
public:
    ENGINE_TYPE_NAME(ZombieDreamMainActorController)

    engine::Vector3 startLocalPosition{};
    // The renderer of his skeletal figure (found at set-up).
    engine::Ref<engine::Renderer> adamMesh;

    void OnGameStateChanged(Container::GameState state);
    void OnGameReset();

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L057
