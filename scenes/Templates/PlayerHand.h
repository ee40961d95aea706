#pragma once
// The player's hand of the levels played with a hand: on the Player layer, a gravity-free body of
// mass 1, a trigger circle at its finger tip, the hand mover, the game input and an interactable
// actor that finds what it touches by that trigger. Each level sets the figures it needs and
// adds its own main actor and pictures.
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace Scenes::Templates {

struct PlayerHandParts {
    engine::Rigidbody2D& body;
    engine::CircleCollider2D& tip;
    Codes::Levels::Common::Characters::Mover::DefaultHandMoverController& mover;
    Codes::Modules::InputSystem::GameInput& input;
    Codes::Modules::InteractableSystem::Actors::InteractableActor& interactor;
};

struct PlayerHandSettings {
    float tipRadius = 0.3f;
    float moveSpeed = 400.0f;
    // Below 0: the mover's own.
    float maxMoveMagnitude = -1.0f;
    Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter filter =
        Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::Multiple;
};

PlayerHandParts PlayerHand(engine::GameObject& hand, const PlayerHandSettings& settings);

// Adam walking in a level seen from the side: on the Player layer, a gravity-free body with drag
// 4, one trigger circle that the level's areas and what he can touch all meet, the game input,
// the skeleton's free mover and an interactable actor taking the closest thing, with the hint's
// thinking bubble. The level adds his figure and main actor.
struct WalkingPlayerParts {
    engine::Rigidbody2D& body;
    engine::CircleCollider2D& collider;
    Codes::Modules::InputSystem::GameInput& input;
    Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController& mover;
    Codes::Modules::InteractableSystem::Actors::InteractableActor& interactor;
};

WalkingPlayerParts WalkingPlayer(engine::GameObject& adam, float colliderRadius);

}  // namespace Scenes::Templates
