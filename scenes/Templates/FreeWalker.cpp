/*
 * Assembles a steered hero from the shared scene helpers: one function puts the moving parts on
 * his own object, the other hangs a trigger circle, its actor and the hint cloud on a child that
 * moves with him.
 */
#include "scenes/Templates/FreeWalker.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/EFreezeType.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::Templates {

FreeWalker AddFreeWalker(engine::GameObject& hero, float drag) {
    // FloatingBody turns gravity off and freezes rotation, so `drag` is what slows him.
    auto& body = FloatingBody(hero, drag);
    auto& input = hero.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = hero.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    mover.rb2d = &body;
    // References to components on `hero`, in the struct's field order; they dangle once he is
    // destroyed.
    return {body, input, mover};
}

Codes::Modules::InteractableSystem::Actors::InteractableActor& AddReachOnChild(engine::GameObject& hero,
                                                                              const engine::Vector3& localPosition,
                                                                              float radius, float hintAbove) {
    auto& reachObject = Place("AdamReach", &hero.transform(), localPosition);
    auto& reach = reachObject.AddComponent<engine::CircleCollider2D>();
    reach.SetRadius(radius);
    reach.SetIsTrigger(true);
    auto& actor = reachObject.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    actor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    // Needs the finished actor: the cloud becomes its child and its actorHint. With
    // localPosition.y 0.5 and hintAbove 2, it sits 2.5 above the hero's origin in his local space.
    AddHintThinkingBubble(actor, hintAbove);
    return actor;
}

}  // namespace Scenes::Templates
