#pragma once
// The cooking level's main actor: a pair of kitchen tongs moved by the hand mover. Two arms hang
// on motorised hinges; the interact button turns the motors: pressed, the left arm at -clipMotor
// and the right at +clipMotor ("Clip", 8900004), released the other way ("Release", 8900002).
// Only the speeds change; torque and the rest stay as the scene set them. The tongs never touch
// interactables: food is held only by being squeezed.
//
// Every frame the arms' bodies are put back at their set-up local positions (tongsLeftHome and
// tongsRightHome); the tongs are not clamped to the screen ranges.
//
// TongsDetector marks the tongs' collider: the camera zones react to it alone.
//
// Motor speeds are in degrees per second (the engine's hinge converts them for the physics).
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L089/Container/CookingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Joint2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L089 {

class TongsDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(TongsDetector)
};

class CookingMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                   public Container::CookingContainerUser {
public:
    ENGINE_TYPE_NAME(CookingMainActorController)
    static constexpr float kClipMotor = 100.0f;

    // Scene data.
    engine::Ref<engine::HingeJoint2D> tongsLeft;
    engine::Ref<engine::HingeJoint2D> tongsRight;
    engine::Ref<engine::Transform> tongsLeftRb;
    engine::Ref<engine::Transform> tongsRightRb;
    float clipMotor = kClipMotor;
    // Own state.
    engine::Vector2 tongsLeftHome;
    engine::Vector2 tongsRightHome;

    void PerformInteraction(bool isPressed) override;
    void Update() override;

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L089
