#include "scenes/Templates/PlayerHand.h"

#include "Brinvale/Constants/LayerConstants.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::Templates {

PlayerHandParts PlayerHand(engine::GameObject& hand, const PlayerHandSettings& settings) {
    using Codes::Modules::InteractableSystem::Actors::InteractableActor;
    hand.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& body = FloatingBody(hand);
    body.SetMass(1);
    auto& tip = hand.AddComponent<engine::CircleCollider2D>();
    tip.SetRadius(settings.tipRadius);
    tip.SetIsTrigger(true);
    auto& mover = hand.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultHandMoverController>();
    mover.rb2d = &body;
    mover.moveSpeed = settings.moveSpeed;
    if (settings.maxMoveMagnitude >= 0.0f) mover.maxMoveMagnitude = settings.maxMoveMagnitude;
    auto& input = hand.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& interactor = hand.AddComponent<InteractableActor>();
    interactor.detectionMethod = InteractableActor::EDetectionMethod::ByTrigger;
    interactor.filter = settings.filter;
    interactor.actorCollider = &tip;
    return {body, tip, mover, input, interactor};
}

}  // namespace Scenes::Templates
