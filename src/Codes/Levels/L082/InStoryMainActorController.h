#pragma once
// The main actor of the match-girl story: the story world itself. The player's move input moves
// it the opposite way (right moves it left, up moves it down), so the world slides under the
// match Adam holds; its smooth mover eases the world's body towards the request. Each physics
// step its local y is held within hardlimitY (sideways it is free: the panner wraps the scenery).
// Reaching the grandma limit logs "stop moving"; every report logs "InStoryMainActorController".
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L082/Container/InStoryContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Codes::Levels::L082 {

class InStoryMainActorController : public Common::Characters::Base::LevelMainActorController,
                                   public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                                   public Container::InStoryContainerUser {
public:
    ENGINE_TYPE_NAME(InStoryMainActorController)

    // Scene data.
    MorvLib::Types::MinMaxFloat hardlimitY{-340, 300};
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMoverController;

    void OnPerformMove(engine::Vector2 direction) override;
    void OnCancelMove(engine::Vector2 direction) override;
    void OnReachGrandmaLimit(const Container::Event::NotifyReachGrandmaLimitArgs& e);
    bool IsGrandmaLimitReached() const { return isGrandmaLimitReached; }

    void FixedUpdate() override;

protected:
    void InitActor() override;

private:
    bool isGrandmaLimitReached = false;
};

}  // namespace Codes::Levels::L082
