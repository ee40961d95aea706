#pragma once
// Adam's hand in the spooky night: a second input-driven actor beside the eyes. It never makes
// itself the game's main actor. Its input is on only while the control type is HandControl.
//
// HandControl reaches the hand out from the hide mark to the show mark (handShowDuration,
// in-out cubic); any other control type switches its input off, stops the mover and withdraws
// it to the hide mark (speed-based, handHideDSpeed units per second, in-out cubic), whose end
// hands control back to the eyes (EyeControl). Entering the return zone (the hand's own
// collider, while it is not moving) withdraws it too; the light going on sends EyeControl. While
// it reaches or withdraws, moves and presses are ignored. A press turns the finger to
// clickRotation over clickDuration and only then lets the interactable actor act; a second press
// within that time kills the first, so only the second acts. The room light tints its sprites.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L010 {

class HandSubController : public Common::Characters::Base::AbstractHandMainActorController,
                          public Container::SpookyNightContainerUser {
public:
    ENGINE_TYPE_NAME(HandSubController)

    // Scene data.
    engine::Ref<engine::Transform> handHidePosMark;
    engine::Ref<engine::Transform> handShowPosMark;
    engine::Ref<engine::Collider2D> handBackTrigger;
    engine::Ref<engine::Transform> finger;
    std::vector<engine::Ref<engine::SpriteRenderer>> needToChangeTintSpriteList;
    // Parameters.
    float handShowDuration = 1.0f;
    float handHideDSpeed = 10.0f;
    float clickDuration = 0.1f;
    float clickRotation = -10.0f;
    engine::Color spriteTintColorWhenLightIsOn{1, 1, 1, 1};
    engine::Color spriteTintColorWhenLightIsOff{1, 1, 1, 1};
    // State.
    bool isHandMoving = false;

    HandSubController() { isSetMainActor = false; }

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction(bool isPressed) override;
    void OnPlayerControlTypeChanged(Container::EPlayerControlType type);
    void OnHandBackTriggerEnter(engine::Collider2D* other);
    void OnLightChanged(bool on);
    void ShowHand();
    void HideHand();

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L010
