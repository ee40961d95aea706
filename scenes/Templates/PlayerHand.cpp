/*
 * Equips a game object supplied by the level as a player figure, either a hand or a walker, and
 * wires the new components together. The mover is handed the body created just before it, and the
 * returned references let the level adjust the same components afterwards. They refer to parts of
 * that object, so they must not be used once it is gone.
 */
#include "scenes/Templates/PlayerHand.h"

#include "Brinvale/Constants/LayerConstants.h"
#include "scenes/Templates/HintBubble.h"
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
    // Zero is passed on as a real limit; a negative value, such as the default -1, leaves the
    // mover's own figure untouched.
    if (settings.maxMoveMagnitude >= 0.0f) mover.maxMoveMagnitude = settings.maxMoveMagnitude;
    auto& input = hand.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& interactor = hand.AddComponent<InteractableActor>();
    interactor.detectionMethod = InteractableActor::EDetectionMethod::ByTrigger;
    interactor.filter = settings.filter;
    // The actor detects through the same circle made a trigger above, so tipRadius sets its size.
    interactor.actorCollider = &tip;
    return {body, tip, mover, input, interactor};
}

WalkingPlayerParts WalkingPlayer(engine::GameObject& adam, float colliderRadius) {
    adam.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& body = FloatingBody(adam, 4.0f);
    auto& collider = adam.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(colliderRadius);
    collider.SetIsTrigger(true);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = adam.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    mover.rb2d = &body;
    // Unlike the hand's, this actor keeps its default detection method and collider, so changing
    // those defaults affects walkers.
    auto& interactor = adam.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    AddHintThinkingBubble(interactor, 2.8f);
    return {body, collider, input, mover, interactor};
}

}  // namespace Scenes::Templates
